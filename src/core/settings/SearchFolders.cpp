/*
 * Saves and loads the search folders as the values Directory0, Directory1 and so on of the search
 * key. A store that cannot be used is reported with message 2 instead of being thrown to the
 * caller.
 */
#include "SearchFolders.h"

#include "SettingsStore.h"
#include "core/Ui.h"

bool SaveSearchFolders(SettingsStore& store, const QStringList& folders, Ui& ui)
{
    try {
        // The whole key is removed first, so saving two folders over five leaves only Directory0
        // and Directory1.
        store.DeleteKey(SettingsStore::searchKey);
        if (!store.OpenKey(SettingsStore::searchKey, true))
            throw SettingsError("the search key cannot be opened");
        for (int n = 0; n < folders.size(); ++n)
            store.WriteString(QStringLiteral("Directory%1").arg(n), folders.at(n));
        store.CloseKey();
        return true;
    } catch (const SettingsError&) {
        store.CloseKey();
        ui.showMessage(2);
        return false;
    }
}

QStringList LoadSearchFolders(SettingsStore& store, Ui& ui)
{
    QStringList folders;
    try {
        if (!store.OpenKey(SettingsStore::searchKey, true))
            throw SettingsError("the search key cannot be opened");
        for (int n = 0;; ++n) {
            const QString name = QStringLiteral("Directory%1").arg(n);
            // The first missing or blank entry ends the list, so entries after a gap are never
            // read.
            if (!store.ValueExists(name) || store.ReadString(name).trimmed().isEmpty())
                break;
            folders << store.ReadString(name);
        }
        store.CloseKey();
    } catch (const SettingsError&) {
        store.CloseKey();
        ui.showMessage(2);
    }
    return folders;
}
