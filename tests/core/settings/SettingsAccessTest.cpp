/*
 * Checks that a settings file which cannot be parsed makes every listed settings operation fail.
 * Each failure shows the RegistryError message once, with a reason naming the file, and the file
 * is never written over. SetUp plants the file before the Workspace is built. The operations then
 * run in turn on one Workspace, with the UI cleared between them.
 */
#include "core/settings/SettingsAccess.h"
#include "browse/Viewing.h"
#include "core/Workspace.h"
#include "maintenance/FavouriteLinks.h"
#include "search/SearchFolders.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QFile>

#include <functional>

namespace {

class SettingsAccessTest : public TempHome {
protected:
    void SetUp() override
    {
        QFile settings(paths().settingsFile());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        // Written in SetUp, so the Workspace built inside the test already finds this file in
        // place.
        settings.write(garbage);
    }

    static QByteArray settingsText(const QString& file)
    {
        QFile settings(file);
        return settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
    }

    // The explicit length 14 keeps the embedded zero byte, which a plain C-string constructor
    // would cut off.
    const QByteArray garbage = QByteArray("\x00\xff[Option\n\x01=\x02\n", 14).repeated(64);
    ScriptedUi ui;
};

// A settings file that cannot be used is message 2, said once by the operation that met
// it, whichever operation it is.
TEST_F(SettingsAccessTest, AnUnusableSettingsFileIsMessageTwoOnce)
{
    Workspace workspace(paths(), ui);
    const std::pair<const char*, std::function<bool()>> operations[] = {
        {"read the options",
         [&] {
             return ReadOptions(workspace.settings, workspace.paths, workspace.options, workspace.periodicBackup, ui);
         }},
        {"load the favourites",
         [&] { return LoadFavouriteLinks(workspace.settings, workspace.paths, ui).has_value(); }},
        {"save the favourites", [&] { return SaveFavouriteLinks(workspace.settings, FavouriteLinks{}, ui).saved; }},
        {"save the search folders", [&] { return SaveSearchFolders(workspace.settings, {"/a"}, ui); }},
        {"read the default PDF", [&] { return !DefaultPdfToView(workspace).isEmpty(); }},
        {"set the default PDF", [&] { return SetDefaultPdf(workspace, "/a.pdf"); }},
    };
    for (const auto& [name, run] : operations) {
        ui.clear();
        EXPECT_FALSE(run()) << name;
        // Exactly one message per operation, so no caller reports the same failure a second time.
        EXPECT_EQ(ui.messages(), std::vector<int>{MessageNumber(Msg::RegistryError)}) << name;
        // The reason text must contain the path of the settings file.
        EXPECT_TRUE(ui.texts(ScriptedUi::Event::Reason).join(' ').contains(paths().settingsFile())) << name;
    }
    ui.clear();
    // A value that has a default is read without any message, yet TrySettings still reports
    // failure.
    EXPECT_FALSE(TrySettings([&] { return ReadOption(workspace.settings, paths(), &Options::ZoomRate); }));
    EXPECT_TRUE(ui.messages().empty()) << "a value with a fallback is read quietly";
    // After all the operations, the file must still hold exactly the bytes SetUp planted.
    EXPECT_EQ(settingsText(paths().settingsFile()), garbage) << "a file that is no settings file is never written over";
}

}  // namespace
