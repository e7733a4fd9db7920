/*
 * Loads the ten favourite links from the hot-links key, giving each slot a title and a path. For
 * any value not yet stored, it writes the default first: the tutorial PDF for a path, "Getting
 * Started" for a title.
 */
#include "FavouriteLinks.h"

#include "SettingsStore.h"
#include "core/AppPaths.h"

#include <QDir>

namespace {

QString readWithDefault(SettingsStore& store, const QString& name, const QString& fallback)
{
    if (!store.ValueExists(name))
        store.WriteString(name, fallback);
    // Reads back even after writing, so the result is whatever the store now holds.
    return store.ReadString(name);
}

}  // namespace

FavouriteLinks LoadFavouriteLinks(SettingsStore& store, const AppPaths& paths)
{
    SettingsKeyScope key(store, SettingsStore::hotLinksKey);
    const QString tutorial = QDir::toNativeSeparators(paths.tutorialPdf());
    FavouriteLinks links;
    for (int n = 0; n < kFavouriteCount; ++n) {
        FavouriteLink& link = links[static_cast<size_t>(n)];
        link.path = readWithDefault(store, QStringLiteral("HotLinks%1").arg(n), tutorial);
        link.title =
            readWithDefault(store, QStringLiteral("HotLinksTitle%1").arg(n), QStringLiteral("Getting Started"));
    }
    return links;
}
