#pragma once

#include "core/Catalogue.h"

#include <random>

// Small builders for catalogue trees in tests.
int addCategory(Catalogue& catalogue, int parent, const QString& name, const QString& pwd = {});
int addRecord(Catalogue& catalogue, int parent, const QString& name, const QString& path);
// A random tree of about `count` nodes with every stored field filled.
void fillRandomCatalogue(Catalogue& catalogue, int count, std::mt19937& random);
// The stored fields of every node in tree order, one line each, for comparisons.
QStringList storedFields(const Catalogue& catalogue);
