/*
 * A modal folder picker over a QFileSystemModel: a tree rooted at one drive, a combo of local
 * roots, and a path line that both shows and accepts the folder. choose builds the dialog, runs it
 * and returns result_, which the OK handler fills and reject empties. The last accepted folder is
 * kept in a process-wide static and is the start when the given one does not exist. The model
 * loads folders in the background, so a short single-shot timer brings the current folder back
 * into view after each burst of rows, until the person presses in the tree.
 */
#include "FolderChooser.h"

#include "browse/Drives.h"
#include "core/ApplicationTitle.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

FolderChooser::FolderChooser(const QString& start, QWidget* parent)
    : SkinnedDialog(QStringLiteral("Select Directory"), parent), model_(new QFileSystemModel(this)),
      folders_(new QTreeView(this)), drives_(new QComboBox(this)), path_(new QLineEdit(this)), roots_(LocalRoots())
{
    setWindowTitle(QStringLiteral("Select Directory"));
    resize(420, 460);
    // Folders whose names start with a dot stay out of sight, as in a file manager.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // An empty root path lets the model serve the whole file system; the view's root index later
    // narrows what is shown to one drive.
    model_->setRootPath(QString());
    folders_->setModel(model_);
    folders_->setHeaderHidden(true);
    // Only the name column stays; every other column of the model is hidden.
    for (int column = 1; column < model_->columnCount(); ++column)
        folders_->hideColumn(column);
    folders_->setToolTip(QStringLiteral("Select destination folder..."));
    drives_->setToolTip(QStringLiteral("Select destination drive..."));
    for (const QString& root : roots_)
        drives_->addItem(QDir::toNativeSeparators(root), root);

    body()->addWidget(new QLabel(QStringLiteral("Directories:"), this));
    body()->addWidget(folders_, 1);
    // The chosen folder's whole path; a path typed here and confirmed with Enter is shown.
    path_->setToolTip(QStringLiteral("The chosen folder; type a path and press Enter to go there"));
    body()->addWidget(path_);
    body()->addWidget(drives_);
    // Each new current folder in the tree is written into the path line.
    connect(folders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { path_->setText(QDir::toNativeSeparators(currentFolder())); });
    connect(path_, &QLineEdit::returnPressed, this, [this] {
        const QString typed = QDir::fromNativeSeparators(path_->text().trimmed());
        // A typed path that is not an existing folder is ignored, and the dialog stays as it was.
        if (QFileInfo(typed).isDir())
            setCurrentFolder(typed);
    });
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    body()->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // A typed folder counts even when Enter was not pressed; a new one is made once
        // the person agrees, rather than quietly choosing another.
        const QString typed = QDir::fromNativeSeparators(path_->text().trimmed());
        // Only an absolute path that does not exist at all offers to be created; an empty or
        // relative one falls through to the tree's folder.
        if (!typed.isEmpty() && QDir::isAbsolutePath(typed) && !QFileInfo(typed).exists()) {
            if (QMessageBox::question(
                    this, ApplicationTitle(),
                    QStringLiteral("The folder %1 does not exist.\nCreate it?").arg(QDir::toNativeSeparators(typed)),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                != QMessageBox::Yes)
                return;
            // mkpath also makes every missing parent; on failure, and on a No above, the dialog
            // stays open.
            if (!QDir().mkpath(typed)) {
                QMessageBox::warning(
                    this, ApplicationTitle(),
                    QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(typed)));
                return;
            }
        }
        // An existing typed folder wins, made absolute and cleaned, so "/home/a/../b" gives
        // "/home/b"; otherwise the tree's current folder is the result.
        result_ = QFileInfo(typed).isDir() ? QDir::cleanPath(QFileInfo(typed).absoluteFilePath()) : currentFolder();
        // Remembered for the next chooser in this process, whatever start that chooser is given.
        lastChosen() = result_;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &FolderChooser::reject);
    connect(drives_, &QComboBox::activated, this, &FolderChooser::showDrive);
    // Folders are read in the background: bring the current one into view once listed.
    // Rows arrive in bursts; once they settle the current folder is brought into view,
    // until the person picks a folder.
    auto* settle = new QTimer(this);
    settle->setSingleShot(true);
    // 60 ms after the last burst of rows or the last loaded folder, the current folder is centred.
    settle->setInterval(60);
    connect(settle, &QTimer::timeout, this,
            [this] { folders_->scrollTo(folders_->currentIndex(), QAbstractItemView::PositionAtCenter); });
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this, settle](const QString& loaded) {
        // A loaded folder whose path is a prefix of the current folder is expanded, so the path
        // opens level by level as each level loads.
        if (currentFolder().startsWith(loaded))
            folders_->expand(model_->index(loaded));
        settle->start();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, settle, qOverload<>(&QTimer::start));
    // Once the person presses a folder, the pending scroll is stopped and the rowsInserted
    // connection, whose receiver is the timer, is cut.
    connect(folders_, &QTreeView::pressed, settle, [this, settle] {
        settle->stop();
        disconnect(model_, nullptr, settle, nullptr);
    });

    // Order of preference: the given start if it exists, then the last chosen folder, then the
    // first local root.
    const QString preset = !start.isEmpty() && QDir(start).exists() ? start
        : QDir(lastChosen()).exists()                               ? lastChosen()
                                                                    : drives_->itemData(0).toString();
    setCurrentFolder(preset);
}

QString& FolderChooser::lastChosen()
{
    // A function-local static: one value shared by all choosers, empty until the first accept.
    static QString folder;
    return folder;
}

QString FolderChooser::choose(const QString& start, QWidget* parent)
{
    FolderChooser chooser(start, parent);
    chooser.exec();
    // Empty when the dialog was cancelled, since reject clears it.
    return chooser.result();
}

QString FolderChooser::currentFolder() const
{
    return model_->filePath(folders_->currentIndex());
}

void FolderChooser::setCurrentFolder(const QString& folder)
{
    // A relative folder is resolved against the working directory before its root is looked up.
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    const QString drive = RootOf(clean, roots_);
    // The tree shows only the folder's drive, with every ancestor expanded so the folder itself is
    // visible.
    folders_->setRootIndex(model_->index(drive));
    const QModelIndex index = model_->index(clean);
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        folders_->expand(up);
    folders_->setCurrentIndex(index);
    folders_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // A root that is not in the combo leaves findData at -1, and std::max makes that the first
    // item.
    drives_->setCurrentIndex(std::max(0, drives_->findData(drive)));
}

void FolderChooser::showDrive(int index)
{
    const QString drive = drives_->itemData(index).toString();
    if (!QDir(drive).isReadable()) {
        // A drive that is not ready: back to the list's own drive.
        drives_->setCurrentIndex(std::max(0, drives_->findData(RootOf(currentFolder(), roots_))));
        return;
    }
    // A readable drive becomes both the tree's root and its current folder.
    setCurrentFolder(drive);
}

void FolderChooser::reject()
{
    // Cleared so that choose returns an empty string after Cancel or closing the dialog.
    result_.clear();
    SkinnedDialog::reject();
}
