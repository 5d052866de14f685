// The printouts of an order: the order form of each company on the page
// picture and on the printer, and the plain list of the ordered items.
#include "OrderFixture.h"

#include "dbforms/OrderList.h"
#include "dbforms/frmListOrder.h"
#include "dbforms/frmListPrintOrder.h"

#include "common/classPrinter.h"
#include "common/frmFileDialog.h"
#include "platform/ui/ScrollBar.h"
#include "tests/support/ProgramPrinter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <vector>

namespace {

using dbforms::frmListPrintOrder;
using ordertest::OrderTest;
using platform::MsgResult;

// An order file: the header from the field table, then the items.
QByteArray OrderFileBytes(const char* company, const QStringList& items)
{
    QByteArray bytes = ordertest::Lines({" 3 ", "12/05/1999", "Ottica Verdi", "Via Po 9", "Asti", "AT", "14100",
                                         "0141 1234", "0141 4321", "v@verdi.it", "01234567890", "", "", "20",
                                         "Rimessa diretta", "AZ1"});
    // The company is written as raw bytes, so a caller passes accented letters already in the ANSI
    // code page, as in "Societ\xE0"; the items arrive as QString and are converted below.
    bytes += QByteArray(company) + "\r\n";
    bytes += ordertest::Lines({"Via Roma 1", "00100 Roma", "RM", "Banca d'Italia", "123456", "03002", "01005"});
    for (const QString& item : items)
        bytes += platform::ToAnsi(item) + "\r\n";
    return bytes;
}

// n items making 150,000 lire: the first n - 1 at 5,000, the last one the rest.
QStringList Items(int n)
{
    // Each item reads code;description;price;quantity. The last one has quantity 2, so its price
    // is half the remainder: for n = 27, 150,000 - 26 * 5,000 = 20,000, hence 10,000 twice; for n
    // = 28 it is 7,500 twice. The remainder must stay positive, which holds up to n = 30.
    QStringList items;
    for (int i = 1; i < n; ++i)
        items << QStringLiteral("C%1;Articolo %1;5000;1").arg(i);
    items << QStringLiteral("C%1;Articolo %1;%2;2").arg(n).arg((150000 - 5000 * (n - 1)) / 2);
    return items;
}

// Gives the tests one order for two companies, in files "a" and "b", and the means to read a
// printout back as text.
class OrderPrintTest : public OrderTest
{
protected:
    // Runs anew for each test, so a test may overwrite these files without disturbing the next.
    // The item counts stand on either side of a page break: 27 items fill one sheet, the 28th
    // needs a second.
    OrderPrintTest()
    {
        QDir().mkpath(Host(QStringLiteral("inst/Ordini")));
        Write(OrderFile(QStringLiteral("Ordine003a-99.txt")), OrderFileBytes("Societ\xE0 Rossi", Items(27)));
        Write(OrderFile(QStringLiteral("Ordine003b-99.txt")), OrderFileBytes("Bianchi & C.", Items(28)));
    }

    // Points the program's shared printer at a PDF file. The setting stays until it is changed, so
    // call this before the printout, and again for a second file. The paper size also matters to
    // the preview, whose proportions are checked against this printer.
    void PrintTo(const QString& name)
    {
        QPrinter& printer = testsupport::ProgramPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(Host(name));
    }
    // Runs pdftotext with its output on standard output. If the tool cannot be started or takes
    // more than 20 seconds the text is empty, so the caller's expectations fail instead of the
    // test hanging.
    static QString Text(const QStringList& arguments)
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), arguments + QStringList{QStringLiteral("-")});
        if (!pdftotext.waitForFinished(20000))
            return QString();
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    // The printed pages' texts.
    QStringList Pages(const QString& name) const
    {
        // pdftotext ends a page with a form feed, so the split leaves an empty piece after the
        // last page, which is dropped. Empty output gives an empty list, not one blank page.
        QStringList pages = Text({Host(name)}).split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    // Pairs of file name and company, all joined by semicolons.
    const QString kTag = QStringLiteral("Ordine003a-99.txt;Società Rossi;Ordine003b-99.txt;Bianchi & C.");
};

TEST_F(OrderPrintTest, PagesOfTheOrderFormOnThePagePicture)
{
    PrintTo(QStringLiteral("nessuna.pdf"));
    frmListPrintOrder form(order);
    // The added text makes the third pair an empty file name with "Ordine003c-99.txt" as its
    // company, so neither that file nor "Ignorata" may reach the combo box.
    form.setTag(kTag + QStringLiteral(";;Ordine003c-99.txt;Ignorata"));
    form.show();

    // The list ends at the first pair with an empty part.
    ASSERT_EQ(form.cboAzienda->count(), 2);
    EXPECT_EQ(form.cboAzienda->currentText(), QStringLiteral("Società Rossi"));
    EXPECT_EQ(form.PageCount(), 1) << "27 items fill one page";
    EXPECT_EQ(form.Sheet().Header(17), QStringLiteral("Società Rossi"));
    const QImage& picture = form.PagePicture();
    EXPECT_EQ(form.geometry(), form.screen()->availableGeometry()) << "maximised";
    EXPECT_EQ(picture.width(), qRound(form.width() / 1.3));
    // The picture shows the whole sheet.
    const QPrinter& printer = testsupport::ProgramPrinter();
    // Inches times 1440 give twips. The scale checked below is the sheet's width over the
    // picture's width at 15 twips a pixel: with a form 1300 pixels wide the picture has 1000, that
    // is 15,000 twips, and A4 at about 11,900 twips gives roughly 0.79.
    const QSizeF page = printer.paperRect(QPrinter::Inch).size() * 1440.0;
    EXPECT_EQ(picture.height(), qRound(picture.width() * page.height() / page.width()));
    EXPECT_FLOAT_EQ(form.PreviewScale(), float(page.width() / (picture.width() * 15)));
    // Counts pixels darker than mid grey; the threshold below has to tell a drawn form from a
    // blank sheet, not measure the drawing.
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            inked += qGray(picture.pixel(x, y)) < 128;
    }
    EXPECT_GT(inked, 2000) << "the form is drawn";
    // The name picture is a reference into the form, so the first page is copied out before the
    // form draws another one.
    const QImage pageOne = picture.copy();

    form.cboAzienda->setCurrentIndex(1);
    EXPECT_EQ(form.PageCount(), 2) << "28 items take two pages";
    // The page bar carries the page count in its Min, not in its Max.
    EXPECT_EQ(form.vsbPage->Min(), 2);
    EXPECT_NE(form.PagePicture(), pageOne);
    form.vsbPage->setValue(2);
    EXPECT_EQ(form.txtPage->text(), QStringLiteral("2"));
    const QImage secondPage = form.PagePicture().copy();

    // Another company keeps the page: beyond its pages only the header and
    // the footer show, unlike the second page of 28 items.
    form.cboAzienda->setCurrentIndex(0);
    EXPECT_EQ(form.txtPage->text(), QStringLiteral("2"));
    EXPECT_NE(form.PagePicture(), secondPage);

    // The window takes every key: the arrows scroll the page, Esc closes.
    const auto key = [&form](int code) {
        // The key goes to the page box, not to the form, so the test passes only if the window
        // handles keys that a child receives. sendEvent delivers at once and does not take
        // ownership, so the event may live on the stack and the result can be checked straight
        // after.
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(form.txtPage, &press);
    };
    // The page bar's values run from 0 at the top down to a negative Max. A Max of 0 would leave
    // nothing to scroll and make the key checks below meaningless.
    ASSERT_LT(form.VScroll1->Max(), 0);
    key(Qt::Key_Down);
    EXPECT_EQ(form.VScroll1->Value(), -form.VScroll1->SmallChange());
    key(Qt::Key_Up);
    // The first Up returns to 0; the second must stop there and not pass the top.
    key(Qt::Key_Up);
    EXPECT_EQ(form.VScroll1->Value(), 0);
    key(Qt::Key_A);
    EXPECT_EQ(form.txtPage->text(), QStringLiteral("2"));
    key(Qt::Key_Escape);
    EXPECT_TRUE(form.isHidden());
}

// Menu item 1 prints the orders of both companies into one PDF, and item 0 prints the company
// chosen in the combo box. The page numbers restart with each company.
TEST_F(OrderPrintTest, AllOrdersPrintEachCompanyOnSheetsOfItsOwn)
{
    PrintTo(QStringLiteral("ordini.pdf"));
    {
        frmListPrintOrder form(order);
        form.setTag(kTag);
        form.show();
        form.lblMenuItem_Click(1);
    }
    const QStringList pages = Pages(QStringLiteral("ordini.pdf"));
    // One sheet for the 27 items and two for the 28. This has to be an assertion that stops the
    // test, since the pages are indexed below.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Società Rossi")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Pag.1di 1")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Bianchi & C.")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Pag.1di 2")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Pag.2di 2")));
    // The first 27 items fill the sheet, which leaves item 28 alone on the second.
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Articolo 28")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Articolo 28")));
    EXPECT_FALSE(pages[2].contains(QStringLiteral("Articolo 27")));

    // 150,000 lire without discounts at 20 % VAT, on every page of the order.
    for (const QString& text : pages) {
        EXPECT_TRUE(text.contains(QStringLiteral("Ordine num. 3")));
        EXPECT_TRUE(text.contains(QStringLiteral("Asti, 12 maggio 1999")));
        // The tax is 150,000 * 20 % = 30,000 and the total 180,000 lire; at 1936.27 lire to the
        // euro that is 92,96. Without discounts the label stays "Sconto %", with no figure in it.
        EXPECT_TRUE(text.contains(QStringLiteral("150.000")));
        EXPECT_TRUE(text.contains(QStringLiteral("180.000")));
        EXPECT_TRUE(text.contains(QStringLiteral("30.000")));
        EXPECT_TRUE(text.contains(QStringLiteral("92,96")));
        EXPECT_TRUE(text.contains(QStringLiteral("Sconto %")));
        EXPECT_TRUE(text.contains(QStringLiteral("Totale EURO (iva inc.):")));
        EXPECT_TRUE(text.contains(QStringLiteral("Codice ABI:")));
        EXPECT_TRUE(text.contains(QStringLiteral("Rimessa diretta")));
    }

    // The order shown alone.
    PrintTo(QStringLiteral("corrente.pdf"));
    {
        frmListPrintOrder form(order);
        form.setTag(kTag);
        form.show();
        form.cboAzienda->setCurrentIndex(1);
        form.lblMenuItem_Click(0);
        EXPECT_EQ(form.txtPage->text(), QStringLiteral("2")) << "the page keeps the last one printed";
    }
    EXPECT_EQ(Pages(QStringLiteral("corrente.pdf")).size(), 2);
}

TEST_F(OrderPrintTest, DiscountsComeOffBeforeTheTax)
{
    // The pattern starts with the line end of the VAT number, followed by the two empty discount
    // lines and the rate. The replacement fills them with 10 and 5, and the new file takes the
    // place of the one the constructor wrote.
    QByteArray bytes = OrderFileBytes("Societ\xE0 Rossi", {QStringLiteral("C1;Uno;100000;2")});
    bytes.replace("\r\n\r\n\r\n20\r\n", "\r\n10\r\n5\r\n20\r\n");
    Write(OrderFile(QStringLiteral("Ordine003a-99.txt")), bytes);
    PrintTo(QStringLiteral("sconti.pdf"));
    {
        frmListPrintOrder form(order);
        form.setTag(QStringLiteral("Ordine003a-99.txt;Società Rossi"));
        form.show();
        form.lblMenuItem_Click(0);
    }
    // value(0) gives an empty string when nothing was printed, so the checks fail without an index
    // out of range.
    const QString text = Pages(QStringLiteral("sconti.pdf")).value(0);
    // 200,000 - 10 % = 180,000; - 5 % = 171,000; VAT 34,200; 205,200 = 105,98 euro.
    for (const char* figure : {"Sconto 10%", "20.000", "Sconto 5%", "9.000", "171.000", "34.200", "205.200", "105,98"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(figure))) << figure;
}

TEST_F(OrderPrintTest, ThePrintRequestWritesTheFilesAndShowsThem)
{
    PrintTo(QStringLiteral("vuoto.pdf"));
    // Answers are queued before the call that shows the message, because the message is answered
    // while that call runs.
    prompts().AnswerMessage(MsgResult::Ok);
    common::ShowNotice(order.ShowPrintDialog());
    EXPECT_EQ(prompts().Messages().last(), QStringLiteral("Nessun prodotto è stato ancora ordinato."));

    order.setCustomerFields(QStringList(13, QStringLiteral("x")));
    order.OrderForm().List().Append({QStringLiteral("P10"), QStringLiteral("Tazzina"), QStringLiteral("3500"), 2,
                                     QStringLiteral("Bianchi & C.")});
    // The handler is registered before ShowPrintDialog, since it drives the window while that call
    // waits, and it must close the window for the call to return. The cast throws if some other
    // dialog comes up.
    Then([](QDialog& dialog) {
        auto& form = dynamic_cast<frmListPrintOrder&>(dialog);
        EXPECT_EQ(form.Tag(), QStringLiteral("Ordine005a-99.txt;Bianchi & C."));
        EXPECT_EQ(form.cboAzienda->currentText(), QStringLiteral("Bianchi & C."));
        // The item's company is missing here because the order file holds it in the header, one
        // file for each company.
        EXPECT_EQ(form.Sheet().OrderItems(), QStringList{QStringLiteral("P10;Tazzina;3500;2")});
        form.cmdClose->click();
    });
    common::ShowNotice(order.ShowPrintDialog());
    // The checks in the handler count only if it ran, which is what this confirms.
    EXPECT_TRUE(AllShown());

    // An order file that cannot be read is said with its path.
    Write(OrderFile(QStringLiteral("Ordine009a-99.txt")), ordertest::Lines({" 9 ", "12/05/1999"}));
    prompts().AnswerMessage(MsgResult::Ok);
    frmListPrintOrder form(order);
    form.setTag(QStringLiteral("Ordine009a-99.txt;Vuota"));
    form.show();
    EXPECT_TRUE(prompts().Messages().last().startsWith(QStringLiteral("Errore nella lettura del file ")));
    EXPECT_TRUE(prompts().Messages().last().endsWith(QStringLiteral("/Ordini/Ordine009a-99.txt")));
    EXPECT_EQ(prompts().Asked().back().icon, platform::MsgIcon::Critical);
}

// Without a print queue the printer writes a PDF file that the user names
// for each printout; the order's print window opens as with a queue.
TEST_F(OrderPrintTest, WithoutAPrintQueueEachPrintoutGoesToAPdfFileTheUserNames)
{
    testsupport::UseFreshPdfPrinter();
    // Queues the answer to one file chooser, so it is called once before each printout. An empty
    // name stands for Cancel. The file name is captured by value because the handler runs after
    // this lambda has returned.
    const auto name = [this](const QString& file) {
        Then([this, file](QDialog& dialog) {
            auto& chooser = dynamic_cast<common::frmFileDialog&>(dialog);
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Stampa su file PDF"));
            chooser.txtFileName->setText(file.isEmpty() ? QString() : Suite(file));
            if (file.isEmpty())
                chooser.CmbAnnulla->click();
            else
                chooser.CmbOK->click();
        });
    };
    order.setCustomerFields(QStringList(13, QStringLiteral("x")));
    order.OrderForm().List().Append({QStringLiteral("P10"), QStringLiteral("Tazzina"), QStringLiteral("3500"), 2,
                                     QStringLiteral("Bianchi & C.")});

    name(QStringLiteral("distinta")); // the extension comes with the type
    order.OrderForm().PrintItemList();
    EXPECT_TRUE(Pages(QStringLiteral("distinta.pdf")).value(0).contains(QStringLiteral("Tazzina")));

    // The print window, and both of its printouts into files of their own.
    Then([&](QDialog& dialog) {
        auto& form = dynamic_cast<frmListPrintOrder&>(dialog);
        name(QStringLiteral("modulo.pdf"));
        form.lblMenuItem_Click(0);
        // The second printout is cancelled. It must raise no message and leave the printer's
        // output file at "modulo.pdf", as the last two checks of the test require.
        name(QString());
        form.lblMenuItem_Click(1);
        form.cmdClose->click();
    });
    common::ShowNotice(order.ShowPrintDialog());
    EXPECT_TRUE(AllShown());
    EXPECT_TRUE(Pages(QStringLiteral("modulo.pdf")).join(QString()).contains(QStringLiteral("Bianchi & C.")));
    EXPECT_EQ(prompts().Messages(), QStringList());
    EXPECT_EQ(testsupport::ProgramPrinter().outputFileName(), Host(QStringLiteral("modulo.pdf")));
}

TEST_F(OrderPrintTest, TheItemListStandsInItsCharacterColumns)
{
    PrintTo(QStringLiteral("distinta.pdf"));
    dbforms::OrderList& list = order.OrderForm().List();
    // The amounts are 12 * 15,000 = 180,000 and 1000 * 3,500 = 3,500,000, together 3,680,000. The
    // company and description of this first item are longer than their columns, so that the
    // cutting shows.
    list.Append({QStringLiteral("P10B"), QStringLiteral("Caffè in grani tostato fine"), QStringLiteral("15000"), 12,
                 QStringLiteral("Società Rossi Spa")});
    list.Append({QStringLiteral("X7"), QStringLiteral("Tazzina"), QStringLiteral("3500"), 1000,
                 QStringLiteral("Bianchi & C.")});
    order.OrderForm().PrintItemList();

    // Where each word starts and ends, in character columns counted from 1,
    // from the boxes of the words: the list is in the printer's fixed-pitch
    // font, whichever face the machine gives for it, and "Azienda" opens
    // column 2.
    struct Word
    {
        QString text;
        double left, right, top;
    };
    std::vector<Word> words;
    const QRegularExpression box(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    auto matches = box.globalMatch(Text({QStringLiteral("-bbox"), Host(QStringLiteral("distinta.pdf"))}));
    while (matches.hasNext()) {
        const auto m = matches.next();
        // The boxes come as xMin, yMin, xMax, while Word wants left, right, top, hence captures 1,
        // 3, 2. The output is markup, so an ampersand arrives escaped and is turned back.
        words.push_back({m.captured(4).replace(QStringLiteral("&amp;"), QStringLiteral("&")), m.captured(1).toDouble(),
                         m.captured(3).toDouble(), m.captured(2).toDouble()});
    }
    // Finds the nth exact match, counted from 0; nth goes down only on a match because the text is
    // compared first. A word that is not there comes back with empty text and a left edge of -1.
    const auto find = [&words](const QString& text, int nth = 0) {
        for (const Word& word : words) {
            if (word.text == text && nth-- == 0)
                return word;
        }
        return Word{QString(), -1, -1, -1};
    };
    const Word azienda = find(QStringLiteral("Azienda"));
    ASSERT_GE(azienda.left, 0);
    QFont font = dbforms::frmListOrder::ItemListFont();
    // Hinting may round the advance to whole units, and such an error would grow with the distance
    // from the first column.
    font.setHintingPreference(QFont::PreferNoHinting);
    ASSERT_TRUE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
    // The font is sized in twips; the words' boxes are in points.
    const double column = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')) / 20.0;
    // Columns are offsets from "Azienda", which opens column 2. A one-letter word there has its
    // left edge at offset 0 and its right edge at 1, so adding 2 and 1 makes it start and end in
    // column 2. Rounding absorbs small differences in the boxes.
    const auto startColumn = [&](const Word& word) { return qRound((word.left - azienda.left) / column) + 2; };
    const auto endColumn = [&](const Word& word) { return qRound((word.right - azienda.left) / column) + 1; };

    EXPECT_FALSE(find(QStringLiteral("12/05/99")).text.isEmpty()) << "Ordine effettuato in data: 12/05/99";
    struct Place
    {
        const char* word;
        int nth;
        int start; // 0: not checked
        int end;
    };
    // "Società Ro" is 10 characters from column 2 and so ends in 11; "Caffè in grani tosta" is 20
    // from column 28 and ends in 47. Left-aligned text is checked by its start and right-aligned
    // numbers by their end, as their length varies.
    const Place places[] = {
        // The headings.
        {"Cod.", 0, 14, 0}, {"Descrizione", 0, 26, 0}, {"Prezzo", 0, 43, 0}, {"Quant.", 0, 53, 0}, {"Importo", 0, 64, 0},
        // The first item: the company's and the description's first 10 and 20
        // characters, numbers right-aligned in 11, 6 and 11 characters.
        {"Società", 0, 2, 0}, {"Ro", 0, 0, 11}, {"P10B", 0, 15, 0}, {"Caffè", 0, 28, 0}, {"tosta", 0, 0, 47},
        {"15.000", 0, 0, 53}, {"12", 0, 0, 62}, {"180.000", 0, 0, 76},
        {"Bianchi", 0, 2, 0}, {"3.500.000", 0, 0, 76}, {"1000", 0, 0, 62},
        {"Totale:", 0, 58, 0}, {"3.680.000", 0, 66, 0},
    };
    for (const Place& place : places) {
        const Word word = find(QString::fromUtf8(place.word), place.nth);
        ASSERT_FALSE(word.text.isEmpty()) << place.word;
        if (place.start) {
            EXPECT_EQ(startColumn(word), place.start) << place.word;
        }
        if (place.end) {
            EXPECT_EQ(endColumn(word), place.end) << place.word;
        }
    }
    // The whole words must be absent, since their cut forms "Ro" and "tosta" were found above.
    EXPECT_TRUE(find(QStringLiteral("Rossi")).text.isEmpty());
    EXPECT_TRUE(find(QStringLiteral("tostato")).text.isEmpty());
}

} // namespace
