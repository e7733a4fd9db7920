/*
 * Tests the PDF collectors. IsValidPdf accepts a file only when its name ends in .pdf, in any
 * letter case, and the file loads as a PDF; encrypted files are included. CollectFolderPdfs
 * gathers the valid PDFs anywhere below a folder. CollectCategoryPdfs gathers the valid record
 * PDFs below a catalogue category in tree order, whatever lock a category has.
 */
#include "pdf/PdfCollectors.h"
#include "core/Catalogue.h"
#include "support/CatalogueFixtures.h"
#include "support/PdfFactory.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

namespace {

class PdfCollectorsTest : public TempHome {};

TEST_F(PdfCollectorsTest, ValidityNeedsThePdfExtensionAndALoadableFile)
{
    const QString pdf = PdfFactory::textPdf(file("report.pdf"), {"text"});
    QFile::copy(pdf, file("report.Pdf"));
    QFile::copy(pdf, file("report.pdf.bak"));
    EXPECT_TRUE(IsValidPdf(pdf));
    EXPECT_TRUE(IsValidPdf(file("report.Pdf")));
    // The content is a valid PDF, but .pdf is not the last suffix.
    EXPECT_FALSE(IsValidPdf(file("report.pdf.bak")));
    EXPECT_FALSE(IsValidPdf(PdfFactory::textFile(file("notes.pdf"))));
    EXPECT_FALSE(IsValidPdf(file("gone.pdf")));
    // A password on the file does not make it invalid.
    EXPECT_TRUE(IsValidPdf(PdfFactory::encrypted(pdf, file("locked.pdf"), PdfFactory::Strength::Aes256, "u", "o")));
}

TEST_F(PdfCollectorsTest, FolderAndCategoryCollectTheValidPdfsBelowThem)
{
    QDir().mkpath(file("tree/a/deep"));
    QDir().mkpath(file("tree/b"));
    const QString top = PdfFactory::textPdf(file("tree/top.pdf"), {"x"});
    const QString deep = PdfFactory::textPdf(file("tree/a/deep/deep.PDF"), {"x"});
    const QString b = PdfFactory::textPdf(file("tree/b/b.pdf"), {"x"});
    PdfFactory::textFile(file("tree/a/fake.pdf"));
    PdfFactory::textFile(file("tree/a/readme.txt"));
    // deep.PDF counts despite its upper-case extension; fake.pdf and readme.txt do not.
    QStringList found = CollectFolderPdfs(file("tree"));
    EXPECT_EQ(found.size(), 3);
    // The folder walk's order is not fixed, so both lists are sorted before comparing.
    std::sort(found.begin(), found.end());
    QStringList expected{top, deep, b};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);

    Catalogue catalogue;
    const int books = addCategory(catalogue, Catalogue::TopLevel, "Books");
    addRecord(catalogue, books, "top", top);
    const int sub = addCategory(catalogue, books, "Sub", "$argon2id$locked");
    addRecord(catalogue, sub, "fake", file("tree/a/fake.pdf"));
    addRecord(catalogue, sub, "deep", deep);
    const int other = addCategory(catalogue, Catalogue::TopLevel, "Other");
    addRecord(catalogue, other, "b", b);
    // The locked Sub category's PDFs are included, and fake.pdf is dropped as invalid.
    EXPECT_EQ(CollectCategoryPdfs(catalogue, books), QStringList({top, deep}))
        << "locks play no part, order is the tree's";
    EXPECT_EQ(CollectCategoryPdfs(catalogue, sub), QStringList{deep});
    EXPECT_TRUE(CollectCategoryPdfs(catalogue, addCategory(catalogue, Catalogue::TopLevel, "Empty")).isEmpty());
}

}  // namespace
