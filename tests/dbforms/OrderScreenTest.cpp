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

#include <optional>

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
// largest amount the order windows show.
void WriteCatalogue(const QString& folder)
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
    WriteFile(folder + QStringLiteral("/Prodotti[ITA].txt"), "AZ1;P1;;Diadema;999999999999999\r\n");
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

// The order button, the customer's data confirmed as they are: the product
// dialog, none when it does not come.
std::optional<TracedWindow> OpenProductDialog(ProgramScreen& screen, const QPoint& stage)
{
    if (!screen.Click(stage + kOrder.center()))
        return std::nullopt;
    const auto customer = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Dati del cliente")));
    if (!customer || !screen.Click(*customer, QStringLiteral("button"), QStringLiteral("OK")))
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
    // Shown whole, right-aligned: the box's left end holds no digit.
    const QImage boxShot = screen.Grab();
    const QRect inside = total->rect.adjusted(2, 2, -2, -2);
    EXPECT_FALSE(Inked(boxShot, QRect(inside.topLeft(), QSize(4, inside.height()))))
        << screen.Keep(QStringLiteral("summary")).toStdString();
    EXPECT_TRUE(Inked(boxShot, inside));
    ASSERT_TRUE(screen.Click(*summary, QStringLiteral("button"), QStringLiteral("Chiudi")));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Riepilogo dell'ordine"))));

    // The tax takes the order beyond what the form shows: said before the
    // page.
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
    const QRect bar(0, 0, 1024, pageLabel->rect.bottom() + 8);
    const QRect page(0, bar.bottom() + 1, 1024, 768 - bar.bottom() - 1);
    const QImage before = screen.Grab().copy(page);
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

} // namespace
