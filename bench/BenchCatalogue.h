#pragma once

class Catalogue;

// 50,000 nodes: nested categories four levels deep, records with long paths.
void BuildBenchCatalogue(Catalogue& catalogue);
