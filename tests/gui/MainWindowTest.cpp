#include "core/Workspace.h"
#include "gui/shell/GuiUi.h"
#include "gui/shell/MainWindow.h"
#include "support/TempHome.h"

#include <QTest>

namespace {

class MainWindowTest : public TempHome {};

TEST_F(MainWindowTest, OpensAndClosesCleanly)
{
    GuiUi ui;
    Workspace workspace(paths(), ui);
    MainWindow window(workspace, ui);
    EXPECT_TRUE(window.startUp());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

} // namespace
