#pragma once

#include "gui/widgets/SkinnedDialog.h"

#include <functional>

class Catalogue;
class ListGrid;
class QLabel;
struct IndexItem;

// "Included PDF Files": the files one index item stands for, with their information,
// read once as the list opens. Double-clicking a file views it.
class IncludedFilesDialog : public SkinnedDialog {
    Q_OBJECT
public:
    IncludedFilesDialog(const Catalogue& catalogue, const IndexItem& item, std::function<void(const QString&)> view,
                        QWidget* parent = nullptr);

    ListGrid* list() const { return list_; }
    QLabel* total() const { return total_; }

private:
    ListGrid* list_;
    QLabel* total_;
};
