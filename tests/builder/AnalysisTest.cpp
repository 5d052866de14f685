/*
 * Checks how the builder finds the files and fonts a package needs, and in what order it lists
 * them. Most tests put documents, slides or plain files into the test's folders, call a Global
 * function and compare the list file, and often the wizard's fonts, with exact values. The order
 * is part of what is checked, since the walk goes depth first through start links, windows,
 * buttons and jumps. BuildTree() calls WriteSlide() and saves its documents, because the analysis
 * reads them from disk. The state of an analysis is shared through m_builder and wizard().
 */
#include "tests/builder/BuilderTestSupport.h"

#include "builder/Global.h"
#include "common/classRefCntArray.h"
#include "model/classMxButton.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinText.h"
#include "model/classOvdDocument.h"
#include "model/classPlyDocument.h"
#include "model/classShwDocument.h"
#include "model/classSoundTrack.h"
#include "platform/core/UserPaths.h"

using namespace buildertest;
namespace Global = builder::Global;

namespace {

class AnalysisTest : public BuilderTest
{
protected:
    // lav/corso/main.ovd, the chosen document: node 1 jumps to 3, which
    // jumps to 2, which jumps back to 1; node 4 is reached by no jump. Its
    // links reach lav/corso/altro.ovd, which links back to main.ovd and to
    // itself.
    void BuildTree()
    {
        WriteSlide();
        // The font table names two families, of which the first is used plain and the second bold;
        // they are expected as DejaVu Sans and DejaVu Serif Bold.
        Put(QStringLiteral("lav/corso/testo.rtf"),
            "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}{\\f1 DejaVu Serif;}}\\f0 uno \\f1\\b due\\b0\\par}");

        auto main = NewDocument(QStringLiteral("lav/corso/main.ovd"), 4);
        const QString folder = Suite(QStringLiteral("lav/corso")) + QLatin1Char('\\');

        auto node1 = main->Node(1);
        // A start link is walked before the node's own sound and windows, so avvio.wav is expected
        // ahead of su.wav.
        node1->Prop()->StartLink()->push_back(Link(21, QStringLiteral("0|avvio.wav|0")));
        // Lies outside the document's folder, so it is listed relative to it, as ..\comune\su.wav.
        node1->setSndFile(Suite(QStringLiteral("lav/comune/su.wav")));
        auto background = std::make_shared<model::classMxWinBackg>();
        background->Initialize();
        node1->AddWindow(background, true);
        background->setFileName(folder + QStringLiteral("scena.ply"));
        auto button = NewButton(*background, QStringLiteral("DEJAVU SANS"), true);
        button->setUpImage(folder + QStringLiteral("su.bmp"));
        button->setDownImage(folder + QStringLiteral("giu.bmp"));
        // The button's links are followed in this order: the jump to 3 takes in nodes 3 and 2
        // before altro.ovd is analysed, and giro.nav and voce.txt come last. The jumps to node 1
        // itself and to -1, and the link to the document being analysed, add nothing.
        button->AddLink(Link(1, QStringLiteral("3")), true);
        button->AddLink(Link(1, QStringLiteral("1")), true);
        button->AddLink(Link(2, QStringLiteral("altro.ovd")), true);
        button->AddLink(Link(2, QStringLiteral("main.ovd")), true);
        button->AddLink(Link(3, QStringLiteral("giro.nav")), true);
        button->AddLink(Link(23, QStringLiteral("1|voce.txt")), true);
        button->AddLink(Link(1, QStringLiteral("-1")), true);

        auto node2 = main->Node(2);
        // Closes the circle 1, 3, 2, 1. Node 1 has already been visited by then, so the walk goes
        // back no further.
        node2->Prop()->StartLink()->push_back(Link(1, QStringLiteral("1")));
        auto text = std::make_shared<model::classMxWinText>();
        text->Initialize();
        node2->AddWindow(text, true);
        text->setFileName(folder + QStringLiteral("testo.rtf"));
        text->AddLink(Link(7, QStringLiteral("nota.txt|0|dejavu serif|12|0|1|0|0|0|16777215")), true);

        auto node3 = main->Node(3);
        // Because this jump is a start link, node 2's files come before foto.jpg.
        node3->Prop()->StartLink()->push_back(Link(1, QStringLiteral("2")));
        auto image = std::make_shared<model::classMxWinImage>();
        image->Initialize();
        node3->AddWindow(image, true);
        image->setFileName(folder + QStringLiteral("foto.jpg"));
        auto second = NewButton(*image, QStringLiteral("DejaVu Sans"), false);
        second->setUpImage(folder + QStringLiteral("SU.BMP")); // listed once, as first spelled
        second->AddLink(Link(6, QStringLiteral("x|y|finestra.ply|suono.wav")), true);
        second->AddLink(Link(5, QStringLiteral("1|1|fine.bmp")), true);
        // The first field decides: with 2 the name is left out of the list, with 1 on the next
        // line it is taken. For code 21, 0 takes avvio.wav in node 1 and 1 leaves out non.wav
        // below.
        second->AddLink(Link(10, QStringLiteral("2|non.exe")), true);
        second->AddLink(Link(10, QStringLiteral("1|prog.sh")), true);
        second->AddLink(Link(11, QStringLiteral("x|stampa.txt")), true);
        second->AddLink(Link(21, QStringLiteral("1|non.wav")), true);

        auto node4 = main->Node(4);
        auto orphan = std::make_shared<model::classMxWinImage>();
        orphan->Initialize();
        node4->AddWindow(orphan, true);
        orphan->setFileName(folder + QStringLiteral("orfano.bmp"));
        main->Save();

        auto other = NewDocument(QStringLiteral("lav/corso/altro.ovd"), 1);
        auto otherImage = std::make_shared<model::classMxWinImage>();
        otherImage->Initialize();
        other->Node(1)->AddWindow(otherImage, true);
        otherImage->setFileName(folder + QStringLiteral("altro.bmp"));
        auto back = NewButton(*otherImage, QStringLiteral("DejaVu Sans"), false);
        // Both links lead to documents already taken up; neither may start another round or a
        // second entry.
        back->AddLink(Link(2, QStringLiteral("main.ovd")), true);
        back->AddLink(Link(2, QStringLiteral("altro.ovd")), true);
        other->Save();

        m_builder->SetupDef.DocFile = Suite(QStringLiteral("lav/corso/main.ovd"));
    }

    // Every kind of slide object, each naming its own file.
    void WriteSlide()
    {
        QDir().mkpath(Host(QStringLiteral("lav/corso")));
        model::classPlyDocument slide;
        slide.setFileName(Suite(QStringLiteral("lav/corso/scena.ply")));
        auto add = [&slide](const std::shared_ptr<model::SlideObject>& object, const char* sound) {
            object->FXSound().setSndFile(QLatin1String(sound));
            slide.AddObj(object);
        };
        auto background = std::make_shared<model::classMxObjBackg>();
        background->Initialize();
        background->setFileName(QStringLiteral("sfondo.bmp"));
        add(background, "sfondo.wav");
        auto image = std::make_shared<model::classMxObjImage>();
        image->Initialize();
        image->setFileName(QStringLiteral("immagine.png"));
        add(image, "");
        auto shape = std::dynamic_pointer_cast<model::classMxObjShape>(model::SlideObject::NewOfKind(3));
        shape->Initialize();
        shape->setPictureFile(QStringLiteral("forma.bmp"));
        add(shape, "");
        auto line = model::SlideObject::NewOfKind(4);
        line->Initialize();
        add(line, "linea.wav");
        auto text = std::make_shared<model::classMxObjText>(5);
        text->Initialize();
        text->setPictureFile(QStringLiteral("testo.bmp"));
        text->setFontName(QStringLiteral("DejaVu Sans"));
        text->setFontBold(true);
        add(text, "");
        auto rotating = std::make_shared<model::classMxObjText>(6);
        rotating->Initialize();
        // No weight is set here, yet the list is expected to name the bold style, DejaVu Sans Mono
        // Bold.
        rotating->setFontName(QStringLiteral("dejavu sans mono"));
        add(rotating, "");
        auto moving = std::make_shared<model::classMxObjText>(7);
        moving->Initialize();
        moving->setFontName(QStringLiteral("DejaVu Sans"));
        moving->MoveEffect().setPictureFile(QStringLiteral("moto.bmp"));
        add(moving, "");
        auto animation = std::make_shared<model::classMxObjAnimation>();
        animation->Initialize();
        animation->FrameList()->append({QStringLiteral("f1.bmp"), QStringLiteral("f2.bmp")});
        add(animation, "");
        auto video = std::make_shared<model::classMxObjVideo>();
        video->Initialize();
        // A video brings a third file besides itself and its sound: film~avi.bmp, the name with
        // its dot turned into a tilde and .bmp added.
        video->setFileName(QStringLiteral("film.avi"));
        add(video, "film.wav");
        ASSERT_TRUE(slide.Save(false));
    }
};

TEST_F(AnalysisTest, AnalysingADocumentWritesItsFilesAndFontsInTheOrderOfTheWalk)
{
    BuildTree();
    ASSERT_TRUE(Global::AnalyzeDocument(m_builder->SetupDef.DocFile));

    // A document brings its .ovf and .ovt along. A file named twice, such as su.bmp and SU.BMP,
    // stays once, at its first place.
    const char* const expected[] = {
        "main.ovd", "main.ovf", "main.ovt",
        "avvio.wav", "..\\comune\\su.wav",
        // node 1: its slide, and the slide's objects
        "scena.ply", "sfondo.bmp", "sfondo.wav", "immagine.png", "forma.bmp", "linea.wav", "testo.bmp",
        "moto.bmp", "f1.bmp", "f2.bmp", "film.avi", "film.wav", "film~avi.bmp",
        "su.bmp", "giu.bmp",
        // the jump to node 3 first walks node 2, to which node 3 jumps first
        "testo.rtf", "nota.txt",
        "foto.jpg", "finestra.ply", "suono.wav", "fine.bmp", "prog.sh", "stampa.txt",
        // the other document, analysed where its link stands
        "altro.ovd", "altro.ovf", "altro.ovt", "altro.bmp",
        "giro.nav", "voce.txt",
    };
    QByteArray bytes;
    for (const char* line : expected)
        bytes += QByteArray(line) + "\r\n";
    EXPECT_EQ(ReadList(QStringLiteral("lav/corso/main.ovd")), bytes);

    EXPECT_EQ(wizard().LinkedDocAll(), QStringList{Suite(QStringLiteral("lav/corso/altro.ovd"))});
    // Styles stand in the order of first use: the slide gives the first two, testo.rtf the next
    // two and the link to nota.txt the last.
    EXPECT_EQ(wizard().FontsSel(),
              (QStringList{QStringLiteral("DejaVu Sans Bold"), QStringLiteral("DejaVu Sans Mono Bold"),
                           QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif Bold"),
                           QStringLiteral("DejaVu Serif Italic")}));
    EXPECT_TRUE(m_builder->SetupDef.SpeakPresent);
    EXPECT_EQ(m_builder->AnalysedListFile(), ListOf(QStringLiteral("lav/corso/main.ovd")));
    EXPECT_TRUE(wizard().messages.contains(QStringLiteral("Analisi del file: altro.ovd")));
}

TEST_F(AnalysisTest, AnUnreadableDocumentWritesNoListAndALinkedOneIsDropped)
{
    BuildTree();
    // Replaces the saved document after the tree is built, so main.ovd still links to it.
    Put(QStringLiteral("lav/corso/altro.ovd"), "non è un documento");
    const QString other = Suite(QStringLiteral("lav/corso/altro.ovd"));
    // One box, the analysis's, with the reading's reason on a line of its
    // own: the document is read quietly.
    prompts().AnswerMessage(platform::MsgResult::Ok);
    ASSERT_TRUE(Global::AnalyzeDocument(m_builder->SetupDef.DocFile));
    ASSERT_EQ(prompts().Messages().size(), 1);
    const QStringList lines = prompts().Messages().first().split(QChar(10));
    EXPECT_EQ(lines, (QStringList{Host(QStringLiteral("lav/corso/altro.ovd")),
                                  QStringLiteral("Non è possibile leggere il file. Il documento non verrà analizzato."),
                                  QStringLiteral("Formato del file non riconosciuto")}));
    EXPECT_TRUE(wizard().LinkedDocAll().isEmpty());
    // The short text covers the document, its companions and its picture at once, as their names
    // all begin with altro.
    EXPECT_FALSE(ReadList(QStringLiteral("lav/corso/main.ovd")).contains("altro"));

    // The chosen document itself: no list, and nothing for the export.
    Put(QStringLiteral("lav/corso/main.ovd"), "danneggiato");
    prompts().AnswerMessage(platform::MsgResult::Ok);
    // The list of the first analysis is still there; the failed run must leave its bytes as they
    // are.
    const QByteArray before = ReadList(QStringLiteral("lav/corso/main.ovd"));
    EXPECT_FALSE(Global::AnalyzeDocument(m_builder->SetupDef.DocFile));
    EXPECT_EQ(ReadList(QStringLiteral("lav/corso/main.ovd")), before);
    EXPECT_EQ(m_builder->AnalysedListFile(), QString());
}

TEST_F(AnalysisTest, APresentationListsItselfItsSoundTrackAndItsSlides)
{
    BuildTree();
    model::classShwDocument presentation;
    presentation.setFileName(Suite(QStringLiteral("lav/corso/giro.shw")));
    presentation.SoundTrack()->PutFileName(Suite(QStringLiteral("lav/musica/tema.mid")), 0);
    presentation.AddItem(Suite(QStringLiteral("lav/corso/scena.ply")), 5);
    presentation.AddItem(Suite(QStringLiteral("lav/corso/manca.ply")), 5);
    ASSERT_TRUE(presentation.Save());
    Put(QStringLiteral("lav/musica/tema.mid"), "MThd");
    m_builder->SetupDef.DocFile = presentation.FileName();

    // The presentation drops the slide it cannot find, and says so.
    prompts().AnswerMessage(platform::MsgResult::Ok);
    Global::AnalyzePresentation(presentation.FileName());
    EXPECT_EQ(prompts().Messages(), QStringList{QStringLiteral("Manca la diapositiva ")
                                                + platform::ShownPath(Suite(QStringLiteral("lav/corso/manca.ply")))
                                                + QLatin1Char('.')});
    // No .ovf or .ovt here: a presentation lists only itself before its sound track. The missing
    // slide has left no line.
    EXPECT_EQ(ReadList(QStringLiteral("lav/corso/giro.shw")),
              QByteArray("giro.shw\r\n..\\musica\\tema.mid\r\nscena.ply\r\nsfondo.bmp\r\nsfondo.wav\r\n"
                         "immagine.png\r\nforma.bmp\r\nlinea.wav\r\ntesto.bmp\r\nmoto.bmp\r\nf1.bmp\r\nf2.bmp\r\n"
                         "film.avi\r\nfilm.wav\r\nfilm~avi.bmp\r\n"));
    EXPECT_EQ(wizard().FontsSel(), (QStringList{QStringLiteral("DejaVu Sans Bold"), QStringLiteral("DejaVu Sans Mono Bold")}));
    EXPECT_EQ(m_builder->AnalysedListFile(), ListOf(QStringLiteral("lav/corso/giro.shw")));
}

TEST_F(AnalysisTest, ALongChainOfJumpsIsWalkedWithoutExhaustingTheStack)
{
    constexpr int kNodes = 30000;
    auto document = NewDocument(QStringLiteral("catena/catena.ovd"), kNodes);
    // Node 1 jumps to 2 and so on up to 29999, which jumps to 30000; the last node has no jump. A
    // walk that called itself for each jump would be 30000 calls deep.
    for (int n = 1; n < kNodes; ++n)
        document->Node(n)->Prop()->StartLink()->push_back(Link(1, QString::number(n + 1)));
    document->Node(kNodes)->setSndFile(Suite(QStringLiteral("catena/fine.wav")));
    m_builder->SetupDef.DocFile = document->FileName();

    auto files = std::make_shared<common::classRefCntArray>();
    auto fonts = std::make_shared<common::classRefCntArray>();
    // Called directly, with file and font arrays made here, starting at node 1; the document is
    // not saved first, as its nodes are taken from memory.
    Global::AnalyzeNodeLinks(document, Suite(QStringLiteral("catena")), files, fonts, 1);
    EXPECT_TRUE(document->Node(kNodes)->Visited());
    // ItemPresent gives a position, so 0 is a hit too.
    EXPECT_GE(files->ItemPresent(QStringLiteral("fine.wav")), 0);
}

TEST_F(AnalysisTest, TheFaceOfAFontUseIsTheRegisteredVariant)
{
    struct Case
    {
        const char* face;
        bool bold;
        bool italic;
        const char* name;
    };
    // The order of the rows counts: the lower-case row for Famiglia Inesistente is expected with
    // the capitals of the row before it, the spelling the family was first asked for. An unknown
    // family gets no style added even when bold is asked.
    const Case cases[] = {
        {"DejaVu Sans", true, false, "DejaVu Sans Bold"},
        {" dejavu SERIF ", true, true, "DejaVu Serif Bold Italic"},
        // A plain use is named as its bold use is: one family, one spelling.
        {"DEJAVU SANS", false, false, "DejaVu Sans"},
        {"Famiglia Inesistente", true, false, "Famiglia Inesistente"},
        {"famiglia inesistente", false, false, "Famiglia Inesistente"},
        {"", true, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Global::FontStyleName(QLatin1String(c.face), c.bold, c.italic), QLatin1String(c.name)) << c.face;
    // Needs the DejaVu fonts installed in this system folder. The name carries a style and the
    // suffix (TrueType), and neither keeps the file from being found.
    EXPECT_EQ(Global::FindFontFile(QStringLiteral("DejaVu Sans Bold (TrueType)")),
              platform::SuitePath(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")));
    EXPECT_EQ(Global::FindFontFile(QStringLiteral("Famiglia Inesistente (TrueType)")), QString());
}

TEST_F(AnalysisTest, AllFilesOfTheFolderAreListedTopFolderFirstAndTheRootFollowsTheDeepestClimb)
{
    // Written out of order, and with a name starting with a dot, which the lists below leave out.
    for (const char* file : {"doc/b.txt", "doc/a.ovd", "doc/sub/z.bmp", "doc/sub/deep/y.wav", "doc/sub2/x.bmp",
                             "doc/.nascosto"})
        Put(QLatin1String(file), "x");
    // A link to the root of the file system: following it would take the listing through the whole
    // machine.
    QFile::link(QStringLiteral("/"), Host(QStringLiteral("doc/radice")));
    m_builder->SetupDef.DocFile = Suite(QStringLiteral("doc/a.ovd"));

    m_builder->SetupDef.Recurse = true;
    Global::ListAllFolderFiles();
    // The files of a folder come before those of its subfolders, so sub\z.bmp precedes
    // sub\deep\y.wav.
    EXPECT_EQ(ReadList(QStringLiteral("doc/a.ovd")),
              QByteArray("a.ovd\r\nb.txt\r\nsub\\z.bmp\r\nsub\\deep\\y.wav\r\nsub2\\x.bmp\r\n"));
    m_builder->SetupDef.Recurse = false;
    Global::ListAllFolderFiles();
    EXPECT_EQ(ReadList(QStringLiteral("doc/a.ovd")), QByteArray("a.ovd\r\nb.txt\r\n"));
    EXPECT_EQ(Global::CountListLines(ListOf(QStringLiteral("doc/a.ovd"))), 2);

    // Host() gives the real location, whose depth depends on the machine, so the expected roots
    // are cut from it.
    const QStringList parts = Host(QStringLiteral("doc")).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The root is as many trailing folders of the list's own path as the deepest climb has steps:
    // none for no climb, the last one for one, and the last two for two even when a later line
    // climbs less. The long climb of the last row gives the whole path.
    const struct
    {
        const char* lines;
        QString root;
    } cases[] = {
        {"a.ovd\r\nsub\\b.bmp\r\n", QString()},
        {"a.ovd\r\n..\\x\\b.bmp\r\n", parts.last()},
        {"..\\..\\b.bmp\r\n..\\c.bmp\r\n", parts.mid(parts.size() - 2).join(QLatin1Char('\\'))},
        {"..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\b.bmp\r\n", parts.join(QLatin1Char('\\'))},
    };
    for (const auto& c : cases) {
        Put(QStringLiteral("doc/radici.lst"), c.lines);
        EXPECT_EQ(Global::CommonRootFolder(Suite(QStringLiteral("doc/radici.lst"))), c.root) << c.lines;
    }
}

} // namespace
