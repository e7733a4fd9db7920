#pragma once

#include <QString>

// A page's text with every word that a hyphen broke at a line end made whole again, as
// the best text extractors give it: "manip-\nulation" becomes "manipulation". A hyphen
// counts only between a letter and a lower-case letter on the next line, so a real
// hyphen inside a line, or one before a capital or a number, stays.
QString JoinLineEndHyphens(const QString& text);
