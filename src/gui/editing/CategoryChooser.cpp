/*
 * Builds a modal category picker from a nested list of choices, and stores each choice's path and
 * id in item data roles beside its text. The constructor fills the tree once and recursively;
 * after that, the icons follow expand and collapse through showImage. chosen reads the roles back
 * from the current item, and choose returns that value only when the dialog is accepted.
 */
#include "CategoryChooser.h"

#include "gui/widgets/Icons.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Custom roles begin at Qt::UserRole so they stay clear of Qt's own roles; IdRole is UserRole + 1.
enum Role { PathRole = Qt::UserRole, IdRole };

}  // namespace

CategoryChooser::CategoryChooser(const std::vector<CategoryChoice>& choices, QWidget* parent)
    : SkinnedDialog(QStringLiteral("Select Category"), parent), tree_(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Select Category"));
    resize(320, 380);
    body()->addWidget(new QLabel(QStringLiteral("Categories:"), this));
    tree_->setHeaderHidden(true);
    tree_->setToolTip(QStringLiteral("Select destination category..."));
    addChoices(nullptr, choices);
    body()->addWidget(tree_, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    body()->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click on an item accepts the dialog without OK.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(tree_, &QTreeWidget::itemExpanded, this, &CategoryChooser::showImage);
    connect(tree_, &QTreeWidget::itemCollapsed, this, &CategoryChooser::showImage);
    tree_->setFocus();
}

void CategoryChooser::addChoices(QTreeWidgetItem* parent, const std::vector<CategoryChoice>& choices)
{
    for (const CategoryChoice& choice : choices) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
        item->setText(0, choice.text);
        item->setData(0, PathRole, choice.path);
        item->setData(0, IdRole, choice.id);
        // Children are added before the item's own icon is set, and the recursion follows the
        // nesting of choice.children to any depth.
        addChoices(item, choice.children);
        item->setIcon(0, Icons::node(1));  // every node starts closed; 0 and 8 come with expanding
    }
}

void CategoryChooser::showImage(QTreeWidgetItem* item)
{
    // 0 open, 1 closed, 8 a category with nothing below.
    item->setIcon(0, Icons::node(item->childCount() == 0 ? 8 : item->isExpanded() ? 0 : 1));
}

ChosenCategory CategoryChooser::chosen() const
{
    const QTreeWidgetItem* item = tree_->currentItem();
    // No current item, a current item that is not selected, or an item whose id is -1 all give the
    // topmost entry with id -1.
    if (!item || !item->isSelected() || item->data(0, IdRole).toInt() == -1)
        return {CategoryChoice::topmost, -1};
    return {item->data(0, PathRole).toString(), item->data(0, IdRole).toInt()};
}

std::optional<ChosenCategory> CategoryChooser::choose(const std::vector<CategoryChoice>& choices, QWidget* parent)
{
    // The dialog lives on the stack, so its choice is read after exec returns and before the
    // dialog is destroyed.
    CategoryChooser chooser(choices, parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.chosen();
}
