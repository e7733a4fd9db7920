#pragma once

#include <QStringList>

// The keywords of a search text: split at every ";", each trimmed, empty ones kept (an
// empty keyword matches anything).
QStringList SplitKeywords(const QString& text);
