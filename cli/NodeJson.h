#pragma once

#include <QJsonObject>

class Catalogue;

// A node as `tree --json` prints it.
QJsonObject NodeJson(const Catalogue& catalogue, int node);
