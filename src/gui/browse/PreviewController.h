#pragma once

#include "browse/PreviewRules.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

class DetailsController;
class PreviewWindow;
class QAction;
class Workspace;
struct WindowContext;

// The floating preview of the details grid's current record: F4 and the View menu's
// item show and hide it, a new current row loads its file, and its double click and menu
// view files in the inner viewer.
class PreviewController : public QObject {
    Q_OBJECT
public:
    explicit PreviewController(WindowContext& context);
    ~PreviewController() override;

    QAction* toggle;  // "Hide &PDF Preview Window (F4)" / "Show &PDF Preview Window (F4)"
    PreviewWindow* window() const { return preview_; }

    // Shows a file's first page; message 55 (with an empty panel) for an invalid file.
    void load(const QString& path);
    // Where it first shows and whether it shows at start, from the options.
    void placeAtStart();
    // Its place for the next start, written by the main window at close.
    void rememberPlace();
    void hide();

private:
    struct Measured {
        std::optional<PreviewRules::Measure> measure;
        QString password;  // what opened a locked file
        bool cancelled = false;
    };
    // Whether a record of the catalogue refers to the file.
    bool aRecordHolds(const QString& path) const;
    // Measures a file, asking for the password of a locked one.
    Measured measureAskingPassword(const QString& path);
    void setShown(bool shown, bool fromPreview);
    // The grid's current record goes into the preview when it shows another file.
    void followCurrentRecord();
    // The same after a listing, without a question (see the definition).
    void followListing();
    // Shows a measured file; false when the viewer could not open it.
    bool show(const QString& path, const PreviewRules::Measure& measure, const QString& password);

    WindowContext& context_;
    Workspace& workspace_;
    DetailsController& details_;
    PreviewWindow* preview_;
    QString requested_;       // the file last asked for, shown or not
    QSet<QString> declined_;  // locked files whose password the person declined
};
