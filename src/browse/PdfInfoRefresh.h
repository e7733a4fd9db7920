#pragma once

#include <QString>
#include <QStringList>

class Catalogue;
class Ui;

// The file whose information a node's refresh reads; blank when there is none.
QString RefreshedPath(const Catalogue& catalogue, int node);

// Reads every record's PDF information from its file into its record columns (file
// facts, document information, security and attributes), on every core, applying the
// rows in tree order. Records without a path keep their values.
void RefreshAllPdfInfo(Catalogue& catalogue, Ui& ui);

// Reads the information of files a command has just rewritten (encrypted, compressed)
// into every record that refers to them, so that no row shows what the file was.
void RefreshRecordsOfFiles(Catalogue& catalogue, const QStringList& paths);
