#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;

// "Read scanned pages (OCR)" with the languages to read them in: pages that hold pictures
// of their text are read by OCR. The languages can be typed only while it is ticked.
class OcrChoice : public QWidget {
    Q_OBJECT
public:
    explicit OcrChoice(QWidget* parent = nullptr);

    // The languages chosen ("eng+deu"); empty when OCR is not.
    QString languages() const;
    // Ticks it with these languages, or unticks it for none.
    void setLanguages(const QString& languages);

    QCheckBox* box() const { return box_; }
    QLineEdit* languagesEdit() const { return languages_; }

private:
    QCheckBox* box_;
    QLineEdit* languages_;
};
