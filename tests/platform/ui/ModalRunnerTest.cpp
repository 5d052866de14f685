// The modal runner: real modal loops, and the hook that tests fill and
// close dialogs with.
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

TEST(ModalRunner, WithoutHookRunsTheRealModalLoop)
{
    QDialog dialog;
    int depthInside = -1;
    ModalHook realLoop(nullptr);
    // Queued before RunModal, but fires only once the modal loop turns. Without accept() that loop
    // would never end.
    QTimer::singleShot(0, [&] {
        depthInside = ModalDepth();
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        dialog.accept();
    });
    EXPECT_EQ(RunModal(&dialog), QDialog::Accepted);
    // The depth counts the runs under way: 1 inside this one, 0 again after it.
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(ModalDepth(), 0);
}

TEST(ModalRunner, HookFillsAndClosesTheShownDialog)
{
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName("txtValue");
    bool shownInHook = false;
    ModalHook hook([&](QDialog& d) {
        shownInHook = d.isVisible();
        d.findChild<QLineEdit*>("txtValue")->setText("12");
        d.accept();
    });
    EXPECT_EQ(RunModal(&dialog), QDialog::Accepted);
    EXPECT_TRUE(shownInHook);
    // The dialog is hidden but not deleted, so its field can still be read.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_EQ(hook.Calls(), 1);
    EXPECT_EQ(hook.LeftOpen(), 0);
}

TEST(ModalRunner, TheDialogTakesTheMouseFromAControlThatHoldsIt)
{
    // A button following the pointer holds the mouse; the box it opens
    // must get the clicks, and the button learns that it lost the mouse.
    struct Holder : QWidget
    {
        int lost = 0;
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::UngrabMouse)
                ++lost;
            return QWidget::event(e);
        }
    } holder;
    holder.show();
    holder.grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), &holder);

    QDialog dialog;
    // Starts as the holder, so a null found later must have been seen inside the hook.
    QWidget* grabberInside = &holder;
    ModalHook hook([&](QDialog& d) {
        grabberInside = QWidget::mouseGrabber();
        d.accept();
    });
    EXPECT_EQ(RunModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(grabberInside, nullptr);
    // Qt sends UngrabMouse to a widget that loses its grab; it must arrive exactly once.
    EXPECT_EQ(holder.lost, 1);
}

TEST(ModalRunner, DialogLeftOpenOrDeletedByTheHookIsRejected)
{
    QDialog open;
    {
        ModalHook hook([](QDialog&) {});
        // A real loop would wait here for ever; with a hook the runner closes the dialog itself
        // and counts it in LeftOpen().
        EXPECT_EQ(RunModal(&open), QDialog::Rejected);
        EXPECT_FALSE(open.isVisible());
        EXPECT_EQ(hook.LeftOpen(), 1);
    }
    QPointer<QDialog> doomed(new QDialog);
    ModalHook hook([](QDialog& d) {
        d.accept();
        // The runner may not touch the dialog after this. The accepted result goes with it, so
        // RunModal answers Rejected.
        delete &d;
    });
    EXPECT_EQ(RunModal(doomed), QDialog::Rejected);
    EXPECT_TRUE(doomed.isNull());
}

TEST(ModalRunner, NestedDialogsReachTheHookInTurnAndHooksRestore)
{
    QDialog outer, inner;
    outer.setObjectName("outer");
    inner.setObjectName("inner");
    QStringList order;
    ModalHook outerHook([&](QDialog& d) { order << "outer hook " + d.objectName(); });
    {
        ModalHook hook([&](QDialog& d) {
            order << d.objectName() + QString::number(ModalDepth());
            if (&d == &outer) {
                // Runs at depth 2 and goes through the same hook, which accepts the inner dialog
                // before the outer one.
                EXPECT_EQ(RunModal(&inner), QDialog::Accepted); // opened from the outer one
            }
            d.accept();
        });
        EXPECT_EQ(RunModal(&outer), QDialog::Accepted);
    }
    // The hook of the block is gone, so outerHook is in force again. It leaves the dialog open,
    // and only the recorded order matters.
    RunModal(&inner);
    EXPECT_EQ(order, (QStringList{"outer1", "inner2", "outer hook inner"}));
}
