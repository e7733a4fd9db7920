/*
 * Drives the PDF-to-text conversion dialog on a three-page PDF. It checks the header and footer
 * taken from the file name and the refusal without an output folder. It also checks that the page
 * range is clamped to the page count, the file names written for pages 2 and 3, and that the OCR
 * choice is enabled only for one output type and refuses a language that is not installed before
 * anything is written.
 */
#include "gui/tools/ConvertDialog.h"
#include "gui/widgets/OcrChoice.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace {

class ConvertDialogTest : public TempHome {
protected:
    ScriptedUi ui;
};

TEST_F(ConvertDialogTest, ConvertsTheChosenRangeAndSaysWhatItWrote)
{
    const QString pdf = PdfFactory::textPdf(file("Report.pdf"), {"one", "two", "three"});
    ConvertDialog dialog(ui, pdf);
    dialog.loadFile();
    EXPECT_EQ(dialog.findChild<QLineEdit*>("EditHeader")->text(), "Report");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("EditFooter")->text(), "output");

    dialog.convert();
    EXPECT_EQ(ui.messages(), std::vector<int>{45}) << "no folder chosen";

    QDir().mkpath(file("out"));
    // Scripts the folder returned when the folder button is clicked.
    ui.folder(file("out"));
    dialog.findChild<QToolButton*>("BitBtnDir")->click();
    auto* from = dialog.findChild<QSpinBox*>("SEFrom");
    auto* to = dialog.findChild<QSpinBox*>("SETo");
    to->setValue(4);
    // 4 is past the three pages, so the spin box falls back to 1.
    EXPECT_EQ(to->value(), 1) << "beyond the last page: 1";
    from->setValue(2);
    to->setValue(3);
    dialog.convert();
    // Each page gets its own file named header + page number + footer, so pages 2 and 3 give these
    // two names.
    EXPECT_EQ(QDir(file("out")).entryList(QDir::Files), QStringList({"Report2output.txt", "Report3output.txt"}));
    EXPECT_EQ(dialog.outcomeLabel()->text(), "2 file(s) written.");

    // OCR reads text only, and refuses languages that are not installed before writing.
    auto* type = dialog.findChild<QComboBox*>("CBType");
    // Type index 1 disables the OCR choice; index 0 enables it again.
    type->setCurrentIndex(1);
    EXPECT_FALSE(dialog.ocrChoice()->isEnabled());
    type->setCurrentIndex(0);
    ASSERT_TRUE(dialog.ocrChoice()->isEnabled());
    dialog.ocrChoice()->setLanguages("klingon");
    dialog.convert();
    EXPECT_TRUE(dialog.outcomeLabel()->text().startsWith("Nothing was written: No OCR language data is installed for "
                                                         "klingon"))
        << dialog.outcomeLabel()->text().toStdString();
}

}  // namespace
