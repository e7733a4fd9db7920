#pragma once

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

// The "By Folder" tree without its widget: the local places, their folders, the PDF
// files in them, and ZIP and RAR archives, whose content shows once they are unpacked
// into a scratch folder. It is read lazily: a node's children when it is expanded, and
// for each child only as much as tells whether it can be expanded in turn. Children come
// in name order as a file manager shows them; names starting with "." stay hidden.
class FolderTree {
public:
    enum class Kind { Root, Network, Folder, Pdf, Archive };

    struct Node {
        QString text;
        Kind kind = Kind::Folder;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
        bool childrenRead = false;  // its children are in the tree
        bool expandable = false;    // it shows an expand button

        int row() const;
    };
    using Nodes = std::vector<std::unique_ptr<Node>>;

    // `scratchFolder` receives the unpacked archives, one folder each.
    explicit FolderTree(QString scratchFolder);
    // The archives it unpacked go with it.
    ~FolderTree();
    FolderTree(const FolderTree&) = delete;
    FolderTree& operator=(const FolderTree&) = delete;

    const Nodes& roots() const { return roots_; }
    // Replaces the tree by the given places; false when one of them cannot be read (the
    // places before it stay).
    bool readRoots(const QList<std::pair<QString, bool>>& pathsAndNetwork);

    // The children a folder or place shows when expanded, not yet in the tree.
    Nodes readChildren(const Node& node) const;
    // The folders and PDF files of an unpacked archive, all levels down.
    Nodes readExtracted(const QString& folder) const;
    // Puts children under a node (they replace any it had).
    void setChildren(Node& node, Nodes children);

    // The file or folder a node stands for; below an archive, its place in the archive's
    // extraction folder.
    QString path(const Node& node) const;
    // The folder an archive node unpacks into: one per archive file, named after it (a
    // suffix tells apart archives whose names meet) inside this run's part of the scratch
    // folder, emptied and listed in the extraction list each time it is asked for; empty
    // when it cannot be made.
    QString prepareExtractionFolder(const Node& archive);
    const QStringList& extractionList() const { return extractionList_; }

    // The files the tree shows: PDF, ZIP and RAR, by the extension in any case.
    static bool isShownFile(const QString& name);
    static bool isPdfName(const QString& name);
    // The archive node a node lies in, or null.
    static const Node* enclosingArchive(const Node& node);

private:
    QString scratch_;
    Nodes roots_;
    QHash<QString, QString> extractionFolders_;  // archive path -> its folder
    QStringList extractionList_;
};
