#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

class SqlConnection;
class SqlQuery;
class Ui;

// What the last build of an index made of one of its files.
enum class FileOutcome { Indexed, NoText, Password, Failed };

// The outcome as it is stored and printed: "indexed", "no text", "password", "failed".
QString OutcomeName(FileOutcome outcome);

struct IndexedFile {
    QString path;
    FileOutcome outcome = FileOutcome::Indexed;
    int pages = -1;    // pages its last read found, blank ones too; -1: not known (or never read)
    int ocrPages = 0;  // of those, the pages read by OCR
    QString reason;    // why a file was left out

    // One line for a person: "indexed, 12 pages, 3 by OCR", "failed: <reason>", ...
    QString description() const;
};

// How many files of an index are in each state.
struct OutcomeCounts {
    int indexed = 0, noText = 0, password = 0, failed = 0;
    int pages = 0, ocrPages = 0;  // of the indexed files

    explicit OutcomeCounts(const std::vector<IndexedFile>& files);
    int leftOut() const { return password + failed; }
    // "Indexed: 120 (2,400 pages, 30 by OCR), no text: 3, password: 1, failed: 2"
    QString line() const;
};

// Every file the index's builds have met, the ones left out first, then by path.
std::vector<IndexedFile> IndexedFilesOf(SqlConnection& db, const QString& index);
// The same through the dialogs' query; nothing (shown as ShowFullTextError shows it) when
// the database fails.
std::optional<std::vector<IndexedFile>> LoadIndexedFiles(SqlQuery& query, const QString& index, Ui& ui);

// The pages of a file that OCR read, as stored: "|3|7|", or nothing for none.
QVariant OcrPageListOf(const std::vector<int>& pages);
// The pages of an index's file that OCR read.
QSet<int> OcrPagesOf(SqlConnection& db, const QString& index, const QString& file);

// Forgets the files left out that the index's items no longer stand for: they are not
// the index's to retry. (Their pages go at the next build, with every such file's.)
void ForgetLeftOutBeyond(SqlConnection& db, const QString& index, const QStringList& files);

// The files among `files` that the index's last build left out, in their order.
QStringList LeftOutAmong(SqlConnection& db, const QString& index, const QStringList& files);
