#pragma once

#include <QString>

// Text as searches compare it: compatibility forms made plain and case folded in full,
// by Unicode's own rule for it (NFKC_Casefold). "ﬁ" matches "fi", "ß" matches "ss",
// "ΟΔΟΣ" matches "οδος"; soft hyphens and other invisible marks drop out. The length
// may change.
QString FoldForSearch(const QString& text);
