#pragma once

#include "maintenance/RecordChecks.h"

#include <QObject>

class CategoryTree;
class DetailsController;
class QAction;
class QWidget;
class Workspace;
struct Options;
struct WindowContext;

// The tools menu's two checks: "PDF &Validation Check" and "Record &Duplication Check".
// It opens the tree to the records they marked, lists the selected node again after
// deletions and offers the validation log.
class CheckController : public QObject {
    Q_OBJECT
public:
    explicit CheckController(WindowContext& context);

    QAction* validation;
    QAction* duplicates;

    void validate();
    void findDuplicates();
    // The duplication check is there only with DuplicateMode 1 or 2; its hint says so
    // (set at start only).
    void applyOptions(const Options& options);
    void enableDuplicates(const Options& options);

private:
    RevealMarks revealMarks() const;
    void finish(const CheckResult& result);
    void showLog();

    Workspace& workspace_;
    DetailsController& details_;
    CategoryTree* tree_;
    QWidget* window_;
};
