#pragma once

#include "SearchCriteria.h"
#include "SearchResult.h"

class Catalogue;
class Ui;

// The records that meet the criteria, in tree order: all of them, or those below the
// chosen category. Records whose file is not a valid PDF are counted out; records below a
// locked category are passed over. Message 19 when the scope names no category.
SearchResult SearchCatalogue(const Catalogue& catalogue, const CatalogueCriteria& criteria, Ui& ui);
// The titles of its results.
QStringList CatalogueResultColumns();
