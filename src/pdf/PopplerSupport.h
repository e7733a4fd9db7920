#pragma once

#include <poppler-qt6.h>

namespace PopplerSupport {

// Damaged files make poppler report syntax errors on stderr; they are ordinary input
// here, and the caller reports what matters.
void silence();

}  // namespace PopplerSupport
