/*
 * Checks that while one SingleInstance is listening, starting the built program makes the first
 * receive showRequested, and that the second start then exits normally with code 0.
 */
#include "gui/shell/SingleInstance.h"
#include "support/TempHome.h"

#include <QProcess>
#include <QSignalSpy>

namespace {

class SingleInstanceTest : public TempHome {};

TEST_F(SingleInstanceTest, ASecondStartMakesTheFirstShowItselfAndEnds)
{
    SingleInstance first;
    // Asking before anyone listens fails.
    ASSERT_FALSE(first.askRunningToShow()) << "nobody runs yet";
    ASSERT_TRUE(first.listen());
    // The spy is made before the second start so the signal cannot be missed.
    QSignalSpy shown(&first, &SingleInstance::showRequested);

    // The real program, started in the same home, finds the first one.
    QProcess second;
    // Starts the program named by QUILLERY_APP with no arguments.
    second.start(QStringLiteral(QUILLERY_APP), {});
    ASSERT_TRUE(second.waitForStarted());
    // Waits up to ten seconds for the request to reach the first instance.
    EXPECT_TRUE(shown.wait(10000));
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
}

}  // namespace
