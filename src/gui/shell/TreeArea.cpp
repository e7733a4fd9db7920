/*
 * Builds the tree area's two tab pages, each a bold heading strip stacked over a tree widget the
 * caller supplies. The pages are added in the order of TreeArea::Page, so index 0 is the category
 * page and index 1 is the folder page, which is what onCategoryPage and WindowPlacement's page
 * switching rely on.
 */
#include "TreeArea.h"

#include "gui/catalogue/CategoryTree.h"

#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Zero margins and spacing keep the heading flush against the tree. The tree gets stretch 1, so it
// takes all the height left over after the 22-pixel heading. The label is a child of the returned
// widget, and the layout reparents the tree into it.
QWidget* page(const QString& heading, QWidget* tree)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* label = new QLabel(heading, widget);
    label->setObjectName(QStringLiteral("TreeHeading"));
    label->setFixedHeight(22);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // Without auto-fill, a QLabel does not paint the palette's Window role, so the colour set
    // below would not show.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(0xD8, 0xE2, 0xEF));
    label->setPalette(p);
    layout->addWidget(label);
    layout->addWidget(tree, 1);
    return widget;
}

}  // namespace

TreeArea::TreeArea(CategoryTree* categoryTree, QWidget* folderTree, QWidget* parent) : QTabWidget(parent)
{
    setTabPosition(QTabWidget::South);
    // A drag held over a tab shows its page, so a file or record can be carried across.
    tabBar()->setChangeCurrentOnDrag(true);
    tabBar()->setAcceptDrops(true);
    tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 100px; height: 22px; }"));
    // This order must match TreeArea::Page (ByCategory = 0, ByFolder = 1).
    addTab(page(QStringLiteral("  Manage By Category"), categoryTree), QStringLiteral("By Category"));
    addTab(page(QStringLiteral("  Manage By File Folder"), folderTree), QStringLiteral("By Folder"));
    setAcceptDrops(true);
}
