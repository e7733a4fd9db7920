#pragma once

#include "core/CategoryChoices.h"
#include "gui/widgets/SkinnedDialog.h"

#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

// "Select Category": the catalogue's categories as a tree; OK or a double click chooses
// the selected one ("[TOPMOST]" when none is selected).
class CategoryChooser : public SkinnedDialog {
    Q_OBJECT
public:
    CategoryChooser(const std::vector<CategoryChoice>& choices, QWidget* parent = nullptr);

    // Shows it modally: the chosen category, or nothing on Cancel or the close image.
    static std::optional<ChosenCategory> choose(const std::vector<CategoryChoice>& choices, QWidget* parent);

    QTreeWidget* tree() const { return tree_; }
    ChosenCategory chosen() const;

private:
    void addChoices(QTreeWidgetItem* parent, const std::vector<CategoryChoice>& choices);
    static void showImage(QTreeWidgetItem* item);

    QTreeWidget* tree_;
};
