/*
 * Copies the PDF files of chosen catalogue subtrees into a folder tree that mirrors their
 * categories. CopyCategoryTree first walks each subtree in index order. On that walk it makes one
 * folder per category and per given root, and it pairs each record's file with its folder in two
 * parallel lists. CheckPdfsInOrder then goes through those files, and for each valid one
 * DestinationNames picks a free name before CopyFileWhole writes it. BackupAll and
 * BackupSelectedNode only decide whether the run starts, and chooseAndCopy pauses the periodic
 * backup, asks for the folder and frames the copy.
 */
#include "FileBackup.h"

#include "core/SafeName.h"
#include "core/Ui.h"
#include "core/WholeFileWrite.h"
#include "core/WorkFrame.h"
#include "core/Workspace.h"
#include "editing/CategoryLock.h"
#include "pdf/PdfCollectors.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSet>

namespace {

// Where each file goes: never onto another catalogued file, never onto a name this run
// already wrote.
class DestinationNames {
public:
    explicit DestinationNames(const Catalogue& catalogue) : catalogue_(catalogue) {}

    struct Choice {
        QString path;
        bool inPlace = false;  // the source is already there (it is this file, or was copied to it)
    };

    // Tries the plain name first, then "name (2)", "name (3)" and so on. A name is skipped if this
    // run gave it to another source, if it is a folder, or if it is an existing file some record
    // points at. An existing file that no record uses can be chosen, and the copy then lands on
    // it.
    Choice choose(const QString& source, const QString& folder)
    {
        const QString name = QFileInfo(source).fileName();
        const QString original = QFileInfo(source).canonicalFilePath();
        for (int n = 1;; ++n) {
            const QString path = QDir(folder).filePath(n == 1 ? name : numbered(name, n));
            if (const auto it = taken_.constFind(path); it != taken_.cend()) {
                if (*it == original)
                    return {path, true};  // the same file twice in one folder: one copy
                continue;
            }
            const QFileInfo existing(path);
            if (existing.exists() && !existing.isFile())
                continue;  // a folder of that name
            if (existing.exists()) {
                // Comparing canonical paths catches the record's own file already at this path,
                // even through links. The path is recorded as taken so a later source cannot claim
                // it.
                const QString canonical = existing.canonicalFilePath();
                if (canonical == original) {
                    taken_.insert(path, original);
                    return {path, true};
                }
                if (isCatalogued(canonical))
                    continue;
            }
            taken_.insert(path, original);
            return {path, false};
        }
    }

private:
    // The mark goes before the last dot: "report.v1.pdf" with n = 2 gives "report.v1 (2).pdf".
    // With no dot, or a dot only at the start, the mark is appended, so ".pdf" gives ".pdf (2)".
    static QString numbered(const QString& name, int n)
    {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString mark = QStringLiteral(" (%1)").arg(n);
        return dot > 0 ? name.left(dot) + mark + name.mid(dot) : name + mark;
    }

    bool isCatalogued(const QString& canonical)
    {
        // Built once, from the canonical paths of all record files. Records whose file is gone
        // give an empty canonical path and are left out.
        if (!catalogued_) {
            catalogued_.emplace();
            for (int i = 0; i < catalogue_.size(); ++i)
                if (!catalogue_.isCategory(i))
                    if (const QString file = QFileInfo(catalogue_.row(i)[RecordColumn::FilePath]).canonicalFilePath();
                        !file.isEmpty())
                        catalogued_->insert(file);
        }
        return catalogued_->contains(canonical);
    }

    const Catalogue& catalogue_;
    QHash<QString, QString> taken_;            // names written in this run, with their source
    std::optional<QSet<QString>> catalogued_;  // read at the first name that exists
};

QString progressText()
{
    return QStringLiteral("\n\n     Backuping PDF Files, Please Wait...");
}

void showStep(Ui& ui, const QString& folderOrFile)
{
    ui.status(QStringLiteral("Backuping File (") + folderOrFile + QStringLiteral(")..."));
}

// Asks for the target and copies; the periodic backup waits from the chooser on.
BackupResult chooseAndCopy(Workspace& workspace, const std::vector<int>& nodes)
{
    // The pause lives for the whole call, covering the chooser, the copy and the closing message.
    // An empty chooser answer returns ran false with nothing shown. The inner braces end the work
    // frame before the closing message appears.
    const PeriodicBackup::Paused paused(workspace.periodicBackup);
    const QString target = workspace.ui.chooseFolder(workspace.options.BackupDirectory);
    if (target.isEmpty())
        return {};
    BackupResult result;
    {
        const WorkFrame frame(workspace, QStringLiteral("Backuping PDF Files..."), progressText());
        result = CopyCategoryTree(workspace.catalogue, nodes, target, workspace.ui);
    }
    return ShowClosingMessage(workspace.ui, std::move(result));
}

}  // namespace

BackupResult CopyCategoryTree(const Catalogue& catalogue, const std::vector<int>& nodes, const QString& target, Ui& ui)
{
    BackupResult result;
    result.ran = true;
    result.target = target;
    if (!QDir().mkpath(target)) {
        result.failures.push_back({target, QStringLiteral("the folder cannot be created; nothing was copied")});
        return result;
    }
    // A folder that cannot be made, or that leads outside the target (a link), takes
    // no files; each of them is listed with it.
    const QString inside = QFileInfo(target).canonicalFilePath() + QLatin1Char('/');
    QHash<QString, QString> unusable;  // folder -> why
    // The trailing slash on inside keeps a sibling such as /backup2 from passing as inside
    // /backup. A folder that cannot be made, or whose canonical path (links followed) leaves the
    // target, is entered in both unusable and failures.
    const auto makeFolder = [&](const QString& folder) {
        showStep(ui, folder);
        QString why;
        if (!QDir().mkpath(folder))
            why = QStringLiteral("the folder cannot be created");
        else if (!(QFileInfo(folder).canonicalFilePath() + QLatin1Char('/')).startsWith(inside))
            why = QStringLiteral("the folder leads outside the chosen folder");
        if (!why.isEmpty()) {
            unusable.insert(folder, why);
            result.failures.push_back({folder, why});
        }
    };

    // The folders first, in tree order; then each record's file with its folder.
    QStringList sources;
    QStringList folders;
    for (const int root : nodes) {
        // homes covers root up to end - 1. Each non-root node's parent must lie in that range at a
        // lower index so its folder is already filled. Example: root category Books gives
        // target/Books, its sub-category Novels gives target/Books/Novels, and a record under
        // Novels is copied there.
        const int end = catalogue.subtreeEnd(root);
        // homes[i - root]: the folder of a category; for a record, the folder its file
        // goes into (and the nodes it holds beside it).
        std::vector<QString> homes(static_cast<size_t>(end - root));
        const auto homeOf = [&](int index) -> QString& { return homes[static_cast<size_t>(index - root)]; };
        for (int i = root; i < end; ++i) {
            const QString name = SafeFolderName(catalogue.row(i)[RecordColumn::DisplayName]);
            // A root always gets its own folder, even a record, so a selected record's file goes
            // into target/its name.
            if (i == root) {
                homeOf(i) = QDir(target).filePath(name);
                makeFolder(homeOf(i));
            } else if (catalogue.isCategory(i)) {
                homeOf(i) = QDir(homeOf(catalogue.parentOf(i))).filePath(name);
                makeFolder(homeOf(i));
            } else {
                homeOf(i) = homeOf(catalogue.parentOf(i));
            }
            if (!catalogue.isCategory(i)) {
                sources << catalogue.row(i)[RecordColumn::FilePath];
                folders << homeOf(i);
            }
        }
    }

    ui.allowCancel(true);
    const auto noCancel = qScopeGuard([&ui] { ui.allowCancel(false); });
    DestinationNames names(catalogue);
    CheckPdfsInOrder(
        sources,
        [&](int index, bool valid) {
            // Cancel is checked before each file. Returning false stops the walk, and copies
            // already made stay.
            if (ui.cancelRequested()) {
                result.cancelled = true;
                return false;
            }
            const QString& source = sources.at(index);
            showStep(ui, source);
            // An invalid PDF is skipped without a failure entry, so it does not block the success
            // message.
            if (!valid)
                return true;
            if (const auto bad = unusable.constFind(folders.at(index)); bad != unusable.cend()) {
                result.failures.push_back(
                    {source, QStringLiteral("not copied into %1: %2").arg(folders.at(index), *bad)});
                return true;
            }
            const DestinationNames::Choice choice = names.choose(source, folders.at(index));
            if (choice.inPlace)
                return true;
            if (const FileWritten written = CopyFileWhole(source, choice.path); !written)
                result.failures.push_back(
                    {source, QStringLiteral("not copied to %1: %2").arg(choice.path, written.reason)});
            else
                result.copied << source + QStringLiteral(" -> ") + choice.path;
            return true;
        },
        [&](int index, const QString& reason) {
            result.failures.push_back({sources.at(index), QStringLiteral("not copied: ") + reason});
        });
    // Unusable folders, failed copies, unreadable files and a cancel each keep the success message
    // from being set for the caller.
    if (result.failures.empty() && !result.cancelled)
        result.shown = Msg::FilesBackedUp;
    return result;
}

BackupResult BackupAll(Workspace& workspace)
{
    if (workspace.catalogue.isEmpty())
        return {};
    return chooseAndCopy(workspace, workspace.catalogue.childrenOf(Catalogue::TopLevel));
}

BackupResult BackupSelectedNode(Workspace& workspace, int node)
{
    Catalogue& catalogue = workspace.catalogue;
    if (!catalogue.isValidIndex(node)) {
        BackupResult none;
        none.shown = Msg::ChooseRecordFirst;
        return ShowClosingMessage(workspace.ui, none);
    }
    if (catalogue.data(node).HasPassword() && !CategoryLock::askCategoryPassword(catalogue, node, workspace.ui))
        return {};
    return chooseAndCopy(workspace, {node});
}
