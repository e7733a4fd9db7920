#pragma once

#include <QString>

// A page's text as the index stores it: every ', " and NUL becomes a blank, every run of white
// space one blank, and the text is framed by one blank on each side, so that a word search
// finds the first and the last word and words at line ends. Empty for a blank page, which
// is not stored.
QString StoredPageText(const QString& pageText);
