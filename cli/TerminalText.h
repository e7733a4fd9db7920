#pragma once

#include <QString>
#include <QStringList>

// Text from files and the catalogue as a terminal may safely show it: every control
// character written as an escape (\t, \n, \r, \e, \xNN, \u{NNNN}), so that a PDF title or
// a file name can neither drive the terminal nor break a line into two. With
// `keepLineBreaks` (page text), line breaks and form feeds stay.
QString TerminalText(const QString& text, bool keepLineBreaks = false);
// Each field escaped, for one line of fields joined by tabs.
QString TerminalLine(const QStringList& fields);
