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

    // The path last given, or empty; loading happens when it is written.
    QString src() const { return src_; }
    void setSrc(const QString& path);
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

signals:
    void currentPageChanged(int page);

private:
    void updatePageLabel();

    QPdfDocument* document_;
    QPdfView* view_;
    QToolBar* toolBar_;
    QLabel* pageLabel_;
    QString src_;
    QString password_;
};
