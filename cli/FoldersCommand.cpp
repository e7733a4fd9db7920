/*
 * Lists what lies below each path given on the command line, as the folder browser would show it:
 * a folder's entries, or the entries an archive unpacks into this run's scratch folder. Each
 * argument gets its own Root node for its parent folder, with one child for the argument itself.
 * Those children are flattened depth first with their levels, then printed as indented text or
 * gathered into one JSON array. The roots are held in places until the end, and with --keep the
 * scratch part is kept once everything is listed.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "TerminalText.h"
#include "browse/ArchiveExtractor.h"
#include "browse/FolderTree.h"
#include "core/RunScratch.h"
#include "core/Workspace.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Maps each node kind to the word used in the JSON "kind" field; a value outside the five cases
// gives an empty string.
QString kindName(FolderTree::Kind kind)
{
    switch (kind) {
    case FolderTree::Kind::Root: return QStringLiteral("root");
    case FolderTree::Kind::Network: return QStringLiteral("network");
    case FolderTree::Kind::Folder: return QStringLiteral("folder");
    case FolderTree::Kind::Pdf: return QStringLiteral("pdf");
    case FolderTree::Kind::Archive: return QStringLiteral("archive");
    }
    return {};
}

// One line of the listing: a node still owned by its parent's children, and its depth, which is 1
// for the argument's direct children.
struct Listed {
    const FolderTree::Node* node;
    int level;
};

// Pre-order walk: each node is appended before its children, so its descendants follow it
// directly. For example, folder A at level 1 holding file b gives A(1), then b(2).
void collect(const FolderTree::Nodes& nodes, int level, std::vector<Listed>& out)
{
    for (const auto& node : nodes) {
        out.push_back({node.get(), level});
        collect(node->children, level + 1, out);
    }
}

}  // namespace

int RunFolders(CliContext& context)
{
    const auto workspace = context.workspace();
    // If the options cannot be read, nothing is listed and the status is 1; they supply the
    // extraction limit below.
    if (!ReadOptions(workspace->settings, workspace->paths, workspace->options, workspace->periodicBackup, context.ui))
        return 1;
    // The tree unpacks into this run's own part of the scratch folder: a running program
    // is never disturbed, and the part goes with the tree unless it is to be kept.
    const QString scratch = context.paths.scratchDir();
    FolderTree tree(scratch);
    const qint64 limit = workspace->options.extractLimitBytes();
    QJsonArray json;
    int status = 0;
    FolderTree::Nodes places;  // each argument hangs below a place of its own, kept to the end
    for (const QString& argument : context.args) {
        const QFileInfo target(argument);
        // A missing argument is reported and skipped; the remaining arguments are still listed,
        // but the command ends with status 1.
        if (!target.exists()) {
            context.err << "quillery-cli: no such file or folder " << argument << "\n";
            status = 1;
            continue;
        }
        // The argument stands as a place of its own, its parent folder as the root.
        const QString parentPath = target.absolutePath();
        auto root = std::make_unique<FolderTree::Node>();
        root->text = parentPath;
        root->kind = FolderTree::Kind::Root;
        auto node = std::make_unique<FolderTree::Node>();
        node->text = target.fileName();
        // Anything that is neither a folder nor named as a PDF is treated as an archive and handed
        // to the extractor.
        node->kind = target.isDir()                    ? FolderTree::Kind::Folder
            : FolderTree::isPdfName(target.fileName()) ? FolderTree::Kind::Pdf
                                                       : FolderTree::Kind::Archive;
        // The reference is taken before the unique_ptr is moved into children. It stays valid
        // because only the owner moves, not the node.
        FolderTree::Node& shown = *node;
        FolderTree::Nodes children;
        children.push_back(std::move(node));
        // The node is attached under its root before the tree is asked to prepare a folder or a
        // path for it.
        tree.setChildren(*root, std::move(children));
        if (shown.kind == FolderTree::Kind::Archive) {
            const QString folder = tree.prepareExtractionFolder(shown);
            const ArchiveExtractor::Result result = ArchiveExtractor::extract(tree.path(shown), folder, limit);
            // Entries the extractor passed over are reported on stderr but do not change the exit
            // status.
            for (const QString& skipped : result.skipped)
                context.err << "skipped: " << skipped << "\n";
            // An archive's listing is whatever landed in its extraction folder. A PDF gets no
            // children, so nothing below it is printed.
            tree.setChildren(shown, tree.readExtracted(folder));
        } else if (shown.kind == FolderTree::Kind::Folder) {
            tree.setChildren(shown, tree.readChildren(shown));
        }
        std::vector<Listed> listed;
        collect(shown.children, 1, listed);
        for (const Listed& l : listed) {
            if (context.isSet("json")) {
                json.append(QJsonObject{{"text", l.node->text},
                                        {"kind", kindName(l.node->kind)},
                                        {"level", l.level},
                                        {"hasChildren", l.node->expandable},
                                        {"path", tree.path(*l.node)}});
            } else {
                // Indentation is two spaces per level beyond the first: level 3 gives (3-1)*2 = 4
                // spaces.
                context.out << QString(qsizetype(l.level - 1) * 2, QLatin1Char(' ')) << TerminalText(l.node->text) << '\n';
            }
        }
        // Ownership of the root and its whole subtree moves to places, so they outlive this
        // iteration.
        places.push_back(std::move(root));
    }
    if (context.isSet("json"))
        context.out << QJsonDocument(json).toJson(QJsonDocument::Indented);
    // Keeping is tried only after everything is listed. A failure turns an otherwise good run into
    // status 1.
    if (context.isSet("keep") && !RunScratch::keep(scratch)) {
        context.err << "quillery-cli: what was unpacked cannot be kept: " << scratch << " cannot be written\n";
        status = 1;
    }
    return status;
}
