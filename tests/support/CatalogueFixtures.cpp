/*
 * Builds catalogue trees for tests and flattens them for comparison. Two helpers append one
 * category or one record, and a generator adds many nodes with every stored field varied.
 * storedFields turns each index into one text line, so two catalogues can be compared as string
 * lists.
 */
#include "CatalogueFixtures.h"

int addCategory(Catalogue& catalogue, int parent, const QString& name, const QString& pwd)
{
    NewNode node = MakeNode(true, name);
    node.data.Pwd = pwd;
    // Locked follows HasPassword, so a category given a password starts locked and one without
    // starts open.
    node.data.Locked = node.data.HasPassword();
    return catalogue.appendNode(parent, node.data, node.row);
}

int addRecord(Catalogue& catalogue, int parent, const QString& name, const QString& path)
{
    const NewNode node = MakeNode(false, name, path);
    return catalogue.appendNode(parent, node.data, node.row);
}

void fillRandomCatalogue(Catalogue& catalogue, int count, std::mt19937& random)
{
    // pick(n) draws uniformly from 0 to n-1 with the caller's engine, so one seed gives the same
    // tree on each run.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::vector<int> categories;
    for (int i = 0; i < count; ++i) {
        // The first node is always a category at the top level, since no category exists yet to
        // hold anything. After that about one node in four is a category, and one in ten goes to
        // the top level.
        const bool category = categories.empty() || pick(4) == 0;
        const int parent = categories.empty() || pick(10) == 0
            ? Catalogue::TopLevel
            : categories[static_cast<size_t>(pick(static_cast<int>(categories.size())))];
        NodeData data;
        data.IsCategory = category;
        data.Rank = pick(3);
        data.CommentAsHint = pick(2) == 0;
        // About one category in five gets a password, numbered by i so that each one differs.
        data.Pwd = category && pick(5) == 0 ? QStringLiteral("$argon2id$hash%1").arg(i) : QString();
        data.Locked = data.HasPassword();
        RecordRow row;
        row[RecordColumn::DisplayName] = QStringLiteral("node %1 'quoted' \"twice\"").arg(i);
        row[RecordColumn::FilePath] =
            category ? QString() : QStringLiteral("/data/pdf/dir %1/file-%2.pdf").arg(pick(50)).arg(i);
        // About one record in three gets a reference file; categories never do.
        row[RecordColumn::RefFile] = category || pick(3) ? QString() : QStringLiteral("/data/ref/%1.txt").arg(i);
        row[RecordColumn::Comment] = pick(2) ? QStringLiteral("comment %1 ünïcödé").arg(i) : QStringLiteral("0");
        row[RecordColumn::Hint] = QStringLiteral("hint %1").arg(i);
        row[RecordColumn::Importance] = ImportanceText(data.Rank);
        row[RecordColumn::CatelogFlg] = BoolText(category);
        row[RecordColumn::CommentAsHint] = BoolText(data.CommentAsHint);
        // A last child of a parent in mid-tree lands between existing indexes, so the stored
        // category indexes must be moved: with categories {2, 5} and a new node at 4, 5 becomes 6
        // and 2 stays.
        const int index = catalogue.addNode(Place::LastChild, parent, data, row);
        // Later indexes shift when a node goes inside the tree.
        for (int& c : categories)
            c += c >= index ? 1 : 0;
        if (category)
            categories.push_back(index);
    }
}

QStringList storedFields(const Catalogue& catalogue)
{
    QStringList lines;
    for (int i = 0; i < catalogue.size(); ++i) {
        const NodeData& d = catalogue.data(i);
        const RecordRow& r = catalogue.row(i);
        // Fields are joined by '|' in a fixed order, and the password is trimmed before it is
        // compared.
        lines << QStringList{QString::number(d.Id),
                             QString::number(catalogue.level(i)),
                             QString::number(catalogue.parentOf(i)),
                             QString::number(d.IsCategory),
                             QString::number(d.Rank),
                             QString::number(d.CommentAsHint),
                             d.Pwd.trimmed(),
                             QString::number(d.Locked),
                             r[RecordColumn::DisplayName],
                             r[RecordColumn::FilePath],
                             r[RecordColumn::RefFile],
                             r[RecordColumn::Comment],
                             r[RecordColumn::Hint],
                             r[RecordColumn::Importance]}
                     .join(QLatin1Char('|'));
    }
    return lines;
}
