/*
 * Tests the folder chooser dialog. Only OK returns the folder; Cancel and the title bar's close
 * image return an empty string. A typed path is taken, and the last choice becomes the start for a
 * chooser given no folder. A typed folder that does not exist is created only when the question is
 * answered Yes. Each run queues its clicks with a zero-delay timer, which fires once exec's event
 * loop is running.
 */
#include "gui/browse/FolderChooser.h"
#include "gui/widgets/TitleBar.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

class FolderChooserTest : public TempHome {
protected:
    // Runs the chooser and presses a button (by caption) or the close image.
    QString chooseWith(const QString& start, const QString& button)
    {
        FolderChooser chooser(start);
        QTimer::singleShot(0, &chooser, [&] {
            // An empty caption means pressing the title bar's close image instead of a button.
            if (button.isEmpty()) {
                chooser.titleBar()->closeButton()->click();
                return;
            }
            for (QPushButton* b : chooser.findChildren<QPushButton*>())
                if (b->text() == button)
                    b->click();
        });
        chooser.exec();
        return chooser.result();
    }
};

TEST_F(FolderChooserTest, OkGivesTheFolderAndEveryOtherWayGivesNothing)
{
    const QString folder = file("books/manuals");
    QDir().mkpath(folder);
    EXPECT_EQ(chooseWith(folder, "&OK"), folder);
    EXPECT_EQ(chooseWith(folder, "&Cancel"), "");
    EXPECT_EQ(chooseWith(folder, ""), "") << "the close image cancels";

    FolderChooser chooser(folder);
    EXPECT_EQ(chooser.titleBar()->caption(), "Select Directory");
    EXPECT_EQ(chooser.currentFolder(), folder);
    chooser.setCurrentFolder(file("books"));
    EXPECT_EQ(chooser.currentFolder(), file("books"));
    // The edit shows the whole path with the platform's separators.
    EXPECT_EQ(chooser.findChild<QLineEdit*>()->text(), QDir::toNativeSeparators(file("books")))
        << "the whole path shows";
}

TEST_F(FolderChooserTest, ATypedPathIsTakenAndTheLastChoiceComesBack)
{
    QDir().mkpath(file("typed/here"));
    FolderChooser chooser(file(""));
    QTimer::singleShot(0, &chooser, [&] {
        chooser.findChild<QLineEdit*>()->setText(file("typed/here"));
        for (QPushButton* b : chooser.findChildren<QPushButton*>())
            if (b->text() == "&OK")
                b->click();
    });
    chooser.exec();
    EXPECT_EQ(chooser.result(), file("typed/here"));
    // Given a null start, the chooser opens at the folder OK accepted last.
    EXPECT_EQ(FolderChooser(QString()).currentFolder(), file("typed/here")) << "opens where the last choice was";
}

TEST_F(FolderChooserTest, ATypedNewFolderIsMadeOnlyWhenThePersonAgrees)
{
    QDir().mkpath(file("start"));
    // Runs once answering No and once answering Yes.
    for (const auto& [answer, made] : {std::pair{QMessageBox::No, false}, std::pair{QMessageBox::Yes, true}}) {
        FolderChooser chooser(file("start"));
        // The init-capture copies the bound answer, because a lambda cannot capture a structured
        // binding directly before C++20.
        QTimer::singleShot(0, &chooser, [&, answer = answer] {
            chooser.findChild<QLineEdit*>()->setText(file("new/folder"));
            // Queued before OK is clicked, this timer fires inside the question box's own loop and
            // answers it.
            QTimer::singleShot(0, &chooser, [&chooser, answer] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->button(answer)->click();
                if (chooser.isVisible())
                    chooser.titleBar()->closeButton()->click();  // No leaves the chooser open
            });
            for (QPushButton* b : chooser.findChildren<QPushButton*>())
                if (b->text() == "&OK")
                    b->click();
        });
        chooser.exec();
        EXPECT_EQ(chooser.result(), made ? file("new/folder") : QString());
        // The folder exists only after a Yes.
        EXPECT_EQ(QDir(file("new/folder")).exists(), made);
    }
}

}  // namespace
