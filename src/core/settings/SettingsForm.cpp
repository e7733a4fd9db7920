/*
 * Loads, checks and saves the values the settings dialog edits, driven by one list of Options
 * member pointers that reading and writing both walk. LoadSettingsForm gives a missing
 * DetailsColor the button face and then reads each field. ValidateSettingsForm returns the first
 * refused combination with the field to focus. SaveSettingsForm fills blank paths with defaults,
 * clamps the two spin values and writes each field.
 */
#include "SettingsForm.h"

#include "SettingsStore.h"
#include "core/AppPaths.h"

#include <QDir>

namespace {

// This is the button-face system colour in the stored 32-bit form; the cast gives the negative int
// with the same bits.
constexpr int kButtonFace = static_cast<int>(0x8000000Fu);

}  // namespace

const std::vector<SettingsField>& SettingsFields()
{
    // Each entry's member type decides, through std::visit below, whether the bool, int or QString
    // form of ReadOption and WriteOption runs.
    static const std::vector<SettingsField> fields = {
        &Options::PreviewShow,    &Options::PreviewPos,      &Options::DeleteConfirm,  &Options::SplashShow,
        &Options::DetailsColor,   &Options::DetailsColor1,   &Options::GoodColor,      &Options::JustColor,
        &Options::NeedColor,      &Options::BackupDirectory, &Options::BackupRecord,   &Options::BackupEvery,
        &Options::BackupInteval,  &Options::DuplicateMode,   &Options::DupDisplayName, &Options::DupFilePath,
        &Options::ValidateAction, &Options::VerifyLog,       &Options::VerifyLogFile,  &Options::InnerViewer,
        &Options::ViewerEXE,      &Options::ViewerParam,     &Options::ZoomRate,
    };
    return fields;
}

bool IsSpinField(int Options::*field)
{
    return field == &Options::BackupInteval || field == &Options::ZoomRate;
}

SettingsForm LoadSettingsForm(SettingsStore& store, const AppPaths& paths)
{
    {
        // The scope closes the option key again before the fields are read.
        SettingsKeyScope key(store, SettingsStore::optionKey);
        const QString detailsColor = OptionName(&Options::DetailsColor);
        if (!store.ValueExists(detailsColor))
            store.WriteInteger(detailsColor, kButtonFace);
    }
    SettingsForm form;
    for (const SettingsField& field : SettingsFields())
        std::visit([&](auto member) { form.values.*member = ReadOption(store, paths, member); }, field);
    return form;
}

std::optional<SettingsRefusal> ValidateSettingsForm(const SettingsForm& form)
{
    const Options& v = form.values;
    // A DuplicateMode of 0 needs no item, so only a nonzero mode requires one of the two.
    if (v.DuplicateMode != 0 && !v.DupDisplayName && !v.DupFilePath)
        return SettingsRefusal{Msg::SpecifyOneItem, SettingsFocus::DupDisplayName};
    if (!v.InnerViewer && v.ViewerEXE.trimmed().isEmpty())
        return SettingsRefusal{Msg::SpecifyExternalViewer, SettingsFocus::ViewerExe};
    return std::nullopt;
}

int SpinValue(const QString& text)
{
    bool ok = false;
    // For example " 42 " gives 42, while "150" and "abc" both give 0.
    const int value = text.trimmed().toInt(&ok);
    return ok ? ClampSpin(value) : 0;
}

int ClampSpin(int value)
{
    return value >= 0 && value <= 99 ? value : 0;
}

void SaveSettingsForm(SettingsStore& store, const AppPaths& paths, const SettingsForm& form)
{
    // This is a copy, so the defaults and clamping below leave the caller's form untouched.
    Options v = form.values;
    if (v.BackupDirectory.trimmed().isEmpty())
        v.BackupDirectory = QDir::toNativeSeparators(paths.backupDir());
    if (v.VerifyLogFile.trimmed().isEmpty())
        v.VerifyLogFile = QDir::toNativeSeparators(paths.logFile());
    for (int Options::*spin : {&Options::BackupInteval, &Options::ZoomRate})
        v.*spin = ClampSpin(v.*spin);
    for (const SettingsField& field : SettingsFields())
        std::visit([&](auto member) { WriteOption(store, member, v.*member); }, field);
}
