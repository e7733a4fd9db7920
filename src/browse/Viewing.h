#pragma once

#include "core/Msg.h"

#include <QString>

#include <optional>

class Catalogue;
class Workspace;

// The file to view for a node of the catalogue tree, or the message that refuses it.
struct [[nodiscard]] ViewTarget {
    QString path;
    std::optional<Msg> refusal;
};

// No node: message 5; a category: message 63; a record: its file.
ViewTarget RecordToView(const Catalogue& catalogue, int node);

// Puts a viewed file at the top of the recent list and writes the list to the settings;
// message 2 when they cannot be written.
void RememberViewedFile(Workspace& workspace, const QString& path);

// The default PDF as the settings hold it now (its default written when missing);
// message 2 and empty when the settings cannot be read.
QString DefaultPdfToView(Workspace& workspace);

// Makes a file the default PDF; message 2 and false when the settings cannot be written.
bool SetDefaultPdf(Workspace& workspace, const QString& path);
