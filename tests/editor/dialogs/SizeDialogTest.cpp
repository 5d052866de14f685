/*
 * Tests the position and size dialog through editor::classSize: a test fills in the object, hands
 * OnDialog a handler, and ShowDialog opens frmSize, inside which the handler runs. The object
 * keeps left, top, width and height in twips, while the form's boxes and bars work in pixels, so
 * the helpers convert both ways. After the dialog has closed, Modified and the values show what
 * was taken over. The last test drives a frmSize directly to check its setters.
 */
#include "tests/editor/dialogs/DialogsTestSupport.h"

#include "editor/dialogs/frmSize.h"
#include "editor/shell/classSize.h"

#include "platform/ui/ScrollBar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using dialogstest::RangeMessage;
using dialogstest::TypeAndLeave;
using dialogstest::TypeAndStay;
using editor::frmSize;

namespace {

constexpr int kTwips = 15;

class SizeDialogTest : public dialogstest::DialogsTest
{
protected:
    // An object at (x, y) of w x h pixels.
    void Place(int x, int y, int w, int h)
    {
        // The casts to 16 bits hold up to 2184 pixels, as 32767 / 15 is 2184.4; the largest
        // position used here, 1100, gives 16500.
        size.setLeft(qint16(x * kTwips));
        size.setTop(qint16(y * kTwips));
        size.setWidth(qint16(w * kTwips));
        size.setHeight(qint16(h * kTwips));
    }
    QList<int> Pixels() const
    {
        return {size.Left() / kTwips, size.top() / kTwips, size.Width() / kTwips, size.Height() / kTwips};
    }

    editor::classSize size;
};

TEST_F(SizeDialogTest, ShowsTheValuesAndHandsTypedOnesBack)
{
    Place(10, 20, 300, 200);
    OnDialog<frmSize>([](frmSize& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Dimensioni"));
        EXPECT_EQ(form.txtLeft->text(), QStringLiteral("10"));
        EXPECT_EQ(form.txtHeight->text(), QStringLiteral("200"));
        EXPECT_EQ(form.txtWidth->maxLength(), 4);
        EXPECT_FALSE(form.cmdOriginalDim->isEnabled());
        EXPECT_FALSE(form.cmdRestore->isEnabled()); // nothing stored yet
        // The bars run upside down: the top end is the largest value.
        EXPECT_EQ(form.vsbLeft->Min(), 1024);
        EXPECT_EQ(form.vsbLeft->Max(), 0);
        EXPECT_EQ(form.vsbTop->Min(), 768);
        TypeAndLeave(form.txtWidth, QStringLiteral("640"), form.txtHeight);
        EXPECT_EQ(form.vsbWidth->Value(), 640);
        form.vsbTop->setValue(form.vsbTop->Value() + 1); // the bar's up arrow
        EXPECT_EQ(form.txtTop->text(), QStringLiteral("21"));
        form.cmdOK->click();
    });
    size.ShowDialog();
    EXPECT_TRUE(size.Modified());
    EXPECT_EQ(Pixels(), QList<int>({10, 21, 640, 200}));
}

TEST_F(SizeDialogTest, OkAtOnceKeepsAnObjectBeyondTheBarsAndChangesNothingAsCancelDoes)
{
    // Documents reach 1280 x 1024: a window at 1100 pixels widens its bar.
    Place(1100, 900, 100, 50);
    OnDialog<frmSize>([](frmSize& form) {
        EXPECT_EQ(form.vsbLeft->Min(), 1100);
        EXPECT_EQ(form.txtTop->text(), QStringLiteral("900"));
        form.cmdOK->click();
    });
    size.ShowDialog();
    EXPECT_FALSE(size.Modified()); // OK without a change changes nothing
    EXPECT_EQ(Pixels(), QList<int>({1100, 900, 100, 50}));

    OnDialog<frmSize>([](frmSize& form) {
        form.vsbWidth->setValue(300);
        // Saving puts the current values, in pixels, into the slot: left 1100 and the new width
        // 300. Cancel then drops the width for the object but not for the slot.
        form.cmdSave->click();
        form.cmdCancel->click();
    });
    size.ShowDialog();
    EXPECT_FALSE(size.Modified());
    EXPECT_EQ(Pixels(), QList<int>({1100, 900, 100, 50}));
    // The slot stays with the caller whichever button closed the dialog.
    EXPECT_EQ(size.Stored().left, 1100);
    EXPECT_EQ(size.Stored().width, 300);
}

TEST_F(SizeDialogTest, AllZeroIsNotModified)
{
    OnDialog<frmSize>([](frmSize& form) { form.cmdOK->click(); });
    size.ShowDialog();
    EXPECT_FALSE(size.Modified());
}

TEST_F(SizeDialogTest, RecallAndOriginalSizeComeWithinTheRanges)
{
    Place(0, 0, 100, 100);
    // Units differ here: the minimum is given in twips, while the maximum, the original size and
    // the stored values are in pixels.
    size.setStored({1100, 800, 20, 30});
    size.setMaxWidth(1280);
    size.setMinHeight(10 * kTwips);
    size.setOriginalWidth(2000);
    size.setOriginalHeight(50);
    OnDialog<frmSize>([](frmSize& form) {
        EXPECT_TRUE(form.cmdRestore->isEnabled());
        EXPECT_TRUE(form.cmdOriginalDim->isEnabled());
        form.cmdOriginalDim->click();
        // The original 2000 x 50 is cut to the maximum width of 1280; the height of 50 fits.
        EXPECT_EQ(form.vsbWidth->Value(), 1280);
        EXPECT_EQ(form.vsbHeight->Value(), 50);
        EXPECT_EQ(form.vsbLeft->Value(), 0); // the position stays
        form.cmdRestore->click();
        // The object lies at 0, 0, so the position bars keep their usual ends, and the stored 1100
        // and 800 are cut to 1024 and 768.
        EXPECT_EQ(form.txtLeft->text(), QStringLiteral("1024"));
        EXPECT_EQ(form.txtTop->text(), QStringLiteral("768"));
        EXPECT_EQ(form.txtWidth->text(), QStringLiteral("20"));
        EXPECT_EQ(form.txtHeight->text(), QStringLiteral("30"));
        form.cmdOK->click();
    });
    size.ShowDialog();
    EXPECT_EQ(Pixels(), QList<int>({1024, 768, 20, 30}));
}

TEST_F(SizeDialogTest, OutOfRangeTextIsRefusedAndTheOldValueComesBack)
{
    struct Case
    {
        const char* name;
        const char* typed;
        int lower, upper;
    };
    const Case cases[] = {
        {"left beyond its bar", "2000", 0, 1024},
        {"width below its minimum", "5", 10, 1280},
        {"text", "abc", 10, 1280},
    };
    Place(7, 0, 40, 40);
    size.setMinWidth(10 * kTwips);
    size.setMaxWidth(1280);
    int asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts().AnswerMessage(platform::MsgResult::Ok);
        // The box to type in is chosen by the case name: a name starting with "left" goes to
        // txtLeft, any other to txtWidth. Renaming a case can therefore change what it tests.
        const bool left = QByteArray(c.name).startsWith("left");
        OnDialog<frmSize>([&](frmSize& form) {
            QLineEdit* box = left ? form.txtLeft : form.txtWidth;
            const QString before = box->text();
            TypeAndLeave(box, QString::fromLatin1(c.typed), form.txtHeight);
            EXPECT_EQ(box->text(), before);
            form.cmdCancel->click();
        });
        size.ShowDialog();
        ASSERT_EQ(prompts().Messages().size(), ++asked);
        EXPECT_EQ(prompts().Messages().last(), RangeMessage(c.lower, c.upper));
        EXPECT_EQ(prompts().Asked().back().icon, platform::MsgIcon::Exclamation);
    }
}

TEST_F(SizeDialogTest, EnterRunsTheFocusedBoxCheckFirstAndARefusalKeepsTheDialogOpen)
{
    Place(5, 5, 40, 40);
    prompts().AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmSize>([](frmSize& form) {
        // The focus stays in the box, so the check waits for Return. 1100 is above 1024: the
        // message appears, 40 comes back and the dialog stays open. The later 60 passes, which
        // leaves one message in all.
        TypeAndStay(form.txtHeight, QStringLiteral("1100"));
        QTest::keyClick(form.txtHeight, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.txtHeight->text(), QStringLiteral("40"));
        TypeAndStay(form.txtHeight, QStringLiteral("60"));
        form.cmdOK->click(); // a click leaves the focus in the box too
        EXPECT_FALSE(form.isVisible());
    });
    size.ShowDialog();
    EXPECT_EQ(prompts().Messages(), QStringList{RangeMessage(0, 1024)}); // the height limit of a document
    EXPECT_EQ(Pixels(), QList<int>({5, 5, 40, 60}));
}

TEST_F(SizeDialogTest, NegativeMembersAreRefusedWithAReport)
{
    // Same order as the setter calls below, since the messages are compared as an ordered list.
    const char* const members[] = {"MinWidth", "MaxWidth", "MinHeight", "MaxHeight",
                                   "SaveWidth", "SaveHeight", "OriginalWidth", "OriginalHeight"};
    frmSize* form = new frmSize;
    for (size_t i = 0; i < std::size(members); ++i)
        prompts().AnswerMessage(platform::MsgResult::Ok);
    form->setMinWidth(-1);
    form->setMaxWidth(-1);
    form->setMinHeight(-1);
    form->setMaxHeight(-1);
    form->setSaveWidth(-1);
    form->setSaveHeight(-1);
    form->setOriginalWidth(-1);
    form->setOriginalHeight(-1);
    QStringList expected;
    for (const char* member : members)
        expected << QStringLiteral("Errore interno:\nfrmSize.%1: valore non corretto").arg(QLatin1String(member));
    EXPECT_EQ(prompts().Messages(), expected);
    // The refused -1 leaves the usual range in place: with the bar upside down, Min is the upper
    // limit 1024 and Max the lower limit 0.
    EXPECT_EQ(form->vsbWidth->Min(), 1024);
    EXPECT_EQ(form->vsbHeight->Max(), 0);
    EXPECT_EQ(form->SaveWidth(), 0);
    form->Unload();
}

} // namespace
