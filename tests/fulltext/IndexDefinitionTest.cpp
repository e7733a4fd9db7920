/*
 * Tests index definitions made of folders, catalogue categories and single PDFs: how they expand
 * to files, how items are added and removed, how saving checks the name and replaces the stored
 * definition, and how names are normalised. The fixture's pdf() writes a one-page PDF at a
 * relative path after creating its folders. catalogue refers to the workspace's catalogue.
 */
#include "fulltext/IndexDefinition.h"

#include "FullTextFixture.h"
#include "support/CatalogueFixtures.h"
#include "support/PdfFactory.h"

#include <QDir>

namespace {

class IndexDefinitionTest : public FullTextFixture {
protected:
    QString pdf(const QString& relative)
    {
        // Creates the folders first, so nested paths such as docs/sub/deeper exist before the PDF
        // is written.
        QDir().mkpath(QFileInfo(file(relative)).path());
        return PdfFactory::textPdf(file(relative), {"text"});
    }
    Catalogue& catalogue = workspace.catalogue;
};

TEST_F(IndexDefinitionTest, ItemsExpandToTheirValidFilesInOrder)
{
    const QString top = pdf("docs/a.pdf");
    const QString deep = pdf("docs/sub/deeper/b.pdf");
    PdfFactory::textPdf(file("docs/notes.txt"), {"not a pdf by name"});
    const int books = addCategory(catalogue, Catalogue::TopLevel, "Books");
    addRecord(catalogue, books, "A", top);
    addRecord(catalogue, books, "Gone", file("missing.pdf"));

    // Expected counts: the docs folder gives a.pdf and b.pdf but not notes.txt (2). Books gives
    // only A's file, because "Gone" is missing (1). The single PDF gives 1, the stale id 9999
    // still resolves to Books (1), and nowhere gives 0. That makes 5 files, with deep.pdf listed
    // twice.
    const std::vector<IndexItem> items = {
        {IndexItem::folder, file("docs"), -1, 0, {}},
        {IndexItem::category, "Books", catalogue.RowOfNode(books), 0, {}},
        {IndexItem::pdf, deep, -1, 1, {}},
        {IndexItem::category, "Books", 9999, 0, {}},  // a stale id: found by its path
        {IndexItem::folder, file("nowhere"), -1, 0, {}},
    };
    const ExpandedItems expanded = ExpandIndexItems(catalogue, items);
    EXPECT_EQ(expanded.counts, (std::vector<int>{2, 1, 1, 1, 0}));
    EXPECT_EQ(expanded.files.count(deep), 2) << "a file two items stand for is listed twice";
    EXPECT_EQ(expanded.files.size(), 5);

    // A category put above the item's one moves its Id; the item still means "Books".
    const NewNode earlier = MakeNode(true, "Earlier");
    // The new node sits before Books, so Books now sits at items[1].id + 1.
    ASSERT_EQ(catalogue.addNode(Place::Before, books, earlier.data, earlier.row), 0);
    EXPECT_EQ(ExpandIndexItems(catalogue, {items[1]}).files, QStringList{top});
    // Renamed, it is no longer the category the index was made of.
    catalogue.setCell(catalogue.NodeOfRow(items[1].id + 1), RecordColumn::DisplayName, "Novels");
    EXPECT_TRUE(ExpandIndexItems(catalogue, {items[1]}).files.isEmpty());
}

TEST_F(IndexDefinitionTest, AddingKeepsOneItemPerNameAndRefusesWhatIsNotAPdf)
{
    const QString a = pdf("docs/a.pdf");
    const int books = addCategory(catalogue, Catalogue::TopLevel, "Books");
    IndexDefinition definition;
    // Each kind of item is refused when it repeats a name or names nothing valid. A missing PDF
    // also shows message 55.
    EXPECT_TRUE(definition.addFolder(catalogue, file("docs")));
    EXPECT_FALSE(definition.addFolder(catalogue, file("docs")));
    EXPECT_FALSE(definition.addFolder(catalogue, QString()));
    EXPECT_FALSE(definition.addCategory(catalogue, "[TOPMOST]", Catalogue::TopLevel));
    EXPECT_TRUE(definition.addCategory(catalogue, "Books", catalogue.RowOfNode(books)));
    EXPECT_FALSE(definition.addFile(file("docs/none.pdf"), ui));
    EXPECT_EQ(ui.messages(), std::vector<int>{55});
    EXPECT_TRUE(definition.addFile(a, ui));
    EXPECT_FALSE(definition.addFile(a, ui));
    ASSERT_EQ(definition.items().size(), 3u);
    EXPECT_EQ(definition.items()[0].count, 1);
    EXPECT_EQ(definition.items()[1].count, 0) << "an empty category adds no file but stays listed";
    EXPECT_TRUE(definition.changed());

    // Removing item 1 shifts the file item down to index 1.
    definition.removeItem(1);
    EXPECT_EQ(definition.items()[1].name, a);
    definition.removeAll();
    EXPECT_TRUE(definition.items().empty());
}

TEST_F(IndexDefinitionTest, SavingChecksTheNameThenTheFilesAndReplacesTheDefinitionAtOnce)
{
    const QString a = pdf("docs/a.pdf");
    IndexDefinition empty;
    // A definition of a folder that does not exist has no files. The cases show the order of
    // checks: a blank name, then a quote, then no files.
    EXPECT_TRUE(empty.addFolder(catalogue, file("nowhere")));
    struct Case {
        QString name;
        IndexDefinition::SaveOutcome outcome;
        int message;
    };
    for (const Case& c : {Case{"", IndexDefinition::SaveOutcome::NameRequired, 54},
                          Case{"   ", IndexDefinition::SaveOutcome::NameRequired, 54},
                          Case{"a'b", IndexDefinition::SaveOutcome::QuoteInName, 39},
                          Case{"a\"b", IndexDefinition::SaveOutcome::QuoteInName, 39},
                          Case{"mydocs", IndexDefinition::SaveOutcome::NoFiles, 17}}) {
        ui.clear();
        EXPECT_EQ(empty.save(*query, catalogue, c.name, ui), c.outcome) << c.name.toStdString();
        EXPECT_EQ(ui.messages(), std::vector<int>{c.message}) << c.name.toStdString();
    }
    EXPECT_TRUE(rows("SELECT * FROM PDFIdx_M").isEmpty()) << "nothing is written for a refusal";

    IndexDefinition definition;
    definition.addFile(a, ui);
    definition.addFolder(catalogue, file("docs"));
    // The name is trimmed and upper-cased. FileCnt is 2 because a is counted once for its file
    // item and once for the folder.
    ASSERT_EQ(definition.save(*query, catalogue, "  mydocs  ", ui), IndexDefinition::SaveOutcome::Saved);
    EXPECT_EQ(definition.name(), "MYDOCS");
    EXPECT_FALSE(definition.isNew());
    EXPECT_FALSE(definition.changed());
    EXPECT_TRUE(definition.readyToBuild());
    EXPECT_EQ(definition.items()[0].indexName, "MYDOCS");
    EXPECT_EQ(rows("SELECT IndexNm, FileCnt, Reserved FROM PDFIdx_M"), QStringList{"MYDOCS|2|0"});
    EXPECT_EQ(rows("SELECT * FROM PDFIdx_D"),
              QStringList({"MYDOCS|PDF|" + a + "|-1|1", "MYDOCS|FOLDER|" + file("docs") + "|-1|1"}));

    // A new definition under the same name replaces it; stored pages stay until a build.
    SqlStatement page(connection, "INSERT INTO PDFIdx_S VALUES ('MYDOCS', ?, ' old text ', 1)");
    page.bindAll({a});
    page.execute();
    IndexDefinition other;
    other.addFile(a, ui);
    ASSERT_EQ(other.save(*query, catalogue, "MyDocs", ui), IndexDefinition::SaveOutcome::Saved);
    EXPECT_EQ(rows("SELECT IndexNm, FileCnt FROM PDFIdx_M"), QStringList{"MYDOCS|1"});
    EXPECT_EQ(rows("SELECT ItemType FROM PDFIdx_D"), QStringList{"PDF"});
    EXPECT_EQ(rows("SELECT PageContent FROM PDFIdx_S"), QStringList{" old text "});

    // Loading the saved items must give back exactly what was saved.
    const std::optional<std::vector<IndexItem>> loaded = LoadIndexItems(*query, "MYDOCS", ui);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, other.items());
}

TEST_F(IndexDefinitionTest, ANameIsCutToFiftyCharactersInUpperCase)
{
    // 60 characters are cut to 50. Upper-casing turns ß into SS after the blanks are trimmed.
    EXPECT_EQ(IndexNameOf(QString(60, QLatin1Char('x'))), QString(50, QLatin1Char('X')));
    EXPECT_EQ(IndexNameOf(" straße "), "STRASSE");
}

}  // namespace
