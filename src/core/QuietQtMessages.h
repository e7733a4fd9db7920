#pragma once

// Qt's own warnings (a missing runtime folder, font hints) are no part of what a program
// without a window prints: from here on only critical ones reach standard error.
void KeepQtMessagesQuiet();
