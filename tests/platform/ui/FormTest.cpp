// The form base: hiding keeps a form and its Tag, unloading (close box or its
// own handler) removes it outside any modal loop, placing in twips, Esc,
// control arrays and the screen pointer.
#include "platform/core/Error.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Events.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormInstance.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScreenPointer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A small dialog shaped as the suite's dialogs are: OK and cancel mark Tag
// and hide, "Chiudi" unloads from its own handler.
class TestForm : public Form
{
public:
    // Builds a form 235 by 117 pixels, since 15 twips make a pixel. CenterOnScreen comes last
    // because the position is worked out from the size, so a test that wants a known position must
    // set the screen size before it makes the form.
    TestForm()
    {
        SetSizeTwips(3525, 1755);
        txtValue = Add<QLineEdit>("txtValue", QString(), 960, 825, 855, 285);
        cmdOk = Add<QPushButton>("cmdOk", "OK", 960, 1320, 1140, 360);
        cmdAnnulla = Add<QPushButton>("cmdAnnulla", "Annulla", 2220, 1320, 1140, 360);
        cmdChiudi = Add<QPushButton>("cmdChiudi", "Chiudi", 120, 1320, 600, 360);
        setCancelButton(cmdAnnulla);
        connect(cmdOk, &QPushButton::clicked, this, [this] { setTag("Ok"); hide(); });
        connect(cmdAnnulla, &QPushButton::clicked, this, [this] { setTag("Cancel"); hide(); });
        connect(cmdChiudi, &QPushButton::clicked, this, [this] { Unload(); });
        // Emitted from the base destructor, when the members of TestForm are already gone, so the
        // handler captures nothing and writes a static.
        connect(this, &QObject::destroyed, [] { depthAtDestruction = ModalDepth(); });
        CenterOnScreen();
    }
    QLineEdit* txtValue;
    QPushButton *cmdOk, *cmdAnnulla, *cmdChiudi;
    int escapes = 0;
    // Modal depth at the last destruction. Tests set it to -1 first, so that a 0 read later can
    // only come from a form destroyed outside any modal run.
    static inline int depthAtDestruction = -1;
};

// sendEvent delivers the key before it returns, so a caller can look at the form's state on the
// next line, and the event may live on the stack.
void PressEscape(QWidget* widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

} // namespace

TEST(Form, HidingKeepsTheFormItsValuesAndTag)
{
    FormInstance<TestForm> form;
    form->setTag("prima");
    {
        // The hook stands in for the user: RunModal shows the form and hands it over. The cast
        // holds because only a TestForm is run while this hook is in place.
        ModalHook hook([](QDialog& d) {
            auto& f = static_cast<TestForm&>(d);
            f.txtValue->setText("12");
            // click() runs the connected handler at once, so Tag is "Ok" and the form is hidden
            // before the hook returns.
            f.cmdOk->click();
        });
        RunModal(form.Get());
    }
    // Hiding must not count as unloading: the same object still holds the typed "12", and its Tag
    // went from "prima" to "Ok".
    ASSERT_TRUE(form.IsLoaded());
    EXPECT_EQ(form->Tag(), QStringLiteral("Ok"));
    EXPECT_EQ(form->txtValue->text(), QStringLiteral("12"));
    EXPECT_FALSE(form->isVisible());
    form.Unload();
}

TEST(Form, CloseBoxUnloadsAfterTheModalRunAndAReloadStartsWithEmptyTag)
{
    FormInstance<TestForm> form;
    form->setTag("Ok"); // as left by an earlier show
    // Turns null when the form is deleted, which lets the test ask about the object without
    // touching freed memory.
    QPointer<TestForm> first = form.Get();
    bool aliveInsideRun = false;
    TestForm::depthAtDestruction = -1;
    {
        ModalHook hook([&](QDialog& d) {
            static_cast<TestForm&>(d).txtValue->setText("typed");
            d.close(); // the close box
            // Runs pending events while the modal run is still on: the closed form must outlive
            // them, because the runner and this hook still use it.
            DoEvents();
            aliveInsideRun = !first.isNull();
        });
        RunModal(form.Get());
    }
    EXPECT_TRUE(aliveInsideRun);
    EXPECT_TRUE(first.isNull());
    // The form was destroyed after the run had ended, not from within it.
    EXPECT_EQ(TestForm::depthAtDestruction, 0);
    // Has to be checked before the next line, where the arrow operator loads a new form.
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(form->Tag(), QString()); // loads a fresh form
    EXPECT_TRUE(form->txtValue->text().isEmpty());
    EXPECT_EQ(RunModal(first), QDialog::Rejected); // gone: nothing to show
    // The old pointer is null by now, so this asks that Get() gives a form at all.
    EXPECT_NE(form.Get(), first.data());
    form.Unload();
}

TEST(Form, UnloadFromItsOwnHandlerInTheRealModalLoopDeletesAfterTheLoop)
{
    // Made with new because Unload() ends in the form's deletion; a form on the stack would be
    // destroyed twice.
    QPointer<TestForm> form = new TestForm;
    TestForm::depthAtDestruction = -1;
    // A null hook makes RunModal enter the real event loop instead of calling a function.
    ModalHook realLoop(nullptr);
    // A zero timer fires only when an event loop turns, here the modal one, so the click and its
    // Unload() happen inside that loop.
    QTimer::singleShot(0, [&] { form->cmdChiudi->click(); });
    EXPECT_EQ(RunModal(form), QDialog::Rejected);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(TestForm::depthAtDestruction, 0);
}

TEST(Form, UnloadOutsideAModalRunDeletesLater)
{
    QPointer<TestForm> form = new TestForm;
    form->Unload();
    // With no modal run the form is marked unloaded at once but stays alive, so a handler that
    // called Unload() can still finish.
    EXPECT_FALSE(form.isNull());
    EXPECT_TRUE(form->IsUnloaded());
    // No event loop runs in this test, so the deferred deletion is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST(Form, EscapeRunsTheFormsHandlerInsteadOfReject)
{
    // May live on the stack: the handlers reached here only hide the form and never unload it.
    TestForm form;
    ModalHook hook([](QDialog& d) {
        PressEscape(&d);
    });
    RunModal(&form);
    EXPECT_EQ(form.Tag(), QStringLiteral("Cancel")); // the cancel button ran
    // The cancel button's handler hid the form inside the hook, so the runner had nothing left to
    // close.
    EXPECT_EQ(hook.LeftOpen(), 0);

    // Without a cancel button Esc does nothing: the form stays shown.
    form.setTag(QString());
    form.setCancelButton(nullptr);
    bool stillShown = false;
    // Takes over from the earlier hook, which is still in scope; the newest hook gets the dialog.
    ModalHook stay([&](QDialog& d) {
        PressEscape(&d);
        // Read inside the hook, because the runner hides a dialog that the hook leaves open.
        stillShown = d.isVisible();
    });
    RunModal(&form);
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(form.Tag(), QString());
}

TEST(Form, ControlsAndFormArePlacedInTwips)
{
    // 800 by 600 pixels are 12000 by 9000 twips. It must be set before the form is made, as the
    // constructor does the centring.
    ScreenMetrics::SetSizeForTests(QSize(800, 600));
    TestForm form;
    ScreenMetrics::SetSizeForTests(QSize());
    EXPECT_EQ(form.size(), QSize(235, 117));
    EXPECT_EQ(form.Width(), 3525);
    EXPECT_EQ(form.Height(), 1755);
    // (12000 - 3525) / 2 = 4237.5 twips = 282.5 px, (9000 - 1755) / 2 = 241.5 px: halves to even.
    EXPECT_EQ(form.pos(), QPoint(282, 242));
    // Left() answers from the whole pixel the form landed on: 282 * 15 = 4230 twips, not the
    // 4237.5 worked out.
    EXPECT_EQ(form.Left(), 282 * 15);
    EXPECT_EQ(form.cmdOk->objectName(), QStringLiteral("cmdOk"));
    EXPECT_EQ(form.cmdOk->text(), QStringLiteral("OK"));
    // Each measure divided by 15: 960, 1320, 1140 and 360 twips give 64, 88, 76 and 24 pixels.
    EXPECT_EQ(form.cmdOk->geometry(), QRect(64, 88, 76, 24));
    EXPECT_EQ(Caption(form.cmdAnnulla), QStringLiteral("Annulla"));
}

// A form framed as a dialog keeps the size it shows with, and each size it
// gives itself later in twips; one with a least size of its own, a palette
// and a form inside another window may be sized.
TEST(Form, AFormFramedAsADialogKeepsItsSizeUnlessItGivesItselfALeastSize)
{
    // A widget whose least and greatest sizes are equal cannot be resized by the user.
    const auto fixed = [](const QWidget& w) { return w.minimumSize() == w.maximumSize(); };
    TestForm dialog;
    dialog.show();
    EXPECT_TRUE(fixed(dialog));
    EXPECT_EQ(dialog.maximumSize(), dialog.size());
    // The limits fixed at the first showing have to move along with the new size, or they would
    // hold the form at its old width.
    dialog.SetSizeTwips(4500, 1755);
    EXPECT_EQ(dialog.Width(), 4500);
    EXPECT_TRUE(fixed(dialog));

    TestForm sizable;
    // Set before show(), since it is the showing that decides whether the size is fixed.
    sizable.setMinimumSize(100, 80);
    sizable.show();
    EXPECT_FALSE(fixed(sizable));

    TestForm palette;
    palette.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    palette.show();
    EXPECT_FALSE(fixed(palette));

    QWidget host;
    auto* inner = new TestForm;
    // Qt::Widget makes the form a plain child instead of a window, and the host now owns and
    // deletes it.
    inner->setParent(&host, Qt::Widget);
    host.show();
    EXPECT_FALSE(fixed(*inner));
}

TEST(Form, ActivationGivesTheArrowAndUnloadingTheHourglass)
{
    // Starts from the default, so the arrow seen in the hook must come from the form's activation.
    SetScreenPointer(MousePointer::Default);
    auto* form = new TestForm;
    MousePointer whileShown = MousePointer::Default;
    ModalHook hook([&](QDialog& d) {
        // Noted while the form is up, because unloading it changes the pointer again.
        whileShown = ScreenPointer();
        d.close();
    });
    RunModal(form);
    EXPECT_EQ(whileShown, MousePointer::Arrow);
    EXPECT_EQ(ScreenPointer(), MousePointer::Hourglass);
    // The pointer belongs to the whole application, so it is put back for the tests that follow.
    SetScreenPointer(MousePointer::Default);
}

TEST(ScreenPointer, OneOverrideSetAndChangedNotStacked)
{
    SetScreenPointer(MousePointer::Hourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetScreenPointer(MousePointer::Hourglass);
    SetScreenPointer(MousePointer::Arrow);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    // Qt keeps override cursors on a stack and a restore takes off one. Three sets came before, so
    // a null cursor after one reset shows that only one entry was ever there.
    SetScreenPointer(MousePointer::Default); // one reset undoes any number of sets
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ScreenPointer(), MousePointer::Default);
}

TEST(ScreenPointer, CustomPictureIsKeptAndPutBack)
{
    QImage picture(16, 12, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    SetScreenPointer(MousePointer::Hourglass);
    {
        // The point (40, 40) lies outside the 16 by 12 picture, so the hot spot falls back to its
        // centre, (8, 6).
        ScopedScreenPointer waiting(picture, QPoint(40, 40)); // a hot spot outside: the centre
        EXPECT_EQ(ScreenPointer(), MousePointer::Custom);
        EXPECT_EQ(ScreenPointerPicture(), picture);
        const QCursor* cursor = QGuiApplication::overrideCursor();
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor->hotSpot(), QPoint(8, 6));
        // The saved state must carry the picture as well as the kind of pointer, or the restore
        // after the arrow could not bring it back.
        const ScreenPointerState kept = SavedScreenPointer();
        SetScreenPointer(MousePointer::Arrow);
        RestoreScreenPointer(kept);
        EXPECT_EQ(ScreenPointerPicture(), picture);
    }
    // Leaving the block puts back the hourglass set before it, and the picture does not linger.
    EXPECT_EQ(ScreenPointer(), MousePointer::Hourglass);
    EXPECT_TRUE(ScreenPointerPicture().isNull());
    SetScreenPointer(QImage()); // no picture: the default pointer
    EXPECT_EQ(ScreenPointer(), MousePointer::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ControlArray, GrowsOnDemandAndKeepsItsElementsWhileTheHostLives)
{
    // On the heap, so that the test can delete it while the array still exists.
    auto* host = new QWidget;
    int made = 0;
    ControlArray<QRadioButton> optAlign("optAlign", [&](int index) {
        ++made;
        return new QRadioButton(QString::number(index), host);
    });
    // An adopted element does not come from the factory, which is why made is 1 and not 2 after
    // the loads below.
    optAlign.Adopt(0, new QRadioButton(host));
    QRadioButton* two = optAlign.Load(2);
    EXPECT_EQ(optAlign.Load(2), two); // loaded already: nothing happens
    EXPECT_EQ(made, 1);
    EXPECT_EQ(two->objectName(), QStringLiteral("optAlign(2)"));
    EXPECT_EQ(optAlign(0)->objectName(), QStringLiteral("optAlign(0)"));
    // Asking for an index in a gap gives null and loads nothing; only Load() makes an element
    // here.
    EXPECT_EQ(optAlign(1), nullptr);
    EXPECT_EQ(optAlign.Indexes(), (std::vector<int>{0, 2}));
    // The highest index in use, not the count less one: the two elements sit at 0 and 2.
    EXPECT_EQ(optAlign.UBound(), 2);
    EXPECT_EQ(host->findChild<QRadioButton*>("optAlign(2)"), two);

    try {
        optAlign.Load(-1);
        ADD_FAILURE() << "a negative index loaded";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::SubscriptOutOfRange);
    }
    ControlArray<QRadioButton> noFactory("optNone");
    EXPECT_THROW(noFactory.Load(1), Error);

    delete host;
    // The host deleted its children, and the array must drop them by itself instead of keeping
    // dangling pointers.
    EXPECT_EQ(optAlign.Count(), 0);
    EXPECT_EQ(optAlign.UBound(), -1);
}

TEST(ControlArray, AnElementMadeOnFirstUseComesWhenFirstAskedForAndStaysLikeOneBuiltWithTheForm)
{
    QWidget host;
    int made = 0;
    ControlArray<QLabel> mxwDatabase("mxwDatabase", [&](int) {
        ++made;
        return new QLabel(&host);
    });
    // Registers index 0 without running the factory; the element is made when it is first asked
    // for.
    mxwDatabase.AdoptOnFirstUse(0);
    EXPECT_EQ(mxwDatabase(-1), nullptr); // what IndexOf gives for a stranger
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(mxwDatabase.Indexes().empty()); // not made yet: nothing to walk
    EXPECT_TRUE(mxwDatabase.WaitsForFirstUse(0));

    QLabel* first = mxwDatabase(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->objectName(), QStringLiteral("mxwDatabase(0)"));
    EXPECT_FALSE(mxwDatabase.WaitsForFirstUse(0));
    EXPECT_EQ(mxwDatabase.Load(0), first);
    EXPECT_EQ(mxwDatabase.Load(1)->objectName(), QStringLiteral("mxwDatabase(1)"));
    // One call for index 0 on first use and one for Load(1); the Load(0) between them found the
    // element there.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(mxwDatabase.Indexes(), (std::vector<int>{0, 1}));
    try {
        // Made late, yet it counts as built with the form, so it is refused like an adopted
        // element.
        mxwDatabase.Unload(0);
        ADD_FAILURE() << "the element of the form was unloaded";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::CannotUnloadDesignControl);
    }

    // A factory that gives nothing leaves it unloaded, and asks once.
    int asked = 0;
    ControlArray<QLabel> none("mxwNone", [&](int) {
        ++asked;
        return static_cast<QLabel*>(nullptr);
    });
    EXPECT_EQ(none(-1), nullptr);
    EXPECT_EQ(asked, 0);
    none.AdoptOnFirstUse(0);
    EXPECT_FALSE(none.IsLoaded(0));
    EXPECT_EQ(none(0), nullptr);
    EXPECT_EQ(asked, 1);
    // Load() raises an error when the factory gives nothing, while the call operator above just
    // gives null.
    EXPECT_THROW(none.Load(1), Error);
}

TEST(ControlArray, UnloadFreesTheIndexAtOnceAndDeletesTheElementLater)
{
    QWidget host;
    ControlArray<QLabel> mxwText("mxwText", [&](int) { return new QLabel(&host); });
    mxwText.Adopt(0, new QLabel(&host));
    QPointer<QLabel> first = mxwText.Load(1);
    QLabel* second = mxwText.Load(2);
    EXPECT_EQ(mxwText.IndexOf(second), 2);

    mxwText.Unload(1);
    EXPECT_FALSE(mxwText.IsLoaded(1));
    ASSERT_TRUE(first); // still there until the event loop runs
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(first->objectName(), QString()); // no longer found by the set's name
    EXPECT_EQ(mxwText.IndexOf(first), -1);
    QLabel* again = mxwText.Load(1);
    // The first element still exists here, so the two addresses can be told apart; the new one
    // already bears the freed name.
    EXPECT_NE(again, first.data());
    EXPECT_EQ(again->objectName(), QStringLiteral("mxwText(1)"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);

    mxwText.Unload(5); // not loaded: nothing happens
    try {
        // Adopted elements belong to the form itself: unloading one raises an error and leaves it
        // loaded.
        mxwText.Unload(0);
        ADD_FAILURE() << "the element built with the form was unloaded";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::CannotUnloadDesignControl);
    }
    EXPECT_TRUE(mxwText.IsLoaded(0));
}
