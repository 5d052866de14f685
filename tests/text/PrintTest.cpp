// Printing through the print window to a PDF file: the range checks of
// "Anteprima" and "&Stampa", the margins, the preview's pages, what reaches
// the file (pdfinfo, pdftotext, pdftoppm), and the failures.
#include "TextTestSupport.h"

#include "common/AppContext.h"
#include "common/classPrinter.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScrollBar.h"
#include "text/TextProgram.h"
#include "text/frmMain.h"
#include "text/frmPrint.h"
#include "tests/support/ProgramPrinter.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>
#include <QStandardPaths>
#include <QTextBlockFormat>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>

using namespace texttest;

namespace {

const QStringList kWords = {QStringLiteral("PaginaUno"), QStringLiteral("PaginaDue"), QStringLiteral("PaginaTre"),
                            QStringLiteral("PaginaQuattro"), QStringLiteral("PaginaCinque")};

class Print : public TextTest
{
protected:
    void SetUp() override
    {
        Start(QString(), QStringLiteral("-3"));
        m_pdf = Host(QStringLiteral("stampa.pdf"));
        QPrinter& printer = testsupport::ProgramPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Half an inch the printer cannot print round the page (720 twips).
        printer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    }

    // A text of `pages` pages, one word on each, each page after the first
    // starting with a page break.
    void MakePages(int pages)
    {
        QTextCursor cursor(Text().document());
        for (int i = 0; i < pages; ++i) {
            if (i > 0) {
                cursor.insertBlock();
                QTextBlockFormat format = cursor.blockFormat();
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                cursor.setBlockFormat(format);
            }
            cursor.insertText(kWords.at(i));
        }
    }

    // "Stam&pa" with the print window handled by `user`.
    void WithPrintWindow(const std::function<void(text::frmPrint&)>& user)
    {
        WithDialog([&](QDialog& dialog) { user(dynamic_cast<text::frmPrint&>(dialog)); },
                   [&] { Main().mfprint->trigger(); });
    }

    static void Range(text::frmPrint& form, const QString& from, const QString& to)
    {
        form.Option1(1)->click();
        form.Text1->setText(from);
        form.Text2->setText(to);
    }

    static QString Tool(const QString& name)
    {
        return QStandardPaths::findExecutable(name);
    }

    // The output of a poppler tool on the PDF.
    QString Run(const QString& tool, QStringList arguments) const
    {
        QProcess process;
        arguments << m_pdf;
        if (tool == QLatin1String("pdftotext"))
            arguments << QStringLiteral("-");
        process.start(Tool(tool), arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString m_pdf;
};

} // namespace

TEST_F(Print, TheRangeChecksOfPreviewAndPrint)
{
    MakePages(5);
    const int beeps = Prompts().Beeps();
    WithPrintWindow([&](text::frmPrint& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Stampa"));
        EXPECT_EQ(form.Text1->text(), QStringLiteral("1"));
        // "a:" blank: to the end of the text.
        EXPECT_EQ(form.Text2->text(), QString());
        EXPECT_FALSE(form.Text1->isEnabled());
        EXPECT_FALSE(form.cmdSetup->isVisible());
        EXPECT_FALSE(form.cmdFit->isVisible());
        EXPECT_FALSE(form.fraPreview->isVisible());
        // "3" to "2": the to box becomes 3.
        Range(form, QStringLiteral("3"), QStringLiteral("2"));
        EXPECT_TRUE(form.Text1->isEnabled());
        form.btnView->click();
        EXPECT_EQ(form.Text2->text(), QStringLiteral("3"));
        EXPECT_FALSE(form.fraPreview->isVisible());
        // "1" to the end, blank or "-1", counts as all pages.
        for (const QString& end : {QString(), QStringLiteral("-1")}) {
            Range(form, QStringLiteral("1"), end);
            ASSERT_TRUE(form.ReadPrintSettings());
            EXPECT_TRUE(text::Program().Print().AllPages);
        }
        // "7" to "-1": from becomes the last page, the window stays, nothing is sent.
        Range(form, QStringLiteral("7"), QStringLiteral("-1"));
        form.cmdPrint->click();
        EXPECT_EQ(form.Text1->text(), QStringLiteral("5"));
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(QFile::exists(m_pdf));
        form.cmdCancel->click();
    });
    EXPECT_EQ(Prompts().Beeps() - beeps, 2);
    EXPECT_FALSE(text::Program().Print().WindowOpen);
    EXPECT_FALSE(QFile::exists(m_pdf));
}

TEST_F(Print, ThePreviewOfAllPagesStepsThroughThem)
{
    MakePages(3);
    WithPrintWindow([&](text::frmPrint& form) {
        form.btnView->click();
        EXPECT_TRUE(form.fraPreview->isVisible());
        EXPECT_FALSE(form.btnView->isEnabled());
        EXPECT_EQ(form.Label7->text(), QStringLiteral("Pag.: 1  di: 3"));
        // Something is drawn at full size and in the small page.
        EXPECT_LT(form.FullPage().convertToFormat(QImage::Format_Grayscale8).rect().width(), 2000);
        form.cmdNext->click();
        EXPECT_EQ(form.Label7->text(), QStringLiteral("Pag.: 2  di: 3"));
        form.cmdNext->click();
        form.cmdNext->click();
        EXPECT_EQ(form.Label7->text(), QStringLiteral("Pag.: 3  di: 3"));
        form.cmdPrev->click();
        EXPECT_EQ(form.Label7->text(), QStringLiteral("Pag.: 2  di: 3"));
        // A click on the small page opens the full-size view; one on it closes it.
        QTest::mouseClick(form.picView, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_TRUE(form.hiddenPic->isVisible());
        EXPECT_TRUE(form.HScroll1->isVisible());
        QTest::mouseClick(form.hiddenPic, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_FALSE(form.hiddenPic->isVisible());
        form.cmdCancel->click();
    });
    EXPECT_FALSE(QFile::exists(m_pdf));
}

// The first print of the run proposes 2 cm on every side, whatever width
// the text wraps at on screen; the next one the margins last printed with.
TEST_F(Print, TheFirstPrintProposesTwoCentimetresAndTheNextTheLastMargins)
{
    MakePages(1);
    Text().setDocWidth(4500); // a new text's window, 300 pixels wide
    WithPrintWindow([&](text::frmPrint& form) {
        for (QLineEdit* box : {form.Text3, form.Text4, form.Text5, form.Text6})
            EXPECT_EQ(box->text(), QStringLiteral("2,00")) << box->objectName().toStdString();
        form.Text3->setText(QStringLiteral("3,00"));
        form.Text5->setText(QStringLiteral("2,50"));
        form.Text6->setText(QStringLiteral("1,50"));
        form.btnView->click();
        form.cmdCancel->click();
    });
    WithPrintWindow([&](text::frmPrint& form) {
        EXPECT_EQ(form.Text3->text(), QStringLiteral("3,00"));
        EXPECT_EQ(form.Text4->text(), QStringLiteral("2,00"));
        EXPECT_EQ(form.Text5->text(), QStringLiteral("2,50"));
        EXPECT_EQ(form.Text6->text(), QStringLiteral("1,50"));
        form.cmdCancel->click();
    });
    EXPECT_FALSE(QFile::exists(m_pdf));
}

TEST_F(Print, MarginsBelowThePrinterAreRaisedAndMarginsWithoutRoomRefused)
{
    MakePages(1);
    WithPrintWindow([&](text::frmPrint& form) {
        // The printer's offset is 1,27 cm; margins read and show as "1,50".
        EXPECT_EQ(form.Geometry().printableLeft, 720);
        form.Text3->setText(QStringLiteral("0,4"));
        form.Text4->setText(QStringLiteral("2.5"));
        form.CheckMargins();
        EXPECT_EQ(form.Text3->text(), QStringLiteral("1,27"));
        EXPECT_EQ(form.Text4->text(), QStringLiteral("2,50"));
        // Margins leaving less than 1 cm of width: refused, nothing printed.
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        form.Text5->setText(QStringLiteral("19,5"));
        form.cmdPrint->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.Text3->hasFocus() || !form.isActiveWindow());
        form.cmdCancel->click();
    });
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().at(0).contains(QStringLiteral("almeno 1 cm")));
    EXPECT_FALSE(QFile::exists(m_pdf));
}

TEST_F(Print, PagesTwoToThreeOfFiveReachTheFileWithTheirMargin)
{
    if (Tool(QStringLiteral("pdfinfo")).isEmpty() || Tool(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    MakePages(5);
    WithPrintWindow([&](text::frmPrint& form) {
        Range(form, QStringLiteral("2"), QStringLiteral("3"));
        form.Text3->setText(QStringLiteral("3,00"));
        form.cmdPrint->click();
        EXPECT_FALSE(form.isVisible());
    });
    ASSERT_TRUE(QFile::exists(m_pdf));
    EXPECT_TRUE(Run(QStringLiteral("pdfinfo"), {}).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    const QString words = Run(QStringLiteral("pdftotext"), {});
    EXPECT_TRUE(words.contains(kWords[1]));
    EXPECT_TRUE(words.contains(kWords[2]));
    EXPECT_FALSE(words.contains(kWords[0]));
    EXPECT_FALSE(words.contains(kWords[3])) << words.toStdString();

    // The first dark column of the first page lies 3 cm from the edge, within 1 mm.
    const QString prefix = Host(QStringLiteral("page"));
    QProcess::execute(Tool(QStringLiteral("pdftoppm")),
                      {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-f"), QStringLiteral("1"),
                       QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                       m_pdf, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    int first = -1;
    for (int x = 0; x < page.width() && first < 0; ++x)
        for (int y = 0; y < page.height(); ++y)
            if (qGray(page.pixel(x, y)) < 128) {
                first = x;
                break;
            }
    // 254 dpi: ten pixels a millimetre.
    EXPECT_NEAR(first, 300, 10);
}

TEST_F(Print, PrinterFailuresAreToldAndKeepTheWindow)
{
    MakePages(2);
    // A file that cannot be written: the print error, the window open.
    testsupport::ProgramPrinter().setOutputFileName(Host(QStringLiteral("manca/stampa.pdf")));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    WithPrintWindow([&](text::frmPrint& form) {
        form.cmdPrint->click();
        EXPECT_TRUE(form.isVisible());
        form.cmdCancel->click();
    });
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().at(0).startsWith(QStringLiteral("Errore durante la stampa (")));
}

// Without a print queue the window opens with its preview, and "Stampa"
// prints into a PDF file that the user names; no name keeps the window.
TEST_F(Print, WithoutAPrintQueueThePreviewShowsAndThePrintoutGoesToANamedPdf)
{
    MakePages(2);
    testsupport::UseFreshPdfPrinter();
    WithPrintWindow([&](text::frmPrint& form) {
        form.btnView->click();
        EXPECT_TRUE(form.fraPreview->isVisible());
        // The page label stands whole in the preview's frame.
        EXPECT_TRUE(form.Label7->text().startsWith(QStringLiteral("Pag.:")));
        EXPECT_TRUE(form.fraPreview->rect().contains(form.Label7->geometry())) << form.fraPreview->width();
        AnswerFileDialog(QString(), [&] { form.cmdPrint->click(); });
        EXPECT_TRUE(form.isVisible());
        AnswerFileDialog(Suite(QStringLiteral("lettera")), [&] { form.cmdPrint->click(); });
    });
    m_pdf = Host(QStringLiteral("lettera.pdf"));
    const QString printed = Run(QStringLiteral("pdftotext"), {});
    EXPECT_TRUE(printed.contains(QStringLiteral("PaginaUno"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("PaginaDue")));
    EXPECT_EQ(Messages(), QStringList());
}
