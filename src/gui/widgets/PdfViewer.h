#pragma once

#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QToolBar;

// Shows one PDF document: the operations the windows need (source, zoom, tool bar and
// scroll bars, page and layout mode, page moves, input off) over QtPdf's view.
class PdfViewer : public QWidget {
    Q_OBJECT
public:
    explicit PdfViewer(QWidget* parent = nullptr);
    ~PdfViewer() override;

    // The file shown, or empty.
    QString src() const { return src_; }
    // Shows a file at its first page; false, with the document before still shown, when it
    // does not open. The file already shown stays as it is, at its page.
    bool setSrc(const QString& path);
    // The last setSrc failed for want of the right open password.
    bool passwordRefused() const { return passwordRefused_; }
    // Shows nothing.
    void clear();
    // Used when the document asks for one; set before setSrc.
    void setPassword(const QString& password);
    bool hasDocument() const;
    int pageCount() const;
    int currentPage() const;  // 1-based

    void setZoom(float percent);
    void setShowToolbar(bool show);
    void setShowScrollbars(bool show);
    // "PDUseNone" shows the page alone (there are no side panes to hide).
    void setPageMode(const QString& mode);
    // "PDLayoutSinglePage" shows one page at a time; anything else a continuous column.
    void setLayoutMode(const QString& mode);
    void gotoFirstPage();
    void gotoPreviousPage();
    void gotoNextPage();
    void gotoLastPage();
    void setCurrentPage(int page);
    // Input off: the view takes no mouse or keyboard input.
    void setInputEnabled(bool enabled);

    // Zooms by a factor, keeping the page point under `at` (viewport coordinates) in place.
    void zoomAt(const QPointF& at, double factor);

signals:
    void currentPageChanged(int page);

protected:
    // Ctrl+wheel zooms.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updatePageLabel();

    QPdfDocument* document_;
    QPdfView* view_;
    QToolBar* toolBar_;
    QLabel* pageLabel_;
    QString src_;
    QString password_;
    bool passwordRefused_ = false;
};
