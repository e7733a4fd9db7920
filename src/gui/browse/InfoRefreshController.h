#pragma once

#include "browse/BackgroundRefresh.h"
#include "core/db/CatalogueStore.h"

#include <QObject>
#include <QTimer>

class Workspace;
struct WindowContext;

// Takes over the refresh of the records' PDF information after each load: it runs while
// the window is in use, and what was read reaches the catalogue every 50 ms, with the
// status bar's progress image.
class InfoRefreshController : public QObject {
    Q_OBJECT
public:
    explicit InfoRefreshController(WindowContext& context);
    ~InfoRefreshController() override;

    // For work that needs every record's information: waits for the rest.
    void finish();
    // Stops reading (the program closes): what was not applied stays unapplied.
    void cancel();

signals:
    // Every record's information is applied.
    void refreshed();

private:
    void applyReady();
    void ended();

    Workspace& workspace_;
    PdfInfoRefresher previous_;
    BackgroundRefresh refresh_;
    QTimer timer_;
    bool announced_ = false;
};
