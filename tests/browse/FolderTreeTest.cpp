/*
 * Tests FolderTree, the browsing tree of folders, PDFs and archives, along with archive unpacking
 * and the commands that act on a selected node. place reads the test's files folder as a root.
 * expandArchive unpacks an archive into a folder the tree prepares under the scratch folder, and
 * the extracted entries become the archive node's children. The tests cover which entries show and
 * in what order, which nodes get an expand button, and unpacking each tested archive format. They
 * also cover who owns extraction folders and when they are cleared, hostile or damaged archive
 * members, and the command-line listing.
 */
#include "browse/FolderTree.h"
#include "browse/ArchiveExtractor.h"
#include "browse/FolderBrowsing.h"
#include "browse/Viewing.h"
#include "support/ArchiveFactory.h"
#include "support/CliRunner.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"
#include "tools/EncryptTarget.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Member = ArchiveFactory::Member;

class FolderTreeTest : public TempHome {
protected:
    // The tree is given the scratch folder, under which it creates its extraction folders.
    FolderTreeTest() : tree(file("scratch")) {}

    // A place over the files folder, read as the tree reads a drive.
    FolderTree::Node& place()
    {
        // readRoots must succeed with the one root over the files folder, and that root is
        // returned.
        EXPECT_TRUE(tree.readRoots({{file(""), false}}));
        return *tree.roots().front();
    }

    static QStringList texts(const FolderTree::Nodes& nodes)
    {
        QStringList names;
        for (const auto& n : nodes)
            names << n->text;
        return names;
    }

    static FolderTree::Node* child(FolderTree::Node& node, const QString& text)
    {
        for (const auto& c : node.children)
            if (c->text == text)
                return c.get();
        return nullptr;
    }

    // Unpacks an archive node as expanding it does.
    ArchiveExtractor::Result expandArchive(FolderTree::Node& archive)
    {
        const QString folder = tree.prepareExtractionFolder(archive);
        // 1 << 30 bytes is the unpacking limit here, far more than any archive in these tests
        // holds.
        const ArchiveExtractor::Result result = ArchiveExtractor::extract(tree.path(archive), folder, 1 << 30);
        tree.setChildren(archive, tree.readExtracted(folder));
        return result;
    }

    // The messages a command's look-up showed.
    template <typename Pick> std::vector<int> shownBy(Pick pick)
    {
        // The scripted UI is cleared first, so only the messages shown by this call are returned.
        ui.clear();
        (void)pick();
        return ui.messages();
    }

    FolderTree tree;
    ScriptedUi ui;
};

std::vector<int> shown(Msg message)
{
    return {MessageNumber(message)};
}

TEST_F(FolderTreeTest, ShowsPdfsAndArchivesInNameOrderAndHidesTheRest)
{
    QDir().mkpath(file("texts"));
    PdfFactory::textFile(file("texts/notes.txt"));
    // The dotted name must stay hidden, and B.PDF must show, so the extension is matched in any
    // case.
    for (const char* name : {"a.pdf", "B.PDF", "f10.pdf", "f2.pdf", ".hidden.pdf"})
        PdfFactory::onePageClaiming(file(name), 1);
    PdfFactory::textFile(file("notes.txt"));
    ArchiveFactory::zip(file("c.zip"), {{"inner.pdf", "%PDF-1.4"}});
    // An archive shows an expand button when unpacking it would show a node.
    // One too large to tell soon shows the button; its unpacking tells.
    const std::pair<const char*, bool> archives[] = {{"d-folder.zip", true},
                                                     {"e-texts.zip", false},
                                                     {"e-hidden.zip", false},
                                                     {"e-outside.zip", false},
                                                     {"e-many-texts.zip", true}};
    // d-folder.zip holds a folder, which shows as a node even with only text inside. The e-
    // archives hold nothing that would show: only text, only hidden names, or a name leading
    // outside. Its 2500 text members make e-many-texts too large to tell soon.
    ArchiveFactory::zip(file("d-folder.zip"), {{"readme.txt", "x"}, {"docs/notes.txt", "x"}});
    ArchiveFactory::zip(file("e-texts.zip"), {{"a.txt", "x"}, {"b.doc", "x"}});
    ArchiveFactory::zip(file("e-hidden.zip"), {{".git/a.pdf", "x"}, {".b.pdf", "x"}});
    ArchiveFactory::zip(file("e-outside.zip"), {{"../a.pdf", "x"}});
    std::vector<Member> manyTexts;
    for (int i = 0; i < 2500; ++i)
        manyTexts.push_back({QStringLiteral("note %1.txt").arg(i), "x"});
    ArchiveFactory::zip(file("e-many-texts.zip"), manyTexts);
    FolderTree::Node& root = place();
    // f2.pdf comes before f10.pdf, so numbers in names compare by value; notes.txt and the hidden
    // PDF are absent.
    EXPECT_EQ(texts(root.children),
              QStringList({"a.pdf", "B.PDF", "c.zip", "d-folder.zip", "e-hidden.zip", "e-many-texts.zip",
                           "e-outside.zip", "e-texts.zip", "f2.pdf", "f10.pdf", "texts"}));
    EXPECT_FALSE(child(root, "texts")->expandable) << "text files only: no expand button";
    EXPECT_TRUE(child(root, "c.zip")->expandable);
    for (const auto& [name, expandable] : archives)
        EXPECT_EQ(child(root, name)->expandable, expandable) << name;
    EXPECT_EQ(tree.path(*child(root, "f2.pdf")), file("f2.pdf"));
    EXPECT_EQ(FolderNodeToView(tree, child(root, "f2.pdf"), ui), file("f2.pdf"));
    // A folder is not a PDF, and no node at all asks the person to choose one first.
    EXPECT_EQ(shownBy([&] { return FolderNodeToView(tree, child(root, "texts"), ui); }), shown(Msg::NotAPdfSelected));
    EXPECT_EQ(shownBy([&] { return FolderNodeToView(tree, nullptr, ui); }), shown(Msg::ChooseRecordFirst));
    EXPECT_EQ(EncryptTargetInFolders(tree, child(root, "a.pdf"), ui).path, file("a.pdf"));
    for (const char* name : {"texts", "c.zip"})
        EXPECT_EQ(shownBy([&] { return EncryptTargetInFolders(tree, child(root, name), ui); }),
                  shown(Msg::NotAPdfSelected));
    EXPECT_EQ(shownBy([&] { return EncryptTargetInFolders(tree, nullptr, ui); }), shown(Msg::ChooseRecordFirst));

    // An archive's menu offers opening and extracting but no PDF items, a PDF's offers the
    // reverse, and a plain folder does not open.
    const FolderMenuState onArchive = FolderMenuStateOf(child(root, "c.zip"));
    EXPECT_TRUE(onArchive.opens && onArchive.extract && !onArchive.pdfItems);
    const FolderMenuState onPdf = FolderMenuStateOf(child(root, "a.pdf"));
    EXPECT_TRUE(onPdf.opens && onPdf.pdfItems && !onPdf.extract);
    EXPECT_FALSE(FolderMenuStateOf(child(root, "texts")).opens);
}

TEST_F(FolderTreeTest, EveryArchiveFormatUnpacksIntoItsOwnFolder)
{
    const std::vector<Member> members = {{"docs", {}, Member::Folder}, {"docs/inner.pdf", "%PDF-1.4 inner"}};
    ArchiveFactory::zip(file("book.zip"), members);
    ArchiveFactory::rar4(file("book.rar"), members);
    QDir().mkpath(file("five"));
    // The RAR5 archive has the same name as the RAR4 one, inside five, so their extraction folders
    // must differ although the names meet.
    ArchiveFactory::rar5(file("five/book.rar"), members);
    FolderTree::Node& root = place();
    // The five folder read by place is removed and replaced by a bare node made by hand, whose
    // children are then read through readChildren.
    root.children.erase(
        std::remove_if(root.children.begin(), root.children.end(), [](const auto& n) { return n->text == "five"; }),
        root.children.end());
    FolderTree::Node& five = *[&] {
        auto folder = std::make_unique<FolderTree::Node>();
        folder->text = "five";
        FolderTree::Nodes kids;
        kids.push_back(std::move(folder));
        FolderTree::Node* raw = kids.front().get();
        for (auto& k : kids)
            root.children.push_back(std::move(k));
        // The hand-made node gets its parent link here, so it hangs under root like the nodes that
        // were read.
        raw->parent = &root;
        return raw;
    }();
    tree.setChildren(five, tree.readChildren(five));
    QStringList folders;
    for (FolderTree::Node* archive : {child(root, "book.zip"), child(root, "book.rar"), child(five, "book.rar")}) {
        ASSERT_NE(archive, nullptr);
        SCOPED_TRACE(tree.path(*archive).toStdString());
        const ArchiveExtractor::Result result = expandArchive(*archive);
        EXPECT_TRUE(result.skipped.isEmpty()) << result.skipped.join(", ").toStdString();
        ASSERT_EQ(texts(archive->children), QStringList{"docs"});
        const FolderTree::Node& inner = *archive->children.front()->children.front();
        EXPECT_EQ(inner.text, "inner.pdf");
        // A PDF unpacked from an archive is refused for encryption with a message to extract the
        // archive first.
        EXPECT_EQ(shownBy([&] { return EncryptTargetInFolders(tree, &inner, ui); }), shown(Msg::ExtractArchiveFirst));
        const QString path = tree.path(inner);
        // Unpacked files live under the scratch folder, in a folder ending with docs as in the
        // archive.
        EXPECT_TRUE(path.startsWith(file("scratch") + "/")) << path.toStdString();
        EXPECT_TRUE(QFileInfo(path).dir().path().endsWith("/docs")) << path.toStdString();
        QFile unpacked(path);
        ASSERT_TRUE(unpacked.open(QIODevice::ReadOnly));
        EXPECT_EQ(unpacked.readAll(), "%PDF-1.4 inner");
        folders << QFileInfo(path).path();
    }
    folders.removeDuplicates();
    EXPECT_EQ(folders.size(), 3) << "archives whose names meet never share a folder";
}

// An archive's folder is one plain name inside this run's part of the scratch folder,
// whatever the archive is called, and goes with the tree; what others keep there stays,
// and only a part a gone run left and did not keep is cleared away.
TEST_F(FolderTreeTest, ExtractionFoldersAreTheRunsOwn)
{
    // Process ids stop below 2^22, so 4194305 is a run that is gone.
    const QStringList stays = {"another run", "2024-report", "quillery-4194305-kept01"};
    for (const QString& name : stays)
        QDir().mkpath(file("scratch/" + name));
    QFile(file("scratch/quillery-4194305-kept01/.kept")).open(QIODevice::WriteOnly);
    // A gone run's part with no .kept file, which the new tree is expected to clear away.
    QDir().mkpath(file("scratch/quillery-4194305-gone01/a"));
    QString made;
    {
        FolderTree own(file("scratch"));
        // Names made only of dots and spaces become a name starting with "_", and each folder sits
        // two levels below scratch: the run's part, then the archive's own folder.
        for (const char* name : {" ..zip", " .zip", "..zip"}) {
            FolderTree::Node archive;
            archive.text = QString::fromLatin1(name);
            archive.kind = FolderTree::Kind::Archive;
            made = own.prepareExtractionFolder(archive);
            EXPECT_EQ(QFileInfo(made).fileName().left(1), "_") << name;
            EXPECT_EQ(QFileInfo(QFileInfo(made).path()).path(), file("scratch")) << name;
            EXPECT_TRUE(QDir(made).exists()) << name;
        }
    }
    // Leaving the block destroys own, which removes the folders it made.
    EXPECT_FALSE(QDir(made).exists());
    EXPECT_EQ(QDir(file("scratch")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"2024-report", "another run", "quillery-4194305-kept01"}));
}

TEST_F(FolderTreeTest, HostileMembersStayOutAndDamagedArchivesGiveNothing)
{
    // Four members try to land outside the target or point elsewhere: a parent path, an absolute
    // path, backslash parent steps and a link; only fine.pdf is written.
    const QString archive = ArchiveFactory::zip(file("hostile.zip"),
                                                {{"../escape.pdf", "%PDF-1.4 x"},
                                                 {"/absolute.pdf", "%PDF-1.4 x"},
                                                 {"sub\\..\\..\\back.pdf", "%PDF-1.4 x"},
                                                 {"link.pdf", "/etc/passwd", Member::Link},
                                                 {"fine.pdf", "%PDF-1.4 fine"}});
    const QString target = file("scratch/hostile");
    QDir().mkpath(target);
    const ArchiveExtractor::Result result = ArchiveExtractor::extract(archive, target, 1 << 30);
    EXPECT_EQ(result.written, QStringList{"fine.pdf"});
    EXPECT_EQ(result.skipped.size(), 4) << result.skipped.join("\n").toStdString();
    EXPECT_TRUE(result.skipped.join("\n").contains("link.pdf: it is a link"));
    const ArchiveExtractor::Result locked = ArchiveExtractor::extract(
        ArchiveFactory::zip(file("locked.zip"), {{"secret.pdf", "%PDF-1.4 secret", Member::EncryptedFile}}),
        file("scratch/locked"), 1 << 30);
    EXPECT_EQ(locked.skipped, QStringList{"secret.pdf: it is encrypted"});
    EXPECT_FALSE(QFile::exists(file("scratch/locked/secret.pdf")));
    EXPECT_FALSE(QFile::exists(file("scratch/escape.pdf")));
    EXPECT_FALSE(QFile::exists(file("back.pdf")));
    EXPECT_FALSE(QFile::exists("/absolute.pdf"));
    EXPECT_EQ(QDir(target).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System), QStringList{"fine.pdf"});

    // Too much to unpack: it stops at the limit.
    const ArchiveExtractor::Result limited = ArchiveExtractor::extract(
        ArchiveFactory::zip(file("big.zip"), {{"a.pdf", QByteArray(4000, 'a')}, {"b.pdf", QByteArray(4000, 'b')}}),
        file("scratch/big"), 5000);
    EXPECT_TRUE(limited.limitReached);
    EXPECT_EQ(limited.written, QStringList{"a.pdf"});

    PdfFactory::garbage(file("noise.zip"), 3000);
    QFile whole(ArchiveFactory::rar4(file("whole.rar"), {{"docs", {}, Member::Folder}, {"docs/a.pdf", "%PDF"}}));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(file("cut.rar"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The first 20 bytes of a whole RAR4 archive make a cut one.
    cut.write(whole.read(20));
    cut.close();
    ArchiveFactory::zip(file("plain.zip"), {{"readme.txt", "text"}});
    FolderTree::Node& root = place();
    // Each of these unpacks to nothing that shows: the noise and the cut archive cannot be read,
    // and plain.zip holds only text.
    for (const char* name : {"noise.zip", "cut.rar", "plain.zip"}) {
        SCOPED_TRACE(name);
        FolderTree::Node* node = child(root, name);
        ASSERT_NE(node, nullptr);
        expandArchive(*node);
        EXPECT_TRUE(node->children.empty());
        EXPECT_FALSE(node->expandable) << "nothing to show: the expand button goes";
    }
}

TEST_F(FolderTreeTest, TheCommandLineListsFoldersAndArchivesInItsOwnScratchFolder)
{
    QDir().mkpath(file("lib/sub"));
    PdfFactory::onePageClaiming(file("lib/sub/x.pdf"), 1);
    ArchiveFactory::zip(file("lib/pack.zip"), {{"docs/inner.pdf", "%PDF-1.4"}, {"../out.pdf", "%PDF-1.4"}});
    // --json prints one object per node with its text, kind, level, children flag and path;
    // pack.zip comes before the sub folder.
    const CliResult folder = runCli(homePath(), {"folders", file("lib"), "--json"});
    ASSERT_EQ(folder.exitCode, 0) << folder.err.toStdString();
    const QJsonArray nodes = QJsonDocument::fromJson(folder.out.toUtf8()).array();
    ASSERT_EQ(nodes.size(), 2);
    EXPECT_EQ(nodes.at(0).toObject(),
              QJsonObject({{"text", "pack.zip"},
                           {"kind", "archive"},
                           {"level", 1},
                           {"hasChildren", true},
                           {"path", file("lib/pack.zip")}}));
    EXPECT_EQ(nodes.at(1).toObject()["kind"], "folder");

    const CliResult archive = runCli(homePath(), {"folders", file("lib/pack.zip")});
    EXPECT_EQ(archive.exitCode, 0);
    // The member leading outside is skipped and reported on standard error, while the rest is
    // listed with indentation by depth.
    EXPECT_EQ(archive.out, "docs\n  inner.pdf\n");
    EXPECT_EQ(archive.err, "skipped: ../out.pdf: its name leads outside the folder\n");
    // Without --keep the run removes what it unpacked, here the whole scratch folder.
    EXPECT_FALSE(QDir(paths().scratchDir()).exists()) << "without --keep nothing stays";

    const CliResult kept = runCli(homePath(), {"folders", file("lib/pack.zip"), "--keep", "--json"});
    ASSERT_EQ(kept.exitCode, 0) << kept.err.toStdString();
    // Node 1 is inner.pdf, the node after docs; with --keep it stays under a folder named after
    // the archive.
    const QString inner = QJsonDocument::fromJson(kept.out.toUtf8()).array().at(1).toObject()["path"].toString();
    EXPECT_TRUE(inner.endsWith("/pack/docs/inner.pdf")) << inner.toStdString();
    EXPECT_TRUE(runCli(homePath(), {"folders", file("lib/pack.zip")}).exitCode == 0);
    EXPECT_TRUE(QFile::exists(inner)) << "a later run leaves what was kept";
}

}  // namespace
