#pragma once

#include "FolderTree.h"

#include <QString>
#include <QStringList>

#include <optional>

class Catalogue;
struct Options;
class Ui;
class Workspace;

// The file to view for a node of the catalogue tree: a record's file. Without a node
// message 5, for a category message 63, and nothing.
[[nodiscard]] std::optional<QString> RecordToView(const Catalogue& catalogue, int node, Ui& ui);

// The file a node of the folder tree (null: none selected) stands for: message 5 without
// one, 64 unless it is a PDF file without children, and nothing.
[[nodiscard]] std::optional<QString> FolderNodeToView(const FolderTree& tree, const FolderTree::Node* node, Ui& ui);

// A record's reference file: message 12, and nothing, when it is blank or names no
// existing file.
[[nodiscard]] std::optional<QString> ReferenceFileOf(const Catalogue& catalogue, int node, Ui& ui);

// A program and its arguments, started without any shell.
struct ProgramCall {
    QString program;
    QStringList arguments;
};

// The external viewer for a file: ViewerEXE, then ViewerParam split as a command line
// splits it, then the path as one argument whatever it holds.
ProgramCall ExternalViewerCall(const QString& viewerExe, const QString& viewerParam, const QString& path);

// What viewing a file comes to.
struct [[nodiscard]] ViewPlan {
    enum Kind {
        Invalid,       // message 55: not a valid PDF file
        AlreadyShown,  // the inner viewer shows it already: nothing to do
        Inner,         // show it in the inner viewer
        External,      // start the external viewer
    };
    Kind kind = Invalid;
    QString path;      // the file as found (surrounding blanks dropped when the file has none)
    ProgramCall call;  // for External
};

// How a file is viewed: valid PDFs only; the inner viewer (InnerViewer on) unless it
// shows that file already (up to surrounding blanks), else the external viewer.
ViewPlan PlanView(const Options& options, const QString& path, const QString& shownInInnerViewer);

// Puts a viewed file at the top of the recent list and writes the list to the settings;
// message 2 when they cannot be written.
void RememberViewedFile(Workspace& workspace, const QString& path);

// The default PDF as the settings hold it now (its default written when missing);
// message 2 and empty when the settings cannot be read.
QString DefaultPdfToView(Workspace& workspace);

// Makes a file the default PDF; message 2 and false when the settings cannot be written.
bool SetDefaultPdf(Workspace& workspace, const QString& path);
