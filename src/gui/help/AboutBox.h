#pragma once

#include "gui/widgets/SkinnedDialog.h"

// "About Quillery": the program picture, its version, and links to the home page and
// the support address.
class AboutBox : public SkinnedDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};
