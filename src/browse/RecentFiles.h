#pragma once

#include "core/settings/Options.h"

// Records a viewed file in the recent list: at most ten distinct files, newest first;
// a listed file moves to the front. Missing files are not recorded. Every slot is then
// written back as HIS0 ... HIS9. Throws SettingsError when the values cannot be written.
void RememberRecentFile(std::array<QString, kRecentFileSlots>& recent, const QString& path, SettingsStore& store);

// The slot logic alone.
void PutRecentFile(std::array<QString, kRecentFileSlots>& recent, const QString& path);
