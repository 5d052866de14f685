// The program's preferences and its dialog.
#include "ShowTestSupport.h"

#include "common/classAppEnvirom.h"
#include "editor/shell/classControlMove.h"
#include "show/Global.h"
#include "show/dialogs/frmPreferencies.h"
#include "show/frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace showtest;

namespace {

// Checks the preferences at three places that must agree: the ini text, the settings object the
// running program holds, and the grid of the editing surface. A test writes its ini keys before
// Start, because the program takes them up as it starts, and Stop followed by Start shows what
// survives a restart. The dialog is driven from inside its own modal run: WithDialog takes what to
// do with the open dialog first and the menu command that opens it second.
class Preferences : public ShowTest
{
protected:
    std::shared_ptr<common::classAppEnvirom> Settings() const
    {
        return common::App().Get<common::classAppEnvirom>();
    }
};

} // namespace

TEST_F(Preferences, WithoutTheSectionTheDefaultsHold)
{
    Start();
    EXPECT_EQ(Settings()->GraphEditor(), QString());
    EXPECT_EQ(Settings()->GridProp(), QStringLiteral("10,10,0"));
    EXPECT_FALSE(Settings()->DoBackup());
    // The surface's grid starts at 10 pixels without snapping.
    EXPECT_EQ(show::Program().ControlMove().GridX(), 150);
    // Steps are read in twips, 15 to the pixel, so 10 pixels give 150.
    EXPECT_EQ(show::Program().ControlMove().GridY(), 150);
    EXPECT_FALSE(show::Program().ControlMove().GridOn());
    Main().UpdateRestoreMenu();
    EXPECT_FALSE(Main().mnuFileRestore->isEnabled());
}

TEST_F(Preferences, OnlyNoTurnsBackupsOff)
{
    // The value is matched by exact case: "no" leaves backups on just as "Yes" does. A missing key
    // is another matter and means off, as the test before this shows.
    for (const auto& [value, on] : {std::pair{"No", false}, std::pair{"no", true}, std::pair{"Yes", true}}) {
        SetIni(QStringLiteral("DoBackup"), QString::fromLatin1(value));
        Start();
        EXPECT_EQ(Settings()->DoBackup(), on) << value;
        Stop();
    }
}

TEST_F(Preferences, ConfirmedDialogWritesTheGridAndTheBackup)
{
    // The key holds the step across, the step down and the snap flag, so the dialog must open with
    // 20, 30 and a tick.
    SetIni(QStringLiteral("GridProp"), QStringLiteral("20,30,1"));
    Start();
    NewSlide(QStringLiteral("p/Diapo.ply"));
    Main().UpdateRestoreMenu();
    EXPECT_FALSE(Main().mnuFileRestore->isEnabled());
    // The key's grid is read, but the surface starts at 10 pixels.
    EXPECT_EQ(show::Program().ControlMove().GridX(), 150);
    WithDialog(
        [](QDialog& dialog) {
            auto& form = dynamic_cast<show::frmPreferencies&>(dialog);
            EXPECT_EQ(form.txtGridX->text(), QStringLiteral("20"));
            EXPECT_EQ(form.txtGridY->text(), QStringLiteral("30"));
            EXPECT_TRUE(form.chkGrid->isChecked());
            form.txtGridX->setText(QStringLiteral("15"));
            form.txtGridY->setText(QStringLiteral("15"));
            // Backups are off without their key, so one click turns them on.
            form.chkBackup->click();
            form.cmdOk->click();
        },
        [&] { Main().mnuOptionsPreferencies->trigger(); });
    // The steps are written with a blank in front, the flag without one.
    EXPECT_TRUE(IniText().contains(QStringLiteral("GridProp= 15, 15,1")));
    EXPECT_TRUE(IniText().contains(QStringLiteral("DoBackup=Yes")));
    // On OK the surface takes the new step at once: 15 pixels of 15 twips are 225.
    EXPECT_EQ(show::Program().ControlMove().GridX(), 225);
    EXPECT_EQ(show::Program().ControlMove().GridY(), 225);
    EXPECT_TRUE(show::Program().ControlMove().GridOn());
    // The restore command is enabled without another call of UpdateRestoreMenu, so OK has to
    // refresh it.
    EXPECT_TRUE(Main().mnuFileRestore->isEnabled());
    Stop();
    // Still in force after a restart.
    Start();
    EXPECT_TRUE(Settings()->DoBackup());
}

TEST_F(Preferences, CancelledDialogChangesNothing)
{
    Start();
    // The whole text is kept, so a write to a key not named here would show as well.
    const QString before = IniText();
    WithDialog(
        [](QDialog& dialog) {
            auto& form = dynamic_cast<show::frmPreferencies&>(dialog);
            form.chkBackup->click();
            form.cmdCancel->click();
        },
        [&] { Main().mnuOptionsPreferencies->trigger(); });
    EXPECT_EQ(IniText(), before);
    EXPECT_FALSE(Settings()->DoBackup());
}

TEST_F(Preferences, AGridStepOfNoughtMovesByOnePixel)
{
    Start();
    WithDialog(
        [](QDialog& dialog) {
            auto& form = dynamic_cast<show::frmPreferencies&>(dialog);
            form.txtGridX->setText(QStringLiteral("0"));
            form.txtGridY->setText(QStringLiteral("0"));
            form.chkGrid->setChecked(true);
            // Two clicks take the tick off and put it back, so the flag is still 1 at OK.
            form.chkGrid->click();
            form.chkGrid->click();
            form.cmdOk->click();
        },
        [&] { Main().mnuOptionsPreferencies->trigger(); });
    // The file keeps the nought as typed; the least step of one pixel, 15 twips, is applied to the
    // surface alone.
    EXPECT_TRUE(IniText().contains(QStringLiteral("GridProp= 0, 0,1")));
    EXPECT_EQ(show::Program().ControlMove().GridX(), 15);
    EXPECT_EQ(show::Program().ControlMove().GridY(), 15);
    EXPECT_TRUE(show::Program().ControlMove().GridOn());
}
