// The text editor on a real screen with a window manager: a new text wraps
// at the same width before it is saved and once it is opened again, the
// character dialog names the font a text asks for, not the one the system
// draws in its place, a machine without a print queue prints into a PDF
// file, an embedded picture opens in the desktop's program and comes back
// changed, a text's header and footer show and are edited in bands of
// their own, a plain text in UTF-8 reads and saves without loss, and an
// enhanced metafile in a text shows drawn at its size.
#include "tests/support/ProgramScreen.h"
#include "tests/platform/imaging/EmfBytes.h"

#include "platform/richtext/EmbeddedObject.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/TextAttributes.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using testsupport::ProgramScreen;
using testsupport::TracedItem;
using testsupport::TracedWindow;

const TracedItem* Named(const TracedWindow& window, const QString& name)
{
    for (const auto& item : window.items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

// Names a host file in the suite's file dialog and takes it: the suite's
// drive C: is the host's root.
bool ChooseFile(ProgramScreen& screen, const TracedWindow& dialog, const QString& hostPath)
{
    const TracedItem* field = Named(dialog, QStringLiteral("txtFileName"));
    return field && screen.Click(field->rect.center()) && screen.Key(QStringLiteral("ctrl+a"))
           && screen.Type(QStringLiteral("C:") + QString(hostPath).replace(QLatin1Char('/'), QLatin1Char('\\')))
           && screen.Key(QStringLiteral("Return"));
}

// The main window once the caret stands in that column of the text: the
// text is all there.
testsupport::WindowTest AtColumn(int column)
{
    return [column](const TracedWindow& w) {
        const TracedItem* cell = Named(w, QStringLiteral("LblCc"));
        return w.title.startsWith(QStringLiteral("Brevano Text")) && cell
               && cell->text.simplified() == QStringLiteral("Cc %1").arg(column);
    };
}

// Where the text lies: between the font boxes' bar and the status bar.
QRect TextArea(const TracedWindow& main)
{
    const TracedItem* bar = Named(main, QStringLiteral("CboFontName"));
    const TracedItem* status = Named(main, QStringLiteral("LblPag"));
    if (!bar || !status)
        return {};
    return QRect(QPoint(main.client.left(), bar->rect.bottom() + 6), QPoint(main.client.right(), status->rect.top() - 8));
}

// How wide the dark ink in the area is: from the left end of its lines to
// the right end of the longest.
int InkWidth(const QImage& shot, const QRect& area)
{
    int left = area.right();
    int right = area.left() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(shot.pixel(x, y)) < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right - left;
}

// A long paragraph of short words, which wraps into several lines.
QString Paragraph()
{
    QStringList words;
    for (int i = 0; i < 40; ++i)
        words << QStringLiteral("parola");
    return words.join(QLatin1Char(' '));
}

// Starts the editor with the file, or with a new text that the user types,
// and waits until it shows the whole text; the width of its ink, or -1.
int StartAndMeasure(ProgramScreen& screen, const QString& file, const QString& text)
{
    if (file.isEmpty()) {
        EXPECT_TRUE(screen.Start(QStringLiteral("text")));
        const auto start = screen.WaitForWindow(testsupport::Showing(QStringLiteral("Crea un nuovo testo")));
        EXPECT_TRUE(start) << screen.Output().toStdString();
        if (!start)
            return -1;
        EXPECT_TRUE(screen.Click(*start, QStringLiteral("button"), QStringLiteral("Crea un nuovo testo")));
        EXPECT_TRUE(screen.Click(*start, QStringLiteral("button"), QStringLiteral("OK")));
        EXPECT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("NuovoTesto"))));
        screen.Type(text);
    } else {
        EXPECT_TRUE(screen.Start(QStringLiteral("text"), {file}));
        EXPECT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("Lettera"))));
        screen.Key(QStringLiteral("ctrl+End"));
    }
    const auto window = screen.WaitForWindow(AtColumn(int(text.size()) + 1), 60000);
    EXPECT_TRUE(window) << screen.Keep(QStringLiteral("typed")).toStdString();
    if (!window)
        return -1;
    const QRect area = TextArea(*window);
    // The area shows the whole paragraph once its ink stops changing.
    QImage last;
    const QImage shot = screen.WaitForScreen([&](const QImage& now) {
        const bool same = !last.isNull() && now.copy(area) == last.copy(area);
        last = now;
        return same && InkWidth(now, area) > 0;
    });
    EXPECT_FALSE(shot.isNull()) << screen.Keep(QStringLiteral("ink")).toStdString();
    return shot.isNull() ? -1 : InkWidth(shot, area);
}

TEST(TextScreenTest, ANewTextWrapsAtThePageWidthBeforeSavingAndOnceOpenedAgain)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Lettera.rtf"));
    const QString text = Paragraph();
    int before = -1;
    {
        ProgramScreen screen;
        if (!screen.Available())
            GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
        before = StartAndMeasure(screen, QString(), text);
        ASSERT_GT(before, 0);
        // A new text wraps at the page's width, 300 pixels.
        EXPECT_LE(before, 300) << screen.Keep(QStringLiteral("new")).toStdString();
        EXPECT_GT(before, 200);
        ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+s")));
        const auto save = screen.WaitForWindow([](const TracedWindow& w) {
            return w.title.contains(QStringLiteral("Scegli un nuovo nome")) && Named(w, QStringLiteral("txtFileName"));
        });
        ASSERT_TRUE(save) << screen.Keep(QStringLiteral("save")).toStdString();
        ASSERT_TRUE(ChooseFile(screen, *save, file));
        ASSERT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("Lettera.rtf"))))
            << screen.Keep(QStringLiteral("saved")).toStdString();
        ASSERT_TRUE(QFile::exists(file));
    }
    ProgramScreen again;
    const int after = StartAndMeasure(again, file, text);
    EXPECT_NEAR(after, before, 4) << again.Keep(QStringLiteral("reopened")).toStdString();
}

TEST(TextScreenTest, TheCharacterDialogNamesTheFontTheTextAsksFor)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    // A font no machine has: the system draws another in its place.
    const QString font = QStringLiteral("Brevano Assente");
    const QString file = screen.Folder(QStringLiteral("doc")) + QStringLiteral("/Assente.rtf");
    QFile rtf(file);
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss " + font.toLatin1() + ";}}\\f0\\fs24 Prova\\par}");
    rtf.close();
    ASSERT_TRUE(screen.Start(QStringLiteral("text"), {file}));
    ASSERT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("Assente.rtf")))) << screen.Output().toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(screen.Key(QStringLiteral("F2")));
    const auto dialog = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Carattere")));
    ASSERT_TRUE(dialog) << screen.Keep(QStringLiteral("dialog")).toStdString();
    const TracedItem* name = Named(*dialog, QStringLiteral("txtFontName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, font);
    const TracedItem* note = Named(*dialog, QStringLiteral("lblSubstitute"));
    ASSERT_NE(note, nullptr) << screen.Keep(QStringLiteral("dialog")).toStdString();
    EXPECT_TRUE(note->text.startsWith(QStringLiteral("Carattere non installato"))) << note->text.toStdString();
    ASSERT_TRUE(screen.Click(*dialog, QStringLiteral("button"), QStringLiteral("Annulla")));
    EXPECT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Carattere"))));
}

// With no print queue "Stampa" opens its window, whose preview shows, and
// the printout goes into a PDF file that the user names.
TEST(TextScreenTest, WithoutAPrintQueueTheTextPrintsIntoAPdfFileTheUserNames)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // No print server answers: the machine has no print queue.
    screen.Environment().insert(QStringLiteral("CUPS_SERVER"),
                                screen.Folder(QStringLiteral("cups")) + QStringLiteral("/nessuno"));
    const QString folder = screen.Folder(QStringLiteral("doc"));
    QFile rtf(folder + QStringLiteral("/Lettera.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write("{\\rtf1\\ansi Una lettera da stampare\\par}");
    rtf.close();
    ASSERT_TRUE(screen.Start(QStringLiteral("text"), {rtf.fileName()}));
    ASSERT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("Lettera.rtf"))))
        << screen.Output().toStdString();

    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+p")));
    const auto isPrintWindow = [](const TracedWindow& w) { return w.title == QStringLiteral("Stampa") && w.Framed(); };
    const auto print = screen.WaitForWindow(isPrintWindow);
    ASSERT_TRUE(print) << screen.Keep(QStringLiteral("print")).toStdString();
    // The window sizes itself: a fixed frame, before the preview and with it.
    EXPECT_FALSE(print->SizingBorder()) << screen.Keep(QStringLiteral("print")).toStdString();
    const TracedItem* view = Named(*print, QStringLiteral("btnView"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(screen.Click(view->rect.center()));
    const auto preview = screen.WaitForWindow([&](const TracedWindow& w) {
        return isPrintWindow(w) && Named(w, QStringLiteral("cmdNext")) && Named(w, QStringLiteral("fraPreview"));
    });
    ASSERT_TRUE(preview) << screen.Keep(QStringLiteral("preview")).toStdString();
    EXPECT_GT(Named(*preview, QStringLiteral("fraPreview"))->rect.height(), 100);
    EXPECT_TRUE(preview->client.contains(Named(*preview, QStringLiteral("fraPreview"))->rect))
        << screen.Keep(QStringLiteral("preview")).toStdString();
    EXPECT_FALSE(preview->SizingBorder()) << screen.Keep(QStringLiteral("preview")).toStdString();

    const TracedItem* printButton = Named(*preview, QStringLiteral("cmdPrint"));
    ASSERT_NE(printButton, nullptr);
    // A click that comes while the preview is still drawing may be lost, as
    // for a user, who clicks again; once the file box shows, it holds the
    // preview's clicks.
    const auto isSaveBox = [](const TracedWindow& w) {
        return w.title == QStringLiteral("Stampa su file PDF") && Named(w, QStringLiteral("txtFileName"));
    };
    std::optional<TracedWindow> save;
    for (int attempt = 0; attempt < 4 && !save; ++attempt) {
        ASSERT_TRUE(screen.Click(printButton->rect.center()));
        save = screen.WaitForWindow(isSaveBox, 10000);
    }
    ASSERT_TRUE(save) << screen.Keep(QStringLiteral("save")).toStdString();
    // The type gives the extension.
    ASSERT_TRUE(ChooseFile(screen, *save, folder + QStringLiteral("/Stampata")));
    EXPECT_TRUE(screen.WaitForNoWindow(isPrintWindow)) << screen.Keep(QStringLiteral("printed")).toStdString();

    QProcess text;
    text.start(pdftotext, {folder + QStringLiteral("/Stampata.pdf"), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Una lettera da stampare")));
}

// Starts the editor on a file of the run that holds the bytes; whether its
// window shows the file.
bool StartOn(ProgramScreen& screen, const QString& name, const QByteArray& bytes)
{
    QFile file(screen.Folder(QStringLiteral("doc")) + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return screen.Start(QStringLiteral("text"), {file.fileName()})
           && screen.WaitForWindow(testsupport::Titled(name)).has_value();
}

// A text opened through the file dialog, after the question about the
// changes of the one shown, takes the typing at once: the focus the window
// gives back goes to the new text.
TEST(TextScreenTest, ATextOpenedThroughTheDialogTakesTheTypingAtOnce)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QByteArray paragraphs = QByteArray("\\pard {\\b grassetto} e testo normale\\par\n").repeated(400);
    ASSERT_TRUE(StartOn(screen, QStringLiteral("Primo.rtf"), "{\\rtf1\\ansi " + paragraphs + "}"))
        << screen.Output().toStdString();
    const QString second = screen.Folder(QStringLiteral("doc")) + QStringLiteral("/Secondo.rtf");
    QFile file(second);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1\\ansi secondo " + paragraphs + "}");
    file.close();
    ASSERT_TRUE(screen.Type(QStringLiteral("x")));
    ASSERT_TRUE(screen.WaitForWindow(AtColumn(2))) << screen.Keep(QStringLiteral("typed")).toStdString();

    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+F12")));
    const auto open = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title.contains(QStringLiteral("Scegli il testo da aprire")) && Named(w, QStringLiteral("txtFileName"));
    });
    ASSERT_TRUE(open) << screen.Keep(QStringLiteral("dialog")).toStdString();
    ASSERT_TRUE(ChooseFile(screen, *open, second));
    const auto question = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QStringLiteral("Brevano Text") && w.Find(QStringLiteral("button"), QStringLiteral("No"));
    });
    ASSERT_TRUE(question) << screen.Keep(QStringLiteral("question")).toStdString();
    ASSERT_TRUE(screen.Click(*question, QStringLiteral("button"), QStringLiteral("No")));
    ASSERT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("Secondo.rtf"))))
        << screen.Keep(QStringLiteral("opened")).toStdString();

    // Typed at once, without a click into the text, the letter goes in.
    ASSERT_TRUE(screen.Type(QStringLiteral("z")));
    EXPECT_TRUE(screen.WaitForWindow(AtColumn(2))) << screen.Keep(QStringLiteral("typed again")).toStdString();
}

// On a long text the status bar's cells say numbers of four digits whole:
// the paragraph and the column at the end of the text, and a selection
// from there to the top.
TEST(TextScreenTest, TheStatusBarSaysNumbersOfFourDigitsWhole)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    ASSERT_TRUE(StartOn(screen, QStringLiteral("Lungo.txt"),
                        QByteArray("riga\n").repeated(1499) + QByteArray("parola ").repeated(180).trimmed()))
        << screen.Output().toStdString();

    const auto cellsShowing = [](const QStringList& texts) {
        return [texts](const TracedWindow& w) {
            for (const QString& text : texts) {
                const QString name = text.section(QLatin1Char('='), 0, 0);
                const TracedItem* cell = Named(w, name);
                if (!cell || cell->text.simplified() != text.section(QLatin1Char('='), 1))
                    return false;
            }
            return true;
        };
    };
    const auto expectWhole = [&](const TracedWindow& main) {
        for (const char* name : {"LblPag", "LblSez", "LblRi", "LblCc", "LblSel"}) {
            const TracedItem* cell = Named(main, QLatin1String(name));
            ASSERT_NE(cell, nullptr) << name;
            EXPECT_FALSE(cell->cut) << name << " \"" << cell->text.toStdString() << "\" is cut: "
                                    << screen.Keep(QStringLiteral("stato")).toStdString();
            EXPECT_TRUE(main.client.contains(cell->rect)) << name;
        }
    };
    // A key that lands while the long text is still being put in its
    // control can be lost to it; going to the end twice is harmless.
    std::optional<TracedWindow> atEnd;
    for (int attempt = 0; attempt < 3 && !atEnd; ++attempt) {
        ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+End")));
        atEnd = screen.WaitForWindow(
            cellsShowing({QStringLiteral("LblSez=Par 1500"), QStringLiteral("LblCc=Cc 1260")}), 30000);
    }
    ASSERT_TRUE(atEnd) << screen.Keep(QStringLiteral("fine")).toStdString();
    expectWhole(*atEnd);

    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+shift+Home")));
    const auto selected = screen.WaitForWindow(cellsShowing({QStringLiteral("LblSel=Sel 1500 : 1260")}));
    ASSERT_TRUE(selected) << screen.Keep(QStringLiteral("selezione")).toStdString();
    expectWhole(*selected);
}
// The print window's margin boxes hold their values whole, as the window
// shows them and as the user types one of two digits.
TEST(TextScreenTest, ThePrintWindowsMarginBoxesHoldTheirValuesWhole)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    ASSERT_TRUE(StartOn(screen, QStringLiteral("Lettera.rtf"), "{\\rtf1\\ansi Una lettera da stampare\\par}"))
        << screen.Output().toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+p")));
    const auto isPrintWindow = [](const TracedWindow& w) {
        const TracedItem* left = Named(w, QStringLiteral("Text3"));
        return w.title == QStringLiteral("Stampa") && left && !left->text.isEmpty();
    };
    const auto print = screen.WaitForWindow(isPrintWindow);
    ASSERT_TRUE(print) << screen.Keep(QStringLiteral("stampa")).toStdString();
    const auto expectWhole = [&](const TracedWindow& window) {
        const TracedItem* frame = Named(window, QStringLiteral("Frame2"));
        ASSERT_NE(frame, nullptr);
        for (const char* name : {"Text3", "Text4", "Text5", "Text6", "lblText3", "lblText4", "lblText5", "lblText6"}) {
            const TracedItem* item = Named(window, QLatin1String(name));
            ASSERT_NE(item, nullptr) << name;
            EXPECT_FALSE(item->cut || item->scrolls) << name << " \"" << item->text.toStdString() << "\" is cut: "
                                                     << screen.Keep(QStringLiteral("margini")).toStdString();
            EXPECT_TRUE(frame->rect.contains(item->rect)) << name;
        }
    };
    expectWhole(*print);

    ASSERT_TRUE(screen.Click(Named(*print, QStringLiteral("Text3"))->rect.center()));
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(screen.Type(QStringLiteral("12,70")));
    const auto typed = screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* left = Named(w, QStringLiteral("Text3"));
        return w.title == QStringLiteral("Stampa") && left && left->text == QStringLiteral("12,70");
    });
    ASSERT_TRUE(typed) << screen.Keep(QStringLiteral("scritto")).toStdString();
    expectWhole(*typed);
}
// The find window is a fixed frame: the window manager draws no sizing
// border along its foot, whose line would run under the window's buttons.
TEST(TextScreenTest, TheFindWindowHasNoSizingBorder)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    ASSERT_TRUE(StartOn(screen, QStringLiteral("Lettera.rtf"), "{\\rtf1\\ansi Una lettera\\par}"))
        << screen.Output().toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+f")));
    const auto find = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QStringLiteral("Trova") && w.Framed();
    });
    ASSERT_TRUE(find) << screen.Keep(QStringLiteral("trova")).toStdString();
    EXPECT_FALSE(find->SizingBorder()) << screen.Keep(QStringLiteral("trova")).toStdString();
}

QByteArray Png(QRgb colour)
{
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// The middle of the screen's pixels of exactly that colour; null when none.
QPoint MiddleOf(const QImage& shot, QRgb colour)
{
    QRect found;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                found |= QRect(x, y, 1, 1);
    return found.isEmpty() ? QPoint() : found.center();
}

// A picture embedded in a text opens, after the user's yes, in the program
// the desktop has for pictures; what that program saves shows in the text,
// and closing the editor offers to save it.
TEST(TextScreenTest, AnEmbeddedPictureOpensInTheDesktopsProgramAndComesBackChanged)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    // Colours no part of the window wears.
    const QRgb red = qRgb(201, 13, 77);
    const QRgb blue = qRgb(17, 61, 203);
    const QString doc = screen.Folder(QStringLiteral("doc"));
    const QString file = doc + QStringLiteral("/Oggetto.rtf");
    {
        QFile rtf(file);
        ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
        rtf.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Prima "
                  + platform::richtext::EmbeddedObject{QStringLiteral("foto.png"), Png(red)}.Group() + " dopo\\par}");
        QFile picture(doc + QStringLiteral("/blu.png"));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write(Png(blue));
    }

    // The desktop's only program for pictures copies the blue picture over
    // the file it is given, as an editor saves.
    screen.HideTheMachinesPrograms();
    ASSERT_TRUE(screen.AddDesktopProgram(QStringLiteral("disegno"), "cp '" + doc.toUtf8() + "/blu.png' \"$1\"\n",
                                         QStringLiteral("image/png")));

    ASSERT_TRUE(screen.Start(QStringLiteral("text"), {file}));
    const auto main = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Oggetto.rtf")));
    ASSERT_TRUE(main) << screen.Output().toStdString();
    const QRect area = TextArea(*main);
    ASSERT_FALSE(area.isEmpty());
    QPoint object;
    screen.WaitForScreen([&](const QImage& shot) {
        object = MiddleOf(shot.copy(area), red);
        return !object.isNull();
    });
    ASSERT_FALSE(object.isNull()) << screen.Keep(QStringLiteral("shown")).toStdString();
    object += area.topLeft();
    ASSERT_TRUE(screen.Screen().DoubleClick(object));
    const auto ask = screen.WaitForWindow(
        [](const TracedWindow& w) { return w.modal && w.Shows(QStringLiteral("Consentire?")); });
    ASSERT_TRUE(ask) << screen.Keep(QStringLiteral("ask")).toStdString();
    EXPECT_TRUE(ask->Shows(QStringLiteral("L'oggetto foto.png verrà aperto con il programma disegno")));
    ASSERT_TRUE(screen.Click(*ask, QStringLiteral("button"), QStringLiteral("Sì")));

    // The text shows the new picture where the old one stood.
    const QImage changed = screen.WaitForScreen([&](const QImage& shot) {
        return (shot.pixel(object) & 0xFFFFFF) == (blue & 0xFFFFFF);
    });
    ASSERT_FALSE(changed.isNull()) << screen.Keep(QStringLiteral("changed")).toStdString();
    EXPECT_TRUE(MiddleOf(changed.copy(area), red).isNull());

    // The window manager closes the window that has the focus.
    ASSERT_TRUE(screen.WaitForActive([](const TracedWindow& w) {
        return !w.modal && w.title.startsWith(QStringLiteral("Brevano Text"));
    })) << "the editor does not come in front: " << screen.Keep(QStringLiteral("front")).toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("alt+F4")));
    const auto save = screen.WaitForWindow(
        [](const TracedWindow& w) { return w.modal && w.Shows(QStringLiteral("Vuoi memorizzare i cambiamenti")); });
    ASSERT_TRUE(save) << screen.Keep(QStringLiteral("quit")).toStdString();
    ASSERT_TRUE(screen.Click(*save, QStringLiteral("button"), QStringLiteral("Sì")));
    ASSERT_TRUE(screen.WaitForEnd()) << screen.Keep(QStringLiteral("end")).toStdString();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    platform::richtext::EmbeddedObject back;
    ASSERT_TRUE(platform::richtext::EmbeddedObject::FromRtf(saved.readAll(), back));
    EXPECT_EQ(back.name, QStringLiteral("foto.png"));
    EXPECT_EQ(back.bytes, Png(blue));
}

// The plain text of a page part of an RTF file; "" when it has none.
QString PartOf(const QByteArray& rtf, const QString& kind)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    platform::richtext::RtfReader::ReadDocument(rtf, cursor);
    const QByteArray part = platform::richtext::PagePartsOf(document).parts.value(kind).toByteArray();
    if (part.isEmpty())
        return {};
    QTextDocument text;
    QTextCursor inPart(&text);
    platform::richtext::RtfReader::ReadDocument(part, inPart);
    return text.toPlainText();
}

// Starts the editor on a report with a header and a footer (the file's
// path in `file`); its main window once the bands show the two parts.
std::optional<TracedWindow> OpenReport(ProgramScreen& screen, QString& file)
{
    file = screen.Folder(QStringLiteral("doc")) + QStringLiteral("/Relazione.rtf");
    QFile rtf(file);
    if (!rtf.open(QIODevice::WriteOnly))
        return std::nullopt;
    rtf.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\sectd"
              "{\\header \\pard\\f0\\fs24 Relazione annuale\\par}"
              "{\\footer \\pard\\f0\\fs24 Pagina {\\field{\\*\\fldinst PAGE }{\\fldrslt 1}}\\par}"
              "\\pard\\f0\\fs24 Il corpo della relazione.\\par}");
    rtf.close();
    if (!screen.Start(QStringLiteral("text"), {file}))
        return std::nullopt;
    return screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* footer = Named(w, QStringLiteral("txtFooter"));
        return w.title.contains(QStringLiteral("Relazione.rtf")) && footer && !footer->text.isEmpty();
    });
}

// A text's header shows above it and its footer below it, each in a band
// under its grey caption; the footer edited there is saved with the text.
TEST(TextScreenTest, TheHeaderAndFooterShowInBandsAndAnEditedFooterIsSaved)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    QString file;
    const auto main = OpenReport(screen, file);
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("open")).toStdString() << screen.Output().toStdString();
    const TracedItem* header = Named(*main, QStringLiteral("txtHeader"));
    const TracedItem* footer = Named(*main, QStringLiteral("txtFooter"));
    const TracedItem* body = Named(*main, QStringLiteral("ATX3h"));
    ASSERT_TRUE(header && footer && body);
    EXPECT_EQ(header->text, QStringLiteral("Relazione annuale"));
    EXPECT_EQ(footer->text, QStringLiteral("Pagina 1"));
    EXPECT_EQ(body->text, QStringLiteral("Il corpo della relazione."));
    // Above the text and below it, starting where it starts.
    EXPECT_LT(header->rect.bottom(), body->rect.top());
    EXPECT_GT(footer->rect.top(), body->rect.bottom());
    EXPECT_EQ(header->rect.left(), footer->rect.left());
    for (const char* name : {"lblHeader", "lblFooter"}) {
        const TracedItem* caption = Named(*main, QLatin1String(name));
        ASSERT_NE(caption, nullptr) << name;
        EXPECT_FALSE(caption->cut) << name;
        EXPECT_GE(caption->rect.left(), header->rect.left()) << name;
    }
    EXPECT_EQ(Named(*main, QStringLiteral("lblHeader"))->text, QStringLiteral("Intestazione"));
    EXPECT_EQ(Named(*main, QStringLiteral("lblFooter"))->text, QStringLiteral("Piè di pagina"));
    // The header's line is drawn in its band.
    const QImage shown = screen.WaitForScreen([&](const QImage& shot) { return InkWidth(shot, header->rect) > 20; });
    EXPECT_FALSE(shown.isNull()) << screen.Keep(QStringLiteral("header")).toStdString();

    // The user writes at the end of the footer and saves.
    ASSERT_TRUE(screen.Click(footer->rect.center()));
    ASSERT_TRUE(screen.Key(QStringLiteral("End")));
    ASSERT_TRUE(screen.Type(QStringLiteral(" di tre")));
    const auto edited = screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* footer = Named(w, QStringLiteral("txtFooter"));
        return footer && footer->text == QStringLiteral("Pagina 1 di tre");
    });
    ASSERT_TRUE(edited) << screen.Keep(QStringLiteral("typed")).toStdString();
    EXPECT_EQ(Named(*edited, QStringLiteral("ATX3h"))->text, QStringLiteral("Il corpo della relazione."));
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+s")));
    // Saved, the editor closes without asking.
    ASSERT_TRUE(screen.Key(QStringLiteral("alt+F4")));
    ASSERT_TRUE(screen.WaitForEnd()) << screen.Keep(QStringLiteral("quit")).toStdString();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray rtf = saved.readAll();
    EXPECT_EQ(PartOf(rtf, QStringLiteral("footer")), QStringLiteral("Pagina 1 di tre"));
    EXPECT_EQ(PartOf(rtf, QStringLiteral("header")), QStringLiteral("Relazione annuale"));
}

// A plain text written by a desktop's editor is UTF-8: it shows as written,
// and a character the code page cannot hold is saved as it was, not as "?".
TEST(TextScreenTest, APlainTextInUtf8ShowsAsWrittenAndKeepsItsCharactersWhenSaved)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    QFile txt(screen.Folder(QStringLiteral("doc")) + QStringLiteral("/Nota.txt"));
    ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
    txt.write(QStringLiteral("Perch\u00E9 \u03A9").toUtf8());
    txt.close();
    ASSERT_TRUE(screen.Start(QStringLiteral("text"), {txt.fileName()}));
    ASSERT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("Nota.txt"))))
        << screen.Output().toStdString();
    // Eight characters, not the ten that the bytes make in the code page.
    screen.Key(QStringLiteral("ctrl+End"));
    ASSERT_TRUE(screen.WaitForWindow(AtColumn(9), 60000)) << screen.Keep(QStringLiteral("read")).toStdString();
    ASSERT_TRUE(screen.Type(QStringLiteral("!")));
    ASSERT_TRUE(screen.WaitForWindow(AtColumn(10))) << screen.Keep(QStringLiteral("typed")).toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+s")));
    // Saved once the file holds the new text, in UTF-8 after its mark.
    QByteArray saved;
    EXPECT_TRUE(screen.WaitForWindow([&](const TracedWindow&) {
        if (txt.open(QIODevice::ReadOnly)) {
            saved = txt.readAll();
            txt.close();
        }
        return saved.startsWith(QByteArray("\xEF\xBB\xBF") + QStringLiteral("Perch\u00E9 \u03A9!").toUtf8());
    })) << saved.toHex().toStdString() << screen.Keep(QStringLiteral("saved")).toStdString();
}

} // namespace

namespace {

// The smallest rectangle holding the pixels of about the colour inside the
// area of the shot.
QRect AreaOf(const QImage& shot, const QRect& inside, QRgb colour)
{
    QRect area;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) < 40 && std::abs(qGreen(p) - qGreen(colour)) < 40
                && std::abs(qBlue(p) - qBlue(colour)) < 40)
                area |= QRect(x, y, 1, 1);
        }
    return area;
}

} // namespace

TEST(TextScreenTest, AnEnhancedMetafileShowsDrawnAtItsSize)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Shown at twice its size, 400 x 300 pixels; a damaged copy after it
    // shows the grey placeholder.
    const QByteArray emf = emf_bytes::ShapesAndText();
    QFile file(folder.filePath(QStringLiteral("Disegno.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 Disegno:\\par {\\pict\\emfblip\\picwgoal6000\\pichgoal4500 " + emf.toHex()
               + "}\\par Rovinato: {\\pict\\emfblip\\picwgoal1500\\pichgoal750 " + emf.left(200).toHex() + "}\\par}");
    file.close();

    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    ASSERT_TRUE(screen.Start(QStringLiteral("text"), {file.fileName()}));
    const auto main = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Disegno.rtf")));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("metafile")).toStdString();
    const QRect text = TextArea(*main);
    ASSERT_FALSE(text.isEmpty());
    const QImage shot = screen.WaitForScreen([&text](const QImage& shown) {
        return !AreaOf(shown, text, qRgb(255, 0, 0)).isEmpty() && !AreaOf(shown, text, qRgb(0, 160, 0)).isEmpty();
    });
    ASSERT_FALSE(shot.isNull()) << screen.Keep(QStringLiteral("metafile")).toStdString();
    const QRect red = AreaOf(shot, text, qRgb(255, 0, 0));
    const QRect green = AreaOf(shot, text, qRgb(0, 160, 0));
    EXPECT_NEAR(red.width(), 160, 6) << screen.Keep(QStringLiteral("metafile")).toStdString();
    EXPECT_NEAR(red.height(), 160, 6);
    EXPECT_NEAR(green.center().x() - red.center().x(), 200, 6);
    EXPECT_NEAR(green.center().y(), red.center().y(), 4);
    // The placeholder below the drawing: 100 x 50 pixels, light grey inside
    // its frame and crossing lines (the letters' edges add a few more).
    const QRect below(QPoint(text.left(), red.bottom() + 1), text.bottomRight());
    int grey = 0;
    for (int y = below.top(); y <= below.bottom(); ++y)
        for (int x = below.left(); x <= below.right(); ++x)
            grey += shot.pixel(x, y) == qRgb(0xE0, 0xE0, 0xE0);
    EXPECT_GT(grey, 98 * 48 * 9 / 10) << screen.Keep(QStringLiteral("placeholder")).toStdString();
    EXPECT_LT(grey, 98 * 48 + 300);
}

// With the caret in the header, Trova searches the header, and the
// commands that put a page break, a file, an object or a formula into the
// text show disabled in the menu in place of acting on the text unseen.
TEST(TextScreenTest, InTheHeaderFindSearchesItAndTheCommandsOfTheTextAloneShowDisabled)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    QString file;
    const auto main = OpenReport(screen, file);
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("open")).toStdString() << screen.Output().toStdString();
    // The menu: the picture goes into the header, the rest of the menu shows
    // greyed. (A click that only brings the window forward is given again.)
    const QStringList off = {QStringLiteral("&Interruzione di pagina  "), QStringLiteral("&Testo"),
                             QStringLiteral("&Oggetto OLE..."), QStringLiteral("&Formula...")};
    const auto darkest = [](const QImage& shot, const QRect& rect) {
        int least = 255;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                least = std::min(least, qGray(shot.pixel(x, y)));
        return least;
    };
    bool shown = false;
    for (int attempt = 0; attempt < 4 && !shown; ++attempt) {
        if (attempt > 0) {
            ASSERT_TRUE(screen.Key(QStringLiteral("Escape")));
        }
        ASSERT_TRUE(screen.Click(Named(*main, QStringLiteral("txtHeader"))->rect.center()));
        ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+Home")));
        ASSERT_TRUE(screen.Key(QStringLiteral("alt+c")));
        const auto menu = screen.WaitForWindow([](const TracedWindow& w) {
            return w.Find(QStringLiteral("menuitem"), QStringLiteral("Imma&gine"))
                   && w.Find(QStringLiteral("menuitem"), QStringLiteral("&Formula..."));
        });
        ASSERT_TRUE(menu) << screen.Keep(QStringLiteral("menu")).toStdString();
        // Black words for the picture, grey ones for the rest.
        shown = !screen
                     .WaitForScreen(
                         [&](const QImage& shot) {
                             if (darkest(shot, menu->Find(QStringLiteral("menuitem"), QStringLiteral("Imma&gine"))->rect) > 80)
                                 return false;
                             for (const QString& entry : off) {
                                 const TracedItem* item = menu->Find(QStringLiteral("menuitem"), entry);
                                 if (!item || darkest(shot, item->rect) < 110)
                                     return false;
                             }
                             return true;
                         },
                         5000)
                     .isNull();
    }
    EXPECT_TRUE(shown) << screen.Keep(QStringLiteral("menu")).toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("Escape")));

    // Trova finds the word of the header, which the typing then replaces.
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+f")));
    const auto find = screen.WaitForWindow([](const TracedWindow& w) { return w.title == QStringLiteral("Trova"); });
    ASSERT_TRUE(find) << screen.Keep(QStringLiteral("trova")).toStdString();
    ASSERT_TRUE(screen.Type(QStringLiteral("annuale")));
    ASSERT_TRUE(screen.Click(*find, QStringLiteral("button"), QStringLiteral("Cerca")));
    ASSERT_TRUE(screen.WaitForNoWindow([](const TracedWindow& w) { return w.title == QStringLiteral("Trova"); }))
        << screen.Keep(QStringLiteral("cerca")).toStdString();
    ASSERT_TRUE(screen.Type(QStringLiteral("finale")));
    const auto replaced = screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* header = Named(w, QStringLiteral("txtHeader"));
        return header && header->text == QStringLiteral("Relazione finale");
    });
    ASSERT_TRUE(replaced) << screen.Keep(QStringLiteral("sostituita")).toStdString();
    EXPECT_EQ(Named(*replaced, QStringLiteral("ATX3h"))->text, QStringLiteral("Il corpo della relazione."));
    // The key of a page break puts none into the header: what is typed
    // next goes on on the same line.
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+Return")));
    ASSERT_TRUE(screen.Type(QStringLiteral("!")));
    const auto typed = screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* header = Named(w, QStringLiteral("txtHeader"));
        return header && header->text.startsWith(QStringLiteral("Relazione finale")) && header->text.endsWith(QLatin1Char('!'));
    });
    ASSERT_TRUE(typed) << screen.Keep(QStringLiteral("interruzione")).toStdString();
    EXPECT_EQ(Named(*typed, QStringLiteral("txtHeader"))->text, QStringLiteral("Relazione finale!"));
    for (const TracedWindow& w : screen.Windows())
        EXPECT_FALSE(w.Shows(QStringLiteral("non è stato trovato"))) << screen.Keep(QStringLiteral("messaggio")).toStdString();
}

// Text typed after an object inserted into an Arial text is Arial too: the
// font box says so, and so does the saved file, which names no other font.
TEST(EditorsSecondPass, TextTypedAfterAnOleObjectKeepsTheFontAroundIt)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString doc = screen.Folder(QStringLiteral("doc"));
    const QString file = doc + QStringLiteral("/Lettera.rtf");
    {
        QFile rtf(file);
        ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
        rtf.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 Prima\\par}");
        QFile object(doc + QStringLiteral("/tabella.xls"));
        ASSERT_TRUE(object.open(QIODevice::WriteOnly));
        object.write("dati della tabella");
    }
    ASSERT_TRUE(screen.Start(QStringLiteral("text"), {file}));
    ASSERT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("Lettera.rtf")))) << screen.Output().toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+End")));
    ASSERT_TRUE(screen.ChooseMenuItem(QStringLiteral("c"), QStringLiteral("&Oggetto OLE...")));
    const auto dialog = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Scegli un file da inserire come oggetto OLE")));
    ASSERT_TRUE(dialog) << screen.Keep(QStringLiteral("file")).toStdString();
    ASSERT_TRUE(ChooseFile(screen, *dialog, doc + QStringLiteral("/tabella.xls")));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(dialog->title)));
    ASSERT_TRUE(screen.Type(QStringLiteral(" dopo")));
    // "Prima", the object and " dopo": the caret in column 12.
    const auto typed = screen.WaitForWindow(AtColumn(12));
    ASSERT_TRUE(typed) << screen.Keep(QStringLiteral("scritto")).toStdString();
    EXPECT_EQ(Named(*typed, QStringLiteral("CboFontName"))->text, QStringLiteral("Arial"));

    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+s")));
    QByteArray rtf;
    QDeadlineTimer limit(20000);
    while (!(rtf = testsupport::WaitForFile(file)).contains("dopo") && !limit.hasExpired())
        QThread::msleep(100);
    ASSERT_TRUE(rtf.contains("dopo")) << screen.Keep(QStringLiteral("salvato")).toStdString();
    EXPECT_FALSE(rtf.contains("Sans Serif")) << rtf.left(400).toStdString();
    QTextDocument document;
    QTextCursor cursor(&document);
    platform::richtext::RtfReader::ReadDocument(rtf, cursor);
    bool found = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().text().contains(QStringLiteral("dopo")))
                continue;
            found = true;
            EXPECT_EQ(it.fragment().charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
        }
    }
    EXPECT_TRUE(found);
}
