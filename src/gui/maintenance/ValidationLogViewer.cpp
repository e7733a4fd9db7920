/*
 * Shows a text log in a read-only pane. The file is read once, in the constructor, as UTF-8 into a
 * monospaced, maroon, non-wrapping text pane. A single default Close button rejects the dialog.
 */
#include "ValidationLogViewer.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ValidationLogViewer::ValidationLogViewer(const QString& logFile, QWidget* parent)
    : SkinnedDialog(QStringLiteral("PDF Validation Check Result"), parent), text_(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("PDF Validation Check Result"));
    resize(720, 480);
    text_->setReadOnly(true);
    // With wrapping off and both scroll bars always shown, long log lines stay on one row.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Text, QColor(0x80, 0x00, 0x00));  // maroon
    text_->setPalette(palette);
    QFont fixed(QStringLiteral("Monospace"));
    // The TypeWriter hint lets Qt fall back to another fixed-pitch font when no family named
    // Monospace exists.
    fixed.setStyleHint(QFont::TypeWriter);
    text_->setFont(fixed);
    // The whole file is read at once; a failed open leaves the pane empty.
    QFile file(logFile);
    if (file.open(QIODevice::ReadOnly))
        text_->setPlainText(QString::fromUtf8(file.readAll()));
    body()->addWidget(text_, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    body()->addWidget(buttons);
}
