// The package builder as a user meets it: the program on a screen with a
// window manager, a fresh home and settings folder, the demonstration
// document among its recent documents, driven with the real pointer from
// the first page to the end of an export and out through "Esci".
#include "platform/core/HostPaths.h"
#include "tests/support/ProgramScreen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::ProgramScreen;
using testsupport::Showing;
using testsupport::TracedItem;
using testsupport::TracedWindow;

namespace {

// Only keeps a broken run from hanging: every wait ends on its event.
constexpr int kLimitMs = 120000;
const QString kTitle = QStringLiteral("Brevano Parcelon 2.0");

bool Dark(QRgb pixel)
{
    return qGray(pixel) < 96;
}

// Dark (text) pixels in the columns [left, right] of the rows of the rect.
int DarkPixels(const QImage& screen, const QRect& rows, int left, int right)
{
    int count = 0;
    for (int y = rows.top(); y <= rows.bottom(); ++y)
        for (int x = left; x <= right; ++x)
            count += Dark(screen.pixel(x, y)) ? 1 : 0;
    return count;
}

// The labels of the window whose places meet the item's.
QStringList Overlapping(const TracedWindow& window, const TracedItem& item)
{
    QStringList others;
    for (const TracedItem& other : window.items)
        if (other.kind == QLatin1String("label") && other.name != item.name && other.rect.intersects(item.rect))
            others << other.text;
    return others;
}

class ParcelonScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_screen.Available())
            GTEST_SKIP() << "no virtual screen: " << m_screen.Why().toStdString();
        // The demonstration with its files, in the user's folder.
        const QDir demo(QStringLiteral(BREVANO_DEMO_DIR));
        ASSERT_TRUE(demo.exists(QStringLiteral("demo.ovd")));
        m_work = m_screen.Folder(QStringLiteral("home/Lavori"));
        for (const QFileInfo& file : demo.entryInfoList(QDir::Files)) {
            if (file.suffix() != QLatin1String("a") && file.suffix() != QLatin1String("cmake")) {
                ASSERT_TRUE(QFile::copy(file.filePath(), m_work + QLatin1Char('/') + file.fileName()));
            }
        }
        // The installation folder with the unpacker an archive goes with.
        const QString suite = m_screen.Folder(QStringLiteral("suite/Setup/Autorun"));
        QFile unpacker(suite + QStringLiteral("/Setup.exe"));
        ASSERT_TRUE(unpacker.open(QIODevice::WriteOnly));
        unpacker.write("unpacker");
        unpacker.close();
        QFile ini(m_screen.WinDir() + QStringLiteral("/brevano.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Brevano]\r\nInstallPath=%1\r\n[Parcelon]\r\nRecent0=%2\r\n")
                      .arg(platform::SuitePath(m_screen.Folder(QStringLiteral("suite"))), Document())
                      .toLatin1());
    }

    QString Document() const { return platform::SuitePath(m_work + QStringLiteral("/demo.ovd")); }

    // The wizard once it shows the page's title.
    std::optional<TracedWindow> Page(const QString& title)
    {
        return m_screen.WaitForWindow(
            [&](const TracedWindow& w) { return w.title == kTitle && w.Find(QStringLiteral("label"), title); }, kLimitMs);
    }

    // Avanti (or Avvia) until the page's title shows.
    std::optional<TracedWindow> NextUntil(const QString& title)
    {
        const auto nextOf = [](const TracedWindow& w) -> const TracedItem* {
            for (const QString& caption : {QStringLiteral("Avanti >"), QStringLiteral("Avvia")})
                if (const TracedItem* next = w.Find(QStringLiteral("button"), caption); next && next->enabled)
                    return next;
            return nullptr;
        };
        QStringList before;
        for (int step = 0; step < 12; ++step) {
            // The page has changed, and it is the one asked for or it waits
            // for Avanti again.
            const auto wizard = m_screen.WaitForWindow(
                [&](const TracedWindow& w) {
                    return w.title == kTitle && w.Texts() != before
                           && (w.Find(QStringLiteral("label"), title) || nextOf(w));
                },
                kLimitMs);
            if (!wizard || wizard->Find(QStringLiteral("label"), title))
                return wizard;
            before = wizard->Texts();
            if (!m_screen.Click(nextOf(*wizard)->rect.center()))
                return std::nullopt;
        }
        return std::nullopt;
    }

    ProgramScreen m_screen;
    QString m_work;
};

} // namespace

TEST_F(ParcelonScreenTest, TitlesShowWholeAndEsciOnTheLastPageSavesTheTemplate)
{
    ASSERT_TRUE(m_screen.Start(QStringLiteral("Parcelon")));
    ASSERT_TRUE(Page(QStringLiteral("Brevano Parcelon 2.0"))) << m_screen.Output().toStdString();

    // The recent document, chosen from the list, is analysed.
    auto wizard = NextUntil(QStringLiteral("Scelta del documento"));
    ASSERT_TRUE(wizard) << m_screen.Keep(QStringLiteral("pagina1")).toStdString();
    const TracedItem* box = nullptr;
    for (const TracedItem& item : wizard->items)
        if (item.name == QLatin1String("cboDocFile"))
            box = &item;
    ASSERT_TRUE(box);
    // The arrow at the box's right end opens its list.
    ASSERT_TRUE(m_screen.Click(QPoint(box->rect.right() - 8, box->rect.center().y())));
    ASSERT_TRUE(m_screen.WaitForWindow(
        [](const TracedWindow& w) { return w.className.contains(QStringLiteral("ComboBox")); }, kLimitMs));
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Down")));
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Return")));
    ASSERT_TRUE(m_screen.WaitForWindow(
        [&](const TracedWindow& w) {
            const TracedItem* next = w.Find(QStringLiteral("button"), QStringLiteral("Avanti >"));
            return w.title == kTitle && w.Shows(Document()) && next && next->enabled;
        },
        kLimitMs))
        << m_screen.Keep(QStringLiteral("scelta")).toStdString();

    // The export kinds: the page's title is whole, its last letters inside
    // the label.
    wizard = NextUntil(QStringLiteral("Modalità di esportazione"));
    ASSERT_TRUE(wizard) << m_screen.Keep(QStringLiteral("pagina2")).toStdString();
    {
        const TracedItem* title = wizard->Find(QStringLiteral("label"), QStringLiteral("Modalità di esportazione"));
        ASSERT_TRUE(title);
        const QImage screen = m_screen.Grab();
        EXPECT_GT(DarkPixels(screen, title->rect, title->rect.left(), title->rect.center().x()), 0);
        EXPECT_EQ(DarkPixels(screen, title->rect, title->rect.right() - 1, title->rect.right()), 0)
            << "the title is cut: " << m_screen.Keep(QStringLiteral("titolo-tagliato")).toStdString();
    }
    ASSERT_TRUE(m_screen.Click(*wizard, QStringLiteral("button"), QStringLiteral(" Solo il documento su Internet")));

    // Through the folder and the template's name to the export and its end.
    wizard = NextUntil(QStringLiteral("Operazione terminata"));
    ASSERT_TRUE(wizard) << m_screen.Keep(QStringLiteral("fine")).toStdString() << m_screen.Output().toStdString();
    EXPECT_TRUE(QFileInfo::exists(m_screen.Home() + QStringLiteral("/Documento/Document.001")));
    {
        // Only the last page's title shows at its height: nothing runs into
        // it, and the strip left of it holds no text.
        const TracedItem* title = wizard->Find(QStringLiteral("label"), QStringLiteral("Operazione terminata"));
        ASSERT_TRUE(title);
        const QStringList others = Overlapping(*wizard, *title);
        EXPECT_TRUE(others.isEmpty()) << others.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(wizard->Shows(QStringLiteral("Impostazioni generali")));
        const QImage screen = m_screen.Grab();
        EXPECT_EQ(DarkPixels(screen, title->rect, wizard->client.left() + 2, title->rect.left() - 10), 0)
            << m_screen.Keep(QStringLiteral("titoli")).toStdString();
    }

    // "Esci per salvare il modello e uscire": the template beside the
    // document, after the question.
    const QString template_ = m_work + QStringLiteral("/demo.pkm");
    EXPECT_FALSE(QFileInfo::exists(template_));
    ASSERT_TRUE(m_screen.Click(*wizard, QStringLiteral("button"), QStringLiteral("Esci")));
    const auto question = m_screen.WaitForWindow(Showing(QStringLiteral("Vuoi uscire da Parcelon?")), kLimitMs);
    ASSERT_TRUE(question);
    ASSERT_TRUE(m_screen.Click(*question, QStringLiteral("button"), QStringLiteral("Sì")));
    ASSERT_TRUE(m_screen.WaitForEnd(kLimitMs));
    QFile saved(template_);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "no template after Esci";
    const QString text = QString::fromLatin1(saved.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("ExportType=DocOnHd"))) << text.toStdString();
    EXPECT_TRUE(text.contains(Document(), Qt::CaseInsensitive)) << text.toStdString();
}
