/*
 * Exercises the zoom dialog against a zoom model and a viewer object: values going in and out, the
 * preview on the viewer, the rules that tie the initial zoom to the permitted mouse actions, and
 * the ranges of the number boxes. Each test prepares the model, registers a block with OnDialog,
 * opens the dialog with ShowDialog and then reads the model or the recorded messages. The action
 * mode decides which tabs are enabled, and together with the zoom mode it decides whether the
 * initial zoom may be switched off.
 */
#include "tests/editor/dialogs/DialogsTestSupport.h"

#include "editor/dialogs/frmZoom.h"
#include "model/classZoom.h"

#include "platform/ui/ScrollBar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using dialogstest::RangeMessage;
using dialogstest::TypeAndLeave;
using editor::frmZoom;

namespace {

const QString kZoomNeedsIt = QStringLiteral("Per attivare lo zoom con il mouse è necessario impostare uno zoom iniziale");
const QString kMoveNeedsIt = QStringLiteral("Per attivare lo spostamento è necessario impostare uno zoom iniziale");

class ZoomDialogTest : public dialogstest::DialogsTest
{
protected:
    ZoomDialogTest()
    {
        zoom.setWinImage(&viewer);
        zoom.setActionMode(0);
        zoom.setZoomMode(0);
        zoom.setActive(false);
        zoom.setFactor(150);
        zoom.setGlassesWidth(60);
        zoom.setGlassesHeight(50);
        zoom.setGlassesFactor(200);
        zoom.setMoveStep(3);
    }
    // A plain QObject is enough as viewer, because the tests read the preview from it as the
    // dynamic properties ZoomActive and ZoomFactor. It is declared before the zoom that is given
    // its address, so it is destroyed after it.
    QObject viewer;
    model::classZoom zoom;
};

TEST_F(ZoomDialogTest, ValuesInAndOutAndTheInitialZoomShownAtOnce)
{
    OnDialog<frmZoom>([this](frmZoom& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Zoom"));
        EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(form.tabZoom->currentIndex(), 0);
        EXPECT_EQ(form.chkActive->text(), QStringLiteral("Zoom iniziale del                    %"));
        EXPECT_EQ(form.txtFactor->text(), QStringLiteral("150"));
        EXPECT_FALSE(form.txtFactor->isEnabled());
        // Nothing permitted: the other tabs are off, the initial zoom is free.
        EXPECT_FALSE(form.tabZoom->isTabEnabled(1));
        EXPECT_FALSE(form.tabZoom->isTabEnabled(2));
        form.chkActive->click();
        EXPECT_TRUE(viewer.property("ZoomActive").toBool());
        EXPECT_EQ(viewer.property("ZoomFactor").toInt(), 150);
        // One small change of the scroll bar moves the factor by 5, from 150 to 155, and the
        // viewer follows while the dialog is still open, before OK.
        form.vsbFactor->setValue(form.vsbFactor->Value() + form.vsbFactor->SmallChange());
        EXPECT_EQ(viewer.property("ZoomFactor").toInt(), 155);
        form.chkActive->click();
        EXPECT_FALSE(viewer.property("ZoomActive").toBool());
        form.optActionMode(1)->click();
        EXPECT_TRUE(form.tabZoom->isTabEnabled(1));
        EXPECT_FALSE(form.tabZoom->isTabEnabled(2));
        form.OptZoomMode(3)->click();
        EXPECT_TRUE(form.txtGlassesFactor->isEnabled());
        EXPECT_FALSE(form.chkActive->isChecked()); // the magnifier needs no initial zoom
        form.vsbWidth->setValue(120);
        form.cmdOk->click();
    });
    zoom.ShowDialog();
    EXPECT_TRUE(zoom.Modified());
    EXPECT_EQ(zoom.ActionMode(), 1);
    EXPECT_EQ(zoom.ZoomMode(), 3);
    // The factor is stored even though the initial zoom was switched off again, so Factor and
    // Active are independent. MoveStep was not touched and keeps its 3.
    EXPECT_EQ(zoom.Factor(), 155);
    EXPECT_EQ(zoom.GlassesWidth(), 120);
    EXPECT_EQ(zoom.MoveStep(), 3);
    EXPECT_FALSE(zoom.Active());

    // Cancel must drop the newly chosen mode 3; the model keeps the 1 stored by the first dialog.
    OnDialog<frmZoom>([](frmZoom& form) {
        form.optActionMode(3)->click();
        form.cmdCancel->click();
    });
    zoom.ShowDialog();
    EXPECT_FALSE(zoom.Modified());
    EXPECT_EQ(zoom.ActionMode(), 1);
}

TEST_F(ZoomDialogTest, AnInitialZoomIsKeptWhereMouseZoomOrMovingNeedIt)
{
    struct Case
    {
        const char* name;
        int action, type;
        QString message; // empty: the box may be cleared
    };
    const Case cases[] = {
        {"moving", 2, 0, kMoveNeedsIt},
        {"both with the manual click: only the message on moving", 3, 1, kMoveNeedsIt},
        {"zoom with the automatic click", 1, 2, kZoomNeedsIt},
        {"zoom by area", 1, 0, QString()},
        {"nothing permitted", 0, 1, QString()},
    };
    QStringList expected;
    for (const Case& c : cases) {
        // An answer is queued just for the cases that show a message. The final comparison covers
        // the whole list in order, so a message in one of the free cases would fail the test too.
        if (!c.message.isEmpty()) {
            prompts().AnswerMessage(platform::MsgResult::Ok);
            expected << c.message;
        }
        zoom.setActionMode(c.action);
        zoom.setZoomMode(c.type);
        zoom.setActive(true);
        OnDialog<frmZoom>([&](frmZoom& form) {
            // The initial zoom starts checked, so this click tries to clear it. A refusal leaves
            // the box checked and the factor editable; otherwise both go off together.
            form.chkActive->click();
            EXPECT_EQ(form.chkActive->isChecked(), !c.message.isEmpty()) << c.name;
            EXPECT_EQ(form.txtFactor->isEnabled(), !c.message.isEmpty()) << c.name;
            form.cmdCancel->click();
        });
        zoom.ShowDialog();
    }
    EXPECT_EQ(prompts().Messages(), expected);
    EXPECT_EQ(prompts().Asked().at(0).icon, platform::MsgIcon::Information);
}

TEST_F(ZoomDialogTest, ChoosingModesChecksTheInitialZoom)
{
    // The model starts with mode 0 and no initial zoom. Choosing the moving mode checks the box by
    // itself and asks nothing, whereas clearing it afterwards would bring the message of the
    // previous test.
    OnDialog<frmZoom>([](frmZoom& form) {
        form.optActionMode(2)->click(); // moving
        EXPECT_TRUE(form.chkActive->isChecked());
        EXPECT_TRUE(form.tabZoom->isTabEnabled(2));
        EXPECT_FALSE(form.tabZoom->isTabEnabled(1));
        form.cmdOk->click();
    });
    zoom.ShowDialog();
    EXPECT_TRUE(zoom.Active());
    EXPECT_EQ(zoom.ActionMode(), 2);
}

TEST_F(ZoomDialogTest, NumbersOutOfRangeAreRefusedAndAFactorOfZeroCannotBeEntered)
{
    zoom.setActive(true);
    zoom.setActionMode(3); // every tab enabled
    struct Case
    {
        // A pointer to member names the box, since the form does not exist yet when the table is
        // built.
        QLineEdit* frmZoom::*box;
        const char* typed;
        int lower, upper;
    };
    const Case cases[] = {
        {&frmZoom::txtFactor, "0", 1, 1000},
        {&frmZoom::txtWidth, "201", 20, 200},
        {&frmZoom::txtGlassesFactor, "5", 10, 1000},
        {&frmZoom::txtMoveStep, "11", 1, 10},
        {&frmZoom::txtHeight, "alto", 20, 200},
    };
    QStringList expected;
    for (const Case& c : cases) {
        prompts().AnswerMessage(platform::MsgResult::Ok);
        expected << RangeMessage(c.lower, c.upper);
    }
    OnDialog<frmZoom>([&](frmZoom& form) {
        // The magnifier's boxes can be edited in this zoom mode; the first test sees its factor
        // box enabled after the same click.
        form.OptZoomMode(3)->click();
        for (const Case& c : cases) {
            QLineEdit* box = form.*c.box;
            // The page holding the box is brought to the front first, because a widget on a hidden
            // tab page cannot take the keyboard focus, and the check depends on the box gaining
            // and losing it.
            for (int tab = 0; tab < form.tabZoom->count(); ++tab)
                if (form.tabZoom->widget(tab)->isAncestorOf(box))
                    form.tabZoom->setCurrentIndex(tab);
            const QString before = box->text();
            // Focus moves to a radio button of the same page, so leaving the box does not require
            // changing the tab. A refused entry, such as 0 where the range is 1 to 1000 or a word
            // instead of a number, gives way to the former text.
            TypeAndLeave(box, QString::fromLatin1(c.typed), form.tabZoom->currentWidget()->findChild<QRadioButton*>());
            EXPECT_EQ((form.*c.box)->text(), before) << c.typed;
        }
        form.cmdOk->click();
    });
    zoom.ShowDialog();
    EXPECT_EQ(prompts().Messages(), expected);
    EXPECT_EQ(zoom.Factor(), 150);
}

} // namespace
