/*
 * Tests loading and saving the favourite links held in a SettingsStore. Values missing from the
 * store load as the tutorial entry, saves trim both fields and leave a fully empty row with its
 * stored pair, and a row with only one of title or path refuses the whole save with a message.
 * FavouriteCaption is checked for its numbered mnemonic and for doubling ampersands.
 */
#include "maintenance/FavouriteLinks.h"
#include "core/settings/SettingsStore.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QDir>

namespace {

class FavouriteLinksTest : public TempHome {
protected:
    // load() unwraps the result with value(), so a failed load ends the test.
    FavouriteLinks load() { return LoadFavouriteLinks(store, paths(), ui).value(); }

    ScriptedUi ui;
    SettingsStore store{paths()};
};

TEST_F(FavouriteLinksTest, MissingValuesGetTheirDefaults)
{
    FavouriteLinks links = load();
    for (const FavouriteLink& link : links) {
        EXPECT_EQ(link.title, "Getting Started");
        EXPECT_EQ(link.path, QDir::toNativeSeparators(paths().tutorialPdf()));
    }
    ASSERT_TRUE(store.OpenKey(SettingsStore::hotLinksKey, false));
    // Title 4 is set and title 3 is removed, so only row 3 falls back to the default.
    store.WriteString("HotLinksTitle4", "Mine");
    store.DeleteValue("HotLinksTitle3");
    store.CloseKey();
    links = load();
    EXPECT_EQ(links[3].title, "Getting Started");
    EXPECT_EQ(links[4].title, "Mine");
    // The row number becomes a mnemonic, and the & in the title is doubled so that it shows as
    // text.
    EXPECT_EQ(FavouriteCaption(3, "R&D notes"), "(&3) R&&D notes");
}

TEST_F(FavouriteLinksTest, SavingKeepsWhatAnEmptyRowLeavesAndRefusesHalfRows)
{
    FavouriteLinks rows = load();
    // Surrounding spaces are trimmed when saving.
    rows[1] = {" Mine ", " /pdfs/mine.pdf "};
    rows[2] = {"", ""};
    ASSERT_TRUE(SaveFavouriteLinks(store, rows, ui).saved);
    const FavouriteLinks stored = load();
    EXPECT_EQ(stored[1].title, "Mine");
    EXPECT_EQ(stored[1].path, "/pdfs/mine.pdf");
    EXPECT_EQ(stored[2].title, "Getting Started") << "a row left empty keeps the stored pair";
    EXPECT_TRUE(ui.messages().empty());

    // One row has a title but a blank path and the other has a path but a blank title; each makes
    // the save fail.
    for (const FavouriteLink& half : {FavouriteLink{"Title only", "  "}, FavouriteLink{" ", "/path/only.pdf"}}) {
        ui.clear();
        FavouriteLinks changed = stored;
        changed[0] = {"Changed", "/changed.pdf"};
        changed[7] = half;
        const FavouritesSaved saved = SaveFavouriteLinks(store, changed, ui);
        EXPECT_FALSE(saved.saved);
        EXPECT_EQ(saved.refusedRow, 7);
        EXPECT_EQ(ui.messages(), std::vector<int>{MessageNumber(Msg::InputIncomplete)});
        // Row 0's change is not written either, so a refused row stops the whole save.
        EXPECT_EQ(load()[0].title, "Getting Started") << "nothing was written";
    }
}

}  // namespace
