/*
 * Drives the export wizard's window through its controls and checks the order of pages, the
 * messages, the state of the controls and the files left on disk. Most tests begin with Start or
 * ToExportKind and move on with Next or NextUntil, which give back the page or pages reached.
 * Answers to message boxes are queued with prompts().AnswerMessage before the step that asks. The
 * settings behind def() outlive a window, so a test that needs a second run deletes the window
 * and, where it matters, resets the settings too. Paths come in two forms: Host as the system
 * writes them, Suite with drive and backslashes.
 */
#include "tests/builder/wizard/WizardTestSupport.h"

#include "platform/core/IniFile.h"
#include "platform/shell/RecordingOpener.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/Events.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QFrame>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

using namespace wizardtest;
using builder::classSetupDef;
using platform::MsgResult;

namespace {

// The folder check's message: the name and the example, a folder of the
// user's home, as the system writes paths.
QString FolderMessage(const QString& shownName)
{
    // Both names go in with one call to arg, so a "%2" inside the typed name would not be taken
    // for a place to fill. The first break is a carriage return and the second a line feed, and
    // both are compared exactly.
    return QStringLiteral("Il nome specificato per la cartella \"%1\" non è corretto.\rControllare che non contenga i "
                          "caratteri: * ? \" < > |\nEsempio di nome corretto: \"%2\"")
        .arg(shownName, QDir::homePath() + QStringLiteral("/Brevano"));
}

// Adds nothing to WizardTest, but gives these tests a suite name of their own.
class WizardFlowTest : public WizardTest
{
};

// ---- page flows

struct FlowCase
{
    const char* name;
    // Brings in pages 3 and 4, except for HTML, which goes from page 2 straight to 16.
    bool linked;      // the document with a linked document and a font
    // Also used as an index into the array of option buttons in the test.
    qint32 kind;
    bool defaultPref; // page 8: no customisation
    // The pages in the order visited. The numbers are names, not positions: page 14 comes before
    // page 7, which is the last one before the export.
    QList<qint16> pages;
};

class WizardFlowTable : public WizardTest, public ::testing::WithParamInterface<FlowCase>
{
};

TEST_P(WizardFlowTable, NextFollowsTheKindsTable)
{
    const FlowCase& c = GetParam();
    const QString document = c.linked ? LinkedDocument() : PlainDocument();
    Start();
    EXPECT_EQ(window().CurrentPage(), 0);
    EXPECT_FALSE(window().cmdBack->isEnabled());
    ASSERT_EQ(Next(), 1);
    EXPECT_FALSE(window().cmdNext->isEnabled());
    ChooseDocument(document);
    ASSERT_EQ(Next(), 2);
    // The order must follow the numeric values of the export kinds, since c.kind picks the button.
    // The assertion after the click catches a mismatch.
    QRadioButton* options[] = {window().optExpDocOnFd, window().optExpDocOnHd, window().optExpDocOnFdWithRuntime,
                               window().optExpDocOnCdWithRuntime, window().optExpDocToHtml};
    options[c.kind]->click();
    ASSERT_EQ(def().ExportType, c.kind);

    // Seeded with the pages already passed, so the list can be compared with the whole row.
    QList<qint16> pages{0, 1, 2};
    // Each page's help topic has its page in the help the build installs.
    const auto hasHelp = [this] {
        const QString page = QStringLiteral(BREVANO_BUILD_DIR "/Help/Parcelo/%1.html").arg(window().HelpContext());
        EXPECT_TRUE(QFile::exists(page)) << page.toStdString();
    };
    hasHelp();
    // Stops at page 7 because Next there would run the export. The longest row needs 11 steps from
    // page 2, so 20 leaves room and still ends a flow that never arrives.
    for (int step = 0; step < 20 && window().CurrentPage() != 7; ++step) {
        // This choice takes page 8 straight to 14. Without it the pages from 9 on follow, with 12
        // among them only for a CD.
        if (window().CurrentPage() == 8 && c.defaultPref)
            window().optDefaultPref->click();
        const qint16 before = window().CurrentPage();
        // The page did not change, so a check refused the step. Leaving here lets the comparison
        // below show how far the flow came.
        if (Next() == before)
            break;
        pages.append(window().CurrentPage());
        hasHelp();
    }
    EXPECT_EQ(pages, c.pages);
    // On page 7 the Next button starts the export, and its caption says so.
    EXPECT_EQ(window().cmdNext->text(), QStringLiteral("Avvia"));
    QString history;
    // The history holds two digits and a space for each page, so 0, 1, 2 gives "00 01 02 ".
    for (qint16 page : c.pages)
        history += QStringLiteral("%1 ").arg(page, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(window().PageHistory(), history);
    // Pages 9 and 10 never stay over the pages after them.
    EXPECT_FALSE(window().picPanel[9]->isVisible());
    EXPECT_FALSE(window().picPanel[10]->isVisible());
}

// Pages 5 and 6 are the two destination pages: 5 for the floppy kinds, 6 for the hard disk and CD
// kinds. The function at the end turns the row's name into the test's name, so names must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WizardFlowTable,
    ::testing::Values(
        FlowCase{"FloppyPlain", false, classSetupDef::DocOnFd, false, {0, 1, 2, 5, 14, 7}},
        FlowCase{"FloppyWithLinksAndFonts", true, classSetupDef::DocOnFd, false, {0, 1, 2, 3, 4, 5, 14, 7}},
        FlowCase{"Internet", false, classSetupDef::DocOnHd, false, {0, 1, 2, 6, 14, 7}},
        FlowCase{"PlayerOnFloppyAsIs", false, classSetupDef::DocOnFdWithRuntime, true, {0, 1, 2, 5, 8, 14, 7}},
        FlowCase{"PlayerOnFloppyCustomised", false, classSetupDef::DocOnFdWithRuntime, false,
                 {0, 1, 2, 5, 8, 9, 10, 11, 13, 14, 7}},
        FlowCase{"PlayerOnCdCustomised", true, classSetupDef::DocOnCdWithRuntime, false,
                 {0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14, 7}},
        FlowCase{"Html", true, classSetupDef::HtmlPages, false, {0, 1, 2, 16, 7}}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST_F(WizardFlowTest, TheExportRunsFromPageSevenAndBackFromTheEndStartsAgainWithTheSameChoices)
{
    const QString document = PlainDocument();
    // The unpacker the archive goes with.
    Put(QStringLiteral("suite/Setup/Autorun/Setup.exe"), "unpacker");
    Start();
    Next();
    ChooseDocument(document);
    Next();
    window().optExpDocOnHd->click();
    // Proposed in the home folder, as the system writes paths.
    EXPECT_EQ(window().txtDestPathCD->text(), Host(QStringLiteral("Documento")));
    // NextUntil lists the pages reached after the current one, including the one it stops at.
    EXPECT_EQ(NextUntil(7), (QList<qint16>{6, 14, 7}));
    // The export runs inside this step, so its files can be checked as soon as page 15 shows.
    EXPECT_EQ(Next(), 15);
    // The wizard's own picture at the left, no page of the settings under it.
    EXPECT_FALSE(window().picPanel[9]->isVisible());
    EXPECT_TRUE(window().Immagine->isVisible());
    EXPECT_TRUE(QFileInfo::exists(Host(QStringLiteral("Documento/Document.001"))));
    EXPECT_FALSE(window().cmdNext->isEnabled());
    EXPECT_TRUE(window().Testo0->text().startsWith(QStringLiteral("L'operazione di esportazione è terminata")));
    EXPECT_TRUE(window().lblLabel14->text().isEmpty());

    window().cmdBack->click();
    // Back from the end does not return to page 7 but starts over at the first page.
    EXPECT_EQ(window().CurrentPage(), 0);
    // The restart leaves page 0 in the history twice, where a first run has it once. Back must be
    // disabled all the same.
    EXPECT_EQ(window().PageHistory(), QStringLiteral("00 00 "));
    EXPECT_FALSE(window().cmdBack->isEnabled());
    EXPECT_FALSE(window().picPanel[9]->isVisible());
    EXPECT_EQ(Next(), 1);
    // On a first run Next is disabled here until a document is chosen. Now the document of the
    // last export is still there.
    EXPECT_TRUE(window().cmdNext->isEnabled());
    EXPECT_EQ(Next(), 2);
    EXPECT_EQ(def().ExportType, classSetupDef::DocOnHd);
    EXPECT_EQ(def().DocFile, document);
    // Back walks the history: 2, 1, 0.
    window().cmdBack->click();
    window().cmdBack->click();
    EXPECT_EQ(window().CurrentPage(), 0);
}

TEST_F(WizardFlowTest, BackToTheTitlePageShowsPageTenAgainWithoutItsFrames)
{
    ToExportKind(PlainDocument());
    window().optExpDocOnFdWithRuntime->click();
    EXPECT_EQ(NextUntil(13), (QList<qint16>{5, 8, 9, 10, 11, 13}));
    window().cmdBack->click();
    // Page 12 was not visited in this flow, so Back goes from 13 to 11. It follows the history and
    // does not count down.
    EXPECT_EQ(window().CurrentPage(), 11);
    // Page 11 is shown together with page 10's panel, not in place of it. Page 10 hides its own
    // frame and lends its title label, so going back has to undo both.
    EXPECT_TRUE(window().picPanel[10]->isVisible());
    EXPECT_TRUE(window().picPanel[11]->isVisible());
    EXPECT_FALSE(window().fraBackgType->isVisible());
    EXPECT_EQ(window().lblTitle[10]->text(), QStringLiteral("Scelta del titolo"));
    window().cmdBack->click();
    EXPECT_EQ(window().CurrentPage(), 10);
    EXPECT_TRUE(window().fraBackgType->isVisible());
    // Two steps back, through page 9 to page 8, after which neither of the two lower panels may
    // stay visible.
    window().cmdBack->click();
    window().cmdBack->click();
    EXPECT_EQ(window().CurrentPage(), 8);
    EXPECT_FALSE(window().picPanel[9]->isVisible());
    EXPECT_FALSE(window().picPanel[10]->isVisible());
}

// ---- checks

TEST_F(WizardFlowTest, EachCheckStaysOnItsPageWithItsMessage)
{
    const QString document = PlainDocument();
    Start();
    Next();
    // Queued first, because the message is asked for and answered inside the call below.
    prompts().AnswerMessage(MsgResult::Ok);
    // The button is disabled while no file is chosen; the check still holds.
    window().cmdNext_Click();
    EXPECT_EQ(window().CurrentPage(), 1);
    EXPECT_EQ(prompts().Asked().back().text, QStringLiteral("Non è stato scelto il documento da esportare"));

    ChooseDocument(document);
    Next();
    window().optExpDocOnCdWithRuntime->click();
    EXPECT_EQ(Next(), 6);
    // A folder without a drive.
    window().txtDestPathCD->setText(QStringLiteral("cartella"));
    prompts().AnswerMessage(MsgResult::Ok);
    EXPECT_EQ(Next(), 6);
    EXPECT_EQ(prompts().Asked().back().text, FolderMessage(QStringLiteral("cartella")));
    EXPECT_EQ(prompts().Asked().back().icon, platform::MsgIcon::Exclamation);
    // A trailing backslash is not stored.
    window().txtDestPathCD->setText(Suite(QStringLiteral("cd")) + QLatin1Char('\\'));
    EXPECT_EQ(def().DestDir, Suite(QStringLiteral("cd")));
    EXPECT_EQ(Next(), 8);
    EXPECT_EQ(Next(), 9);
    // A folder below a file cannot be made.
    Put(QStringLiteral("file.txt"), "x");
    // Set with a drive and backslashes, but the message below names the folder as the system
    // writes it.
    window().txtDefaultInstallDir->setText(Suite(QStringLiteral("file.txt/Brevano")));
    prompts().AnswerMessage(MsgResult::Ok);
    EXPECT_EQ(Next(), 9);
    EXPECT_EQ(prompts().Asked().back().text, FolderMessage(Host(QStringLiteral("file.txt/Brevano"))));
    // Folders that are not there yet pass, typed as the system writes them;
    // none made for the check stays.
    window().txtDefaultInstallDir->setText(Host(QStringLiteral("manca/ancora/Brevano")));
    // Two parents are missing as well. The check tries the path by making it and must then remove
    // the parents too, which is why the topmost folder is looked for below.
    EXPECT_EQ(NextUntil(12), (QList<qint16>{10, 11, 12}));
    EXPECT_FALSE(QFileInfo::exists(Host(QStringLiteral("manca"))));

    window().chkAutorun->setChecked(true);
    prompts().AnswerMessage(MsgResult::Ok);
    EXPECT_EQ(Next(), 12);
    EXPECT_EQ(prompts().Asked().back().text,
              QStringLiteral("Se si vuole utilizzare l'Autorun, è necessario inserire il nome di una immagine di "
                             "sfondo."));
    // The image is needed only while the Autorun box is checked, so clearing the box is enough to
    // pass.
    window().chkAutorun->setChecked(false);
    EXPECT_EQ(Next(), 13);

    window().chkShowReadme->setChecked(true);
    EXPECT_TRUE(window().cmdReadmeFile->isEnabled());
    prompts().AnswerMessage(MsgResult::Ok);
    EXPECT_EQ(Next(), 13);
    EXPECT_EQ(prompts().Asked().back().text,
              QStringLiteral("Non è stato specificato il file di testo da visualizzare alla fine del Setup."));
    window().chkShowReadme->setChecked(false);
    EXPECT_EQ(Next(), 14);
    // The proposed template stands beside the document under the same name: lav/plain.ovd gives
    // lav/plain.pkm.
    EXPECT_EQ(window().txtSaveTemplFile->text(), Host(QStringLiteral("lav/plain.pkm")));
}

TEST_F(WizardFlowTest, TheFolderCheckLeavesAnExistingFolderAndRemovesOneMadeForIt)
{
    Start();
    QDir().mkpath(Host(QStringLiteral("esiste")));
    Put(QStringLiteral("esiste/file.txt"), "x");
    // The folder was there before the check and holds a file. The check may remove only what it
    // made itself, and the trailing backslash is accepted.
    EXPECT_TRUE(window().CheckFolderName(Suite(QStringLiteral("esiste")) + QLatin1Char('\\')));
    EXPECT_TRUE(QFileInfo::exists(Host(QStringLiteral("esiste/file.txt"))));
    // Leading spaces do not make the name wrong, and the folder made to try it is gone afterwards.
    EXPECT_TRUE(window().CheckFolderName(QStringLiteral("  ") + Suite(QStringLiteral("nuova"))));
    EXPECT_FALSE(QFileInfo::exists(Host(QStringLiteral("nuova"))));
    EXPECT_TRUE(window().CheckFolderName(Host(QStringLiteral("nuova/sotto"))));
    EXPECT_FALSE(QFileInfo::exists(Host(QStringLiteral("nuova"))));
    prompts().AnswerMessage(MsgResult::Ok);
    // A drive must be followed by a separator. Without one the name is refused, though it holds
    // none of the forbidden characters.
    EXPECT_FALSE(window().CheckFolderName(QStringLiteral("C:Brevano")));
    EXPECT_EQ(prompts().Asked().back().text, FolderMessage(QStringLiteral("C:Brevano")));
}

// ---- the file to export

TEST_F(WizardFlowTest, ThePresentationDisablesHtmlAndTheChoiceOfTheSameFileAnalysesItAgain)
{
    const QString document = LinkedDocument();
    const QString presentation = Presentation();
    Start();
    Next();
    ChooseDocument(document);
    // The kind is 1 for this document and 0 for the presentation chosen later.
    EXPECT_EQ(window().DocKind(), 1);
    EXPECT_EQ(window().LinkedDocAll(), QStringList{Suite(QStringLiteral("lav/altro.ovd"))});
    EXPECT_EQ(window().FontsSel(), QStringList{QStringLiteral("DejaVu Sans")});
    EXPECT_FALSE(window().prgProgress->isVisible());
    Next();
    EXPECT_TRUE(window().optExpDocToHtml->isEnabled());
    window().optExpDocToHtml->click();
    window().cmdBack->click();

    // The lists are made anew at every choice, also of the same file.
    window().lstLinkedDocAll->clear();
    ChooseDocument(document);
    EXPECT_EQ(window().LinkedDocAll(), QStringList{Suite(QStringLiteral("lav/altro.ovd"))});

    ChooseDocument(presentation);
    EXPECT_EQ(window().DocKind(), 0);
    EXPECT_TRUE(window().LinkedDocAll().isEmpty());
    Next();
    EXPECT_FALSE(window().optExpDocToHtml->isEnabled());
    EXPECT_EQ(def().ExportType, classSetupDef::HtmlPages);
}

TEST_F(WizardFlowTest, TheDocumentBoxTakesATypedPathAndTheNameBoxesRefuseSeparators)
{
    Start();
    Next();
    EXPECT_FALSE(window().cmdNext->isEnabled());
    window().cboDocFile->setFocus();
    // Keys go to the box's line, which holds the focus.
    QTest::keyClicks(window().cboDocFile->lineEdit(), QStringLiteral("/tmp/a*b?c.ovd"));
    // The asterisk and the question mark are dropped as they are typed, while the slashes stay
    // because this box takes a whole path.
    EXPECT_EQ(window().cboDocFile->currentText(), QStringLiteral("/tmp/abc.ovd"));
    EXPECT_TRUE(window().cmdNext->isEnabled());

    // A folder is typed as the system writes it, or with its drive and its
    // backslashes; the other characters of no name are refused.
    for (QLineEdit* folder : {window().txtDestPathCD, window().txtDefaultInstallDir, window().txtHtmlDestDir}) {
        folder->clear();
        // The count of beeps runs on through the test, so each box is measured from where it
        // stood.
        const int beeps = prompts().Beeps();
        QTest::keyClicks(folder, QStringLiteral("/tmp/a/b,d*e?f\"g<h>i|j&k"));
        EXPECT_EQ(folder->text(), QStringLiteral("/tmp/a/bdefghijk")) << folder->objectName().toStdString();
        // The eight refused characters are , * ? " < > | and &, with one beep each.
        EXPECT_EQ(prompts().Beeps() - beeps, 8) << folder->objectName().toStdString();
        folder->clear();
        QTest::keyClicks(folder, QStringLiteral("C:\\a\\b"));
        EXPECT_EQ(folder->text(), QStringLiteral("C:\\a\\b")) << folder->objectName().toStdString();
        // Still 8: the colon after the drive and the backslashes were accepted without a beep.
        EXPECT_EQ(prompts().Beeps() - beeps, 8) << folder->objectName().toStdString();
    }
    // The box already holds "Brevano Setup" and the keys are added at its end. The colon and the
    // backslash are refused, which leaves "Il mio Setup" after it.
    QTest::keyClicks(window().txtTitle, QStringLiteral("Il mio: Setup\\"));
    EXPECT_EQ(def().StpTitle, QStringLiteral("Brevano SetupIl mio Setup"));
    QTest::keyClicks(window().txtIconCaption, QStringLiteral("a:b\\c"));
    EXPECT_TRUE(window().txtIconCaption->text().endsWith(QStringLiteral("abc")));
}

TEST_F(WizardFlowTest, NextBackAndQuitWaitWhileTheAnalysisRuns)
{
    const QString document = LinkedDocument();
    Start();
    Next();
    QList<bool> enabled;
    // The progress bar changes while the analysis runs, which makes its signal the moment to
    // sample the three buttons. An entry is true if at least one of them could be clicked.
    QObject::connect(window().prgProgress, &QProgressBar::valueChanged, [&] {
        enabled << (window().cmdNext->isEnabled() || window().cmdBack->isEnabled() || window().cmdQuit->isEnabled());
    });
    ChooseDocument(document);
    // Without a single sample the next check would pass and prove nothing.
    ASSERT_FALSE(enabled.isEmpty());
    EXPECT_FALSE(enabled.contains(true));
    EXPECT_TRUE(window().cmdNext->isEnabled());
    EXPECT_TRUE(window().cmdBack->isEnabled());
    EXPECT_TRUE(window().cmdQuit->isEnabled());
}

// ---- templates, recent documents, quit

TEST_F(WizardFlowTest, ATemplateBringsBackEverySettingIntoTheControls)
{
    const QString document = PlainDocument();
    ToExportKind(document);
    // Comes before the folder is set, because choosing the kind proposes a folder of its own.
    window().optExpDocOnCdWithRuntime->click();
    window().txtDestPathCD->setText(Suite(QStringLiteral("cd")));
    window().optAllFilesCd->click();
    window().chkRecurseCd->setChecked(true);
    window().txtIconCaption->setText(QStringLiteral("Corso"));
    window().optCountryUK->click();
    window().optImage->click();
    window().chkFxEffect->setChecked(false);
    window().txtTitle->setText(QStringLiteral("Corso Setup"));
    window().cboTitleSize->setCurrentIndex(2);
    window().chkTitleShadow->setChecked(false);
    window().chkTitleEffect->setChecked(false);
    window().cboAutorunLegend->setCurrentIndex(0);
    // A copy, since def() gives the live settings, which are reset and loaded again below.
    const classSetupDef saved = def();
    window().txtSaveTemplFile->setText(Suite(QStringLiteral("modello.pkm")));
    window().cmdSaveTemplFile->click();
    ASSERT_TRUE(QFileInfo::exists(Host(QStringLiteral("modello.pkm"))));

    // Another run of the wizard from its first values.
    delete m_window.data();
    // Deleting the window does not clear the settings. Without this reset the new window would
    // show the old choices even if the template brought back nothing.
    def() = classSetupDef();
    def().StpBackgEffDelay = 0;
    def().StpTitleEffDelay = 0;
    def().StpBackgEffGrain = 255;
    def().StpTitleEffGrain = 255;
    Start();
    Next();
    // The action that opens the dialog is passed in along with the path, so that the answer can be
    // given while the dialog waits.
    AnswerFileDialog(Suite(QStringLiteral("modello.pkm")), [this] { window().cmdTemplateFile->click(); });
    EXPECT_EQ(window().txtTemplateFile->text(), Host(QStringLiteral("modello.pkm")));
    EXPECT_EQ(window().cboDocFile->currentText(), Host(QStringLiteral("lav/plain.ovd")));
    EXPECT_TRUE(window().optExpDocOnCdWithRuntime->isChecked());
    // The option's proposed folder does not replace the template's.
    EXPECT_EQ(window().txtDestPathCD->text(), Host(QStringLiteral("cd")));
    EXPECT_TRUE(window().optAllFilesCd->isChecked());
    EXPECT_TRUE(window().chkRecurseCd->isEnabled());
    EXPECT_TRUE(window().chkRecurseCd->isChecked());
    EXPECT_EQ(window().txtIconCaption->text(), QStringLiteral("Corso"));
    // The label on page 12 repeats the icon caption, so loading has to update it along with the
    // text box.
    EXPECT_EQ(window().lblTitle[12]->text(), QStringLiteral("Corso"));
    EXPECT_TRUE(window().optCountryUK->isChecked());
    EXPECT_TRUE(window().optImage->isChecked());
    // The gradient button is of use only with the gradient background, and the template chose the
    // image.
    EXPECT_FALSE(window().cmdGradient->isEnabled());
    EXPECT_FALSE(window().chkFxEffect->isChecked());
    EXPECT_FALSE(window().cmdFxEffect->isEnabled());
    EXPECT_EQ(window().txtTitle->text(), QStringLiteral("Corso Setup"));
    EXPECT_EQ(window().cboTitleSize->currentIndex(), 2);
    EXPECT_FALSE(window().chkTitleShadow->isChecked());
    EXPECT_FALSE(window().chkTitleEffect->isChecked());
    EXPECT_FALSE(window().cmdTitleEffect->isEnabled());
    EXPECT_EQ(window().cboAutorunLegend->currentIndex(), 0);

    const classSetupDef& loaded = def();
    EXPECT_EQ(loaded.DocFile, saved.DocFile);
    EXPECT_EQ(loaded.ExportType, saved.ExportType);
    EXPECT_EQ(loaded.DestDir, saved.DestDir);
    EXPECT_EQ(loaded.AllFiles, saved.AllFiles);
    EXPECT_EQ(loaded.Recurse, saved.Recurse);
    EXPECT_EQ(loaded.IconCaption, saved.IconCaption);
    EXPECT_EQ(loaded.DefaultInstallDir, saved.DefaultInstallDir);
    EXPECT_EQ(loaded.SetupInEnglish, saved.SetupInEnglish);
    EXPECT_EQ(loaded.StpBackgStyle, saved.StpBackgStyle);
    // An unchecked effect box is stored as effect 0, not as a switch of its own.
    EXPECT_EQ(loaded.StpBackgEffect, 0);
    EXPECT_EQ(loaded.StpTitle, saved.StpTitle);
    EXPECT_EQ(loaded.StpTitleSize, 2);
    EXPECT_EQ(loaded.StpTitleShadow, false);
    EXPECT_EQ(loaded.StpTitleEffect, 0);
    EXPECT_EQ(loaded.AutorunLegend, 0);
}

TEST_F(WizardFlowTest, QuitWritesTheFiveRecentKeysAfterItsQuestion)
{
    const QString ini = QStringLiteral("Brevano.ini");
    // Recent1 is filled and Recent0 is not, so the list starts with a gap. The box shows one
    // entry, as the empty places are left out.
    platform::WriteProfileString(QStringLiteral("Parcelon"), QStringLiteral("Recent1"), Suite(QStringLiteral("vecchio.ovd")),
                                 ini);
    const QString first = PlainDocument();
    const QString second = LinkedDocument();
    Start();
    EXPECT_EQ(window().cboDocFile->count(), 1);
    // Shown as the system writes it, kept as the settings store it.
    EXPECT_EQ(window().cboDocFile->itemText(0), Host(QStringLiteral("vecchio.ovd")));
    Next();
    ChooseDocument(first);
    // A new document goes in front and moves the others down, gaps included. From (empty, vecchio)
    // the first choice gives (first, empty, vecchio), and this one (second, first, empty,
    // vecchio).
    ChooseDocument(second);
    // Already among the recent ones: the order stays.
    ChooseDocument(first.toUpper());
    // The box still offers what it held at the start. The new order shows only in the keys written
    // on quitting.
    EXPECT_EQ(window().cboDocFile->count(), 1);

    prompts().AnswerMessage(MsgResult::No);
    window().cmdQuit->click();
    EXPECT_EQ(prompts().Asked().back().text, QStringLiteral("Vuoi uscire da Parcelon?"));
    EXPECT_EQ(m_ends, 0);
    // "-" is the default for an absent key. It tells a key never written from one written empty.
    EXPECT_TRUE(platform::GetProfileString(QStringLiteral("Parcelon"), QStringLiteral("Recent0"), QStringLiteral("-"), ini)
                == QStringLiteral("-"));

    prompts().AnswerMessage(MsgResult::Yes);
    window().cmdQuit->click();
    EXPECT_EQ(m_ends, 1);
    // Recent1 keeps its place because it was in the file already. The other keys are added after
    // it in the order written.
    EXPECT_EQ(platform::GetProfileKeys(QStringLiteral("Parcelon"), ini),
              (QStringList{"Recent1", "Recent0", "Recent2", "Recent3", "Recent4"}));
    const QString expected[] = {second, first, QString(), Suite(QStringLiteral("vecchio.ovd")), QString()};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(platform::GetProfileString(QStringLiteral("Parcelon"), QStringLiteral("Recent") + QString::number(i),
                                             QStringLiteral("-"), ini),
                  expected[i])
            << i;
}

// The last page says "Esci per salvare il modello e uscire": Esci saves it
// there, under the name page 14 gave, or beside the document when the
// export did not pass page 14 (HTML).
TEST_F(WizardFlowTest, EsciOnTheLastPageSavesTheTemplateBeforeItEnds)
{
    struct Case
    {
        qint32 kind;
        // When set, it goes into the box on page 7, after page 14 has put its own proposal there.
        QString chosenName; // set on page 14, "" for the proposed one
        QString saved;
    };
    // The hard disk exports below need this file to reach page 15.
    Put(QStringLiteral("suite/Setup/Autorun/Setup.exe"), "unpacker");
    const QString document = PlainDocument();
    for (const Case& c : {Case{classSetupDef::DocOnHd, QString(), QStringLiteral("lav/plain.pkm")},
                          Case{classSetupDef::DocOnHd, QStringLiteral("scelto.pkm"), QStringLiteral("scelto.pkm")},
                          Case{classSetupDef::HtmlPages, QString(), QStringLiteral("lav/plain.pkm")}}) {
        SCOPED_TRACE(c.saved.toStdString());
        // The first and last cases save under the same name, so the file of one must not count for
        // the other.
        QFile::remove(Host(QStringLiteral("lav/plain.pkm")));
        ToExportKind(document);
        (c.kind == classSetupDef::HtmlPages ? window().optExpDocToHtml : window().optExpDocOnHd)->click();
        NextUntil(7);
        if (!c.chosenName.isEmpty())
            window().txtSaveTemplFile->setText(Suite(c.chosenName));
        ASSERT_EQ(Next(), 15);
        // Quitting elsewhere saves nothing; here only after the question.
        EXPECT_FALSE(QFileInfo::exists(Host(c.saved)));
        // The answer No must leave everything as it is: no template on disk and the program still
        // running.
        prompts().AnswerMessage(MsgResult::No);
        window().cmdQuit->click();
        EXPECT_FALSE(QFileInfo::exists(Host(c.saved)));
        EXPECT_EQ(m_ends, 0);

        prompts().AnswerMessage(MsgResult::Yes);
        window().cmdQuit->click();
        EXPECT_EQ(m_ends, 1);
        classSetupDef loaded;
        loaded.LoadFromFile(Suite(c.saved));
        // The format has no name for the HTML kind, so it cannot be read back from the template.
        // The document can.
        if (c.kind != classSetupDef::HtmlPages) {
            EXPECT_EQ(loaded.ExportType, c.kind);
        }
        EXPECT_EQ(loaded.DocFile, document);
        // The next round opens a window of its own and counts its endings from zero.
        delete m_window.data();
        m_ends = 0;
    }
}

TEST_F(WizardFlowTest, ATemplateThatCannotBeSavedAtTheEndIsToldAndTheUserChoosesToStay)
{
    Put(QStringLiteral("suite/Setup/Autorun/Setup.exe"), "unpacker");
    ToExportKind(PlainDocument());
    window().optExpDocOnHd->click();
    NextUntil(7);
    // The folder "manca" does not exist, so the template cannot be written.
    const QString file = Suite(QStringLiteral("manca/modello.pkm"));
    window().txtSaveTemplFile->setText(file);
    ASSERT_EQ(Next(), 15);

    // The answers are used in order: Yes to quitting, then No to quitting although the save
    // failed.
    prompts().AnswerMessage(MsgResult::Yes);
    prompts().AnswerMessage(MsgResult::No);
    window().cmdQuit->click();
    EXPECT_EQ(prompts().Asked().back().text,
              QStringLiteral("Impossibile salvare il modello ") + Host(QStringLiteral("manca/modello.pkm"))
                  + QStringLiteral(".\nVuoi uscire comunque da Parcelon?"));
    EXPECT_EQ(m_ends, 0);
    // The recent documents are written only when the program really ends, so staying leaves the
    // settings file without them.
    EXPECT_TRUE(platform::GetProfileKeys(QStringLiteral("Parcelon"), QStringLiteral("Brevano.ini")).isEmpty());

    prompts().AnswerMessage(MsgResult::Yes);
    prompts().AnswerMessage(MsgResult::Yes);
    window().cmdQuit->click();
    EXPECT_EQ(m_ends, 1);
    // Leaving without the template still records the recent documents.
    EXPECT_FALSE(platform::GetProfileKeys(QStringLiteral("Parcelon"), QStringLiteral("Brevano.ini")).isEmpty());
}

TEST_F(WizardFlowTest, HelpOpensThePageOfThePageShown)
{
    Put(QStringLiteral("suite/Help/Parcelo/102.html"), "<html></html>");
    // Catches requests to open something on the desktop. None may arrive, as the help has to open
    // in the program's own window.
    platform::shell::RecordingOpener desktop;
    Start();
    Next();
    EXPECT_EQ(window().HelpContext(), 102);
    window().cmdHelp->click();
    EXPECT_TRUE(desktop.Calls().empty());
    ASSERT_NE(platform::HelpWindowBrowser(), nullptr);
    // Compared as files, not as text, so a different spelling of the same path does not matter.
    EXPECT_EQ(QFileInfo(platform::HelpWindowBrowser()->source().toLocalFile()),
              QFileInfo(Host(QStringLiteral("suite/Help/Parcelo/102.html"))));
    platform::HelpWindow()->close();
}

TEST_F(WizardFlowTest, EscapeAnywhereInTheWindowAsksToStopAndTheCloseBoxEndsWithoutWriting)
{
    Start();
    Next();
    // Sent to a text box inside the window, because the key has to work wherever the focus is. It
    // sets the flag and closes nothing.
    QTest::keyClick(window().txtTemplateFile, Qt::Key_Escape);
    EXPECT_TRUE(window().EscPressed());
    EXPECT_TRUE(window().isVisible());

    window().close();
    // The end is counted once the pending events have run.
    platform::DoEvents();
    EXPECT_EQ(m_ends, 1);
    // Unlike the Quit button, the close box asks nothing and records no recent documents.
    EXPECT_TRUE(platform::GetProfileKeys(QStringLiteral("Parcelon"), QStringLiteral("Brevano.ini")).isEmpty());
}

TEST_F(WizardFlowTest, TheHtmlExportEndsOnTheLastPageWithItsFolder)
{
    ToExportKind(PlainDocument());
    window().optExpDocToHtml->click();
    EXPECT_EQ(NextUntil(7), (QList<qint16>{16, 7}));
    ASSERT_EQ(Next(), 15);
    const QString folder = Host(QStringLiteral("DocumentoHTML"));
    EXPECT_TRUE(QFileInfo::exists(Host(QStringLiteral("DocumentoHTML/index.htm"))));
    // Compared whole, including the run of spaces between the two sentences and the folder as the
    // system writes it.
    EXPECT_EQ(window().Testo0->text(),
              QStringLiteral("L'operazione di esportazione è terminata con successo.     Per visualizzare il documento "
                             "HTML creato è sufficiente aprire il file index.htm presente nella cartella ")
                  + folder + QStringLiteral(" con il proprio Browser WWW."));
}

TEST_F(WizardFlowTest, ARecentDocumentChosenFromTheListIsAnalysed)
{
    const QString document = LinkedDocument();
    // Written before Start, because the window fills its list from the settings when it opens.
    platform::WriteProfileString(QStringLiteral("Parcelon"), QStringLiteral("Recent0"), document,
                                 QStringLiteral("Brevano.ini"));
    Start();
    Next();
    ASSERT_EQ(window().cboDocFile->count(), 1);
    window().cboDocFile->setCurrentIndex(0);
    // Setting the index in code does not send this signal, which Qt keeps for a choice made by the
    // user, so the test sends it.
    emit window().cboDocFile->activated(0);
    EXPECT_EQ(def().DocFile, document);
    EXPECT_EQ(window().cboDocFile->currentText(), Host(QStringLiteral("lav/main.ovd")));
    EXPECT_EQ(window().LinkedDocAll(), QStringList{Suite(QStringLiteral("lav/altro.ovd"))});
    EXPECT_TRUE(window().cmdNext->isEnabled());
    EXPECT_EQ(Next(), 2);
}

// The disks of an export go on a drive this computer has: the list offers
// those that exist, as the system writes their place, and an export to a
// drive that is not there stops on its page with a message saying so.
TEST_F(WizardFlowTest, TheDiskExportsOfferTheDrivesThatExistAndStopBeforeOneThatIsNot)
{
    ToExportKind(PlainDocument());
    ASSERT_EQ(window().cboDestDrive->count(), 1);
    // Shortened in its middle where the box is too narrow; whole in its tip.
    EXPECT_EQ(window().cboDestDrive->itemData(0, Qt::ToolTipRole).toString(), Host(QStringLiteral("dischetto/")));
    EXPECT_TRUE(window().cboDestDrive->itemText(0).endsWith(QStringLiteral("dischetto/")));
    // The settings keep the drive letter, though the box shows the folder behind it.
    EXPECT_EQ(def().DestDrive, QStringLiteral("A:"));
    window().optExpDocOnFd->click();
    EXPECT_EQ(NextUntil(14), (QList<qint16>{5, 14}));
    delete m_window.data();

    // No drive mapped: none is offered and the floppy disk is not there.
    qunsetenv("BREVANO_DRIVES");
    ToExportKind(PlainDocument());
    EXPECT_EQ(window().cboDestDrive->count(), 0);
    window().optExpDocOnFdWithRuntime->click();
    // Page 5 can be entered without a drive. The check comes on leaving it, and the settings still
    // say "A:", the drive the message names.
    EXPECT_EQ(Next(), 5);
    prompts().AnswerMessage(MsgResult::Ok);
    EXPECT_EQ(Next(), 5);
    EXPECT_EQ(prompts().Asked().back().text,
              QStringLiteral("Impossibile accedere a A:\n\nL'unità non esiste su questo computer."));
    EXPECT_EQ(prompts().Asked().back().icon, platform::MsgIcon::Critical);
}

} // namespace
