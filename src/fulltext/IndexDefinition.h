#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Catalogue;
class SqlQuery;
class Ui;

// One source of an index's files: a folder (with its subfolders), a catalogue category
// (the records below it), or a single PDF file.
struct IndexItem {
    static inline const QString folder = QStringLiteral("FOLDER");
    static inline const QString category = QStringLiteral("CATEGORY");
    static inline const QString pdf = QStringLiteral("PDF");

    QString type;
    QString name;       // the folder path, the category path or the file path
    int id = -1;        // a category's Id when it was chosen; -1 for the other kinds
    int count = 0;      // the valid PDFs it stood for when it was added
    QString indexName;  // set once the definition is saved

    bool operator==(const IndexItem&) const = default;
};

// The valid PDF files the items stand for, in item order, duplicates kept, and how many
// each item gave.
struct ExpandedItems {
    QStringList files;
    std::vector<int> counts;
};
ExpandedItems ExpandIndexItems(const Catalogue& catalogue, const std::vector<IndexItem>& items);

// The category a CATEGORY item means: the node whose path is the item's name. Its Id is
// tried first, since it points there unless the tree changed; else the first node in
// tree order with that path. Nothing when no node has it.
std::optional<int> CategoryOfItem(const Catalogue& catalogue, const IndexItem& item);

// A full-text index definition as the definition dialog edits it.
class IndexDefinition {
public:
    // A new definition, or the stored one of `name` (loaded with LoadIndexItems and
    // LoadOcrLanguages).
    IndexDefinition() = default;
    IndexDefinition(const QString& name, std::vector<IndexItem> items, QString ocrLanguages = {});

    const QString& name() const { return name_; }
    bool isNew() const { return isNew_; }
    bool changed() const { return changed_; }
    const std::vector<IndexItem>& items() const { return items_; }
    // The languages its scanned pages are read in ("eng+deu"); empty: none are read.
    const QString& ocrLanguages() const { return ocrLanguages_; }
    // Sets them unless they cannot be used; the reason when not (OcrLanguagesProblem).
    QString setOcrLanguages(const QString& languages);

    // Each adds an item unless one of the same name is listed already; false when nothing
    // was added. A folder or category counts its valid PDFs as it is added.
    bool addFolder(const Catalogue& catalogue, const QString& path);
    bool addCategory(const Catalogue& catalogue, const QString& path, int id);
    // A file that is not a valid PDF shows message 55 and is not added.
    bool addFile(const QString& path, Ui& ui);
    void removeItem(int position);
    void removeAll();

    // Saves under the name typed (trimmed, upper case, at most 50 characters): refuses a
    // blank name (54), one with a quote (39), and items that stand for no file (17);
    // otherwise replaces the stored definition in one transaction. A failing statement
    // shows message 0 and leaves the stored definition as it was.
    enum class SaveOutcome { Saved, NameRequired, QuoteInName, NoFiles, Failed };
    [[nodiscard]] SaveOutcome save(SqlQuery& query, const Catalogue& catalogue, const QString& typedName, Ui& ui);

    // Whether a build may start: saved, with items and nothing unsaved.
    bool readyToBuild() const { return !isNew_ && !changed_ && !items_.empty(); }

private:
    bool add(IndexItem item, const Catalogue* catalogue);

    QString name_;
    bool isNew_ = true;
    bool changed_ = false;
    std::vector<IndexItem> items_;
    QString ocrLanguages_;
};

inline constexpr int kIndexNameLength = 50;
// The name as it is stored: trimmed, upper case, at most 50 characters.
QString IndexNameOf(const QString& typed);

// The stored items of an index, in the order of their names; nothing (message 0 shown)
// when the database fails.
std::optional<std::vector<IndexItem>> LoadIndexItems(SqlQuery& query, const QString& name, Ui& ui);
