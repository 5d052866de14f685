// What is installed works on a machine that never saw the build: the suite
// installed from its installation set, and a package on CD with the player
// made by the package builder, each installed into a folder of the run with
// its "Setup.exe" on a virtual screen with a window manager; then the
// installed programs run with the build folder out of their sight (a private
// mount namespace with an empty file system over it, where the machine
// allows one; else the run says why and checks instead that they map no
// file below it). The player plays node 4's video, prints a node's picture
// into a PDF file and shows a local page in an Internet window; the
// authoring program's button library lists its buttons, and its movie
// chooser offers Windows Media files by their type.
#include "tests/demo/DemoOnScreen.h"
#include "tests/install/InstalledRun.h"
#include "tests/screen/OrvantoSteps.h"
#include "tests/support/ProgramScreen.h"
#include "tests/support/ScopedModelProgram.h"
#include "tests/support/WindowsMedia.h"

#include "demo/DemoLayout.h"
#include "model/LinkActions.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinInternet.h"
#include "model/classOvdDocument.h"
#include "platform/core/HostPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <optional>

namespace layout = demo::layout;

namespace {

using testsupport::ProgramScreen;
using testsupport::Showing;
using testsupport::Titled;
using testsupport::TracedItem;
using testsupport::TracedWindow;

// Only keeps a broken run from hanging: every wait ends on its event.
constexpr int kLimitMs = 120000;
// How long a started node takes at most to answer a click: a click that
// comes before the node has started finds no live button, as for a user,
// who clicks again.
constexpr int kAnswerMs = 6000;

// What the run adds to the demonstration's last node: a local page in an
// Internet window, of a colour nothing else wears, and a button that prints
// the node's picture, in a face the document names as its authors do.
const QRect kPagePlace(250, 150, 300, 200);
const QRgb kPageColour = qRgb(0x0D, 0xAB, 0x5E);
const QString kPrintCaption = QStringLiteral("Stampa");
const QRect kPrintPlace = layout::BarSlot(2);

bool Near(QRgb a, QRgb b, int tolerance = 12)
{
    return DemoOnScreen::Near(a, b, tolerance);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The demonstration with the page and the printing button on its last node,
// written into the folder; the program of the model must be running.
void AddPageAndPrinting(const QString& folder)
{
    QFile page(folder + QStringLiteral("/pagina.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Pagina</title></head>"
                              "<body style=\"margin:0;background:%1\"><h1>Una pagina del documento</h1></body></html>")
                   .arg(DemoOnScreen::Hex(kPageColour))
                   .toUtf8());
    page.close();

    auto document = std::make_shared<model::classOvdDocument>();
    document->setFileName(platform::SuitePath(folder + QLatin1Char('/') + QLatin1String(layout::kDocument)));
    ASSERT_TRUE(document->Load());
    const auto node = document->Node(int(layout::Nodes().size()));
    ASSERT_TRUE(node);
    auto web = std::make_shared<model::classMxWinInternet>();
    web->Initialize();
    node->AddWindow(web, true);
    web->setFileName(platform::SuitePath(page.fileName()));
    const QRect twips = layout::Twips(kPagePlace);
    web->setLeft(qint16(twips.x()));
    web->setTop(qint16(twips.y()));
    web->setWidth(qint16(twips.width()));
    web->setHeight(qint16(twips.height()));

    std::shared_ptr<model::classMxWinBackg> background;
    for (const auto& window : node->Win())
        if (auto found = std::dynamic_pointer_cast<model::classMxWinBackg>(window))
            background = found;
    ASSERT_TRUE(background);
    auto button = std::make_shared<model::classMxButton>();
    button->Initialize();
    background->AddButton(button);
    const QRect place = layout::Twips(kPrintPlace);
    button->setLeft(qint16(place.x()));
    button->setTop(qint16(place.y()));
    button->setWidth(place.width());
    button->setHeight(place.height());
    button->setCaption(kPrintCaption);
    button->setFontName(QStringLiteral("Arial"));
    button->setFontSize(14);
    button->setFontBold(true);
    button->setShape(4);
    button->setBorderStyle(1);
    auto print = std::make_shared<model::classMxLink>();
    print->setAction(model::ActPrint);
    // The node's picture, stretched onto the page.
    print->setData(QStringLiteral("1|%1|0|0|0|1").arg(layout::PictureName(int(layout::Nodes().size()))));
    button->AddLink(print, true);
    ASSERT_TRUE(document->Save().Done());
}

// The installed suite and packages, played.
class Installed : public InstalledRun
{
protected:
    // Clicks the stage's point until the screen passes the test.
    bool ClickUntil(const QPoint& at, const std::function<bool(const QImage&)>& test)
    {
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!m_screen.Click(at))
                return false;
            if (!m_screen.WaitForScreen(test, kAnswerMs).isNull())
                return true;
        }
        return false;
    }

    // The installed player on the document: node 4's video plays, the last
    // node shows its page and prints its picture into a PDF file; nothing
    // of the build folder is mapped meanwhile; Esc leaves.
    void PlayInstalled(const QString& player, const DemoOnScreen& demo, const QString& document)
    {
        ASSERT_TRUE(StartInstalled(player, {document})) << player.toStdString();
        ASSERT_FALSE(m_screen.WaitForScreen([&](const QImage& s) { return demo.Shows(s, 1); }, kLimitMs).isNull())
            << m_screen.Keep(QStringLiteral("nodo1")).toStdString() << m_screen.Output().toStdString();
        for (int node = 1; node < 4; ++node)
            ASSERT_TRUE(ClickUntil(demo.Button(node, QStringLiteral("Avanti")),
                                   [&](const QImage& s) { return demo.Shows(s, node + 1); }))
                << "node " << node + 1 << ": " << m_screen.Keep(QStringLiteral("nodo")).toStdString();

        // The video's frames follow each other: three of its strong colours
        // in turn at the window's centre.
        const QPoint centre = demo.OnScreen(layout::Nodes()[3].windowPlace.center());
        QList<QRgb> frames;
        const QImage played = m_screen.WaitForScreen(
            [&](const QImage& s) {
                const QRgb colour = s.pixel(centre);
                const int strength = std::max({qRed(colour), qGreen(colour), qBlue(colour)})
                                     - std::min({qRed(colour), qGreen(colour), qBlue(colour)});
                if (strength >= 100
                    && std::none_of(frames.begin(), frames.end(), [&](QRgb seen) { return Near(seen, colour, 40); }))
                    frames.append(colour);
                return frames.size() >= 3;
            },
            kLimitMs);
        ASSERT_FALSE(played.isNull()) << "the video does not play: " << frames.size() << " frame(s); "
                                      << m_screen.Keep(QStringLiteral("video")).toStdString()
                                      << m_screen.Output().toStdString();
        for (const TracedWindow& window : m_screen.Windows())
            EXPECT_FALSE(window.Shows(QStringLiteral("non si carica"))) << window.Texts().join(QLatin1Char('|')).toStdString();

        // The last node's page, in its Internet window.
        const int last = int(layout::Nodes().size());
        ASSERT_TRUE(ClickUntil(demo.Button(4, QStringLiteral("Avanti")), [&](const QImage& s) { return demo.Shows(s, last); }));
        const QPoint page = demo.OnScreen(kPagePlace.center() + QPoint(0, kPagePlace.height() / 4));
        EXPECT_FALSE(m_screen.WaitForScreen([&](const QImage& s) { return Near(s.pixel(page), kPageColour); }, kLimitMs)
                         .isNull())
            << "the page does not show: " << m_screen.Keep(QStringLiteral("pagina")).toStdString()
            << m_screen.Output().toStdString();

        // Its picture printed into a PDF file that the user names.
        const QString pdf = m_screen.Folder(QStringLiteral("stampe")) + QStringLiteral("/nodo.pdf");
        std::optional<TracedWindow> save;
        for (int attempt = 0; attempt < 4 && !save; ++attempt) {
            ASSERT_TRUE(m_screen.Click(demo.OnScreen(kPrintPlace.center())));
            save = m_screen.WaitForWindow(Titled(QStringLiteral("Stampa su file PDF")), kAnswerMs);
        }
        ASSERT_TRUE(save) << m_screen.Keep(QStringLiteral("stampa")).toStdString() << m_screen.Output().toStdString();
        const TracedItem* name = save->Named(QStringLiteral("txtFileName"));
        ASSERT_TRUE(name);
        ASSERT_TRUE(m_screen.Click(name->rect.center()));
        ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(m_screen.Type(platform::SuitePath(pdf)));
        ASSERT_TRUE(m_screen.Key(QStringLiteral("Return")));
        EXPECT_TRUE(testsupport::WaitForFile(pdf, kLimitMs).startsWith("%PDF"))
            << m_screen.Keep(QStringLiteral("pdf")).toStdString() << m_screen.Output().toStdString();
        EXPECT_EQ(MappedFromTheBuild(), QStringList());

        // Esc asks whether to leave, under the program's title, and "Sì"
        // ends.
        ASSERT_TRUE(m_screen.Key(QStringLiteral("Escape")));
        const auto quit = m_screen.WaitForWindow(Showing(QStringLiteral("Sei sicuro di voler uscire?")), kLimitMs);
        ASSERT_TRUE(quit) << m_screen.Keep(QStringLiteral("esci")).toStdString();
        EXPECT_EQ(quit->title.toStdString(), "Brevano Orvanto");
        ASSERT_TRUE(m_screen.Click(*quit, QStringLiteral("button"), QStringLiteral("Sì")));
        EXPECT_TRUE(m_screen.WaitForEnd(kLimitMs)) << m_screen.Situation().toStdString();
    }
};

// The suite from its installation set: the player with the modules it loads
// at run time beside it, and the authoring program's button library.
TEST_F(Installed, TheSuiteFromItsSetPlaysPrintsAndShowsPagesWithTheBuildFolderOutOfSight)
{
    QString target;
    ASSERT_NO_FATAL_FAILURE(target = InstallSuite());
    for (const char* module : {"libbrevano_media.so", "libbrevano_print.so", "libbrevano_webengine.so"})
        EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/lib/") + QLatin1String(module))) << module;
    for (const char* helper : {"webenginecheck", "mdbconvert"})
        EXPECT_TRUE(QFileInfo(target + QLatin1Char('/') + QLatin1String(helper)).isExecutable()) << helper;
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/Pulsanti/btnlib.ubl")));

    std::optional<DemoOnScreen> demo;
    const QString folder = m_screen.Folder(QStringLiteral("Lavori"));
    {
        testsupport::ScopedModelProgram model;
        demo.emplace(folder, m_screen.Screen().Size());
        ASSERT_NO_FATAL_FAILURE(AddPageAndPrinting(folder));
    }
    ASSERT_NO_FATAL_FAILURE(PlayInstalled(target + QStringLiteral("/OrvPlayer"), *demo, demo->Document()));

    // The authoring program's "Libreria di pulsanti" ("&Altri..." of the
    // favourites) lists the buttons of the installed library: a category
    // chosen shows its buttons on the white of the list.
    ASSERT_TRUE(StartInstalled(target + QStringLiteral("/Orvanto"), {demo->Document()}));
    const auto main = m_screen.WaitForWindow(
        [](const TracedWindow& w) { return w.className == QLatin1String("editor::frmMain") && w.title.contains(QStringLiteral(" - ")); },
        kLimitMs);
    ASSERT_TRUE(main) << m_screen.Output().toStdString();
    ASSERT_TRUE(m_screen.ChooseMenuItem(QStringLiteral("v"), QStringLiteral("Pulsanti p&referiti")))
        << m_screen.Keep(QStringLiteral("menu")).toStdString();
    const auto palette = m_screen.WaitForWindow(Titled(QStringLiteral("Preferiti")), kLimitMs);
    ASSERT_TRUE(palette);
    ASSERT_TRUE(m_screen.Click(*palette, QStringLiteral("button"), QStringLiteral("&Altri...")));
    const auto library = m_screen.WaitForWindow(Titled(QStringLiteral("Libreria di pulsanti")), kLimitMs);
    ASSERT_TRUE(library) << m_screen.Keep(QStringLiteral("libreria")).toStdString();
    // The list of buttons, at its place in the dialog (twips at 15 a pixel).
    const QRect list(library->client.topLeft() + QPoint(3420 / 15, 480 / 15), QSize(3420 / 15, 4035 / 15));
    const auto buttonsShown = [&](const QImage& shot) {
        int coloured = 0;
        for (int y = list.top() + 2; y < list.bottom() - 2; y += 2)
            for (int x = list.left() + 2; x < list.right() - 2; x += 2)
                coloured += Near(shot.pixel(x, y), qRgb(255, 255, 255), 8) ? 0 : 1;
        return coloured > 400;
    };
    bool listed = false;
    for (const TracedItem& row : library->items) {
        if (listed || row.kind != QLatin1String("treeitem"))
            continue;
        ASSERT_TRUE(m_screen.Click(row.rect.center()));
        listed = !m_screen.WaitForScreen(buttonsShown, kAnswerMs).isNull();
    }
    EXPECT_TRUE(listed) << m_screen.Keep(QStringLiteral("libreria")).toStdString();
    EXPECT_EQ(MappedFromTheBuild(), QStringList());
}

// A package on CD with the player, made by the package builder from the
// installation set's files: installed from the CD's "Setup.exe", its player
// plays the document on the CD, and the face the document names ("Arial")
// came with the package as the system draws it.
TEST_F(Installed, ACdPackageWithThePlayerPlaysPrintsAndShowsPagesWithTheBuildFolderOutOfSight)
{
    std::optional<DemoOnScreen> demo;
    const QString folder = m_screen.Folder(QStringLiteral("Lavori/corso"));
    {
        testsupport::ScopedModelProgram model;
        demo.emplace(folder, m_screen.Screen().Size());
        ASSERT_NO_FATAL_FAILURE(AddPageAndPrinting(folder));
    }
    const QString cd = m_screen.Folder(QStringLiteral("CDRom"));
    QStringList fontsChosen;
    ASSERT_NO_FATAL_FAILURE(MakeCdPackage(demo->Document(), cd, &fontsChosen));
    EXPECT_TRUE(fontsChosen.contains(QStringLiteral("Arial Bold"))) << fontsChosen.join(QLatin1Char('|')).toStdString();
    // The face as the system draws "Arial", which the package carries.
    const QStringList fonts =
        QString::fromLatin1(ReadAll(cd + QStringLiteral("/Setup/Font/Font.lst"))).split(QStringLiteral("\r\n"));
    const qsizetype arial = fonts.indexOf(QStringLiteral("Arial Bold (TrueType)"));
    ASSERT_GE(arial, 0) << fonts.join(QLatin1Char('|')).toStdString();
    const QString face = fonts.value(arial + 1);
    EXPECT_FALSE(face.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(cd + QStringLiteral("/Setup/Font/") + face)) << face.toStdString();

    ASSERT_NO_FATAL_FAILURE(Install(cd + QStringLiteral("/Setup/Setup.exe"), QString()));
    const QString target = m_screen.Home() + QStringLiteral("/Corso");
    ASSERT_TRUE(QFileInfo(target + QStringLiteral("/OrvPlayer")).isExecutable())
        << QDir(target).entryList().join(QLatin1Char(' ')).toStdString();
    QString document;
    QDirIterator documents(cd, {QString::fromLatin1(layout::kDocument)}, QDir::Files, QDirIterator::Subdirectories);
    if (documents.hasNext())
        document = documents.next();
    ASSERT_FALSE(document.isEmpty());
    ASSERT_NO_FATAL_FAILURE(PlayInstalled(target + QStringLiteral("/OrvPlayer"), *demo, document));
}

// A package is named by its own title where its audience meets it: in its
// installer's destination dialog, and in the removal its menu starts (the
// installed installer, with the build folder out of sight), whose boxes
// carry the title too.
TEST_F(Installed, APackageIsNamedByItsTitleInItsDestinationDialogAndItsRemoval)
{
    QString cd;
    ASSERT_NO_FATAL_FAILURE(cd = MakeDemoCdPackage());

    ASSERT_NO_FATAL_FAILURE(Install(cd + QStringLiteral("/Setup/Setup.exe"), QString(), [&](const TracedWindow& dialog) {
        const QString texts = dialog.Texts().join(QLatin1Char('|'));
        EXPECT_TRUE(dialog.Shows(QStringLiteral("Il Setup installerà \"Corso di prova\" nella seguente cartella di "
                                                "destinazione.")))
            << texts.toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("Brevano"))) << texts.toStdString();
        for (const TracedItem& item : dialog.items)
            EXPECT_TRUE(!item.cut && item.textRect.bottom() <= item.rect.bottom())
                << item.text.toStdString() << m_screen.Keep(QStringLiteral("destinazione")).toStdString();
    }));
    const QString target = m_screen.Home() + QStringLiteral("/Corso");
    ASSERT_TRUE(QFileInfo(target + QStringLiteral("/OrvPlayer")).isExecutable());

    // The menu's "Disinstalla" starts the installed installer on the folder.
    QString entry;
    QDirIterator entries(m_screen.Home() + QStringLiteral("/.local/share/applications"),
                         {QStringLiteral("Disinstalla.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    if (entries.hasNext())
        entry = entries.next();
    ASSERT_FALSE(entry.isEmpty());
    const QString installer = target + QStringLiteral("/lib/MxSetup");
    EXPECT_TRUE(QString::fromUtf8(ReadAll(entry)).contains(installer)) << ReadAll(entry).toStdString();
    ASSERT_TRUE(StartInstalled(installer, {target + QLatin1Char('/'), QStringLiteral("Uninstall")}));
    const auto question =
        m_screen.WaitForWindow(Showing(QStringLiteral("Vuoi rimuovere l'installazione di ")), kLimitMs);
    ASSERT_TRUE(question) << m_screen.Output().toStdString() << m_screen.Keep(QStringLiteral("rimozione")).toStdString();
    EXPECT_TRUE(question->Shows(QStringLiteral("Vuoi rimuovere l'installazione di \"Corso di prova\" da questa "
                                               "cartella?")))
        << question->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(question->title, QStringLiteral("Corso di prova"));
    ASSERT_TRUE(m_screen.Click(*question, QStringLiteral("button"), QStringLiteral("Sì")));
    const auto removed = m_screen.WaitForWindow(Showing(QStringLiteral("è stata rimossa")), kLimitMs);
    ASSERT_TRUE(removed) << m_screen.Keep(QStringLiteral("rimossa")).toStdString();
    EXPECT_TRUE(removed->Shows(QStringLiteral("L'installazione di \"Corso di prova\" è stata rimossa.")))
        << removed->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(removed->title, QStringLiteral("Corso di prova"));
    ASSERT_TRUE(m_screen.Click(*removed, QStringLiteral("button"), QStringLiteral("OK")));
    EXPECT_TRUE(m_screen.WaitForEnd(kLimitMs));
    EXPECT_FALSE(QFileInfo::exists(target)) << QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QLatin1Char(' ')).toStdString();
}

// The installed player on a node whose start link is the volume link: the
// desktop's mixer, which dies as it starts (as it does where it finds no
// session bus), did not start, and the suite's own volume dialog shows in
// its place, with no error.
TEST_F(Installed, AMixerThatDiesAsItStartsGivesTheSuitesOwnVolumeDialog)
{
    QString target;
    ASSERT_NO_FATAL_FAILURE(target = InstallSuite());
    std::optional<DemoOnScreen> demo;
    const QString folder = m_screen.Folder(QStringLiteral("Lavori"));
    {
        testsupport::ScopedModelProgram model;
        demo.emplace(folder, m_screen.Screen().Size());
        auto document = std::make_shared<model::classOvdDocument>();
        document->setFileName(platform::SuitePath(demo->Document()));
        ASSERT_TRUE(document->Load());
        auto volume = std::make_shared<model::classMxLink>();
        volume->setAction(24);
        volume->setData(QStringLiteral("0"));
        document->Node(1)->Prop()->StartLink()->push_back(volume);
        ASSERT_TRUE(document->Save().Done());
    }
    // A search path of the run's own, with only the dying mixer, which
    // marks that it ran.
    const QString bin = m_screen.Folder(QStringLiteral("bin"));
    const QString mark = m_screen.Folder(QStringLiteral("segni")) + QStringLiteral("/mixer");
    QFile mixer(bin + QStringLiteral("/pavucontrol"));
    ASSERT_TRUE(mixer.open(QIODevice::WriteOnly));
    mixer.write(QStringLiteral("#!/bin/sh\n: > '%1'\nkill -SEGV $$\n").arg(mark).toLocal8Bit());
    mixer.close();
    mixer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_screen.Environment().insert(QStringLiteral("PATH"), bin);

    ASSERT_TRUE(StartInstalled(target + QStringLiteral("/OrvPlayer"), {demo->Document()}));
    const auto dialog = m_screen.WaitForWindow(Titled(QStringLiteral("Regolazione suono")), kLimitMs);
    ASSERT_TRUE(dialog) << m_screen.Keep(QStringLiteral("volume")).toStdString() << m_screen.Output().toStdString();
    EXPECT_TRUE(QFile::exists(mark)) << "the mixer never ran";
    EXPECT_TRUE(dialog->Shows(QStringLiteral("Volume"))) << dialog->Texts().join(QLatin1Char('|')).toStdString();
    for (const TracedWindow& window : m_screen.Windows())
        EXPECT_FALSE(window.Shows(QStringLiteral("SNDVOL32.EXE"))) << window.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(MappedFromTheBuild(), QStringList());
}

// Where the desktop has no program for HTML pages, F1 in the installed
// authoring program shows the help page in the suite's own window: its
// links lead from page to page, "Sommario" back to the contents,
// "Indietro" through the pages seen.
TEST_F(Installed, WithoutAProgramForPagesF1ShowsTheHelpInTheSuitesOwnWindow)
{
    m_screen.HideTheMachinesPrograms();
    QString target;
    ASSERT_NO_FATAL_FAILURE(target = InstallSuite());
    std::optional<DemoOnScreen> demo;
    {
        testsupport::ScopedModelProgram model;
        demo.emplace(m_screen.Folder(QStringLiteral("guida")), m_screen.Screen().Size());
    }
    ASSERT_TRUE(StartInstalled(target + QStringLiteral("/Orvanto"), {demo->Document()}));
    const auto main = m_screen.WaitForWindow(
        [](const TracedWindow& w) { return w.className == QLatin1String("editor::frmMain") && w.title.contains(QStringLiteral(" - ")); },
        kLimitMs);
    ASSERT_TRUE(main) << m_screen.Output().toStdString();
    // The contents' title alone: a topic's title names its help too.
    const QString contentsTitle = QStringLiteral("Guida di Brevano Orvanto");
    const QString topicTitle = QStringLiteral("Proprietà del tasto scelta - Guida di Brevano Orvanto");
    const auto contents = [&](const TracedWindow& w) { return w.title == contentsTitle; };
    // A click on the title bar makes the main window the one that takes the
    // key; a key that comes while the program is still busy starting may be
    // lost, as for a user, who presses it again.
    std::optional<TracedWindow> help;
    for (int attempt = 0; attempt < 4 && !help; ++attempt) {
        ASSERT_TRUE(m_screen.Click(QPoint(main->rect.center().x(), (main->rect.top() + main->client.top()) / 2)));
        ASSERT_TRUE(m_screen.Key(QStringLiteral("F1")));
        help = m_screen.WaitForWindow(contents, kAnswerMs * 2);
    }
    ASSERT_TRUE(help) << m_screen.Keep(QStringLiteral("f1")).toStdString();
    EXPECT_TRUE(help->Shows(QStringLiteral("Orvanto crea documenti ipermediali")))
        << help->Texts().join(QLatin1Char('|')).toStdString();
    for (const TracedWindow& window : m_screen.Windows())
        EXPECT_FALSE(window.Shows(QStringLiteral("Impossibile aprire la guida")))
            << window.Texts().join(QLatin1Char('|')).toStdString();
    // The whole window on the screen, its page not cut.
    EXPECT_TRUE(QRect(QPoint(0, 0), m_screen.Screen().Size()).contains(help->rect))
        << m_screen.Keep(QStringLiteral("guida")).toStdString();
    for (const TracedItem& item : help->items)
        EXPECT_FALSE(item.cut) << item.text.toStdString();

    // The first link of the contents, by the keys.
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Tab")));
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Return")));
    help = m_screen.WaitForWindow(Titled(topicTitle), kLimitMs);
    ASSERT_TRUE(help) << m_screen.Keep(QStringLiteral("collegamento")).toStdString();
    ASSERT_TRUE(m_screen.Click(*help, QStringLiteral("button"), QStringLiteral("&Sommario")));
    help = m_screen.WaitForWindow(contents, kLimitMs);
    ASSERT_TRUE(help) << m_screen.Keep(QStringLiteral("sommario")).toStdString();
    ASSERT_TRUE(m_screen.Click(*help, QStringLiteral("button"), QStringLiteral("&Indietro")));
    EXPECT_TRUE(m_screen.WaitForWindow(Titled(topicTitle), kLimitMs)) << m_screen.Keep(QStringLiteral("indietro")).toStdString();
    EXPECT_EQ(MappedFromTheBuild(), QStringList());
}

// A Windows Media file is offered by its type in the movie chooser of the
// installed authoring program and taken as a movie window's file, which
// shows its first frame; the installed player plays it: a click on the
// frame starts it.
TEST_F(Installed, AWindowsMediaFileIsAMovieWindowsFileAndPlaysInThePlayer)
{
    const QString folder = m_screen.Folder(QStringLiteral("filmato"));
    const QString video = folder + QStringLiteral("/colori.wmv");
    // The ten colours over five seconds, so that a loaded machine, which
    // drops the frames it would show late, still shows some of them.
    const QString why =
        testsupport::WriteWindowsMedia(QStringLiteral(BREVANO_VIDEO_FIXTURES "/colours.avi"), video, 10);
    if (!why.isEmpty())
        GTEST_SKIP() << "cannot write a Windows Media file here: " << why.toStdString();
    // A video of another type beside it, which the type leaves out.
    ASSERT_TRUE(QFile::copy(QStringLiteral(BREVANO_VIDEO_FIXTURES "/colours.avi"), folder + QStringLiteral("/altro.avi")));
    QString target;
    ASSERT_NO_FATAL_FAILURE(target = InstallSuite());

    // The video's first frame is red: where on the screen.
    const auto red = [](const QImage& shot, const QRect& area) {
        QRect found;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = shot.pixel(x, y);
                if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60)
                    found |= QRect(x, y, 1, 1);
            }
        return found;
    };
    const QString document = folder + QStringLiteral("/prova.ovd");
    ASSERT_TRUE(StartInstalled(target + QStringLiteral("/Orvanto")));
    const auto main = orvantoscreen::MakeNewDocument(m_screen, document);
    ASSERT_TRUE(main) << m_screen.Output().toStdString() << m_screen.Keep(QStringLiteral("nuovo")).toStdString();
    const QRect stage = main->client.adjusted(0, 80, 0, -40);
    const QRect before = red(m_screen.Grab(), stage);
    const auto palette = m_screen.WaitForWindow(Titled(QStringLiteral("Tool")));
    ASSERT_TRUE(palette);
    ASSERT_TRUE(m_screen.Click(*palette, QStringLiteral("button"), QStringLiteral("Inserisci Video")));
    const auto chooser = m_screen.WaitForWindow(Titled(QStringLiteral("Scegli")));
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(chooser->Find(QStringLiteral("listitem"), QStringLiteral("altro.avi"))) << orvantoscreen::Joined(*chooser).toStdString();

    // The type list clicked open and its entry clicked: the file list
    // offers the Windows Media file alone.
    const QString type = QStringLiteral("Windows Media (*.wmv;*.asf)");
    const TracedItem* types = chooser->Named(QStringLiteral("cboFileType"));
    ASSERT_TRUE(types);
    ASSERT_TRUE(m_screen.Click(types->rect.center()));
    const auto list = m_screen.WaitForWindow(
        [&](const TracedWindow& w) { return w.id != chooser->id && w.Find(QStringLiteral("listitem"), type); });
    ASSERT_TRUE(list) << m_screen.Keep(QStringLiteral("tipi")).toStdString() << m_screen.Situation().toStdString();
    ASSERT_TRUE(m_screen.Click(*list, QStringLiteral("listitem"), type));
    const auto offered = m_screen.WaitForWindow([&](const TracedWindow& w) {
        const TracedItem* chosen = w.Named(QStringLiteral("cboFileType"));
        return w.id == chooser->id && chosen && chosen->text == type
               && w.Find(QStringLiteral("listitem"), QStringLiteral("colori.wmv"))
               && !w.Find(QStringLiteral("listitem"), QStringLiteral("altro.avi"));
    });
    ASSERT_TRUE(offered) << m_screen.Keep(QStringLiteral("tipo")).toStdString() << m_screen.Situation().toStdString();

    // The file picked in the list, and OK.
    ASSERT_TRUE(m_screen.Click(*offered, QStringLiteral("listitem"), QStringLiteral("colori.wmv")));
    const auto picked = m_screen.WaitForWindow([&](const TracedWindow& w) {
        const TracedItem* name = w.Named(QStringLiteral("txtFileName"));
        return w.id == chooser->id && name && name->text.endsWith(QStringLiteral("/filmato/colori.wmv"));
    });
    ASSERT_TRUE(picked) << m_screen.Keep(QStringLiteral("scelto")).toStdString();
    ASSERT_TRUE(m_screen.Click(*picked, QStringLiteral("button"), QStringLiteral("&OK")));
    const QImage inserted = m_screen.WaitForScreen(
        [&](const QImage& shot) {
            const QRect frame = red(shot, stage);
            return frame.width() >= 20 && frame.height() >= 20 && frame != before;
        },
        kLimitMs);
    for (const TracedWindow& window : m_screen.Windows())
        EXPECT_FALSE(window.Shows(QStringLiteral("estensione inserita non è valida")))
            << orvantoscreen::Joined(window).toStdString();
    ASSERT_FALSE(inserted.isNull()) << m_screen.Keep(QStringLiteral("inserito")).toStdString();

    // Saved, and played.
    ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+s")));
    QByteArray names;
    for (int wait = 0; wait < 600 && !names.contains("colori.wmv"); ++wait) {
        QThread::msleep(50);
        names = ReadAll(folder + QStringLiteral("/prova.ovf"));
    }
    ASSERT_TRUE(names.contains("colori.wmv")) << m_screen.Keep(QStringLiteral("salvato")).toStdString();
    EXPECT_EQ(MappedFromTheBuild(), QStringList());
    m_screen.Process().kill();
    m_screen.WaitForEnd();
    // In the player the window shows a frame of the video (its strong
    // colours on the stage's black); a click plays it again, and its frames
    // follow each other.
    ASSERT_TRUE(StartInstalled(target + QStringLiteral("/OrvPlayer"), {document}));
    // The player's window first: until it paints, the screen may still show
    // what the authoring program left there.
    ASSERT_TRUE(m_screen.WaitForWindow(
        [](const TracedWindow& w) { return w.className == QLatin1String("runtime::frmPlayer"); }, kLimitMs))
        << m_screen.Output().toStdString();
    const auto strong = [](QRgb p) {
        return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) >= 100;
    };
    // The film's frame: one block of strong colour, its strong pixels
    // filling the rectangle around them.
    QRect frame;
    ASSERT_FALSE(m_screen.WaitForScreen(
                             [&](const QImage& shot) {
                                 frame = QRect();
                                 int count = 0;
                                 for (int y = 0; y < shot.height(); y += 2)
                                     for (int x = 0; x < shot.width(); x += 2)
                                         if (strong(shot.pixel(x, y))) {
                                             frame |= QRect(x, y, 1, 1);
                                             ++count;
                                         }
                                 const int room = ((frame.width() + 1) / 2) * ((frame.height() + 1) / 2);
                                 return frame.width() >= 20 && frame.height() >= 20 && count * 10 >= room * 9;
                             },
                             kLimitMs)
                     .isNull())
        << m_screen.Keep(QStringLiteral("lettore")).toStdString() << m_screen.Output().toStdString();
    const QRgb shown = m_screen.Grab().pixel(frame.center());
    const auto moved = [&](const QImage& shot) {
        const QRgb p = shot.pixel(frame.center());
        return strong(p)
               && (std::abs(qRed(p) - qRed(shown)) > 60 || std::abs(qGreen(p) - qGreen(shown)) > 60
                   || std::abs(qBlue(p) - qBlue(shown)) > 60);
    };
    // A click plays the film again; on a loaded machine its next frame may
    // come late, and a second click then would stop it: the click is made
    // again only when the first was plainly lost.
    bool played = false;
    for (int attempt = 0; attempt < 2 && !played; ++attempt) {
        ASSERT_TRUE(m_screen.Click(frame.center()));
        played = !m_screen.WaitForScreen(moved, kLimitMs / 2).isNull();
    }
    EXPECT_TRUE(played) << m_screen.Keep(QStringLiteral("filmato")).toStdString() << m_screen.Output().toStdString();
    EXPECT_EQ(MappedFromTheBuild(), QStringList());
}

} // namespace
