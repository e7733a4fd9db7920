#pragma once

#include <QObject>

class CategoryTree;
class DetailsController;
class QAction;
class QWidget;
class Workspace;
struct NodeMenuState;
struct WindowContext;

// "C&onvert To Text/Image..." (and its tool button): a conversion dialog for each
// checked row's file in turn, else for the selected record's file; the node menu's
// "Co&nvert...": one for the selected record.
class ConvertController : public QObject {
    Q_OBJECT
public:
    explicit ConvertController(WindowContext& context);

    QAction* convertTools;  // the tools menu's
    QAction* convert;       // the node menu's

    void convertChecked();
    void convertSelected();
    void applyMenuState(const NodeMenuState& state);

private:
    QString selectedRecordFile() const;
    void showDialog(const QString& path);

    Workspace& workspace_;
    DetailsController& details_;
    CategoryTree* tree_;
    QWidget* window_;
};
