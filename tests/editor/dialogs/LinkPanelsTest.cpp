/*
 * Takes the link dialog's panels one action at a time and checks that data is stored back exactly,
 * that bad input is refused with the right message, and that the helper dialogs (file, font,
 * colour) and the CD trial feed the panels properly. Two parameterised suites carry most cases:
 * one loads and stores untouched data, the other changes a panel and then presses OK. The single
 * tests below them cover effects between tabs and choices made in a second dialog. A second modal
 * dialog is answered by a hook that must be set before the button that opens it is clicked.
 */
#include "tests/editor/dialogs/LinkTestSupport.h"
#include "tests/support/FakeCdDrive.h"

#include "editor/dialogs/frmLink.h"

#include "runtime/MediaControl.h"
#include "runtime/RuntimeServices.h"

#include "common/frmFileDialog.h"
#include "model/classOvdDocument.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScrollBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QStandardPaths>
#include <QTest>

namespace {

using linktest::Describe;
using linktest::LinkEditorTest;
using linktest::LinkSpec;
using linktest::MakeLinks;

// One link of each action, its data written token by token as the link
// executor reads it.
struct RoundTrip
{
    // Goes into the test's name, so it has to be unique and free of blanks and punctuation.
    const char* name;
    qint32 action;
    // Read as UTF-8 and split by "|", with an empty token kept as such; the comparison covers
    // every separator.
    const char* data;
};

class DataRoundTrip : public LinkEditorTest, public ::testing::WithParamInterface<RoundTrip>
{
};

TEST_P(DataRoundTrip, LoadsAndStoresBackUnchanged)
{
    const RoundTrip& c = GetParam();
    const QString data = QString::fromUtf8(c.data);
    // Without a callback the dialog is opened and confirmed straight away, so a difference in the
    // data comes from loading or storing alone.
    const auto edited = EditOne({c.action, data});
    EXPECT_TRUE(edited.first);
    EXPECT_EQ(Describe(edited.second), QStringList{QString::number(c.action) + QLatin1Char(':') + data});
    // A case that raised a prompt would fail here, so the data listed must pass its panel's checks
    // as it stands.
    EXPECT_TRUE(Prompts().Asked().empty());
}

// Some values are chosen for their way through the controls. The jumps -1 and -2 come back intact
// although a negative number typed as a node is refused further down. The print margins 150 and
// 275 are shown as decimals and must return as the same whole numbers. Empty tokens, as in the
// quit link "3|0|", must keep their separators.
INSTANTIATE_TEST_SUITE_P(
    EachAction, DataRoundTrip,
    ::testing::Values(RoundTrip{"NewNode", 0, ""}, RoundTrip{"NewNodeWithItsNumber", 0, "3"},
                      RoundTrip{"JumpToNode", 1, "3"}, RoundTrip{"JumpBack", 1, "-1"},
                      RoundTrip{"JumpToSection", 1, "-2"}, RoundTrip{"OtherDocument", 2, "altri\\due.ovd|12"},
                      RoundTrip{"PlayPath", 3, "percorsi\\giro.nav"}, RoundTrip{"Language", 4, "3"},
                      RoundTrip{"Quit", 5, "7|1|fine.bmp"}, RoundTrip{"QuitWithoutPicture", 5, "3|0|"},
                      RoundTrip{"ShowWindow", 6, "0|3|img\\foto.bmp|suoni\\a.wav|2|15|1"},
                      RoundTrip{"ShowVideo", 6, "2|4|film.avi||1|3|1"},
                      RoundTrip{"TextNote", 7, "nota.txt|1|Times New Roman|12|1|0|1|0|255|65535"},
                      RoundTrip{"MemoriseNode", 8, "vecchio"}, RoundTrip{"FindNode", 9, "0|1"},
                      RoundTrip{"RunProgram", 10, "0|bin\\prog.exe|-a -b"}, RoundTrip{"OpenFile", 10, "1|doc.pdf"},
                      RoundTrip{"OpenFolder", 10, "2|C:\\Dati"}, RoundTrip{"PrintFile", 11, "1|stampa.ply|150|275|1|0"},
                      RoundTrip{"PrintDialog", 11, "0||250|250|0|1"}, RoundTrip{"Pause", 12, "180"},
                      RoundTrip{"Zoom", 13, "1|35"}, RoundTrip{"MoveImage", 14, "3|50"}, RoundTrip{"Video", 15, "1"},
                      RoundTrip{"SearchText", 17, "0|1"}, RoundTrip{"WebSite", 19, "http://www.example.org|1"},
                      RoundTrip{"EMail", 20, "a@example.net|Ciao"}, RoundTrip{"SoundFile", 21, "0|suoni\\b.mid|1"},
                      RoundTrip{"CdTrack", 21, "1|4|0"}, RoundTrip{"RecordedSound", 21, "2|Voce.wav|1"},
                      RoundTrip{"Record", 22, "Voce.wav"}, RoundTrip{"SpeakFile", 23, "1|testi\\a.txt|2|8"},
                      RoundTrip{"SpeakField", 23, "0||9|0"}, RoundTrip{"Volume", 24, "1"},
                      RoundTrip{"SoundsOnOff", 25, "1|0|1"}, RoundTrip{"PrintReport", 26, "0"},
                      RoundTrip{"ShowNodeReport", 26, "1|1"}, RoundTrip{"SaveReport", 26, "2|0"},
                      RoundTrip{"SaveReportInFolder", 26, "2|1|C:\\Risultati"},
                      RoundTrip{"OrderProduct", 27, "AZ1|P22|S3"}, RoundTrip{"ShowOrder", 28, "on"},
                      RoundTrip{"ShowOrderBehind", 28, "off"}, RoundTrip{"PrintOrder", 29, "resto"}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// What the author does on the panel of a link, and what comes of it: the
// stored data, or the message that keeps the dialog open.
struct PanelCase
{
    const char* name;
    // The link the dialog opens on. Its action may differ from the stored one when act picks
    // another entry in the tree, as PrintDefaults does.
    LinkSpec link;
    // Runs while the dialog is open and before OK is pressed; it must not close the form itself.
    std::function<void(editor::frmLink&)> act;
    QString data;    // when stored
    QString message; // when refused
};

class PanelEdges : public LinkEditorTest, public ::testing::WithParamInterface<PanelCase>
{
};

TEST_P(PanelEdges, StoreOrRefuse)
{
    const PanelCase& c = GetParam();
    // The answer is queued just for the refusing cases, so an unexpected prompt in the others
    // shows up as a failure.
    if (!c.message.isEmpty())
        Prompts().AnswerMessage(platform::MsgResult::Ok);
    const auto links = MakeLinks({c.link});
    const bool answer = Edit(links, [&](editor::frmLink& form) {
        c.act(form);
        form.CmbOK->click();
        // Whether the form is still open is the first sign of a refusal; the check has to come
        // before Cancel closes it.
        EXPECT_EQ(IsOpen(form), !c.message.isEmpty());
        if (IsOpen(form))
            form.CmbAnnulla->click();
    });
    if (c.message.isEmpty()) {
        EXPECT_TRUE(answer);
        // The action is taken from the returned link and not from the case, because act may have
        // changed it.
        EXPECT_EQ(Describe(links), QStringList{QString::number(links->at(0)->Action()) + QLatin1Char(':') + c.data});
        EXPECT_TRUE(Prompts().Asked().empty());
    } else {
        EXPECT_FALSE(answer);
        EXPECT_EQ(Prompts().Messages(), QStringList{c.message});
        // After a refusal and Cancel the caller's link must still hold its starting data.
        EXPECT_EQ(links->at(0)->Data(), c.link.data);
    }
}

// Sends key events instead of setting the text, so the limits a box puts on typing apply: "a|b"
// typed into the address box leaves "ab". It first empties the box, as the keys would otherwise
// add to what is there.
void Type(QLineEdit* box, const QString& text)
{
    box->clear();
    QTest::keyClicks(box, text);
}

// Builds a case that opens on a jump to node 1 and types another number over it. Leaving out the
// message makes it a case that must be stored.
PanelCase Jump(const char* name, const char* typed, const QString& data, const QString& message = QString())
{
    // The lambda runs after this function has returned, so it carries its own copy of the typed
    // text.
    return {name, {1, "1"}, [t = QString::fromLatin1(typed)](editor::frmLink& f) { Type(f.txtIncNodo, t); }, data,
            message};
}

// Shared by the jump panel and the other-document panel, which both refuse node 0 with the same
// words.
const QString kBelowOne = QStringLiteral("Il numero del nodo deve essere maggiore di 0");

// The node cases lie on both sides of the limits: 0 and -3 are too low, 3 is the last slot of the
// document, 4 is past it, and "002" is stored as the number 2. The cases on recorded sounds show
// the rule for names: ".wav" is added when missing, "VOCE.WAV" counts as having it, and a folder
// is refused. An expected data of {} goes with a message, since nothing is stored then.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelEdges,
    ::testing::Values(
        Jump("NodeZero", "0", {}, kBelowOne), Jump("NodeNegative", "-3", {}, kBelowOne),
        Jump("NodePastLastSlot", "4", {}, QStringLiteral("Il nodo indicato non esiste nel documento")),
        Jump("LastSlot", "3", "3"), Jump("LeadingZeros", "002", "2"),
        PanelCase{"OtherDocumentNodeZero", {2, "due.ovd|1"}, [](editor::frmLink& f) { Type(f.txtDmiNodo, "0"); }, {},
                  kBelowOne},
        PanelCase{"OtherDocumentMissing", {2, "|1"}, [](editor::frmLink&) {}, {},
                  QStringLiteral("E' necessario specificare il documento al quale collegarsi")},
        PanelCase{"QuitStoresTheBarNotTheBox",
                  {5, "3|0|"},
                  [](editor::frmLink& f) {
                      // The bar holds the value that is stored. It is set to 6 between two texts
                      // written in the box, and neither "9x" nor "8" reaches the data.
                      f.TxtTempoUscita->setText(QStringLiteral("9x"));
                      f.vsbTempoUscita->setValue(6);
                      f.TxtTempoUscita->setText(QStringLiteral("8"));
                  },
                  "6|0|", {}},
        PanelCase{"KindChangeEmptiesTheFile",
                  {6, "0|2|a.bmp||0|3|0"},
                  [](editor::frmLink& f) { f.cboWinType->setCurrentIndex(1); }, {},
                  QStringLiteral("Non è stato specificato nessun file da visualizzare")},
        PanelCase{"VideoHidesTheSecondsAndReplaces",
                  {6, "0||a.bmp||1|3|0"},
                  [](editor::frmLink& f) {
                      // Kind 2 is a video. Its end is known by itself, so the panel renames the
                      // second hide option, hides the seconds bar, and ticks and locks the replace
                      // box; that box is the last token, which goes from 0 to 1.
                      f.cboWinType->setCurrentIndex(2);
                      EXPECT_EQ(f.optHideWin(1)->text(), QStringLiteral("Dopo il termine del video"));
                      EXPECT_TRUE(f.vsbFinDelay->isHidden());
                      EXPECT_TRUE(f.chkRemoveLast->isChecked());
                      EXPECT_FALSE(f.chkRemoveLast->isEnabled());
                      // Changing the kind has emptied the file box, as the case before this one
                      // shows, so a name is needed again for OK to pass.
                      f.txtWinFile->setText(QStringLiteral("a.bmp"));
                  },
                  "2||a.bmp||1|3|1", {}},
        PanelCase{"NoteWithoutFile", {7, ""}, [](editor::frmLink&) {}, {},
                  QStringLiteral("Non è stato specificato nessun file da utilizzare")},
        PanelCase{"FindNodeWithNothingTicked", {9, "1|0"}, [](editor::frmLink& f) { f.ChkIndice->setChecked(false); },
                  {}, QStringLiteral("Non è stata specificata nessuna finestra da visualizzare")},
        PanelCase{"ProgramEmptyButFolderTyped", {10, "0||"},
                  [](editor::frmLink& f) { f.txtExePath->setText(QStringLiteral("C:\\Dati")); }, "0||", {}},
        PanelCase{"NothingToRun", {10, "0||"}, [](editor::frmLink&) {}, {},
                  QStringLiteral("Non è stata specificato nessun file da eseguire")},
        PanelCase{"PrintDefaults", {0, ""}, [](editor::frmLink& f) { LinkEditorTest::ClickTree(f, "ActPrint"); },
                  "0||250|250|0|0", {}},
        PanelCase{"PrintMarginsInItalian", {11, "0||250|250|0|0"},
                  [](editor::frmLink& f) {
                      // Margins are stored in hundredths of what is shown: 250 reads "2,5". Comma
                      // and point are both understood, so "1,25" gives 125 for the left margin and
                      // "3.5" gives 350 for the top.
                      EXPECT_EQ(f.txtLeft->text(), QStringLiteral("2,5"));
                      f.txtLeft->setText(QStringLiteral("1,25"));
                      f.txtTop->setText(QStringLiteral("3.5"));
                  },
                  "0||125|350|0|0", {}},
        PanelCase{"PrintWithoutFile", {11, "1||250|250|0|0"}, [](editor::frmLink&) {}, {},
                  QStringLiteral("Non è stato specificato nessun file da stampare")},
        PanelCase{"UrlOfBlanks", {19, "x|0"}, [](editor::frmLink& f) { f.TxtURL->setText(QStringLiteral("   ")); }, {},
                  QStringLiteral("Non è stato specificato nessun indirizzo Internet")},
        PanelCase{"UrlKeepsLeadingBlanks", {19, "x|0"},
                  [](editor::frmLink& f) { f.TxtURL->setText(QStringLiteral("  www.example.org")); },
                  "  www.example.org|0", {}},
        PanelCase{"UrlTypedAndPastedWithoutSeparator", {19, "x|0"},
                  [](editor::frmLink& f) {
                      // The separator is kept out on both ways in: the keys "a|b" leave "ab", and
                      // pasting "|c|" adds just "c". A "|" in the address would split the data
                      // into too many tokens.
                      Type(f.TxtURL, QStringLiteral("a|b"));
                      QApplication::clipboard()->setText(QStringLiteral("|c|"));
                      f.TxtURL->paste();
                  },
                  "abc|0", {}},
        PanelCase{"EmptyMail", {20, "a|b"},
                  [](editor::frmLink& f) {
                      // An empty mail link is accepted, and the separator between its two tokens
                      // stays.
                      f.txtEmail->clear();
                      f.TxtEmailObject->clear();
                  },
                  "|", {}},
        PanelCase{"RecordedNameGetsWav", {21, "2|x.wav|0"},
                  [](editor::frmLink& f) { f.TxtRec->setText(QStringLiteral("Registrazione")); },
                  "2|Registrazione.wav|0", {}},
        PanelCase{"RecordedNameInCapitals", {21, "2|x.wav|0"},
                  [](editor::frmLink& f) { f.TxtRec->setText(QStringLiteral("VOCE.WAV")); }, "2|VOCE.WAV|0", {}},
        PanelCase{"RecordedNameWithFolder", {21, "2|x.wav|0"},
                  [](editor::frmLink& f) { f.TxtRec->setText(QStringLiteral("..\\voce.wav")); }, {},
                  QStringLiteral("Il nome \"..\\voce.wav\" non è valido per una registrazione.\nIl nome deve essere "
                                 "quello di un file .wav, senza cartelle.")},
        PanelCase{"NegativeTrackPasses", {21, "1|3|0"},
                  [](editor::frmLink& f) { f.TxtCDAudio->setText(QStringLiteral("-2")); }, "1|-2|0", {}},
        PanelCase{"TrackZero", {21, "1|3|0"}, [](editor::frmLink& f) { f.TxtCDAudio->setText(QStringLiteral("x")); },
                  {}, QStringLiteral("E' necessario specificare un numero traccia maggiore di zero")},
        PanelCase{"RecordNameGetsWav", {22, "a.wav"},
                  [](editor::frmLink& f) { f.txtRecSound->setText(QStringLiteral("Registrazione")); },
                  "Registrazione.wav", {}},
        PanelCase{"NoSoundChosen", {25, "1|0|0"}, [](editor::frmLink& f) { f.chkSwithSound(0)->setChecked(false); }, {},
                  QStringLiteral("E' necessario effettuare la scelta di almeno una voce")},
        PanelCase{"ReportFolderTrimmed", {26, "0"},
                  [](editor::frmLink& f) {
                      // The two choices give the first tokens, 2 and 1, and the folder follows
                      // without its outer blanks. The address box above differs here, as it keeps
                      // its leading blanks.
                      f.OptQuestion(2)->setChecked(true);
                      f.OptQSTSave(1)->setChecked(true);
                      f.txtQSTSave->setText(QStringLiteral("  D:\\Risposte  "));
                  },
                  "2|1|D:\\Risposte", {}},
        PanelCase{"ReportFolderWithoutDrive", {26, "2|1|C:\\Ris"},
                  [](editor::frmLink& f) { f.txtQSTSave->setText(QStringLiteral("Risposte")); }, {},
                  QStringLiteral("E' necessario specificare il percorso completo della cartella, per esempio ")
                      + QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                      + QStringLiteral("/brevano/Questionario")},
        PanelCase{"OrderWithoutSubcode", {27, "A|P|S"}, [](editor::frmLink& f) { f.txtLstSubcode->clear(); }, "A|P|", {}},
        PanelCase{"OrderWithoutProduct", {27, "A|P|S"}, [](editor::frmLink& f) { f.txtLstCode->setText(" "); }, {},
                  QStringLiteral("Manca il codice del prodotto.")}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

TEST_F(LinkEditorTest, NumberBoxesCheckTheirRangeAndAFocusedRefusalKeepsTheDialogOpen)
{
    // A single answer is queued: the refused number must give one message, not a second one from
    // the OK click.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    const auto links = MakeLinks({{12, "5"}});
    EXPECT_FALSE(Edit(links, [](editor::frmLink& form) {
        // The focus matters, because the range is checked by the box that is being edited when OK
        // is pressed.
        form.TxtWait->setFocus();
        form.TxtWait->setText(QStringLiteral("500"));
        form.CmbOK->click(); // Enter with the box focused
        EXPECT_TRUE(IsOpen(form));
        // The box goes back to the last accepted value; 500 lies outside the range 1 to 180.
        EXPECT_EQ(form.TxtWait->text(), QStringLiteral("5"));
        form.CmbAnnulla->click();
    }));
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("Il valore deve essere compreso tra 1 e 180.")});
}

TEST_F(LinkEditorTest, ShownValuesAreNeverCutAndTypingIsBound)
{
    // Six digits come from the data and are shown in full, whereas typing stops after five, so
    // "9876543" ends as "98765".
    EditOne({1, "123456"}, [](editor::frmLink& form) {
        EXPECT_EQ(form.txtIncNodo->text(), QStringLiteral("123456"));
        Type(form.txtIncNodo, QStringLiteral("9876543"));
        EXPECT_EQ(form.txtIncNodo->text(), QStringLiteral("98765"));
        // Puts back a node that exists, since EditOne confirms the dialog and 98765 would be
        // refused.
        Type(form.txtIncNodo, QStringLiteral("2"));
    });
}

TEST_F(LinkEditorTest, ShowWindowKeepsItsWindowNumberUnlessATextChangesFile)
{
    // An image window's link keeps its number when another picture is chosen.
    auto edited = EditOne({6, "0|4|a.bmp||0|3|0"}, [](editor::frmLink& form) {
        form.txtWinFile->setText(QStringLiteral("b.bmp"));
    });
    // Text written straight into the box does not replace the file the panel holds, so name and
    // window number 4 both stay.
    EXPECT_EQ(edited.second->at(0)->Data(), QStringLiteral("0|4|a.bmp||0|3|0"));
    // A text window's link stored with another file gets an empty number,
    // the same file keeps it.
    edited = EditOne({6, "1|4|a.atx||0|3|0"});
    EXPECT_EQ(edited.second->at(0)->Data(), QStringLiteral("1|4|a.atx||0|3|0"));
}

TEST_F(LinkEditorTest, PathPanelIsResetForANewLinkOnTheNextTab)
{
    const auto links = MakeLinks({{3, "giro.nav"}});
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(Edit(links, [](editor::frmLink& form) {
        // The box must be ticked, as the dialog does not check the panel of an unticked tab.
        form.chkLink(2)->setChecked(true);
        form.TabColleg->setCurrentIndex(1);
        ClickTree(form, QStringLiteral("ActPlayPath"));
        // Both tabs use the same box, so without a reset it would still show the first link's
        // giro.nav.
        EXPECT_TRUE(form.txtNavFile->text().isEmpty());
        // The empty box is refused on the second tab, which proves that the first link's file was
        // not stored there unseen.
        form.CmbOK->click();
        EXPECT_TRUE(IsOpen(form));
        form.CmbAnnulla->click();
    }));
    EXPECT_EQ(Prompts().Messages(),
              QStringList{QStringLiteral("E' necessario specificare il file del percorso da eseguire")});
}

// The order panel behaves differently from the path panel: its boxes are not emptied for a new
// link, so the second tab starts with the codes of the first.
TEST_F(LinkEditorTest, OrderBoxesCarryOverFromLinkToLink)
{
    const auto links = MakeLinks({{27, "A|P|S"}});
    EXPECT_TRUE(Edit(links, [](editor::frmLink& form) {
        form.chkLink(2)->setChecked(true);
        form.TabColleg->setCurrentIndex(1);
        ClickTree(form, QStringLiteral("ActListProduct"));
        form.CmbOK->click();
    }));
    // Nothing was typed on the second tab; its codes come from the first link's panel.
    EXPECT_EQ(Describe(links), (QStringList{QStringLiteral("27:A|P|S"), QStringLiteral("27:A|P|S")}));
}

} // namespace

namespace {

// The file dialog a "Scegli..." button opens, answered with a file.
struct FileAnswer
{
    // The caller supplies the file and the copy choice; the remaining members are filled in when
    // the dialog opens.
    explicit FileAnswer(QString typed, bool tick = false) : file(std::move(typed)), copy(tick) {}
    QString file;      // suite path typed into the dialog
    bool copy = false; // tick the copy box (when the author may)
    QString title;     // seen: the dialog's title
    // Taken before the hook touches the box, so it tells what the dialog proposes.
    bool copyTicked = false;
    // True when the author is not allowed to change the copy box; copy then has no effect.
    bool copyLocked = false;
};

std::unique_ptr<platform::ModalHook> AnswerFileDialog(FileAnswer& answer)
{
    // The hook keeps a reference to answer, so that object must live at least as long as the hook.
    // The tests hold the returned pointer in a variable for the time of the click.
    return std::make_unique<platform::ModalHook>([&answer](QDialog& dialog) {
        // The cast to a reference throws if some other dialog opens, so the answer cannot end up
        // in the wrong form.
        auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
        answer.title = form.windowTitle();
        answer.copyTicked = form.chkCollectFile->isChecked();
        answer.copyLocked = !form.chkCollectFile->isEnabled();
        // A locked box is left alone, so the dialog's own choice stands.
        if (form.chkCollectFile->isEnabled())
            form.chkCollectFile->setChecked(answer.copy);
        form.txtFileName->setText(answer.file);
        form.CmbOK->click();
    });
}

} // namespace

TEST_F(LinkEditorTest, AFormDocumentIsAlwaysCopiedWithItsDatabase)
{
    // The content is no real form document, which causes the one message answered below; the
    // copying goes ahead all the same.
    WriteFile(QStringLiteral("fonti/schede.frt"), "non un modulo");
    WriteFile(QStringLiteral("fonti/schede.mdb"), "dati");
    // The copy choice is left at false, so the copy checked below can come just from the locked
    // box.
    FileAnswer answer{Suite(QStringLiteral("fonti/schede.frt"))};
    Prompts().AnswerMessage(platform::MsgResult::Ok); // the form's own files cannot be read
    const auto edited = EditOne({6, "0||a.bmp||0|3|0"}, [&](editor::frmLink& form) {
        // Kind 4 makes the file button look for a form document, which the dialog's title
        // confirms.
        form.cboWinType->setCurrentIndex(4);
        // The hook has to be in place first: the dialog is modal, so click() returns after it has
        // been answered and closed.
        const auto hook = AnswerFileDialog(answer);
        form.cmdWinFile->click();
        EXPECT_EQ(form.txtWinFile->text(), QStringLiteral("schede.frt"));
    });
    EXPECT_EQ(answer.title, QStringLiteral("Scegli il database da visualizzare"));
    EXPECT_TRUE(answer.copyTicked);
    EXPECT_TRUE(answer.copyLocked);
    // The copied file lies beside the document, so the data names it without the folder "fonti".
    EXPECT_EQ(edited.second->at(0)->Data(), QStringLiteral("4||schede.frt||0|3|0"));
    EXPECT_TRUE(QFileInfo::exists(Host(QStringLiteral("schede.frt"))));
    // The database was never chosen; it follows the form document because it has the same base
    // name.
    EXPECT_TRUE(QFileInfo::exists(Host(QStringLiteral("schede.mdb"))));
}

TEST_F(LinkEditorTest, AFileNotCopiedIsKeptRelativeAndANameWithTheSeparatorIsRefused)
{
    WriteFile(QStringLiteral("fonti/foto.bmp"));
    // The name holds the character that separates the tokens of the link's data, so it could not
    // be read back.
    WriteFile(QStringLiteral("fonti/a|b.bmp"));
    FileAnswer plain{Suite(QStringLiteral("fonti/foto.bmp"))};
    FileAnswer separator{Suite(QStringLiteral("fonti/a|b.bmp"))};
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    const auto edited = EditOne({6, "0||a.bmp||0|3|0"}, [&](editor::frmLink& form) {
        {
            // The inner block ends this hook before the next one is set, so each click meets one
            // answer.
            const auto hook = AnswerFileDialog(separator);
            form.cmdWinFile->click();
        }
        // The refused name has not touched the box.
        EXPECT_EQ(form.txtWinFile->text(), QStringLiteral("a.bmp"));
        const auto hook = AnswerFileDialog(plain);
        form.cmdWinFile->click();
        // The box shows the bare name, while the stored data below has the path from the
        // document's folder, with a backslash.
        EXPECT_EQ(form.txtWinFile->text(), QStringLiteral("foto.bmp"));
    });
    EXPECT_EQ(plain.title, QStringLiteral("Scegli l'immagine da visualizzare"));
    // The dialog proposes a copy; the hook removes the tick, and that is why the link points into
    // "fonti".
    EXPECT_TRUE(plain.copyTicked);
    EXPECT_FALSE(plain.copyLocked);
    ASSERT_EQ(Prompts().Messages().size(), 1);
    EXPECT_TRUE(Prompts().Messages().front().contains(QLatin1Char('|')));
    EXPECT_EQ(edited.second->at(0)->Data(), QStringLiteral("0||fonti\\foto.bmp||0|3|0"));
}

// A program is any file that may be executed, with an extension or without
// one, typed with its folder: nothing is added to its name, and a file that
// cannot be executed is refused.
TEST_F(LinkEditorTest, TheProgramChooserTakesAnyExecutableFile)
{
    const auto executable = [&](const QString& name) {
        WriteFile(name, "#!/bin/sh\n");
        // The executable bit is what makes the file a program here; leggimi.txt is written without
        // it.
        QFile::setPermissions(Host(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    executable(QStringLiteral("fonti/avvia"));
    executable(QStringLiteral("fonti/prova.sh"));
    WriteFile(QStringLiteral("fonti/leggimi.txt"), "testo");
    FileAnswer bare{Suite(QStringLiteral("fonti/avvia"))};
    FileAnswer script{Suite(QStringLiteral("fonti/prova.sh"))};
    FileAnswer text{Suite(QStringLiteral("fonti/leggimi.txt"))};
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    const auto edited = EditOne({10, "0||"}, [&](editor::frmLink& form) {
        // The refused file goes first, so the two accepted ones also show that the button works
        // after a refusal. The box ends with the last choice.
        for (FileAnswer* answer : {&text, &bare, &script}) {
            const auto hook = AnswerFileDialog(*answer);
            form.cmdExeFile->click();
        }
        EXPECT_EQ(form.txtExeFile->text(), QStringLiteral("prova.sh"));
    });
    EXPECT_EQ(bare.title, QStringLiteral("Scegli il file da eseuire"));
    ASSERT_EQ(Prompts().Messages().size(), 1);
    EXPECT_TRUE(Prompts().Messages().front().contains(QStringLiteral("leggimi.txt non è un programma")))
        << Prompts().Messages().front().toStdString();
    // The folder stays in the data, and the empty last token leaves the program without arguments.
    EXPECT_EQ(edited.second->at(0)->Data(), QStringLiteral("0|fonti\\prova.sh|"));
}

TEST_F(LinkEditorTest, AFailedCopyLeavesTheBoxAsItWas)
{
    // The document is placed in a folder that does not exist, so the copy has nowhere to go.
    document->setFileName(Suite(QStringLiteral("manca/doc.ovd")));
    WriteFile(QStringLiteral("suono.wav"), "RIFF");
    // The tick asks for the copy; without it the copying step would not be reached.
    FileAnswer answer{Suite(QStringLiteral("suono.wav")), true};
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    const auto edited = EditOne({21, "0|vecchio.wav|0"}, [&](editor::frmLink& form) {
        const auto hook = AnswerFileDialog(answer);
        form.cmdSndFile->click();
        EXPECT_EQ(form.txtSndFile->text(), QStringLiteral("vecchio.wav"));
    });
    ASSERT_EQ(Prompts().Messages().size(), 1);
    EXPECT_TRUE(Prompts().Messages().front().startsWith(QStringLiteral("Non è stato possibile copiare il file ")));
    // The old name survives in the stored data as well as in the box.
    EXPECT_EQ(edited.second->at(0)->Data(), QStringLiteral("0|vecchio.wav|0"));
}

TEST_F(LinkEditorTest, TheNoteTakesTheChosenFontAndColours)
{
    platform::FontChoice font;
    font.name = QStringLiteral("Verdana");
    // A size with a fraction shows how it is stored: 14.5 becomes 14.
    font.size = 14.5;
    font.bold = true;
    font.underline = true;
    font.color = 255;
    // Two different dialogs are answered here, the font by the button and the colour by the click
    // on the label.
    Prompts().AnswerFont(font).AnswerColor(0x00FF00);
    const auto edited = EditOne({7, "nota.txt|0|Arial|9|0|0|0|0|0|16777215"}, [](editor::frmLink& form) {
        form.cmbNoteFont->click();
        QTest::mouseClick(form.lblNoteBackColor, Qt::LeftButton);
    });
    // Bold and underline set the fifth and eighth tokens to 1. The font's colour 255 comes next,
    // and the background 0x00FF00 is written in decimal as 65280.
    EXPECT_EQ(edited.second->at(0)->Data(), QStringLiteral("nota.txt|0|Verdana|14|1|0|0|1|255|65280"));
}

TEST_F(LinkEditorTest, TheCdTrialPlaysTheTrackAndStopsWhenTheButtonLosesTheFocus)
{
    testsupport::FakeDisc disc;
    // The media control is given the fake drive before the dialog opens, so the trial button needs
    // no real disc.
    runtime::Services().mediaControl->setCdDrives(disc.Factory());
    EditOne({21, "1|2|0"}, [&](editor::frmLink& form) {
        form.CmdCDAudio->click();
        EXPECT_TRUE(Prompts().Asked().empty());
        // Anything still playing is stopped first; then the track is played from its start to its
        // end position.
        EXPECT_EQ(disc.calls, (QStringList{"stop", "play 1500 5850"})) << "track 2 from its start";
        EXPECT_TRUE(disc.playing);
        // The event is sent directly, so the test does not depend on the window system moving the
        // focus.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(form.CmdCDAudio, &leave);
        EXPECT_FALSE(disc.playing);
        // A result other than 0 is an error, which is what a closed device gives to a status
        // request.
        EXPECT_NE(runtime::Services().mediaControl->Send("status cd mode"), 0) << "the drive is closed";
    });
    // Takes the fake drive out again, so that the second half does not find its disc.
    runtime::Services().mediaControl->setCdDrives({});

    // Without a disc the trial says so once, and the focus leaving says nothing.
    testsupport::ScopedNoCdDrive noDrive;
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    EditOne({21, "1|3|0"}, [&](editor::frmLink& form) {
        form.CmdCDAudio->click();
        EXPECT_EQ(Prompts().Messages(), QStringList{QString::fromUtf8("Nessuna unità CD audio disponibile.")});
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(form.CmdCDAudio, &leave);
        // The count is still 1 after the focus has left, so stopping a trial that never started is
        // silent.
        EXPECT_EQ(Prompts().Asked().size(), 1u);
    });
}
