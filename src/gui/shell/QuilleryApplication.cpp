/*
 * Runs every event delivery inside a catch-all. An escaping exception shows message 99 through the
 * Ui, when one is set, and the event counts as unhandled.
 */
#include "QuilleryApplication.h"

#include "core/Ui.h"

QuilleryApplication::QuilleryApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuilleryApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (ui_)
            ui_->showMessage(99);
        return false;
    }
}
