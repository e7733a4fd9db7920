/*
 * Reads and writes kFavouriteCount favourite links, each a title and a path stored as
 * HotLinksTitle<n> and HotLinks<n> under the hot-links key, and builds their menu captions.
 * Loading fills any value not yet stored with the tutorial PDF path and "Getting Started", writing
 * those defaults back to the store.
 */
#include "FavouriteLinks.h"

#include "core/AppPaths.h"
#include "core/settings/SettingsAccess.h"

#include <QDir>

namespace {

QString pathName(int n)
{
    return QStringLiteral("HotLinks%1").arg(n);
}

QString titleName(int n)
{
    return QStringLiteral("HotLinksTitle%1").arg(n);
}

QString readWithDefault(SettingsStore& store, const QString& name, const QString& fallback)
{
    // Because the default is written first, the value returned is whatever the store then holds.
    if (!store.ValueExists(name))
        store.WriteString(name, fallback);
    return store.ReadString(name);
}

}  // namespace

std::optional<FavouriteLinks> LoadFavouriteLinks(SettingsStore& store, const AppPaths& paths, Ui& ui)
{
    return AccessSettings(ui, [&] {
        SettingsKeyScope key(store, SettingsStore::hotLinksKey);
        const QString tutorial = QDir::toNativeSeparators(paths.tutorialPdf());
        FavouriteLinks links;
        for (int n = 0; n < kFavouriteCount; ++n) {
            FavouriteLink& link = links[static_cast<size_t>(n)];
            link.path = readWithDefault(store, pathName(n), tutorial);
            link.title = readWithDefault(store, titleName(n), QStringLiteral("Getting Started"));
        }
        return links;
    });
}

FavouritesSaved SaveFavouriteLinks(SettingsStore& store, const FavouriteLinks& rows, Ui& ui)
{
    for (int n = 0; n < kFavouriteCount; ++n) {
        const FavouriteLink& row = rows[static_cast<size_t>(n)];
        // A row needs both fields or neither. The first half-filled row stops the save, and its
        // index is returned with false.
        if (row.title.trimmed().isEmpty() != row.path.trimmed().isEmpty()) {
            ui.showMessage(Msg::InputIncomplete);
            return {false, n};
        }
    }
    const bool written = AccessSettings(ui, [&] {
        SettingsKeyScope key(store, SettingsStore::hotLinksKey);
        for (int n = 0; n < kFavouriteCount; ++n) {
            const FavouriteLink& row = rows[static_cast<size_t>(n)];
            // Blank fields are not written, so a cleared row keeps its stored values.
            if (!row.title.trimmed().isEmpty())
                store.WriteString(titleName(n), row.title.trimmed());
            if (!row.path.trimmed().isEmpty())
                store.WriteString(pathName(n), row.path.trimmed());
        }
    });
    return {written, -1};
}

QString FavouriteCaption(int n, const QString& title)
{
    // For example, n 3 with title "A&B" gives "(&3) A&&B": 3 becomes the shortcut key and the
    // title's & shows as itself.
    return QStringLiteral("(&%1) ").arg(n) + QString(title).replace(QLatin1Char('&'), QStringLiteral("&&"));
}
