// The whole editing flow of slide objects on the real window: dialogs
// through the object menus, saving and reopening.
#include "ShowTestSupport.h"

#include "model/classFXSound.h"
#include "model/classMovement.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjText.h"
#include "model/classPlyDocument.h"
#include "show/dialogs/frmFXSound.h"
#include "show/dialogs/frmTextProp.h"
#include "show/frmMain.h"
#include "show/frmPlayer.h"
#include "show/Presentations.h"
#include "show/frmPresent.h"
#include "show/dialogs/frmBackgProp.h"
#include "platform/core/Clock.h"
#include "platform/core/IniFile.h"
#include "platform/shell/RecordingOpener.h"
#include "platform/ui/HelpWindow.h"
#include "platform/sound/Mixer.h"
#include "platform/ui/ScrollBar.h"
#include "runtime/MxSlide.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace showtest;

namespace {

// Runs the editor as a user would, through menus, dialogs and mouse clicks, and checks the result
// in the model, on the stage and in the player. One test follows F1 from a text dialog to its help
// page. The other builds a slide, saves it, reopens it in a restarted program and plays it in a
// presentation, so each stage relies on the files and positions left by the one before. The
// fixture changes the static movement pace for the length of a test and puts it back afterwards.
class ObjectFlow : public ShowTest
{
protected:
    ObjectFlow() { model::classMovement::SetPace(1, 0); }
    ~ObjectFlow() override { model::classMovement::SetPace(m_step, m_empty); }

    // A fixture file copied into the test's folder.
    QString Fixture(const QString& name, const QString& into)
    {
        const QString target = Host(into);
        // QFile::copy does not overwrite, so a leftover target would make the copy fail.
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QStringLiteral(SHOW_FIXTURES "/") + name, target));
        return Suite(into);
    }

    void Click(int x, int y)
    {
        Press(x, y);
        Release(x, y);
    }

private:
    // Member initialisers run before the constructor's body, so these two hold the pace from
    // before SetPace(1, 0), and the destructor can restore it.
    int m_step = model::classMovement::StepMilliseconds();
    int m_empty = model::classMovement::EmptyPassMilliseconds();
};

} // namespace

TEST_F(ObjectFlow, F1InTheTextDialogOpensThePageOfItsKind)
{
    platform::shell::RecordingOpener desktop;
    // Points the program at the test's folder, where the help page is written next; both are in
    // place before Start.
    platform::WriteProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"), Suite(QString()),
                                 QStringLiteral("Brevano.ini"));
    Write(QStringLiteral("Help/Show/310.html"), "<html></html>");
    Start();
    NewSlide(QStringLiteral("aiuto/Diapo.ply"));
    Main().mnuInsertRotattext->trigger();
    Click(25, 25);
    QString shown;
    WithDialog(
        [&](QDialog& dialog) {
            // The key goes to the focused control, as real typing would, or to the dialog itself
            // when nothing has the focus.
            QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_F1);
            // Without a help window the path stays empty and the last check fails, instead of a
            // null pointer being followed.
            if (platform::HelpWindowBrowser())
                shown = platform::HelpWindowBrowser()->source().toLocalFile();
            dialog.reject();
        },
        [&] { Main().mnuObjectsText->trigger(); });
    // The page belongs in the program's own help window, so nothing may be handed to the desktop.
    EXPECT_TRUE(desktop.Calls().empty());
    EXPECT_EQ(QFileInfo(shown), QFileInfo(Host(QStringLiteral("Help/Show/310.html"))));
}

TEST_F(ObjectFlow, DialogsSavingReopeningAndAPresentationRun)
{
    Start();
    NewSlide(QStringLiteral("flusso/Diapo.ply"));
    // 12000 twips at 15 to the pixel are the 800 pixels of the slide's width.
    ASSERT_EQ(Object(1)->Width(), 12000);

    // A moving text given its movement in its dialog.
    Main().mnuInsertMovingtext->trigger();
    Click(25, 25);
    ASSERT_EQ(show::Program().SelectedObject, 2);
    WithDialog(
        [](QDialog& dialog) {
            auto& form = dynamic_cast<show::dialogs::frmTextProp&>(dialog);
            form.tabProperties->setCurrentIndex(6);
            form.cboMovMode->setCurrentIndex(1);
            EXPECT_EQ(form.cboMovMode->currentText(), QStringLiteral("1 - Sinistra verso destra"));
            form.cmdOk->click();
        },
        [&] { Main().mnuObjectsText->trigger(); });
    auto text = std::dynamic_pointer_cast<model::classMxObjText>(Object(2));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->MoveEffect().MoveMode(), 1);

    // An image with a sound that the slide waits for.
    const QString picture = Fixture(QStringLiteral("cerchio.bmp"), QStringLiteral("flusso/cerchio.bmp"));
    const QString wave = Fixture(QStringLiteral("campana.wav"), QStringLiteral("flusso/campana.wav"));
    AnswerFileDialog(picture, [&] { Main().mnuInsertImage->trigger(); });
    ASSERT_EQ(Slide()->Count(), 3);
    // Twips become pixels, and 10 more land inside the image rather than on its edge: a Left of
    // 1500 would give 110.
    const int x = Object(3)->Left() / 15 + 10;
    const int y = Object(3)->top() / 15 + 10;
    Click(x, y);
    ASSERT_EQ(show::Program().SelectedObject, 3);
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<show::dialogs::frmFXSound&>(dialog);
            AnswerFileDialog(wave, [&] { form.cmbSound->click(); });
            EXPECT_EQ(form.txtFrequency->text(), QStringLiteral("22"));
            form.tabProperties->setCurrentIndex(1);
            form.optSuono->click();
            form.CmbOK->click();
        },
        [&] { Main().mnuObjectsSound->trigger(); });
    EXPECT_EQ(Object(3)->FXSound().SndFile(), QStringLiteral("campana.wav"));
    // A delay of -1 stands for waiting until the sound ends; optSuono set it.
    EXPECT_EQ(Object(3)->FXSound().Delay(), -1);
    EXPECT_TRUE(Slide()->Modified());

    Main().mnuFileSave->trigger();
    EXPECT_FALSE(Slide()->Modified());
    // Taken after saving, to be compared pixel by pixel with the stage of the reopened slide.
    const QImage before = Stage();
    ASSERT_FALSE(before.isNull());
    const QString file = Suite(QStringLiteral("flusso/Diapo.ply"));

    // A fresh program reopens the slide as it was.
    Stop();
    Start(file);
    ASSERT_EQ(Slide()->Count(), 3);
    auto reopened = std::dynamic_pointer_cast<model::classMxObjText>(Object(2));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->ObjType(), model::SlideObject::KindMovingText);
    EXPECT_EQ(reopened->MoveEffect().MoveMode(), 1);
    auto image = std::dynamic_pointer_cast<model::classMxObjImage>(Object(3));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->FileName(), QStringLiteral("cerchio.bmp"));
    EXPECT_EQ(image->FXSound().SndFile(), QStringLiteral("campana.wav"));
    EXPECT_EQ(image->FXSound().Delay(), -1);
    EXPECT_EQ(image->FXSound().Frequency(), 22);
    EXPECT_EQ(Stage(), before);
    // Both places are worked out now, while this slide is the current one; the sampler needs them
    // after NewSlide has replaced it.
    const QRect imagePlace(image->Left() / 15, image->top() / 15, image->Width() / 15, image->Height() / 15);
    const QRect textPlace(reopened->Left() / 15, reopened->top() / 15, reopened->Width() / 15,
                          reopened->Height() / 15);

    // A second slide with a green background, chosen in its dialog.
    NewSlide(QStringLiteral("flusso/Diapo2.ply"));
    Click(700, 500);
    ASSERT_EQ(show::Program().SelectedObject, 1);
    // Green has the same value whether red or blue comes first. The answer waits for the click on
    // lblColor.
    Prompts().AnswerColor(0x00FF00);
    WithDialog(
        [](QDialog& dialog) {
            auto& form = dynamic_cast<show::dialogs::frmBackgProp&>(dialog);
            if (!form.optColor->isChecked())
                form.optColor->click();
            QTest::mouseClick(form.lblColor, Qt::LeftButton);
            form.cmdOk->click();
        },
        [&] { Main().mnuObjectsBackg->trigger(); });
    Main().mnuFileSave->trigger();
    EXPECT_FALSE(Slide()->Modified());

    // A new presentation of both, a second each.
    WithDialog([&](QDialog& dialog) { FillNewDocument(dialog, QStringLiteral("flusso/Pres.shw"), 800); },
               [&] { Main().mnuFileNewPresent->trigger(); });
    auto& window = *qobject_cast<show::frmPresent*>(show::Program().Presentation().Window());
    for (const QString& name : {QStringLiteral("flusso/Diapo.ply"), QStringLiteral("flusso/Diapo2.ply")}) {
        AnswerFileDialog(Suite(name), [&] { Main().mnuSHWPresAdd->trigger(); });
        // Set inside the loop, after each addition, so that both slides get the delay.
        window.optDelayMode(0)->click();
        window.vsbDelay->setValue(1);
    }
    ASSERT_EQ(window.RowCount(), 2);

    // The run: the player's pictures show slide 1 with its text and image,
    // then slide 2; the image's sound plays to its end on the null output.
    QString order;
    bool textSeen = false;
    double firstShown = 0;
    double secondShown = 0;
    // Playing returns only when the run is over, so the pictures are sampled from a timer that
    // fires meanwhile.
    QTimer sampler;
    sampler.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        show::frmPlayer* player = show::frmPlayer::Loaded();
        // Ticks before the player is up and its stage has a real width are skipped.
        if (!player || !player->isVisible() || player->MxsSlide->width() < 8)
            return;
        const QRect stage = player->MxsSlide->geometry();
        // Slide points are scaled to the stage: on one 400 pixels wide the factor is 0.5, and
        // (700, 500) is read at (350, 250) from its corner.
        const double scale = stage.width() / 800.0;
        const auto at = [&](QPoint slidePixel) {
            const QPoint point = stage.topLeft() + QPoint(int(slidePixel.x() * scale), int(slidePixel.y() * scale));
            return QColor(player->grab(QRect(point, QSize(1, 1))).toImage().pixel(0, 0));
        };
        const QColor middle = at(imagePlace.center());
        const QColor field = at(QPoint(700, 500));
        // The image's yellow is matched within limits, since scaling may shift it. A digit is
        // added only when the slide changes, so many ticks on one slide give a single 1, and going
        // back to it would give 121.
        if (middle.red() > 200 && middle.green() > 180 && middle.blue() < 80 && !order.endsWith(QLatin1Char('1'))) {
            order += QLatin1Char('1');
            firstShown = platform::MonotonicSeconds();
        } else if (field == QColor(0, 255, 0) && !order.endsWith(QLatin1Char('2'))) {
            order += QLatin1Char('2');
            // The gap from firstShown should be about 1.3 seconds, 0.3 of sound and 1 of delay;
            // the check allows 0.05 less for sampling.
            secondShown = platform::MonotonicSeconds();
        }
        // The text moves, so its area is searched on each tick of slide 1 until some pixel differs
        // from the background colour read at (700, 500).
        if (order == QStringLiteral("1") && !textSeen) {
            const QImage text = player->grab(QRect(stage.topLeft() + textPlace.topLeft() * scale,
                                                   textPlace.size() * scale)).toImage();
            for (int y = 0; y < text.height() && !textSeen; ++y)
                for (int x = 0; x < text.width() && !textSeen; ++x)
                    textSeen = QColor(text.pixel(x, y)) != field;
        }
    });
    sampler.start(5);
    // The mixer is shared and its count may not start at zero, so only the difference is checked:
    // at least 0.3 * 44100 = 13230 frames.
    const qint64 framesBefore = platform::sound::Mixer::Shared().RenderedFrames();
    Main().mnuFilePlay->trigger();
    sampler.stop();
    EXPECT_EQ(order, QStringLiteral("12"));
    EXPECT_TRUE(textSeen);
    // Slide 1 waited for the 0.3 s sound, then its second.
    EXPECT_GE(secondShown - firstShown, 1.25);
    EXPECT_EQ(platform::sound::Mixer::Shared().Active(), platform::sound::Mixer::Running::Null);
    EXPECT_GE(platform::sound::Mixer::Shared().RenderedFrames() - framesBefore, qint64(0.3 * 44100));
    EXPECT_FALSE(show::frmPlayer::Instance().isVisible());
    EXPECT_TRUE(Main().isVisible());
    // The player is only hidden after a run; unloading it keeps it from lasting into another test.
    show::frmPlayer::Unload();
}
