#pragma once

#include "core/Msg.h"

#include <QString>

#include <array>
#include <optional>

class AppPaths;
class SettingsStore;

struct FavouriteLink {
    QString title;
    QString path;
};

inline constexpr int kFavouriteCount = 10;
using FavouriteLinks = std::array<FavouriteLink, kFavouriteCount>;

// Reads the ten favourites (HotLinksTitleN, HotLinksN). A missing key is created with all
// twenty defaults ("Getting Started", the tutorial), a single missing value gets its
// default. Throws SettingsError.
FavouriteLinks LoadFavouriteLinks(SettingsStore& store, const AppPaths& paths);

// The editor's OK refused: message 13 for a row (0-based) with a title and no path, or a
// path and no title.
struct FavouriteRefusal {
    Msg message;
    int row;
};

// The editor's OK: a half-filled row refuses and nothing is written; otherwise every
// trimmed title and path that is not empty is written, and a row left empty keeps what
// is stored. Throws SettingsError.
std::optional<FavouriteRefusal> SaveFavouriteLinks(SettingsStore& store, const FavouriteLinks& rows);

// The tray item's caption for favourite n: "(&n) title", an "&" of the title shown as itself.
QString FavouriteCaption(int n, const QString& title);
