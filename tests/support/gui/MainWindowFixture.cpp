#include "MainWindowFixture.h"

#include "gui/catalogue/CatalogueTreeModel.h"
#include "gui/catalogue/CategoryTree.h"

#include <QTest>

#include <stdexcept>

void MainWindowFixture::prepareHome(const std::function<void(Workspace&)>& make)
{
    ScriptedUi quiet;
    Workspace home(paths(), quiet);
    if (home.store.ConnectCatalogue() != StoreOutcome::Done)
        throw std::runtime_error("the home's catalogue could not be made");
    make(home);
    // Thrown, not asserted: an assertion would end this function alone, and the test
    // would go on over a home that is not there.
    if (home.store.SaveAllRecords(false) != StoreOutcome::Done)
        throw std::runtime_error("the home's catalogue could not be saved");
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
