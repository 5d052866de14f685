// The order windows of the player on a real screen, with the largest amount
// of a catalogue: the summary's total shows whole or as asterisks, never cut
// to its last digits, and the print window's bar stays above the page it
// scrolls.
#include "tests/support/ProgramScreen.h"

#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxObjBackg.h"
#include "model/classMxWinBackg.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classPlyDocument.h"
#include "platform/core/HostPaths.h"
#include "tests/support/ScopedModelProgram.h"

#include <QDir>
#include <QFile>
#include <QImage>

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
    ASSERT_TRUE(screen.Start(QStringLiteral("OrvPlayer"), {folder + QStringLiteral("/catalogo.ovd")}));
    const QImage first = screen.WaitForScreen([](const QImage& shot) { return !StageOnScreen(shot).isEmpty(); }, 60000);
    ASSERT_FALSE(first.isNull()) << screen.Keep(QStringLiteral("stage")).toStdString();
    const QPoint stage = StageOnScreen(first).topLeft();

    // The customer, then the product once.
    ASSERT_TRUE(screen.Click(stage + kOrder.center()));
    auto customer = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Dati del cliente")));
    ASSERT_TRUE(customer) << screen.Output().toStdString();
    ASSERT_TRUE(screen.Click(*customer, QStringLiteral("button"), QStringLiteral("OK")));
    auto product = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Ordine di un articolo")));
    ASSERT_TRUE(product);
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

} // namespace
