#pragma once

#include "fulltext/IndexDefinition.h"
#include "gui/widgets/SkinnedDialog.h"

#include "core/db/SqlConnection.h"

#include <functional>
#include <memory>

class ListGrid;
class QLabel;
class QPushButton;
class SqlQuery;
class Workspace;

// "Full Text Search Index Manager": the indexes with what their items stand for now, how
// many of their files were indexed or left out (and why), and the commands that define,
// delete, rebuild them and read again the files left out.
class IndexManagerDialog : public SkinnedDialog {
    Q_OBJECT
public:
    IndexManagerDialog(Workspace& workspace, std::function<void(const QString&)> view, QWidget* parent = nullptr);
    ~IndexManagerDialog() override;

    ListGrid* indexes() const { return indexes_; }
    ListGrid* items() const { return items_; }
    QLabel* fileStates() const { return fileStates_; }
    ListGrid* leftOut() const { return leftOut_; }
    QPushButton* button(const QString& caption) const;

    void refresh();
    void newIndex();
    void modifyIndex();
    void deleteIndex();
    void rebuildIndex();
    void retryFailedFiles();
    void showFiles();

private:
    QString selectedName() const;
    void loadItems();
    // What the selected index's last builds made of its files.
    void loadFileStates(const QString& name);
    // Runs a build of the selected index's files, kept selected.
    void build(bool retryFailed);
    // Runs a dialog, then refreshes and selects the rows selected before where they remain.
    void keepingSelection(const std::function<void()>& run);

    Workspace& workspace_;
    std::function<void(const QString&)> view_;
    SqlConnection connection_;
    std::unique_ptr<SqlQuery> query_;
    std::vector<IndexItem> shownItems_;
    ListGrid *indexes_, *items_, *leftOut_;
    QLabel* fileStates_;
};
