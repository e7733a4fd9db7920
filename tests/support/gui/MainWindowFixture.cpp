#include "MainWindowFixture.h"

#include "gui/catalogue/CatalogueTreeModel.h"
#include "gui/catalogue/CategoryTree.h"

#include <QTest>

void MainWindowFixture::prepareHome(const std::function<void(Workspace&)>& make)
{
    ScriptedUi quiet;
    Workspace home(paths(), quiet);
    ASSERT_EQ(home.store.ConnectCatalogue(), StoreOutcome::Done);
    make(home);
    ASSERT_EQ(home.store.SaveAllRecords(false), StoreOutcome::Done);
}

std::unique_ptr<MainWindow> MainWindowFixture::openWindow(bool shown)
{
    auto window = std::make_unique<MainWindow>(workspace);
    window->startUp();
    if (shown) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    return window;
}

QModelIndex MainWindowFixture::indexOfNode(const MainWindow& window, int node)
{
    const CategoryTree* tree = window.categoryTree();
    return static_cast<const CatalogueTreeModel*>(tree->model())->indexOfNode(node);
}
