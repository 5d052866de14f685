// The questionnaire report of classQuestion: built as rich text in the
// report window, shown, printed and saved.
#include "dbforms/classQuestion.h"

#include "dbforms/frmQstReport.h"

#include "common/AppContext.h"
#include "common/InstallFolders.h"
#include "common/Pictures.h"
#include "common/Utility.h"
#include "common/classPrinter.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/UserPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/ui/ModalRunner.h"
#include "runtime/RuntimeServices.h"
#include "model/classOvdDocument.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPagedPaintDevice>
#include <QProgressBar>
#include <QTabWidget>

namespace dbforms {

namespace {

// The printer's error, for a print that could not be done.
constexpr int kPrinterError = 482;

const QChar kTab = QLatin1Char('\t');

// A user's answer: each line break becomes a new line indented to the tab.
QString AnswerLines(const QString& text)
{
    QString lines = text;
    // CR LF is folded before the lone CR, so that it counts as one break.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList parts = lines.split(QLatin1Char('\n'));
    // Each part is escaped before the joining, since RtfText would turn the backslash of \par into
    // plain text. Two lines "a" and "b" become "a \par", a tab and "b".
    for (QString& part : parts)
        part = classQuestion::RtfText(part);
    return parts.join(QStringLiteral(" \\par") + kTab);
}

// A percentage of the verified answers, 0 when there is none.
int Percent(int count, int total)
{
    // The 100.0 makes the division one of doubles: 2 of 3 gives 67, and 1 of 8, exactly 12.5,
    // gives 12.
    return total > 0 ? int(platform::RoundHalfEven(count * 100.0 / total)) : 0;
}

bool Exists(const QString& suitePath)
{
    return QFileInfo::exists(platform::HostPath(suitePath));
}

} // namespace

// Makes plain text fit to stand among RTF control words: backslash and braces are escaped, and
// control characters become blanks, which is why AnswerLines splits at line breaks before it calls
// this.
QString classQuestion::RtfText(const QString& text)
{
    QString rtf;
    rtf.reserve(text.size());
    for (const QChar c : text) {
        const ushort unit = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            rtf += QLatin1Char('\\') + c;
        else if (unit < 0x20 || unit == 0x7F)
            rtf += QLatin1Char(' ');
        else if (unit >= 0x80)
            rtf += QStringLiteral("\\u%1?").arg(qint16(unit));
        else
            rtf += c;
    }
    return rtf;
}

frmQstReport& classQuestion::ReportForm()
{
    // An unloaded window is replaced by a new one, so callers ask here each time instead of
    // keeping the reference from one operation to the next.
    if (!m_report || m_report->IsUnloaded())
        m_report = new frmQstReport(*this);
    return *m_report;
}

// Rebuilds the report from the recorded answers. A nodeNumber of -1 takes every node, and
// onlyFalse leaves out right answers and nodes without a wrong one. With alsoUtentData the summary
// and the user's data go into the text itself, as printing and saving need; otherwise they go into
// the window's own labels, bars and box.
void classQuestion::CreateReport(qint16 nodeNumber, bool onlyFalse, bool alsoUtentData)
{
    frmQstReport& form = ReportForm();
    platform::richtext::ATX32& text = *form.atxText;
    const auto insert = [&text](const QString& rtf) {
        try {
            text.InsertRtf(rtf);
        } catch (const platform::Error&) {
            // A piece that fails leaves the rest of the report.
        }
    };
    const auto toEnd = [&text] {
        text.setSelStart(text.TextLength());
        text.setSelLength(0);
    };

    form.tabQuestion->setTabVisible(0, nodeNumber == -1);
    if (nodeNumber != -1)
        form.tabQuestion->setCurrentIndex(1);
    // The display mode is set to 1 on the last line, so a return added in between would have to do
    // that too.
    text.setDisplayMode(2);
    // The window is reused from one report to the next, so the old text and the old user's data
    // must go first.
    text.ClearText();
    form.txtUtentData->clear();
    platform::richtext::FontTablePut(text, 0, QStringLiteral("Arial"), 10);

    // The clock is read once, so that date and time belong to the same moment.
    const QDateTime now = m_Now();
    const QString today = common::FormatDate(now, QStringLiteral("dd/mm/yy"));
    const QString time = common::FormatDate(now, QStringLiteral("hh:mm"));
    const int verified = m_TotalAnsTrue + m_TotalAnsFalse;
    const int percentTrue = Percent(m_TotalAnsTrue, verified);
    const int percentFalse = Percent(m_TotalAnsFalse, verified);
    int utentDataAt = 0;
    if (alsoUtentData) {
        insert(QStringLiteral("\\cf1 Questionario effettuato il \\cf0 ") + today + QStringLiteral(" \\cf1 alle ore \\cf0 ")
               + time + QStringLiteral("."));
        insert(QStringLiteral("\\par \\sb50 \\cf1 Dati dell' utente: \\cf0 \\par "));
        // Marks the spot under the heading where the user's data will go. The data turns up only
        // while the nodes are walked, and what is written meanwhile lies behind this position, so
        // it stays valid.
        utentDataAt = text.SelStart();
        insert(QStringLiteral("\\par \\sb50 \\cf1 Totale risposte corrette = \\cf0 \\b1 ") + platform::Str(m_TotalAnsTrue)
               + QStringLiteral("\\b0  ( \\b1 ") + QString::number(percentTrue) + QStringLiteral("\\b0 %)"));
        insert(QStringLiteral("\\par \\cf1 \\b0 Totale risposte errate = \\cf0 \\b1 ") + platform::Str(m_TotalAnsFalse)
               + QStringLiteral("\\b0  ( \\b1 ") + QString::number(percentFalse) + QStringLiteral("\\b0 %)"));
        insert(QStringLiteral("\\par \\cf1 \\b0 Punteggio totale = \\cf0 \\b1 ") + platform::Str(double(m_TotalScore))
               + QStringLiteral("\\b0"));
        insert(QStringLiteral("\\par \\cf1 \\b0 Percorso compiuto: \\cf0 ") + RtfText(m_TrailText)
               + QStringLiteral(" \\par \\par"));
    } else {
        form.lblTime->setText(today + QStringLiteral("     ") + time);
        form.lblAnswerTrue->setText(QString::number(m_TotalAnsTrue));
        form.lblAnswerFalse->setText(QString::number(m_TotalAnsFalse));
        if (verified > 0) {
            form.pgbAnswerTrue->setValue(percentTrue);
            form.pgbAnswerFalse->setValue(percentFalse);
        }
        form.lblTotalScore->setText(ScoreText(m_TotalScore));
        form.lblWalkTrail->setText(m_TrailText);
    }

    insert(onlyFalse ? QStringLiteral("\\b0 \\cf0 Di seguito sono riportate \\b1 solo \\b0 le risposte errate. \\par")
                     : QStringLiteral("\\b0 \\cf0 Di seguito sono riportate \\b1 tutte \\b0 le risposte. \\par"));

    double totalTime = 0;
    for (const auto& record : m_NodeQuestions) {
        if (nodeNumber != -1 && record->Number() != nodeNumber)
            continue;
        // The node is skipped whole, and its user's data and its time with it.
        if (onlyFalse && record->AnswerFalse() <= 0)
            continue;
        insert(QStringLiteral("\\par \\cf2 Risposte del nodo: \\b1 ") + QString::number(record->Number())
               + QStringLiteral(" \\b0") + kTab + QStringLiteral("Tempo: \\b1 ")
               + common::FormatNumber(record->AnswerTime(), QStringLiteral("####")) + QStringLiteral(" \\b0") + kTab
               + QStringLiteral("Punti: \\b1 ") + ScoreText(record->AnswerScore()) + QStringLiteral(" \\b0 \\par"));
        // Only nodes that passed the filters add their time, so the total is that of the nodes
        // listed.
        totalTime += record->AnswerTime();
        for (const auto& answer : record->Questions()) {
            if (onlyFalse && answer->AnswerIsTrue())
                continue;
            insert(QStringLiteral("\\b1 \\cf0 ") + RtfText(answer->Question().trimmed()) + QStringLiteral("\\par"));
            // The tab stop and left indent of 450 with a first line of -450 make a hanging indent:
            // the label stands at the margin and the answer's lines align beside it. A wrong
            // answer takes colour 12, and the closing \cf0 ends it.
            insert(QStringLiteral("\\b0 \\cf1 RD\\cf0 : \\tx450 \\li450 \\fi-450") + kTab
                   + (answer->AnswerIsTrue() ? QString() : QStringLiteral("\\cf12 "))
                   + AnswerLines(answer->UtentAnswer()) + QStringLiteral("\\cf0 \\par"));
            // The correct answer follows even when the user's was right, but only for an answer
            // that is verified and is no composition.
            if (answer->Verify() && !answer->Composition())
                insert(QStringLiteral("\\b0 \\cf1 RV\\cf0 : \\tx450") + kTab + RtfText(answer->CorrectAnswer())
                       + QStringLiteral("\\par"));
        }
        for (const auto& datum : record->UtentData()) {
            if (alsoUtentData) {
                // Goes back to the summary to insert there, then moves the mark past the new line,
                // so that the data keeps the order of the nodes.
                text.setSelStart(utentDataAt);
                text.setSelLength(0);
                insert(QStringLiteral("\\li300 \\b0 \\cf0 ") + RtfText(datum->Question()) + QStringLiteral(" = ")
                       + RtfText(datum->UtentAnswer()) + QStringLiteral(" \\par "));
                utentDataAt = text.SelStart();
            } else {
                form.txtUtentData->appendPlainText(datum->Question() + QStringLiteral(" = ") + datum->UtentAnswer());
            }
        }
        // The user's data may have left the insertion point up in the summary; without this the
        // next node's answers would land there. The length is read anew, as the insertions have
        // changed it.
        toEnd();
    }

    const QString total = common::FormatNumber(totalTime, QStringLiteral("####"));
    if (alsoUtentData) {
        // The total time is known only after the loop, so it is inserted at the mark, behind the
        // last of the user's data.
        text.setSelStart(utentDataAt);
        text.setSelLength(0);
        insert(QStringLiteral("\\par \\cf1 \\b0 Tempo totale: \\cf0 \\b1 ") + total + QStringLiteral(" \\b0"));
    } else {
        form.LblTotalTime->setText(total);
    }

    // The indent applies to the selection, so the whole text is selected first; afterwards an
    // empty selection at the start leaves no text marked.
    text.setSelStart(0);
    text.setSelLength(text.TextLength());
    text.setRightIndent(1360);
    text.setSelStart(0);
    text.setSelLength(0);
    text.setDisplayMode(1);
}

common::Notice classQuestion::ShowReport(qint16 nodeNumber)
{
    QPointer<frmQstReport> form = &ReportForm();
    form->setTag(QString::number(nodeNumber));
    // The window may be left from an earlier showing, so the box is cleared to match the full
    // report built below. The tab is set before CreateReport, which moves on to the second one for
    // a single node.
    form->chkOnlyFalse->setChecked(false);
    form->tabQuestion->setCurrentIndex(0);
    CreateReport(nodeNumber, false, false);
    platform::RunModal(form);
    return {};
}

// The variant's figure chooses the width: 0 or more is taken off the page's full width, a negative
// one means the printable width. With a page 12000 wide, 2000 gives 10000 and 0 gives 12000.
int classQuestion::ReportPrintWidth(QPaintDevice& device)
{
    const auto params = platform::richtext::ATX_GETPAGE_EXTPARAM(&device);
    const int narrower = common::App().variant().reportPrintPageLess;
    return narrower >= 0 ? params.pageWidth - narrower : params.printableWidth;
}

// Prints the text as it stands in the report window, without rebuilding it; PrintReport builds the
// full report first.
common::Notice classQuestion::PrintReportText()
{
    platform::richtext::ATX32& text = *ReportForm().atxText;
    // Without a print queue the user names a PDF file; naming none prints nothing and says nothing.
    if (!common::classPrinter::ReadyToPrint())
        return {};
    // A number other than 0 marks a failure. A refused print and a raised error both end up in
    // this pair, so that one notice below serves both.
    int number = 0;
    QString description;
    try {
        // Fetched inside the try, so that an error raised while getting the device is told like
        // one of the print itself.
        QPagedPaintDevice& printer = *common::classPrinter::Device();
        text.setSelStart(0);
        text.setSelLength(text.TextLength());
        const int result =
            platform::richtext::PRINT_ATEXT(text, 800, 1000, 1000, ReportPrintWidth(printer), 0, 0, 0, &printer);
        text.setSelLength(0);
        if (result != 0) {
            number = kPrinterError;
            description = QStringLiteral("la stampante non ha accettato la stampa");
        }
    } catch (const platform::Error& error) {
        number = error.number();
        description = error.description();
    }
    if (number == 0)
        return {};
    return {QStringLiteral("Errore nella stampa del resoconto del questionario. Errore: ") + QString::number(number)
                + QStringLiteral(" (") + description + QStringLiteral(")."),
            platform::MsgIcon::Exclamation};
}

common::Notice classQuestion::PrintReport()
{
    // Every node and every answer is printed, with the summary in the text, whatever selection the
    // window was showing; the window's text is replaced by this version.
    CreateReport(-1, false, true);
    return PrintReportText();
}

common::Notice classQuestion::ReportSaveFailure(const QString& file, int number, const QString& description)
{
    return {QStringLiteral("Errore nel salvataggio del file ") + platform::ShownPath(file) + QStringLiteral(". Errore: ")
                + QString::number(number) + QStringLiteral(" (") + description + QStringLiteral(")."),
            platform::MsgIcon::Exclamation};
}

// Saves the full report in a folder named after the day. It settles the folder and a file name
// first, then builds the text and writes it; the name and path are remembered only after a
// successful save, so that a second save rewrites the same file.
common::Notice classQuestion::SaveReport(const QString& sQSTPath)
{
    const QString day = common::FormatDate(m_Now(), QStringLiteral("dd-mm-yy"));
    QString base;
    if (sQSTPath.trimmed().isEmpty()) {
        base = common::InstallFolder(QStringLiteral("Questionario"));
    } else {
        const auto document = runtime::Document();
        // A relative path is resolved against the open document's path, or against an empty one
        // when no document is open.
        base = platform::AbsoluteSuitePath(sQSTPath.trimmed(), document ? document->Path() : QString());
    }
    // The day is appended directly, so the base has to come back from SetBackslash with its
    // closing backslash.
    const QString folder = common::Utility::SetBackslash(base, false) + day;
    if (!common::Utility::CreatePath(folder))
        return {};

    QString name;
    // A name already held is taken again when the folder has no such file, as on a new day, or
    // when the file there is this run's own. Otherwise name stays empty and the search below finds
    // one.
    if (!m_ReportFileName.isEmpty()) {
        const QString file = folder + QLatin1Char('\\') + m_ReportFileName;
        // Only the file this run wrote is rewritten; another run's report of
        // the same name stays, and this one takes the next free number.
        if (!Exists(file) || file.compare(m_reportPath, Qt::CaseInsensitive) == 0)
            name = m_ReportFileName;
    }
    // Takes the lowest free number: with QST0001.rtf and QST0002.rtf present it is QST0003.rtf.
    // The loop does not run when a name was settled above.
    for (int n = 1; name.isEmpty() && n <= 9999; ++n) {
        const QString candidate = QStringLiteral("QST") + common::FormatNumber(n, QStringLiteral("0000"))
                                  + QStringLiteral(".rtf");
        if (!Exists(folder + QLatin1Char('\\') + candidate))
            name = candidate;
    }
    // QST9999.rtf only gives the failure notice a file to name when all numbers are taken; the
    // return just below keeps it from being written.
    const QString file = folder + QLatin1Char('\\') + (name.isEmpty() ? QStringLiteral("QST9999.rtf") : name);
    if (name.isEmpty())
        return ReportSaveFailure(file, platform::ErrorNumber::FileAlreadyExists,
                                 QStringLiteral("la cartella contiene già tutti i resoconti possibili"));

    // Built only once a name is found, so a save refused for want of one leaves the window's text
    // as it was.
    CreateReport(-1, false, true);
    platform::richtext::ATX32& text = *ReportForm().atxText;
    try {
        text.setSelStart(0);
        text.setSelLength(text.TextLength());
        text.setTextFileType(3);
        text.setFileName(file);
        text.SaveFile();
        text.setSelLength(0);
    } catch (const platform::Error& error) {
        // The selection made for saving is dropped after a failure too, so the window does not
        // keep the whole text marked.
        text.setSelLength(0);
        return ReportSaveFailure(file, error.number(), error.description());
    }
    m_ReportFileName = name;
    m_reportPath = file;
    return {};
}

} // namespace dbforms
