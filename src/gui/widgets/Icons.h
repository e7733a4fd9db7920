#pragma once

#include <QIcon>
#include <QStyle>

// Pictures come from the desktop's icon theme, with Qt's standard icons where the theme
// has none; the catalogue's node images are composed from them.
namespace Icons {

QIcon themed(const char* name, QStyle::StandardPixmap fallback);

// The node images by their fixed numbers: 0 open category, 1 closed category (and
// folder), 2 record (and PDF file), 6 fixed drive, 8 empty category, 11 network drive, 14 selected record, 15-18
// locked/unlocked categories closed/open, 19 archive, 20 drive, 21 record with an error, 22 record with a warning.
QIcon node(int index);

// The program's own picture.
QIcon program();

}  // namespace Icons
