/*
 * Starts the desktop program and hands off to a running copy when one answers. It sets
 * process-wide time zone and reader-task handling, then builds the application with its style and
 * icon theme. Otherwise it builds the workspace, shows an optional splash while the main window
 * starts up, and runs the event loop. The GuiUi object learns of the splash first and of the
 * window once it exists, so start-up messages have somewhere to go at each stage. An environment
 * variable makes it print marker lines for an external start-up timer.
 */
#include "browse/PdfInfoRefresh.h"
#include "core/LocalTimeZone.h"
#include "core/Workspace.h"
#include "core/settings/Options.h"
#include "core/settings/SettingsAccess.h"
#include "gui/browse/InfoRefreshController.h"
#include "gui/shell/Command.h"
#include "gui/shell/GuiUi.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/SingleInstance.h"
#include "gui/shell/SplashWindow.h"
#include "gui/widgets/Icons.h"
#include "gui/widgets/MenuStyle.h"
#include "pdf/ReaderTask.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

// Read before anything else exists; any settings error shows the splash window.
bool splashWanted(SettingsStore& settings, const AppPaths& paths)
{
    return TrySettings([&] { return ReadOption(settings, paths, &Options::SplashShow); }).value_or(true);
}

}  // namespace

int main(int argc, char* argv[])
{
    // Both of these calls come before the QApplication exists, and before any window or workspace
    // is built.
    SettleLocalTimeZone();
    ReaderTask::answerInThisProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillery"));
    QApplication::setOrganizationName(QStringLiteral("Quillery"));
    QApplication::setWindowIcon(Icons::program());
    QApplication::setStyle(new MenuStyle(QStringLiteral("Fusion")));
    // Without a desktop session no theme is named; the bootstrap installs Breeze.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));

    SingleInstance instance;
    // When another copy already answers, it is asked to come forward and this process exits with 0
    // before creating any window.
    if (instance.askRunningToShow())
        return 0;
    instance.listen();

    GuiUi ui;
    Workspace workspace(AppPaths::resolve(QApplication::applicationDirPath()), ui, RefreshAllPdfInfo);
    SplashWindow splash;
    if (splashWanted(workspace.settings, workspace.paths)) {
        splash.show();
        splash.raise();
        // Processes pending events so the splash paints before the slow construction of the main
        // window blocks the event loop.
        QApplication::processEvents();
    }
    ui.setSplash(&splash);

    MainWindow window(workspace);
    ui.attach(&window, window.statusPanel(), window.progressDialog());
    QObject::connect(&instance, &SingleInstance::showRequested, &window, &MainWindow::bringToFront);
    // Start-up runs through RunCommand with the splash still up; the splash hides only once it
    // returns.
    RunCommand(ui, [&window] { window.startUp(); });
    splash.hide();
    window.show();
    // The start-up benchmark measures until the window is shown and listed, and until
    // every record's information is in.
    if (qEnvironmentVariableIsSet("QUILLERY_ANNOUNCE_SHOWN")) {
        // Each marker is flushed at once, so a reader on a pipe sees it when it happens rather
        // than when the buffer fills.
        const auto announce = [](const char* line) {
            std::fputs(line, stdout);
            std::fflush(stdout);
        };
        // A zero-delay timer fires only after the event loop has begun, so "shown" follows the
        // first chance to paint the window.
        QTimer::singleShot(0, [announce] { announce("shown\n"); });
        QObject::connect(&window.infoRefresh(), &InfoRefreshController::refreshed,
                         [announce] { announce("refreshed\n"); });
    }
    return QApplication::exec();
}
