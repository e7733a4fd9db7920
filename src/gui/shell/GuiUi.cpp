#include "GuiUi.h"

#include "SplashWindow.h"
#include "StatusPanel.h"
#include "core/ApplicationTitle.h"
#include "gui/browse/FolderChooser.h"
#include "gui/editing/CategoryChooser.h"
#include "gui/editing/PasswordDialog.h"
#include "gui/widgets/MessageBox.h"
#include "gui/widgets/ProgressDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

void GuiUi::attach(QWidget* mainWindow, StatusPanel* status, ProgressDialog* progress)
{
    main_ = mainWindow;
    status_ = status;
    progress_ = progress;
}

QWidget* GuiUi::dialogParent() const
{
    // Over the window the person works in, so that nothing opens behind a window that
    // stays on top (the full-text search); else over the main window when it shows.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    return main_ && main_->isVisible() ? main_.data() : nullptr;
}

void GuiUi::hideSplash()
{
    if (splashShowing())
        splash_->hide();
}

Answer GuiUi::showMessage(Msg message)
{
    hideSplash();
    QWidget* parent = dialogParent();
    const bool wasBusy = QApplication::overrideCursor() != nullptr;
    if (wasBusy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const Answer answer = MessageBox::ask(message, parent);
    if (wasBusy)
        QApplication::restoreOverrideCursor();
    return answer;
}

bool GuiUi::confirm(const QString& question)
{
    return QMessageBox::question(dialogParent(), ApplicationTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
        == QMessageBox::Yes;
}

std::optional<PasswordFields> GuiUi::askPassword(const PasswordRequest& request)
{
    hideSplash();  // asked while loading: a shared catalogue's server password
    return PasswordDialog::ask(request, *this, dialogParent());
}

std::optional<ChosenCategory> GuiUi::chooseCategory(const std::vector<CategoryChoice>& choices)
{
    return CategoryChooser::choose(choices, dialogParent());
}

QString GuiUi::chooseFolder(const QString& start)
{
    return FolderChooser::choose(start, dialogParent());
}

QString GuiUi::chooseFile(const FileRequest& request)
{
    // "Description|*.EXT" pairs become Qt's "Description (*.ext *.EXT)" filters: file
    // names here are case-sensitive, the extensions asked for are not.
    const QStringList parts = request.filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << pattern.toLower() << pattern.toUpper();
        patterns.removeDuplicates();
        filters << QStringLiteral("%1 (%2)").arg(parts.at(i).section(QLatin1Char('('), 0, 0).trimmed(),
                                                 patterns.join(QLatin1Char(' ')));
    }
    if (request.programs) {
        // Programs here have no .EXE: the caption stays, the list shows what can run.
        QFileDialog dialog(dialogParent(), request.title, request.startPath);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(parts.value(0) + QStringLiteral(" (*)"));
        dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }
    const QString filter = filters.join(QStringLiteral(";;"));
    // Whoever asks to save says themselves whether a file may be replaced.
    return request.save ? QFileDialog::getSaveFileName(dialogParent(), request.title, request.startPath, filter,
                                                       nullptr, QFileDialog::DontConfirmOverwrite)
                        : QFileDialog::getOpenFileName(dialogParent(), request.title, request.startPath, filter);
}

void GuiUi::reason(const QString& text)
{
    status(QStringLiteral("Reason: ") + text);
}

void GuiUi::status(const QString& text)
{
    // Long work names every item: the panel shows the latest at most every 50 ms, and
    // always the last.
    pendingStatus_ = text;
    if (status_ && statusThrottle_.due()) {
        showPendingStatus();
    } else if (status_ && !statusQueued_) {
        statusQueued_ = true;
        QTimer::singleShot(50, status_.data(), [this] { showPendingStatus(); });
    }
    keepPainted();
}

void GuiUi::showPendingStatus()
{
    statusQueued_ = false;
    if (status_ && pendingStatus_)
        status_->showStatus(*std::exchange(pendingStatus_, std::nullopt));
}

void GuiUi::setProgress(int done, int total)
{
    if (status_)
        status_->setProgress(done, total);
}

bool GuiUi::splashShowing() const
{
    return splash_ && splash_->isVisible();
}

void GuiUi::progress(const QString& text)
{
    if (progress_ && !splashShowing() && main_ && main_->isVisible())
        progress_->showText(text);
}

void GuiUi::hideProgress()
{
    if (progress_)
        progress_->hide();
}

void GuiUi::title(const QString& text)
{
    // Long operations name every file; the window system hears of the latest only.
    pendingTitle_ = text;
    if (text == ApplicationTitle() && main_) {
        main_->setWindowTitle(text);
        pendingTitle_.clear();
    }
    keepPainted();
}

void GuiUi::splashText(const QString& text)
{
    if (splashShowing())
        splash_->setLoadingText(text);
}

void GuiUi::splashCounter(int count)
{
    if (splashShowing())
        splash_->setCounter(count);
}

void GuiUi::counts(const QString& text)
{
    if (status_)
        status_->showCounts(text);
}

void GuiUi::busy(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void GuiUi::allowCancel(bool on)
{
    if (progress_)
        progress_->setCancellable(on);
}

bool GuiUi::cancelRequested()
{
    keepPainted();
    return progress_ && progress_->isVisible() && progress_->cancelRequested();
}

void GuiUi::keepPainted()
{
    if (!throttle_.due())
        return;
    if (!pendingTitle_.isEmpty() && main_) {
        main_->setWindowTitle(pendingTitle_);
        pendingTitle_.clear();
    }
    // Input goes only to the progress dialog's Cancel while work runs.
    QApplication::processEvents(progress_ && progress_->isVisible() ? QEventLoop::AllEvents
                                                                    : QEventLoop::ExcludeUserInputEvents);
}
