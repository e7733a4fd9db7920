/*
 * Tests the record and category form: opening it in a mode, reading the chosen PDF into it,
 * checking it with ValidateNodeForm, storing it with StoreNode and writing PDF properties back.
 * The fixture builds a workspace over a temporary home, a one-page PDF with known info, and a
 * six-node catalogue, and recordForm gives each record case a form already read from that PDF.
 * Stored nodes are checked by position, parent, columns and the node the list shows afterward, and
 * file writes by the bytes, permissions and links left on disk.
 */
#include "core/CategoryChoices.h"
#include "core/Workspace.h"
#include "editing/NodeFile.h"
#include "editing/NodeForm.h"
#include "editing/StoreNode.h"
#include "pdf/PdfInfoReader.h"
#include "support/CatalogueFixtures.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QFile>
#include <QFileInfo>

namespace {

class NodeEditingTest : public TempHome {
protected:
    // 0 Books (1 Report, 2 Inner (3 Deep)), 4 Shelf (5 Other).
    NodeEditingTest() : workspace(paths(), ui)
    {
        // The info strings Title and Author are the values the modify test later expects in the
        // stored row.
        pdf = PdfFactory::textPdf(file("doc.pdf"), {"page one"}, {"Title", "Author", "Subject", "Keys", "", ""});
        Catalogue& c = workspace.catalogue;
        const int books = addCategory(c, Catalogue::TopLevel, "Books");
        addRecord(c, books, "Report", pdf);
        const int inner = addCategory(c, books, "Inner");
        addCategory(c, inner, "Deep");
        const int shelf = addCategory(c, Catalogue::TopLevel, "Shelf");
        addRecord(c, shelf, "Other", file("other.pdf"));
    }

    // A new record for the test PDF, in the category with that Id.
    NodeForm recordForm(int parentId)
    {
        // recordForm(1) puts the record in Books, at position 0 with Id 1; a failed read would
        // leave every case starting from a broken form.
        NodeForm form = OpenNodeForm(workspace.catalogue, NodeFormMode::AddForFile, pdf, parentId);
        EXPECT_TRUE(ReadNodeFile(form, ui).opens);
        return form;
    }

    // Writes the mode into the settings, not the options, so each StoreNode call must read it
    // afresh.
    void setDuplicateMode(int mode) { WriteOption(workspace.settings, &Options::DuplicateMode, mode); }

    Catalogue& catalogue() { return workspace.catalogue; }

    // ui is declared before workspace because members are built in declaration order and
    // workspace's constructor takes ui.
    ScriptedUi ui;
    Workspace workspace;
    QString pdf;
};

TEST_F(NodeEditingTest, OkChecksTheValuesInOrder)
{
    // An empty refusal means the form must pass; tab is the form tab the refusal sends the user
    // to.
    struct Case {
        const char* name;
        std::function<void(NodeForm&)> change;
        std::optional<Msg> refusal;
        FormTab tab;
    };
    // Each case changes one field of a valid form: an empty path with Id 0 and the topmost choice
    // are refused with different messages, an apostrophe is refused in the name but allowed in the
    // comment, and a double quote in the hint only counts while the hint is used rather than the
    // comment.
    const std::vector<Case> cases{
        {"a record needs a category", [](NodeForm& f) { f.chooseCategory({}, 0); }, Msg::ParentCategoryRequired,
         FormTab::RecordInfo},
        {"a record cannot stay at the top", [](NodeForm& f) { f.chooseCategory(CategoryChoice::topmost, -1); },
         Msg::RecordNeedsCategory, FormTab::RecordInfo},
        {"display name", [](NodeForm& f) { f.displayName = "  "; }, Msg::DisplayNameRequired, FormTab::RecordInfo},
        {"no file", [](NodeForm& f) { f.filePath.clear(); }, Msg::CannotOpenFile, FormTab::FileInfo},
        {"missing reference", [](NodeForm& f) { f.refFile = "/nowhere/ref.txt"; }, Msg::FileNotValid,
         FormTab::RecordInfo},
        {"apostrophe in the name", [](NodeForm& f) { f.displayName = "Bob's"; }, Msg::QuotesIllegal,
         FormTab::RecordInfo},
        {"apostrophe in the comment", [](NodeForm& f) { f.comment = "Bob's"; }, std::nullopt, FormTab::RecordInfo},
        {"quote in the hint", [](NodeForm& f) { f.hint = "a\"b"; }, Msg::DoubleQuoteIllegal, FormTab::RecordInfo},
        {"quote in a hint not used", [](NodeForm& f) { f.hint = "a\"b", f.commentAsHint = true; }, std::nullopt,
         FormTab::RecordInfo},
        {"quote in the comment", [](NodeForm& f) { f.comment = "a\"b"; }, Msg::DoubleQuoteIllegal, FormTab::Comment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeForm form = recordForm(1);
        c.change(form);
        const std::optional<FormRefusal> refusal = ValidateNodeForm(catalogue(), form);
        ASSERT_EQ(refusal.has_value(), c.refusal.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->message, *c.refusal);
            EXPECT_EQ(refusal->tab, c.tab);
        }
    }

    // An AddRecord form with a name but no file is refused for the file, while a category with a
    // name passes with no parent chosen.
    NodeForm empty = OpenNodeForm(catalogue(), NodeFormMode::AddRecord);
    empty.displayName = "New";
    EXPECT_EQ(ValidateNodeForm(catalogue(), empty)->message, Msg::CannotOpenFile);
    NodeForm category = OpenNodeForm(catalogue(), NodeFormMode::AddCategory);
    category.displayName = "New";
    EXPECT_FALSE(ValidateNodeForm(catalogue(), category)) << "a category may stand at the top, with no file";
}

TEST_F(NodeEditingTest, NoNodeMovesIntoItselfOrBelowItself)
{
    // Books is offered itself (0), Inner (2) and Deep (3), each as its path and position + 1 as
    // Id; each must be refused as the category owning itself.
    for (const int target : {0, 2, 3}) {
        NodeForm form = OpenNodeForm(catalogue(), NodeFormMode::Modify, {}, -1, 0);  // Books
        form.chooseCategory(catalogue().CategoryPath(target), target + 1);
        const std::optional<FormRefusal> refusal = ValidateNodeForm(catalogue(), form);
        ASSERT_TRUE(refusal) << target;
        EXPECT_EQ(refusal->message, Msg::CategoryOwnsItself);
    }
    // After Inner moves to the top, the order is Books 0, Report 1, Shelf 2, Other 3, Inner 4,
    // Deep 5, so in six nodes Inner is size() - 2.
    NodeForm deep = OpenNodeForm(catalogue(), NodeFormMode::Modify, {}, -1, 2);  // Inner
    deep.chooseCategory(CategoryChoice::topmost, -1);
    ASSERT_FALSE(ValidateNodeForm(catalogue(), deep));
    const NodeStored stored = StoreNode(workspace, deep);
    ASSERT_TRUE(stored.stored);
    EXPECT_EQ(catalogue().row(stored.node)[RecordColumn::DisplayName], "Inner");
    EXPECT_EQ(catalogue().parentOf(stored.node), Catalogue::TopLevel);
    EXPECT_EQ(stored.node, catalogue().size() - 2) << "the last top-level node, Deep after it";
    EXPECT_EQ(catalogue().row(stored.node + 1)[RecordColumn::DisplayName], "Deep");
    // For a top-level move the list shows the node itself, unlike the record move below, where it
    // shows the parent.
    EXPECT_EQ(stored.listNode, stored.node);
}

TEST_F(NodeEditingTest, DuplicatesFollowTheSettingsAtEachStore)
{
    // Each case is a mode, a name and whether the store succeeds: under mode 2 Report is refused
    // but report is stored, and under mode 1 a padded Report is still refused.
    const std::vector<std::tuple<int, const char*, bool>> cases{
        {0, "Report", true}, {2, "Report", false}, {1, " Report ", false}, {2, "report", true}};
    for (const auto& [mode, name, stored] : cases) {
        SCOPED_TRACE(std::string(name) + " mode " + std::to_string(mode));
        setDuplicateMode(mode);
        ui.clear();
        NodeForm form = recordForm(1);
        form.displayName = name;
        // A fresh file per mode keeps the path from clashing, so only the name decides.
        form.filePath = PdfFactory::textPdf(file(QStringLiteral("other%1.pdf").arg(mode)), {"x"});
        const int before = catalogue().size();
        EXPECT_EQ(StoreNode(workspace, form).stored, stored);
        EXPECT_EQ(catalogue().size(), before + (stored ? 1 : 0));
        // A refused store shows exactly one message, 6, and adds no node.
        EXPECT_EQ(ui.messages(), stored ? std::vector<int>{} : std::vector<int>{6});
    }
    setDuplicateMode(2);
    NodeForm samePath = recordForm(1);  // Books holds Report with the same file
    samePath.displayName = "Unique name";
    EXPECT_FALSE(StoreNode(workspace, samePath).stored);
}

TEST_F(NodeEditingTest, ModifyingARecordIntoAnotherCategoryKeepsEveryColumn)
{
    // Modify on Report at position 1; reading the file fills the form and its category path reads
    // Books.
    NodeForm form = OpenNodeForm(catalogue(), NodeFormMode::Modify, pdf, -1, 1);  // Report
    ASSERT_TRUE(ReadNodeFile(form, ui).opens);
    EXPECT_EQ(form.categoryPath, "Books");
    form.comment = "kept";
    form.rank = 0;
    // Shelf sits at position 4, so it is chosen with Id 5.
    form.chooseCategory("Shelf", 5);
    ASSERT_FALSE(ValidateNodeForm(catalogue(), form));
    const NodeStored stored = StoreNode(workspace, form);
    ASSERT_TRUE(stored.stored);
    EXPECT_EQ(catalogue().row(catalogue().parentOf(stored.node))[RecordColumn::DisplayName], "Shelf");
    const RecordRow& row = catalogue().row(stored.node);
    EXPECT_EQ(row[RecordColumn::DisplayName], "Report");
    EXPECT_EQ(row[RecordColumn::Title], "Title");
    EXPECT_EQ(row[RecordColumn::Author], "Author");
    // Title, author and page count come from reading the PDF, not from the form's typed fields.
    EXPECT_EQ(row[RecordColumn::Pages], "1");
    EXPECT_EQ(row[RecordColumn::Importance], "High");
    EXPECT_EQ(row[RecordColumn::Comment], "kept");
    // After the move the order is Books 0, Inner 1, Deep 2, Shelf 3, Other 4, Report 5, so FileId
    // is 6 and ParentId 4.
    EXPECT_EQ(row[RecordColumn::FileId].toInt(), stored.node + 1);
    EXPECT_EQ(row[RecordColumn::ParentId].toInt(), catalogue().parentOf(stored.node) + 1);
    EXPECT_EQ(catalogue().data(stored.node).Rank, 0);
    EXPECT_EQ(stored.node, catalogue().size() - 1) << "the last child of Shelf, the last node";
    EXPECT_EQ(stored.listNode, catalogue().parentOf(stored.node));
}

TEST_F(NodeEditingTest, AnEncryptedFileIsReadWithItsPasswordAndNeverWritten)
{
    // An AES-256 copy with user password user and owner password owner; its bytes are kept to show
    // nothing is written.
    const QString locked =
        PdfFactory::encrypted(pdf, file("locked.pdf"), PdfFactory::Strength::Aes256, "user", "owner");
    const QByteArray before = [&] {
        QFile f(locked);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    NodeForm form = OpenNodeForm(catalogue(), NodeFormMode::AddForFile, locked, 1);
    // The scripted password answers the one ask, which must come in Document mode.
    ui.password("user");
    const NodeFile read = ReadNodeFile(form, ui);
    EXPECT_EQ(ui.passwordModes, std::vector<PasswordMode>{PasswordMode::Document});
    EXPECT_TRUE(read.encrypted && read.propertiesLocked && read.opens);
    EXPECT_EQ(read.password, "user");
    EXPECT_EQ(form.properties.title, "Title") << "read with the password";
    // The display name comes from the file's base name, not its title.
    EXPECT_EQ(form.displayName, "locked");
    // A changed title on a file whose properties are locked is reported Unchanged and leaves the
    // bytes as before.
    form.properties.title = "Changed";
    EXPECT_EQ(WritePdfProperties(form, ui), PropertiesWrite::Unchanged);
    QFile after(locked);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(NodeEditingTest, PropertiesAreWrittenInPlaceKeepingModeAndLinks)
{
    // Owner-only permissions, a non-PDF .partial file beside the PDF and a symlink to it are three
    // things an in-place write must keep.
    QFile::setPermissions(pdf, QFile::ReadOwner | QFile::WriteOwner);
    const QFile::Permissions mode = QFile::permissions(pdf);
    const QString partial = PdfFactory::textFile(pdf + ".partial");
    QFile::link(pdf, file("link.pdf"));

    NodeForm form = recordForm(1);
    // The form names the link, so the write has to reach the real file through it.
    form.filePath = file("link.pdf");
    ASSERT_TRUE(ReadNodeFile(form, ui).opens);
    // The padded title is read back trimmed from the real file.
    form.properties.title = "  New title ";
    EXPECT_EQ(WritePdfProperties(form, ui), PropertiesWrite::Written);
    EXPECT_EQ(ReadPdfInfo(pdf)[PdfField::Title], "New title");
    EXPECT_TRUE(QFileInfo(file("link.pdf")).isSymLink()) << "the link still points at the file";
    EXPECT_EQ(QFile::permissions(pdf), mode) << "still readable by its owner alone";
    QFile kept(partial);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_FALSE(kept.readAll().startsWith("%PDF")) << "a file beside it is never used as the temporary";

    // Reading again makes the form match the file, so a second write finds nothing to change.
    ASSERT_TRUE(ReadNodeFile(form, ui).opens);
    EXPECT_EQ(WritePdfProperties(form, ui), PropertiesWrite::Unchanged) << "nothing differs: nothing written";
    // With the file read-only, a real change fails and shows message 41 alone.
    QFile::setPermissions(pdf, QFile::ReadOwner);
    form.properties.author = "Someone";
    EXPECT_EQ(WritePdfProperties(form, ui), PropertiesWrite::Failed);
    EXPECT_EQ(ui.messages(), std::vector<int>{41});
}

TEST_F(NodeEditingTest, TheChooserOffersCategoriesAndRecordsThatHoldNodes)
{
    Catalogue c;
    // An empty catalogue still offers the topmost choice alone.
    EXPECT_EQ(CategoryChoices(c).size(), 1u);
    EXPECT_EQ(CategoryChoices(c).front().text, "[TOPMOST]");
    // Positions here are Loose 0, Cat 1, Holder 2, Below a record 3, Plain 4; only Cat is offered
    // at the top, with Holder under it because it holds a category.
    addRecord(c, Catalogue::TopLevel, "Loose", pdf);
    const int cat = addCategory(c, Catalogue::TopLevel, "Cat");
    const int holder = addRecord(c, cat, "Holder", pdf);
    addCategory(c, holder, "Below a record");
    addRecord(c, cat, "Plain", pdf);
    const std::vector<CategoryChoice> choices = CategoryChoices(c);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].text, "Cat");
    // A choice's id is the position + 1.
    EXPECT_EQ(choices[0].id, cat + 1);
    ASSERT_EQ(choices[0].children.size(), 1u);
    EXPECT_EQ(choices[0].children[0].path, "Cat\\Holder");
    EXPECT_EQ(choices[0].children[0].children.size(), 1u);
    // Takes a position: cat + 3 is 4, which is Plain.
    EXPECT_FALSE(IsCategoryChoice(c, cat + 3)) << "Plain holds nothing";
}

}  // namespace
