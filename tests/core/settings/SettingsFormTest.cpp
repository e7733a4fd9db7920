/*
 * Checks the settings form against the store. Loading writes every default and fills form.values,
 * ValidateSettingsForm judges the choices before saving, and SaveSettingsForm replaces blank paths
 * and out-of-range numbers. storedNames reads the INI file directly through QSettings to count
 * which names loading wrote.
 */
#include "core/settings/SettingsForm.h"
#include "core/settings/SettingsStore.h"
#include "support/TempHome.h"

#include <QDir>
#include <QSettings>

namespace {

class SettingsFormTest : public TempHome {
protected:
    // The names of the stored option values.
    QStringList storedNames()
    {
        // Reads the same file the store uses, but without going through the store.
        QSettings file(store.fileName(), QSettings::IniFormat);
        file.beginGroup(QStringLiteral("Option"));
        return file.childKeys();
    }

    SettingsStore store{paths()};
};

TEST_F(SettingsFormTest, LoadingWritesDefaultsWithTheButtonFaceForTheGrid)
{
    const SettingsForm form = LoadSettingsForm(store, paths());
    // For the form, the grid colour default is 0x8000000F, which ColorFromToolkit resolves to the
    // palette's Button colour.
    EXPECT_EQ(form.values.DetailsColor, static_cast<int>(0x8000000Fu));
    EXPECT_EQ(form.values.BackupInteval, 30);
    EXPECT_EQ(form.values.BackupDirectory, QDir::toNativeSeparators(paths().backupDir()));
    // Loading stores exactly one value for each entry in SettingsFields and no other names.
    EXPECT_EQ(storedNames().size(), static_cast<qsizetype>(SettingsFields().size()));
}

TEST_F(SettingsFormTest, OkChecksDuplicationItemsThenTheViewer)
{
    struct Case {
        int duplicateMode;
        bool byName, byPath, innerViewer;
        QString viewer;
        std::optional<Msg> refusal;
    };
    // The duplication items are checked first, so mode 1 with neither item is refused before the
    // viewer is looked at. Mode 0 needs no items. With InnerViewer false, a viewer path of only
    // spaces is refused.
    const Case cases[] = {
        {1, false, false, false, "", Msg::SpecifyOneItem},  // 17 comes first
        {2, false, true, true, "", std::nullopt},
        {0, false, false, true, "", std::nullopt},  // disabled: no items needed
        {0, true, true, false, "  ", Msg::SpecifyExternalViewer},
        {0, true, true, false, "/usr/bin/okular", std::nullopt},
    };
    for (const Case& c : cases) {
        SettingsForm form;
        form.values.DuplicateMode = c.duplicateMode;
        form.values.DupDisplayName = c.byName;
        form.values.DupFilePath = c.byPath;
        form.values.InnerViewer = c.innerViewer;
        form.values.ViewerEXE = c.viewer;
        const std::optional<SettingsRefusal> refusal = ValidateSettingsForm(form);
        EXPECT_EQ(refusal ? std::optional(refusal->message) : std::nullopt, c.refusal) << c.duplicateMode;
    }
}

TEST_F(SettingsFormTest, SavingFillsBlankPathsAndZeroesSpinValuesOutOfRange)
{
    // SpinValue trims its text and accepts only 0 to 99: " 42 " gives 42, while "100", "-1" and
    // non-digits all give 0.
    for (const auto& [text, value] : {std::pair{"100", 0}, {"-1", 0}, {"x", 0}, {" 42 ", 42}, {"99", 99}})
        EXPECT_EQ(SpinValue(text), value) << text;

    SettingsForm form = LoadSettingsForm(store, paths());
    form.values.BackupDirectory = "  ";
    form.values.VerifyLogFile = "";
    form.values.BackupInteval = 100;
    form.values.ZoomRate = -1;
    form.values.ViewerEXE = "/usr/bin/viewer";
    // Loading again shows what was written: the blank paths come back as their defaults, and both
    // 100 and -1 are stored as 0.
    SaveSettingsForm(store, paths(), form);
    const SettingsForm saved = LoadSettingsForm(store, paths());
    EXPECT_EQ(saved.values.BackupDirectory, QDir::toNativeSeparators(paths().backupDir()));
    EXPECT_EQ(saved.values.VerifyLogFile, QDir::toNativeSeparators(paths().logFile()));
    EXPECT_EQ(saved.values.BackupInteval, 0);
    EXPECT_EQ(saved.values.ZoomRate, 0);
    EXPECT_EQ(saved.values.ViewerEXE, "/usr/bin/viewer");
}

}  // namespace
