#pragma once

#include <QString>

#include <vector>

class Catalogue;

// The category chooser's tree: the catalogue's categories, and records only where they
// hold children, since a record without any cannot be a destination; top-level records
// never. With nothing to offer it holds the single choice "[TOPMOST]".
struct CategoryChoice {
    static inline const QString topmost = QStringLiteral("[TOPMOST]");

    QString text;
    QString path;  // the category path the choice puts in the record dialog
    int id = -1;   // the node's Id; -1 for "[TOPMOST]"
    std::vector<CategoryChoice> children;
};

std::vector<CategoryChoice> CategoryChoices(const Catalogue& catalogue);
// Whether a node can be chosen as a destination: a category, or a record that holds nodes.
bool IsCategoryChoice(const Catalogue& catalogue, int node);

// What the chooser hands back: a category's path and Id, or "[TOPMOST]" and -1.
struct ChosenCategory {
    QString path;
    int id = -1;
};
