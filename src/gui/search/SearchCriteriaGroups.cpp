/*
 * Builds the two criteria panels the search wizard places on each of its pages, and reads them
 * back into plain criteria structs. Each panel lays its rows out in a grid, with the label in
 * column 0 and the field spanning columns 1 to 3. The size and date rows of FileInfoGroup instead
 * put an operator box in column 1 and the value after it. criteria() reads the widgets at the
 * moment of the call.
 */
#include "SearchCriteriaGroups.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

const QString kKeywordsHint = QStringLiteral("[Use \";\" between multiple search keywords]");

namespace {

constexpr int kSizeDigits = 6;

// Index 0 means ">=" and any other index "<=", matching the order in which newCompareBox adds the
// items.
Compare compareOf(const QComboBox* box)
{
    return box->currentIndex() == 0 ? Compare::AtLeast : Compare::AtMost;
}

QLineEdit* addTextRow(QGridLayout* grid, const QString& label, QWidget* parent)
{
    // rowCount() gives the next free row, so rows stack in the order of the calls.
    const int row = grid->rowCount();
    auto* edit = new QLineEdit(parent);
    auto* caption = new QLabel(label, parent);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    // The field spans columns 1 to 3 so it lines up with the operator, value and unit of the size
    // row.
    grid->addWidget(edit, row, 1, 1, 3);
    return edit;
}

// An operator choice, ">=" or "<=".
QComboBox* newCompareBox(Compare initial, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->addItems({QStringLiteral(">="), QStringLiteral("<=")});
    box->setCurrentIndex(initial == Compare::AtLeast ? 0 : 1);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The list is as narrow as the box; its check mark needs room beside the text.
    box->view()->setMinimumWidth(box->sizeHint().width() + box->fontMetrics().horizontalAdvance(QStringLiteral("MMM")));
    return box;
}

}  // namespace

FileInfoGroup::FileInfoGroup(bool keywordFileName, QWidget* parent) : QGroupBox(QStringLiteral("File Info"), parent)
{
    auto* grid = new QGridLayout(this);
    fileName_ = addTextRow(grid, QStringLiteral("File Name:"), this);
    // The hint row is added only when the file name takes keywords, as a row of its own under the
    // name field.
    if (keywordFileName) {
        fileName_->setToolTip(kKeywordsHint);
        grid->addWidget(new QLabel(kKeywordsHint, this), grid->rowCount(), 1, 1, 3);
    }

    int row = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("Attribute :"), this), row, 0);
    attribute_ = new QComboBox(this);
    // The first item is empty text, so an untouched box reads back as an empty attribute string.
    attribute_->addItems({QString(), QStringLiteral("ReadOnly"), QStringLiteral("Hidden"), QStringLiteral("Archive")});
    grid->addWidget(attribute_, row, 1, 1, 3);

    row = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("File Size :"), this), row, 0);
    sizeOp_ = newCompareBox(Compare::AtLeast, this);
    grid->addWidget(sizeOp_, row, 1);
    size_ = new QLineEdit(this);
    size_->setMaxLength(kSizeDigits);
    // The validator allows up to six digits, the same as the maximum length; an empty field reads
    // back as 0, which the tooltip calls any size.
    size_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), size_));
    size_->setPlaceholderText(QStringLiteral("000000"));
    size_->setToolTip(QStringLiteral("0 means any size"));
    size_->setMaximumWidth(size_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    grid->addWidget(size_, row, 2);
    grid->addWidget(new QLabel(QStringLiteral("KB"), this), row, 3);

    created_ = addDateRow(QStringLiteral("Created :"));
    accessed_ = addDateRow(QStringLiteral("Accessed :"));
    modified_ = addDateRow(QStringLiteral("Modified :"));
    // Only column 2, which holds the size and date values, takes the extra width.
    grid->setColumnStretch(2, 1);
}

FileInfoGroup::DateRow FileInfoGroup::addDateRow(const QString& label)
{
    // The layout is the grid made in the constructor, so date rows can only be added after it
    // exists; each one goes on the next free row.
    auto* grid = static_cast<QGridLayout*>(layout());
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label, this), row, 0);
    // Dates start at today with "<=", so an untouched row reads back as AtMost today's date.
    DateRow dateRow{newCompareBox(Compare::AtMost, this), new QDateEdit(QDate::currentDate(), this)};
    dateRow.day->setCalendarPopup(true);
    grid->addWidget(dateRow.op, row, 1);
    grid->addWidget(dateRow.day, row, 2, 1, 2);
    return dateRow;
}

DateCondition FileInfoGroup::DateRow::condition() const
{
    return {compareOf(op), day->date()};
}

FileCriteria FileInfoGroup::criteria() const
{
    FileCriteria c;
    c.fileName = fileName_->text();
    c.attribute = attribute_->currentText();
    c.sizeOp = compareOf(sizeOp_);
    // The validator keeps non-digits out, and toInt of an empty field gives 0.
    c.sizeKB = size_->text().toInt();
    c.created = created_.condition();
    c.modified = modified_.condition();
    c.accessed = accessed_.condition();
    return c;
}

PdfInfoGroup::PdfInfoGroup(QWidget* parent) : QGroupBox(QStringLiteral("PDF Info"), parent)
{
    auto* grid = new QGridLayout(this);
    title_ = addTextRow(grid, QStringLiteral("Title:"), this);
    subject_ = addTextRow(grid, QStringLiteral("Subject:"), this);
    author_ = addTextRow(grid, QStringLiteral("Author:"), this);
    keywords_ = addTextRow(grid, QStringLiteral("Keywords:"), this);
}

PdfCriteria PdfInfoGroup::criteria() const
{
    // The four texts are returned as typed, with no trimming.
    return {title_->text(), subject_->text(), author_->text(), keywords_->text()};
}
