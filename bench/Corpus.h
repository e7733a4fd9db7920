#pragma once

#include <QStringList>

// The benchmarks' corpus: PDFs of several pages of prose in nested folders, some of them
// encrypted (most with an owner password only, a few that need a user password), one in a
// hundred odd as files from the wild are. Made once per size below `root` and reused by
// later runs.
struct Corpus {
    QString folder;
    QStringList files;  // in the order they were written
};

Corpus ensureCorpus(const QString& root, int fileCount);
// Many distinct one-page PDFs, a thousand to a folder, made once like the corpus: a
// library as large as people keep.
Corpus ensureSmallFiles(const QString& root, int fileCount);
