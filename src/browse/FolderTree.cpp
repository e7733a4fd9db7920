#include "FolderTree.h"

#include "ArchiveExtractor.h"
#include "DirectoryListing.h"
#include "core/RunScratch.h"
#include "core/SafeName.h"

#include <QDir>

namespace {

bool isHidden(const QString& name)
{
    return name.startsWith(QLatin1Char('.'));
}

// Listing a folder reads its archives' headers on the spot; a huge archive of other files
// is not read to its end for that.
constexpr int kArchiveMembersLooked = 2000;

// Whether unpacking an archive would give a node: a PDF or a folder not hidden, as
// readExtracted lists them. An archive too large to tell soon may: its expand button shows
// and its unpacking tells.
bool archiveShowsAnything(const QString& archive)
{
    return ArchiveExtractor::anyMember(
               archive,
               [](const QString& path, bool isFolder) {
                   const bool inFolder = path.contains(QLatin1Char('/'));
                   return !isHidden(path.section(QLatin1Char('/'), 0, 0))
                       && (inFolder || isFolder || FolderTree::isPdfName(path));
               },
               kArchiveMembersLooked)
        .value_or(true);
}

bool shows(const DirectoryEntry& entry)
{
    if (isHidden(entry.name))
        return false;
    return entry.type == DirectoryEntry::Type::Folder
        || (entry.type == DirectoryEntry::Type::File && FolderTree::isShownFile(entry.name));
}

QString joined(const QString& base, const QString& name)
{
    return base.endsWith(QLatin1Char('/')) ? base + name : base + QLatin1Char('/') + name;
}

// Whether a folder shows anything: it is read only up to the first entry that does.
bool folderShowsAnything(const QString& folder)
{
    const DirectoryListing listing = ListDirectory(folder, shows);
    return std::any_of(listing.entries.begin(), listing.entries.end(), shows);
}

}  // namespace

int FolderTree::Node::row() const
{
    if (!parent)
        return -1;
    for (size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

FolderTree::FolderTree(QString scratchFolder) : scratch_(std::move(scratchFolder)) {}

FolderTree::~FolderTree()
{
    if (!extractionFolders_.isEmpty())
        RunScratch::remove(scratch_);
}

bool FolderTree::isShownFile(const QString& name)
{
    const QString upper = name.toUpper();
    return upper.endsWith(QLatin1String(".PDF")) || upper.endsWith(QLatin1String(".ZIP"))
        || upper.endsWith(QLatin1String(".RAR"));
}

bool FolderTree::isPdfName(const QString& name)
{
    return name.endsWith(QLatin1String(".PDF"), Qt::CaseInsensitive);
}

const FolderTree::Node* FolderTree::enclosingArchive(const Node& node)
{
    for (const Node* up = node.parent; up; up = up->parent)
        if (up->kind == Kind::Archive)
            return up;
    return nullptr;
}

bool FolderTree::readRoots(const QList<std::pair<QString, bool>>& pathsAndNetwork)
{
    roots_.clear();
    for (const auto& [path, network] : pathsAndNetwork) {
        auto root = std::make_unique<Node>();
        root->text = path;
        root->kind = network ? Kind::Network : Kind::Root;
        if (!QDir(path).isReadable())
            return false;
        setChildren(*root, readChildren(*root));
        roots_.push_back(std::move(root));
    }
    return true;
}

FolderTree::Nodes FolderTree::readChildren(const Node& node) const
{
    const QString folder = path(node);
    DirectoryListing listing = ListDirectory(folder);
    SortByName(listing.entries);
    Nodes children;
    for (const DirectoryEntry& entry : listing.entries) {
        if (!shows(entry))
            continue;
        auto child = std::make_unique<Node>();
        child->text = entry.name;
        const QString childPath = joined(folder, entry.name);
        if (entry.type == DirectoryEntry::Type::Folder) {
            child->kind = Kind::Folder;
            child->expandable = folderShowsAnything(childPath);
        } else {
            child->kind = isPdfName(entry.name) ? Kind::Pdf : Kind::Archive;
            // An archive is unpacked only when it is expanded; its headers tell at once
            // whether it would show anything.
            child->expandable = child->kind == Kind::Archive && archiveShowsAnything(childPath);
            child->childrenRead = child->kind == Kind::Pdf;
        }
        children.push_back(std::move(child));
    }
    return children;
}

FolderTree::Nodes FolderTree::readExtracted(const QString& folder) const
{
    DirectoryListing listing = ListDirectory(folder);
    SortByName(listing.entries);
    Nodes children;
    for (const DirectoryEntry& entry : listing.entries) {
        const bool isFolder = entry.type == DirectoryEntry::Type::Folder;
        const bool isPdf = entry.type == DirectoryEntry::Type::File && isPdfName(entry.name);
        if (isHidden(entry.name) || (!isFolder && !isPdf))
            continue;  // archives inside archives are not shown
        auto child = std::make_unique<Node>();
        child->text = entry.name;
        child->kind = isFolder ? Kind::Folder : Kind::Pdf;
        child->childrenRead = true;
        if (isFolder) {
            child->children = readExtracted(joined(folder, entry.name));
            for (auto& grandchild : child->children)
                grandchild->parent = child.get();
            child->expandable = !child->children.empty();
        }
        children.push_back(std::move(child));
    }
    return children;
}

void FolderTree::setChildren(Node& node, Nodes children)
{
    for (auto& child : children)
        child->parent = &node;
    node.children = std::move(children);
    node.childrenRead = true;
    node.expandable = !node.children.empty();
}

QString FolderTree::path(const Node& node) const
{
    // Up to the place, or to the archive the node lies in.
    QStringList names;
    const Node* at = &node;
    for (; at->parent && !(at != &node && at->kind == Kind::Archive); at = at->parent)
        names.prepend(at->text);
    QString base = at->text;
    if (at != &node && at->kind == Kind::Archive)
        base = extractionFolders_.value(path(*at));
    for (const QString& name : names)
        base = joined(base, name);
    return base;
}

QString FolderTree::prepareExtractionFolder(const Node& archive)
{
    const QString archivePath = path(archive);
    QString folder = extractionFolders_.value(archivePath);
    if (folder.isEmpty()) {
        // Inside this run's own part of the scratch folder, one plain name per archive.
        const QString own = RunScratch::folder(scratch_);
        if (own.isEmpty())
            return {};
        const QString name = SafeFolderName(QFileInfo(archive.text).completeBaseName());
        const QList<QString> taken = extractionFolders_.values();
        folder = QDir(own).filePath(name);
        for (int n = 2; taken.contains(folder); ++n)
            folder = QDir(own).filePath(QStringLiteral("%1 (%2)").arg(name).arg(n));
        extractionFolders_.insert(archivePath, folder);
    }
    QDir(folder).removeRecursively();
    QDir().mkdir(folder);
    extractionList_ << folder;
    return folder;
}
