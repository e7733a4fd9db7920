#pragma once

#include "gui/widgets/SkinnedDialog.h"

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QTreeView;

// "Select Directory": a directory list over the chosen folder's path (which can be typed)
// and a drive selector. It opens at the folder asked for, else at the one chosen last. The
// result is the chosen folder, or empty when the person cancels.
class FolderChooser : public SkinnedDialog {
    Q_OBJECT
public:
    explicit FolderChooser(const QString& start = {}, QWidget* parent = nullptr);

    // Shows the chooser modally; the chosen folder or "".
    static QString choose(const QString& start, QWidget* parent = nullptr);

    QString result() const { return result_; }
    QString currentFolder() const;
    void setCurrentFolder(const QString& folder);

protected:
    void reject() override;

private:
    void showDrive(int index);
    // The folder chosen last in this run.
    static QString& lastChosen();

    QFileSystemModel* model_;
    QTreeView* folders_;
    QComboBox* drives_;
    QLineEdit* path_;
    QStringList roots_;
    QString result_;
};
