/*
 * Drives the record dialog through EditController in a main window holding Books (Manual, Guide)
 * and a password-protected Safe. The tests add a category and add a file, which needs a category
 * and writes a changed title back into the PDF. They reject an unreadable file and lock the
 * properties of an encrypted one, modify a record from the grid, and delete without the
 * confirmation question. The dialog is modal, so each test queues its actions with onDialog before
 * the call that opens it.
 */
#include "gui/editing/EditController.h"
#include "editing/CategoryLock.h"
#include "gui/browse/DetailsController.h"
#include "gui/browse/DetailsGrid.h"
#include "gui/catalogue/CatalogueController.h"
#include "gui/catalogue/CategoryTree.h"
#include "gui/editing/RecordDialog.h"
#include "pdf/PdfInfoReader.h"
#include "support/CatalogueFixtures.h"
#include "support/PdfFactory.h"
#include "support/gui/MainWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

class EditControllerTest : public MainWindowFixture {
protected:
    // 0 Books (1 Manual, 2 Guide), 3 Safe (password "abc").
    void saveCatalogue(bool deleteConfirm = true)
    {
        // The PDF's info holds the title "Manual title"; its path is kept to make an encrypted
        // copy later.
        pdf = PdfFactory::textPdf(file("manual.pdf"), {"manual"}, {"Manual title", "", "", "", "", ""});
        prepareHome([&](Workspace& w) {
            const int books = addCategory(w.catalogue, Catalogue::TopLevel, "Books");
            addRecord(w.catalogue, books, "Manual", pdf);
            addRecord(w.catalogue, books, "Guide", PdfFactory::textPdf(file("guide.pdf"), {"guide"}));
            addCategory(w.catalogue, Catalogue::TopLevel, "Safe", CategoryLock::hash("abc"));
            // With DeleteConfirm off, deleting asks no question.
            WriteOption(w.settings, &Options::DeleteConfirm, deleteConfirm);
        });
    }

    // Acts on the record dialog once it shows and has read its file; `act` ends it.
    static void onDialog(const std::function<void(RecordDialog&)>& act)
    {
        // The call that opens the dialog blocks in the dialog's own event loop, so this timer,
        // polling every 10 ms, is what reaches it. The timer stops and deletes itself once it
        // finds the dialog.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
            auto* dialog = qobject_cast<RecordDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->stop();
            poll->deleteLater();
            // Lets the dialog's first activation run before act inspects or changes its fields.
            QCoreApplication::processEvents();  // its first activation
            act(*dialog);
        });
        poll->start(10);
    }

    static void type(QWidget* field, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(field);
        // A failed ASSERT here returns only from this helper, not from the test.
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
    }

    QString pdf;
};

TEST_F(EditControllerTest, ANewCategoryHasNoFileTabsAndGoesToTheTop)
{
    saveCatalogue();
    auto window = openWindow();
    bool checked = false;
    onDialog([&](RecordDialog& d) {
        EXPECT_TRUE(d.tabs()->isTabVisible(RecordDialog::RecordTab));
        for (const auto tab : {RecordDialog::FileTab, RecordDialog::PdfTab, RecordDialog::SecurityTab})
            EXPECT_FALSE(d.tabs()->isTabVisible(tab));
        EXPECT_TRUE(d.tabs()->isTabVisible(RecordDialog::CommentTab));
        EXPECT_FALSE(d.field(FormField::FilePath)->isEnabled());
        type(d.field(FormField::DisplayName), "Fresh");
        checked = true;
        d.okButton()->click();
    });
    // Returns only after the queued action has clicked OK.
    window->editing().addNew(NodeFormMode::AddCategory);
    EXPECT_TRUE(checked);
    const Catalogue& c = workspace.catalogue;
    // The new category is the fifth node, after Books, Manual, Guide and Safe.
    ASSERT_EQ(c.size(), 5);
    EXPECT_EQ(c.row(4)[RecordColumn::DisplayName], "Fresh");
    EXPECT_EQ(c.parentOf(4), Catalogue::TopLevel);
    EXPECT_EQ(window->details().listing().listedKey(), c.node(4).key) << "a new category is listed itself";
    EXPECT_EQ(window->categoryTree()->selectedNode(), 4) << "and highlighted";
}

TEST_F(EditControllerTest, AddingAFileAsksForItsCategoryAndWritesAChangedTitle)
{
    saveCatalogue();
    auto window = openWindow();
    const QString added = PdfFactory::textPdf(file("added.pdf"), {"added"}, {"Old title", "", "", "", "", ""});
    // Scripts the answer for the category button clicked inside the dialog.
    ui.category(ChosenCategory{"Books", 1});
    onDialog([&](RecordDialog& d) {
        EXPECT_EQ(d.property(PdfField::Title)->text(), "Old title");
        EXPECT_EQ(d.output(PdfField::PageCount)->text(), "1");
        auto* display = qobject_cast<QLineEdit*>(d.field(FormField::DisplayName));
        EXPECT_EQ(display->text(), "added") << "the file name without its extension";
        // OK without a category shows message 9 and leaves the dialog open.
        d.okButton()->click();  // no category yet: message 9, the dialog stays
        EXPECT_TRUE(d.isVisible());
        qobject_cast<QPushButton*>(d.field(FormField::Category))->click();
        d.property(PdfField::Title)->setText("New title");
        d.commentAsHint()->setChecked(true);
        // Using the comment as the hint disables the separate hint field.
        EXPECT_FALSE(d.field(FormField::Hint)->isEnabled());
        d.okButton()->click();
    });
    window->editing().addFile(added, -1);
    EXPECT_EQ(ui.messages(), std::vector<int>{9});
    const Catalogue& c = workspace.catalogue;
    ASSERT_EQ(c.size(), 5);
    // The record is inserted after Guide as node 3, which moves Safe to 4.
    EXPECT_EQ(c.parentOf(3), 0) << "the last child of Books";
    EXPECT_EQ(c.row(3)[RecordColumn::Title], "New title");
    EXPECT_TRUE(c.data(3).CommentAsHint);
    // The changed title is read back from the file itself.
    EXPECT_EQ(ReadPdfInfo(added)[PdfField::Title], "New title");
    // Three rows: Manual, Guide and the new record.
    EXPECT_EQ(window->details().listing().listedCount(), 3) << "Books is listed with the new record";
    EXPECT_EQ(window->categoryTree()->selectedNode(), 0) << "the highlight is on what is listed";
}

TEST_F(EditControllerTest, AnUnreadableFileKeepsOkOffAndAnEncryptedOneLocksItsProperties)
{
    saveCatalogue();
    auto window = openWindow();
    onDialog([&](RecordDialog& d) {
        EXPECT_FALSE(d.okButton()->isEnabled());
        EXPECT_FALSE(d.unreadableNote()->isHidden());
        EXPECT_EQ(d.tabs()->currentIndex(), RecordDialog::FileTab);
        d.reject();
    });
    window->editing().addFile(PdfFactory::garbage(file("bad.pdf"), 500), 1);
    // Message 55 is the one the unreadable file produced; the dialog was cancelled.
    EXPECT_EQ(ui.messages(), std::vector<int>{55});

    // Encrypted copy with user password "u" and owner password "o"; the scripted answer opens it
    // with "u".
    const QString locked = PdfFactory::encrypted(pdf, file("locked.pdf"), PdfFactory::Strength::Aes128, "u", "o");
    ui.password("u");
    onDialog([&](RecordDialog& d) {
        EXPECT_TRUE(d.okButton()->isEnabled());
        EXPECT_FALSE(d.encryptedNote()->isHidden());
        EXPECT_EQ(d.property(PdfField::Title)->text(), "Manual title");
        EXPECT_TRUE(d.property(PdfField::Title)->isReadOnly());
        d.reject();
    });
    window->editing().addFile(locked, 1);
    // Both dialogs were rejected, so the four nodes remain.
    EXPECT_EQ(workspace.catalogue.size(), 4) << "cancelled twice: nothing added";
}

TEST_F(EditControllerTest, ModifyFromTheGridSelectsTheSameRowAgain)
{
    saveCatalogue();
    auto window = openWindow();
    window->categoryTree()->selectNode(0);  // Books: the tree has the category, the grid row 1
    onDialog([&](RecordDialog& d) {
        auto* display = qobject_cast<QLineEdit*>(d.field(FormField::DisplayName));
        EXPECT_EQ(display->text(), "Guide");
        display->setText("Guide (2nd)");
        d.okButton()->click();
    });
    // With Books listed in the grid, activating row 2 opens Guide's dialog.
    emit window->details().grid()->rowActivated(2);
    EXPECT_EQ(workspace.catalogue.row(2)[RecordColumn::DisplayName], "Guide (2nd)");
    EXPECT_EQ(window->details().listing().currentRow(), 2);
    EXPECT_EQ(window->categoryTree()->selectedNode(), 2);

    // With no node selected, modifySelected only shows message 5.
    window->categoryTree()->selectNode(-1);
    window->editing().modifySelected();
    EXPECT_EQ(ui.messages(), std::vector<int>{5});
}

TEST_F(EditControllerTest, WithoutDeleteConfirmOnlyThePasswordIsAsked)
{
    saveCatalogue(false);
    auto window = openWindow();
    window->categoryTree()->selectNode(1);
    // Deleting Manual asks nothing and leaves three nodes.
    window->catalogueController().deleteSelectedNode();
    EXPECT_EQ(workspace.catalogue.size(), 3);
    EXPECT_TRUE(ui.messages().empty()) << "no question";
    // After the deletion, Safe is node 2.
    window->categoryTree()->selectNode(2);  // Safe
    ui.password("abc");
    window->catalogueController().deleteSelectedNode();
    // The only prompt is one password request, in Unlock mode.
    EXPECT_EQ(ui.passwordModes, std::vector<PasswordMode>{PasswordMode::Unlock});
    ASSERT_EQ(workspace.catalogue.size(), 2);
    // The Ids that remain run 1, 2, … in order after the deletions.
    for (int i = 0; i < workspace.catalogue.size(); ++i)
        EXPECT_EQ(workspace.catalogue.data(i).Id, i + 1);
}

}  // namespace
