#pragma once

#include "search/SearchCriteria.h"

#include <QGroupBox>

class QComboBox;
class QDateEdit;
class QLineEdit;

// The hint under a field that takes keywords.
extern const QString kKeywordsHint;

// "File Info": name, attribute, size and the three dates. On the folders page the file
// name takes keywords, with the hint below it.
class FileInfoGroup : public QGroupBox {
    Q_OBJECT
public:
    FileInfoGroup(bool keywordFileName, QWidget* parent);

    FileCriteria criteria() const;
    QLineEdit* fileName() const { return fileName_; }
    QComboBox* attribute() const { return attribute_; }
    QLineEdit* size() const { return size_; }

private:
    struct DateRow {
        QComboBox* op;
        QDateEdit* day;
        DateCondition condition() const;
    };
    DateRow addDateRow(const QString& label);

    QLineEdit* fileName_;
    QComboBox* attribute_;
    QComboBox* sizeOp_;
    QLineEdit* size_;
    DateRow created_, accessed_, modified_;
};

// "PDF Info": title, subject, author and keywords, as typed.
class PdfInfoGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit PdfInfoGroup(QWidget* parent);

    PdfCriteria criteria() const;
    QLineEdit* title() const { return title_; }

private:
    QLineEdit *title_, *subject_, *author_, *keywords_;
};
