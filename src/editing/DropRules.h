#pragma once

#include "browse/FolderTree.h"
#include "core/Catalogue.h"

#include <QString>

// Where on the drop tree the pointer is, as its hit test tells.
enum class HitArea {
    Label,         // the node's icon or text
    Indent,        // left of its icon, outside the expand button
    Button,        // the expand button
    RightOfLabel,  // the row's empty part right of the text
    BelowRows,     // the empty space below the last row: no node
};

// One end of a drag: a node of the catalogue tree or of the folder tree.
struct DropEnd {
    enum Tree { Catalogue, Folder };
    Tree tree = Catalogue;
    int node = -1;                             // Catalogue
    const FolderTree::Node* folder = nullptr;  // Folder

    bool hasNode() const { return tree == Catalogue ? node >= 0 : folder != nullptr; }
};

// What a drop does.
struct [[nodiscard]] DropAction {
    enum Kind {
        Nothing,
        Move,           // a catalogue node moves with its subtree to `place` of `anchor`
        AddFile,        // the record dialog for `path`, in the category with Id `parentId` (-1: none)
        InsideArchive,  // a file inside an archive: the folder page shows, message 36
        CopyFile,       // a record's file `path` is copied into `folder`
    };
    Kind kind = Nothing;
    Place place = Place::LastChild;
    int anchor = Catalogue::TopLevel;
    QString path;
    QString folder;
    int parentId = -1;

    static DropAction of(Kind kind)
    {
        DropAction action;
        action.kind = kind;
        return action;
    }
    static DropAction move(Place place, int anchor)
    {
        DropAction action = of(Move);
        action.place = place;
        action.anchor = anchor;
        return action;
    }
};

DropAction DropActionOf(const class Catalogue& catalogue, const FolderTree& folders, const DropEnd& dragged,
                        const DropEnd& drop, HitArea hit);
