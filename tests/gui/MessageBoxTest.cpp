/*
 * Checks the modal MessageBox for each message kind: its button captions, widths and default
 * button, and the answer given by Escape, by the title bar's close button and by each button. It
 * also checks line breaks, a width cap for long texts, and moving the box by its title bar.
 * answerWith schedules `act` on a zero-delay timer, so it runs inside exec()'s event loop while
 * the box is modal; it then returns the answer the box recorded.
 */
#include "gui/widgets/MessageBox.h"
#include "core/MessageCatalogue.h"
#include "gui/widgets/TitleBar.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class MessageBoxTest : public TempHome {
protected:
    // Shows message `number` and lets `act` answer it while it is modal.
    Answer answerWith(int number, const std::function<void(MessageBox&)>& act)
    {
        MessageBox box{Msg(number)};
        // The timer is parented to the box. The lambda captures by reference, which holds because
        // the box and `act` outlive exec().
        QTimer::singleShot(0, &box, [&] { act(box); });
        box.exec();
        return box.answer();
    }
};

TEST_F(MessageBoxTest, EachKindShowsItsButtonsAndAnswers)
{
    struct Case {
        int number;  // a message of the kind
        QStringList buttons;
        const char* defaultButton;
        Answer escape;
        Answer close;
    };
    const Case cases[] = {
        {4, {"&OK"}, "&OK", Answer::Ok, Answer::Ok},                             // information
        {16, {"&Yes", "&No"}, "&No", Answer::No, Answer::No},                    // yes / no
        {3, {"&Yes", "&No", "&CANCEL"}, "&No", Answer::Cancel, Answer::Cancel},  // yes / no / cancel
        {5, {"&OK"}, "&OK", Answer::Ok, Answer::Ok},                             // warning
        {0, {"&OK"}, "&OK", Answer::Ok, Answer::Ok},                             // error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        {
            MessageBox box{Msg(c.number)};
            QStringList captions;
            // Every button is 85 pixels wide, and the default button must carry the expected
            // caption.
            for (QPushButton* b : box.buttons()) {
                captions << b->text();
                EXPECT_EQ(b->width(), 85);
                if (b->isDefault()) {
                    EXPECT_EQ(b->text(), c.defaultButton);
                }
            }
            EXPECT_EQ(captions, c.buttons);
            EXPECT_EQ(box.windowTitle(), "Velmar Soft Report");
            EXPECT_EQ(box.titleBar()->caption(), "Program Information Report");
            // The caption comes from the catalogue entry for the same message number.
            EXPECT_EQ(box.captionText(), MessageCatalogue::find(Msg(c.number))->caption);
        }
        EXPECT_EQ(answerWith(c.number, [](MessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }), c.escape);
        EXPECT_EQ(answerWith(c.number, [](MessageBox& b) { b.titleBar()->closeButton()->click(); }), c.close);
        for (int i = 0; i < c.buttons.size(); ++i) {
            // The expected answer for button i is taken from the kind's table, so the order of the
            // box's buttons must match that table.
            const Answer expected = MessageCatalogue::kindInfo(MessageCatalogue::find(Msg(c.number))->kind)
                                        .buttons[static_cast<size_t>(i)]
                                        .answer;
            EXPECT_EQ(answerWith(c.number, [i](MessageBox& b) { b.buttons().at(i)->click(); }), expected);
        }
    }
}

TEST_F(MessageBoxTest, LineBreaksAndWrapping)
{
    MessageBox box(Msg::AskInitialImport);
    EXPECT_EQ(box.messageText(),
              "Would you like to initialize PDF information from local drives' PDF documents?\n\n"
              "Notice: This may takes several minutes.");
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Long texts wrap rather than widen the box, so it stays at most 500 pixels wide.
    EXPECT_LE(box.width(), 500) << "long texts wrap instead of widening the box";
}

// A click on the title bar leaves the box where it is; a drag with the button held moves it.
TEST_F(MessageBoxTest, ItsTitleBarMovesItOnlyWhileTheButtonIsHeld)
{
    MessageBox box{Msg(4)};
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    TitleBar* bar = box.titleBar();
    const QPoint start = box.pos(), grip(40, bar->height() / 2);
    // mouseClick presses and releases, so the move that follows has no button held.
    QTest::mouseClick(bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(bar, grip + QPoint(60, 40));
    EXPECT_EQ(box.pos(), start) << "a click starts no move";

    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    // QTest::mouseMove sends no held buttons, so the move is built by hand with the left button
    // held. The box then follows the 30 by 20 offset.
    QMouseEvent held(QEvent::MouseMove, QPointF(grip + QPoint(30, 20)),
                     bar->mapToGlobal(QPointF(grip + QPoint(30, 20))), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(bar, &held);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(30, 20));
    EXPECT_EQ(box.pos(), start + QPoint(30, 20));
}

}  // namespace
