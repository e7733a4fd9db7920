/*
 * Tests how a drag from one end (a catalogue node or a folder tree node) and a drop onto another,
 * with the part of the row that was hit, become a DropAction, and how the file copy that a drop
 * into a folder leads to behaves. The fixture builds a six-node catalogue in a temporary home and
 * a folder tree over its scratch folder, and drop wraps DropActionOf for catalogue-to-catalogue
 * drags. Moves are checked by kind, then by place and anchor, and one move is applied with
 * moveSubtree to see a subtree land whole. Copies are checked against the bytes on disk before and
 * after, with scripted answers to the overwrite question.
 */
#include "editing/DropRules.h"
#include "editing/FileCopy.h"
#include "support/ArchiveFactory.h"
#include "support/CatalogueFixtures.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

namespace {

class DropRulesTest : public TempHome {
protected:
    // 0 Books (1 Manual, 2 Sub (3 Nested)), 4 Shelf, 5 Loose.
    DropRulesTest() : folders(file("scratch"))
    {
        // Positions follow insertion order with children right after their category, so Books 0,
        // Manual 1, Sub 2, Nested 3, Shelf 4 and Loose 5 are the numbers the cases below use.
        const int books = addCategory(catalogue, Catalogue::TopLevel, "Books");
        addRecord(catalogue, books, "Manual", file("manual.pdf"));
        const int sub = addCategory(catalogue, books, "Sub");
        addRecord(catalogue, sub, "Nested", file("nested.pdf"));
        addCategory(catalogue, Catalogue::TopLevel, "Shelf");
        addRecord(catalogue, Catalogue::TopLevel, "Loose", file("loose.pdf"));
    }

    // Both ends are catalogue positions, so neither names a folder node; the folder tree is still
    // passed in.
    DropAction drop(int dragged, int onto, HitArea hit)
    {
        return DropActionOf(catalogue, folders, {DropEnd::Catalogue, dragged, nullptr},
                            {DropEnd::Catalogue, onto, nullptr}, hit);
    }

    Catalogue catalogue;
    FolderTree folders;
};

TEST_F(DropRulesTest, CatalogueNodesMoveOnlyOntoCategoriesAndNeverBelowThemselves)
{
    // place and anchor are compared only when the kind is Move, so cases that expect Nothing leave
    // them empty and -1.
    struct Case {
        const char* name;
        int dragged, onto;
        HitArea hit;
        DropAction::Kind kind;
        Place place;
        int anchor;
    };
    // Loose (5) may go onto a category's label, becoming its last child, or onto its indent, going
    // before it; onto a record, the button or right of the label it is refused; -1 below the rows
    // appends at the top level; Books (0) can't land on itself or on Sub (2), which sits inside
    // it.
    const std::vector<Case> cases{
        {"record onto record", 5, 1, HitArea::Label, DropAction::Nothing, {}, -1},
        {"record onto a category's label", 5, 0, HitArea::Label, DropAction::Move, Place::LastChild, 0},
        {"record onto a category's indent", 5, 4, HitArea::Indent, DropAction::Move, Place::Before, 4},
        {"onto the expand button", 5, 0, HitArea::Button, DropAction::Nothing, {}, -1},
        {"right of the label", 5, 0, HitArea::RightOfLabel, DropAction::Nothing, {}, -1},
        {"below the rows", 2, -1, HitArea::BelowRows, DropAction::Move, Place::LastChild, Catalogue::TopLevel},
        {"onto itself", 0, 0, HitArea::Label, DropAction::Nothing, {}, -1},
        {"onto its own descendant", 0, 2, HitArea::Label, DropAction::Nothing, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DropAction action = drop(c.dragged, c.onto, c.hit);
        EXPECT_EQ(action.kind, c.kind);
        if (action.kind == DropAction::Move) {
            EXPECT_EQ(action.place, c.place);
            EXPECT_EQ(action.anchor, c.anchor);
        }
    }

    // A category with its records into another: the subtree goes along, rows intact.
    const DropAction move = drop(2, 4, HitArea::Label);
    // Sub (2) on Shelf's label must be a Move; applying it through moveSubtree reports Sub's new
    // position in moved.
    ASSERT_EQ(move.kind, DropAction::Move);
    int moved = -1;
    ASSERT_TRUE(catalogue.moveSubtree(2, move.place, move.anchor, &moved));
    // Sub's parent is now Shelf, and Nested sits right after Sub at moved + 1 with its file path
    // unchanged, so the child travelled along.
    EXPECT_EQ(catalogue.row(catalogue.parentOf(moved))[RecordColumn::DisplayName], "Shelf");
    EXPECT_EQ(catalogue.row(moved + 1)[RecordColumn::FilePath], file("nested.pdf"));
}

TEST_F(DropRulesTest, FolderFilesComeInThroughTheRecordDialogUnlessInsideAnArchive)
{
    QDir().mkpath(file("docs"));
    const QString pdf = PdfFactory::textPdf(file("docs/book.pdf"), {"x"});
    ArchiveFactory::zip(file("docs/pack.zip"), {{"inner.pdf", "%PDF-1.4"}});
    // Only the root is read here; its children are read and set by hand before child can find
    // anything.
    ASSERT_TRUE(folders.readRoots({{file("docs"), false}}));
    FolderTree::Node& root = *folders.roots().front();
    folders.setChildren(root, folders.readChildren(root));
    // Returns null when no direct child of the root has that text.
    const auto child = [&root](const QString& text) {
        for (const auto& c : root.children)
            if (c->text == text)
                return c.get();
        return static_cast<FolderTree::Node*>(nullptr);
    };
    const auto dropFile = [&](const FolderTree::Node* dragged, int onto) {
        return DropActionOf(catalogue, folders, {DropEnd::Folder, -1, dragged}, {DropEnd::Catalogue, onto, nullptr},
                            HitArea::Label);
    };
    // parentId is an Id, one more than a position: Sub sits at 2, so its Id is 3.
    const DropAction onRecord = dropFile(child("book.pdf"), 3);  // Nested, in Sub
    ASSERT_EQ(onRecord.kind, DropAction::AddFile);
    EXPECT_EQ(onRecord.path, pdf);
    EXPECT_EQ(onRecord.parentId, 3) << "the record's category, Sub";
    EXPECT_EQ(dropFile(child("book.pdf"), 5).parentId, -1) << "a top-level record has no category";
    EXPECT_EQ(dropFile(child("pack.zip"), 0).kind, DropAction::Nothing);

    // pack.zip gets one PDF child, inner.pdf, built in the test rather than read from the zip.
    FolderTree::Node& pack = *child("pack.zip");
    auto member = std::make_unique<FolderTree::Node>();
    member->text = "inner.pdf";
    member->kind = FolderTree::Kind::Pdf;
    FolderTree::Nodes members;
    members.push_back(std::move(member));
    folders.setChildren(pack, std::move(members));
    // A PDF inside an archive gets its own kind, InsideArchive, not Nothing.
    EXPECT_EQ(dropFile(pack.children.front().get(), 0).kind, DropAction::InsideArchive);

    // The other way round, record Manual dropped on the folder root asks for a copy of its file
    // into that folder, while folder onto folder does nothing.
    const DropAction copy = DropActionOf(catalogue, folders, {DropEnd::Catalogue, 1, nullptr},
                                         {DropEnd::Folder, -1, &root}, HitArea::Label);
    EXPECT_EQ(copy.kind, DropAction::CopyFile);
    EXPECT_EQ(copy.path, file("manual.pdf"));
    EXPECT_EQ(copy.folder, file("docs"));
    EXPECT_EQ(DropActionOf(catalogue, folders, {DropEnd::Folder, -1, child("book.pdf")}, {DropEnd::Folder, -1, &root},
                           HitArea::Label)
                  .kind,
              DropAction::Nothing);
}

TEST_F(DropRulesTest, ACopiedFileNeverDestroysItselfOrAnotherUnasked)
{
    for (const char* folder : {"into", "from"})
        QDir().mkpath(file(folder));
    const QString source = PdfFactory::textPdf(file("from/book.pdf"), {"source"});
    // into already holds a different book.pdf, so copying source there meets a name clash.
    const QString existing = PdfFactory::textFile(file("into/book.pdf"));
    const auto contents = [](const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QByteArray sourceBytes = contents(source);
    const QByteArray existingBytes = contents(existing);
    ScriptedUi ui;

    // Copying into the folder the file already lives in is reported as SameFile and leaves its
    // bytes alone.
    EXPECT_EQ(CopyFileInto(source, file("from"), ui).kind, FileCopy::SameFile);
    EXPECT_EQ(contents(source), sourceBytes);

    // Answering No means exactly one question, the Declined kind, and the existing file keeping
    // its bytes.
    ui.answer(Answer::No);
    EXPECT_EQ(CopyFileInto(source, file("into"), ui).kind, FileCopy::Declined);
    EXPECT_EQ(contents(existing), existingBytes);
    EXPECT_EQ(ui.texts(ScriptedUi::Event::Question).size(), 1);

    // Answering Yes replaces the existing bytes with the source's, and the folder ends holding
    // only book.pdf.
    ui.answer(Answer::Yes);
    EXPECT_EQ(CopyFileInto(source, file("into"), ui).kind, FileCopy::Copied);
    EXPECT_EQ(contents(existing), sourceBytes);
    EXPECT_EQ(QDir(file("into")).entryList(QDir::Files), QStringList{"book.pdf"}) << "no temporary left behind";

    // A target folder that doesn't exist fails with a non-empty reason.
    const FileCopy failed = CopyFileInto(source, file("missing/folder"), ui);
    EXPECT_EQ(failed.kind, FileCopy::Failed);
    EXPECT_FALSE(failed.reason.isEmpty());
}

}  // namespace
