/*
 * Drives the settings and favourites dialogs through their menu actions on a main window whose
 * catalogue is connected. whileOpen queues the test's steps on a zero-delay timer before
 * triggering the action, so the steps run from the event loop once the dialog is open, and the
 * checks after whileOpen see what the dialog saved. The settings test checks that controls which
 * are switched off keep their stored values when saving, that a refused OK keeps the dialog open,
 * and that OK with no change rereads the settings. The favourites test checks the tray menu built
 * from the stored links and a row filled in by the editor.
 */
#include "gui/settings/SettingsController.h"
#include "gui/maintenance/CheckController.h"
#include "gui/maintenance/FavouritesController.h"
#include "gui/maintenance/FavouritesDialog.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/shell/MainMenus.h"
#include "maintenance/FavouriteLinks.h"
#include "support/PdfFactory.h"
#include "support/gui/MainWindowFixture.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

namespace {

class SettingsControllerTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The window is opened only after the catalogue connects.
        ASSERT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done);
        window = openWindow(false);
    }

    // Opens a dialog through `action` and runs `drive` on it once it shows.
    template <typename D>
    void whileOpen(QAction* action, D* (*dialogOf)(MainWindow&), const std::function<void(D&)>& drive)
    {
        // The lambda captures drive and dialogOf by reference, which stay valid only while
        // whileOpen is still running, so this depends on trigger not returning before the timer
        // has fired.
        QTimer::singleShot(0, window.get(), [&] { drive(*dialogOf(*window)); });
        action->trigger();
    }

    static SettingsDialog* settingsDialog(MainWindow& w) { return w.settings().dialog(); }
    static FavouritesDialog* favouritesDialog(MainWindow& w) { return w.favourites().dialog(); }

    QCheckBox* box(SettingsDialog& dialog, const char* name)
    {
        // Looks the box up by object name; findChild gives null when no child has that name.
        return dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    QRadioButton* radio(SettingsDialog& dialog, const QString& caption)
    {
        for (QRadioButton* r : dialog.findChildren<QRadioButton*>())
            if (r->text() == caption)
                return r;
        return nullptr;
    }

    std::unique_ptr<MainWindow> window;
};

TEST_F(SettingsControllerTest, SavingKeepsTheValuesOfControlsThatAreOff)
{
    WriteOption(workspace.settings, &Options::ViewerEXE, QStringLiteral("/usr/bin/viewer"));
    WriteOption(workspace.settings, &Options::ViewerParam, QStringLiteral("--page"));
    WriteOption(workspace.settings, &Options::BackupEvery, false);
    WriteOption(workspace.settings, &Options::BackupInteval, 45);
    WriteOption(workspace.settings, &Options::VerifyLog, false);
    WriteOption(workspace.settings, &Options::VerifyLogFile, file("mine.log"));
    WriteOption(workspace.settings, &Options::DuplicateMode, 0);
    // Reloads workspace.options from the values just written, so the dialog opens on them.
    ASSERT_TRUE(ReadOptions(workspace.settings, workspace.paths, workspace.options, workspace.periodicBackup, ui));
    window->checks().applyOptions(workspace.options);
    // Kept to show later that saving does not change the duplicates action's status tip.
    const QString hint = window->checks().duplicates->statusTip();

    QAction* settings = window->settings().settings;
    EXPECT_EQ(settings->shortcut(), QKeySequence("Ctrl+F7"));
    whileOpen<SettingsDialog>(settings, settingsDialog, [&](SettingsDialog& dialog) {
        // Apply stays disabled until a control changes.
        EXPECT_FALSE(dialog.applyButton()->isEnabled());
        // With DuplicateMode 0 the duplicate criteria boxes are disabled.
        EXPECT_FALSE(box(dialog, "CB_DupDisplayName")->isEnabled()) << "duplication is off";
        box(dialog, "CBSplashShow")->toggle();
        EXPECT_TRUE(dialog.applyButton()->isEnabled());
        radio(dialog, "Enable and delete duplicate records(&D)")->setChecked(true);
        box(dialog, "CB_DupDisplayName")->setChecked(false);
        box(dialog, "CB_DupFilePath")->setChecked(false);
        // Duplicate deletion with neither criterion checked is refused with message 17.
        dialog.okButton()->click();
        EXPECT_EQ(ui.messages(), std::vector<int>{17});
        EXPECT_TRUE(dialog.isVisible()) << "a refusal keeps it open";
        box(dialog, "CB_DupFilePath")->setChecked(true);
        dialog.okButton()->click();
    });
    const Options& o = workspace.options;
    EXPECT_FALSE(o.SplashShow);
    // That radio is stored as DuplicateMode 1.
    EXPECT_EQ(o.DuplicateMode, 1);
    // These controls were switched off in the dialog, yet their stored values survive the save.
    EXPECT_EQ(o.ViewerEXE, "/usr/bin/viewer");
    EXPECT_EQ(o.ViewerParam, "--page");
    EXPECT_EQ(o.BackupInteval, 45);
    EXPECT_EQ(o.VerifyLogFile, file("mine.log"));
    EXPECT_TRUE(window->checks().duplicates->isEnabled());
    EXPECT_EQ(window->checks().duplicates->statusTip(), hint) << "the hint is set at start only";

    // OK without a change writes nothing, and the options are read again.
    whileOpen<SettingsDialog>(settings, settingsDialog, [&](SettingsDialog& dialog) {
        // Written straight to the settings while the dialog is open; OK without a change rereads
        // the options, so 77 appears afterwards.
        WriteOption(workspace.settings, &Options::ZoomRate, 77);  // behind the dialog's back
        EXPECT_FALSE(dialog.applyButton()->isEnabled());
        dialog.okButton()->click();
    });
    EXPECT_EQ(workspace.options.ZoomRate, 77);
}

TEST_F(SettingsControllerTest, TheTrayListsTheFavouritesAndTheEditorFillsARow)
{
    // The tray menu is filled when the tray emits aboutToShow.
    emit window->menus().tray->aboutToShow();
    const QList<QAction*> items = window->favourites().trayMenu->actions();
    // Ten favourite rows numbered 0 to 9, then a separator, then the edit item.
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items.at(0)->text(), "(&0) Getting Started");
    EXPECT_EQ(items.at(9)->toolTip(), QDir::toNativeSeparators(paths().tutorialPdf()));
    EXPECT_TRUE(items.at(10)->isSeparator());
    EXPECT_EQ(items.at(11)->text(), "&Edit favorite PDF list...");

    const QString pdf = PdfFactory::textPdf(file("Annual Report.pdf"), {"x"});
    ui.fileChoice(pdf);
    whileOpen<FavouritesDialog>(window->favourites().edit, favouritesDialog, [&](FavouritesDialog& dialog) {
        QTableWidget* grid = dialog.grid();
        // Row 4's path cell is made current so selectPdf knows which row to fill.
        grid->setCurrentCell(4, 1);
        grid->item(4, 0)->setText("");
        // Uses the file queued by ui.fileChoice; the emptied title is taken from the file's base
        // name.
        dialog.selectPdf();
        EXPECT_EQ(grid->item(4, 1)->text(), pdf);
        EXPECT_EQ(grid->item(4, 0)->text(), "Annual Report") << "an empty title takes the file's name";
        // OK is found by its caption.
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text() == "&OK")
                b->click();
    });
    const FavouriteLinks links = LoadFavouriteLinks(workspace.settings, workspace.paths, workspace.ui).value();
    EXPECT_EQ(links[4].title, "Annual Report");
    EXPECT_EQ(links[4].path, pdf);
    emit window->menus().tray->aboutToShow();
    // The tray reads the saved links again on its next aboutToShow, so row 4 shows the new title.
    EXPECT_EQ(window->favourites().trayMenu->actions().at(4)->text(), "(&4) Annual Report");
}

}  // namespace
