/*
 * Checks how the main window treats categories that carry a password. It covers a start-up
 * selection that lies past a locked category, expanding a locked node through a password prompt,
 * the Lock action, and setting, changing and removing a password with encryptSelected. It also
 * covers deleting a category that has a password. Every test calls saveCatalogue before
 * openWindow. Replies are queued on `ui` before each action, and `ui` records the prompt modes and
 * message numbers. Node numbers are the order in which saveCatalogue adds nodes.
 */
#include "gui/editing/LockController.h"
#include "core/settings/SettingsStore.h"
#include "editing/CategoryLock.h"
#include "gui/browse/DetailsController.h"
#include "gui/catalogue/CatalogueController.h"
#include "gui/catalogue/CategoryTree.h"
#include "support/CatalogueFixtures.h"
#include "support/gui/MainWindowFixture.h"

#include <QAction>
#include <QCoreApplication>

namespace {

class LockControllerTest : public MainWindowFixture {
protected:
    // 0 Secret (password "abc"; 1 Hidden, 2 Deep (3 Deeper)), 4 Open (5 Visible).
    void saveCatalogue()
    {
        prepareHome([this](Workspace& w) {
            Catalogue& c = w.catalogue;
            // Only this category gets a password; every other node is created without one.
            const int secret = addCategory(c, Catalogue::TopLevel, "Secret", CategoryLock::hash("abc"));
            addRecord(c, secret, "Hidden", file("hidden.pdf"));
            const int deep = addCategory(c, secret, "Deep");
            addRecord(c, deep, "Deeper", file("deeper.pdf"));
            const int open = addCategory(c, Catalogue::TopLevel, "Open");
            addRecord(c, open, "Visible", file("visible.pdf"));
        });
    }

    static bool expanded(const MainWindow& window, int node)
    {
        // Node numbers are turned into tree indexes by indexOfNode, so these helpers take the same
        // numbers that selectNode takes.
        return window.categoryTree()->isExpanded(indexOfNode(window, node));
    }

    static void expand(const MainWindow& window, int node) { window.categoryTree()->expand(indexOfNode(window, node)); }
};

TEST_F(LockControllerTest, StartUpRestoresUpToALockedCategoryWithoutAsking)
{
    saveCatalogue();
    {
        SettingsStore store(paths());
        ASSERT_TRUE(store.OpenKey(SettingsStore::optionKey, true));
        store.WriteBool("PreviewPos", true);
        // Node 3 lies under both Secret and Deep, so reaching it would mean opening the locked
        // Secret.
        store.WriteInteger("LastExplorer", 3);  // Deeper, two locked levels down
        store.CloseKey();
    }
    auto window = openWindow();
    // Start-up raised no password prompt at all, even though the saved selection lay inside the
    // locked category.
    EXPECT_TRUE(ui.passwordModes.empty());
    EXPECT_FALSE(expanded(*window, 0));
    // The selection stops at node 0, the outermost locked category on the path to node 3, and that
    // node stays collapsed.
    EXPECT_EQ(window->categoryTree()->selectedNode(), 0);
    EXPECT_EQ(window->details().listing().listedCount(), 0) << "a locked category lists nothing";
}

TEST_F(LockControllerTest, ExpandingAsksUntilRightAndLockShutsItAgain)
{
    saveCatalogue();
    auto window = openWindow();
    LockController& locks = window->locks();
    window->categoryTree()->selectNode(0);

    // An empty optional stands for a cancelled prompt.
    ui.password(std::nullopt);
    expand(*window, 0);
    EXPECT_FALSE(expanded(*window, 0)) << "cancel leaves it shut";

    ui.password("wrong");
    // Two replies are queued for one expand: the wrong one is refused, then the spaced " abc " is
    // accepted, so surrounding spaces do not count against the password.
    ui.password(" abc ");
    expand(*window, 0);
    // Exactly one message is shown across the two attempts.
    EXPECT_EQ(ui.messages(), std::vector<int>{31});
    EXPECT_TRUE(expanded(*window, 0));
    EXPECT_FALSE(workspace.catalogue.data(0).Locked);
    // Queued events must run before the listing reflects the unlocked category.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->details().listing().listedCount(), 1) << "the selected category lists its record now";

    // Node 2 is opened too, so the lock below can be shown to close nested nodes as well.
    expand(*window, 2);
    // The Lock action's enabled state and its text are refreshed only here, so this call comes
    // before each check of the action.
    window->prepareNodeMenus();
    EXPECT_TRUE(locks.lock->isEnabled());
    EXPECT_EQ(locks.lock->text(), "&Lock");
    locks.lock->trigger();
    EXPECT_TRUE(workspace.catalogue.data(0).Locked);
    EXPECT_FALSE(expanded(*window, 0));
    EXPECT_FALSE(expanded(*window, 2)) << "the whole subtree shuts";
    EXPECT_EQ(window->details().listing().listedCount(), 0);
    window->prepareNodeMenus();
    // Once the category is locked again, the same action reads as an unlock.
    EXPECT_EQ(locks.lock->text(), "Unlock");
    EXPECT_EQ(ui.passwordModes, (std::vector<PasswordMode>{PasswordMode::Unlock, PasswordMode::Unlock}));
}

TEST_F(LockControllerTest, EncryptSetsChangesAndRemovesACategoryPassword)
{
    saveCatalogue();
    auto window = openWindow();
    LockController& locks = window->locks();
    window->categoryTree()->selectNode(4);
    expand(*window, 4);
    window->prepareNodeMenus();
    // Node 4 has no password, so the Lock action is disabled for it.
    EXPECT_FALSE(locks.lock->isEnabled()) << "no password to lock with";

    ui.password("new");
    // With no password on the node, the prompt opens in New mode, and the node is locked and shut
    // at once.
    locks.encryptSelected();
    EXPECT_TRUE(workspace.catalogue.data(4).Locked);
    EXPECT_FALSE(expanded(*window, 4));

    // The current password is given with the other two fields left empty; that removes the
    // password and leaves the node unlocked.
    ui.password(PasswordFields{"new", "", ""});
    locks.encryptSelected();
    EXPECT_FALSE(workspace.catalogue.data(4).HasPassword());
    EXPECT_FALSE(workspace.catalogue.data(4).Locked);
    window->prepareNodeMenus();
    EXPECT_FALSE(locks.lock->isEnabled());
    EXPECT_EQ(ui.passwordModes, (std::vector<PasswordMode>{PasswordMode::New, PasswordMode::Change}));

    window->categoryTree()->selectNode(-1);
    locks.encryptSelected();
    // With nothing selected, no prompt is raised, and one message is shown instead.
    EXPECT_EQ(ui.messages(), std::vector<int>{5});
}

TEST_F(LockControllerTest, DeletingACategoryWithAPasswordAsksForItEvenUnlocked)
{
    saveCatalogue();
    auto window = openWindow();
    ui.password("abc");
    // The category is unlocked first, to show that deletion still prompts for the password.
    expand(*window, 0);
    ASSERT_FALSE(workspace.catalogue.data(0).Locked);
    window->categoryTree()->selectNode(0);

    ui.password(std::nullopt);
    window->catalogueController().deleteSelectedNode();
    // All six nodes remain after the cancelled prompt.
    EXPECT_EQ(workspace.catalogue.size(), 6) << "cancelled: nothing deleted";

    ui.password("abc");
    ui.answer(Answer::Yes);
    window->catalogueController().deleteSelectedNode();
    // Deleting Secret removes it together with Hidden, Deep and Deeper, which leaves Open and
    // Visible.
    EXPECT_EQ(workspace.catalogue.size(), 2);
    // There are three prompts: one from the expand and one from each delete attempt.
    EXPECT_EQ(ui.passwordModes.size(), 3u);
}

}  // namespace
