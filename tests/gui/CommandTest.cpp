/*
 * Checks that an exception escaping a command's action is caught: each trigger shows message 99
 * and the program goes on.
 */
#include "gui/shell/Command.h"
#include "support/ScriptedUi.h"

#include <QAction>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(CommandTest, AnErrorEscapingACommandShowsMessage99AndTheProgramGoesOn)
{
    ScriptedUi ui;
    QObject owner;
    int runs = 0;
    QAction* failing = NewCommand(&owner, "Fail", ui, [&runs] {
        ++runs;
        throw std::runtime_error("unexpected");
    });
    failing->trigger();
    // A second trigger proves the action still runs after the first one threw.
    failing->trigger();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(ui.messages(), std::vector<int>({99, 99}));
}

}  // namespace
