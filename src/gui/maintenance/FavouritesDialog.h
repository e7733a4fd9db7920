#pragma once

#include "gui/widgets/SkinnedDialog.h"
#include "maintenance/FavouriteLinks.h"

class QTableWidget;
class SettingsStore;
class Ui;
struct Options;

// "Favorite PDF(s) List": the ten favourites in a grid edited in place. "&Select PDF"
// (or a double-click) puts a chosen file into the remembered row; "&OK" saves under the
// editor's rules and stays open on message 13; "&Cancel", Esc and close write nothing.
class FavouritesDialog : public SkinnedDialog {
    Q_OBJECT
public:
    FavouritesDialog(Ui& ui, SettingsStore& store, QWidget* parent = nullptr);

    void load(const FavouriteLinks& links, const Options& options);
    FavouriteLinks links() const;
    QTableWidget* grid() const { return grid_; }
    void selectPdf();

private:
    void accept() override;

    Ui& ui_;
    SettingsStore& store_;
    QTableWidget* grid_;
    int rememberedRow_ = -1;  // kept from one opening to the next
};
