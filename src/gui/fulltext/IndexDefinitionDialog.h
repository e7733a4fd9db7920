#pragma once

#include "fulltext/IndexDefinition.h"
#include "gui/widgets/SkinnedDialog.h"

#include "core/db/SqlConnection.h"

#include <functional>
#include <memory>

class ListGrid;
class OcrChoice;
class QLineEdit;
class QMenu;
class QPushButton;
class SqlQuery;
class Workspace;

// "New Full Text Index": the folders, categories and files an index is made of. A new
// index gets its name here; a saved one keeps it. "&Build" builds the saved definition.
class IndexDefinitionDialog : public SkinnedDialog {
    Q_OBJECT
public:
    // An empty `name` makes a new index; otherwise that index's items are loaded.
    IndexDefinitionDialog(Workspace& workspace, const QString& name, std::function<void(const QString&)> view,
                          QWidget* parent = nullptr);
    ~IndexDefinitionDialog() override;

    QLineEdit* nameEdit() const { return name_; }
    OcrChoice* ocrChoice() const { return ocr_; }
    ListGrid* list() const { return list_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* button(const QString& caption) const;
    QMenu* popup() const { return popup_; }
    const IndexDefinition& definition() const { return definition_; }

    void addFolder();
    void addCategory();
    void addFile();
    void deleteSelected();
    void deleteAll();
    void save();
    void build();
    void showFiles();

private:
    void showItems();
    void showSaved();
    // Takes the OCR choice as shown into the definition; false (and told why) when its
    // languages cannot be used.
    bool takeOcrChoice();

    Workspace& workspace_;
    std::function<void(const QString&)> view_;
    IndexDefinition definition_;
    SqlConnection connection_;
    std::unique_ptr<SqlQuery> query_;
    bool loadedCounts_ = false;  // the counts were read from the database, not counted now
    QLineEdit* name_;
    OcrChoice* ocr_;
    ListGrid* list_;
    QPushButton* save_;
    QMenu* popup_;
};
