/*
 * Tests printing from the computed place on a page up to the finished output. One test checks the
 * placing arithmetic alone; the others send pictures, slides and texts through the program's
 * printer into a PDF file, then turn that file back into pixels or text with the pdftoppm and
 * pdftotext tools and compare. Dialogs are answered by a modal hook that plays the user, while
 * message boxes are announced beforehand with ExpectBoxes and their texts compared afterwards. The
 * program's printer is shared by the whole process, so a test has to point it at its own output
 * before it prints.
 */
#include "tests/common/filedialog/FileDialogTestSupport.h"

#include "common/classPrinter.h"
#include "common/frmFileDialog.h"
#include "common/frmPrint.h"

#include "model/classPlyDocument.h"
#include "platform/fx/FxPicture.h"
#include "tests/support/BrokenModule.h"
#include "tests/support/ProgramPrinter.h"
#include "platform/core/UserPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

using namespace common;
using namespace filedialogtest;
using NodeWindow = common::DocumentViews::NodeWindow;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// Near enough to a colour after the PDF was drawn again as a picture.
bool Near(QRgb pixel, QRgb colour)
{
    // Each channel may be off by at most 39, because rendering the PDF can shift colours slightly.
    // Red, green and white differ by 255 in at least one channel, so they can't be taken for one
    // another.
    return qAbs(qRed(pixel) - qRed(colour)) < 40 && qAbs(qGreen(pixel) - qGreen(colour)) < 40
        && qAbs(qBlue(pixel) - qBlue(colour)) < 40;
}

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

// Sizes and places are in twips, 1440 to the inch, while margins are set in centimetres: 2 cm is 2
// / 2.54 * 1440 = 1133.9, rounded to 1134. Pictures keep their proportions in each case, whether
// they are enlarged or reduced.
TEST(PrinterPlace, PicturesAndTextsOnThePage)
{
    const QSize page(11000, 15000);
    struct Case
    {
        const char* name;
        QSize picture; // empty: a text
        bool stretch;
        bool centre;
        // The left margin in centimetres. The top margin is 2 cm in each case, so only the left
        // one is tried with odd values.
        float left;
        // The expected x, y, width and height in twips.
        QRect placed;
    };
    // Some results worked out: stretched and centred, 9000 x 6000 grows to the page width 11000
    // and height 7333, and half the remaining 7667 puts it at 3834. Stretched at the margins, the
    // width is what is left to the right of the margin, 11000 - 1134 = 9866. A text keeps the
    // margin on both sides instead, 11000 - 2 * 1134 = 8732. The 50 cm margin is cut to 5216,
    // which leaves a strip of 11000 - 2 * 5216 = 568.
    const Case cases[] = {
        {"600 x 400 pixels at the margins", {9000, 6000}, false, false, 2.0f, {1134, 1134, 9000, 6000}},
        {"the same stretched", {9000, 6000}, true, true, 2.0f, {0, 3834, 11000, 7333}},
        {"200 x 400 pixels", {3000, 6000}, false, false, 2.0f, {1134, 1134, 3000, 6000}},
        {"the same stretched", {3000, 6000}, true, true, 2.0f, {1750, 0, 7500, 15000}},
        {"a centred picture ignores the margins", {3000, 6000}, false, true, 2.0f, {4000, 4500, 3000, 6000}},
        {"stretched at the margins stays on the page", {9000, 6000}, true, false, 2.0f, {1134, 1134, 9866, 6577}},
        {"too wide for the page", {22000, 11000}, false, false, 2.0f, {1134, 1134, 9866, 4933}},
        {"a text between the margins", {}, false, false, 2.0f, {1134, 1134, 8732, 12732}},
        {"a margin beyond the page is kept inside it", {}, false, false, 50.0f, {5216, 1134, 568, 12732}},
        {"a negative margin is none", {3000, 6000}, false, false, -1.0f, {0, 1134, 3000, 6000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        classPrinter printer;
        printer.setLeft(c.left);
        printer.setTop(2.0f);
        printer.setStretchToFit(c.stretch);
        printer.setCenterOnPage(c.centre);
        EXPECT_EQ(printer.Place(c.picture, page), c.placed);
    }
}

// Fixture for the tests that print. It supplies the PDF's path, the printer setup, the two ways of
// reading a printout back and a driver for the print dialog.
class Printing : public FileDialogTest
{
protected:
    QString Pdf() const { return Host(QStringLiteral("stampa.pdf")); }

    // The program's printer writes one page of 11,000 x 15,000 twips
    // without margins into Pdf().
    void PrintToPdf()
    {
        // This is the printer the program itself prints with, not a copy, so what is set here
        // holds for the next PrintFile or ShowDialog. An output name ending in .pdf makes QPrinter
        // write PDF rather than use a queue.
        QPrinter& printer = testsupport::ProgramPrinter();
        printer.setOutputFileName(Pdf());
        // QPageSize has no unit for twips, so the size is given in inches. The page matches the
        // one in the placing test, which lets those numbers be used again for printed output.
        printer.setPageSize(QPageSize(QSizeF(11000.0 / 1440, 15000.0 / 1440), QPageSize::Inch));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
    }
    // The printout as a picture of 72 dots an inch: 20 twips to a dot.
    QImage Printout()
    {
        const QString base = Host(QStringLiteral("pagina"));
        QProcess pdftoppm;
        // With -singlefile the tool adds no page number, so the picture is exactly base plus .png.
        // If the tool fails, the returned image is null, which callers can test before reading
        // pixels.
        pdftoppm.start(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                        Pdf(), base});
        EXPECT_TRUE(pdftoppm.waitForFinished(20000));
        return QImage(base + QStringLiteral(".png"));
    }
    QString PrintedText()
    {
        QProcess pdftotext;
        // The final "-" sends the text to standard output, so no second file is needed.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf(), QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(20000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    // Runs the print dialog; the user works on the shown form.
    void Dialog(classPrinter& printer, const std::function<void(frmPrint&)>& user, int shown = 1)
    {
        // The hook is called for each modal dialog, also for one opened while the user function is
        // still running: a click on cmdSetPrinter inside it comes back here with the system's
        // dialog and takes the second path.
        platform::ModalHook hook([&](QDialog& dialog) {
            if (auto* form = qobject_cast<frmPrint*>(&dialog)) {
                user(*form);
                return;
            }
            // The printer setup of the system, cancelled.
            EXPECT_EQ(dialog.objectName(), QStringLiteral("dlgDialog"));
            EXPECT_NE(qobject_cast<QPrintDialog*>(&dialog), nullptr);
            dialog.reject();
        });
        printer.ShowDialog();
        // Counts all modal dialogs, nested ones included. With 0 expected, the user function is
        // never called and may be left empty.
        EXPECT_EQ(hook.Calls(), shown);
    }
};

// Follows a whole session in the print form: the windows offered, the state of the fields, a
// cancelled printer setup, a refused margin, a corrected one, and finally the page itself.
TEST_F(Printing, TheStagesPictureIsPrintedAtTheChosenMargins)
{
    PrintToPdf();
    // At 15 twips to a pixel, 600 x 400 pixels become 9000 x 6000 twips on the page.
    m_views->stage = QImage(600, 400, QImage::Format_RGB32);
    m_views->stage.fill(kRed);
    m_views->windows = {
        {1, 0, true, true, Suite(QStringLiteral("sfondo.ply")), QStringLiteral("Sfondo")},
        {2, 3, true, false, Suite(QStringLiteral("img\\foto.bmp")), QStringLiteral("Immagine")},
        {3, 5, true, true, Suite(QStringLiteral("film.avi")), QString()},              // a movie is not printed
        {4, 7, false, true, Suite(QStringLiteral("testo.rtf")), QStringLiteral("Testo")}, // nor a window not shown
        {5, 4, true, false, Suite(QStringLiteral("pagina.htm")), QStringLiteral("Internet")},
    };
    // The single box is the complaint about the margin "uno" further down.
    ExpectBoxes(1);
    classPrinter printer;
    Dialog(printer, [&](frmPrint& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Stampa"));
        EXPECT_EQ(form.lblLabel(0)->text(), QStringLiteral("Stampa il contenuto della finestra:"));
        EXPECT_EQ(form.fmeMargin->title(), QStringLiteral("Margini (cm)"));
        EXPECT_EQ(form.chkCenter->text(), QStringLiteral("Centra all'interno della pagina"));
        // Three of the five windows are offered, in their order in the node. A file name follows
        // in brackets for the picture and the internet page, but not for the background.
        EXPECT_EQ(Items(form.cboWindow), QStringList({QStringLiteral("Sfondo"), QStringLiteral("Immagine (foto.bmp)"),
                                                      QStringLiteral("Internet (pagina.htm)")}));
        EXPECT_EQ(form.cboWindow->currentIndex(), 0);
        // Margins show one decimal at least, in the Italian form.
        EXPECT_EQ(form.txtLeft->text(), QStringLiteral("2,0"));
        EXPECT_EQ(form.txtTop->text(), QStringLiteral("2,0"));
        EXPECT_TRUE(form.cmdOk->isEnabled());
        EXPECT_LT(form.fxiImage->geometry().right(), 0); // the tools are out of sight

        form.chkCenter->click();
        EXPECT_FALSE(form.txtLeft->isEnabled());
        EXPECT_FALSE(form.txtTop->isEnabled());
        form.chkCenter->click();
        EXPECT_TRUE(form.txtLeft->isEnabled());

        // Opens the system's printer setup inside this dialog, where the hook cancels it. That is
        // the second of the two dialogs counted at the end.
        form.cmdSetPrinter->click();

        // Text that isn't a number must leave the form open after OK, so that the user can correct
        // it. The next try uses the decimal comma and is accepted.
        form.txtLeft->setText(QStringLiteral("uno"));
        form.cmdOk->click();
        EXPECT_TRUE(form.isVisible());
        form.txtLeft->setText(QStringLiteral("1,5"));
        form.cmdOk->click();
    }, 2);
    EXPECT_EQ(Prompts().Messages(), QStringList(QStringLiteral("Valore introdotto non corretto")));
    EXPECT_FLOAT_EQ(printer.Left(), 1.5f);
    // The cancelled setup has left the printer's output file alone; otherwise the page read below
    // would not be this test's.
    EXPECT_EQ(testsupport::ProgramPrinter().outputFileName(), Pdf());

    // 9000 x 6000 twips at 850, 1134: 450 x 300 dots at 42, 57.
    const QImage page = Printout();
    ASSERT_FALSE(page.isNull());
    // 11000 / 20 = 550 and 15000 / 20 = 750 dots.
    EXPECT_EQ(page.size(), QSize(550, 750));
    // The middle of the picture and a point 4 dots inside its corner are red. The three points
    // after them lie 4 or 5 dots beyond the left, bottom and right edges, so a shift or a wrong
    // size shows up, while a blurred edge does not.
    EXPECT_TRUE(Near(page.pixel(42 + 225, 57 + 150), kRed));
    EXPECT_TRUE(Near(page.pixel(46, 61), kRed));
    EXPECT_TRUE(Near(page.pixel(38, 61), kWhite));
    EXPECT_TRUE(Near(page.pixel(42 + 225, 57 + 300 + 5), kWhite));
    EXPECT_TRUE(Near(page.pixel(42 + 450 + 5, 200), kWhite));
}

// Prints three files without the dialog, each over the same PDF path, so each check reads the
// output of the call just before it.
TEST_F(Printing, SlidesAndTextsArePrinted)
{
    PrintToPdf();
    WriteSlide(QStringLiteral("sfondo.ply"), 0x00FF00);
    classPrinter printer;
    // Centring makes the middle of the page fall inside the slide whatever the slide's size.
    printer.setCenterOnPage(true);
    printer.PrintFile(Suite(QStringLiteral("sfondo.ply")));
    EXPECT_EQ(m_views->lastWidth, 0); // at scale 1
    const QImage page = Printout();
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(Near(Middle(page), kGreen));

    Write(QStringLiteral("lettera.rtf"), "{\\rtf1\\ansi Testo stampato di prova\\par}");
    printer.PrintFile(Suite(QStringLiteral("lettera.rtf")));
    EXPECT_TRUE(PrintedText().contains(QStringLiteral("Testo stampato di prova")));

    // The file of an OLE window prints through the rich-text control.
    Write(QStringLiteral("oggetto.ole"), "{\\rtf1\\ansi Contenuto dell'oggetto\\par}");
    printer.PrintFile(Suite(QStringLiteral("oggetto.ole")));
    EXPECT_TRUE(PrintedText().contains(QStringLiteral("Contenuto dell'oggetto")));
    EXPECT_TRUE(Prompts().Asked().empty());
}

// Three bad files, one unreadable as a picture, one absent and one a damaged slide, each end in
// messages and leave no output file.
TEST_F(Printing, AFailingStepIsToldAndPrintsNothing)
{
    PrintToPdf();
    Write(QStringLiteral("rotta.bmp"), "non una bitmap");
    // The slide starts with a proper identifier followed by only two bytes. Their length is given
    // explicitly because the second is zero and would end a C string early.
    Write(QStringLiteral("rotta.ply"), model::classPlyDocument::msID_Normal() + QByteArray("\x05\x00", 2));
    // One box each for the broken and the absent bitmap, and two for the broken slide.
    ExpectBoxes(4);
    classPrinter printer;
    printer.PrintFile(Suite(QStringLiteral("rotta.bmp")));
    printer.PrintFile(QStringLiteral("manca.bmp"));
    const QStringList messages = Prompts().Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Errore nel caricamento del file: ")
                                       + platform::ShownPath(Suite(QStringLiteral("rotta.bmp")))
                                       + QStringLiteral(".\nErrore ")))
        << messages[0].toStdString();
    EXPECT_EQ(messages[1], QStringLiteral("Manca il file: manca.bmp."));

    // A slide that cannot be read: the reader's message, then the printer's.
    printer.PrintFile(Suite(QStringLiteral("rotta.ply")));
    EXPECT_EQ(Prompts().Messages().back(), QStringLiteral("Errore nella lettura della diapositiva"));
    // Checked after all three attempts, so a file created by any of them would be found here.
    EXPECT_FALSE(QFile::exists(Pdf()));
}

// With nothing to offer, the form is not opened at all and a message takes its place. This holds
// for an empty window list as well as for a node with only a movie.
TEST_F(Printing, NodesWithoutPrintableWindows)
{
    PrintToPdf();
    classPrinter printer;
    ExpectBoxes(2);
    Dialog(printer, {}, 0); // no node, or a node without windows
    m_views->windows = {{3, 5, true, true, Suite(QStringLiteral("film.avi")), QString()}};
    Dialog(printer, {}, 0);
    const QString nothing = QStringLiteral("Nessuna finestra da stampare presente in questo nodo");
    EXPECT_EQ(Prompts().Messages(), QStringList({nothing, nothing}));
}

// Without a print queue the printer writes a PDF file: OK asks for its
// name, and a question left without one prints nothing.
TEST_F(Printing, WithoutAPrintQueueOkPrintsIntoAPdfFileTheUserNames)
{
    // Replaces PrintToPdf here: the test needs a printer that has no output name yet, since a name
    // already set would leave nothing to ask.
    testsupport::UseFreshPdfPrinter();
    m_views->stage = QImage(600, 400, QImage::Format_RGB32);
    m_views->stage.fill(kGreen);
    m_views->windows = {{1, 0, true, true, Suite(QStringLiteral("sfondo.ply")), QStringLiteral("Sfondo")}};
    classPrinter printer;
    printer.setCenterOnPage(true);
    // The cancelled round has to come first. It expects no file, and the named round leaves one
    // behind.
    for (const bool name : {false, true}) {
        SCOPED_TRACE(name ? "named" : "cancelled");
        platform::ModalHook hook([&](QDialog& dialog) {
            if (auto* form = qobject_cast<frmPrint*>(&dialog)) {
                EXPECT_TRUE(form->cmdOk->isEnabled());
                form->cmdOk->click();
                return;
            }
            // The cast to a reference throws if another kind of dialog appears, so a wrong dialog
            // can't be taken for the file chooser.
            auto& chooser = dynamic_cast<frmFileDialog&>(dialog);
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Stampa su file PDF"));
            if (!name) {
                chooser.CmbAnnulla->click();
                return;
            }
            // The name is typed without an extension, yet the file is looked for as stampa.pdf, so
            // the extension has to be added on the way.
            chooser.txtFileName->setText(Suite(QStringLiteral("stampa")));
            chooser.CmbOK->click();
        });
        printer.ShowDialog();
        // The print form and the file chooser opened from it. The hook is made anew in each round,
        // so the count starts from zero.
        EXPECT_EQ(hook.Calls(), 2);
        EXPECT_EQ(QFile::exists(Pdf()), name);
    }
    EXPECT_TRUE(Near(Middle(Printout()), kGreen));
    EXPECT_TRUE(Prompts().Asked().empty());
}

// Files of other kinds go to the print queue's own command, found on PATH.
TEST_F(Printing, OtherFilesGoToThePrintQueue)
{
    const QString arguments = Host(QStringLiteral("argomenti.txt"));
    Write(QStringLiteral("bin\\lp"), QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(arguments).toUtf8());
    // Names a default destination, so that a print queue seems to exist on machines that have
    // none.
    Write(QStringLiteral("bin\\lpstat"), "#!/bin/sh\necho 'system default destination: finta'\n");
    // The scripts are written as plain files and need the execute permission before they can be
    // run from PATH.
    for (const char* tool : {"bin\\lp", "bin\\lpstat"})
        QFile::setPermissions(Host(QLatin1String(tool)), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The directory goes in front, so these scripts are found before any real lp and nothing
    // reaches a real printer.
    qputenv("PATH", Host(QStringLiteral("bin")).toLocal8Bit() + ':' + path);
    // Both names begin with a dash, which a command could take for an option if it were given the
    // bare name.
    Write(QStringLiteral("-fattura.pdf"), "%PDF-1.4\n");
    Write(QStringLiteral("-dati.xyz"), "x");
    m_views->folder = Suite(QStringLiteral("doc"));

    classPrinter printer;
    printer.PrintFile(QStringLiteral("..\\-fattura.pdf")); // beside the document's folder
    QFile written(arguments);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // One line means one argument: the full path, whose leading directory keeps the dash from
    // being read as an option.
    EXPECT_EQ(written.readAll(), Host(QStringLiteral("-fattura.pdf")).toUtf8() + '\n');
    written.close();
    // Without this the record of the first call would still be there, and the check that the
    // second file never reached lp would fail.
    QFile::remove(arguments);

    ExpectBoxes(1);
    printer.PrintFile(QStringLiteral("..\\-dati.xyz"));
    // Put back before the last checks, so that later tests in this process see the usual PATH.
    qputenv("PATH", path);
    EXPECT_FALSE(QFile::exists(arguments));
    EXPECT_EQ(Prompts().Messages(),
              QStringList(QStringLiteral("Non è possibile stampare del file ")
                          + platform::ShownPath(Suite(QStringLiteral("-dati.xyz")))
                          + QStringLiteral(" poichè la funzione di stampa non è attivata per questo tipo di file")));
}

// A program whose print module cannot be loaded (here: a broken file where
// the installed tree keeps it) prints nothing and opens no printer setup:
// each command tells the user so, and the loader's words are kept for the
// log. Run in a copy of this test program set beside such a module.
TEST_F(Printing, WithoutItsModuleEachPrintCommandSaysPrintingCannotBeLoaded)
{
    // The test has two roles. In the ordinary run the variable is not set and only the call at the
    // end is made; in the copy beside the broken module it is set, and this branch holds the real
    // checks.
    if (qEnvironmentVariableIsSet("BREVANO_TEST_BROKEN_PRINT")) {
        const QString told = QStringLiteral("Impossibile stampare: il modulo di stampa non si carica.");
        WriteSlide(QStringLiteral("sfondo.ply"), 0x00FF00);
        ExpectBoxes(3);
        // Rejects whatever dialog might open, so a failure shows as a wrong count instead of a run
        // that waits for a user.
        platform::ModalHook hook([](QDialog& dialog) { dialog.reject(); });
        classPrinter printer;
        printer.PrintFile(Suite(QStringLiteral("sfondo.ply")));
        EXPECT_FALSE(classPrinter::ReadyToPrint());
        classPrinter::ShowSetup(nullptr);
        EXPECT_EQ(hook.Calls(), 0);
        // One identical message for each of PrintFile, ReadyToPrint and ShowSetup, in the order of
        // the calls.
        EXPECT_EQ(Prompts().Messages(), QStringList({told, told, told}));
        EXPECT_EQ(classPrinter::Printer(), nullptr);
        EXPECT_EQ(classPrinter::Device(), nullptr);
        QString why;
        // The backend is null, and the reason comes back through the pointer. That text names the
        // module file, while the user's message above does not.
        EXPECT_EQ(platform::print::Backend(&why), nullptr);
        EXPECT_TRUE(why.startsWith(QStringLiteral("Il modulo di stampa non si carica ("))) << why.toStdString();
        EXPECT_TRUE(why.contains(QStringLiteral("libbrevano_print.so"))) << why.toStdString();
        return;
    }
    // Hands over the module's file name, the variable that selects the other branch and this
    // test's own full name, which must be kept in step if the test is renamed.
    EXPECT_TRUE(testsupport::PassesBesideABrokenModule(
        QStringLiteral("libbrevano_print.so"), QStringLiteral("BREVANO_TEST_BROKEN_PRINT"),
        QStringLiteral("Printing.WithoutItsModuleEachPrintCommandSaysPrintingCannotBeLoaded")));
}
