#pragma once

#include "core/ProgressReport.h"
#include "core/Ui.h"

// While a search runs: the busy cursor, and the file at hand in the progress display,
// whose Cancel ends the search with the rows found so far.
class SearchProgress {
public:
    explicit SearchProgress(Ui& ui)
        : busy_(ui), ui_(ui), report_(ui, QStringLiteral("Searching PDF Files"), ProgressReport::Dialog)
    {
        ui_.allowCancel(true);
    }
    ~SearchProgress()
    {
        ui_.allowCancel(false);
        ui_.hideProgress();
    }
    SearchProgress(const SearchProgress&) = delete;
    SearchProgress& operator=(const SearchProgress&) = delete;

    void item(const QString& path) const { report_.item(path); }

private:
    BusyScope busy_;
    Ui& ui_;
    ProgressReport report_;
};
