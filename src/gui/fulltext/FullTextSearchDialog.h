#pragma once

#include "fulltext/FullTextSearch.h"
#include "gui/widgets/SkinnedDialog.h"

#include "core/db/SqlConnection.h"

#include <functional>
#include <memory>

class ListGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidgetItem;
class SqlQuery;
class Workspace;

// "PDF Full Text Search": keywords searched in the marked indexes, one row per file found,
// and its hit pages stepped through in the inner viewer. Not modal; stays on top.
class FullTextSearchDialog : public SkinnedDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> manageIndexes;                // the index manager, modal
        std::function<void(const QString&, int)> showPage;  // views a file at a page
    };
    FullTextSearchDialog(Workspace& workspace, Hooks hooks, QWidget* parent = nullptr);
    ~FullTextSearchDialog() override;

    ListGrid* indexes() const { return indexes_; }
    ListGrid* results() const { return results_; }
    QLineEdit* queryEdit() const { return query_; }
    QCheckBox* blur() const { return blur_; }
    QLabel* countLine() const { return countLine_; }
    QLabel* snippets() const { return snippets_; }
    bool showsResults() const;
    QStringList markedIndexes() const;

    void loadIndexes();
    void toggleMark(int row);
    void search();
    void newSearch();
    void step(HitStep step);

private:
    // The words around the hits of the selected row's page (its first hit page until one
    // is stepped to), from the page text the index holds.
    void showSnippets();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Workspace& workspace_;
    Hooks hooks_;
    SqlConnection connection_;
    std::unique_ptr<SqlQuery> sql_;
    std::vector<bool> marks_;
    std::vector<FullTextRow> rows_;
    QStringList keywords_;  // of the search the rows came from
    bool searchedBlur_ = true;
    bool activated_ = false;
    QStackedWidget* views_;
    ListGrid *indexes_, *results_;
    QLineEdit* query_;
    QCheckBox* blur_;
    QLabel* countLine_;
    QLabel* snippets_;
};
