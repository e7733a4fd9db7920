#pragma once

#include "NodeForm.h"

class Ui;

// What reading a record's file told the dialog.
struct NodeFile {
    bool encrypted = false;         // the "encrypted" note shows; nothing is written back
    bool propertiesLocked = false;  // a password was asked: the four properties are read-only
    bool opens = false;             // false: the "Could not open" note shows and OK is off
    QString password;               // the document password given, for this dialog only
};

// Reads the form's file into its file, PDF and security fields and its four properties,
// and gives a blank display name the file name without its extension. A file with a user
// or master password asks for the document password (mode Document) and is read again
// with it; Cancel leaves the password empty.
NodeFile ReadNodeFile(NodeForm& form, Ui& ui);

// Whether the file keeps OK off (and the "Could not open" note up): it does not open,
// unless the record is new and has neither a file nor a category yet.
bool FileBlocksOk(const NodeForm& form, const NodeFile& file);

enum class PropertiesWrite { Unchanged, Written, Failed };

// Writes the form's Author, Title, Subject and Keywords (trimmed) into its file when one
// differs from what was read. An encrypted file is left alone (so no document password
// is ever needed here). A failed save shows message 41.
PropertiesWrite WritePdfProperties(const NodeForm& form, Ui& ui);
