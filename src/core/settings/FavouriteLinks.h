#pragma once

#include <QString>

#include <array>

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
