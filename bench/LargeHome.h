#pragma once

#include "core/AppPaths.h"

#include <QStringList>

// A home whose catalogue holds 50,000 records in 500 categories, pointing at `files` in
// turn (each its own file when there are as many). False when it could not be stored.
bool StoreLargeCatalogue(const AppPaths& home, const QStringList& files);
inline constexpr int kLargeCatalogueRecords = 50000;
