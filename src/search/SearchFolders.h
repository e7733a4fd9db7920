#pragma once

#include <QStringList>

class SettingsStore;
class Ui;

// The search wizard's folder list, kept as Directory0, Directory1, ... without gaps.
// Saving replaces the whole key; loading stops at the first missing or blank value.
// A settings error shows message 2 (saving then returns false, loading what it read).
bool SaveSearchFolders(SettingsStore& store, const QStringList& folders, Ui& ui);
QStringList LoadSearchFolders(SettingsStore& store, Ui& ui);
