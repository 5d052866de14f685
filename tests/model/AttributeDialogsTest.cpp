// ShowDialog of the records: what each fills in, what a confirmed dialog
// gives back (through the setters), and that a cancel changes nothing.
#include "ModelTestSupport.h"

#include "model/classFxBorder.h"
#include "model/classFxEffect.h"
#include "model/classGradient.h"
#include "model/classMxEffect.h"
#include "model/classZoom.h"

#include "common/AppContext.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace model;
using modeltest::Written;
using RecordDialogs = modeltest::ProgramTest;

// Opens one dialog of each record with no script, so ShowDialog has to fill the dialog, see the
// cancel and leave the record as it was.
TEST_F(RecordDialogs, CancelLeavesEveryRecordUnchanged)
{
    modeltest::DialogScope dialogs; // nothing scripted: every dialog is cancelled
    classGradient gradient;
    gradient.Initialize();
    classFxBorder border;
    border.Initialize();
    classFxEffect effect;
    effect.Initialize();
    classMxEffect entrance;
    entrance.Initialize();
    classZoom zoom;
    zoom.Initialize();
    // The written bytes serve as a snapshot: one comparison covers the stored fields of all five
    // records without naming each getter.
    const QByteArray before = Written(gradient) + Written(border) + Written(effect) + Written(entrance) + Written(zoom);

    gradient.ShowDialog();
    border.ShowDialog();
    effect.ShowDialog(true);
    entrance.ShowDialog();
    zoom.ShowDialog();

    // Five dialogs did open, so the unchanged bytes below come from the cancel and not from a
    // ShowDialog that returned early.
    EXPECT_EQ(dialogs->shown, 5);
    EXPECT_EQ(Written(gradient) + Written(border) + Written(effect) + Written(entrance) + Written(zoom), before);
    EXPECT_FALSE(gradient.Modified() || border.Modified() || effect.Modified() || entrance.Modified() || zoom.Modified());
}

TEST_F(RecordDialogs, WithoutDialogsShowDialogIsEmpty)
{
    // A program that has none of these dialogs on purpose.
    classGradient gradient;
    gradient.Initialize();
    // With the dialog service taken out, ShowDialog has to return normally and must not mark the
    // record as changed.
    testsupport::InstalledServices().dialogs = NoService;
    gradient.ShowDialog();
    EXPECT_FALSE(gradient.Modified());

    // A program whose variant disables dialogs never opens them.

    modeltest::DialogScope dialogs;
    // The flag is reached through the application object and does not belong to this test, which
    // is why it is set back before the count is checked.
    common::App().variant().dialogsEnabled = false;
    gradient.ShowDialog();
    common::App().variant().dialogsEnabled = true;
    EXPECT_EQ(dialogs->shown, 0);
}

// Two rounds on the same gradient: a typed number within the range is taken, then one outside it
// is refused and the first one stays.
TEST_F(RecordDialogs, GradientTypedStepsGoThroughTheSetter)
{
    modeltest::DialogScope dialogs;
    classGradient gradient;
    gradient.Initialize();
    // The script runs on the dialog that ShowDialog has already filled. It plays the user's edits,
    // and returning true confirms the dialog.
    dialogs->gradient = [](GradientDialog& d) {
        d.lblStartColor = 0x00FF00;
        d.txtSteps = QStringLiteral("32");
        d.cboStyle = 5;
        return true;
    };
    gradient.ShowDialog();
    EXPECT_EQ(dialogs->gradientShown.vsbSteps, 16);
    // gradientShown holds the dialog as it was filled, before the script's edits: the start colour
    // is still the default 0xFF0000, not the 0x00FF00 set by the script.
    EXPECT_EQ(dialogs->gradientShown.lblStartColor, 0xFF0000);
    EXPECT_TRUE(gradient.Modified());
    EXPECT_EQ(gradient.StartColor(), 0x00FF00);
    // The text decides, not the scroll bar: the script leaves vsbSteps at 16 and types 32, and the
    // record gets 32.
    EXPECT_EQ(gradient.Steps(), 32);
    EXPECT_EQ(gradient.Style(), 5);

    modeltest::Reports reports;
    dialogs->gradient = [](GradientDialog& d) {
        d.txtSteps = QStringLiteral("1000");
        return true;
    };
    gradient.ShowDialog();
    // 1000 is above the limit of 256, so the setter keeps the 32 from the first round and reports
    // once.
    EXPECT_EQ(gradient.Steps(), 32);
    EXPECT_EQ(reports.Texts(), QStringList{QStringLiteral("classGradient.Steps: valore non corretto")});
}

TEST_F(RecordDialogs, BorderReadsWidthsFromTheirTexts)
{
    modeltest::DialogScope dialogs;
    classFxBorder border;
    border.Initialize();
    // Three widths are typed, the middle one outside its range, to show that one refused value
    // does not hold up the others.
    dialogs->border = [](FxBorderDialog& d) {
        d.txtBorderWidth = QStringLiteral("12");
        d.txtInnerWidth = QStringLiteral("0"); // refused
        d.txtOuterWidth = QStringLiteral("4");
        d.lblOuterColor2 = 0x0000FF;
        d.cboInnerStyle = 2;
        return true;
    };
    modeltest::Reports reports;
    border.ShowDialog();
    EXPECT_EQ(dialogs->borderShown.vsbInnerWidth, 1);
    EXPECT_EQ(dialogs->borderShown.lblInnerColor1, 0x808080);
    EXPECT_EQ(border.BorderWidth(), 12);
    // The typed 0 is refused and the default 1 stays, while the outer width, colour and inner
    // style are still taken.
    EXPECT_EQ(border.InnerWidth(), 1);
    EXPECT_EQ(border.OuterWidth(), 4);
    EXPECT_EQ(border.OuterColor2(), 0xFF);
    EXPECT_EQ(border.InnerStyle(), 2);
    // Comparing the whole list also proves that the accepted values caused no message.
    EXPECT_EQ(reports.Texts(), QStringList{QStringLiteral("classFxBorder.InnerWidth: valore non corretto")});
}

// One effect goes through three dialogs in a row, and each round starts from the values the round
// before left behind.
TEST_F(RecordDialogs, FxEffectPreviewWinsWhenFurtherSettingsAreOn)
{
    modeltest::DialogScope dialogs;
    classFxEffect effect;
    effect.Initialize();
    effect.setTEffectEnabled(true);

    // Main settings only: list and sliders.
    dialogs->effect = [](FxEffectDialog& d) {
        d.lstEffectType = 40;
        d.sldDelay = 20;
        d.sldGrain = 8;
        return true;
    };
    effect.ShowDialog(false);
    // A reference, not a copy: the next ShowDialog refills effectShown, so the checks on shown
    // must stay ahead of it.
    const FxEffectDialog& shown = dialogs->effectShown;
    // The argument of ShowDialog decides whether the further settings can be reached: false here,
    // true in the next round.
    EXPECT_FALSE(shown.cmdMoreEnabled);
    EXPECT_TRUE(shown.TEffectEnabled);
    EXPECT_EQ(shown.txtDelay, QStringLiteral("10"));
    EXPECT_EQ(shown.txtGrain, QStringLiteral("5"));
    // EffectMoreEnabled stays off in this round, so the values come from the list and the sliders:
    // 40, 20 and 8.
    EXPECT_EQ(effect.MEffect(), 40);
    EXPECT_EQ(effect.MDelay(), 20);
    EXPECT_EQ(effect.MGrain(), 8);
    EXPECT_FALSE(effect.EffectMoreEnabled());

    // Further settings: the preview gives the values; a wand that is off is
    // stored with width 0; TStyle 0 takes only the start colour.
    dialogs->effect = [](FxEffectDialog& d) {
        // The list says 1 and the preview 77. With the further settings on, 77 must win.
        d.lstEffectType = 1;
        d.EffectMoreEnabled = true;
        d.fxiPreview.MEffect = 77;
        d.fxiPreview.MGrain = 3;
        d.fxiPreview.MDelay = 30;
        d.fxiPreview.DMode = 2;
        d.fxiPreview.DEffect1 = 5;
        d.fxiPreview.TStyle = 0;
        d.fxiPreview.TGColor1 = 0x0000FF;
        d.fxiPreview.TGSteps = 99;
        d.fxiPreview.WandEnabled = false;
        d.fxiPreview.WandWidth = 9;
        return true;
    };
    effect.ShowDialog(true);
    EXPECT_TRUE(dialogs->effectShown.cmdMoreEnabled);
    EXPECT_EQ(effect.MEffect(), 77);
    EXPECT_EQ(effect.MGrain(), 3);
    EXPECT_EQ(effect.MDelay(), 30);
    EXPECT_EQ(effect.DMode(), 2);
    EXPECT_EQ(effect.DEffect1(), 5);
    EXPECT_EQ(effect.TGColor1(), 0xFF);
    // The preview's 99 steps are dropped because TStyle is 0, so the default 16 stays, although
    // TGColor1 was taken.
    EXPECT_EQ(effect.TGSteps(), 16);
    EXPECT_EQ(effect.WandWidth(), 0);

    // Shown again: the preview gets the further settings, a wand that is
    // off with width 1.
    dialogs->effect = nullptr;
    effect.ShowDialog(true);
    EXPECT_TRUE(dialogs->effectShown.EffectMoreEnabled);
    EXPECT_EQ(dialogs->effectShown.fxiPreview.DMode, 2);
    // The stored width 0 is shown as 1. This changes only what the dialog displays, as the dialog
    // is cancelled.
    EXPECT_EQ(dialogs->effectShown.fxiPreview.WandWidth, 1);
    // The flag is false after this cancelled dialog even though the confirmed ones before it
    // changed the values, so it speaks of the last dialog, not of the record's whole life.
    EXPECT_FALSE(effect.Modified());
}

// In this dialog txtGrain carries the time and lstEffectType the mode.
TEST_F(RecordDialogs, EntranceEffectTimeTextIsChecked)
{
    modeltest::DialogScope dialogs;
    classMxEffect entrance;
    entrance.Initialize();
    dialogs->entrance = [](MxEffectDialog& d) {
        d.txtGrain = QStringLiteral("4");
        d.lstEffectType = 26;
        return true;
    };
    entrance.ShowDialog();
    EXPECT_EQ(dialogs->entranceShown.txtGrain, QStringLiteral("10"));
    EXPECT_EQ(entrance.Time(), 4);
    EXPECT_EQ(entrance.Mode(), 26);
    EXPECT_TRUE(entrance.Modified());

    modeltest::Reports reports;
    dialogs->entrance = [](MxEffectDialog& d) {
        d.txtGrain = QStringLiteral("-3");
        return true;
    };
    entrance.ShowDialog();
    // -3 is refused, so the 4 from the first dialog stays.
    EXPECT_EQ(entrance.Time(), 4);
    EXPECT_EQ(reports.Texts(), QStringList{QStringLiteral("classMxEffect.Time: invalid time")});

    // A mode the list does not hold shows as none.
    entrance.setMode(45);
    dialogs->entrance = nullptr;
    entrance.ShowDialog();
    EXPECT_EQ(dialogs->entranceShown.lstEffectType, 0);
    // The 0 shown for the unknown mode is not written back: after the cancel the record still
    // holds 45.
    EXPECT_EQ(entrance.Mode(), 45);
}

TEST_F(RecordDialogs, ZoomFillsOptionsWithinRangeAndChecksTheFactor)
{
    modeltest::DialogScope dialogs;
    QWidget viewer;
    classZoom zoom;
    zoom.Initialize();
    zoom.setWinImage(&viewer);
    // These setters take values the dialog cannot show, so the filling of the dialog has to bring
    // them into range itself.
    zoom.setZoomMode(9);   // no such option button
    zoom.setMoveMode(-1);
    zoom.setGlassesHeight(5); // below the scroll bar's range
    zoom.ShowDialog();
    const ZoomDialog& shown = dialogs->zoomShown;
    EXPECT_EQ(shown.WinImage.data(), &viewer);
    EXPECT_EQ(shown.OptZoomMode, 0);
    EXPECT_EQ(shown.optMoveMode, 0);
    EXPECT_EQ(shown.vsbHeight, 20);
    EXPECT_EQ(shown.vsbFactor, 100);
    // Only the dialog's copy was corrected; the record keeps its 9 after the cancel.
    EXPECT_EQ(zoom.ZoomMode(), 9);
    EXPECT_FALSE(zoom.Modified());

    modeltest::Reports reports;
    dialogs->zoom = [](ZoomDialog& d) {
        d.optActionMode = 3;
        d.OptZoomMode = 3;
        d.chkActive = true;
        d.vsbFactor = 0; // the scroll bar allows it, the factor does not
        d.vsbWidth = 150;
        d.vsbMoveStep = 4;
        return true;
    };
    zoom.ShowDialog();
    EXPECT_TRUE(zoom.Modified());
    EXPECT_EQ(zoom.ActionMode(), 3);
    EXPECT_EQ(zoom.ZoomMode(), 3);
    EXPECT_TRUE(zoom.Active());
    // The 0 from the scroll bar is refused and 100 stays. The other edits are still taken, and the
    // record counts as modified.
    EXPECT_EQ(zoom.Factor(), 100);
    EXPECT_EQ(zoom.GlassesWidth(), 150);
    EXPECT_EQ(zoom.MoveStep(), 4);
    EXPECT_EQ(reports.Texts(), QStringList{QStringLiteral("classZoom.Factor: valore non corretto")});
}
