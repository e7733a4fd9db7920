#pragma once

#include <QObject>

class DetailsController;
class QAction;
class QWidget;
class Workspace;
struct WindowContext;

// "&Merge PDF File" and "&Compress PDF File" (and their tool buttons): they act on the
// checked rows of the details grid and list what they could not do.
class PdfToolsController : public QObject {
    Q_OBJECT
public:
    explicit PdfToolsController(WindowContext& context);

    QAction* merge;
    QAction* compress;

    void mergeChecked();
    void compressChecked();

private:
    void showList(const QString& caption, const QString& summary, const QStringList& lines);

    Workspace& workspace_;
    DetailsController& details_;
    QWidget* window_;
};
