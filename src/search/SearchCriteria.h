#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// ">=" or "<=".
enum class Compare { AtLeast, AtMost };

// A date condition: compared by calendar day, the time of day ignored.
struct DateCondition {
    Compare op = Compare::AtMost;
    QDate day = QDate::currentDate();

    bool passes(const QDateTime& time) const;
    // A record's stored date text: blank, or not readable as one, passes.
    bool passesText(const QString& text) const;
};

// The "File Info" group. On the catalogue page the file name is one text; on the folders
// page it is a keyword list.
struct FileCriteria {
    QString fileName;
    QString attribute;  // "", "ReadOnly", "Hidden" or "Archive"
    Compare sizeOp = Compare::AtLeast;
    int sizeKB = 0;  // 0: no size condition
    DateCondition created, modified, accessed;

    bool sizePasses(qint64 kilobytes) const;
    bool attributePasses(const QString& attributeText) const;
};

// The "PDF Info" group.
struct PdfCriteria {
    QString title, subject, author, keywords;

    PdfCriteria trimmed() const { return {title.trimmed(), subject.trimmed(), author.trimmed(), keywords.trimmed()}; }
    bool passes(const QString& title, const QString& subject, const QString& author, const QString& keywords) const;
};

// The page "Search in Categories".
struct CatalogueCriteria {
    bool specifiedCategory = false;
    int categoryId = -1;  // the chosen category's Id; -1 while none is chosen
    QString displayName;  // keywords
    QString importance;   // "", "High", "Normal" or "Low"
    FileCriteria file;
    PdfCriteria pdf;
};

// The page "Search in Directories".
struct FolderCriteria {
    QStringList folders;
    FileCriteria file;  // its file name is a keyword list
    PdfCriteria pdf;
};

// A text condition: empty is none; otherwise it occurs in the field, case ignored.
bool TextPasses(const QString& condition, const QString& field);
// Any keyword occurs in the field; an empty keyword passes anything.
bool KeywordsPass(const QStringList& keywords, const QString& field);
// The name a file-name condition looks at: the file name without its last four characters.
QString FileNameField(const QString& path);
// A size text of the information reader in whole kilobytes: bytes count 0, "KB" the
// number, "MB" the number times 1024, anything else 0. Read with the locale that wrote it.
qint64 SizeTextKB(const QString& text);
