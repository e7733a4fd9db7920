#pragma once

#include <QTabWidget>

class CategoryTree;

// The tree area: two pages with their tabs at the bottom, "By Category" with the
// catalogue tree and "By Folder" with the folder tree.
class TreeArea : public QTabWidget {
    Q_OBJECT
public:
    enum Page { ByCategory = 0, ByFolder = 1 };

    TreeArea(CategoryTree* categoryTree, QWidget* folderTree, QWidget* parent = nullptr);

    bool onCategoryPage() const { return currentIndex() == ByCategory; }
};
