#pragma once

#include "SearchCriteria.h"
#include "SearchResult.h"

class SettingsStore;
class Ui;

// The PDF files of the folders (and their subfolders, hidden entries included) that meet
// the criteria, folder by folder. Files that are not valid PDFs are counted out. The
// folder list is stored afterwards (message 2 when that fails; the result stands).
// Message 40 when no folder is given.
SearchResult SearchFolders(const FolderCriteria& criteria, SettingsStore& store, Ui& ui);

// The security text of a folder result: the information reader's level, with RC4 at 128
// bits named "128-bit RC4 (Acrobat 5.x)".
QString FolderSecurityText(const QString& encryptionLevel);
