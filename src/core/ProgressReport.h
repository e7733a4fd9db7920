#pragma once

#include "ApplicationTitle.h"

#include <QString>

class Ui;

// The per-item feedback of a long operation: "Activity (item)..." in the status bar and
// the window title, "Activity:\n\nitem" in the progress dialog.
class ProgressReport {
public:
    enum Channel { Status = 1, Title = 2, Dialog = 4, All = Status | Title | Dialog };

    ProgressReport(Ui& ui, QString activity, int channels = All);

    void item(const QString& item) const;

private:
    Ui& ui_;
    QString activity_;
    int channels_;
};
