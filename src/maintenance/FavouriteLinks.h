#pragma once

#include <QString>

#include <array>
#include <optional>

class AppPaths;
class SettingsStore;
class Ui;

struct FavouriteLink {
    QString title;
    QString path;
};

inline constexpr int kFavouriteCount = 10;
using FavouriteLinks = std::array<FavouriteLink, kFavouriteCount>;

// Reads the ten favourites (HotLinksTitleN, HotLinksN). A missing key is created with all
// twenty defaults ("Getting Started", the tutorial), a single missing value gets its
// default. Nothing (message 2 shown) when the settings cannot be used.
std::optional<FavouriteLinks> LoadFavouriteLinks(SettingsStore& store, const AppPaths& paths, Ui& ui);

struct [[nodiscard]] FavouritesSaved {
    bool saved = false;
    int refusedRow = -1;  // the half-filled row (0-based) that refused the save
};

// The editor's OK: a row with a title and no path, or a path and no title, refuses with
// message 13 and nothing is written; otherwise every trimmed title and path that is not
// empty is written, and a row left empty keeps what is stored (message 2 when the settings
// cannot be written).
FavouritesSaved SaveFavouriteLinks(SettingsStore& store, const FavouriteLinks& rows, Ui& ui);

// The tray item's caption for favourite n: "(&n) title", an "&" of the title shown as itself.
QString FavouriteCaption(int n, const QString& title);
