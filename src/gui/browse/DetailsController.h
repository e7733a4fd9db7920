#pragma once

#include "browse/DetailsListing.h"
#include "core/Catalogue.h"

#include <QObject>

class CategoryTree;
class DetailsGrid;
class PdfViewer;
class QAction;
class QStackedWidget;
class QWidget;
class Workspace;
struct WindowContext;

// The details area: the grid listing the selected category's records, or the inner
// viewer in its place (the view style, F2). It keeps grid, tree and counts in step: any
// change of the tree's structure lists the category again.
class DetailsController : public QObject, private CatalogueObserver {
    Q_OBJECT
public:
    explicit DetailsController(WindowContext& context);
    ~DetailsController() override;

    QWidget* area() const;
    DetailsGrid* grid() const { return grid_; }
    PdfViewer* viewer() const { return viewer_; }
    const DetailsListing& listing() const { return listing_; }

    // "Show Inner Viewer (F2)" and "Show PDF File Details (F2)".
    QAction* showInnerViewer;
    QAction* showDetails;

    // Lists a node in the grid (-1 empties it).
    void listNode(int node);
    // After a load or an import: the first node selected and listed, or an empty grid.
    void showReloaded();
    void updateCounts();
    bool viewerShown() const;
    // The inner viewer shows the tutorial when it has nothing else to show.
    void setViewerShown(bool shown);
    // Applies the grid's row colours from the options.
    void applyColours();

    // Grid row n (1-based) becomes current, with its record selected in the tree.
    void selectRecordRow(int row);
    // The file of the grid's current row.
    QString currentRecordPath() const;
    // Files a command has just rewritten: their records and rows show them as they are now.
    void filesRewritten(const QStringList& paths);

signals:
    // A grid row became current through selectRecordRow.
    void recordRowSelected();
    // The grid shows a new listing.
    void listed();
    // The records of these files were read again.
    void filesReread(const QStringList& paths);

private:
    // The tree changed: list again once the change is over.
    void structureChanged();
    void relistIfStale();
    void aboutToReset() override {}
    void reset() override { structureChanged(); }
    void aboutToInsert(int, int) override {}
    void inserted() override { structureChanged(); }
    void aboutToRemove(int, int) override {}
    void removed() override { structureChanged(); }
    void aboutToMove(int, int, int, int) override {}
    void moved() override { structureChanged(); }
    void changed(int index) override;

    Workspace& workspace_;
    CategoryTree* tree_;
    DetailsListing listing_;
    DetailsGrid* grid_;
    PdfViewer* viewer_;
    QStackedWidget* stack_;
    bool relistPending_ = false;
};
