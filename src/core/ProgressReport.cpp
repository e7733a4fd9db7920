/*
 * Sends one item's progress line to each channel set in the constructor's bit mask.
 */
#include "ProgressReport.h"

#include "Ui.h"

ProgressReport::ProgressReport(Ui& ui, QString activity, int channels)
    : ui_(ui), activity_(std::move(activity)), channels_(channels)
{
}

void ProgressReport::item(const QString& item) const
{
    const QString line = QStringLiteral("%1 (%2)...").arg(activity_, item);
    if (channels_ & Status)
        ui_.status(line);
    if (channels_ & Title)
        ui_.title(line);
    // The dialog shows the activity and the item with a blank line between them.
    if (channels_ & Dialog)
        ui_.progress(activity_ + QStringLiteral(":\n\n") + item);
}
