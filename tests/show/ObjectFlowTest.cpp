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

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace showtest;

namespace {

class ObjectFlow : public ShowTest
{
protected:
    ObjectFlow() { model::classMovement::SetPace(1, 0); }
    ~ObjectFlow() override { model::classMovement::SetPace(m_step, m_empty); }

    // A fixture file copied into the test's folder.
    QString Fixture(const QString& name, const QString& into)
    {
        const QString target = Host(into);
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
    int m_step = model::classMovement::StepMilliseconds();
    int m_empty = model::classMovement::EmptyPassMilliseconds();
};

} // namespace

TEST_F(ObjectFlow, TextMovementAndImageSoundSurviveSavingAndReopening)
{
    Start();
    NewSlide(QStringLiteral("flusso/Diapo.ply"));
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
    EXPECT_EQ(Object(3)->FXSound().Delay(), -1);
    EXPECT_TRUE(Slide()->Modified());

    Main().mnuFileSave->trigger();
    EXPECT_FALSE(Slide()->Modified());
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
}
