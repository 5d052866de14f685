// The slide-show program as a user meets it, on a virtual screen with a
// window manager: the built program, driven with the real pointer and keys,
// what shows read from the screen and from the windows' trace.
#include "tests/show/ShowScreen.h"

#include "model/classMxObjText.h"
#include "model/classPlyDocument.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace showscreen;

// A longer text typed in the text dialog gets a box that shows it whole, on
// the slide, in the slide's test run and in the file that the previews and
// the presentation runs read; the text stays selected, with its grips.
TEST_F(ShowScreenTest, ALongerTextGetsABoxThatShowsItWhole)
{
    // The text stands 160 pixels from the slide's right edge.
    const QString slide = WriteSlide(480 * kTpp);
    StartOn(slide);
    const QRect onScreen = SlideOn(m_screen.Grab());
    const QRect before = Ink(m_screen.Grab(), onScreen, kNavy);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(m_screen.Screen().DoubleClick(before.center()));

    const auto dialog = m_screen.WaitForWindow(testsupport::Titled(QStringLiteral("Proprietà - Testo")));
    ASSERT_TRUE(dialog) << m_screen.Keep(QStringLiteral("senza-dialogo")).toStdString();
    // One blank between the words of the title.
    EXPECT_EQ(dialog->title, QStringLiteral("Proprietà - Testo normale"));
    // The box that keeps the focus while a preview plays shows nothing: the
    // dialog's own colour where it stands.
    const TracedItem* holder = Named(*dialog, QStringLiteral("txtFocus"));
    ASSERT_TRUE(holder);
    const QImage shot = m_screen.Grab();
    const QRgb face = shot.pixel(holder->rect.topLeft() - QPoint(4, 0));
    EXPECT_TRUE(AllOf(shot, QRect(holder->rect.topLeft(), QSize(17, 17)), face))
        << m_screen.Keep(QStringLiteral("casella")).toStdString();

    const QString typed = QStringLiteral("Benvenuti nella presentazione del nuovo anno");
    TypeInto(*dialog, QStringLiteral("txtText"), typed);
    ASSERT_TRUE(m_screen.Click(*dialog, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Proprietà - Testo"))));

    // The status bar tells the new box; on the slide the text lies inside it,
    // clear of its edges.
    ASSERT_TRUE(Waited([&] { return Cell(QStringLiteral("pnlStatusMsg")).contains(typed); }))
        << Cell(QStringLiteral("pnlStatusMsg")).toStdString();
    // The box grew past the slide's right edge and moved back onto it.
    const QStringList size = Cell(QStringLiteral("pnlStatusDimension")).split(QLatin1Char('x'));
    ASSERT_EQ(size.size(), 2);
    const QSize grown(size[0].toInt(), size[1].toInt());
    EXPECT_GT(grown.width(), 2500 / kTpp);
    const QStringList place = Cell(QStringLiteral("pnlStatusPosition")).split(QLatin1Char(','));
    ASSERT_EQ(place.size(), 2);
    EXPECT_NEAR(place[0].toInt() + grown.width(), 640, 1); // the cells count whole pixels
    EXPECT_EQ(place[1], QStringLiteral("20"));
    const QRect box(onScreen.topLeft() + QPoint(place[0].toInt(), 20), grown);
    EXPECT_TRUE(onScreen.contains(box));
    QRect after;
    EXPECT_TRUE(m_screen.WaitForScreen([&](const QImage& s) {
        after = Ink(s, onScreen, kNavy);
        return after.width() > before.width() && box.adjusted(1, 1, -1, -1).contains(after);
    }).width()) << "box " << box.width() << "x" << box.height() << ", text " << after.width() << "x" << after.height()
                << " " << m_screen.Keep(QStringLiteral("testo")).toStdString();
    // The text stays selected, its grips (black) round the new box.
    QRect grips;
    EXPECT_TRUE(m_screen.WaitForScreen([&](const QImage& s) {
        grips = Ink(s, onScreen.adjusted(-8, -8, 8, 8), qRgb(0, 0, 0));
        return grips.contains(box.adjusted(2, 2, -2, -2)) && box.adjusted(-8, -8, 8, 8).contains(grips);
    }).width()) << "grips " << grips.x() << "," << grips.y() << " " << grips.width() << "x" << grips.height() << " "
                << m_screen.Keep(QStringLiteral("maniglie")).toStdString();

    // The test run shows the slide in the middle of the screen with the
    // same text.
    ASSERT_TRUE(m_screen.Key(QStringLiteral("F4")));
    const QRect stage((1024 - 640) / 2, (768 - 480) / 2, 640, 480);
    QRect run;
    ASSERT_TRUE(m_screen.WaitForScreen([&](const QImage& s) {
        run = Ink(s, stage, kNavy);
        return Ink(s, QRect(0, 0, 1024, 768), kWhite) == stage && !run.isEmpty();
    }).width()) << m_screen.Keep(QStringLiteral("prova")).toStdString();
    EXPECT_EQ(run.size(), after.size());
    EXPECT_EQ(run.topLeft() - stage.topLeft(), after.topLeft() - onScreen.topLeft());
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Escape")));
    ASSERT_TRUE(Waited([&] { return MainWindowNow().has_value(); }));

    // Saved, the slide keeps the box.
    ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+s")));
    std::shared_ptr<model::classMxObjText> saved;
    ASSERT_TRUE(Waited([&] {
        model::classPlyDocument read;
        read.setFileName(Suite(slide));
        if (!read.Load() || read.Count() < 2)
            return false;
        saved = std::dynamic_pointer_cast<model::classMxObjText>(read.Item(2));
        return saved && saved->Text() == typed;
    }));
    // The cells count whole pixels as the stage draws them.
    EXPECT_EQ(qRound(saved->Width() / double(kTpp)), box.width());
    EXPECT_EQ(qRound(saved->Height() / double(kTpp)), box.height());
    EXPECT_EQ(saved->Left() + saved->Width(), 640 * kTpp);
}

// A picture from another folder: the insert offers the copy, ticked, and
// brings the picture into the slide's folder on OK. The dialog opens in the
// slide's folder.
TEST_F(ShowScreenTest, APictureFromAnotherFolderIsCopiedIntoTheSlidesFolder)
{
    const QString slide = WriteSlide();
    const QString picture = m_screen.Folder(QStringLiteral("altrove")) + QStringLiteral("/sole.bmp");
    QImage orange(60, 40, QImage::Format_RGB32);
    orange.fill(kOrange);
    ASSERT_TRUE(orange.save(picture));
    StartOn(slide);

    ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+i")));
    const auto dialog = m_screen.WaitForWindow(testsupport::Titled(QStringLiteral("Scegli l'immagine da inserire")));
    ASSERT_TRUE(dialog);
    const TracedItem* copy = dialog->Find(QStringLiteral("button"), QStringLiteral("Copia nella cartella di lavoro"));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->enabled);
    EXPECT_TRUE(copy->checked);
    EXPECT_FALSE(copy->cut);
    const TracedItem* name = Named(*dialog, QStringLiteral("txtFileName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, m_work + QLatin1Char('/'));

    TypeInto(*dialog, QStringLiteral("txtFileName"), picture);
    ASSERT_TRUE(m_screen.Click(*dialog, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(Waited([&] { return QFile::exists(m_work + QStringLiteral("/sole.bmp")); }))
        << m_screen.Keep(QStringLiteral("senza-copia")).toStdString();
    EXPECT_TRUE(QFile::exists(picture));
    // The picture stands on the slide at its full size.
    QRect slideArea, ink;
    EXPECT_TRUE(m_screen.WaitForScreen([&](const QImage& s) {
        slideArea = SlideOn(s);
        ink = Ink(s, slideArea, kOrange);
        return slideArea.width() == 640 && ink.size() == QSize(60, 40);
    }).width()) << "slide " << slideArea.width() << "x" << slideArea.height() << ", picture " << ink.width() << "x"
                << ink.height() << " " << m_screen.Keep(QStringLiteral("senza-immagine")).toStdString();
}

// The slide's information and the quick insert work from their tool-bar
// buttons and keys; no line crosses the first tool-bar pictures.
TEST_F(ShowScreenTest, SlideInformationAndQuickInsertOpenFromTheToolBar)
{
    StartOn(WriteSlide());
    auto main = MainWindowNow();
    ASSERT_TRUE(main);
    const TracedItem* info = Tipped(*main, QStringLiteral("Informazioni"));
    const TracedItem* quick = Tipped(*main, QStringLiteral("Inserimento veloce"));
    ASSERT_TRUE(info && quick);
    EXPECT_TRUE(info->enabled);
    EXPECT_TRUE(quick->enabled);

    // Across the middle rows of "Nuovo", "Apri" and "Salva" the pictures
    // show: no row is one colour from the first to the last.
    QRect pictures;
    for (const char* tip : {"Nuovo", "Apri", "Salva"}) {
        const TracedItem* button = Tipped(*main, QString::fromLatin1(tip));
        ASSERT_TRUE(button) << tip;
        pictures |= button->rect;
    }
    const QImage shot = m_screen.Grab();
    for (int y = pictures.center().y() - 4; y <= pictures.center().y() + 4; ++y) {
        const QRect row(pictures.left() + 2, y, pictures.width() - 4, 1);
        EXPECT_FALSE(AllOf(shot, row, shot.pixel(row.topLeft())))
            << "a line at " << y << " " << m_screen.Keep(QStringLiteral("linea")).toStdString();
    }

    ASSERT_TRUE(m_screen.Click(info->rect.center()));
    const auto information = m_screen.WaitForWindow([](const TracedWindow& w) {
        return w.modal && w.title == QLatin1String("Informazioni");
    });
    ASSERT_TRUE(information) << m_screen.Keep(QStringLiteral("senza-informazioni")).toStdString();
    EXPECT_TRUE(information->Shows(m_work));
    ASSERT_TRUE(m_screen.Click(*information, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Informazioni"))));

    ASSERT_TRUE(m_screen.Key(QStringLiteral("F12")));
    EXPECT_TRUE(m_screen.WaitForWindow(testsupport::Titled(QStringLiteral("Inserimento veloce"))))
        << m_screen.Keep(QStringLiteral("senza-inserimento")).toStdString();
}

// The place and size cells follow the size dialog and its undoing, and a
// new slide shows its own background there, not the object of the slide
// before.
TEST_F(ShowScreenTest, TheStatusBarFollowsTheSizeDialogAndTheNextSlide)
{
    StartOn(WriteSlide());
    const QRect text = Ink(m_screen.Grab(), SlideOn(m_screen.Grab()), kNavy);
    ASSERT_TRUE(m_screen.Click(text.center()));
    ASSERT_TRUE(WaitForCell(QStringLiteral("pnlStatusDimension"), QStringLiteral("167x67")));

    MenuCommand(QStringLiteral("alt+p"), QStringLiteral("&Dimensioni..."));
    const auto size = m_screen.WaitForWindow(testsupport::Titled(QStringLiteral("Proprietà - Dimensioni")));
    ASSERT_TRUE(size);
    TypeInto(*size, QStringLiteral("txtLeft"), QStringLiteral("40"));
    TypeInto(*size, QStringLiteral("txtWidth"), QStringLiteral("300"));
    ASSERT_TRUE(m_screen.Click(*size, QStringLiteral("button"), QStringLiteral("OK")));
    // The dialog counts whole pixels: the height may come back a pixel taller.
    EXPECT_TRUE(Waited([&] { return Cell(QStringLiteral("pnlStatusDimension")).startsWith(QStringLiteral("300x")); }))
        << Cell(QStringLiteral("pnlStatusDimension")).toStdString();
    EXPECT_EQ(Cell(QStringLiteral("pnlStatusPosition")), QStringLiteral("40,20"));

    // Undone, the text stands where it stood and nothing is selected: the
    // cells no longer say the undone place and size.
    ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+z")));
    EXPECT_TRUE(WaitForCell(QStringLiteral("pnlStatusPosition"), QString()))
        << Cell(QStringLiteral("pnlStatusPosition")).toStdString();
    EXPECT_EQ(Cell(QStringLiteral("pnlStatusDimension")), QString());
    ASSERT_TRUE(m_screen.WaitForScreen([&](const QImage& shot) {
                            return Ink(shot, SlideOn(shot), kNavy).center() == text.center();
                        }, kWaitMs)
                    .width())
        << m_screen.Keep(QStringLiteral("annullato")).toStdString();

    ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+n")));
    const auto save = m_screen.WaitForWindow(testsupport::Showing(QStringLiteral("Vuoi memorizzare i cambiamenti ?")));
    ASSERT_TRUE(save);
    ASSERT_TRUE(m_screen.Click(*save, QStringLiteral("button"), QStringLiteral("No")));
    const auto ask = m_screen.WaitForWindow(testsupport::Titled(QStringLiteral("Nuovo documento")));
    ASSERT_TRUE(ask);
    ASSERT_TRUE(m_screen.Click(*ask, QStringLiteral("button"), QStringLiteral("OK")));
    EXPECT_TRUE(WaitForCell(QStringLiteral("pnlStatusDimension"), QStringLiteral("640x480")))
        << Cell(QStringLiteral("pnlStatusDimension")).toStdString();
    EXPECT_EQ(Cell(QStringLiteral("pnlStatusPosition")), QStringLiteral("0,0"));
}

// A grip dragged with the mouse sizes the object to where it is let go, and
// the grips come round the new size: the surface keeps the mouse while the
// grips are hidden during the drag.
TEST_F(ShowScreenTest, DraggingAGripSizesTheObject)
{
    StartOn(WriteSlide());
    const QRect onScreen = SlideOn(m_screen.Grab());
    const QRect text = Ink(m_screen.Grab(), onScreen, kNavy);
    ASSERT_TRUE(m_screen.Click(text.center()));
    ASSERT_TRUE(WaitForCell(QStringLiteral("pnlStatusDimension"), QStringLiteral("167x67")));

    // The bottom-right grip's centre: the text is 167 by 67 pixels, 20 from
    // the slide's top and left.
    const QPoint grip = onScreen.topLeft() + QPoint(20 + 167 - 1, 20 + 67 - 1);
    ASSERT_TRUE(m_screen.Screen().Drag(grip, grip + QPoint(100, 60)));
    QSize sized;
    EXPECT_TRUE(Waited([&] {
        const QStringList size = Cell(QStringLiteral("pnlStatusDimension")).split(QLatin1Char('x'));
        sized = size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize();
        return sized.width() > 167 + 80 && sized.height() > 67 + 40;
    })) << Cell(QStringLiteral("pnlStatusDimension")).toStdString() << " "
        << m_screen.Keep(QStringLiteral("maniglia")).toStdString();
    EXPECT_EQ(Cell(QStringLiteral("pnlStatusPosition")), QStringLiteral("20,20"));
    // The grips stand round the new size: black at the bottom-right grip.
    const QPoint moved = onScreen.topLeft() + QPoint(20 + sized.width() - 1, 20 + sized.height() - 1);
    const QRect corner(moved - QPoint(2, 2), QSize(5, 5));
    EXPECT_TRUE(m_screen.WaitForScreen([&](const QImage& shot) { return AllOf(shot, corner, qRgb(0, 0, 0)); }, kWaitMs)
                    .width())
        << m_screen.Keep(QStringLiteral("maniglie")).toStdString();
    // The text stands in its new box as it stood in the old one: centred,
    // not at the box's top-left corner.
    const QRect before(onScreen.topLeft() + QPoint(20, 20), QSize(167, 67));
    const QRect after(before.topLeft(), sized);
    const QPoint offset = text.center() - before.center();
    QPoint now;
    EXPECT_TRUE(m_screen.WaitForScreen([&](const QImage& shot) {
                            const QRect ink = Ink(shot, after, kNavy);
                            now = ink.center() - after.center();
                            return !ink.isEmpty() && (now - offset).manhattanLength() <= 2;
                        }, kWaitMs)
                    .width())
        << "the text stands " << now.x() << "," << now.y() << " from the box's centre: "
        << m_screen.Keep(QStringLiteral("testo-spostato")).toStdString();
}

// A white text shows in the text dialog's preview: the preview stands on a
// background that the text's colour shows on. The dialog is a fixed frame.
TEST_F(ShowScreenTest, AWhiteTextShowsInTheTextDialogsPreview)
{
    StartOn(WriteSlide(300, 0xFFFFFF));
    const QRect onScreen = SlideOn(m_screen.Grab());
    // The text's box: 20 pixels from the slide's top and left, 167 by 67.
    ASSERT_TRUE(m_screen.Screen().DoubleClick(onScreen.topLeft() + QPoint(20 + 83, 20 + 33)));
    const auto dialog = m_screen.WaitForWindow([](const TracedWindow& w) {
        return w.title.startsWith(QStringLiteral("Proprietà - Testo")) && Named(w, QStringLiteral("fraPreview"))
               && w.Framed();
    });
    ASSERT_TRUE(dialog) << m_screen.Keep(QStringLiteral("senza-dialogo")).toStdString();
    // A dialog of a fixed size: no sizing border along its foot.
    EXPECT_FALSE(dialog->SizingBorder()) << m_screen.Keep(QStringLiteral("bordo")).toStdString();
    // The preview's backdrop, 10 and 20 pixels into its frame, 203 by 267:
    // more than one colour in it.
    const QRect preview = QRect(Named(*dialog, QStringLiteral("fraPreview"))->rect.topLeft() + QPoint(10, 20),
                                QSize(203, 267))
                              .adjusted(2, 2, -2, -2);
    EXPECT_TRUE(m_screen.WaitForScreen([&](const QImage& shot) {
                            const QRgb ground = shot.pixel(preview.topLeft() + QPoint(4, 4));
                            return !AllOf(shot, preview, ground);
                        }, kWaitMs)
                    .width())
        << "the preview shows nothing: " << m_screen.Keep(QStringLiteral("anteprima")).toStdString();
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Escape")));
}

// A new slide and a new presentation are proposed in the folder the
// program works in, not in a fixed one.
TEST_F(ShowScreenTest, NewDocumentsAreProposedInTheCurrentFolder)
{
    ASSERT_TRUE(m_screen.Start(QStringLiteral("show")));
    // The naming dialog writes the path as the system does.
    const QString home = m_screen.Home();
    struct Case
    {
        const char* choice;
        QString proposed;
    };
    for (const Case& c : {Case{"Crea una nuova diapositiva", home + QStringLiteral("/Diapo001.ply")},
                          Case{"Crea una nuova presentazione", home + QStringLiteral("/Presentazione001.shw")}}) {
        SCOPED_TRACE(c.choice);
        const auto start = m_screen.WaitForWindow(testsupport::Showing(QStringLiteral("Che cosa vuoi fare?")));
        ASSERT_TRUE(start) << m_screen.Output().toStdString();
        ASSERT_TRUE(m_screen.Click(*start, QStringLiteral("button"), QString::fromUtf8(c.choice)));
        ASSERT_TRUE(m_screen.Click(*start, QStringLiteral("button"), QStringLiteral("OK")));
        const auto ask = m_screen.WaitForWindow(testsupport::Titled(QStringLiteral("Nuovo documento")));
        ASSERT_TRUE(ask);
        const TracedItem* name = Named(*ask, QStringLiteral("txtFileName"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text, c.proposed);
        ASSERT_TRUE(m_screen.Click(*ask, QStringLiteral("button"), QStringLiteral("Annulla")));
        ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Nuovo documento"))));
        // Again from the start: the program ends and starts over.
        m_screen.Process().kill();
        m_screen.WaitForEnd();
        ASSERT_TRUE(m_screen.Start(QStringLiteral("show")));
    }
}

// The open dialog starts where the program works and shows each type's
// whole name.
TEST_F(ShowScreenTest, TheOpenDialogStartsInTheSlidesFolderWithWholeTypeNames)
{
    StartOn(WriteSlide());
    ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+a")));
    const auto dialog = m_screen.WaitForWindow(testsupport::Titled(QStringLiteral("Scegli il documento da aprire")));
    ASSERT_TRUE(dialog);
    const TracedItem* name = Named(*dialog, QStringLiteral("txtFileName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, m_work + QLatin1Char('/'));

    const TracedItem* types = Named(*dialog, QStringLiteral("cboFileType"));
    ASSERT_TRUE(types);
    ASSERT_TRUE(m_screen.Click(types->rect.center()));
    m_screen.Key(QStringLiteral("End"));
    m_screen.Key(QStringLiteral("Return"));
    std::optional<TracedWindow> shown;
    ASSERT_TRUE(Waited([&] {
        shown = m_screen.WaitForWindow(testsupport::Titled(QStringLiteral("Scegli il documento da aprire")), 1000);
        const TracedItem* now = shown ? Named(*shown, QStringLiteral("cboFileType")) : nullptr;
        return now && now->text == QLatin1String("Presentazione Show (*.shw)");
    })) << m_screen.Keep(QStringLiteral("tipi")).toStdString();
    for (const TracedItem& item : shown->items)
        EXPECT_FALSE(item.cut) << item.name.toStdString() << " \"" << item.text.toStdString() << "\"";
    ASSERT_TRUE(m_screen.Click(*shown, QStringLiteral("button"), QStringLiteral("Annulla")));
}

} // namespace

// "Cerca argomento" lists the help's topics, narrows them to those whose
// pages speak of the word typed, and shows the page of the topic chosen in
// the suite's help window, never in a browser of the desktop.
TEST_F(ShowScreenTest, CercaArgomentoFindsTheTopicThatSpeaksOfTheWord)
{
    // The desktop's opener of this run would note what it is given.
    const QString tools = m_screen.Folder(QStringLiteral("strumenti"));
    const QString opened = m_screen.Folder(QStringLiteral("aperti")) + QStringLiteral("/pagina");
    QFile opener(tools + QStringLiteral("/xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part'\nmv '%1.part' '%1'\n").arg(opened).toUtf8());
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A handler that opens pages goes with a browser on the desktop.
    ASSERT_TRUE(QFile::copy(opener.fileName(), tools + QStringLiteral("/x-www-browser")));
    m_screen.Environment().insert(QStringLiteral("PATH"),
                                  tools + QLatin1Char(':') + m_screen.Environment().value(QStringLiteral("PATH")));

    StartOn(WriteSlide());
    auto main = MainWindowNow();
    ASSERT_TRUE(main);
    ASSERT_TRUE(m_screen.Click(*main, QStringLiteral("menuitem"), QStringLiteral("&?")));
    const auto menu = m_screen.WaitForWindow([](const TracedWindow& w) {
        return w.className == QLatin1String("QMenu") && w.Find(QStringLiteral("menuitem"), QStringLiteral("&Cerca argomento"));
    });
    ASSERT_TRUE(menu) << m_screen.Keep(QStringLiteral("senza-menu")).toStdString();
    ASSERT_TRUE(m_screen.Click(*menu, QStringLiteral("menuitem"), QStringLiteral("&Cerca argomento")));

    const auto topics = [](const TracedWindow& w) {
        QStringList texts;
        for (const TracedItem& item : w.items)
            if (item.kind == QLatin1String("listitem"))
                texts.append(item.text);
        return texts;
    };
    const auto search = m_screen.WaitForWindow([&](const TracedWindow& w) {
        return w.modal && w.title == QLatin1String("Cerca argomento") && topics(w).size() >= 4;
    });
    ASSERT_TRUE(search) << m_screen.Keep(QStringLiteral("senza-ricerca")).toStdString();
    EXPECT_TRUE(topics(*search).contains(QStringLiteral("Proprietà del testo ruotato")));
    for (const TracedItem& item : search->items)
        EXPECT_FALSE(item.cut) << item.text.toStdString();

    ASSERT_TRUE(m_screen.Type(QStringLiteral("rotaz")));
    const auto narrowed = m_screen.WaitForWindow([&](const TracedWindow& w) {
        return w.title == QLatin1String("Cerca argomento") && topics(w) == QStringList{QStringLiteral("Proprietà del testo ruotato")};
    });
    ASSERT_TRUE(narrowed) << m_screen.Keep(QStringLiteral("ricerca")).toStdString();
    ASSERT_TRUE(m_screen.Click(*narrowed, QStringLiteral("button"), QStringLiteral("Visualizza")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Cerca argomento"))));
    const auto help = m_screen.WaitForWindow(
        testsupport::Titled(QStringLiteral("Proprietà del testo ruotato - Guida di Brevano Show")));
    ASSERT_TRUE(help) << m_screen.Keep(QStringLiteral("senza-guida")).toStdString();
    EXPECT_FALSE(QFile::exists(opened)) << "the desktop was handed the page too";
}

// A presentation opened from the command line lists its slide with the path
// as the system writes it, each button of its tool bar has a picture of its
// own, and "Esci" of the File menu, chosen with the
// pointer, ends the program cleanly.
TEST_F(ShowScreenTest, APresentationListsItsSlidesAsTheSystemWritesThemAndEndsFromTheMenu)
{
    const QString host = WritePresentation(QStringLiteral("Pres.shw"), {WriteSlide()});
    ASSERT_TRUE(m_screen.Start(QStringLiteral("show"), {Suite(host)}));
    ASSERT_TRUE(MainWindow()) << m_screen.Output().toStdString();

    QString row;
    ASSERT_TRUE(Waited([&] {
        // Row 1 of the list once it is filled.
        const auto first = ListRow(QStringLiteral("1 - "));
        row = first ? first->text : QString();
        return !row.isEmpty();
    })) << m_screen.Keep(QStringLiteral("lista")).toStdString();
    EXPECT_TRUE(row.startsWith(QStringLiteral("1 - /"))) << row.toStdString();
    EXPECT_TRUE(row.endsWith(QStringLiteral("/lavoro/diapo.ply"))) << row.toStdString();
    EXPECT_FALSE(row.contains(QLatin1Char('\\'))) << row.toStdString();
    EXPECT_FALSE(row.contains(QStringLiteral("C:"))) << row.toStdString();

    // Each button of the presentation's tool bar shows a picture of its own.
    const auto main = MainWindowNow();
    ASSERT_TRUE(main);
    const QStringList tips = {QStringLiteral("Inserisci diapositiva"), QStringLiteral("Elimina diapositiva"),
                              QStringLiteral("Modifica diapositiva"),  QStringLiteral("Sposta all'inizio"),
                              QStringLiteral("Sposta in alto"),        QStringLiteral("Sposta in basso"),
                              QStringLiteral("Sposta alla fine"),      QStringLiteral("Esegui presentazione")};
    const QImage shot = m_screen.Grab();
    QList<QImage> pictures;
    for (const QString& tip : tips) {
        const TracedItem* button = Tipped(*main, tip);
        ASSERT_TRUE(button) << tip.toStdString();
        pictures.append(shot.copy(button->rect.adjusted(3, 3, -3, -3)));
    }
    for (int i = 0; i < pictures.size(); ++i)
        for (int j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << tips[i].toStdString() << " / " << tips[j].toStdString() << " "
                                                << m_screen.Keep(QStringLiteral("pulsanti")).toStdString();

    MenuCommand(QStringLiteral("alt+f"), QStringLiteral("Esci"));
    ASSERT_TRUE(m_screen.WaitForEnd()) << m_screen.Keep(QStringLiteral("esci")).toStdString();
    EXPECT_EQ(m_screen.Process().exitStatus(), QProcess::NormalExit) << m_screen.Output().toStdString();
    EXPECT_EQ(m_screen.Process().exitCode(), 0) << m_screen.Output().toStdString();
    EXPECT_FALSE(m_screen.Output().contains(QStringLiteral("malloc"))) << m_screen.Output().toStdString();
    // Nothing changed, nothing written.
    model::classShwDocument read;
    read.setFileName(Suite(host));
    ASSERT_TRUE(read.Load());
    ASSERT_EQ(read.Count(), 1);
    EXPECT_TRUE(read.ItemSlideName(1).endsWith(QStringLiteral("diapo.ply"))) << read.ItemSlideName(1).toStdString();
}

// A slide or a presentation that cannot be read, opened over a document,
// leaves that document on the screen as it was: its window, its menus, its
// caption.
TEST_F(ShowScreenTest, ADamagedFileLeavesTheOpenDocumentOnTheScreen)
{
    const QString slide = WriteSlide();
    const QString presentation = WritePresentation(QStringLiteral("Pres.shw"), {slide});
    // A slide cut short, a presentation with a word where a number belongs.
    const QString brokenSlide = m_work + QStringLiteral("/rotta.ply");
    QFile whole(slide);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(brokenSlide);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.read(whole.size() / 2));
    cut.close();
    const QString brokenPresentation = m_work + QStringLiteral("/rotta.shw");
    QFile words(brokenPresentation);
    ASSERT_TRUE(words.open(QIODevice::WriteOnly));
    words.write("[Brevano Show - Presentazione]\r\n 640 , 480 \r\nxx\r\n");
    words.close();

    const auto listRow = [this] { return ListRow(QStringLiteral("1 - ")).has_value(); };
    const auto slideShown = [this] {
        const QImage shot = m_screen.Grab();
        const QRect area = SlideOn(shot);
        return area.width() == 640 && !Ink(shot, area, kNavy).isEmpty();
    };
    struct Case
    {
        QString open;
        QString damaged;
        QString menu; // of the document open, in the menu bar
        std::function<bool()> shown;
    };
    for (const Case& c : {Case{presentation, brokenSlide, QStringLiteral("&Presentazione"), listRow},
                          Case{slide, brokenPresentation, QStringLiteral("&Modifica"), slideShown}}) {
        SCOPED_TRACE(c.damaged.toStdString());
        ASSERT_TRUE(m_screen.Start(QStringLiteral("show"), {Suite(c.open)}));
        ASSERT_TRUE(MainWindow()) << m_screen.Output().toStdString();
        ASSERT_TRUE(Waited(c.shown)) << m_screen.Keep(QStringLiteral("documento")).toStdString();

        ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+a")));
        ChooseFile(QStringLiteral("Scegli il documento da aprire"), c.damaged);
        const auto box = m_screen.WaitForWindow(
            [](const TracedWindow& w) { return w.modal && w.Shows(QStringLiteral("danneggiato")); });
        ASSERT_TRUE(box) << m_screen.Keep(QStringLiteral("messaggio")).toStdString();
        ASSERT_TRUE(m_screen.Click(*box, QStringLiteral("button"), QStringLiteral("OK")));
        ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Showing(QStringLiteral("danneggiato"))));

        std::optional<TracedWindow> main;
        EXPECT_TRUE(Waited([&] {
            main = MainWindowNow();
            return main && main->Find(QStringLiteral("menuitem"), c.menu) && c.shown();
        })) << m_screen.Keep(QStringLiteral("dopo")).toStdString();
        ASSERT_TRUE(main);
        EXPECT_EQ(main->title, QStringLiteral("Brevano Show 3.0 - ") + c.open);
        m_screen.Process().kill();
        m_screen.WaitForEnd();
    }
}

// A presentation opened at the start fills the maximised window, also when
// the window manager maximises the window while the program is fitting the
// presentation to its first size (a moment that comes at some starts only:
// the program starts several times).
TEST_F(ShowScreenTest, APresentationOpenedAtTheStartFillsTheMaximisedWindow)
{
    const QString host = WritePresentation(QStringLiteral("Lunga.shw"), QStringList(20, WriteSlide()));
    const QString settings = QStringLiteral("Impostazioni per questa diapositiva");
    for (int start = 1; start <= 8; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(m_screen.Start(QStringLiteral("show"), {Suite(host)}));
        // The window takes the screen's width; the frame of the slide's
        // settings reaches its right side, less the room the presentation
        // window keeps there.
        EXPECT_TRUE(Waited([&] {
            const auto main = MainWindowNow();
            const TracedItem* frame = main ? main->Find(QStringLiteral("group"), settings) : nullptr;
            return frame && main->client.width() == 1024 && frame->rect.right() > main->client.right() - 60;
        })) << m_screen.Keep(QStringLiteral("avvio")).toStdString();
        m_screen.Process().kill();
        m_screen.WaitForEnd();
        if (HasFailure())
            return;
    }
}

// The tool-bar buttons on the selected slide of the list work after the
// "Presentazione" menu was looked at with no slide selected.
TEST_F(ShowScreenTest, TheListsButtonsWorkAfterTheMenuWasOpenedWithNoSlideSelected)
{
    const QString first = WriteSlide();
    const QString second = m_work + QStringLiteral("/seconda.ply");
    ASSERT_TRUE(QFile::copy(first, second));
    const QString host = WritePresentation(QStringLiteral("Pres.shw"), {first, second});
    ASSERT_TRUE(m_screen.Start(QStringLiteral("show"), {Suite(host)}));
    ASSERT_TRUE(MainWindow()) << m_screen.Output().toStdString();
    const auto row = [this](const QString& start) { return ListRow(start); };
    ASSERT_TRUE(Waited([&] { return row(QStringLiteral("1 - ")).has_value(); }))
        << m_screen.Keep(QStringLiteral("lista")).toStdString();

    // The menu, opened and closed with nothing selected.
    const auto bar = MainWindowNow();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(m_screen.Click(*bar, QStringLiteral("menuitem"), QStringLiteral("&Presentazione")));
    ASSERT_TRUE(m_screen.WaitForWindow([](const TracedWindow& w) {
        return w.className == QLatin1String("QMenu") && w.Find(QStringLiteral("menuitem"), QStringLiteral("&Aggiungi diapositiva"));
    }));
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Escape")));
    ASSERT_TRUE(m_screen.WaitForNoWindow([](const TracedWindow& w) { return w.className == QLatin1String("QMenu"); }));

    // The first slide, selected, goes down one place with its button.
    const auto top = row(QStringLiteral("1 - "));
    ASSERT_TRUE(top);
    ASSERT_TRUE(m_screen.Click(top->rect.center()));
    const TracedItem* down = nullptr;
    std::optional<TracedWindow> main;
    ASSERT_TRUE(Waited([&] {
        main = MainWindowNow();
        down = main ? Tipped(*main, QStringLiteral("Sposta in basso")) : nullptr;
        return down && down->enabled;
    })) << m_screen.Keep(QStringLiteral("selezione")).toStdString();
    ASSERT_TRUE(m_screen.Click(down->rect.center()));
    EXPECT_TRUE(Waited([&] {
        const auto moved = row(QStringLiteral("1 - "));
        return moved && moved->text.endsWith(QStringLiteral("seconda.ply"));
    })) << m_screen.Keep(QStringLiteral("spostata")).toStdString();
}

// ---- the second pass: the quick insert, the text preview, sizes, the
// status bar after an insert, an animation's box, a slide from the command
// line

namespace {

class EditorsSecondPass : public ShowScreenTest
{
protected:
    // A picture of one colour.
    static void WritePicture(const QString& host, QSize size, QRgb colour)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(host));
    }

    // The X window of the shown top-level window with exactly that title.
    QString WindowIdOf(const QString& title)
    {
        for (const auto& window : m_screen.Screen().Windows())
            if (window.title == title)
                return window.id;
        return QString();
    }

    // Selects the text the slide holds, 20 pixels from its top and left.
    void SelectText()
    {
        ASSERT_TRUE(m_screen.Click(SlideOn(m_screen.Grab()).topLeft() + QPoint(20 + 83, 20 + 33)));
        ASSERT_TRUE(WaitForCell(QStringLiteral("pnlStatusObject"), QStringLiteral("Testo1")));
    }
};

} // namespace

// "Inserimento veloce" (F12) comes as a tool window with its title and close
// button, clear of the main window's menu bar; each picture's file name shows
// under it, and the folder shows as the system writes it, its end in sight.
TEST_F(EditorsSecondPass, QuickInsertIsAToolWindowUnderTheMenuBarWithTheNameUnderEachPicture)
{
    const QStringList names = {QStringLiteral("alba.bmp"), QStringLiteral("bosco.bmp"), QStringLiteral("cielo.bmp")};
    for (const QString& name : names)
        WritePicture(m_work + QLatin1Char('/') + name, QSize(60, 40), kOrange);
    StartOn(WriteSlide());
    const auto main = MainWindowNow();
    ASSERT_TRUE(main);

    ASSERT_TRUE(m_screen.Key(QStringLiteral("F12")));
    const auto browser = m_screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QLatin1String("Inserimento veloce") && w.Framed() && Named(w, QStringLiteral("Diapo"));
    });
    ASSERT_TRUE(browser) << m_screen.Keep(QStringLiteral("senza-inserimento")).toStdString();
    // Its frame on the screen, with a title bar above the window and a close
    // button.
    EXPECT_GE(browser->rect.top(), 0) << m_screen.Keep(QStringLiteral("fuori")).toStdString();
    EXPECT_GE(browser->rect.left(), 0);
    EXPECT_GT(browser->client.top() - browser->rect.top(), browser->client.left() - browser->rect.left());
    const QString id = WindowIdOf(browser->title);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(m_screen.Screen().AllowedActions(id).contains(QStringLiteral("CLOSE")));
    // Clear of the menu bar.
    for (const TracedItem& item : main->items) {
        if (item.kind == QLatin1String("menuitem")) {
            EXPECT_FALSE(browser->rect.intersects(item.rect))
                << item.text.toStdString() << " " << m_screen.Keep(QStringLiteral("menu")).toStdString();
        }
    }

    // Each name stands in sight in its strip, under its picture.
    const QImage shot = m_screen.WaitForScreen([&](const QImage& s) { return !Ink(s, browser->client, kOrange).isEmpty(); },
                                               kWaitMs);
    ASSERT_FALSE(shot.isNull());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const TracedItem* label = browser->Find(QStringLiteral("label"), name);
        const TracedItem* strip = browser->Find(QStringLiteral("control"), name);
        ASSERT_TRUE(label && strip) << browser->Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(browser->client.contains(label->rect));
        EXPECT_TRUE(strip->rect.contains(label->rect)) << m_screen.Keep(QStringLiteral("nomi")).toStdString();
        const QRect above(label->rect.left(), label->rect.top() - 120, label->rect.width(), 120);
        EXPECT_FALSE(Ink(shot, above, kOrange).isEmpty()) << m_screen.Keep(QStringLiteral("nomi")).toStdString();
        EXPECT_TRUE(Ink(shot, label->rect, kOrange).isEmpty()) << m_screen.Keep(QStringLiteral("nomi")).toStdString();
    }

    // The pointer on the window, off the pictures: the status cell shows the
    // folder as the system writes it, not cut at its end.
    ASSERT_TRUE(m_screen.Screen().MoveTo(browser->client.topLeft() + QPoint(1, 1)));
    ASSERT_TRUE(m_screen.Screen().MoveTo(browser->client.topLeft() + QPoint(2, 2)));
    const auto shown = m_screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* status = Named(w, QStringLiteral("pnlStatus"));
        return w.title == QLatin1String("Inserimento veloce") && status && status->text.endsWith(QStringLiteral("/lavoro"));
    });
    ASSERT_TRUE(shown) << m_screen.Keep(QStringLiteral("cartella")).toStdString();
    const TracedItem* status = Named(*shown, QStringLiteral("pnlStatus"));
    EXPECT_TRUE(status->text.startsWith(QLatin1Char('/'))) << status->text.toStdString();
    EXPECT_FALSE(status->text.contains(QLatin1Char('\\'))) << status->text.toStdString();
    const TracedItem* caption = shown->Find(QStringLiteral("label"), status->text);
    ASSERT_TRUE(caption);
    EXPECT_TRUE(status->rect.contains(caption->rect))
        << "cut: " << status->text.toStdString() << " " << m_screen.Keep(QStringLiteral("cartella")).toStdString();
}

// A one-line text longer than the preview shows whole in it, neither end
// cut.
TEST_F(EditorsSecondPass, TheTextDialogsPreviewShowsALongLineWhole)
{
    StartOn(WriteSlide(300, 0x800000, QStringLiteral("provincia di Brevano, terra di laghi e di colline")));
    ASSERT_TRUE(m_screen.Screen().DoubleClick(SlideOn(m_screen.Grab()).topLeft() + QPoint(20 + 83, 20 + 33)));
    const auto dialog = m_screen.WaitForWindow([](const TracedWindow& w) {
        return w.title.startsWith(QStringLiteral("Proprietà - Testo")) && Named(w, QStringLiteral("fraPreview"));
    });
    ASSERT_TRUE(dialog) << m_screen.Keep(QStringLiteral("senza-dialogo")).toStdString();
    // The preview's backdrop, 10 and 20 pixels into its frame, 203 by 267.
    const QRect preview(Named(*dialog, QStringLiteral("fraPreview"))->rect.topLeft() + QPoint(10, 20), QSize(203, 267));
    QRect text;
    ASSERT_FALSE(m_screen.WaitForScreen([&](const QImage& s) {
                             text = Ink(s, preview, kNavy);
                             return !text.isEmpty();
                         }, kWaitMs)
                     .isNull())
        << m_screen.Keep(QStringLiteral("anteprima")).toStdString();
    EXPECT_GT(text.left(), preview.left() + 1) << m_screen.Keep(QStringLiteral("tagliato")).toStdString();
    EXPECT_LT(text.right(), preview.right() - 1) << m_screen.Keep(QStringLiteral("tagliato")).toStdString();
    EXPECT_GT(text.top(), preview.top() + 1);
    EXPECT_LT(text.bottom(), preview.bottom() - 1);
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Escape")));
}

// The status bar and "Dimensioni" say one size, the size the object is
// drawn at; OK without a change changes nothing.
TEST_F(EditorsSecondPass, TheStatusBarAndTheSizeDialogSayOneSizeAndOkWithoutAChangeChangesNothing)
{
    const QString file = WriteSlide();
    StartOn(file);
    // 2500 by 1000 twips: 166.7 by 66.7 pixels, drawn 167 by 67.
    SelectText();
    EXPECT_EQ(Cell(QStringLiteral("pnlStatusDimension")), QStringLiteral("167x67"));

    MenuCommand(QStringLiteral("alt+p"), QStringLiteral("&Dimensioni..."));
    const auto size = m_screen.WaitForWindow(testsupport::Titled(QStringLiteral("Proprietà - Dimensioni")));
    ASSERT_TRUE(size);
    EXPECT_EQ(Named(*size, QStringLiteral("txtWidth"))->text, QStringLiteral("167"));
    EXPECT_EQ(Named(*size, QStringLiteral("txtHeight"))->text, QStringLiteral("67"));
    ASSERT_TRUE(m_screen.Click(*size, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Proprietà - Dimensioni"))));
    EXPECT_EQ(Cell(QStringLiteral("pnlStatusDimension")), QStringLiteral("167x67"));

    // A line inserted makes a change to save; the text keeps its place and
    // size.
    ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+l")));
    ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+s")));
    std::shared_ptr<model::classMxObjText> saved;
    ASSERT_TRUE(Waited([&] {
        model::classPlyDocument read;
        read.setFileName(Suite(file));
        if (!read.Load() || read.Count() < 3)
            return false;
        saved = std::dynamic_pointer_cast<model::classMxObjText>(read.Item(2));
        return saved != nullptr;
    })) << m_screen.Keep(QStringLiteral("salvato")).toStdString();
    EXPECT_EQ(QRect(saved->Left(), saved->top(), saved->Width(), saved->Height()), QRect(300, 300, 2500, 1000));
}

// After an insert the status bar names the new object, its place and size,
// not the one selected before.
TEST_F(EditorsSecondPass, TheStatusBarNamesTheObjectJustInserted)
{
    const QString picture = m_screen.Folder(QStringLiteral("altrove")) + QStringLiteral("/sole.bmp");
    WritePicture(picture, QSize(60, 40), kOrange);
    StartOn(WriteSlide());
    SelectText();

    MenuCommand(QStringLiteral("alt+i"), QStringLiteral("&Figura"));
    MenuItem(QStringLiteral("Ste&lla"));
    EXPECT_TRUE(WaitForCell(QStringLiteral("pnlStatusObject"), QStringLiteral("Figura1")))
        << Cell(QStringLiteral("pnlStatusObject")).toStdString() << " "
        << m_screen.Keep(QStringLiteral("stella")).toStdString();
    EXPECT_EQ(Cell(QStringLiteral("pnlStatusDimension")), QStringLiteral("100x100"));
    EXPECT_NE(Cell(QStringLiteral("pnlStatusMsg")).trimmed(), QStringLiteral("Testo1"));

    ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+i")));
    ChooseFile(QStringLiteral("Scegli l'immagine da inserire"), picture);
    EXPECT_TRUE(WaitForCell(QStringLiteral("pnlStatusObject"), QStringLiteral("Immagine1")))
        << Cell(QStringLiteral("pnlStatusObject")).toStdString() << " "
        << m_screen.Keep(QStringLiteral("immagine")).toStdString();
    EXPECT_EQ(Cell(QStringLiteral("pnlStatusDimension")), QStringLiteral("60x40"));
    EXPECT_EQ(Cell(QStringLiteral("pnlStatusMsg")).trimmed(), QStringLiteral("sole.bmp"));
}

// An animation made from a picture gets a box of the picture's size: the
// picture shows whole.
TEST_F(EditorsSecondPass, AnAnimationsBoxTakesItsPicturesSize)
{
    const QString frame = m_work + QStringLiteral("/film.bmp");
    WritePicture(frame, QSize(160, 120), kOrange);
    StartOn(WriteSlide());
    MenuCommand(QStringLiteral("alt+i"), QStringLiteral("&Animazione"));
    ChooseFile(QStringLiteral("Scegli il primo file dell'animazione"), frame);
    QRect shown;
    EXPECT_FALSE(m_screen.WaitForScreen([&](const QImage& s) {
                             shown = Ink(s, SlideOn(s), kOrange);
                             return shown.size() == QSize(160, 120);
                         }, kWaitMs)
                     .isNull())
        << "the animation shows " << shown.width() << "x" << shown.height() << " "
        << m_screen.Keep(QStringLiteral("animazione")).toStdString();
}

// A slide opened from the command line is drawn in the middle of the work
// area, however the window manager's sizing of the window falls, start
// after start.
TEST_F(EditorsSecondPass, ASlideOpenedFromTheCommandLineIsCentred)
{
    const QString file = WriteSlide();
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        StartOn(file);
        if (HasFatalFailure())
            return;
        QRect slide;
        QRect area;
        // The work area: between the tool bar and the status bar, the width
        // of the window; the slide stands a little left of its middle, by
        // half the shift button's room.
        const bool centred = Waited([&] {
            const auto main = MainWindowNow();
            const QImage shot = m_screen.Grab();
            const TracedItem* bar = main ? Tipped(*main, QStringLiteral("Nuovo")) : nullptr;
            const TracedItem* cell = main ? Named(*main, QStringLiteral("pnlStatusPosition")) : nullptr;
            if (!bar || !cell || shot.isNull())
                return false;
            slide = SlideOn(shot);
            area = QRect(QPoint(main->client.left(), bar->rect.bottom() + 1),
                         QPoint(main->client.right(), cell->rect.top() - 1));
            return slide.width() == 640 && std::abs(slide.center().x() - (area.center().x() - 6)) <= 6
                   && std::abs(slide.center().y() - area.center().y()) <= 6;
        });
        EXPECT_TRUE(centred) << "slide at " << slide.x() << "," << slide.y() << " in " << area.x() << "," << area.y()
                             << " " << area.width() << "x" << area.height() << " "
                             << m_screen.Keep(QStringLiteral("non-centrata")).toStdString();
        m_screen.Process().kill();
        m_screen.WaitForEnd();
    }
}
