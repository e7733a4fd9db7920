#pragma once

#include "core/CategoryChoices.h"
#include "core/Msg.h"
#include "pdf/PdfInfoRow.h"

#include <QString>

#include <optional>

class Catalogue;

// The record dialog's modes; the numbers are the dialog's own.
enum class NodeFormMode : int {
    AddForFile = 1,   // a record for a given file, in a given category or one to choose
    Modify = 3,       // the node as it stands
    AddRecord = 5,    // an empty record
    AddCategory = 6,  // an empty category
};

// The document properties the dialog can write back into the PDF.
struct PdfProperties {
    QString title, subject, author, keywords;
    bool operator==(const PdfProperties&) const = default;
};

// What the record dialog holds: the values a person edits and what was read from the file.
struct NodeForm {
    // The most characters the dialog's fields take.
    static constexpr int textLimit = 255;
    static constexpr int hintLimit = 20;
    static constexpr int commentLimit = 300;

    NodeFormMode mode = NodeFormMode::AddRecord;
    bool category = false;
    int node = -1;            // Modify: the edited node's index
    int openedParentId = -1;  // Modify: its parent's Id when the dialog opened, -1 at the top
    QString categoryPath;     // the chosen category's path, "[TOPMOST]", or blank before any choice
    int categoryId = 0;       // the chosen category's Id, -1 for "[TOPMOST]", 0 while blank
    QString displayName;
    QString refFile;
    QString filePath;
    int rank = 1;  // 0 High, 1 Normal, 2 Low
    QString hint;
    bool commentAsHint = false;
    QString comment;
    PdfInfoRow info;           // the file's information as last read
    PdfProperties properties;  // the four editable ones

    // A record's file fields count; a category's are blank.
    bool isRecord() const { return !category && mode != NodeFormMode::AddCategory; }
    void chooseCategory(const QString& path, int id)
    {
        categoryPath = path;
        categoryId = id;
    }
};

// The form as the dialog opens: for Modify, the node's values and its parent; for
// AddForFile, the file and the parent Id given (-1: the person chooses).
NodeForm OpenNodeForm(const Catalogue& catalogue, NodeFormMode mode, const QString& filePath = {}, int parentId = -1,
                      int node = -1);

enum class FormTab { RecordInfo, FileInfo, PdfInfo, PdfSecurity, Comment };
enum class FormField { Category, DisplayName, RefFile, FilePath, Hint, Comment };

// Why OK was refused: the message, and the tab and field to go back to.
struct FormRefusal {
    Msg message;
    FormTab tab;
    FormField field;
};

// The checks of OK, in order: 9, 10, 11, 55, 12, 39, 37 (hint, then comment), 27.
std::optional<FormRefusal> ValidateNodeForm(const Catalogue& catalogue, const NodeForm& form);
