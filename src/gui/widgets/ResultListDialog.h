#pragma once

#include "SkinnedDialog.h"

class QListWidget;

// A short account of an operation that did not fully succeed: a sentence saying what
// happened, then one line per item it could not do, with the reason.
class ResultListDialog : public SkinnedDialog {
    Q_OBJECT
public:
    ResultListDialog(const QString& caption, const QString& summary, const QStringList& lines,
                     QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }

private:
    QListWidget* list_;
};
