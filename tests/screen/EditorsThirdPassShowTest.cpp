// The slide editor one step beside its main paths, as a new user meets it on
// a virtual screen with a window manager: a long line of text, the quick
// insert's pictures and folder, a picture dropped near the slide's edge, the
// animation's file types, and what a save stopped midway left behind.
#include "tests/show/ShowScreen.h"
#include "tests/screen/StaleTemporaries.h"

#include "model/classShwDocument.h"

#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using namespace showscreen;

const QRgb kGreen = qRgb(0, 160, 0);

class EditorsThirdPass : public ShowScreenTest
{
protected:
    // The status cells "x,y" and "wxh" as one rectangle in slide pixels.
    QRect CellsBox()
    {
        const QStringList place = Cell(QStringLiteral("pnlStatusPosition")).split(QLatin1Char(','));
        const QStringList size = Cell(QStringLiteral("pnlStatusDimension")).split(QLatin1Char('x'));
        if (place.size() != 2 || size.size() != 2)
            return QRect();
        return QRect(place[0].toInt(), place[1].toInt(), size[0].toInt(), size[1].toInt());
    }

    // Drags a thumbnail as a hand does, waiting at each step for the
    // dragged picture (of the colour) to follow the pointer: pressed on the
    // thumbnail, moved off it until the drag has begun, then over the
    // target, and let go there.
    bool DragPicture(const QPoint& from, const QPoint& to, QRgb colour)
    {
        const auto xdotool = [this](const QStringList& arguments) {
            QProcess tool;
            tool.setProcessEnvironment(m_screen.Screen().Environment(QProcessEnvironment::systemEnvironment()));
            tool.start(QStringLiteral("xdotool"), arguments);
            return tool.waitForFinished(10000) && tool.exitCode() == 0;
        };
        const auto follows = [&](const QPoint& at) {
            return !m_screen.WaitForScreen([&](const QImage& shot) {
                               return Ink(shot, QRect(at, QSize(24, 24)), colour).width() > 12;
                           }, kWaitMs)
                        .isNull();
        };
        if (!m_screen.Screen().MoveTo(from) || !xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        // Off the thumbnail first: its own pixels do not tell the drag.
        const QPoint off(from.x() - 200, from.y());
        for (int step = 1; step <= 4; ++step)
            m_screen.Screen().MoveTo(from + (off - from) * step / 4);
        const bool begun = follows(off);
        for (int step = 1; step <= 4; ++step)
            m_screen.Screen().MoveTo(off + (to - off) * step / 4);
        // A step more over the target, as a hand never stands still: the
        // target has answered the first by then.
        bool over = begun && follows(to);
        for (int nudge = 1; nudge <= 2 && over; ++nudge) {
            m_screen.Screen().MoveTo(to + QPoint(nudge, nudge));
            over = follows(to + QPoint(nudge, nudge));
        }
        return xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}) && over;
    }

    // A picture of two colours from a palette, one bit a pixel: all green,
    // or green and yellow in a fine check.
    void WriteOneBitPicture(const QString& host, QSize size, bool checked = false)
    {
        QImage picture(size, QImage::Format_Mono);
        picture.setColorTable({kGreen, qRgb(255, 255, 0)});
        picture.fill(0);
        for (int y = 0; checked && y < size.height(); ++y)
            for (int x = (y % 2); x < size.width(); x += 2)
                picture.setPixel(x, y, 1);
        ASSERT_TRUE(picture.save(host, "PNG"));
        QFile file(host);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(26);
        // Bit depth 1, colour type 3 (palette).
        ASSERT_EQ(head.size(), 26);
        ASSERT_EQ(int(quint8(head[24])), 1);
        ASSERT_EQ(int(quint8(head[25])), 3);
    }
};

} // namespace

// A line longer than the slide typed in the text dialog goes on in more
// lines on the slide, as the preview shows it, inside a box that stays on
// the slide; "Dimensioni" makes the box narrower, the text wraps inside it,
// and the grips stand round the new box.
TEST_F(EditorsThirdPass, ALongLineWrapsInsideItsBoxOnTheSlide)
{
    StartOn(WriteSlide());
    const QRect onScreen = SlideOn(m_screen.Grab());
    const QRect oneLine = Ink(m_screen.Grab(), onScreen, kNavy);
    ASSERT_FALSE(oneLine.isEmpty());
    ASSERT_TRUE(m_screen.Screen().DoubleClick(oneLine.center()));
    const auto dialog = m_screen.WaitForWindow(testsupport::Titled(QStringLiteral("Proprietà - Testo")));
    ASSERT_TRUE(dialog) << m_screen.Keep(QStringLiteral("senza-dialogo")).toStdString();
    const QString typed = QStringLiteral("Benvenuti nella presentazione del nuovo anno scolastico della provincia di "
                                         "Brevano, terra di laghi, di colline e di boschi che scendono fino al mare");
    TypeInto(*dialog, QStringLiteral("txtText"), typed);
    ASSERT_TRUE(m_screen.Click(*dialog, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Proprietà - Testo"))));
    ASSERT_TRUE(Waited([&] { return Cell(QStringLiteral("pnlStatusMsg")).contains(QStringLiteral("Benvenuti")); }));

    // The box on the slide, the text in several lines inside it.
    const QRect box = CellsBox();
    EXPECT_TRUE(QRect(0, 0, 640, 480).contains(box))
        << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    QRect ink;
    EXPECT_FALSE(m_screen.WaitForScreen([&](const QImage& shot) {
                             ink = Ink(shot, onScreen, kNavy);
                             return box.translated(onScreen.topLeft()).contains(ink)
                                    && ink.height() > 2 * oneLine.height();
                         }, kWaitMs)
                     .isNull())
        << "text " << ink.width() << "x" << ink.height() << " " << m_screen.Keep(QStringLiteral("riga-lunga")).toStdString();

    // Narrower through "Dimensioni": the lines wrap inside the new width.
    MenuCommand(QStringLiteral("alt+p"), QStringLiteral("&Dimensioni..."));
    const auto size = m_screen.WaitForWindow(testsupport::Titled(QStringLiteral("Proprietà - Dimensioni")));
    ASSERT_TRUE(size);
    TypeInto(*size, QStringLiteral("txtWidth"), QStringLiteral("300"));
    ASSERT_TRUE(m_screen.Click(*size, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(Waited([&] { return CellsBox().width() == 300; })) << Cell(QStringLiteral("pnlStatusDimension")).toStdString();
    const QRect narrow = CellsBox().translated(onScreen.topLeft());
    EXPECT_FALSE(m_screen.WaitForScreen([&](const QImage& shot) {
                             ink = Ink(shot, onScreen, kNavy);
                             return !ink.isEmpty() && ink.left() >= narrow.left() && ink.right() <= narrow.right();
                         }, kWaitMs)
                     .isNull())
        << "text from " << ink.left() << " to " << ink.right() << " in " << narrow.left() << " to " << narrow.right()
        << " " << m_screen.Keep(QStringLiteral("stretto")).toStdString();
    // The grips round the new box: black at its bottom-right corner.
    const QRect corner(narrow.bottomRight() - QPoint(2, 2), QSize(5, 5));
    EXPECT_FALSE(
        m_screen.WaitForScreen([&](const QImage& shot) { return AllOf(shot, corner, qRgb(0, 0, 0)); }, kWaitMs).isNull())
        << m_screen.Keep(QStringLiteral("maniglie")).toStdString();
}

// "Inserimento veloce" on a folder with a picture of two colours and a
// picture with a long name: the folder shows from the start, the picture in
// its colour, the long name shortened in its middle with its type in
// sight; "Cambia cartella" opens in that folder with its title spelt right.
// A thumbnail dropped near the slide's bottom-right corner lands whole on
// the slide.
TEST_F(EditorsThirdPass, QuickInsertShowsItsFolderPicturesAndNamesAndADropStaysOnTheSlide)
{
    WriteOneBitPicture(m_work + QStringLiteral("/prato.png"), QSize(160, 120));
    WriteOneBitPicture(m_work + QStringLiteral("/trama.png"), QSize(800, 600), true);
    if (HasFatalFailure())
        return;
    const QString longName = QStringLiteral("immagine_con_un_nome_molto_lungo_per_la_striscia.png");
    {
        QImage picture(QSize(60, 40), QImage::Format_RGB32);
        picture.fill(kOrange);
        ASSERT_TRUE(picture.save(m_work + QLatin1Char('/') + longName));
    }
    StartOn(WriteSlide());

    ASSERT_TRUE(m_screen.Key(QStringLiteral("F12")));
    const auto browser = m_screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* status = Named(w, QStringLiteral("pnlStatus"));
        return w.title == QLatin1String("Inserimento veloce") && Named(w, QStringLiteral("Diapo")) && status
               && !status->text.isEmpty();
    });
    ASSERT_TRUE(browser) << "the folder does not show: " << m_screen.Keep(QStringLiteral("cartella")).toStdString();
    EXPECT_TRUE(Named(*browser, QStringLiteral("pnlStatus"))->text.endsWith(QStringLiteral("/lavoro")))
        << Named(*browser, QStringLiteral("pnlStatus"))->text.toStdString();

    // The long name: its start and its type in sight, whole inside its strip.
    const TracedItem* name = nullptr;
    for (const TracedItem& item : browser->items)
        if (item.kind == QLatin1String("label") && item.text.startsWith(QStringLiteral("immagine_con")))
            name = &item;
    ASSERT_TRUE(name) << browser->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(name->text.endsWith(QStringLiteral(".png"))) << name->text.toStdString();
    EXPECT_FALSE(name->cut) << name->text.toStdString() << " " << m_screen.Keep(QStringLiteral("nome")).toStdString();

    // The pictures of two colours show in their colours, as on the slide:
    // green, and the check of green and yellow scaled down, never black.
    QRect green;
    const QImage shot = m_screen.WaitForScreen([&](const QImage& s) {
        green = Ink(s, browser->client, kGreen);
        return green.width() > 40;
    }, kWaitMs);
    EXPECT_FALSE(shot.isNull()) << m_screen.Keep(QStringLiteral("verde")).toStdString();
    const TracedItem* check = browser->Find(QStringLiteral("label"), QStringLiteral("trama.png"));
    ASSERT_TRUE(check) << browser->Texts().join(QLatin1Char('|')).toStdString();
    const QRect checkPicture(check->rect.left(), check->rect.top() - 80, check->rect.width(), 76);
    int coloured = 0;
    for (int y = checkPicture.top(); y <= checkPicture.bottom(); ++y)
        for (int x = checkPicture.left(); x <= checkPicture.right(); ++x)
            coloured += qGreen(shot.pixel(x, y)) > 120 && qBlue(shot.pixel(x, y)) < 80;
    EXPECT_GT(coloured, 1000) << m_screen.Keep(QStringLiteral("trama")).toStdString();
    EXPECT_TRUE(Ink(shot, checkPicture, qRgb(0, 0, 0)).isEmpty())
        << "black and white: " << m_screen.Keep(QStringLiteral("bianco-e-nero")).toStdString();

    // "Cambia cartella": the folder chooser in the browser's folder.
    // The button, 390 twips square 60 twips into the window, shows a
    // picture alone.
    ASSERT_TRUE(m_screen.Click(browser->client.topLeft() + QPoint(4 + 13, 4 + 13)));
    const auto chooser = m_screen.WaitForWindow([](const TracedWindow& w) {
        return w.modal && w.title.contains(QStringLiteral("le immagini da visualizzare"));
    });
    ASSERT_TRUE(chooser) << m_screen.Keep(QStringLiteral("scelta")).toStdString();
    EXPECT_TRUE(chooser->title.contains(QStringLiteral("che contiene le immagini"))) << chooser->title.toStdString();
    const TracedItem* lookIn = Named(*chooser, QStringLiteral("lookInCombo"));
    ASSERT_TRUE(lookIn) << chooser->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lookIn->text.endsWith(QStringLiteral("/lavoro"))) << lookIn->text.toStdString();
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Escape")));
    ASSERT_TRUE(m_screen.WaitForNoWindow([&](const TracedWindow& w) { return w.id == chooser->id; }));

    // The green thumbnail dropped at 500,450 of the slide, 30 pixels above
    // its bottom edge (a part of the slide the browser leaves in sight):
    // the picture, 160 by 120, lies whole on the slide.
    if (green.isEmpty())
        return;
    // The slide's place once the screen shows it whole again, all its 480
    // rows: the folder chooser closed over it may still show in part, and
    // the slide's top would be taken below it. (The browser's white joins
    // the slide's rows: their width tells nothing.)
    QRect slide;
    ASSERT_FALSE(m_screen.WaitForScreen([&](const QImage& shot) {
                             slide = SlideOn(shot);
                             return slide.height() == 480;
                         }, kWaitMs)
                     .isNull())
        << slide.height() << " " << m_screen.Keep(QStringLiteral("diapositiva")).toStdString();
    ASSERT_TRUE(DragPicture(green.center(), slide.topLeft() + QPoint(500, 450), kGreen))
        << m_screen.Keep(QStringLiteral("trascinamento")).toStdString();
    ASSERT_TRUE(Waited([&] { return Cell(QStringLiteral("pnlStatusObject")).startsWith(QStringLiteral("Immagine")); }))
        << Cell(QStringLiteral("pnlStatusObject")).toStdString() << " "
        << m_screen.Keep(QStringLiteral("trascinata")).toStdString();
    const QRect box = CellsBox();
    EXPECT_EQ(box.size(), QSize(160, 120));
    EXPECT_TRUE(QRect(0, 0, 640, 480).contains(box))
        << box.x() << "," << box.y() << " " << m_screen.Keep(QStringLiteral("fuori")).toStdString();
}

// The animation's file dialog lists the pictures of a folder of PNG frames
// under "Tutti i file", and its types read as the system's own.
TEST_F(EditorsThirdPass, TheAnimationsFileDialogListsPngFrames)
{
    for (int frame = 1; frame <= 2; ++frame) {
        QImage picture(QSize(40, 30), QImage::Format_RGB32);
        picture.fill(kOrange);
        ASSERT_TRUE(picture.save(m_work + QStringLiteral("/volo%1.png").arg(frame)));
    }
    StartOn(WriteSlide());
    MenuCommand(QStringLiteral("alt+i"), QStringLiteral("&Animazione"));
    const auto dialog = m_screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QLatin1String("Scegli il primo file dell'animazione") && Named(w, QStringLiteral("filFileName"));
    });
    ASSERT_TRUE(dialog) << m_screen.Keep(QStringLiteral("dialogo")).toStdString();
    EXPECT_TRUE(dialog->Find(QStringLiteral("listitem"), QStringLiteral("volo1.png")))
        << dialog->Texts().join(QLatin1Char('|')).toStdString() << " " << m_screen.Keep(QStringLiteral("png")).toStdString();
    // The types, one after the other in their box.
    const TracedItem* types = Named(*dialog, QStringLiteral("cboFileType"));
    ASSERT_TRUE(types);
    QStringList read;
    ASSERT_TRUE(m_screen.Click(types->rect.center()));
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Escape")));
    for (int step = 0; step < 5; ++step) {
        ASSERT_TRUE(m_screen.Key(QStringLiteral("Down")));
        const QString before = read.isEmpty() ? QString() : read.last();
        std::optional<TracedWindow> now;
        ASSERT_TRUE(Waited([&] {
            now = m_screen.Now(*dialog);
            return now && Named(*now, QStringLiteral("cboFileType"))->text != before;
        }));
        read << Named(*now, QStringLiteral("cboFileType"))->text;
    }
    EXPECT_TRUE(read.join(QLatin1Char('|')).contains(QStringLiteral("Device Indip. Bitmap"))) << read.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(read.join(QLatin1Char('|')).contains(QStringLiteral("(*.png)"))) << read.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Escape")));
}

// A save stopped midway left its hidden temporary file beside the slide or
// the presentation: opening the document removes it, and so does the next
// save of a later one; a temporary file another program is writing stays.
TEST_F(EditorsThirdPass, ASaveStoppedMidwayLeavesNoTemporaryFileBehind)
{
    struct Row
    {
        const char* row;
        QString file;
        QString change; // keys that change the document before Ctrl+S
    };
    const Row rows[] = {
        {"slide", QStringLiteral("diapo.ply"), QStringLiteral("ctrl+l")},
        {"presentation", QStringLiteral("giro.shw"), QString()},
    };
    const QString slide = WriteSlide();
    WritePresentation(QStringLiteral("giro.shw"), {slide});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.row);
        const QString document = m_work + QLatin1Char('/') + row.file;
        testsupport::StaleTemporaries temporaries(document);
        ASSERT_TRUE(m_screen.Start(QStringLiteral("show"), {Suite(document)}));
        ASSERT_TRUE(MainWindow()) << m_screen.Output().toStdString();
        ASSERT_TRUE(m_screen.WaitForWindow(testsupport::Titled(row.file))) << m_screen.Keep(QStringLiteral("aperto")).toStdString();
        EXPECT_TRUE(temporaries.WaitUntilStaleGone()) << temporaries.Left().join(QLatin1Char(' ')).toStdString();
        if (!row.change.isEmpty()) {
            temporaries.LeaveStale();
            ASSERT_TRUE(m_screen.Key(row.change));
            ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+s")));
            EXPECT_TRUE(temporaries.WaitUntilStaleGone()) << temporaries.Left().join(QLatin1Char(' ')).toStdString();
        }
        EXPECT_TRUE(temporaries.LiveOneStays());
        m_screen.Process().kill();
        m_screen.WaitForEnd();
    }
}
