#pragma once

#include <QString>

// A text as one file or folder name: trimmed, with no separator, and never "", "." or
// "..", so that it names exactly one entry of the folder it is joined to.
QString SafeFolderName(const QString& text);
