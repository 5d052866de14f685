// Dialogs framed as dialogs: the flags they ask the window manager for, the
// window they stand over, and the fixed size of a dialog that asks for one.
#include "platform/ui/DialogFrame.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr Qt::WindowFlags kMinMax = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

struct FlagsRow
{
    const char* row;
    Qt::WindowFlags asked;
    Qt::WindowFlags framed;
};

} // namespace

TEST(DialogFrameTest, DialogsLoseMinimiseAndMaximiseAndKeepWhatElseTheyAskedFor)
{
    const Qt::WindowFlags dialogDefault = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const FlagsRow rows[] = {
        {"a bare dialog has its close button", Qt::Dialog, dialogDefault},
        {"as Qt completes it", Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint,
         dialogDefault},
        {"minimise and maximise asked", Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint,
         dialogDefault},
        {"a fixed size kept", Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
         dialogDefault | Qt::MSWindowsFixedSizeDialogHint},
        {"no close box stays without", Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
         Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint},
        {"the form's own", Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
         Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint},
        {"a main window keeps its buttons", Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint,
         Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint},
        {"a palette stays", Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
         Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint},
        {"a frameless dialog stays", Qt::Dialog | Qt::FramelessWindowHint, Qt::Dialog | Qt::FramelessWindowHint},
    };
    for (const FlagsRow& row : rows)
        EXPECT_EQ(DialogFrameFlags(row.asked), row.framed) << row.row;
}

// Shown, a dialog without a parent stands over the main window and asks for
// no minimise or maximise; the main window keeps its buttons.
TEST(DialogFrameTest, AShownDialogStandsOverTheMainWindowAndAsksForNoMinimise)
{
    InstallDialogFrames();
    QWidget main;
    main.setWindowTitle(QStringLiteral("principale"));
    main.resize(300, 200);
    main.show();
    ASSERT_TRUE(main.windowHandle());

    QDialog box;
    box.setWindowFlags(box.windowFlags() | kMinMax);
    box.show();
    ASSERT_TRUE(box.windowHandle());
    EXPECT_EQ(box.windowHandle()->transientParent(), main.windowHandle());
    EXPECT_FALSE(box.windowFlags() & kMinMax);
    EXPECT_FALSE(box.windowHandle()->flags() & kMinMax);
    EXPECT_TRUE(box.windowHandle()->flags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(main.windowFlags() & kMinMax, kMinMax);
    box.hide();

    // Over another dialog, a dialog stands over that one; never over itself
    // or a dialog it owns.
    QDialog first;
    first.show();
    QDialog second(&first);
    second.show();
    EXPECT_EQ(second.windowHandle()->transientParent(), first.windowHandle());
    EXPECT_EQ(DialogOwner(first), &main);

    // With no main window in sight, none.
    second.hide();
    first.hide();
    main.hide();
    QDialog alone;
    EXPECT_EQ(DialogOwner(alone), nullptr);
}

// A dialog that asks for a fixed size keeps the size it shows with; one that
// does not ask may still be sized.
TEST(DialogFrameTest, ADialogAskingForAFixedSizeKeepsItsSize)
{
    InstallDialogFrames();
    QDialog fixed(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fixed.resize(240, 120);
    fixed.show();
    EXPECT_EQ(fixed.minimumSize(), QSize(240, 120));
    EXPECT_EQ(fixed.maximumSize(), QSize(240, 120));

    QDialog sizable;
    sizable.resize(240, 120);
    sizable.show();
    EXPECT_NE(sizable.minimumSize(), sizable.maximumSize());
}
