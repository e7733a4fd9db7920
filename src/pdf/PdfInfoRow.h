#pragma once

#include <QString>

#include <array>

// Fields of a PDF information row, by number.
enum class PdfField : int {
    RecordTitle = 0,
    Path = 1,
    Title = 2,
    Subject = 3,
    Author = 4,
    Version = 5,
    PageCount = 6,
    Keywords = 7,
    Creator = 8,
    Producer = 9,
    SecurityMethod = 10,
    UserPassword = 11,
    MasterPassword = 12,
    Printing = 13,
    Changing = 14,
    Copying = 15,
    Commenting = 16,
    FormFilling = 17,
    Accessibility = 18,
    Assembly = 19,
    EncryptionLevel = 20,
    FileSize = 21,
    Created = 22,
    Modified = 23,
    Accessed = 24,
    Attribute = 25,
    ByteCount = 26,
    Encrypt = 27,
    Valid = 28,
};

inline constexpr int kPdfFieldCount = 29;

// What any part of the program knows about a PDF file: always 29 texts.
class PdfInfoRow {
public:
    QString& operator[](PdfField f) { return fields[static_cast<size_t>(f)]; }
    const QString& operator[](PdfField f) const { return fields[static_cast<size_t>(f)]; }
    const QString& at(int index) const { return fields.at(static_cast<size_t>(index)); }
    static constexpr int size() { return kPdfFieldCount; }

    bool isValid() const { return (*this)[PdfField::Valid] == QLatin1String("Y"); }
    bool isEncrypted() const { return (*this)[PdfField::Encrypt] == QLatin1String("Y"); }

    // The label of a field ("Title(Record)", "Path(PDF)", ...; field 26's is one blank).
    static QString label(int index);

    std::array<QString, kPdfFieldCount> fields;
};
