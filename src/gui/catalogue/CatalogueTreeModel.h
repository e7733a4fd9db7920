#pragma once

#include "core/Catalogue.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QSet>

// The catalogue as a tree for views: one column, the display names, the node images by
// kind, password, lock and expansion, the importance colours and the tooltips.
class CatalogueTreeModel : public QAbstractItemModel, private CatalogueObserver {
    Q_OBJECT
public:
    explicit CatalogueTreeModel(Catalogue& catalogue, QObject* parent = nullptr);
    ~CatalogueTreeModel() override;

    QModelIndex indexOfNode(int node) const;
    int nodeOf(const QModelIndex& index) const;
    // Text colours of importance High, Normal and Low.
    void setRankColours(const QColor& high, const QColor& normal, const QColor& low);
    // Categories show an open or closed image by their expansion.
    void setExpanded(const QModelIndex& index, bool expanded);
    // The image number of a node (see Icons::node).
    int imageOf(int node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void aboutToReset() override;
    void reset() override;
    void aboutToInsert(int parent, int childPosition) override;
    void inserted() override;
    void aboutToRemove(int parent, int childPosition) override;
    void removed() override;
    void aboutToMove(int sourceParent, int sourcePosition, int targetParent, int targetPosition) override;
    void moved() override;
    void changed(int index) override;

    Catalogue& catalogue_;
    QColor rankColours_[3] = {QColor(0, 128, 0), QColor(Qt::black), QColor(128, 0, 0)};
    QSet<std::uint64_t> expanded_;
    bool moving_ = false;
};
