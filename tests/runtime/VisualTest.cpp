/*
 * Checks how the windows of a document's node appear on the stage, through the runtime's Visual
 * functions. A test lays out the stage, adds windows of some kind to the node and shows or hides
 * them, then looks at the viewer each window holds, the prompts, the log and the calls its helpers
 * recorded. Primary windows use element 0 of their kind's set and keep it when hidden; secondary
 * windows borrow a further element and give it back. Showing can also change the document, since
 * in edit mode a full load may drop links. Settings such as webEngine have to be made before
 * Stage().
 */
#include "tests/runtime/DisplayTestSupport.h"

#include "runtime/FormViewer.h"
#include "runtime/Global.h"
#include "runtime/MxWinImage.h"
#include "runtime/MxWinInternet.h"
#include "runtime/MxWinMovie.h"
#include "runtime/MxWinOle.h"
#include "runtime/MxWinText.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"
#include "runtime/frmInternet.h"

#include "common/Utility.h"
#include "common/WindowKinds.h"
#include "model/classMxEffect.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxObjBackg.h"
#include "model/classMxWindow.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFile>
#include <QPointer>

#include <map>

using namespace runtimetest;
using model::classMxWindow;
namespace Visual = runtime::Visual;

namespace {

// A text with hypertext tags 7 and 9.
const QByteArray kTaggedText =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n"
    "\\pard{\\f0\\fs20 Vai al }{\\f0\\fs20{\\*\\atxhtag7}capitolo}{\\f0\\fs20  e al }"
    "{\\f0\\fs20{\\*\\atxhtag9}paragrafo}{\\f0\\fs20 .}\\par\n}";

// A place in twips as the stage lays it out in pixels.
QRect Pixels(const QRect& twips)
{
    using platform::ScreenMetrics;
    // Each value is converted by itself, so the width comes from the width in twips and not from
    // two converted edges.
    return QRect(ScreenMetrics::TwipsToPixels(twips.x()), ScreenMetrics::TwipsToPixels(twips.y()),
                 ScreenMetrics::TwipsToPixels(twips.width()), ScreenMetrics::TwipsToPixels(twips.height()));
}

// Keeps the order of the window's links, so comparisons check the order as well as the ids.
QList<qint16> LinkIds(const classMxWindow& window)
{
    QList<qint16> ids;
    for (const auto& link : *window.Lnk())
        ids << link->Id();
    return ids;
}

// Counts the places a viewer takes left of its container: an entrance
// effect starts out of sight.
class OffStageMoves : public QObject
{
public:
    // The filter has to be in place before the viewer is shown, or the first moves go uncounted.
    // Qt drops it when this object is destroyed.
    explicit OffStageMoves(QWidget* viewer) { viewer->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A move event arrives once the widget has its new place, so x() is already the place it
        // moved to.
        if (event->type() == QEvent::Move && static_cast<QWidget*>(watched)->x() < 0)
            ++count;
        // The event is only watched: returning true would keep it from the viewer.
        return false;
    }
};

// Puts one file for each kind but the movie into the document's folder. It leaves the call of
// Stage() to the tests, so that they can change settings first.
class VisualTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        Write(QStringLiteral("testo.atx"), kTaggedText);
        Write(QStringLiteral("oggetto.atx"), kTaggedText);
        // The picture's size matters: a window without a size of its own takes it, 40 × 30 pixels
        // giving 600 × 450 twips.
        WriteImage(QStringLiteral("foto.png"), QSize(40, 30));
        Write(QStringLiteral("pagina.htm"), "<html>pagina</html>");
        // The content of the form files does not matter to these tests, which steer the forms
        // through forms->script; the ending tells a record form from a list form.
        Write(QStringLiteral("modulo.frt"), "form");
        Write(QStringLiteral("elenco.frl"), "form");
        // Gives a form window without a size something to measure: it takes the 5000 × 2500 of
        // this object.
        auto background = std::make_shared<model::classMxObjBackg>();
        background->Initialize();
        background->setWidth(5000);
        background->setHeight(2500);
        formObjects.push_back(background);
    }
};

} // namespace

TEST_F(VisualTest, EachKindShowsInTheFixedViewerOfItsSetAndHides)
{
    // The files are the document's, whatever the current folder.
    QTemporaryDir elsewhere;
    // The new current folder is empty, so a bare name looked up there would find no file and raise
    // a box.
    platform::SetCurrentFolder(platform::SuitePath(elsewhere.path()));
    struct
    {
        qint32 kind;
        const char* file;
        const char* viewer;
    } kinds[] = {
        {7, "testo.atx", "mxwText(0)"},     {6, "oggetto.atx", "mxwOle(0)"},
        {3, "foto.png", "mxwImage(0)"},     {4, "pagina.htm", "mxwInternet(0)"},
        {2, "modulo.frt", "mxwDatabase(0)"},
    };
    Stage();
    for (const auto& k : kinds) {
        // Moves each kind by one pixel, so a place left over from another kind would show: kind 2
        // starts at 330 twips (22 pixels), kind 7 at 405 (27 pixels).
        const QRect place(300 + 15 * k.kind, 150, 1500, 900);
        const auto window = AddWindow(k.kind, QString::fromLatin1(k.file), true, place);
        Visual::ShowWin(window, true);
        QWidget* viewer = window->Viewer();
        ASSERT_NE(viewer, nullptr) << k.viewer;
        EXPECT_EQ(viewer->objectName(), QString::fromLatin1(k.viewer));
        EXPECT_EQ(viewer->parentWidget(), runtime::Builder().picContainer) << k.viewer;
        EXPECT_TRUE(viewer->isVisible()) << k.viewer;
        EXPECT_EQ(viewer->geometry(), Pixels(place)) << k.viewer;
        Visual::HideWin(window, false);
        EXPECT_FALSE(viewer->isVisible()) << k.viewer;
        EXPECT_EQ(window->Viewer(), viewer) << "a primary window keeps its fixed viewer";
    }
    // A box for a missing or unreadable file would have been recorded here.
    EXPECT_TRUE(Prompts().Asked().empty());
}

TEST_F(VisualTest, SecondaryWindowsTakeTheLowestFreeElementOfTheirSet)
{
    Stage();
    const auto first = AddWindow(3, QStringLiteral("foto.png"), false);
    const auto second = AddWindow(3, QStringLiteral("foto.png"), false);
    Visual::ShowWin(first, true);
    Visual::ShowWin(second, true);
    ASSERT_NE(first->Viewer(), nullptr);
    ASSERT_NE(second->Viewer(), nullptr);
    EXPECT_EQ(first->Viewer()->objectName(), QStringLiteral("mxwImage(1)"));
    EXPECT_EQ(second->Viewer()->objectName(), QStringLiteral("mxwImage(2)"));

    // Frees element 1 while element 2 stays in use. The third window must then take 1 again, not
    // go on to 3.
    Visual::HideWin(first, false);
    EXPECT_EQ(first->Viewer(), nullptr);
    EXPECT_FALSE(runtime::Builder().mxwImage.IsLoaded(1));
    const auto third = AddWindow(3, QStringLiteral("foto.png"), false);
    Visual::ShowWin(third, true);
    ASSERT_NE(third->Viewer(), nullptr);
    EXPECT_EQ(third->Viewer()->objectName(), QStringLiteral("mxwImage(1)"));
    // The way back from viewer to window must find the new holder of element 1, not the window
    // that had it before.
    EXPECT_EQ(node->FindWinByViewer(third->Viewer()), third);

    // A secondary Internet window's viewer comes from its form into the stage.
    const auto page = AddWindow(4, QStringLiteral("pagina.htm"), false);
    Visual::ShowWin(page, true);
    ASSERT_NE(page->Viewer(), nullptr);
    EXPECT_EQ(page->Viewer()->objectName(), QStringLiteral("mxwInternet(1)"));
    EXPECT_EQ(page->Viewer()->parentWidget(), runtime::Builder().picContainer);

    // Unloading every further viewer leaves no record holding one.
    Visual::UnloadViewers();
    EXPECT_EQ(second->Viewer(), nullptr);
    EXPECT_EQ(third->Viewer(), nullptr);
    EXPECT_EQ(page->Viewer(), nullptr);
    EXPECT_EQ(runtime::Builder().mxwImage.Indexes(), std::vector<int>{0});
    // The Internet set belongs to its own form rather than to the builder, so it is checked apart.
    EXPECT_EQ(runtime::Global::LoadedInternetForm()->mxwInternet().Indexes(), std::vector<int>{0});
}

// The stage's part of every kind the documents know: a display procedure,
// and for the kinds whose secondary windows get viewers of their own a
// further viewer of the kind's set in the stage container, which unloading
// the viewers takes away again.
TEST_F(VisualTest, EveryKindHasItsStagePartAndFurtherViewers)
{
    Stage();
    const std::map<qint32, QString> sets = {
        {common::kWinTypeDatabase, QStringLiteral("mxwDatabase")}, {common::kWinTypeImage, QStringLiteral("mxwImage")},
        {common::kWinTypeInternet, QStringLiteral("mxwInternet")}, {common::kWinTypeMovie, QStringLiteral("mxwMovie")},
        {common::kWinTypeOle, QStringLiteral("mxwOle")},           {common::kWinTypeText, QStringLiteral("mxwText")},
    };
    // Guarded pointers turn null when a widget is destroyed, so the loop after unloading can look
    // at them without touching freed memory.
    QList<QPointer<QWidget>> loaded;
    // Goes through the codes by number, so a kind added to the count without a display procedure
    // fails here.
    for (qint32 code = 0; code < common::kWinTypeCount; ++code) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(Visual::ShowsKind(code));
        QWidget* viewer = Visual::FurtherViewer(code);
        const auto set = sets.find(code);
        // A kind without a set must still have a display procedure, but gets no further viewer.
        if (set == sets.end()) {
            EXPECT_EQ(viewer, nullptr);
            continue;
        }
        ASSERT_NE(viewer, nullptr);
        // Index 1 for each kind, because nothing but the fixed element 0 is loaded before.
        EXPECT_EQ(viewer->objectName(), set->second + QStringLiteral("(1)"));
        EXPECT_EQ(viewer->parentWidget(), runtime::Builder().picContainer);
        loaded << viewer;
    }
    // The two codes just outside the range must be refused, not used as an index.
    for (qint32 code : {-1, common::kWinTypeCount}) {
        EXPECT_FALSE(Visual::ShowsKind(code));
        EXPECT_EQ(Visual::FurtherViewer(code), nullptr);
    }

    Visual::UnloadViewers();
    for (const QPointer<QWidget>& viewer : loaded) {
        // Unloading does not destroy the widget at once: it still exists here, hidden and without
        // its name in the set.
        ASSERT_FALSE(viewer.isNull());
        EXPECT_TRUE(viewer->objectName().isEmpty()) << "unloaded from its set";
        EXPECT_FALSE(viewer->isVisible());
    }
}

// Shows the same window twice, in edit mode and then in play mode, and tells an effect by the
// places left of the container that the viewer passes through.
TEST_F(VisualTest, TheEntranceEffectPlaysInPlayModeOnly)
{
    Stage();
    const QRect place(600, 300, 3000, 2000);
    const auto window = AddWindow(7, QStringLiteral("testo.atx"), true, place);
    window->MxEffect()->setMode(1);
    window->MxEffect()->setTime(2);
    // Watches element 0, the one a primary text window is shown in.
    OffStageMoves moves(runtime::Builder().mxwText(0));

    Visual::ShowWin(window, true);
    EXPECT_EQ(moves.count, 0);
    Visual::HideWin(window, false);

    SetPlayMode(true);
    Visual::ShowWin(window, true);
    // The number of steps is left open; one place out of sight is proof enough.
    EXPECT_GT(moves.count, 0);
    EXPECT_TRUE(window->Viewer()->isVisible());
    // Read straight after ShowWin, with no events run in between: the effect must be over by then
    // and leave the viewer at its final place.
    EXPECT_EQ(window->Viewer()->geometry(), Pixels(place));
}

// A width and height of zero are replaced in the window record itself, not just in the viewer, so
// the document holds the new size afterwards.
TEST_F(VisualTest, WindowsOfNoSizeTakeTheirDefaultSize)
{
    Stage();
    const QRect none(600, 300, 0, 0);
    for (const auto& [kind, file] : {std::pair{7, "testo.atx"}, {6, "oggetto.atx"}, {4, "pagina.htm"}}) {
        const auto window = AddWindow(kind, QString::fromLatin1(file), true, none);
        Visual::ShowWin(window, true);
        EXPECT_EQ(window->Width(), 4000) << file;
        EXPECT_EQ(window->Height(), 3000) << file;
        EXPECT_EQ(window->Viewer()->geometry(), Pixels(QRect(600, 300, 4000, 3000))) << file;
    }
    const auto image = AddWindow(3, QStringLiteral("foto.png"), true, none);
    Visual::ShowWin(image, true);
    // Pixels times 15 twips: 600 wide and 450 high.
    EXPECT_EQ(image->Width(), 40 * 15);
    EXPECT_EQ(image->Height(), 30 * 15);
    const auto form = AddWindow(2, QStringLiteral("modulo.frt"), true, none);
    Visual::ShowWin(form, true);
    EXPECT_EQ(form->Width(), 5000) << "the form's background object";
    EXPECT_EQ(form->Height(), 2500);
}

// The scroll bars the author chooses reach the viewer of each kind that has
// them.
TEST_F(VisualTest, ScrollBarsReachTheViewerOfTheirKind)
{
    Stage();
    // Reads the setting back from whichever viewer class it is given. The -1 for other classes can
    // never pass for the 2 that is expected.
    const auto bars = [](QWidget* viewer) {
        if (const auto* text = qobject_cast<runtime::MxWinText*>(viewer))
            return text->ScrollBars();
        if (const auto* ole = qobject_cast<runtime::MxWinOle*>(viewer))
            return ole->ScrollBars();
        if (const auto* image = qobject_cast<runtime::MxWinImage*>(viewer))
            return image->ScrollBars();
        return -1;
    };
    for (const auto& [kind, file] : {std::pair{7, "testo.atx"}, {6, "oggetto.atx"}, {3, "foto.png"}}) {
        const auto window = AddWindow(kind, QString::fromLatin1(file), true);
        Visual::ShowWin(window, true);
        ASSERT_NE(window->Viewer(), nullptr) << file;
        // Comes after ShowWin, since a window has no viewer to pass the setting on to before it is
        // shown.
        Visual::SetViewerScrollBars(window, 2);
        EXPECT_EQ(bars(window->Viewer()), 2) << file;
    }
}

// One window of the node fails to load, and ShowNode must report it and still go on to the others.
TEST_F(VisualTest, AMissingFileHidesItsWindowWhileTheRestOfTheNodeShows)
{
    Stage();
    const auto missing = AddWindow(7, QStringLiteral("manca.atx"), true);
    const auto image = AddWindow(3, QStringLiteral("foto.png"), true);
    const auto secondary = AddWindow(6, QStringLiteral("oggetto.atx"), false);
    ExpectBox();

    Visual::ShowNode(true);
    // The message names the full path in the host's form, not the bare name the window holds.
    ASSERT_EQ(Prompts().Messages(), QStringList{QStringLiteral("Impossibile trovare il file ") + Host("manca.atx")});
    EXPECT_EQ(Prompts().Asked().at(0).icon, platform::MsgIcon::Exclamation);
    EXPECT_FALSE(runtime::Builder().mxwText(0)->isVisible());
    EXPECT_TRUE(image->Viewer()->isVisible());
    EXPECT_EQ(secondary->Viewer(), nullptr) << "only primary windows show with the node";
    EXPECT_TRUE(runtime::Builder().shpDocBorder->isVisible()) << "a node without background shows the page";
    EXPECT_EQ(nodeStart->sounds, std::vector<bool>{false});
    EXPECT_TRUE(mover->calls.contains(QStringLiteral("ShowHandles 0")));

    // With the secondary window shown too, hiding the node's windows has to treat both sorts: the
    // primary one keeps its hidden viewer, the secondary one loses its viewer.
    Visual::ShowWin(secondary, true);
    Visual::HideNodeWindows(false, false);
    EXPECT_FALSE(image->Viewer()->isVisible());
    EXPECT_EQ(secondary->Viewer(), nullptr);
}

// Hands over a link where a window belongs. The box puts a line about an internal error before the
// text, while the log gets the bare text with a line end. No stage is laid out for it.
TEST_F(VisualTest, ShowWinReportsAnObjectThatIsNoWindow)
{
    ExpectBox();
    Visual::ShowWin(std::make_shared<model::classMxLink>(), true);
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("Errore interno:\nOrvanto.ShowWin: oggetto non valido")});
    EXPECT_EQ(Log(), QStringLiteral("Orvanto.ShowWin: oggetto non valido\r\n"));
}

// A link whose id has no tag in the text is dropped when the window loads its file in edit mode.
// The file has tags 7 and 9 and the window links 7 and 5, so 5 goes and 7 stays; tag 9 gets no
// link of its own.
TEST_F(VisualTest, EditModeDropsTheLinksOfTagsGoneOnlyAfterAWholeLoad)
{
    Stage();
    const auto window = AddWindow(7, QStringLiteral("testo.atx"), true);
    window->AddLink(Link(7), false);
    window->AddLink(Link(5), false);

    // Shown again from the viewer, or in play mode: nothing is read, nothing
    // is dropped.
    SetPlayMode(true);
    Visual::ShowWin(window, true);
    SetPlayMode(false);
    // The false asks to show the window without loading, so even edit mode has no tags to compare
    // the links with.
    Visual::ShowWin(window, false);
    EXPECT_EQ(LinkIds(*window), (QList<qint16>{7, 5}));

    Visual::ShowWin(window, true);
    EXPECT_EQ(LinkIds(*window), QList<qint16>{7});
    // Dropping the link also asks the model's editor to delete the window that went with it.
    EXPECT_EQ(modelEditor->calls, QStringList{QStringLiteral("DeleteNotPrimaryWindow 5")});

    // A file that cannot be read drops nothing.
    window->AddLink(Link(5), false);
    // The length of 8 is given because the literal holds zero bytes, at the first of which the
    // text would otherwise end.
    Write(QStringLiteral("testo.atx"), QByteArray("ATX\x1a\x02\x00\x00\x00", 8) + QByteArray(40, '\x07'));
    ExpectBox();
    Visual::ShowWin(window, true);
    ASSERT_EQ(Prompts().Messages().size(), 1);
    // Compares the start only, leaving the reason in the brackets open.
    EXPECT_TRUE(Prompts().Messages().at(0).startsWith(QStringLiteral("Errore nella visualizzazione della finestra Testo (")));
    // With no tags known, 5 looks no different from 7. Dropping links here would lose the author's
    // work over a damaged file.
    EXPECT_EQ(LinkIds(*window), (QList<qint16>{7, 5}));
    EXPECT_FALSE(window->Viewer()->isVisible());
}

TEST_F(VisualTest, ADatabaseWindowLaysItsFormOutAroundTheQuery)
{
    Stage();
    const auto window = AddWindow(2, QStringLiteral("modulo.frt"), true);
    window->AddLink(Link(3), false);
    window->AddLink(Link(5), false);
    // The form names link 3 alone, so link 5 is the one to go.
    forms->script.namedLinks = {3};
    Visual::ShowWin(window, true);
    // The order counts. Editable queries are switched off before the database is reset and on
    // again once the empty form has been shown; then the table is set, the query run and the
    // record chosen, and the form is shown again with its data.
    EXPECT_EQ(forms->script.calls,
              (QStringList{"Start modulo.frt", "DbEditableQueries 0", "ResetDatabase", "UpdateBackg 0", "Clear",
                           "Show 0 1 1", "DbEditableQueries 1", "CurrTable Clienti", "ExecQuery Clienti",
                           "FRT_MoveToRecord -1", "Show 1 0 1"}));
    EXPECT_EQ(LinkIds(*window), QList<qint16>{3});
    EXPECT_EQ(modelEditor->calls, QStringList{QStringLiteral("DeleteNotPrimaryWindow 5")});

    // A list form opens its first list.
    forms->script.calls.clear();
    const auto list = AddWindow(2, QStringLiteral("elenco.frl"), false);
    Visual::ShowWin(list, true);
    EXPECT_TRUE(forms->script.calls.contains(QStringLiteral("FRL_OpenTable Table_1")));
    EXPECT_EQ(list->Viewer()->objectName(), QStringLiteral("mxwDatabase(1)"));
}

// Two ways to end up without records, an unknown table and a failing query; in both the links must
// stay, as there is nothing to compare them with.
TEST_F(VisualTest, ATableNotInTheDatabaseRunsNoQuery)
{
    Stage();
    const auto window = AddWindow(2, QStringLiteral("modulo.frt"), true);
    window->AddLink(Link(5), false);
    // The quotes and the rest belong to the table's name. It is looked up as one whole name,
    // matches no table, and appears unchanged in the message.
    forms->script.table = QStringLiteral("Clienti\"; DROP TABLE Clienti; --");
    ExpectBox();
    Visual::ShowWin(window, true);
    EXPECT_EQ(Prompts().Messages(),
              QStringList{QStringLiteral("Errore nella visualizzazione della finestra Database (Impossibile trovare "
                                         "la tabella di input o la query 'Clienti\"; DROP TABLE Clienti; --'.)")});
    // Looks at the start of each call, so a query under any name would be noticed.
    for (const QString& call : forms->script.calls)
        EXPECT_FALSE(call.startsWith(QStringLiteral("ExecQuery"))) << call.toStdString();
    EXPECT_FALSE(window->Viewer()->isVisible());
    EXPECT_EQ(LinkIds(*window), QList<qint16>{5}) << "nothing is dropped without the records";
    // Switched off at the start of the load, this must be switched on again on the way out through
    // an error too.
    EXPECT_TRUE(forms->editable) << "the records are editable again";

    // A query that fails drops nothing either.
    forms->script.table = QStringLiteral("Clienti");
    // Now the table is found but its query fails. Unlike before, the window shows and no box is
    // expected.
    forms->script.queries = false;
    Visual::ShowWin(window, true);
    EXPECT_TRUE(window->Viewer()->isVisible());
    EXPECT_EQ(LinkIds(*window), QList<qint16>{5});
}

// A secondary movie makes the primary one give way and sets a flag, which tells the next showing
// of the primary movie to load its file again.
TEST_F(VisualTest, MovieWindowsShareThePrimaryViewerThroughTheReloadFlag)
{
    QFile::copy(QStringLiteral(VIDEO_FIXTURES "/colours.avi"), Host(QStringLiteral("film.avi")));
    Stage();
    const auto primary = AddWindow(5, QStringLiteral("film.avi"), true);
    // Keeps the film from starting by itself, so the checks do not depend on playback.
    primary->setAutoPlay(false);
    Visual::ShowWin(primary, true);
    auto* fixed = runtime::Builder().mxwMovie(0);
    ASSERT_EQ(primary->Viewer(), fixed);
    EXPECT_TRUE(fixed->isVisible());
    EXPECT_EQ(fixed->FileName(), Suite(QStringLiteral("film.avi")));

    const auto secondary = AddWindow(5, QStringLiteral("film.avi"), false);
    secondary->setAutoPlay(false);
    Visual::ShowWin(secondary, true);
    EXPECT_EQ(secondary->Viewer()->objectName(), QStringLiteral("mxwMovie(1)"));
    EXPECT_FALSE(fixed->isVisible()) << "the primary movie gives way";
    EXPECT_TRUE(runtime::State().primaryMovieReload);

    Visual::HideWin(secondary, false);
    // Asks for no load, which normally reads nothing; the flag makes it load all the same and is
    // cleared by doing so.
    Visual::ShowWin(primary, false);
    EXPECT_FALSE(runtime::State().primaryMovieReload) << "the primary movie loaded its file again";
    EXPECT_TRUE(fixed->isVisible());
}

TEST_F(VisualTest, EnableNodeWindowsDisablesThePrimaryWindowsOnly)
{
    Stage();
    const auto primary = AddWindow(7, QStringLiteral("testo.atx"), true);
    const auto secondary = AddWindow(6, QStringLiteral("oggetto.atx"), false);
    Visual::ShowWin(primary, true);
    Visual::ShowWin(secondary, true);
    // Enters the secondary window in the list of link windows, to see that disabling the node's
    // windows empties that list.
    runtime::Builder().AddLinkWindow(secondary->Id());

    runtime::Global::EnableNodeWindows(false);
    EXPECT_FALSE(primary->Viewer()->isEnabled());
    EXPECT_TRUE(secondary->Viewer()->isEnabled());
    EXPECT_TRUE(runtime::Builder().LinkWindowList().isEmpty());

    runtime::Global::EnableNodeWindows(true);
    EXPECT_TRUE(primary->Viewer()->isEnabled());

    // Takes the viewer from the secondary window and leaves the primary one on show.
    runtime::Global::HideSecondaryWindows();
    EXPECT_EQ(secondary->Viewer(), nullptr);
    EXPECT_TRUE(primary->Viewer()->isVisible());
}

TEST_F(VisualTest, WithoutTheWebEngineInternetWindowsAreNotShown)
{
    // Has to come before Stage(), which lays out the stage with the settings it finds.
    webEngine = false;
    Stage();
    const auto window = AddWindow(4, QStringLiteral("pagina.htm"), true);
    ExpectBox();
    Visual::ShowWin(window, true);
    EXPECT_EQ(Prompts().Messages(),
              QStringList{QStringLiteral("La finestra Internet non può essere caricata poichè su questo computer non "
                                         "è presente il motore di Internet Explorer")});
    // In play mode the same failure gives a beep in place of the box, so no second box is
    // announced.
    SetPlayMode(true);
    Visual::ShowWin(window, true);
    EXPECT_EQ(Prompts().Beeps(), 1);
    // Not even the fixed viewer is assigned, although the window is a primary one.
    EXPECT_EQ(window->Viewer(), nullptr);
}

class WithoutFormsTest : public DisplayTest
{
protected:
    // The false leaves the program without forms; the rest is set up as usual.
    WithoutFormsTest() : DisplayTest(common::AppContext::Variant(), false) {}
};

TEST_F(WithoutFormsTest, ADatabaseWindowSaysThatFormsAreNotAvailable)
{
    // This fixture does not go through VisualTest, so it writes the form file itself. The file
    // exists, and the message is therefore about the forms and not about a missing file.
    Write(QStringLiteral("modulo.frt"), "form");
    Stage();
    const auto window = AddWindow(2, QStringLiteral("modulo.frt"), true);
    ExpectBox();
    Visual::ShowWin(window, true);
    EXPECT_EQ(Prompts().Messages(),
              QStringList{QStringLiteral("Errore nella visualizzazione della finestra Database (le finestre database "
                                         "non sono disponibili in questo programma)")});
    // The database set stays without even its fixed element 0.
    EXPECT_FALSE(runtime::Builder().mxwDatabase.IsLoaded(0));
}

// A stranger's document names files outside its folder: through "..", as an
// absolute path, or through a link in its folder to a file elsewhere. None
// is shown in any kind of window; the user reads why and the log keeps the
// name. A file of a folder below the document's shows.
class Strangers : public VisualTest
{
};

TEST_F(Strangers, FilesOutsideTheDocumentsFolderAreNotShown)
{
    // A folder beside the document's, and files of the system.
    QTemporaryDir beside(QFileInfo(m_host).absolutePath() + QStringLiteral("/fuori-XXXXXX"));
    // The folder lies next to the document's, under a name QTemporaryDir makes unique, and is
    // removed at the end of the test.
    ASSERT_TRUE(beside.isValid());
    const QString besideName = QFileInfo(beside.path()).fileName();
    // The files really exist, so a window that stays hidden was refused for its place and not for
    // a missing file.
    for (const char* name : {"pagina.htm", "foto.png", "testo.atx", "tab.frt", "filmato.avi"}) {
        QFile file(beside.path() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // The link's own name lies inside the folder, so the path alone looks right; only following it
    // shows that the file is elsewhere.
    ASSERT_TRUE(QFile::link(beside.path() + QStringLiteral("/pagina.htm"), Host(QStringLiteral("collegata.htm"))));
    ASSERT_TRUE(QFile::link(beside.path() + QStringLiteral("/foto.png"), Host(QStringLiteral("collegata.png"))));
    ASSERT_TRUE(QDir().mkpath(Host(QStringLiteral("pagine"))));
    Write(QStringLiteral("pagine/dentro.htm"), "<html>dentro</html>");

    // Gives a name such as "..\fuori-ab12cd\", with the backslashes that documents use.
    const QString up = QStringLiteral("..\\") + besideName + QLatin1Char('\\');
    // As many ".." as reach the root from the document's folder, however
    // deep it lies.
    QString root;
    // One step up for each slash: a folder /tmp/abc has two, and two steps lead from it to the
    // root.
    for (int i = 0; i < m_host.count(QLatin1Char('/')); ++i)
        root += QStringLiteral("..\\");
    const struct
    {
        qint32 kind;
        QString name;
    } cases[] = {
        {4, root + QStringLiteral("etc\\hostname")},
        {4, QStringLiteral("collegata.htm")},
        {4, up + QStringLiteral("pagina.htm")},
        {2, up + QStringLiteral("tab.frt")},
        {3, up + QStringLiteral("foto.png")},
        {3, QStringLiteral("collegata.png")},
        {7, up + QStringLiteral("testo.atx")},
        {6, up + QStringLiteral("testo.atx")},
        {5, up + QStringLiteral("filmato.avi")},
    };
    Stage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto window = AddWindow(c.kind, c.name, true);
        // Announced anew in each round, because each case raises a box of its own.
        ExpectBox();
        Visual::ShowWin(window, true);
        ASSERT_FALSE(Prompts().Messages().isEmpty());
        // Messages pile up over the rounds, so the last one is this case's. It gives the path as
        // shown to users, while the log keeps the name as the window holds it.
        EXPECT_EQ(Prompts().Messages().back(), QStringLiteral("Il file ") + platform::ShownPath(window->FileName())
                                                   + QStringLiteral(" è fuori dalla cartella del documento e non "
                                                                    "viene aperto."));
        EXPECT_TRUE(!window->Viewer() || window->Viewer()->isHidden());
        // A hidden viewer could still have loaded the page, so its file name must be empty as
        // well.
        if (auto* page = qobject_cast<runtime::MxWinInternet*>(window->Viewer())) {
            EXPECT_TRUE(page->FileName().isEmpty()) << page->FileName().toStdString();
        }
        EXPECT_TRUE(Log().contains(QStringLiteral("fuori dalla cartella del documento: ") + window->FileName()));
        // Clears the window away before the next case, which may use the same fixed viewer.
        Visual::HideWin(window, false);
    }
    // A background picture beside the folder shows no picture either.
    ExpectBox();
    // Backgrounds are shown by a function of their own, which has to make the same check.
    Visual::ShowBackground(AddWindow(0, up + QStringLiteral("foto.png"), true));
    EXPECT_TRUE(Prompts().Messages().back().endsWith(QStringLiteral(" è fuori dalla cartella del documento e non "
                                                                    "viene aperto.")));

    // Below the document's folder: shown, nothing said.
    const qsizetype said = Prompts().Messages().size();
    // The counterpart to the refusals: a path with a folder in it is fine as long as it stays
    // below the document's.
    const auto inside = AddWindow(4, QStringLiteral("pagine\\dentro.htm"), true);
    Visual::ShowWin(inside, true);
    ASSERT_NE(inside->Viewer(), nullptr);
    EXPECT_TRUE(inside->Viewer()->isVisible());
    // The count is unchanged, so showing this page raised no box.
    EXPECT_EQ(Prompts().Messages().size(), said);
    EXPECT_EQ(Prompts().Unexpected(), QStringList());
}
