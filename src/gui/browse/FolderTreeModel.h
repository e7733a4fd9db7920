#pragma once

#include "browse/FolderTree.h"

#include <QAbstractItemModel>

#include <functional>
#include <optional>

// The folder tree as Qt's views see it: one column of names with their images. A node's
// children are read when the view expands it (fetchMore); an archive's come from the
// unpacking that `unpack` does, which may take its time.
class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // Unpacks an archive node and gives its children, or nothing when it was cancelled.
    using Unpack = std::function<std::optional<FolderTree::Nodes>(FolderTree::Node& archive)>;

    // `onError` reports an error met while reading children.
    FolderTreeModel(FolderTree& tree, Unpack unpack, std::function<void()> onError, QObject* parent = nullptr);

    // The tree was rebuilt.
    void reload();
    FolderTree::Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const FolderTree::Node* node) const;
    // The image number of a node.
    static int imageOf(const FolderTree::Node& node);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    FolderTree& tree_;
    Unpack unpack_;
    std::function<void()> onError_;
};
