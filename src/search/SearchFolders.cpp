#include "SearchFolders.h"

#include "core/Ui.h"
#include "core/settings/SettingsStore.h"

namespace {

QString folderValueName(int n)
{
    return QStringLiteral("Directory%1").arg(n);
}

}  // namespace

bool SaveSearchFolders(SettingsStore& store, const QStringList& folders, Ui& ui)
{
    try {
        store.DeleteKey(SettingsStore::searchKey);
        SettingsKeyScope key(store, SettingsStore::searchKey);
        for (int n = 0; n < folders.size(); ++n)
            store.WriteString(folderValueName(n), folders.at(n));
        return true;
    } catch (const SettingsError&) {
        ui.showMessage(Msg::RegistryError);
        return false;
    }
}

QStringList LoadSearchFolders(SettingsStore& store, Ui& ui)
{
    QStringList folders;
    try {
        SettingsKeyScope key(store, SettingsStore::searchKey);
        for (int n = 0;; ++n) {
            const QString name = folderValueName(n);
            if (!store.ValueExists(name) || store.ReadString(name).trimmed().isEmpty())
                break;
            folders << store.ReadString(name);
        }
    } catch (const SettingsError&) {
        ui.showMessage(Msg::RegistryError);
    }
    return folders;
}
