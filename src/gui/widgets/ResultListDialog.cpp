#include "ResultListDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Lays out the summary sentence above a scrollable list with one item per line, followed by an OK
// button that accepts. The caption is set both in the skinned title bar and as the system window
// title.
ResultListDialog::ResultListDialog(const QString& caption, const QString& summary, const QStringList& lines,
                                   QWidget* parent)
    : SkinnedDialog(caption, parent), list_(new QListWidget(this))
{
    setWindowTitle(caption);
    resize(640, 360);
    auto* label = new QLabel(summary, this);
    label->setWordWrap(true);
    body()->addWidget(label);
    list_->addItems(lines);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    body()->addWidget(list_, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    // OK is the default button, so Enter accepts.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    body()->addWidget(buttons);
}
