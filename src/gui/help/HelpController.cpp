/*
 * Builds the Help menu's three commands, each parented to this controller. Two of them hand a URL
 * to the desktop: the configured home page, and a mailto to the support address with a fixed
 * subject. The third runs the about box modally over the window.
 */
#include "HelpController.h"

#include "AboutBox.h"
#include "core/BuildConfig.h"
#include "core/Workspace.h"
#include "gui/WindowContext.h"
#include "gui/shell/Command.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrl>

HelpController::HelpController(WindowContext& context) : QObject(context.window)
{
    Workspace& workspace = context.workspace;
    QWidget* window = context.window;
    Ui& ui = workspace.ui;
    homePage = NewCommand(this, QStringLiteral("&Quillery HomePage"), ui,
                          [] { QDesktopServices::openUrl(QUrl(QString::fromUtf8(BuildConfig::homePage))); });
    bugReport = NewCommand(this, QStringLiteral("&Bug Report"), ui, [] {
        QDesktopServices::openUrl(
            QUrl(QStringLiteral("mailto:%1?subject=Bug Report").arg(QString::fromUtf8(BuildConfig::supportEmail))));
    });
    // The Paused guard on periodicBackup lives until exec() returns, so it spans the whole time
    // the box is open.
    about = NewCommand(this, QStringLiteral("&About Quillery"), ui, [&workspace, window] {
        const PeriodicBackup::Paused paused(workspace.periodicBackup);
        AboutBox box(window);
        box.exec();
    });
}
