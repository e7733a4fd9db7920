/*
 * Stores and loads the search wizard's folder list as numbered values under one settings key, each
 * access wrapped in AccessSettings.
 */
#include "SearchFolders.h"

#include "core/settings/SettingsAccess.h"

namespace {

QString folderValueName(int n)
{
    return QStringLiteral("Directory%1").arg(n);
}

}  // namespace

bool SaveSearchFolders(SettingsStore& store, const QStringList& folders, Ui& ui)
{
    return AccessSettings(ui, [&] {
        // Deleting the key first removes values left by a longer earlier list, which would
        // otherwise be loaded after the new ones.
        store.DeleteKey(SettingsStore::searchKey);
        SettingsKeyScope key(store, SettingsStore::searchKey);
        for (int n = 0; n < folders.size(); ++n)
            store.WriteString(folderValueName(n), folders.at(n));
    });
}

QStringList LoadSearchFolders(SettingsStore& store, Ui& ui)
{
    QStringList folders;
    AccessSettings(ui, [&] {
        SettingsKeyScope key(store, SettingsStore::searchKey);
        for (int n = 0;; ++n) {
            const QString name = folderValueName(n);
            // Stops at the first missing or blank value: Directory0, a blank Directory1 and
            // Directory2 load only Directory0. The values kept are not trimmed.
            if (!store.ValueExists(name) || store.ReadString(name).trimmed().isEmpty())
                break;
            folders << store.ReadString(name);
        }
    });
    return folders;
}
