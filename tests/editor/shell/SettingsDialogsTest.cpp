/*
 * Drives the document, node and save-route dialogs through their real widgets and compares what
 * they show with what they hand back. The fixture plugs the editor's forms into the model's dialog
 * services, so a test calls ShowDialog() on the model's settings and gets the real form. A
 * ModalHook set up beforehand runs a callback while the form is open; the callback reads or
 * changes controls and closes the form with a click on OK or Annulla. Only after the modal call
 * returns are the model's values checked. Message boxes raised in between take the answers queued
 * in Prompts().
 */
#include "tests/editor/shell/EditingNodeTest.h"
#include "tests/support/StubModelDialogs.h"
#include "tests/support/Typing.h"

#include "editor/shell/frmNodeProperties.h"
#include "editor/shell/frmOvdProperties.h"
#include "editor/shell/frmSaveRoute.h"

#include "runtime/PathPlayer.h"

#include "common/frmFileDialog.h"
#include "model/classMxNodeProperties.h"
#include "model/classSoundTrack.h"
#include "platform/ui/Events.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/ScrollBar.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QScrollBar>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

namespace {

using shelltest::EditingNodeTest;
using testsupport::TypeAndLeave;

// The document dialogs as the authoring program installs them.
class ShellDocumentDialogs : public testsupport::StubDocumentDialogOpener
{
public:
    // Only this dialog is the real one; the other document dialogs keep the behaviour of the stub
    // base class.
    bool ShowOvdProperties(model::OvdPropertiesDialog& dialog) override
    {
        return editor::ShowOvdPropertiesDialog(dialog);
    }
};

// What a control of a form shows as its caption or text.
QString Caption(const QWidget* control)
{
    // QAbstractButton covers push buttons, check boxes and radio buttons alike, so one cast serves
    // them all.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title();
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    // A control of any other type gives an empty text, which would match a row whose caption is
    // "".
    return QString();
}

// One expected control. The name is the full object name, so an index such as the one in
// "optResolut(0)" is part of the text and not an array access.
struct Expected
{
    const char* name;
    const char* caption;
    // Compared with isEnabled(), which is also false when a parent of the control is disabled.
    bool enabled;
};

// Each named control of the form with its caption and enabled state.
void ExpectControls(const QWidget& form, std::initializer_list<Expected> rows)
{
    for (const Expected& row : rows) {
        // The search goes through all descendants, so controls on tab pages that are not current
        // are found too.
        const auto* control = form.findChild<QWidget*>(QLatin1String(row.name));
        // A missing control ends this helper and skips the remaining rows, but the calling test
        // goes on, because a fatal assertion only returns from the function it stands in.
        ASSERT_NE(control, nullptr) << row.name;
        EXPECT_EQ(Caption(control), QString::fromUtf8(row.caption)) << row.name;
        EXPECT_EQ(control->isEnabled(), row.enabled) << row.name;
    }
}

// The minimum may be larger than the maximum: the width bar is expected with Min 1280 and Max 320,
// since these bars run upside down. Swapping the two to look normal would make the checks fail.
void ExpectRange(const platform::ScrollBar* bar, int min, int max, int value)
{
    EXPECT_EQ(bar->Min(), min) << bar->objectName().toStdString();
    EXPECT_EQ(bar->Max(), max) << bar->objectName().toStdString();
    EXPECT_EQ(bar->Value(), value) << bar->objectName().toStdString();
}

bool HasCloseBox(const QWidget& form)
{
    return form.windowFlags().testFlag(Qt::WindowCloseButtonHint);
}

// Delivers a key press straight to the control and returns once it has been handled, so neither
// focus nor an active window is needed. No release follows, and the event can live on the stack
// because sendEvent does not take ownership.
void Key(QWidget* control, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &press);
}

// The captions of the form's visible page wider than their controls.
QStringList CutCaptions(QWidget& form)
{
    QStringList cut;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        // Widgets on a hidden tab page are not visible, so the form must be shown and the wanted
        // page made current before the call; other pages are skipped without a report.
        if (!widget->isVisible())
            continue;
        int needed = 0;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
            // A wrapped label is cut in height, not width, so the missing height is added to its
            // width to fit the common test below. A label 200 wide and 30 high that needs 45 gives
            // 45 - 30 + 200 = 215, more than 200, and is reported; one that needs exactly 30 gives
            // 200 and passes.
            needed = label->wordWrap() ? label->heightForWidth(label->width()) - label->height() + label->width()
                                       : label->sizeHint().width();
        } else if (auto* box = qobject_cast<QAbstractButton*>(widget)) {
            text = box->text();
            needed = box->sizeHint().width();
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            // The size hint of a group box also covers its contents, so the style is asked where
            // it would draw the title, and the right edge of that rectangle is what must fit into
            // the box.
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = text = frame->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            needed = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame)
                         .right();
        }
        // Widgets of other types still have an empty text and a needed width of 0 here, and blank
        // captions cannot be cut, so neither is listed.
        if (!text.trimmed().isEmpty() && needed > widget->width())
            cut << widget->objectName() + QStringLiteral(" \"") + text + QLatin1Char('"');
    }
    return cut;
}

// Adds the real settings forms to the editing fixture, together with helpers that open a form from
// the model and run a callback on it while it is modal.
class SettingsDialogs : public EditingNodeTest
{
protected:
    SettingsDialogs()
    {
        // The services object is shared beyond this fixture, so the destructor takes the opener
        // out again; otherwise later tests would open the real form.
        testsupport::InstalledServices().documentDialogs = std::make_shared<ShellDocumentDialogs>();
        dialogs->node = [](model::NodePropertiesDialog& d) { return editor::ShowNodePropertiesDialog(d); };
    }
    ~SettingsDialogs() override { testsupport::InstalledServices().documentDialogs = model::NoService; }

    // The document's settings dialog, handled by the test.
    void DocumentSettings(const std::function<void(editor::frmOvdProperties&)>& handle)
    {
        // The hook stays in force until this function returns and is called for each modal dialog;
        // the cast lets dialogs other than the settings form pass untouched.
        platform::ModalHook hook([&](QDialog& dialog) {
            if (auto* form = qobject_cast<editor::frmOvdProperties*>(&dialog)) {
                // Focus changes need an active window, and the boxes that check their value when
                // left depend on them.
                QApplication::setActiveWindow(form);
                handle(*form);
            }
        });
        document->Prop()->setDocPath(document->Path());
        // Blocks until the callback has closed the form, so the caller can check the settings on
        // the next line.
        document->Prop()->ShowDialog();
    }
    // A password, a custom resolution of 700 x 500, a pointer and a sound
    // of the track in the slot given, their files in the document's folder.
    model::classOvdProperties& GivenSettings(int soundSlot)
    {
        // The files are written first, so the settings name files that exist. 700 x 500 matches
        // neither preset, which makes the dialog start with its custom option chosen.
        Write(QStringLiteral("mano.cur"));
        Write(QStringLiteral("tema.mid"));
        auto& prop = *document->Prop();
        prop.setPassword(QStringLiteral("segreto"));
        prop.setDocResX(700);
        prop.setDocResY(500);
        // The pointer is set with its full path and the sound with its bare name; the dialog shows
        // only the name for both.
        prop.setDefaultPointer(Suite(QStringLiteral("mano.cur")));
        prop.SoundTrack()->PutFileName(QStringLiteral("tema.mid"), soundSlot);
        // This is the document's own settings object, so the reference also shows what a later
        // dialog writes back.
        return prop;
    }
    // Opens the node's dialog as if the node had the given number. The number matters to the form:
    // it appears in the default description, and number 1 rules out a password.
    void NodeSettings(int number, const std::function<void(editor::frmNodeProperties&)>& handle)
    {
        platform::ModalHook hook([&](QDialog& dialog) {
            if (auto* form = qobject_cast<editor::frmNodeProperties*>(&dialog))
                handle(*form);
        });
        node->Prop()->setCurrentNode(qint16(number));
        node->Prop()->ShowDialog();
    }
};

// Every page of the three forms shows its captions whole; with
// BREVANO_DIALOG_SHOTS naming a folder each page is written there as well.
TEST_F(SettingsDialogs, EveryPageShowsItsCaptionsWhole)
{
    // Empty when the variable is not set, and then no picture is written.
    const QString folder = qEnvironmentVariable("BREVANO_DIALOG_SHOTS");
    // Functions rather than finished forms, so each form is created, examined and deleted before
    // the next one exists.
    const std::vector<std::function<QWidget*()>> forms = {
        [] { return new editor::frmOvdProperties; },
        [] { return new editor::frmNodeProperties; },
        [] { return new editor::frmSaveRoute; },
    };
    for (const auto& make : forms) {
        // The forms are shown without a modal loop here, so no hook is involved. The guarded
        // pointer turns null if the form is destroyed in the meantime, and deleting null does
        // nothing.
        QPointer<QWidget> form = make();
        form->show();
        auto* tabs = form->findChild<QTabWidget*>();
        // A form without a tab widget counts as a single page, so its captions are measured once.
        for (int i = 0; i < (tabs ? tabs->count() : 1); ++i) {
            if (tabs)
                tabs->setCurrentIndex(i);
            // Pending events are handled after the page change, so that sizes and visibility are
            // up to date when the captions are measured.
            platform::DoEvents();
            // Pages are numbered from 1: the tab with index 0 gets the suffix "-1", and the same
            // name serves for the failure text and the picture file.
            const QString page = form->objectName() + QLatin1Char('-') + QString::number(i + 1);
            const QStringList cut = CutCaptions(*form);
            EXPECT_TRUE(cut.isEmpty()) << page.toStdString() << ": " << cut.join(QStringLiteral("; ")).toStdString();
            if (!folder.isEmpty()) {
                QDir().mkpath(folder);
                form->grab().save(QDir(folder).filePath(page + QStringLiteral(".png")));
            }
        }
        delete form.data();
    }
}

// ---- the document's settings --------------------------------------------------------

TEST_F(SettingsDialogs, TheDocumentDialogShowsEveryControlAsItLoads)
{
    // No setting is changed beforehand, so this is the form for default values: 640 x 480 is
    // chosen, and therefore the width and height boxes show that size but are disabled. The
    // password box is disabled as well while its check box is unticked.
    DocumentSettings([](editor::frmOvdProperties& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Impostazioni del documento"));
        EXPECT_FALSE(HasCloseBox(form));
        ASSERT_EQ(form.tabProp->count(), 3);
        EXPECT_EQ(form.tabProp->tabText(0), QStringLiteral("Generali"));
        EXPECT_EQ(form.tabProp->tabText(1), QStringLiteral("Varie"));
        EXPECT_EQ(form.tabProp->tabText(2), QStringLiteral("Suoni"));
        EXPECT_EQ(form.tabProp->currentIndex(), 0);
        // One list covers all three tab pages, because being on a page that is not current does
        // not disable a control.
        ExpectControls(form, {
            {"fraProtection", "Protezione", true},
            {"chkPassword", "Password per aprire il documento:", true},
            {"txtPassword", "", false},
            {"fraResolution", "Risoluzione documento", true},
            {"optResolut(0)", "640 x 480 pixel", true},
            {"optResolut(1)", "800 x 600 pixel", true},
            {"optResolut(2)", "Personale", true},
            {"lblWidth", "Larghez.:", true},
            {"txtWidth", "640", false},
            {"lblHeight", "Altezza:", true},
            {"txtHeight", "480", false},
            {"fraPassage", "Passaggio tra un documento e l'altro", true},
            {"chkKeepSoundTrack", "Mantieni in esecuzione la colonna sonora", true},
            {"chkKeepLanguage", "Mantieni le impostazioni della lingua", true},
            {"fraPointer", "Puntatore", true},
            {"lblPointer", "Puntatore del documento:", true},
            {"cmdPointer", "Scegli...", true},
            {"lblSelectionPointer", "Puntatore sulle aree attive:", true},
            {"cmdSelectionPointer", "Scegli...", true},
            {"fraClickSound", "Suono per il click sull'area attiva", true},
            {"cmdClickSound", "Scegli...", true},
            {"fraScreen", "Sfondo dello schermo", true},
            {"lblScreen", "Colore dello sfondo dello schermo:", true},
            {"fraSoundTrack", "Colonna sonora", true},
            {"lblSoundTrack", "Suona in ordine i seguenti file:", true},
            {"lblSound(0)", "1)", true},
            {"lblSound(3)", "4)", true},
            {"cmbFile(0)", "Scegli...", true},
            {"cmbFile(3)", "Scegli...", true},
            {"chkLoopSound", "Riavvia al termine", true},
            {"fraVolume", "Volume %", true},
            {"lblVolWave", "Suoni Wave:", true},
            {"txtVolWave", "100", true},
            {"lblVolMidi", "Suoni Midi:", true},
            {"txtVolMidi", "100", true},
            {"cmdOk", "&OK", true},
            {"cmdCancel", "&Annulla", true},
        });
        EXPECT_TRUE(form.optResolut[0]->isChecked());
        EXPECT_EQ(form.txtPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(form.txtPassword->maxLength(), 9);
        ExpectRange(form.vsbWidth, 1280, 320, 640);
        ExpectRange(form.vsbHeight, 1024, 240, 480);
        EXPECT_FALSE(form.vsbWidth->isEnabled());
        for (QSlider* slider : {form.sldVolWave, form.sldVolMidi}) {
            EXPECT_EQ(slider->minimum(), 0);
            EXPECT_EQ(slider->maximum(), 100);
            EXPECT_EQ(slider->value(), 100);
        }
        for (QLineEdit* box : {form.txtPointer, form.txtSelectionPointer, form.txtClickSound, form.txtSound[0]})
            EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
        EXPECT_TRUE(form.cmdOk->isDefault());
        form.cmdCancel->click();
    });
}

// Nothing is touched before OK, so each value has to survive the way into the widgets and back.
// The two volumes differ, 40 and 60, and the sound sits in slot 1 instead of 0, so a mix-up of
// sliders or slots would show.
TEST_F(SettingsDialogs, OkRightAfterOpeningHandsTheDocumentsValuesBack)
{
    auto& prop = GivenSettings(1);
    prop.setKeepLanguage(true);
    prop.setBackgColor(0x123456);
    prop.SoundTrack()->setLoopList(true);
    prop.SoundTrack()->setWaveVolume(40);
    prop.SoundTrack()->setMidiVolume(60);
    // Read from the settings instead of written down here, so the test holds whatever the default
    // is.
    const bool keepTrack = prop.KeepSoundTrack();

    DocumentSettings([](editor::frmOvdProperties& form) {
        EXPECT_TRUE(form.optResolut[2]->isChecked());
        EXPECT_TRUE(form.txtWidth->isEnabled());
        EXPECT_EQ(form.txtWidth->text(), QStringLiteral("700"));
        EXPECT_EQ(form.txtPointer->text(), QStringLiteral("mano.cur"));
        EXPECT_EQ(form.txtSound[1]->text(), QStringLiteral("tema.mid"));
        EXPECT_EQ(form.sldVolWave->value(), 40);
        // The form reports itself modified although no control was changed, and OK passes this on
        // to the settings.
        EXPECT_TRUE(form.Modified());
        form.cmdOk->click();
    });
    EXPECT_TRUE(prop.Modified());
    EXPECT_EQ(prop.Password(), QStringLiteral("segreto"));
    EXPECT_EQ(prop.DocResX(), 700);
    EXPECT_EQ(prop.DocResY(), 500);
    EXPECT_TRUE(prop.KeepLanguage());
    EXPECT_EQ(prop.KeepSoundTrack(), keepTrack);
    EXPECT_EQ(prop.BackgColor(), 0x123456);
    // The box showed only "mano.cur", yet the full path comes back, so the path is kept apart from
    // the visible text.
    EXPECT_EQ(prop.DefaultPointer(), Suite(QStringLiteral("mano.cur")));
    EXPECT_EQ(prop.SoundTrack()->GetFileName(1), QStringLiteral("tema.mid"));
    EXPECT_TRUE(prop.SoundTrack()->LoopList());
    EXPECT_EQ(prop.SoundTrack()->WaveVolume(), 40);
    EXPECT_EQ(prop.SoundTrack()->MidiVolume(), 60);
}

// Two dialogs run on the same settings object. The first is cancelled, and the second relies on
// that having changed nothing, since it expects the old width of 700 again.
TEST_F(SettingsDialogs, TheDocumentDialogsEdgeCases)
{
    auto& prop = GivenSettings(0);

    // Annulla leaves every setting as it was, whatever was chosen.
    DocumentSettings([](editor::frmOvdProperties& form) {
        form.chkPassword->setChecked(false);
        form.optResolut[1]->setChecked(true);
        Key(form.txtPointer, Qt::Key_Delete);
        form.cmdCancel->click();
    });
    EXPECT_FALSE(prop.Modified());
    EXPECT_EQ(prop.Password(), QStringLiteral("segreto"));
    EXPECT_EQ(prop.DocResX(), 700);
    EXPECT_EQ(prop.DefaultPointer(), Suite(QStringLiteral("mano.cur")));

    DocumentSettings([this](editor::frmOvdProperties& form) {
        // 300 as the width: refused on leaving the box, the old width back.
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        // The range is checked when the box loses the focus, not on each typed character, so the
        // height box is given as the place to go to. 300 lies below the lower limit of 320.
        TypeAndLeave(form.txtWidth, QStringLiteral("300"), form.txtHeight);
        EXPECT_EQ(Prompts().Messages(), QStringList(QStringLiteral("Il valore deve essere compreso tra 320 e 1280.")));
        EXPECT_EQ(form.txtWidth->text(), QStringLiteral("700"));
        EXPECT_EQ(form.vsbWidth->Value(), 700);
        // The bar runs upside down: its up arrow makes the value larger.
        form.vsbWidth->Bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_GT(form.vsbWidth->Value(), 700);
        EXPECT_EQ(form.txtWidth->text(), QString::number(form.vsbWidth->Value()));
        // 800 x 600 disables the custom boxes, which show its size.
        form.optResolut[1]->setChecked(true);
        EXPECT_FALSE(form.txtWidth->isEnabled());
        EXPECT_FALSE(form.vsbHeight->isEnabled());
        EXPECT_EQ(form.txtWidth->text(), QStringLiteral("800"));
        EXPECT_EQ(form.txtHeight->text(), QStringLiteral("600"));
        // Unticked, the password box is disabled though its text stays.
        form.chkPassword->setChecked(false);
        EXPECT_FALSE(form.txtPassword->isEnabled());
        EXPECT_EQ(form.txtPassword->text(), QStringLiteral("segreto"));
        // Delete clears a pointer; Backspace a sound of the track.
        Key(form.txtPointer, Qt::Key_Delete);
        EXPECT_TRUE(form.txtPointer->text().isEmpty());
        Key(form.txtSound[0], Qt::Key_Backspace);
        EXPECT_TRUE(form.txtSound[0]->text().isEmpty());
        form.cmdOk->click();
    });
    EXPECT_TRUE(prop.Modified());
    // The text was still in the box when OK was clicked; the unticked check box alone decides that
    // no password is stored.
    EXPECT_TRUE(prop.Password().isEmpty());
    EXPECT_EQ(prop.DocResX(), 800);
    EXPECT_EQ(prop.DocResY(), 600);
    EXPECT_TRUE(prop.DefaultPointer().isEmpty());
    // Trimmed before the test, so a slot that holds only blanks also counts as empty.
    EXPECT_TRUE(prop.SoundTrack()->GetFileName(0).trimmed().isEmpty());
}

// One hook serves two dialogs. Clicking the sound button inside the callback opens the file
// chooser, which calls the same callback again before the click returns; the chooser branch
// therefore comes first and returns early, and the outer call then goes on with the settings form.
TEST_F(SettingsDialogs, AChosenFileShowsItsNameAndIsCopiedIntoTheDocumentsFolder)
{
    // Host() gives the path used for file access through Qt, Suite() the path as the program's own
    // settings and dialogs use it. The source lies in a subfolder, so a copy in the document's
    // folder can be told apart from it.
    QDir().mkpath(Host(QStringLiteral("fonti")));
    Write(QStringLiteral("fonti/clic.wav"), "RIFF");
    QString title;
    QStringList types;
    platform::ModalHook hook([&](QDialog& dialog) {
        if (auto* chooser = qobject_cast<common::frmFileDialog*>(&dialog)) {
            title = chooser->windowTitle();
            for (int i = 0; i < chooser->cboFileType->count(); ++i)
                types << chooser->cboFileType->itemText(i);
            EXPECT_FALSE(chooser->chkCollectFile->isEnabled());
            // Asks whether the check box would show if the chooser did, so the result does not
            // depend on the chooser being on screen already.
            EXPECT_FALSE(chooser->chkCollectFile->isVisibleTo(chooser));
            chooser->txtFileName->setText(Suite(QStringLiteral("fonti/clic.wav")));
            chooser->CmbOK->click();
            return;
        }
        // A cast to a reference throws for an unexpected dialog instead of passing it over in
        // silence.
        auto& form = dynamic_cast<editor::frmOvdProperties&>(dialog);
        form.cmdClickSound->click();
        EXPECT_EQ(form.txtClickSound->text(), QStringLiteral("clic.wav"));
        // The box shows the bare name while its tag holds the full path of the source; after OK
        // the setting names the copy in the document's folder.
        EXPECT_EQ(editor::frmOvdProperties::FileTag(form.txtClickSound), Suite(QStringLiteral("fonti/clic.wav")));
        form.cmdOk->click();
    });
    document->Prop()->setDocPath(document->Path());
    document->Prop()->ShowDialog();
    EXPECT_EQ(title, QStringLiteral("Scegli il suono per il click sull'area attiva"));
    EXPECT_EQ(types, QStringList(QStringLiteral("File Audio (*.wav)")));
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("clic.wav"))));
    EXPECT_EQ(document->Prop()->OnClickSound(), Suite(QStringLiteral("clic.wav")));
}

// Each row opens the settings form, clicks one button and notes what the file chooser offers. Both
// dialogs are then cancelled, so no row leaves a choice behind for the next.
TEST_F(SettingsDialogs, EachFileChoiceAsksWithItsTitleAndTypes)
{
    struct Case
    {
        const char* button;
        const char* title;
        QStringList types;
    };
    const QStringList pointers = {QStringLiteral("Tutti i file"), QStringLiteral("Cursore (*.cur)"),
                                  QStringLiteral("Icona (*.ico)")};
    const Case cases[] = {
        {"cmdPointer", "Scegli il puntatore per il documento", pointers},
        {"cmdSelectionPointer", "Scegli il puntatore per l'area attiva", pointers},
        {"cmdClickSound", "Scegli il suono per il click sull'area attiva", {QStringLiteral("File Audio (*.wav)")}},
        {"cmbFile(2)", "Scegli il suono per la colonna sonora",
         {QStringLiteral("Tutti i file"), QStringLiteral("Sequencer Midi (*.mid;*.rmi)"),
          QStringLiteral("File Audio (*.wav)")}},
    };
    for (const Case& c : cases) {
        QString title;
        QStringList types;
        // Declared inside the loop because it refers to this row's variables and must be gone
        // before the next row sets up its own hook.
        platform::ModalHook hook([&](QDialog& dialog) {
            if (auto* chooser = qobject_cast<common::frmFileDialog*>(&dialog)) {
                title = chooser->windowTitle();
                for (int i = 0; i < chooser->cboFileType->count(); ++i)
                    types << chooser->cboFileType->itemText(i);
                EXPECT_FALSE(chooser->chkCollectFile->isEnabled()) << c.button;
                chooser->reject();
                return;
            }
            auto& form = dynamic_cast<editor::frmOvdProperties&>(dialog);
            form.findChild<QPushButton*>(QLatin1String(c.button))->click();
            form.cmdCancel->click();
        });
        document->Prop()->ShowDialog();
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(types, c.types) << c.button;
    }
}

// ---- the node's settings ------------------------------------------------------------

TEST_F(SettingsDialogs, TheNodeDialogShowsEveryControlAsItLoads)
{
    // With no description stored, the form proposes one made from the node number, here "Nodo 5".
    // Unlike in the document's dialog, the password box is enabled although no password is set.
    // The blanks at the end of the tab texts are part of what is compared.
    NodeSettings(5, [](editor::frmNodeProperties& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Impostazioni del nodo"));
        ASSERT_EQ(form.tabProp->count(), 2);
        EXPECT_EQ(form.tabProp->tabText(0), QStringLiteral("Generali "));
        EXPECT_EQ(form.tabProp->tabText(1), QStringLiteral("Descrizione "));
        ExpectControls(form, {
            {"fraOptions", "Opzioni", true},
            {"chkSection", "Imposta questo nodo come un capoverso", true},
            {"chkStopSound", "Interrompi l'ascolto del suono in ingresso al nodo", true},
            {"fraProtection", "Protezione", true},
            {"chkPassword", "Password per accedere al nodo", true},
            {"txtPassword", "", true},
            {"fraLink", "Collegamento", true},
            {"lblLink", "Dopo aver visualizzato questo nodo esegui automaticamente il collegamento:", true},
            {"txtLink", "", true},
            {"cmbLink", "Scegli...", true},
            {"fraSearch", "Ricerca", true},
            {"chkCanBeFound", "Includi questo nodo tra quelli che possono", true},
            {"lblCanBeFound", "essere trovati tramite la finestra Ricerca", true},
            {"lblDescription", "Descrizione del nodo:", true},
            {"txtDescription", "Nodo 5", true},
            {"cmdOk", "&OK", true},
            {"cmdCancel", "&Annulla", true},
        });
        EXPECT_EQ(form.CurrentNode(), 5);
        EXPECT_EQ(form.txtPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(form.txtDescription->maxLength(), 70);
        EXPECT_TRUE(form.txtLink->isReadOnly());
        form.cmdOk->click();
    });
    // OK right after opening: the shown description becomes the node's.
    EXPECT_TRUE(node->Prop()->Modified());
    EXPECT_EQ(node->Prop()->Description(), QStringLiteral("Nodo 5"));
}

TEST_F(SettingsDialogs, TheFirstNodeCannotGetAPassword)
{
    NodeSettings(1, [](editor::frmNodeProperties& form) {
        EXPECT_FALSE(form.chkPassword->isEnabled());
        EXPECT_FALSE(form.txtPassword->isEnabled());
        // Setting text and tick from code works on disabled controls too, so this gets past the
        // disabled state and shows that OK itself stores no password for node 1.
        form.txtPassword->setText(QStringLiteral("segreto"));
        form.chkPassword->setChecked(true);
        form.cmdOk->click();
    });
    EXPECT_TRUE(node->Prop()->Modified());
    EXPECT_TRUE(node->Prop()->Password().isEmpty());
}

// Four dialogs run on the same node, and each relies on the links the one before left behind: none
// after a cancelled link editor, one after OK, the same one after Annulla, and none after Delete
// and OK.
TEST_F(SettingsDialogs, StartLinksComeFromTheLinkEditor)
{
    // Cancelled on a node without start links: a default show-window link
    // was offered, and the node still has none.
    model::LinkDialog offered;
    dialogs->link = [&offered](model::LinkDialog& d) {
        offered = d;
        // The links are held through a shared pointer, so copying the dialog data alone would
        // still refer to the form's collection. The copy keeps what was offered at this moment,
        // for the checks after the dialog has closed.
        offered.links = std::make_shared<model::MxLinkCollection>(*d.links);
        // False stands for a cancelled link editor, so the form must drop the link it offered.
        return false;
    };
    NodeSettings(2, [](editor::frmNodeProperties& form) {
        form.cmbLink->click();
        EXPECT_TRUE(form.txtLink->text().isEmpty());
        form.cmdOk->click();
    });
    EXPECT_TRUE(offered.IsStartLink);
    ASSERT_EQ(offered.links->size(), 1u);
    EXPECT_EQ(offered.links->front()->Action(), 6);
    EXPECT_TRUE(node->Prop()->StartLink()->empty());

    // Confirmed: the description shows, and OK keeps the links.
    LinkEditorGives({{1, QStringLiteral("3")}});
    NodeSettings(2, [](editor::frmNodeProperties& form) {
        form.cmbLink->click();
        EXPECT_FALSE(form.txtLink->text().isEmpty());
        form.cmdOk->click();
    });
    ASSERT_EQ(node->Prop()->StartLink()->size(), 1u);
    // Keeps the object itself, so the next step can tell an untouched link from an equal one
    // created anew.
    const auto kept = node->Prop()->StartLink()->front();
    EXPECT_EQ(kept->Data(), QStringLiteral("3"));

    // New links and then Annulla: the node keeps its links, the same objects.
    LinkEditorGives({{1, QStringLiteral("4")}});
    NodeSettings(2, [](editor::frmNodeProperties& form) {
        // The box is already filled on opening, from the link stored by the previous dialog.
        EXPECT_FALSE(form.txtLink->text().isEmpty());
        form.cmbLink->click();
        form.cmdCancel->click();
    });
    ASSERT_EQ(node->Prop()->StartLink()->size(), 1u);
    // Compares pointers, not contents: new links chosen in the form must not reach the node before
    // OK.
    EXPECT_EQ(node->Prop()->StartLink()->front(), kept);
    EXPECT_EQ(kept->Data(), QStringLiteral("3"));

    // Delete in the link box: no start links after OK.
    NodeSettings(2, [](editor::frmNodeProperties& form) {
        Key(form.txtLink, Qt::Key_Delete);
        EXPECT_TRUE(form.txtLink->text().isEmpty());
        // The form's own list is empty at once, while the node's list is checked only after OK.
        EXPECT_TRUE(form.StartLink()->empty());
        form.cmdOk->click();
    });
    EXPECT_TRUE(node->Prop()->StartLink()->empty());
}

TEST_F(SettingsDialogs, AFindableNodeNeedsADescription)
{
    NodeSettings(3, [this](editor::frmNodeProperties& form) {
        form.chkCanBeFound->setChecked(true);
        // Three blanks count as no description, so the test covers more than an empty box.
        form.txtDescription->setText(QStringLiteral("   "));
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        form.cmdOk->click();
        EXPECT_EQ(Prompts().Messages(),
                  QStringList(QStringLiteral("E' necessario inserire una descrizione per il nodo corrente se lo si vuole "
                                             "includere nella ricerca")));
        EXPECT_TRUE(form.isVisible());
        // The tag stays empty as long as no click has settled the dialog, so together with the
        // visible form it shows that OK was refused. The same open form is then corrected and
        // confirmed.
        EXPECT_TRUE(form.Tag().isEmpty());
        form.txtDescription->setText(QStringLiteral("Capitolo primo"));
        form.cmdOk->click();
    });
    EXPECT_TRUE(node->Prop()->CanBeFound());
    EXPECT_EQ(node->Prop()->Description(), QStringLiteral("Capitolo primo"));
}

// ---- saving a recorded path ---------------------------------------------------------

TEST_F(SettingsDialogs, TheSaveRouteDialogShowsEveryControlAsItLoads)
{
    // The options go both ways: the time of 5 set here is shown by the form, and the same object
    // receives the values on OK. The file name is left unset, and the form proposes
    // "Percorso.nav".
    common::EditorServices::SaveRouteOptions options;
    options.timeConst = 5;
    platform::ModalHook hook([](QDialog& dialog) {
        auto& form = dynamic_cast<editor::frmSaveRoute&>(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Percorso di navigazione"));
        EXPECT_FALSE(HasCloseBox(form));
        ExpectControls(form, {
            {"fraFile", "Memorizza nel file:", true},
            {"txtFileName", "Percorso.nav", true},
            {"fraWait", "Attesa nel passaggio da un nodo all'altro", true},
            {"optTimeReal", "Tempo reale memorizzato", true},
            {"optTimeConst", "Tempo costante di", true},
            {"txtTimeConst", "5", true},
            {"lblSeconds", "secondi", true},
            {"optMouseClick", "Click del mouse", true},
            {"fraOptions", "Opzioni", true},
            {"chkLoop", "Riproduci a ciclo continuo", true},
            {"chkAutoStart", "Percorso autoriavviante", true},
            {"chkDisableMouse", "Disabilita l'azione del mouse", true},
            {"cmdOk", "&OK", true},
            {"cmdCancel", "&Annulla", true},
        });
        EXPECT_TRUE(form.optTimeReal->isChecked());
        EXPECT_EQ(form.txtTimeConst->maxLength(), 3);
        // The bar is upside down like those of the document's dialog, so 255 is its minimum and 0
        // its maximum.
        ExpectRange(form.vsbTimeConst, 255, 0, 5);
        form.cmdOk->click();
    });
    ASSERT_TRUE(common::Editor().AskSaveRoute(options));
    EXPECT_EQ(options.fileName, QStringLiteral("Percorso.nav"));
    EXPECT_TRUE(options.timeReal);
    EXPECT_EQ(options.timeConst, 5);
}

// The dialog opens inside StopAndSave(), so the hook has to be in place before that call. Inside
// it OK or Annulla is turned down four times in the same open form before the last OK succeeds,
// with an answer queued ahead of each message box.
TEST_F(SettingsDialogs, TheRecordedPathIsStoredInTheDocumentsFolder)
{
    // This older file makes the form ask about replacing it, and its content shows at the end
    // whether it was really overwritten.
    Write(QStringLiteral("Giro.nav"), "vecchio");
    runtime::PathPlayer& recorder = *runtime::Services().pathPlayer;
    recorder.setBasePath(document->Path());
    recorder.StartRecording();
    recorder.AddNode(document->FileName(), 2);
    platform::ModalHook hook([this](QDialog& dialog) {
        auto& form = dynamic_cast<editor::frmSaveRoute&>(dialog);
        QApplication::setActiveWindow(&form);
        // Letters in the time box, OK by Enter with the box holding the
        // focus: the time warning, whatever wait is chosen.
        form.optMouseClick->setChecked(true);
        form.txtTimeConst->setFocus();
        // Lets the focus change settle, so the key press below arrives while the box still holds
        // the focus and the check cannot depend on leaving it.
        platform::DoEvents();
        form.txtTimeConst->setText(QStringLiteral("ab"));
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        QTest::keyClick(form.txtTimeConst, Qt::Key_Return);
        EXPECT_TRUE(form.Tag().isEmpty());
        // A name that would leave the document's folder.
        form.txtTimeConst->setText(QStringLiteral("7"));
        // The doubled backslash is one character in the name, so the text typed is "..\altrove".
        form.txtFileName->setText(QStringLiteral("..\\altrove"));
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        form.cmdOk->click();
        EXPECT_TRUE(form.Tag().isEmpty());
        // Annulla and No: the dialog stays.
        Prompts().AnswerMessage(platform::MsgResult::No);
        form.cmdCancel->click();
        EXPECT_TRUE(form.Tag().isEmpty());
        // No dot: ".nav" is added; the file exists, No keeps the dialog.
        form.txtFileName->setText(QStringLiteral("  Giro  "));
        Prompts().AnswerMessage(platform::MsgResult::No);
        form.cmdOk->click();
        EXPECT_TRUE(form.Tag().isEmpty());
        Prompts().AnswerMessage(platform::MsgResult::Yes);
        form.cmdOk->click();
        // After the accepted OK the box holds the completed name instead of the text that was
        // typed.
        EXPECT_EQ(form.txtFileName->text(), QStringLiteral("Giro.nav"));
    });
    recorder.StopAndSave();
    // The order matters: one text for each message box in the order of the clicks. The question
    // about replacing the file appears twice, once answered with No and once with Yes.
    EXPECT_EQ(Prompts().Messages(),
              QStringList({QStringLiteral("Tempo costante di permanenza nei nodi non corretto"),
                           QStringLiteral("Nome del file non corretto: il percorso viene memorizzato nella cartella "
                                          "del documento, indicare solo il nome del file."),
                           QStringLiteral("Il percorso di navingazione verrà perso. Confermi ?"),
                           QStringLiteral("Il file Giro.nav esiste già. Vuoi rimpiazzarlo?"),
                           QStringLiteral("Il file Giro.nav esiste già. Vuoi rimpiazzarlo?")}));
    QFile saved(Host(QStringLiteral("Giro.nav")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray content = saved.readAll();
    // Every step waits for a click.
    EXPECT_TRUE(content.contains("-1")) << content.toStdString();
    EXPECT_FALSE(content.contains("vecchio"));
}

// Outer blanks are trimmed, and ".nav" is added only to a name without a dot, so "giro." stays as
// it is. A subfolder is allowed, but a drive, a leading separator or a path that climbs out gives
// an empty name: in "a\..\..\giro" one step down is followed by two steps up, which ends one level
// above the start.
TEST_F(SettingsDialogs, StoredNamesOfThePathFile)
{
    struct Case
    {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"Percorso", "Percorso.nav"},      {"  visita.txt ", "visita.txt"}, {"giro.", "giro."},
        {"sotto\\giro", "sotto\\giro.nav"}, {"", ""},                       {"   ", ""},
        {"C:\\giro.nav", ""},              {"\\giro", ""},                  {"..\\giro", ""},
        {"a\\..\\..\\giro", ""},           {"/tmp/giro", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::frmSaveRoute::StoredName(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored))
            << c.typed;
}

TEST_F(SettingsDialogs, AnnullaConfirmedDropsTheRecording)
{
    common::EditorServices::SaveRouteOptions options;
    // A name and a ticked loop box that differ from each other's defaults make it visible if a
    // cancelled dialog still wrote into the options.
    options.fileName = QStringLiteral("x.nav");
    platform::ModalHook hook([this](QDialog& dialog) {
        auto& form = dynamic_cast<editor::frmSaveRoute&>(dialog);
        form.chkLoop->setChecked(true);
        // Annulla asks before the recording is lost; Yes confirms it, the form closes and
        // AskSaveRoute returns false.
        Prompts().AnswerMessage(platform::MsgResult::Yes);
        form.cmdCancel->click();
    });
    EXPECT_FALSE(common::Editor().AskSaveRoute(options));
    EXPECT_EQ(options.fileName, QStringLiteral("x.nav"));
    EXPECT_FALSE(options.loop);
}

} // namespace
