/*
 * Builds a read-only list of the files that one index item expands to, with their PDF information.
 * The constructor does all the work at once: it expands the item through the catalogue, reads each
 * file's information in order and adds one row per file. It then sets the total line and fits the
 * columns. After that, double-clicking a row hands the text of that row's third column to the
 * `view` callback.
 */
#include "IncludedFilesDialog.h"

#include "fulltext/IncludedFiles.h"
#include "fulltext/IndexDefinition.h"
#include "gui/widgets/ListGrid.h"
#include "pdf/PdfInfoReader.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IncludedFilesDialog::IncludedFilesDialog(const Catalogue& catalogue, const IndexItem& item,
                                         std::function<void(const QString&)> view, QWidget* parent)
    : SkinnedDialog(QStringLiteral("Included PDF Files"), parent)
{
    setWindowTitle(QStringLiteral("Included PDF Files"));
    list_ = new ListGrid(this);
    list_->setColumns(IncludedFileColumns());
    total_ = new QLabel(this);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    body()->addWidget(list_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(total_, 1);
    bottom->addWidget(ok);
    body()->addLayout(bottom);
    resize(760, 420);

    // Expanding the item and reading every file block the event loop until the list is full, so a
    // wait cursor covers the whole read; it is restored once the columns fit.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList files = ExpandIndexItems(catalogue, {item}).files;
    ReadPdfInfoInOrder(files, [this](int, const PdfInfoRow& row) { list_->addRow(IncludedFileFields(row)); });
    // The total is counted from the rows actually added, not from the number of expanded paths.
    total_->setText(IncludedFilesTotal(list_->topLevelItemCount()));
    list_->fitColumns();
    QApplication::restoreOverrideCursor();

    // The callback is moved into the lambda, which owns it for as long as the connection lasts.
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [view = std::move(view)](QTreeWidgetItem* row) { view(row->text(2)); });
}
