/*
 * A check box with a language field beside it; the field and its label are enabled only while the
 * box is checked. An empty language string means OCR is off in both directions: languages()
 * returns empty when the box is unchecked, and setLanguages unchecks on empty while keeping the
 * last text.
 */
#include "OcrChoice.h"

#include "pdf/OcrLanguageData.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

OcrChoice::OcrChoice(QWidget* parent)
    : QWidget(parent), box_(new QCheckBox(QStringLiteral("Read scanned pages (&OCR)"), this)),
      languages_(new QLineEdit(QStringLiteral("eng"), this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(box_);
    auto* label = new QLabel(QStringLiteral("&Languages:"), this);
    label->setBuddy(languages_);
    row->addWidget(label);
    languages_->setObjectName(QStringLiteral("OcrLanguages"));
    languages_->setToolTip(QStringLiteral("Tesseract language names joined by \"+\" (installed: %1)")
                               .arg(InstalledOcrLanguages().join(QStringLiteral(", "))));
    row->addWidget(languages_, 1);
    const auto enable = [label, this](bool on) {
        label->setEnabled(on);
        languages_->setEnabled(on);
    };
    connect(box_, &QCheckBox::toggled, this, enable);
    // Called by hand because the box starts unchecked and toggled has not fired yet.
    enable(false);
}

QString OcrChoice::languages() const
{
    return box_->isChecked() ? languages_->text().trimmed() : QString();
}

void OcrChoice::setLanguages(const QString& languages)
{
    box_->setChecked(!languages.isEmpty());
    if (!languages.isEmpty())
        languages_->setText(languages);
}
