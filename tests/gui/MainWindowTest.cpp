#include "gui/shell/MainWindow.h"
#include "support/TempHome.h"

#include <QTest>

namespace {

class MainWindowTest : public TempHome {};

TEST_F(MainWindowTest, OpensAndClosesCleanly)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

} // namespace
