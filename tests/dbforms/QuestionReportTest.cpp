// The questionnaire report: its rich text against a hand-written one, the
// window's summary, the saved file read back, printing.
#include "QuestionFixture.h"

#include "dbforms/frmQstReport.h"

#include "common/AppContext.h"
#include "common/classPrinter.h"
#include "common/frmFileDialog.h"
#include "model/classOvdDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/TextAttributes.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "tests/support/ProgramPrinter.h"
#include "platform/core/UserPaths.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using platform::MsgIcon;
using platform::MsgResult;

// The text with its colours and boldness: "{cN}" where the colour index of
// the base table changes, "{b}" and "{/b}" where boldness does, marked
// before visible characters only; paragraphs end with "\n".
QString Markup(const QTextDocument& document)
{
    // colour and bold hold what the markup last announced. They start at the default, so plain
    // text at the top gets no mark, and they run on across paragraphs: a mark stays in force until
    // the next one.
    QString markup;
    int colour = 0;
    bool bold = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Text without a colour of its own counts as index 0, the index the markup starts
            // from.
            const int index = format.hasProperty(QTextFormat::ForegroundBrush)
                                  ? platform::richtext::BaseColorIndex(
                                        platform::richtext::BgrFromColor(format.foreground().color()))
                                  : 0;
            const bool isBold = format.fontWeight() >= QFont::Bold;
            for (const QChar c : fragment.text()) {
                // A space shows neither colour nor weight, so a change there waits for the next
                // visible character. Two documents that differ in the format of their spaces alone
                // then give the same markup.
                if (!c.isSpace()) {
                    if (index != colour)
                        markup += QStringLiteral("{c%1}").arg(index);
                    if (isBold != bold)
                        markup += isBold ? QStringLiteral("{b}") : QStringLiteral("{/b}");
                    colour = index;
                    bold = isBold;
                }
                markup += c;
            }
        }
        markup += QLatin1Char('\n');
    }
    return markup;
}

QString MarkupOfRtf(const QString& fragment)
{
    // The hand-written text goes through the program's reader and the same Markup, so the tests
    // compare the resulting look and not the RTF source, in which one look can be written in many
    // ways.
    QTextDocument document;
    QTextCursor cursor(&document);
    platform::richtext::RtfReader::ReadFragment(fragment, cursor);
    return Markup(document);
}

class QuestionReportTest : public questiontest::QuestionFixture
{
protected:
    // The old value is read in the initializer list, before the body replaces the variable.
    QuestionReportTest() : m_previousData(qgetenv("XDG_DATA_HOME"))
    {
        // Points the user's data folder at a temporary one. SaveReport without a folder writes
        // below it, and numbers depend on the reports already there, so each test has to start
        // from an empty place.
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    }
    // Put back for the tests that run later in the same process.
    ~QuestionReportTest() override { qputenv("XDG_DATA_HOME", m_previousData); }

    // Node 1: two right answers and a wrong one, typed over two lines and as
    // RTF source, a right choice key, a user datum; 12.4 seconds. Node 2: a
    // key's user datum and an answer not corrected; 30 seconds.
    void PlaySession()
    {
        // The data of a 75 field holds the question, two numbers, the accepted answer, the points
        // if right and the points if wrong. Node 1 earns 5 for Roma, -1 for the river, 1 for the
        // description, whose second line has the accepted word, and 2 for the key: 7 points, with
        // 3 of 4 right, or 75%.
        const auto one = Node();
        Put(one, Field(75, QStringLiteral("  Capitale d'Italia?  |0|1|Roma|5|-2"), QStringLiteral("Roma")));
        // OR separates two accepted answers, and the typed text matches neither. Being RTF source,
        // it also shows whether the report escapes what users type.
        Put(one, Field(75, QStringLiteral("Fiume?|0|1|Tevere OR Po|3|-1"),
                       QStringLiteral("{\\field{\\*\\fldinst x}}\\par")));
        Put(one, Field(75, QStringLiteral("Descrivi Roma|0|1|capitale|1|0"), QStringLiteral("la città\r\ncapitale")));
        Put(one, Field(76, QStringLiteral("Nome"), QStringLiteral("Anna {B}")));
        Put(one, Key(50, QStringLiteral("Mare?|Sì|1|1|0|2|-1"), true));
        const auto two = Node();
        // The third field is 0 where the corrected questions have 1. Such an answer is listed, but
        // without a line for the right answer, and it counts neither as right nor as wrong.
        Put(two, Field(75, QStringLiteral("Note|0|0||0|0"), QStringLiteral("nessuna")));
        Put(two, Key(51, QStringLiteral("Classe|Terza"), true));
        // 0 takes the clock's present reading as the start: the node then lasts 12.4 seconds and
        // not 1012.4. So the call has to come before the clock is moved, and again for the second
        // node. Times are shown without decimals: 12, 30 and, for the sum of 42.4, 42.
        question.setStartTime(0);
        clock += 12.4;
        ASSERT_TRUE(question.AddNode(1, one).Empty());
        question.setStartTime(0);
        clock += 30;
        ASSERT_TRUE(question.AddNode(2, two).Empty());
    }

    platform::richtext::ATX32& Text() { return *question.ReportForm().atxText; }

    QTemporaryDir m_data;
    QByteArray m_previousData;
};

// The printed report of PlaySession, as its pieces read in their final order.
const char* const kPrinted =
    "\\cf1 Questionario effettuato il \\cf0 12/05/26 \\cf1 alle ore \\cf0 09:07."
    "\\par \\sb50 \\cf1 Dati dell' utente: \\cf0 \\par "
    "\\li300 \\b0 \\cf0 Nome = Anna \\{B\\} \\par "
    "\\li300 \\b0 \\cf0 Classe = Terza \\par "
    "\\par \\cf1 \\b0 Tempo totale: \\cf0 \\b1 42 \\b0"
    "\\par \\sb50 \\cf1 Totale risposte corrette = \\cf0 \\b1  3\\b0  ( \\b1 75\\b0 %)"
    "\\par \\cf1 \\b0 Totale risposte errate = \\cf0 \\b1  1\\b0  ( \\b1 25\\b0 %)"
    "\\par \\cf1 \\b0 Punteggio totale = \\cf0 \\b1  7\\b0"
    "\\par \\cf1 \\b0 Percorso compiuto: \\cf0 1,2 \\par \\par"
    "\\b0 \\cf0 Di seguito sono riportate \\b1 tutte \\b0 le risposte. \\par"
    "\\par \\cf2 Risposte del nodo: \\b1 1 \\b0\tTempo: \\b1 12 \\b0\tPunti: \\b1 7 \\b0 \\par"
    "\\b1 \\cf0 Capitale d'Italia?\\par"
    "\\b0 \\cf1 RD\\cf0 : \\tx450 \\li450 \\fi-450\tRoma\\cf0 \\par"
    "\\b0 \\cf1 RV\\cf0 : \\tx450\tRoma\\par"
    "\\b1 \\cf0 Fiume?\\par"
    "\\b0 \\cf1 RD\\cf0 : \\tx450 \\li450 \\fi-450\t\\cf12 \\{\\\\field\\{\\\\*\\\\fldinst x\\}\\}\\\\par\\cf0 \\par"
    "\\b0 \\cf1 RV\\cf0 : \\tx450\tTevere, Po\\par"
    "\\b1 \\cf0 Descrivi Roma\\par"
    "\\b0 \\cf1 RD\\cf0 : \\tx450 \\li450 \\fi-450\tla citt\\u224? \\par\tcapitale\\cf0 \\par"
    "\\b0 \\cf1 RV\\cf0 : \\tx450\tcapitale\\par"
    "\\b1 \\cf0 Mare?\\par"
    "\\b0 \\cf1 RD\\cf0 : \\tx450 \\li450 \\fi-450\tS\\u236?\\cf0 \\par"
    "\\b0 \\cf1 RV\\cf0 : \\tx450\tS\\u236?\\par"
    "\\par \\cf2 Risposte del nodo: \\b1 2 \\b0\tTempo: \\b1 30 \\b0\tPunti: \\b1 0 \\b0 \\par"
    "\\b1 \\cf0 Note\\par"
    "\\b0 \\cf1 RD\\cf0 : \\tx450 \\li450 \\fi-450\tnessuna\\cf0 \\par";

TEST_F(QuestionReportTest, PrintedReportHoldsThePiecesInOrderWithUserTextsLiteral)
{
    PlaySession();
    // -1 asks for the whole session, the second argument for wrong answers only, the third for the
    // print version, which puts the summary in front of the answers.
    question.CreateReport(-1, false, true);
    const QString shown = Markup(*Text().document());
    // Equal markup covers order, text, colour and boldness. Indents are not part of it, so the
    // right indent is looked at by itself below.
    EXPECT_EQ(shown, MarkupOfRtf(QString::fromUtf8(kPrinted)));
    // Typed RTF stays text; colours 1 (captions), 2 (node lines), 12 (wrong).
    EXPECT_TRUE(shown.contains(QStringLiteral("{c12}{\\field{\\*\\fldinst x}}\\par")));
    EXPECT_TRUE(shown.contains(QStringLiteral("{c2}Risposte del nodo:")));
    EXPECT_TRUE(shown.contains(QStringLiteral("{c1}Questionario effettuato il")));
    EXPECT_EQ(Text().DisplayMode(), 1);
    EXPECT_EQ(Text().SelStart(), 0);
    // RightIndent is read at the selection, so the caret first goes to the end of the text.
    Text().setSelStart(Text().TextLength() - 1);
    EXPECT_EQ(Text().RightIndent(), 1360);
}

TEST_F(QuestionReportTest, OnlyWrongAnswersLeaveOutNodesAllRight)
{
    PlaySession();
    // Without the print version the text starts straight at the heading of the answers.
    question.CreateReport(-1, true, false);
    const QString shown = Text().toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Di seguito sono riportate solo le risposte errate.")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Fiume?")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Capitale"))) << "right answers are left out";
    EXPECT_FALSE(shown.contains(QStringLiteral("nodo: 2"))) << "a node without wrong answers is left out";
    // Node 2 takes its 30 seconds out of the 42.4, which leaves 12.4, shown as 12.
    EXPECT_EQ(question.ReportForm().LblTotalTime->text(), QStringLiteral("12")) << "its time too";

    // A single node without a record: the heading alone, no summary tab.
    question.CreateReport(5, false, false);
    EXPECT_EQ(Text().toPlainText().trimmed(), QStringLiteral("Di seguito sono riportate tutte le risposte."));
    EXPECT_FALSE(question.ReportForm().tabQuestion->isTabVisible(0));
}

TEST_F(QuestionReportTest, WindowShowsTheSummaryAndFiltersWrongAnswers)
{
    PlaySession();
    int shown = 0;
    // The checks run while the dialog is open, on the form as the user gets it; the click on cmbOK
    // at the end closes it.
    platform::ModalHook hook([&](QDialog& dialog) {
        auto& form = dynamic_cast<dbforms::frmQstReport&>(dialog);
        ++shown;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Resoconto del questionario"));
        EXPECT_EQ(form.Tag(), QStringLiteral("-1"));
        EXPECT_EQ(form.tabQuestion->currentIndex(), 0);
        EXPECT_EQ(form.tabQuestion->tabText(0), QStringLiteral("Resoconto"));
        EXPECT_EQ(form.tabQuestion->tabText(1), QStringLiteral("Risposte"));
        EXPECT_EQ(form.lblTime->text(), QStringLiteral("12/05/26     09:07"));
        // The data come from both nodes, in the order played: a text field in node 1 and a key in
        // node 2. The braces appear as typed.
        EXPECT_EQ(form.txtUtentData->toPlainText(), QStringLiteral("Nome = Anna {B}\nClasse = Terza"));
        EXPECT_EQ(form.lblAnswerTrue->text(), QStringLiteral("3"));
        EXPECT_EQ(form.lblAnswerFalse->text(), QStringLiteral("1"));
        // 3 of the 4 corrected answers; the answer that is not corrected stays outside the 4.
        EXPECT_EQ(form.pgbAnswerTrue->value(), 75);
        EXPECT_EQ(form.pgbAnswerFalse->value(), 25);
        EXPECT_EQ(form.lblTotalScore->text(), QStringLiteral("7"));
        EXPECT_EQ(form.LblTotalTime->text(), QStringLiteral("42"));
        EXPECT_EQ(form.lblWalkTrail->text(), QStringLiteral("1,2"));
        // In the window the summary has a tab of its own, so the text leaves it out.
        EXPECT_FALSE(form.atxText->toPlainText().contains(QStringLiteral("Questionario effettuato")));

        // The click alone builds the text anew while the dialog stays open.
        form.chkOnlyFalse->click();
        EXPECT_FALSE(form.atxText->toPlainText().contains(QStringLiteral("Capitale")));
        EXPECT_TRUE(form.atxText->toPlainText().contains(QStringLiteral("Fiume?")));
        form.cmbOK->click();
    });
    question.ShowReport(-1);
    EXPECT_EQ(shown, 1);

    // With no verified answer the counts are 0 and the bars stay as they were.
    question.Inizialize();
    // The first hook still exists here. This later one has to get the dialog, since the first
    // would look for 3 right answers.
    platform::ModalHook empty([&](QDialog& dialog) {
        auto& form = dynamic_cast<dbforms::frmQstReport&>(dialog);
        EXPECT_EQ(form.lblAnswerTrue->text(), QStringLiteral("0"));
        EXPECT_EQ(form.pgbAnswerTrue->value(), 0);
        // An empty session has no total time, which shows as an empty label and not as 0.
        EXPECT_EQ(form.LblTotalTime->text(), QString());
        form.cmbOK->click();
    });
    question.ShowReport(-1);
}

TEST_F(QuestionReportTest, SavedReportReadsBackAndIsRewrittenOnlyByItsRun)
{
    PlaySession();
    // An empty name stands for the default place, here Questionario below the user's data. Inside
    // it comes a folder for the day, 12-05-26 from the fixed date, and then QST with a number of
    // four digits.
    question.SaveReport(QString());
    const QString folder = m_data.path() + QStringLiteral("/brevano/Questionario/12-05-26");
    const QString first = folder + QStringLiteral("/QST0001.rtf");
    ASSERT_TRUE(QFile::exists(first)) << "the user's folder when there is no installation folder";
    EXPECT_EQ(question.ReportFileName(), QStringLiteral("QST0001.rtf"));
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument saved;
    QTextCursor cursor(&saved);
    // The saved file is a whole document, so it goes through ReadDocument, where the hand-written
    // piece needs ReadFragment. Blank space at both ends is trimmed before the comparison.
    platform::richtext::RtfReader::ReadDocument(file.readAll(), cursor);
    file.close();
    EXPECT_EQ(Markup(saved).trimmed(), MarkupOfRtf(QString::fromUtf8(kPrinted)).trimmed());

    // The same run writes the same file again.
    clock += 5;
    question.SaveReport(QString());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("QST0001.rtf")});

    // The next run finds that report there and takes the next number; the
    // next day it keeps its name in the new folder.
    question.Inizialize();
    // Inizialize has begun a new run, which has no file name yet. The number depends on the
    // reports found in the day's folder: QST0001 exists, so this run gets QST0002.
    question.SaveReport(QString());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{QStringLiteral("QST0001.rtf"), QStringLiteral("QST0002.rtf")}));
    // The number is not chosen again: the folder 13-05-26 is new and would give QST0001, yet the
    // run keeps QST0002.
    now = now.addDays(1);
    question.SaveReport(QString());
    EXPECT_TRUE(QFile::exists(m_data.path() + QStringLiteral("/brevano/Questionario/13-05-26/QST0002.rtf")));

    // A folder named in the link: an absolute one as it is, a relative one
    // in the document's folder.
    question.SaveReport(Suite(QStringLiteral("Resoconti")));
    EXPECT_TRUE(Exists(QStringLiteral("Resoconti/13-05-26/QST0002.rtf")));
    auto document = std::make_shared<model::classOvdDocument>();
    document->setFileName(Suite(QStringLiteral("doc/prova.ovd")));
    common::App().Set(document);
    // Resolved against doc, the folder of prova.ovd. The test has made neither folder, so the save
    // creates the whole path.
    question.SaveReport(QStringLiteral("Classe 3"));
    EXPECT_TRUE(Exists(QStringLiteral("doc/Classe 3/13-05-26/QST0002.rtf")));
    EXPECT_TRUE(prompts().Asked().empty());
}

TEST_F(QuestionReportTest, FolderThatCannotBeMadeSavesNothing)
{
    PlaySession();
    // A plain file under that name makes it impossible to create the day's folder inside it,
    // whatever rights the test runs with.
    Write(QStringLiteral("occupato"), "a file, not a folder");
    prompts().AnswerMessage(MsgResult::Ok);
    question.SaveReport(Suite(QStringLiteral("occupato")));
    ASSERT_EQ(prompts().Asked().size(), 1u);
    // The message names the day's folder with its closing slash, not just the folder that was
    // asked for.
    EXPECT_EQ(prompts().Asked().front().text, QStringLiteral("Errore nel tentativo di creare la cartella ")
                                                  + platform::ShownPath(Suite(QStringLiteral("occupato")))
                                                  + QStringLiteral("/12-05-26/")
                                                  + QStringLiteral(". Specificare correttamente il nome."));
    // A failed save leaves no file name behind.
    EXPECT_EQ(question.ReportFileName(), QString());
}

TEST_F(QuestionReportTest, PrintedToPdfInThePrintableOrThePlayersWidth)
{
    PlaySession();
    QPrinter& printer = testsupport::ProgramPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The target is set before printing, so PrintReport has nothing to ask.
    printer.setOutputFileName(Host(QStringLiteral("resoconto.pdf")));
    question.PrintReport();
    EXPECT_TRUE(prompts().Asked().empty());

    QProcess pdftotext;
    // pdftotext has to be installed on the machine; the dash sends the text to standard output.
    pdftotext.start(QStringLiteral("pdftotext"), {Host(QStringLiteral("resoconto.pdf")), QStringLiteral("-")});
    // False when the program cannot be started or runs past 20 seconds. The checks below need its
    // output, so the test stops here in that case.
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("il 12/05/26 alle ore 09:07."))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Dati dell' utente:")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Tevere, Po")));

    const auto page = printer.pageLayout().fullRectPoints();
    const auto printable = printer.pageLayout().paintRectPoints();
    // A point is 20 twips, hence the factor. By default the report takes the width of the
    // printable area.
    EXPECT_EQ(dbforms::classQuestion::ReportPrintWidth(printer), printable.width() * 20);
    // A value here switches to the width of the full page less that many twips: a page 595 points
    // wide gives 595 * 20 - 3000 = 8900.
    common::App().variant().reportPrintPageLess = 3000;
    EXPECT_EQ(dbforms::classQuestion::ReportPrintWidth(printer), page.width() * 20 - 3000);
}

// Without a print queue the report goes to a PDF file that the user names;
// naming none prints nothing and says nothing.
TEST_F(QuestionReportTest, WithoutAPrintQueueTheReportGoesToAPdfFileTheUserNames)
{
    PlaySession();
    // From here PrintReport finds no output file set and has to ask for one.
    testsupport::UseFreshPdfPrinter();
    // Cancel comes first, then a name: the second pass shows that a cancelled print leaves the
    // report ready to be printed.
    for (const QString& name : {QString(), QStringLiteral("resoconto")}) {
        platform::ModalHook hook([&](QDialog& dialog) {
            auto& chooser = dynamic_cast<common::frmFileDialog&>(dialog);
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Stampa su file PDF"));
            if (name.isEmpty()) {
                chooser.CmbAnnulla->click();
                return;
            }
            // The name has no ending, while the file read below is resoconto.pdf: the ending is
            // added on the way.
            chooser.txtFileName->setText(Suite(name));
            chooser.CmbOK->click();
        });
        question.PrintReport();
        // The hook is new in each pass, so 1 means one chooser for each print.
        EXPECT_EQ(hook.Calls(), 1);
    }
    EXPECT_TRUE(prompts().Asked().empty());
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {Host(QStringLiteral("resoconto.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(QStringLiteral("Dati dell' utente:")));
}

} // namespace
