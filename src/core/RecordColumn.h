#pragma once

#include <QString>

#include <array>

// Column numbers of a record row. They are fixed: the details grid, the checks and the
// searches address record cells by these numbers.
enum class RecordColumn : int {
    DisplayName = 1,
    FilePath = 2,
    FileSize = 3,
    Created = 4,
    Modified = 5,
    Accessed = 6,
    Title = 7,
    Subject = 8,
    Author = 9,
    Producer = 10,
    Keywords = 11,
    Creator = 12,
    Version = 13,
    Security = 14,
    Pages = 15,
    RefFile = 16,
    Importance = 17,
    Hint = 18,
    FileId = 19,
    Comment = 20,
    Level = 21,
    CatelogFlg = 22,
    ParentId = 23,
    CommentAsHint = 24,
    Attribute = 25,
};

inline constexpr int RecordColumnCount = 30;

// Header text of a record column ("DISPLAYNAME", "FILEPATH", ...); empty for unused columns.
QString RecordColumnHeader(int column);

// One record row: all attributes of a node as text, column 0 and 26-29 unused.
class RecordRow {
public:
    QString& operator[](RecordColumn c) { return cells[static_cast<size_t>(c)]; }
    const QString& operator[](RecordColumn c) const { return cells[static_cast<size_t>(c)]; }
    QString& cell(int column) { return cells.at(static_cast<size_t>(column)); }
    const QString& cell(int column) const { return cells.at(static_cast<size_t>(column)); }
    bool operator==(const RecordRow&) const = default;

    std::array<QString, RecordColumnCount> cells;
};

// Booleans kept as text: "-1" for true, "0" for false; any non-zero number reads as true.
QString BoolText(bool value);
bool TextBool(const QString& text);
