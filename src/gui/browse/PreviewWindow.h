#pragma once

#include "browse/PreviewRules.h"
#include "gui/widgets/SkinnedDialog.h"

class PdfViewer;
class QFrame;
class QLabel;
class QMenu;

// "Preview Window": a small stay-on-top window showing one page of a PDF, with page keys
// (Home, Page Up, Page Down, End, the wheel), an action menu, three grips that resize it,
// and F4 to hide it. The viewer takes no input itself: the window handles it.
class PreviewWindow : public SkinnedDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    // Shows a file's first page in a window of the layout's size; an empty panel when the
    // file does not open.
    // `password` opens a locked file for this showing alone.
    void showFile(const QString& path, const PreviewRules::Layout& layout, int pageCount, int zoomRate,
                  const QString& password = {});
    // An empty panel.
    void showEmpty();
    QString shownFile() const;
    const PreviewRules::Pages& pages() const { return pages_; }
    PdfViewer* viewer() const { return viewer_; }

    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();

signals:
    // The menu's hide item.
    void hideRequested();
    // F4, which toggles the preview as it does in the main window.
    void f4Pressed();
    // The close image hid the window.
    void closedByImage();
    // A double click: view the shown file at the shown page.
    void viewRequested(const QString& path, int page);
    // The menu's "&View PDF File": view the details grid's current record.
    void viewCurrentRecordRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    bool showsFile() const;
    QLabel* makeGrip(PreviewRules::Grip grip, Qt::CursorShape cursor);
    void placeGrips();

    QFrame* panel_;
    PdfViewer* viewer_;
    QMenu* menu_;
    QList<QAction*> fileActions_;  // enabled only while a file shows
    PreviewRules::Pages pages_;
    QLabel *bottomGrip_, *rightGrip_, *cornerGrip_;
    QLabel* dragging_ = nullptr;
};
