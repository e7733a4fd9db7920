#pragma once

#include <QStringList>

#include <vector>

class SqlConnection;

// Stores `count` pages of 70 common words in three indexes, with a few rare words about
// one page in 2,000 holds; the same pages every time.
void FillBenchPages(SqlConnection& db, int count);

// A keyword query over those pages; selective when few pages answer it.
struct BenchQuery {
    QStringList keywords;
    bool blur;
    QStringList indexes;
    bool selective;
};
const std::vector<BenchQuery>& BenchQueries();

// The middle of the values.
double Median(std::vector<double> values);
