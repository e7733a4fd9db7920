/*
 * Keeps a fixed number of recent-file slots in newest-first order and writes every slot back to
 * the settings after each change.
 */
#include "RecentFiles.h"

#include "core/settings/SettingsStore.h"

#include <QFileInfo>

void PutRecentFile(std::array<QString, kRecentFileSlots>& recent, const QString& path)
{
    // When the path is absent, the shift overwrites the last slot, so the oldest file drops out.
    // When it is present, its own slot closes instead: putting C into [A, B, C, D] gives [C, A, B,
    // D].
    int freed = kRecentFileSlots - 1;
    for (int n = 0; n < kRecentFileSlots; ++n) {
        if (recent[static_cast<size_t>(n)] == path) {
            recent[static_cast<size_t>(n)] = QStringLiteral(" ");
            freed = n;
        }
    }
    for (int n = freed; n >= 1; --n)
        recent[static_cast<size_t>(n)] = recent[static_cast<size_t>(n - 1)];
    recent[0] = path;
}

void RememberRecentFile(std::array<QString, kRecentFileSlots>& recent, const QString& path, SettingsStore& store)
{
    if (!QFileInfo::exists(path))
        return;
    PutRecentFile(recent, path);
    SettingsKeyScope key(store, SettingsStore::optionKey);
    for (int n = 0; n < kRecentFileSlots; ++n)
        store.WriteString(RecentFileSlotName(n), recent[static_cast<size_t>(n)]);
}
