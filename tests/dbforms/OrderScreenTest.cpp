// The order windows of the player on a real screen, with the largest amount
// of a catalogue: the summary's total shows whole or as asterisks, never cut
// to its last digits, and the print window's bar stays above the page it
// scrolls.
#include "tests/support/ProgramScreen.h"

#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxObjBackg.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classPlyDocument.h"
#include "platform/core/HostPaths.h"
#include "tests/support/ScopedModelProgram.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testsupport::ProgramScreen;
using testsupport::TracedWindow;

const QRgb kStageColour = qRgb(0x30, 0xA0, 0x50);
constexpr int kStageWidth = 640;
constexpr int kStageHeight = 480;

// The stage buttons, stage pixels.
const QRect kOrder(40, 40, 200, 40);
const QRect kSummary(40, 100, 200, 40);
const QRect kPrint(40, 160, 200, 40);
// A questionnaire's answer field without a frame of its own.
const QRect kAnswer(300, 40, 200, 30);

void WriteFile(const QString& host, const QByteArray& bytes)
{
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << host.toStdString();
    file.write(bytes);
}

// A one-node catalogue: a green slide with the buttons that order the
// product P1 of AZ1, show the summary and print; the product costs the
// largest amount the order windows show unless another price is given.
void WriteCatalogue(const QString& folder, const QByteArray& price = "999999999999999")
{
    testsupport::ScopedModelProgram program;
    const auto suite = [&folder](const char* name) { return platform::SuitePath(folder + QLatin1Char('/') + name); };
    QImage picture(kStageWidth, kStageHeight, QImage::Format_RGB32);
    picture.fill(kStageColour);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/verde.png")));
    model::classPlyDocument slide;
    slide.setFileName(suite("verde.ply"));
    auto backdrop = std::make_shared<model::classMxObjBackg>();
    backdrop->Initialize();
    backdrop->setWidth(kStageWidth * 15);
    backdrop->setHeight(kStageHeight * 15);
    backdrop->setFileName(QStringLiteral("verde.png"));
    backdrop->setAutosize(2);
    slide.AddObj(backdrop);
    ASSERT_TRUE(slide.Save(false));

    const auto document = std::make_shared<model::classOvdDocument>();
    document->setFileName(suite("catalogo.ovd"));
    document->Prop()->setDocResX(kStageWidth);
    document->Prop()->setDocResY(kStageHeight);
    auto node = std::make_shared<model::classMxNode>();
    node->Initialize();
    document->AddNode(node);
    auto background = std::make_shared<model::classMxWinBackg>();
    background->Initialize();
    node->AddWindow(background, true);
    background->setFileName(suite("verde.ply"));
    background->setWidth(kStageWidth * 15);
    background->setHeight(kStageHeight * 15);
    const struct
    {
        const char* caption;
        QRect place;
        qint32 action;
        const char* data;
    } buttons[] = {{"Ordina", kOrder, 27, "AZ1|P1|"}, {"Riepilogo", kSummary, 28, "off"}, {"Stampa", kPrint, 29, ""}};
    for (const auto& spec : buttons) {
        auto button = std::make_shared<model::classMxButton>();
        button->Initialize();
        background->AddButton(button);
        button->setCaption(QString::fromLatin1(spec.caption));
        button->setLeft(qint16(spec.place.x() * 15));
        button->setTop(qint16(spec.place.y() * 15));
        button->setWidth(spec.place.width() * 15);
        button->setHeight(spec.place.height() * 15);
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(spec.action);
        link->setData(QString::fromLatin1(spec.data));
        button->AddLink(link, true);
    }
    auto field = std::make_shared<model::classMxTextField>();
    field->Initialize();
    background->AddTextField(field);
    field->Link()->setAction(model::kFieldAnswer);
    field->Link()->setData(QStringLiteral("Domanda 1|Risposta|"));
    field->setLeft(qint16(kAnswer.x() * 15));
    field->setTop(qint16(kAnswer.y() * 15));
    field->setWidth(kAnswer.width() * 15);
    field->setHeight(kAnswer.height() * 15);
    document->Save();
    ASSERT_FALSE(document->Modified());
    WriteFile(folder + QStringLiteral("/Aziende.txt"), "AZ1;Gioielleria Bianchi;Via Roma 1;00100 Roma;RM;Banca;1;2;3\r\n");
    WriteFile(folder + QStringLiteral("/Prodotti[ITA].txt"), "AZ1;P1;;Diadema;" + price + "\r\n");
}

// Where the green stage stands on the screen; empty while it does not show.
QRect StageOnScreen(const QImage& screen)
{
    QRect found;
    for (int y = 0; y < screen.height(); y += 4) {
        for (int x = 0; x < screen.width(); x += 4) {
            if (screen.pixel(x, y) == kStageColour)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found.width() > kStageWidth / 2 ? found : QRect();
}

// Whether the screen shows dark ink inside the rectangle.
bool Inked(const QImage& screen, const QRect& place)
{
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            if (qGray(screen.pixel(x, y)) < 80)
                return true;
        }
    }
    return false;
}

const testsupport::TracedItem* Label(const TracedWindow& window, const QString& name)
{
    for (const auto& item : window.items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

// Starts the player on the catalogue written into the folder; where its
// stage shows on the screen, none when it never shows.
std::optional<QPoint> PlayCatalogue(ProgramScreen& screen, const QString& folder)
{
    if (!screen.Start(QStringLiteral("OrvPlayer"), {folder + QStringLiteral("/catalogo.ovd")}))
        return std::nullopt;
    const QImage first = screen.WaitForScreen([](const QImage& shot) { return !StageOnScreen(shot).isEmpty(); }, 60000);
    if (first.isNull())
        return std::nullopt;
    return StageOnScreen(first).topLeft();
}

// The order button, the customer's data typed into their boxes by name
// (none: confirmed as they are): the product dialog, none when it does not
// come.
std::optional<TracedWindow> OpenProductDialog(ProgramScreen& screen, const QPoint& stage,
                                              const std::vector<std::pair<QString, QString>>& typed = {})
{
    if (!screen.Click(stage + kOrder.center()))
        return std::nullopt;
    const auto customer = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Dati del cliente")));
    if (!customer)
        return std::nullopt;
    for (const auto& [name, text] : typed) {
        const testsupport::TracedItem* box = customer->Named(name);
        if (!box || !screen.Click(box->rect.center()) || !screen.Type(text))
            return std::nullopt;
    }
    if (!screen.Click(*customer, QStringLiteral("button"), QStringLiteral("OK")))
        return std::nullopt;
    return screen.WaitForWindow(testsupport::Titled(QStringLiteral("Ordine di un articolo")));
}

TEST(OrderScreenTest, TheLargestTotalShowsWholeOrAsAsterisksAndThePrintBarStaysAboveThePage)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    ASSERT_NO_FATAL_FAILURE(WriteCatalogue(folder));
    // No print server answers: the print window opens all the same, its
    // printouts going into a PDF file.
    screen.Environment().insert(QStringLiteral("CUPS_SERVER"),
                                screen.Folder(QStringLiteral("cups")) + QStringLiteral("/nessuno"));
    const auto shown = PlayCatalogue(screen, folder);
    ASSERT_TRUE(shown) << screen.Keep(QStringLiteral("stage")).toStdString();
    const QPoint stage = *shown;

    // The customer, then the product once.
    const auto product = OpenProductDialog(screen, stage);
    ASSERT_TRUE(product) << screen.Output().toStdString();
    ASSERT_TRUE(screen.Type(QStringLiteral("1")));
    ASSERT_TRUE(screen.Click(*product, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Ordine di un articolo"))));
    // The summary; a total wider than its box is said first, and the click
    // waits for that box to go.
    const auto summaryOrSaid = [](const TracedWindow& w) {
        return w.title.contains(QStringLiteral("Riepilogo dell'ordine")) || w.Shows(QStringLiteral("Il totale dell'ordine"));
    };
    ASSERT_TRUE(screen.Click(stage + kSummary.center()));
    auto summary = screen.WaitForWindow(summaryOrSaid);
    ASSERT_TRUE(summary) << screen.Keep(QStringLiteral("summary")).toStdString();
    const bool said = summary->Shows(QStringLiteral("Il totale dell'ordine"));
    if (said) {
        EXPECT_TRUE(summary->Shows(QStringLiteral("è troppo grande per essere mostrato")));
        ASSERT_TRUE(screen.Click(*summary, QStringLiteral("button"), QStringLiteral("OK")));
        ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Showing(QStringLiteral("Il totale dell'ordine"))));
        ASSERT_TRUE(screen.Click(stage + kSummary.center()));
        summary = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Riepilogo dell'ordine")));
        ASSERT_TRUE(summary);
    }
    const auto* total = Label(*summary, QStringLiteral("txtTot"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text, said ? QStringLiteral("*****") : QStringLiteral("999.999.999.999.999"));
    // Shown whole, right-aligned: the box's left end holds no digit. The
    // window is traced as it shows, before it paints: the total is read
    // once it is drawn.
    const QRect inside = total->rect.adjusted(2, 2, -2, -2);
    const QImage boxShot = screen.WaitForScreen([&](const QImage& shot) { return Inked(shot, inside); });
    ASSERT_FALSE(boxShot.isNull()) << "the total is not drawn: " << screen.Keep(QStringLiteral("summary")).toStdString();
    EXPECT_FALSE(Inked(boxShot, QRect(inside.topLeft(), QSize(4, inside.height()))))
        << screen.Keep(QStringLiteral("summary")).toStdString();
    ASSERT_TRUE(screen.Click(*summary, QStringLiteral("button"), QStringLiteral("Chiudi")));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Riepilogo dell'ordine"))));

    // The tax takes the order beyond what the form shows: said before the
    // page. The click waits for the stage to have the focus back from the
    // summary.
    ASSERT_TRUE(screen.WaitForFocus(QStringLiteral("the print button")));
    ASSERT_TRUE(screen.Click(stage + kPrint.center()));
    const auto beyond = screen.WaitForWindow(testsupport::Showing(QStringLiteral("Un importo dell'ordine")));
    ASSERT_TRUE(beyond) << screen.Keep(QStringLiteral("print")).toStdString();
    EXPECT_TRUE(beyond->Shows(QStringLiteral("è troppo grande per essere mostrato")));
    ASSERT_TRUE(screen.Click(*beyond, QStringLiteral("button"), QStringLiteral("OK")));
    const auto print = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Stampa ordini")));
    ASSERT_TRUE(print);
    const auto* pageLabel = print->Find(QStringLiteral("label"), QStringLiteral("Pagina:"));
    ASSERT_NE(pageLabel, nullptr);
    // Scrolled down, the page passes under the bar: "Pagina:" still shows.
    // The page as it first shows, once the window has drawn its bar.
    const QRect bar(0, 0, 1024, pageLabel->rect.bottom() + 8);
    const QRect page(0, bar.bottom() + 1, 1024, 768 - bar.bottom() - 1);
    const QImage drawn = screen.WaitForScreen([&](const QImage& shot) { return Inked(shot, pageLabel->rect); });
    ASSERT_FALSE(drawn.isNull()) << "the bar is not drawn: " << screen.Keep(QStringLiteral("print")).toStdString();
    const QImage before = drawn.copy(page);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(screen.Key(QStringLiteral("Down")));
    const QImage scrolled =
        screen.WaitForScreen([&](const QImage& shot) { return shot.copy(page) != before; });
    ASSERT_FALSE(scrolled.isNull()) << screen.Keep(QStringLiteral("scrolled")).toStdString();
    EXPECT_TRUE(Inked(scrolled, pageLabel->rect)) << screen.Keep(QStringLiteral("scrolled")).toStdString();
}

// A questionnaire's answer field shows where to type: a grey outline around
// its white box on the green stage. The product dialog's "Quantità" column
// shows the quantity typed for the chosen product.
TEST(OrderScreenTest, TheAnswerFieldIsFramedAndTheProductListShowsTheQuantity)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    ASSERT_NO_FATAL_FAILURE(WriteCatalogue(folder));
    const auto shown = PlayCatalogue(screen, folder);
    ASSERT_TRUE(shown) << screen.Keep(QStringLiteral("stage")).toStdString();
    const QPoint stage = *shown;

    // The field's edge is grey all round, and the white box lies inside it.
    const QRect field = kAnswer.translated(stage);
    const QImage shot = screen.WaitForScreen([&](const QImage& s) { return s.pixel(field.center()) == qRgb(255, 255, 255); });
    ASSERT_FALSE(shot.isNull()) << screen.Keep(QStringLiteral("campo")).toStdString();
    const auto grey = [&](int x, int y) { return qGray(shot.pixel(x, y)) < 200 && shot.pixel(x, y) != kStageColour; };
    int edge = 0;
    int framed = 0;
    for (int x = field.left() + 4; x < field.right() - 4; x += 8) {
        edge += 2;
        framed += (grey(x, field.top()) ? 1 : 0) + (grey(x, field.bottom()) ? 1 : 0);
    }
    for (int y = field.top() + 4; y < field.bottom() - 4; y += 6) {
        edge += 2;
        framed += (grey(field.left(), y) ? 1 : 0) + (grey(field.right(), y) ? 1 : 0);
    }
    EXPECT_EQ(framed, edge) << "the field has no frame: " << screen.Keep(QStringLiteral("campo")).toStdString();

    // The product dialog: the quantity typed shows in its column.
    auto product = OpenProductDialog(screen, stage);
    ASSERT_TRUE(product) << screen.Output().toStdString();
    const QImage empty = screen.Grab();
    ASSERT_TRUE(screen.Type(QStringLiteral("7")));
    product = screen.WaitForWindow([](const TracedWindow& w) {
        const auto* box = w.Find(QStringLiteral("field"), QStringLiteral("7"));
        return w.title.contains(QStringLiteral("Ordine di un articolo")) && box;
    });
    ASSERT_TRUE(product);
    // The list stands at the dialog's top left; its last column is
    // "Quantità", its first row (the chosen one) under the header: the
    // digit typed shows there.
    const QRect list(product->client.topLeft() + QPoint(180, 465) / 15, QSize(5400, 2055) / 15);
    const QRect quantity(list.left() + list.width() * 3 / 4, list.top() + 20, list.width() / 4 - 4, 24);
    const QImage typed =
        screen.WaitForScreen([&](const QImage& s) { return s.copy(quantity) != empty.copy(quantity); });
    EXPECT_FALSE(typed.isNull()) << "no quantity in the list: " << screen.Keep(QStringLiteral("quantita")).toStdString();
}

// The print window of an order of one product at a price the form shows,
// from a customer whose address, telephone and fax were typed; none when it
// does not come. Printouts go into a PDF file, no print server answering.
std::optional<TracedWindow> OpenPrintWindow(ProgramScreen& screen)
{
    const QString folder = screen.Folder(QStringLiteral("doc"));
    WriteCatalogue(folder, "25000");
    screen.Environment().insert(QStringLiteral("CUPS_SERVER"),
                                screen.Folder(QStringLiteral("cups")) + QStringLiteral("/nessuno"));
    const auto shown = PlayCatalogue(screen, folder);
    if (!shown)
        return std::nullopt;
    const auto product = OpenProductDialog(screen, *shown,
                                           {{QStringLiteral("txtDitta"), QStringLiteral("Ottica Verdi")},
                                            {QStringLiteral("txtCitta"), QStringLiteral("Asti")},
                                            {QStringLiteral("txtTelefono"), QStringLiteral("0141 1234")},
                                            {QStringLiteral("txtFax"), QStringLiteral("0141 4321")}});
    if (!product || !screen.Type(QStringLiteral("1"))
        || !screen.Click(*product, QStringLiteral("button"), QStringLiteral("OK"))
        || !screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Ordine di un articolo")))
        || !screen.Click(*shown + kPrint.center()))
        return std::nullopt;
    return screen.WaitForWindow([](const TracedWindow& w) {
        return w.title.contains(QStringLiteral("Stampa ordini")) && w.Find(QStringLiteral("label"), QStringLiteral("Pagina:"));
    });
}

// The print button of the print window, a picture at the bar's left end,
// left of "Chiudi", clicked: the window with its menu, none when the menu
// does not come.
std::optional<TracedWindow> OpenPrintMenu(ProgramScreen& screen, const TracedWindow& print)
{
    const testsupport::TracedItem* close = print.Find(QStringLiteral("button"), QStringLiteral("&Chiudi"));
    if (!close || !screen.Click(QPoint((print.client.left() + close->rect.left()) / 2, close->rect.center().y())))
        return std::nullopt;
    return screen.WaitForWindow([](const TracedWindow& w) {
        return w.Find(QStringLiteral("label"), QStringLiteral("     Ordine corrente"));
    });
}

// The page picture of the print window: the white sheet on its grey, as
// far as it shows below the bar.
QRect PageOnScreen(const QImage& screen, int barBottom)
{
    const int y = barBottom + 60;
    int left = -1;
    int right = -1;
    for (int x = 0; x < screen.width(); ++x) {
        if (screen.pixel(x, y) == qRgb(255, 255, 255)) {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    if (left < 0)
        return QRect();
    int top = y;
    while (top > barBottom && screen.pixel(left, top - 1) == qRgb(255, 255, 255))
        --top;
    return QRect(left, top, right - left + 1, screen.height() - top);
}

// A word of a PDF page as pdftotext places it, in points from the page's
// top left corner.
struct PdfWord
{
    QString text;
    QRectF box;
};

// The page's size and the words of the first page of the PDF file.
std::pair<QSizeF, QList<PdfWord>> ReadPdfWords(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"),
                                                   pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(20000))
        return {};
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    const QRegularExpression pageTag(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const QRegularExpressionMatch page = pageTag.match(html);
    if (!page.hasMatch())
        return {};
    const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto it = wordTag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return {QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble()), words};
}

// Where words begin in the rows of the band of the screen: a column with
// ink after three without.
QList<int> WordStarts(const QImage& screen, int top, int bottom, int left, int right)
{
    const auto inked = [&](int x) {
        for (int y = top; y <= bottom; ++y)
            if (qGray(screen.pixel(x, y)) < 140)
                return true;
        return false;
    };
    QList<int> starts;
    int blank = 3;
    for (int x = left; x <= right; ++x) {
        if (inked(x)) {
            if (blank >= 3)
                starts << x;
            blank = 0;
        } else {
            ++blank;
        }
    }
    return starts;
}

// The print window of an order, what a user still met there.
class SecondPass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!screen.Available())
            GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
        print = OpenPrintWindow(screen);
        ASSERT_TRUE(print) << screen.Keep(QStringLiteral("stampa")).toStdString();
        // Below the bar, whose "Pagina:" shows.
        barBottom = print->Find(QStringLiteral("label"), QStringLiteral("Pagina:"))->rect.bottom() + 8;
    }

    ProgramScreen screen;
    std::optional<TracedWindow> print;
    int barBottom = 0;
};

// The printout is the page the preview shows: each word of the customer's
// block stands on the printed sheet where the preview shows it on its
// picture of the sheet (as a share of the sheet's width and height), the
// fax beside the telephone at the same distance.
TEST_F(SecondPass, TheOrderPrintoutIsThePagePreviewed)
{
    const QImage preview = screen.WaitForScreen([&](const QImage& shot) {
        const QRect page = PageOnScreen(shot, barBottom);
        return page.width() > 200 && !WordStarts(shot, page.top(), page.bottom(), page.left(), page.right()).isEmpty();
    });
    ASSERT_FALSE(preview.isNull()) << screen.Keep(QStringLiteral("anteprima")).toStdString();
    const QRect page = PageOnScreen(preview, barBottom);

    // The order shown, printed into a file.
    const auto menu = OpenPrintMenu(screen, *print);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(screen.Click(menu->Find(QStringLiteral("label"), QStringLiteral("     Ordine corrente"))->rect.center()));
    ASSERT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("Stampa su file PDF"))));
    const QString pdf = screen.Folder(QStringLiteral("stampe")) + QStringLiteral("/ordine.pdf");
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(screen.Type(pdf));
    ASSERT_TRUE(screen.Key(QStringLiteral("Return")));
    ASSERT_FALSE(testsupport::WaitForFile(pdf).isEmpty()) << screen.Keep(QStringLiteral("pdf")).toStdString();
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Stampa su file PDF"))));
    // The file is whole once the print window takes clicks again.
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) { return w.title.contains(QStringLiteral("Stampa ordini")) && w.active; }));
    const auto [sheet, words] = ReadPdfWords(pdf);
    ASSERT_FALSE(sheet.isEmpty()) << "pdftotext read no page of " << pdf.toStdString();

    // The sheet's height on the screen, from its width.
    const double height = page.width() * sheet.height() / sheet.width();
    const double tolerance = std::max(4.0, page.width() * 0.006);
    int checked = 0;
    for (const PdfWord& word : words) {
        if (!QStringList{QStringLiteral("Ottica"), QStringLiteral("Asti"), QStringLiteral("Tel."), QStringLiteral("Fax.")}
                 .contains(word.text))
            continue;
        SCOPED_TRACE(word.text.toStdString());
        const double x = page.left() + word.box.left() / sheet.width() * page.width();
        const int top = int(page.top() + word.box.top() / sheet.height() * height);
        const int bottom = int(page.top() + word.box.bottom() / sheet.height() * height);
        ASSERT_LT(bottom, preview.height()) << "the word lies below the screen";
        const QList<int> starts = WordStarts(preview, top, bottom, page.left(), page.right());
        const bool found = std::any_of(starts.begin(), starts.end(), [&](int start) { return std::abs(start - x) <= tolerance; });
        QStringList shown;
        for (const int start : starts)
            shown << QString::number(start);
        EXPECT_TRUE(found) << "printed at " << x << ", the preview's words begin at "
                           << shown.join(QLatin1Char(' ')).toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 4) << "the printout lacks the customer's words";
    if (HasFailure())
        ADD_FAILURE() << screen.Keep(QStringLiteral("anteprima-pdf")).toStdString();
}

// The mouse wheel scrolls the preview's page as the arrow keys do, and back.
TEST_F(SecondPass, TheOrderPreviewScrollsWithTheWheel)
{
    const QImage first = screen.WaitForScreen([&](const QImage& shot) { return PageOnScreen(shot, barBottom).width() > 200; });
    ASSERT_FALSE(first.isNull());
    const QRect page = PageOnScreen(first, barBottom);
    // The sheet's top edge: where the page's first row meets the grey.
    const auto topOf = [&](const QImage& shot) {
        int y = barBottom;
        while (y < shot.height() && shot.pixel(page.left() + 2, y) != qRgb(255, 255, 255))
            ++y;
        return y;
    };
    const int top = topOf(first);
    ASSERT_TRUE(screen.Screen().Wheel(page.center(), -3));
    const QImage down = screen.WaitForScreen([&](const QImage& shot) { return topOf(shot) != top; });
    ASSERT_FALSE(down.isNull()) << "the wheel does not scroll the page: " << screen.Keep(QStringLiteral("rotella")).toStdString();
    EXPECT_LT(topOf(down), top) << "the page went the wrong way";
    ASSERT_TRUE(screen.Screen().Wheel(page.center(), 3));
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) { return topOf(shot) == top; }).isNull())
        << "the wheel does not scroll back: " << screen.Keep(QStringLiteral("rotella-su")).toStdString();
}

// The contrast of two colours as screens are judged (1 to 21).
double Contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb c) {
        const auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The order windows, third pass: the customer's dialog writes its title
// whole, and the print window's menu reads as a menu does, dark words on a
// light panel.
TEST(ThirdPass, TheCustomersTitleShowsWholeAndThePrintMenuReads)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const auto print = OpenPrintWindow(screen);
    ASSERT_TRUE(print) << screen.Keep(QStringLiteral("stampa")).toStdString();
    const auto customer = screen.WaitForWindowShown(testsupport::Titled(QStringLiteral("Dati del cliente")));
    ASSERT_TRUE(customer);
    EXPECT_FALSE(customer->titleCut) << customer->title.toStdString() << " in " << customer->rect.width() << " pixels";

    const auto menu = OpenPrintMenu(screen, *print);
    ASSERT_TRUE(menu) << screen.Keep(QStringLiteral("menu")).toStdString();
    const QRect item = menu->Find(QStringLiteral("label"), QStringLiteral("     Tutti gli ordini"))->rect;
    // The panel's colour at the item's right end, and the colour of its
    // words farthest from it.
    QRgb panel = 0;
    double best = 0;
    const QImage shot = screen.WaitForScreen([&](const QImage& now) {
        panel = now.pixel(item.right() - 2, item.center().y());
        best = 0;
        for (int y = item.top(); y <= item.bottom(); ++y)
            for (int x = item.left(); x < item.right() - 4; ++x)
                best = std::max(best, Contrast(panel, now.pixel(x, y)));
        return best > 1.5;
    });
    ASSERT_FALSE(shot.isNull()) << "the menu shows no words: " << screen.Keep(QStringLiteral("menu")).toStdString();
    EXPECT_GE(qGray(panel), 192) << "a dark panel: " << screen.Keep(QStringLiteral("menu")).toStdString();
    EXPECT_GE(best, 7.0) << screen.Keep(QStringLiteral("menu")).toStdString();
}

} // namespace
