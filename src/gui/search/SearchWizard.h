#pragma once

#include "gui/widgets/SkinnedDialog.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <vector>

class FileInfoGroup;
class ListGrid;
class PdfInfoGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Workspace;
struct SearchResult;

// "PDF Search  Wizard": PDF files found by their information, among the catalogue's
// records or in folders on disk, listed in one grid. Not modal.
class SearchWizard : public SkinnedDialog {
    Q_OBJECT
public:
    // What a result leads to; a record is given by its node.
    struct Hooks {
        std::function<void()> awaitRecordInfo;  // before the catalogue is searched
        std::function<void(const QString&)> openFile;
        std::function<void(const QString&)> encryptFile;
        std::function<void(int)> viewRecord;
        std::function<void(int)> jumpToRecord;
    };
    enum Page { InCategories, InDirectories };

    // A window of its own, so that the main window can come before it; it first shows
    // over `anchor`.
    SearchWizard(Workspace& workspace, Hooks hooks, QWidget* anchor = nullptr);

    QTabWidget* pages() const { return pages_; }
    QRadioButton* allCategories() const { return allCategories_; }
    QLineEdit* categoryPath() const { return categoryPath_; }
    QLineEdit* displayName() const { return displayName_; }
    FileInfoGroup* catalogueFileInfo() const { return catalogueFile_; }
    FileInfoGroup* folderFileInfo() const { return folderFile_; }
    QListWidget* folderList() const { return folders_; }
    ListGrid* results() const { return results_; }
    QLabel* foundCount() const { return found_; }
    QLabel* excludedNotice() const { return excluded_; }
    QPushButton* jumpButton() const { return jump_; }
    QMenu* resultMenu() const { return resultMenu_; }

    void search();
    void chooseCategory();
    void addFolder();
    void deleteFolder();
    void clearFolders();
    // The result row's record becomes current in the catalogue tree.
    void jumpToRecord();
    void viewRecordDetails();
    void openFile();
    void encryptFile();
    // Enables the result menu's record actions for the kind of results shown.
    void prepareResultMenu();

protected:
    void showEvent(QShowEvent* event) override;
    // Escape does not close it: criteria and results stay until "&Close".
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildCategoriesPage();
    QWidget* buildDirectoriesPage();
    void showResult(const SearchResult& result);
    QStringList listedFolders() const;
    // The selected result's file path, blank when none.
    QString selectedPath() const;
    // The selected result's record node, -1 when there is none.
    int selectedNode() const;

    // After a modal dialog of a result action, the wizard takes the keyboard again.
    void comeBack();

    Workspace& workspace_;
    Hooks hooks_;
    QPointer<QWidget> anchor_;
    int categoryId_ = -1;
    std::vector<std::uint64_t> recordKeys_;  // one per row after a catalogue search
    bool catalogueResults_ = true;
    QTabWidget* pages_;
    QRadioButton *allCategories_, *specifiedCategory_;
    QPushButton* chooser_;
    QLineEdit* categoryPath_;
    QLineEdit* displayName_;
    QComboBox* importance_;
    FileInfoGroup *catalogueFile_, *folderFile_;
    PdfInfoGroup *cataloguePdf_, *folderPdf_;
    QListWidget* folders_;
    QPushButton* addFolder_;
    ListGrid* results_;
    QLabel *found_, *excluded_;
    QPushButton* jump_;
    QMenu* resultMenu_;
    QAction *viewRecord_, *jumpRecord_;
};
