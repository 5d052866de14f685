// The window helpers: selecting a text, centring a form, the tool bar,
// numbered controls and the waits.
#include "tests/common/dialogs/DialogTestSupport.h"

#include "common/UtilityDialogs.h"
#include "common/frmFindText.h"

#include "platform/core/ScreenMetrics.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QToolBar>

using namespace platform;
using namespace common;

using WindowHelpers = DialogTest;

TEST_F(WindowHelpers, SelectControlTextSelectsTheWholeText)
{
    QLineEdit box(QStringLiteral("Documento"));
    // Starts with the cursor inside the word, so selecting merely from the cursor to the end would
    // fail.
    box.setCursorPosition(3);
    Utility::SelectControlText(&box);
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.selectedText(), QStringLiteral("Documento"));
}

TEST_F(WindowHelpers, CenterFormPlacesTheFormInTheMiddleOfTheScreen)
{
    // At 15 twips to a pixel this screen measures 15000 by 12000 twips, the figures used below.
    ScreenMetrics::SetSizeForTests(QSize(1000, 800));
    frmFindText form;
    form.SetSizeTwips(3000, 1500);
    Utility::CenterForm(&form);
    EXPECT_EQ(form.Left(), (15000 - form.Width()) / 2);
    EXPECT_EQ(form.Top(), (12000 - form.Height()) / 2);
    // Replaces the fixed size so that it does not reach the tests that follow.
    ScreenMetrics::SetSizeForTests(QSize());
}

TEST_F(WindowHelpers, WaitsUseTheMonotonicClock)
{
    const double start = Utility::WaitClock();
    // A wait without a start returns false even though the time has passed; the clock proves that
    // it waited.
    EXPECT_FALSE(Utility::WaitSeconds(0.15));
    EXPECT_GE(Utility::WaitClock() - start, 0.15);
    // With a start the routine only looks at the clock.
    const double now = Utility::WaitClock();
    // True means the span since the start is over: 0 of 10 seconds gone gives false, a start 10
    // seconds back gives true.
    EXPECT_FALSE(Utility::WaitSeconds(10, now));
    EXPECT_TRUE(Utility::WaitSeconds(10, now - 10));
}

TEST_F(WindowHelpers, FlatToolbarPlacesTheBarAndTheFrame)
{
    QWidget host;
    auto* bar = new QToolBar(&host);
    auto* frame = new QGroupBox(&host);
    Utility::FlatToolbar(bar, 600, frame);
    // 600 twips are 40 pixels.
    EXPECT_EQ(bar->y(), 40);
    EXPECT_EQ(frame->y(), 25); // 375 twips
}

TEST_F(WindowHelpers, LoadControlLoadsOnceAndReportsFailures)
{
    QWidget host;
    int made = 0;
    // The maker runs on the first request for an index; returning null for 5 plays a failed
    // creation.
    ControlArray<QLineEdit> boxes(QStringLiteral("txtBox"), [&](int index) -> QLineEdit* {
        if (index == 5)
            return nullptr;
        ++made;
        return new QLineEdit(&host);
    });
    QLineEdit* first = Utility::LoadControl(boxes, 1);
    EXPECT_EQ(Utility::LoadControl(boxes, 1), first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first->objectName(), QStringLiteral("txtBox(1)"));

    ExpectBoxes(1);
    // A failed creation becomes a report and a null result, so callers must check the pointer.
    EXPECT_EQ(Utility::LoadControl(boxes, 5), nullptr);
    EXPECT_EQ(m_prompts.Messages(),
              QStringList(InternalError(QStringLiteral(
                  "Global.LoadControl: Errore non previsto (Chiamata di routine o argomento non valido)"))));
}
