#pragma once

#include <QStringList>

class Catalogue;

// True when the file exists, its extension is ".PDF" in any case, and it loads as a PDF.
bool IsValidPdf(const QString& path);

// The valid PDFs of a folder and all its subfolders, depth first, in the order the file
// system lists them.
QStringList CollectFolderPdfs(const QString& folder);

// The valid PDFs of the records below a category, at any depth, in tree order.
QStringList CollectCategoryPdfs(const Catalogue& catalogue, int category);

// Of the given paths, those that are valid PDFs, in the same order; checked on every core.
QStringList ValidPdfsOf(const QStringList& paths);
