// The package builder as a user meets it: the program on a screen with a
// window manager, a fresh home and settings folder, the demonstration
// document among its recent documents, driven with the real pointer from
// the first page to the end of an export and out through "Esci".
#include "model/classMxButton.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "tests/support/ProgramScreen.h"
#include "tests/support/ScopedModelProgram.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>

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

// The item of the window with that name; null when it does not show.
const TracedItem* Named(const TracedWindow& window, const QString& name)
{
    for (const TracedItem& item : window.items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// The wizard's picture column, on the screen (its place in twips at 15 to
// the pixel).
QRect Picture(const TracedWindow& wizard)
{
    return QRect(wizard.client.topLeft() + QPoint(150 / 15, 150 / 15), QSize(1830 / 15, 3930 / 15));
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

    // Avanti (or Avvia) until the page's title shows; the question that
    // asks for a floppy disk is answered OK.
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
                    return (w.title == kTitle && w.Texts() != before
                            && (w.Find(QStringLiteral("label"), title) || nextOf(w)))
                           || (w.modal && w.title != kTitle);
                },
                kLimitMs);
            if (wizard && wizard->title != kTitle && wizard->Shows(QStringLiteral("Inserisci il disco"))) {
                if (!m_screen.Click(*wizard, QStringLiteral("button"), QStringLiteral("OK"))
                    || !m_screen.WaitForNoWindow(Showing(QStringLiteral("Inserisci il disco")), kLimitMs))
                    return wizard;
                continue;
            }
            if (!wizard || wizard->title != kTitle || wizard->Find(QStringLiteral("label"), title))
                return wizard;
            before = wizard->Texts();
            if (!m_screen.Click(nextOf(*wizard)->rect.center()))
                return std::nullopt;
        }
        return std::nullopt;
    }

    // From the first page to the export kinds, the recent document chosen
    // from its list.
    void ChooseRecentDocument()
    {
        ASSERT_TRUE(Page(QStringLiteral("Brevano Parcelon 2.0"))) << m_screen.Output().toStdString();
        auto wizard = NextUntil(QStringLiteral("Scelta del documento"));
        ASSERT_TRUE(wizard) << m_screen.Keep(QStringLiteral("pagina1")).toStdString();
        const TracedItem* box = Named(*wizard, QStringLiteral("cboDocFile"));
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
                // The box shows the document as the system writes its path.
                return w.title == kTitle && w.Shows(platform::ShownPath(Document())) && next && next->enabled;
            },
            kLimitMs))
            << m_screen.Keep(QStringLiteral("scelta")).toStdString();
    }

    // From the start to the export kinds, where the package on CD with the
    // player is chosen.
    void StartACdPackage()
    {
        ASSERT_TRUE(m_screen.Start(QStringLiteral("Parcelon")));
        ChooseRecentDocument();
        if (HasFatalFailure())
            return;
        const auto wizard = NextUntil(QStringLiteral("Modalità di esportazione"));
        ASSERT_TRUE(wizard) << m_screen.Keep(QStringLiteral("pagina2")).toStdString();
        ASSERT_TRUE(m_screen.Click(*wizard, QStringLiteral("button"), QStringLiteral(" Documento e Player su CDRom")));
    }

    ProgramScreen m_screen;
    QString m_work;
};

} // namespace

// The wizard keeps its size: it asks the window manager for neither a
// minimise nor a maximise button and for no resizing. (Some managers, such as
// openbox, draw both buttons on every window whatever it asks.)
TEST_F(ParcelonScreenTest, TheWizardAsksForAFixedFrameWithoutMinimiseOrMaximise)
{
    ASSERT_TRUE(m_screen.Start(QStringLiteral("Parcelon")));
    ASSERT_TRUE(Page(QStringLiteral("Brevano Parcelon 2.0"))) << m_screen.Output().toStdString();
    QString id;
    for (const auto& window : m_screen.Screen().Windows())
        if (window.title == kTitle)
            id = window.id;
    ASSERT_FALSE(id.isEmpty());
    const auto hints = m_screen.Screen().Hints(id);
    EXPECT_FALSE(hints.minimise);
    EXPECT_FALSE(hints.maximise);
    EXPECT_FALSE(hints.resizable);
}

TEST_F(ParcelonScreenTest, TitlesShowWholeAndEsciOnTheLastPageSavesTheTemplate)
{
    ASSERT_TRUE(m_screen.Start(QStringLiteral("Parcelon")));
    // The recent document, chosen from the list, is analysed.
    ChooseRecentDocument();
    if (HasFatalFailure())
        return;

    // The export kinds: the page's title is whole, its last letters inside
    // the label.
    auto wizard = NextUntil(QStringLiteral("Modalità di esportazione"));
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
        // it, and the strip between the wizard's picture and it holds no
        // text.
        const TracedItem* title = wizard->Find(QStringLiteral("label"), QStringLiteral("Operazione terminata"));
        ASSERT_TRUE(title);
        const QStringList others = Overlapping(*wizard, *title);
        EXPECT_TRUE(others.isEmpty()) << others.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(wizard->Shows(QStringLiteral("Impostazioni generali")));
        const QImage screen = m_screen.Grab();
        EXPECT_EQ(DarkPixels(screen, title->rect, Picture(*wizard).right() + 2, title->rect.left() - 10), 0)
            << m_screen.Keep(QStringLiteral("titoli")).toStdString();
    }

    // "Esci per salvare il modello e uscire": the template beside the
    // document, after the question.
    const QString template_ = m_work + QStringLiteral("/demo.pkm");
    EXPECT_FALSE(QFileInfo::exists(template_));
    ASSERT_TRUE(m_screen.Click(*wizard, QStringLiteral("button"), QStringLiteral("Esci")));
    // The answer waits for the question to hold the focus: on a loaded
    // machine a click on a box the window manager has not yet made active
    // is lost.
    const auto question = m_screen.WaitForActive(Showing(QStringLiteral("Vuoi uscire da Parcelon?")), kLimitMs);
    ASSERT_TRUE(question) << m_screen.Situation().toStdString();
    ASSERT_TRUE(m_screen.Click(*question, QStringLiteral("button"), QStringLiteral("Sì")));
    ASSERT_TRUE(m_screen.WaitForEnd(kLimitMs)) << m_screen.Keep(QStringLiteral("uscita")).toStdString()
                                               << m_screen.Situation().toStdString();
    QFile saved(template_);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "no template after Esci";
    const QString text = QString::fromLatin1(saved.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("ExportType=DocOnHd"))) << text.toStdString();
    EXPECT_TRUE(text.contains(Document(), Qt::CaseInsensitive)) << text.toStdString();
}

TEST_F(ParcelonScreenTest, ACustomisedPackageWithThePlayerComesFromTheBuildFolderAndEndsOnACleanPage)
{
    // No installation folder in the settings: the build folder the program
    // runs from gives the installer and the player.
    QFile ini(m_screen.WinDir() + QStringLiteral("/brevano.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("[Parcelon]\r\nRecent0=%1\r\n").arg(Document()).toLatin1());
    ini.close();
    StartACdPackage();
    if (HasFatalFailure())
        return;
    std::optional<TracedWindow> wizard;

    // "Personalizza" is chosen: the settings pages come. The installation
    // folder is proposed in the home of whoever installs, as the system writes it.
    wizard = NextUntil(QStringLiteral("Impostazioni generali"));
    ASSERT_TRUE(wizard) << m_screen.Keep(QStringLiteral("impostazioni")).toStdString();
    EXPECT_TRUE(wizard->Shows(QStringLiteral("~/Brevano"))) << wizard->Texts().join(QLatin1Char('|')).toStdString();

    wizard = NextUntil(QStringLiteral("Operazione terminata"));
    ASSERT_TRUE(wizard) << m_screen.Keep(QStringLiteral("fine")).toStdString() << m_screen.Output().toStdString();
    ASSERT_EQ(wizard->title, kTitle) << wizard->Texts().join(QLatin1Char('|')).toStdString();

    // The package holds the build's installer and player.
    const QString cd = m_screen.Home() + QStringLiteral("/CDRom/Setup/");
    const QString set = QStringLiteral(BREVANO_DIST_DIR) + QStringLiteral("/Setup/");
    for (const char* name : {"Setup.exe", "PluFiles.001", "CmnFiles.001"}) {
        EXPECT_TRUE(QFileInfo::exists(cd + QLatin1String(name))) << name;
        EXPECT_EQ(QFileInfo(cd + QLatin1String(name)).size(), QFileInfo(set + QLatin1String(name)).size()) << name;
    }
    QFile definition(cd + QStringLiteral("StpProp.ini"));
    ASSERT_TRUE(definition.open(QIODevice::ReadOnly));
    EXPECT_TRUE(definition.readAll().contains("\r\nDefaultInstallDir=~\\Brevano\r\n"));

    // Only the last page shows: no title of the settings pages, no preview
    // of the program group; the wizard's picture at the left.
    const TracedItem* title = wizard->Find(QStringLiteral("label"), QStringLiteral("Operazione terminata"));
    ASSERT_TRUE(title);
    const QStringList others = Overlapping(*wizard, *title);
    EXPECT_TRUE(others.isEmpty()) << others.join(QLatin1Char('|')).toStdString();
    for (const char* text : {"Impostazioni generali", "Scelta dello sfondo", "Scelta del titolo",
                             "Inserimento dell'Autorun", "Documento Brevano"})
        EXPECT_FALSE(wizard->Shows(QString::fromUtf8(text))) << text;
    // Its top is dark blue; the preview of the program group is teal on grey.
    const QImage screen = m_screen.Grab();
    const QRgb top = screen.pixel(Picture(*wizard).topLeft() + QPoint(4, 4));
    EXPECT_TRUE(qBlue(top) > 80 && qGreen(top) < 60 && qRed(top) < 60)
        << QColor(top).name().toStdString() << " " << m_screen.Keep(QStringLiteral("immagine")).toStdString();
}


// The folder of a package on CD is typed whole, with its drive and its
// backslashes, and the wizard takes it and goes on.
TEST_F(ParcelonScreenTest, TheFolderOfACdPackageIsTypedWithItsDriveAndBackslashes)
{
    StartACdPackage();
    if (HasFatalFailure())
        return;
    std::optional<TracedWindow> wizard;
    wizard = NextUntil(QStringLiteral("Documento e Player su CD"));
    ASSERT_TRUE(wizard) << m_screen.Keep(QStringLiteral("cartella")).toStdString();
    const TracedItem* box = Named(*wizard, QStringLiteral("txtDestPathCD"));
    ASSERT_TRUE(box);
    const QString folder = platform::SuitePath(m_screen.Home()) + QStringLiteral("\\Pacchetti\\Demo");
    ASSERT_TRUE(QDir().mkpath(m_screen.Home() + QStringLiteral("/Pacchetti")));
    ASSERT_TRUE(m_screen.Click(box->rect.center()));
    ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(m_screen.Type(folder));
    const auto typed = m_screen.WaitForWindow(
        [&](const TracedWindow& w) {
            const TracedItem* shown = Named(w, QStringLiteral("txtDestPathCD"));
            return w.title == kTitle && shown && shown->text == folder;
        },
        kLimitMs);
    ASSERT_TRUE(typed) << m_screen.Keep(QStringLiteral("scritta")).toStdString();
    ASSERT_TRUE(m_screen.Click(*typed, QStringLiteral("button"), QStringLiteral("Avanti >")));
    // The next page comes, with no box about the folder's name.
    const auto next = m_screen.WaitForWindow(
        [&](const TracedWindow& w) {
            return (w.modal && w.title != kTitle)
                   || (w.title == kTitle && !w.Find(QStringLiteral("label"), QStringLiteral("Documento e Player su CD")));
        },
        kLimitMs);
    ASSERT_TRUE(next) << m_screen.Keep(QStringLiteral("avanti")).toStdString();
    EXPECT_EQ(next->title, kTitle) << next->Texts().join(QLatin1Char('|')).toStdString();
}

// ---- the second pass: the last page after another export, the quit
// question's title

namespace {

class EditorsSecondPass : public ParcelonScreenTest
{
protected:
    void SetUp() override
    {
        ParcelonScreenTest::SetUp();
        // The floppy disk drive A: is a folder of the run.
        m_screen.Environment().insert(QStringLiteral("BREVANO_DRIVES"),
                                      QStringLiteral("A=") + m_screen.Folder(QStringLiteral("floppy")));
    }

    // From the page shown through the document, already chosen, to the
    // export kinds, where the kind is chosen.
    void ChooseExport(const QString& kind)
    {
        const auto wizard = NextUntil(QStringLiteral("Modalità di esportazione"));
        ASSERT_TRUE(wizard) << m_screen.Keep(QStringLiteral("modalita")).toStdString();
        ASSERT_TRUE(m_screen.Click(*wizard, QStringLiteral("button"), kind));
    }

    // Through the export to its last page; the first page again after
    // "< Indietro" when asked.
    std::optional<TracedWindow> Export(const char* what)
    {
        const auto last = NextUntil(QStringLiteral("Operazione terminata"));
        EXPECT_TRUE(last && last->title == kTitle)
            << what << " " << m_screen.Keep(QString::fromLatin1(what)).toStdString() << m_screen.Output().toStdString();
        return last && last->title == kTitle ? last : std::nullopt;
    }

    void BackToTheStart(const TracedWindow& last)
    {
        ASSERT_TRUE(m_screen.Click(last, QStringLiteral("button"), QStringLiteral("< Indietro")));
        ASSERT_TRUE(Page(QStringLiteral("Benvenuti in Brevano Parcelon!")));
    }
};

// The pixels of a window's title text in its frame's title bar, as a mask
// cut to the text: those far from the bar's colour at their row's start.
QImage TitleMask(const QImage& shot, const TracedWindow& window)
{
    const QRect bar(window.rect.left(), window.rect.top(), window.rect.width(), window.client.top() - window.rect.top());
    QImage mask(bar.size(), QImage::Format_Mono);
    mask.fill(0);
    QRect ink;
    for (int y = bar.top() + 2; y < bar.bottom() - 1; ++y) {
        const QRgb back = shot.pixel(bar.left() + 2, y);
        for (int x = bar.left() + 2; x < bar.right() - 2; ++x) {
            if (std::abs(qGray(shot.pixel(x, y)) - qGray(back)) > 90) {
                mask.setPixel(x - bar.left(), y - bar.top(), 1);
                ink |= QRect(x - bar.left(), y - bar.top(), 1, 1);
            }
        }
    }
    return mask.copy(ink);
}

} // namespace

// After an HTML export, "< Indietro" to the first page and an export of the
// document on floppy disks, the last page tells what the floppy export did,
// not to open the HTML pages; after an export into a folder, where the
// installer stands.
TEST_F(EditorsSecondPass, TheLastPageSaysWhatThisExportDid)
{
    ASSERT_TRUE(m_screen.Start(QStringLiteral("Parcelon")));
    ChooseRecentDocument();
    if (HasFatalFailure())
        return;
    ChooseExport(QStringLiteral(" Solo il documento in formato HTML"));
    auto last = Export("html");
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->Shows(QStringLiteral("index.htm"))) << last->Texts().join(QLatin1Char('|')).toStdString();

    BackToTheStart(*last);
    ChooseExport(QStringLiteral(" Solo il documento su Floppy Disk"));
    last = Export("floppy");
    ASSERT_TRUE(last);
    EXPECT_TRUE(QFileInfo::exists(m_screen.Folder(QStringLiteral("floppy")) + QStringLiteral("/Document.001")));
    EXPECT_FALSE(last->Shows(QStringLiteral("index.htm"))) << m_screen.Keep(QStringLiteral("floppy")).toStdString();
    EXPECT_TRUE(last->Shows(QStringLiteral("sul primo dischetto"))) << last->Texts().join(QLatin1Char('|')).toStdString();

    // Into a folder: the installer stands in it, as the system writes it.
    BackToTheStart(*last);
    ChooseExport(QStringLiteral(" Solo il documento su Internet"));
    last = Export("cartella");
    ASSERT_TRUE(last);
    const QString folder = m_screen.Home() + QStringLiteral("/Documento");
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Setup.exe")));
    EXPECT_TRUE(last->Shows(QStringLiteral("SETUP.EXE contenuto nella cartella ") + folder))
        << last->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(last->Shows(QStringLiteral("dischetto"))) << m_screen.Keep(QStringLiteral("cartella")).toStdString();
}

// The question of "Esci" shows its title whole in the window manager's
// title bar: the same pixels as the start of the wizard's own title, whose
// words begin with the question's.
TEST_F(EditorsSecondPass, TheQuitQuestionsTitleShowsWhole)
{
    ASSERT_TRUE(m_screen.Start(QStringLiteral("Parcelon")));
    const auto wizard = m_screen.WaitForWindow(
        [](const TracedWindow& w) { return w.title == kTitle && w.Framed() && w.active; }, kLimitMs);
    ASSERT_TRUE(wizard) << m_screen.Output().toStdString();
    ASSERT_TRUE(m_screen.Click(*wizard, QStringLiteral("button"), QStringLiteral("Esci")));
    const auto question = m_screen.WaitForWindow(
        [](const TracedWindow& w) {
            return w.modal && w.active && w.Framed() && w.Shows(QStringLiteral("Vuoi uscire da Parcelon?"));
        },
        kLimitMs);
    ASSERT_TRUE(question) << m_screen.Keep(QStringLiteral("domanda")).toStdString();
    ASSERT_EQ(question->title, QStringLiteral("Brevano Parcelon"));
    ASSERT_TRUE(kTitle.startsWith(question->title));
    // Each title is read where its window shows when the screen is grabbed.
    const auto titleOf = [&](const TracedWindow& window, const QImage& shot) {
        const auto now = m_screen.Now(window);
        return now ? TitleMask(shot, *now) : QImage();
    };
    // The window manager places the question with its title bar on the
    // screen.
    const QRect screen(QPoint(0, 0), m_screen.Screen().Size());
    ASSERT_TRUE(m_screen.WaitForWindow(
        [&](const TracedWindow& w) { return w.id == question->id && screen.contains(w.rect.topLeft()); }))
        << "the question's title bar stays off the screen: " << m_screen.Keep(QStringLiteral("domanda")).toStdString();
    QImage asked;
    ASSERT_FALSE(m_screen.WaitForScreen([&](const QImage& shot) {
                             asked = titleOf(*question, shot);
                             return asked.width() > 20;
                         }, kLimitMs)
                     .isNull())
        << m_screen.Keep(QStringLiteral("domanda")).toStdString();
    ASSERT_TRUE(m_screen.Click(*question, QStringLiteral("button"), QStringLiteral("No")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(Showing(QStringLiteral("Vuoi uscire da Parcelon?")), kLimitMs));
    // The window manager draws the title of the window with the focus in
    // other colours: the wizard's title once the focus is back, as the
    // question's was taken.
    ASSERT_TRUE(m_screen.WaitForActive([&](const TracedWindow& w) { return w.id == wizard->id; }, kLimitMs))
        << "the focus does not come back to the wizard: " << m_screen.Keep(QStringLiteral("ritorno")).toStdString();
    QImage own;
    ASSERT_FALSE(m_screen.WaitForScreen([&](const QImage& shot) {
                             own = titleOf(*wizard, shot);
                             return own.width() > asked.width();
                         }, kLimitMs)
                     .isNull())
        << m_screen.Keep(QStringLiteral("titolo")).toStdString();
    int differing = 0;
    for (int y = 0; y < std::min(asked.height(), own.height()); ++y)
        for (int x = 0; x < asked.width(); ++x)
            differing += asked.pixelIndex(x, y) != own.pixelIndex(x, y) ? 1 : 0;
    EXPECT_LE(differing, asked.width() * asked.height() / 20)
        << "the question's title differs from the wizard's: " << m_screen.Keep(QStringLiteral("titolo")).toStdString();
}

// ---- the HTML page: the language of the site, the nodes protected by a
// password, a folder that holds an earlier site

namespace {

class HtmlExportScreen : public ParcelonScreenTest
{
protected:
    void SetUp() override
    {
        ParcelonScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The demonstration with its first button's caption in two
        // languages and its second node behind a password.
        const auto document = std::make_shared<model::classOvdDocument>();
        document->setFileName(Document());
        ASSERT_TRUE(document->Load());
        document->Node(1)->Win().front()->Btn()->at(0)->setCaption(QStringLiteral("[ITA]Ascolta[ING]Listen"));
        document->Node(2)->Prop()->setPassword(QStringLiteral("segreto"));
        document->Save();
    }

    // From the export kinds through the HTML page, where the language
    // shown is the one given and English is chosen, to the question on the
    // protected node, answered with the key Return; then on to the end, or
    // to a question that stops the way.
    std::optional<TracedWindow> ExportInEnglish(const QString& shown)
    {
        auto wizard = NextUntil(QStringLiteral("Modalità di esportazione"));
        EXPECT_TRUE(wizard) << m_screen.Keep(QStringLiteral("modalita")).toStdString();
        if (!wizard || !m_screen.Click(*wizard, QStringLiteral("button"), QStringLiteral(" Solo il documento in formato HTML")))
            return std::nullopt;
        if (!NextUntil(QStringLiteral("Esportazione in HTML")))
            return std::nullopt;
        // The page's title changes before its boxes show.
        wizard = m_screen.WaitForWindow(
            [](const TracedWindow& w) {
                return w.title == kTitle && Named(w, QStringLiteral("cboHtmlLanguage"))
                       && Named(w, QStringLiteral("txtHtmlDestDir"));
            },
            kLimitMs);
        EXPECT_TRUE(wizard) << m_screen.Keep(QStringLiteral("html")).toStdString();
        if (!wizard)
            return std::nullopt;
        // The document's first language is offered first, beside its label,
        // above the options, apart from both.
        const TracedItem* language = Named(*wizard, QStringLiteral("cboHtmlLanguage"));
        const TracedItem* label = Named(*wizard, QStringLiteral("lblHtmlLanguage"));
        const TracedItem* options = Named(*wizard, QStringLiteral("fraHtmlOptions"));
        const TracedItem* folder = Named(*wizard, QStringLiteral("txtHtmlDestDir"));
        EXPECT_TRUE(language && label && options && folder) << wizard->Texts().join(QLatin1Char('|')).toStdString();
        if (!language || !label || !options || !folder)
            return std::nullopt;
        EXPECT_EQ(language->text, shown);
        EXPECT_FALSE(label->cut);
        for (const TracedItem* other : {options, folder})
            EXPECT_FALSE(language->rect.intersects(other->rect) || label->rect.intersects(other->rect))
                << other->name.toStdString() << " " << m_screen.Keep(QStringLiteral("lingua")).toStdString();
        if (!m_screen.Click(language->rect.center()) || !m_screen.Key(QStringLiteral("Down"))
            || !m_screen.Key(QStringLiteral("Return")))
            return std::nullopt;
        wizard = m_screen.WaitForWindow([](const TracedWindow& w) {
            const TracedItem* chosen = Named(w, QStringLiteral("cboHtmlLanguage"));
            return w.title == kTitle && chosen && chosen->text == QLatin1String("Inglese");
        }, kLimitMs);
        EXPECT_TRUE(wizard) << m_screen.Keep(QStringLiteral("inglese")).toStdString();
        if (!wizard || !m_screen.Click(*wizard, QStringLiteral("button"), QStringLiteral("Avanti >")))
            return std::nullopt;
        // The question names the node and says why; its default is No.
        const auto question = m_screen.WaitForWindow(Showing(QStringLiteral("Questo nodo è protetto da una password")), kLimitMs);
        EXPECT_TRUE(question) << m_screen.Keep(QStringLiteral("protetti")).toStdString();
        if (!question)
            return std::nullopt;
        EXPECT_TRUE(question->Shows(QStringLiteral("nodo 2 (Il testo)"))) << question->Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(question->Shows(QStringLiteral("Un sito HTML non può chiedere la password")));
        if (!m_screen.WaitForFocus(QStringLiteral("la domanda")) || !m_screen.Key(QStringLiteral("Return"))
            || !m_screen.WaitForNoWindow(Showing(QStringLiteral("Questo nodo è protetto da una password")), kLimitMs))
            return std::nullopt;
        return NextUntil(QStringLiteral("Operazione terminata"));
    }

    testsupport::ScopedModelProgram m_program;
};

} // namespace

// The site shows the language chosen on the HTML page and leaves out the
// protected node unless the author publishes it; a second export into the
// folder asks before it replaces the first site, No by default.
TEST_F(HtmlExportScreen, TheSitesLanguageAndProtectedNodesAreChosenAndAnEarlierSiteIsReplacedOnlyAfterAsking)
{
    ASSERT_TRUE(m_screen.Start(QStringLiteral("Parcelon")));
    ChooseRecentDocument();
    if (HasFatalFailure())
        return;
    auto last = ExportInEnglish(QStringLiteral("Italiano"));
    ASSERT_TRUE(last && last->title == kTitle) << m_screen.Keep(QStringLiteral("fine")).toStdString()
                                               << m_screen.Output().toStdString();
    const QString site = m_screen.Home() + QStringLiteral("/DocumentoHTML");
    EXPECT_TRUE(QFileInfo::exists(site + QStringLiteral("/nodo0001.htm")));
    EXPECT_FALSE(QFileInfo::exists(site + QStringLiteral("/nodo0002.htm")));
    QFile links(site + QStringLiteral("/colleg0001.htm"));
    ASSERT_TRUE(links.open(QIODevice::ReadOnly));
    const QByteArray list = links.readAll();
    EXPECT_TRUE(list.contains(">Listen<") && !list.contains("Ascolta") && !list.contains("nodo0002")) << list.toStdString();

    // Again into the same folder: the question names it; Return keeps the
    // first site, and the wizard stays on its page.
    ASSERT_TRUE(m_screen.Click(*last, QStringLiteral("button"), QStringLiteral("< Indietro")));
    ASSERT_TRUE(Page(QStringLiteral("Benvenuti in Brevano Parcelon!")));
    ASSERT_TRUE(QFile::copy(site + QStringLiteral("/colleg0001.htm"), site + QStringLiteral("/appunti.htm")));
    ASSERT_TRUE(QFile::remove(site + QStringLiteral("/nodo0001.htm")));
    const auto again = ExportInEnglish(QStringLiteral("Inglese"));
    ASSERT_TRUE(again);
    ASSERT_NE(again->title, kTitle) << "no question before the earlier site is replaced";
    EXPECT_TRUE(again->Shows(QStringLiteral("La cartella ") + site
                             + QStringLiteral(" contiene il sito di un'esportazione precedente")))
        << again->Texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(m_screen.WaitForFocus(QStringLiteral("la domanda")));
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Return")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(Showing(QStringLiteral("esportazione precedente")), kLimitMs));
    EXPECT_FALSE(QFileInfo::exists(site + QStringLiteral("/nodo0001.htm")));
    // Yes: the earlier site goes, the user's own file stays.
    const auto wizard = m_screen.WaitForWindow(
        [](const TracedWindow& w) { return w.title == kTitle && w.Find(QStringLiteral("button"), QStringLiteral("Avvia")); },
        kLimitMs);
    ASSERT_TRUE(wizard) << m_screen.Keep(QStringLiteral("avvia")).toStdString();
    ASSERT_TRUE(m_screen.Click(*wizard, QStringLiteral("button"), QStringLiteral("Avvia")));
    const auto asked = m_screen.WaitForWindow(Showing(QStringLiteral("esportazione precedente")), kLimitMs);
    ASSERT_TRUE(asked);
    ASSERT_TRUE(m_screen.Click(*asked, QStringLiteral("button"), QStringLiteral("Sì")));
    last = m_screen.WaitForWindow(
        [](const TracedWindow& w) { return w.title == kTitle && w.Find(QStringLiteral("label"), QStringLiteral("Operazione terminata")); },
        kLimitMs);
    ASSERT_TRUE(last) << m_screen.Keep(QStringLiteral("seconda")).toStdString();
    EXPECT_TRUE(QFileInfo::exists(site + QStringLiteral("/nodo0001.htm")));
    EXPECT_TRUE(QFileInfo::exists(site + QStringLiteral("/appunti.htm")));
}
