#include "tests/common/dialogs/DialogTestSupport.h"

#include "platform/ui/CommonDialog.h"
#include "common/DialogForm.h"
#include "common/UtilityDialogs.h"
#include "common/classAppEnvirom.h"
#include "common/frmFindText.h"

#include "platform/core/ScreenMetrics.h"
#include "platform/ui/Events.h"
#include "platform/ui/FormInstance.h"
#include "platform/ui/ScrollBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolBar>

using namespace platform;
using namespace common;

namespace {

QString Oggetto(const char* routine)
{
    return InternalError(QLatin1String(routine) + QStringLiteral(": oggetto non valido"));
}

} // namespace

class DialogProtocol : public DialogTest
{
};

TEST_F(DialogProtocol, OkAndCancelMarkTagAndHideTheForm)
{
    for (const auto& [mode, tag] : {std::pair{1, "Ok"}, std::pair{2, "Cancel"}}) {
        QPointer<frmFindText> form = new frmFindText;
        ModalHook hook([&](QDialog&) { Utility::DialogClose(form, mode); });
        RunModal(form);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->Tag(), QLatin1String(tag));
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(Utility::DialogOk(form), mode == 1);
        EXPECT_EQ(hook.LeftOpen(), 0);
        form->Unload();
    }
}

TEST_F(DialogProtocol, OtherModesUnloadTheForm)
{
    QPointer<frmFindText> form = new frmFindText;
    form->show();
    Utility::DialogClose(form, 0);
    DoEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_FALSE(Utility::DialogOk(form));
}

TEST_F(DialogProtocol, CloseBoxUnloadsWithoutMarkAndDeletesAfterTheModalRun)
{
    QPointer<frmFindText> form = new frmFindText;
    bool aliveInsideRun = false;
    ModalHook hook([&](QDialog& dialog) {
        dialog.close();
        aliveInsideRun = !form.isNull();
    });
    RunModal(form);
    EXPECT_TRUE(aliveInsideRun); // never deleted inside its own modal run
    EXPECT_TRUE(form.isNull());
    EXPECT_FALSE(Utility::DialogOk(form));
}

TEST_F(DialogProtocol, EscapeRunsTheCancelButton)
{
    QPointer<frmFindText> form = new frmFindText;
    ModalHook hook([&](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    RunModal(form);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Tag(), QStringLiteral("Cancel"));
    EXPECT_FALSE(form->IsUnloaded());
    form->Unload();
}

TEST_F(DialogProtocol, ReloadedFormStartsClean)
{
    FormInstance<frmFindText> find;
    {
        ModalHook hook([&](QDialog& dialog) {
            Control<QCheckBox>(dialog, QStringLiteral("CheckCaseSen"))->click();
            Click(dialog, QStringLiteral("Search"));
        });
        RunModal(find.Get());
    }
    EXPECT_EQ(find->Tag(), QStringLiteral("Ok"));
    EXPECT_TRUE(find->Modified());
    EXPECT_TRUE(find->CaseSensitive());
    find.Unload();
    EXPECT_EQ(find->Tag(), QString());
    EXPECT_FALSE(find->Modified());
    EXPECT_FALSE(find->CaseSensitive());
    find.Unload();
}

TEST_F(DialogProtocol, FindDialogShowsItsCaptionsAndDefaults)
{
    frmFindText* form = new frmFindText;
    form->TextWhat->addItem(QStringLiteral("ultima"));
    ModalHook hook([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Trova"));
        const std::pair<const char*, const char*> captions[] = {
            {"LabelWhat", "Trova:"}, {"FrameDir", "Direzione"}, {"OptionFwd", "Avanti"}, {"OptionBck", "Indietro"},
            {"FrameStart", "Incomincia da"}, {"OptionCur", "Posizione corrente"}, {"OptionTopBot", "Inizio testo"},
            {"CheckCaseSen", "Maiuscole/Minuscole"}, {"Search", "&Cerca"}, {"Cancel", "&Annulla"}};
        for (const auto& [name, caption] : captions)
            EXPECT_EQ(Caption(Control<QWidget>(dialog, QLatin1String(name))), QString::fromUtf8(caption)) << name;
        Control<QRadioButton>(dialog, QStringLiteral("OptionBck"))->click();
        Control<QPushButton>(dialog, QStringLiteral("Search"))->click();
    });
    RunModal(form);
    EXPECT_TRUE(Utility::DialogOk(form));
    EXPECT_EQ(form->FindWhat(), QStringLiteral("ultima"));
    EXPECT_FALSE(form->Forward());
    EXPECT_TRUE(form->FromCurrentPosition());
    form->Unload();
}

TEST_F(DialogProtocol, ObjectsOfTheWrongKindAreReported)
{
    ExpectBoxes(3);
    QObject plain;
    EXPECT_FALSE(Utility::DialogOk(&plain));
    Utility::DialogClose(&plain, 1);
    QPushButton button;
    Utility::SelectControlText(&button);
    EXPECT_EQ(m_prompts.Messages(),
              QStringList({Oggetto("Utility.DialogOk"), Oggetto("Utility.DialogClose"),
                           Oggetto("Utility.SelectControlText")}));
}

TEST_F(DialogProtocol, SelectControlTextSelectsTheWholeText)
{
    QLineEdit box(QStringLiteral("Documento"));
    box.setCursorPosition(3);
    Utility::SelectControlText(&box);
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.selectedText(), QStringLiteral("Documento"));
}

TEST_F(DialogProtocol, CenterFormPlacesTheFormInTheMiddleOfTheScreen)
{
    ScreenMetrics::SetSizeForTests(QSize(1000, 800));
    frmFindText form;
    form.SetSizeTwips(3000, 1500);
    Utility::CenterForm(&form);
    EXPECT_EQ(form.Left(), (15000 - form.Width()) / 2);
    EXPECT_EQ(form.Top(), (12000 - form.Height()) / 2);
    ScreenMetrics::SetSizeForTests(QSize());
}

TEST_F(DialogProtocol, WaitsUseTheMonotonicClock)
{
    const double start = Utility::WaitClock();
    EXPECT_FALSE(Utility::WaitSeconds(0.15));
    EXPECT_GE(Utility::WaitClock() - start, 0.15);
    // With a start the routine only looks at the clock.
    const double now = Utility::WaitClock();
    EXPECT_FALSE(Utility::WaitSeconds(10, now));
    EXPECT_TRUE(Utility::WaitSeconds(10, now - 10));
}

TEST_F(DialogProtocol, FlatToolbarPlacesTheBarAndTheFrame)
{
    QWidget host;
    auto* bar = new QToolBar(&host);
    auto* frame = new QGroupBox(&host);
    Utility::FlatToolbar(bar, 600, frame);
    EXPECT_EQ(bar->y(), 40);
    EXPECT_EQ(frame->y(), 25); // 375 twips
}

TEST_F(DialogProtocol, BrowseFolderTitleStartsWithALineBreak)
{
    m_prompts.AnswerFolder(QStringLiteral("C:\\Lavori")).AnswerFolder(std::nullopt);
    EXPECT_EQ(Utility::BrowseFolder(QStringLiteral("Scegli la cartella"), nullptr), QStringLiteral("C:\\Lavori"));
    EXPECT_EQ(Utility::BrowseFolder(QStringLiteral("Scegli la cartella"), nullptr), QString());
    EXPECT_EQ(m_prompts.Asked().at(0).title, QStringLiteral("\nScegli la cartella"));
}

TEST_F(DialogProtocol, LoadControlLoadsOnceAndReportsFailures)
{
    QWidget host;
    int made = 0;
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
    EXPECT_EQ(Utility::LoadControl(boxes, 5), nullptr);
    EXPECT_EQ(m_prompts.Messages(),
              QStringList(InternalError(QStringLiteral(
                  "Global.LoadControl: Errore non previsto (Chiamata di routine o argomento non valido)"))));
}

// UpdateUpdown on a scroll bar that counts upwards (Max 0, Min 100) and on a slider.
struct UpdownCase
{
    const char* name;
    bool slider;
    const char* typed;
    bool taken;
    int value;      // the control's value afterwards
    const char* box; // the box afterwards
};

class UpdateUpdownTable : public DialogTest, public ::testing::WithParamInterface<UpdownCase>
{
};

TEST_P(UpdateUpdownTable, TakesNumbersWithinTheBounds)
{
    const UpdownCase& c = GetParam();
    QLineEdit box;
    ScrollBar bar(Qt::Vertical);
    bar.setMin(100);
    bar.setMax(0);
    bar.setValue(30);
    QSlider slider;
    slider.setRange(10, 50);
    slider.setValue(30);
    box.setText(QString::fromUtf8(c.typed));
    if (!c.taken)
        ExpectBoxes(1);
    EXPECT_EQ(UpdateUpdown(&box, c.slider ? static_cast<QObject*>(&slider) : &bar), c.taken);
    EXPECT_EQ(c.slider ? slider.value() : bar.Value(), c.value);
    EXPECT_EQ(box.text(), QString::fromUtf8(c.box));
    if (!c.taken) {
        ASSERT_EQ(m_prompts.Asked().size(), 1u);
        EXPECT_EQ(m_prompts.Asked()[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(m_prompts.Asked()[0].text, c.slider ? QStringLiteral("Il valore deve essere compreso tra 10 e 50.")
                                                      : QStringLiteral("Il valore deve essere compreso tra 0 e 100."));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateUpdownTable,
    ::testing::Values(UpdownCase{"within", false, "55", true, 55, "55"},
                      UpdownCase{"emptyIsZero", false, "", true, 0, ""},
                      UpdownCase{"leadingNumber", false, "12abc", true, 12, "12abc"},
                      UpdownCase{"bounds", false, "100", true, 100, "100"},
                      UpdownCase{"above", false, "101", false, 30, "30"},
                      UpdownCase{"negative", false, "-1", false, 30, "30"},
                      UpdownCase{"sliderWithin", true, "45", true, 45, "45"},
                      UpdownCase{"sliderEmptyOutside", true, "", false, 30, "30"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogProtocol, UpdateUpdownRefusesOtherControls)
{
    ExpectBoxes(2);
    QLineEdit box;
    ScrollBar horizontal(Qt::Horizontal);
    QPushButton button;
    EXPECT_FALSE(UpdateUpdown(&box, &horizontal));
    EXPECT_FALSE(Utility::UpdateUpdown(&button, &box));
    EXPECT_EQ(m_prompts.Messages().value(0), InternalError(QStringLiteral("UpdateUpdown: oggetto non valido")));
}

TEST_F(DialogProtocol, ColourChooserGivesFalseSilentlyOnCancel)
{
    CommonDialog dialog;
    quint32 colour = 0x123456;
    m_prompts.AnswerColor(0x00FF00).AnswerColor(std::nullopt);
    EXPECT_TRUE(Utility::InputColor(&dialog, colour));
    EXPECT_EQ(colour, 0x00FF00u);
    EXPECT_EQ(dialog.Flags(), 1);
    EXPECT_FALSE(InputColor(&dialog, colour));
    EXPECT_EQ(colour, 0x00FF00u);
    EXPECT_EQ(m_prompts.Asked().at(1).text, QStringLiteral("00FF00")); // started on the given colour

    ExpectBoxes(1);
    QObject plain;
    EXPECT_FALSE(InputColor(&plain, colour));
    EXPECT_EQ(m_prompts.Messages(), QStringList(InternalError(QStringLiteral("InputColor: oggetto non valido"))));
}

TEST_F(DialogProtocol, FontChooserOffersTheColourAndKeepsTheFontOnCancel)
{
    CommonDialog dialog;
    QFont font(QStringLiteral("Arial"), 12);
    qint32 colour = 0xFF;
    FontChoice chosen;
    chosen.name = QStringLiteral("Times");
    chosen.size = 20;
    chosen.bold = true;
    chosen.underline = true;
    chosen.color = 0xFF0000;
    m_prompts.AnswerFont(chosen).AnswerFont(std::nullopt).AnswerFont(chosen);
    EXPECT_TRUE(InputFont(&dialog, font, colour));
    EXPECT_EQ(dialog.Flags(), 0x40101);
    EXPECT_TRUE(m_prompts.Asked().at(0).withColor);
    EXPECT_EQ(m_prompts.Asked().at(0).font.color, 0xFFu);
    EXPECT_EQ(font.family(), QStringLiteral("Times"));
    EXPECT_EQ(font.pointSizeF(), 20);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.underline());
    EXPECT_EQ(colour, 0xFF0000);

    EXPECT_FALSE(InputFont(&dialog, font, colour)); // cancelled: no message
    EXPECT_EQ(font.family(), QStringLiteral("Times"));

    qint32 none = -1;
    EXPECT_TRUE(InputFont(&dialog, font, none));
    EXPECT_EQ(dialog.Flags(), 0x40001);
    EXPECT_FALSE(m_prompts.Asked().at(2).withColor);
    EXPECT_EQ(none, -1);
}

// The picture editor: a script that notes the argument it was given.
class GraphEditor : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_settings = std::make_shared<classAppEnvirom>();
        App().Set<classAppEnvirom>(m_settings);
        Write(QStringLiteral("pic ture's.bmp"), "BM");
    }
    std::shared_ptr<classAppEnvirom> m_settings;
};

TEST_F(GraphEditor, StartsTheEditorWithThePictureAsOneArgument)
{
    Write(QStringLiteral("editor.sh"), "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/argument\"\n");
    QFile::setPermissions(Host(QStringLiteral("editor.sh")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_settings->setGraphEditor(Suite(QStringLiteral("editor.sh")));
    EXPECT_TRUE(Utility::RunGraphEditor(Suite(QStringLiteral("pic ture's.bmp"))));
    EXPECT_EQ(Read(QStringLiteral("argument")), Host(QStringLiteral("pic ture's.bmp")).toUtf8());
}

TEST_F(GraphEditor, ReportsMissingPictureEditorAndFailedStart)
{
    const QString picture = Suite(QStringLiteral("pic ture's.bmp"));
    ExpectBoxes(3);
    EXPECT_FALSE(Utility::RunGraphEditor(Suite(QStringLiteral("assente.bmp"))));
    EXPECT_FALSE(Utility::RunGraphEditor(picture));
    m_settings->setGraphEditor(Suite(QStringLiteral("nessun editor")));
    EXPECT_TRUE(Utility::RunGraphEditor(picture)); // True even when the editor did not start
    EXPECT_EQ(m_prompts.Messages(),
              QStringList({QStringLiteral("Nessuna immagine inserita nell'oggetto selezionato."),
                           QStringLiteral("Non è stato specificato nessun editor grafico.\n"
                                          "Scegliere il programma da utilizzare dalle preferenze di ")
                               + DefaultPromptTitle(),
                           QStringLiteral("Errore nell'esecuzione dell'editor grafico.\n"
                                          "Verificare che il percorso inserito sia corretto.")}));
    for (const auto& prompt : m_prompts.Asked())
        EXPECT_EQ(prompt.icon, MsgIcon::Exclamation);
}
