#pragma once

#include <poppler-qt6.h>

namespace PopplerSupport {

// Called before poppler opens a file. Damaged files make poppler report syntax errors on
// stderr; they are ordinary input here, and the caller reports what matters. Also keeps
// poppler's global set-up alive between files.
void prepare();

}  // namespace PopplerSupport
