#pragma once

#include <QStringList>

#include <functional>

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

// Tells for each path, in order, whether it is a valid PDF (as IsValidPdf); the files are
// read on every core while `apply` runs on the calling thread. `apply` returning false
// stops the walk. A file whose reader overran its time or died counts as not valid, and
// `unread` hears of it first, with the reason.
void CheckPdfsInOrder(const QStringList& paths, const std::function<bool(int index, bool valid)>& apply,
                      const std::function<void(int index, const QString& reason)>& unread = {});
