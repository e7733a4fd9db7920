#pragma once

#include "Options.h"
#include "core/Msg.h"

#include <optional>
#include <variant>
#include <vector>

class AppPaths;
class SettingsStore;

// A value the settings dialog edits, named by its field.
using SettingsField = std::variant<bool Options::*, int Options::*, QString Options::*>;

// The dialog's values in the order they are saved.
const std::vector<SettingsField>& SettingsFields();
// True for the two values edited with a 0 to 99 spin box.
bool IsSpinField(int Options::*field);

// What the settings dialog edits: those fields of `values` that SettingsFields names.
struct SettingsForm {
    Options values;
};

// Reads the dialog's values, writing the default of each missing one first (a missing
// DetailsColor gets the button face). Throws SettingsError.
SettingsForm LoadSettingsForm(SettingsStore& store, const AppPaths& paths);

enum class SettingsFocus { DupDisplayName, ViewerExe };
struct SettingsRefusal {
    Msg message;
    SettingsFocus focus;
};

// OK's checks in their order: 17 when duplicates are checked by no item, 20 when the
// external viewer has no program.
std::optional<SettingsRefusal> ValidateSettingsForm(const SettingsForm& form);

// A spin box's value: a number from 0 to 99, anything else 0.
int SpinValue(const QString& text);
int ClampSpin(int value);

// Saves the dialog's values in their order: a blank backup folder becomes the home's
// Backup folder, a blank log file the default log, spin values outside 0..99 become 0.
// Throws SettingsError.
void SaveSettingsForm(SettingsStore& store, const AppPaths& paths, const SettingsForm& form);
