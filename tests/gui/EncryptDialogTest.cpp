/*
 * Checks that the PDF security dialog's controls follow the open-password box and the level
 * chosen. Ticking the box picks 256-bit AES and opens the user password for entry. A user password
 * without a master one is refused with message 73. Closing the dialog clears the passwords, and
 * the file keeps no security.
 */
#include "gui/tools/EncryptDialog.h"
#include "pdf/PdfInfoReader.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class EncryptDialogTest : public TempHome {
protected:
    // Looks a child up by object name; gives null if no child of that type has the name.
    template <typename W> W* child(EncryptDialog& dialog, const char* name)
    {
        return dialog.findChild<W*>(QString::fromLatin1(name));
    }

    ScriptedUi ui;
};

TEST_F(EncryptDialogTest, TheControlsFollowTheBoxesAndTheLevel)
{
    const QString pdf = PdfFactory::textPdf(file("a.pdf"), {"text"});
    EncryptDialog dialog(ui, pdf);
    dialog.readFileSecurity();
    auto* level = child<QComboBox>(dialog, "CBLevel");
    auto* user = child<QLineEdit>(dialog, "EditUserOld");
    EXPECT_EQ(level->currentText(), "(No Security)");
    EXPECT_TRUE(user->isReadOnly());
    EXPECT_TRUE(child<QCheckBox>(dialog, "CBPrinting")->isVisibleTo(&dialog));
    EXPECT_FALSE(child<QCheckBox>(dialog, "CBAssembly")->isVisibleTo(&dialog));
    EXPECT_TRUE(child<QLabel>(dialog, "LblInfo")->isHidden());

    // Ticking the open-password box picks the strongest level and turns the user field into a
    // masked field limited to 20 characters; the assembly box appears with it.
    child<QCheckBox>(dialog, "CBOpenPwd")->click();
    EXPECT_EQ(level->currentText(), "256-bit AES (Acrobat X)");
    EXPECT_FALSE(user->isReadOnly());
    EXPECT_EQ(user->maxLength(), 20);
    EXPECT_EQ(user->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(child<QCheckBox>(dialog, "CBAssembly")->isVisibleTo(&dialog));

    QTest::keyClicks(user, "u");
    QTest::keyClicks(child<QLineEdit>(dialog, "EditUserNew"), "u");
    dialog.findChild<QPushButton*>()->setFocus();
    // The OK button is found by its caption, mnemonic included.
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == "&OK")
            b->click();
    EXPECT_EQ(ui.messages(), std::vector<int>{73}) << "a user password needs a master one";
    // The refusal leaves the file's security unchanged.
    EXPECT_EQ(dialog.outcome(), PdfEncryption::Applied::Unchanged);

    dialog.reject();
    EXPECT_TRUE(user->text().isEmpty()) << "the passwords go when it closes";
    EXPECT_TRUE(dialog.settings().user.isEmpty());
    // The file read back still reports no security.
    EXPECT_EQ(ReadPdfInfo(pdf)[PdfField::SecurityMethod], "No Security");
}

}  // namespace
