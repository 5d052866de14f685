// The player's start: its command line, its settings, a document brought
// full-screen with the start-up trace in the error log, and every refusal
// ending the program with its message and a non-zero code.
#include "player/StartUp.h"
#include "player/frmStartUp.h"

#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "common/classMxApplication.h"
#include "common/frmFileDialog.h"
#include "common/frmInputValue.h"
#include "editor/shell/EditorDialogOpener.h"
#include "editor/shell/Global.h"
#include "editor/shell/classSize.h"
#include "editor/shell/frmMain.h"
#include "common/EditorServices.h"
#include "model/EditorSelection.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxTextField.h"
#include "model/classMxWinImage.h"
#include "model/classMxWindow.h"
#include "model/classZoom.h"
#include "model/ModelServices.h"
#include "model/classMxNode.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/Ansi.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScriptedPrompts.h"
#include "runtime/Navigator.h"
#include "runtime/RuntimeServices.h"
#include "runtime/MxWinImage.h"
#include "runtime/frmBuilder.h"
#include "runtime/frmPlayer.h"
#include "platform/ui/ScreenPointer.h"
#include "runtime/PlayerWindowService.h"
#include "tests/support/ScopedModelProgram.h"

#include "controls/MxPanel.h"
#include "platform/core/UserPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include <functional>

namespace {

// Decodes the literal as UTF-8, which the accented Italian messages need, such as "Non è possibile
// trovare il file". Backslashes in suite paths are doubled by C++ and reach the program as single
// ones.
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// What a test document is made of.
struct Document
{
    QSize resolution{800, 600};
    // The lowest byte is the red: 0x00406080 has 0x80, 0x60 and 0x40 from the low end up, so the
    // stage is expected in QColor(0x80, 0x60, 0x40).
    qint32 background = 0x00406080;
    QString password;
    // Given to the document only when it is not empty; otherwise the document keeps the identifier
    // it has of itself.
    QByteArray id;
    int nodes = 2;
    // Adds windows to node 1.
    std::function<void(model::classMxNode&)> first;
};

// A folder of the test's own, the log of the test's, a screen of 1024 x 768
// and an exit that records its code. Each start runs in a program of its
// own, created by the player's start-up as the program creates it.
class PlayerStartUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The canonical path has its symbolic links resolved, so the suite paths built from it
        // name the real folder and can be compared as text with the paths the program reports.
        m_host = QDir(m_dir.path()).canonicalPath();
        m_suite = platform::SuitePath(m_host);
        m_folder = platform::CurrentFolder();
        // No program is current while a test prepares, and the one that was is owned by m_previous
        // until TearDown hands it back.
        m_previous = common::SetApp(nullptr);
        common::Utility::SetErrorLogPath(Suite(S("MxError.log")));
        common::Utility::SetStartCopyFolder(Suite(S("_CDRom")));
        platform::ScreenMetrics::SetSizeForTests(QSize(1024, 768));
        // With this hook an exit comes back to the test instead of ending the process. An empty
        // list after Main therefore means that the start went through, and a refused start leaves
        // its code there. The hook that was set before is kept for TearDown.
        m_exit = editor::Global::setExitHook([this](int code) { codes.push_back(code); });
    }

    // EndProgram has to come first. It sets the current program to null, so after the restore it
    // would throw away the previous program instead of the test's. The log path, the copy folder,
    // the screen size and the current folder belong to the process, and would otherwise reach the
    // tests that follow.
    void TearDown() override
    {
        EndProgram();
        common::SetApp(std::move(m_previous));
        editor::Global::setExitHook(m_exit);
        common::Utility::SetErrorLogPath(QString());
        common::Utility::SetStartCopyFolder(QString());
        platform::ScreenMetrics::SetSizeForTests(QSize());
        platform::SetCurrentFolder(m_folder);
    }

    // The program of the last start goes, with its windows.
    void EndProgram()
    {
        common::SetApp(nullptr);
        // The loop walks a list that Qt hands out by value, so deleting a window does not alter
        // the list being walked. Only start-up forms are deleted here.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<player::frmStartUp*>(window))
                delete window;
        }
        // The process outlives the program it played, so a quitting flag left up by one start
        // would still be up at the next. The codes go too, which lets a loop of cases compare the
        // whole list for each case.
        platform::setQuitting(false);
        codes.clear();
    }

    QString Suite(const QString& name) const { return m_suite + QLatin1Char('\\') + name; }
    QString Host(const QString& name) const
    {
        // Turns a name in suite form into a path of the host: "Corso\Intro.ovd" gives the test's
        // folder followed by "/Corso/Intro.ovd". The replacement works on a copy, and a name
        // already written with slashes passes unchanged.
        return m_host + QLatin1Char('/') + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    void WriteBytes(const QString& name, const QByteArray& bytes) const
    {
        // The file's folder is made first, since QFile creates the file but not its folders. A
        // failed ASSERT below leaves this helper alone; the calling test runs on with the failure
        // recorded.
        QDir().mkpath(QFileInfo(Host(name)).absolutePath());
        QFile file(Host(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened reads as empty bytes, just like an empty file. Comparing a
    // document before and after a run means something because WriteDocument has already checked
    // that the file exists.
    QByteArray ReadBytes(const QString& name) const
    {
        QFile file(Host(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList LogLines() const
    {
        // The log is ANSI text with CR LF line ends. Empty parts are dropped, so the end of the
        // last line adds no entry, and a log that was never written gives an empty list rather
        // than one empty line.
        return platform::FromAnsi(ReadBytes(S("MxError.log"))).split(S("\r\n"), Qt::SkipEmptyParts);
    }

    // A document written with the model's writers, as the authoring program
    // saves it; gives its suite path.
    QString WriteDocument(const QString& name, const Document& shape) const
    {
        // The document is written inside a program that lives as long as this call, so the later
        // Main starts with none of it. It is declared before the document and so destroyed after
        // it: the model objects never outlive the program they were made in.
        testsupport::ScopedModelProgram program(player::StartUp::ProgramVariant(), common::ProgramServices(),
                                                model::ModelServices::WithoutDialogs());
        auto shared = std::make_shared<model::classOvdDocument>();
        model::classOvdDocument& document = *shared;
        QDir().mkpath(QFileInfo(Host(name)).absolutePath());
        document.setFileName(Suite(name));
        document.Prop()->setDocResX(qint16(shape.resolution.width()));
        document.Prop()->setDocResY(qint16(shape.resolution.height()));
        document.Prop()->setBackgColor(shape.background);
        document.Prop()->setPassword(shape.password);
        if (!shape.id.isEmpty())
            document.setFileID(shape.id);
        for (int i = 0; i < shape.nodes; ++i) {
            auto node = std::make_shared<model::classMxNode>();
            node->Initialize();
            document.AddNode(node);
            // The node has already joined the document when the callback fills it. The callback is
            // tested first because calling an empty std::function throws, and with no nodes at all
            // it is never called.
            if (i == 0 && shape.first)
                shape.first(*node);
        }
        document.Save();
        // An EXPECT and not an ASSERT, because ASSERT returns without a value and cannot stand in
        // a function that returns a QString.
        EXPECT_TRUE(QFile::exists(Host(name)));
        return Suite(name);
    }

    QString WriteDocument(const QString& name) const { return WriteDocument(name, Document()); }

    runtime::frmPlayer* PlayerWindow() const
    {
        // Gives null both when the window service is of another type and when it has no window
        // loaded, so tests check the result before using it.
        auto* service = dynamic_cast<runtime::PlayerWindowService*>(runtime::Services().playerWindow.get());
        return service ? service->Loaded() : nullptr;
    }

    std::vector<int> codes;

private:
    QTemporaryDir m_dir;
    QString m_host;
    QString m_suite;
    QString m_folder;
    std::unique_ptr<common::AppContext> m_previous;
    editor::Global::ExitHook m_exit;
};

} // namespace

// Arguments are joined with one space and their quote marks are left in, so a path the shell cut
// at its space comes back whole: "C:\Corsi and 2024\Intro.ovd" make one quoted path again. No
// arguments give a null or empty line, not an error.
TEST(PlayerCommandLine, TheLineNamesOneDocumentAsWritten)
{
    EXPECT_EQ(player::StartUp::JoinArguments({S("\"C:\\Corsi"), S("2024\\Intro.ovd\"")}),
              S("\"C:\\Corsi 2024\\Intro.ovd\""));
    EXPECT_EQ(player::StartUp::JoinArguments({}), QString());

    // The current folder belongs to the whole process, and this test has no fixture to put it
    // back, so it is saved here and restored at the end. The checks in between are EXPECTs, which
    // do not return early and skip the restore.
    const QString current = platform::CurrentFolder();
    platform::SetCurrentFolder(S("C:\\home\\ann"));
    struct Case
    {
        const char* name;
        QString line;
        QString document;
    };
    // The relative path is also cleaned: "Corso/../Corso/Intro.ovd" ends with a single Corso. The
    // quoted line begins with a quote mark rather than a drive, so it counts as a relative name
    // and gets the current folder put before it, quotes included.
    const Case cases[] = {
        {"nothing", QString(), QString()},
        {"a suite path stays", S("D:\\Corso\\Intro.ovd"), S("D:\\Corso\\Intro.ovd")},
        {"a host path becomes a suite path", S("/tmp/una prova/x.ovd"), S("C:\\tmp\\una prova\\x.ovd")},
        {"a bare name is taken in the current folder", S("Intro.ovd"), S("C:\\home\\ann\\Intro.ovd")},
        {"a relative path too", S("Corso/../Corso/Intro.ovd"), S("C:\\home\\ann\\Corso\\Intro.ovd")},
        {"quotes are kept", S("\"C:\\a b.ovd\""), S("C:\\home\\ann\\\"C:\\a b.ovd\"")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(player::StartUp::ReadCommandLine(c.line), c.document) << c.name;
    platform::SetCurrentFolder(current);
}

TEST(PlayerStage, TheStageIsCentredOnTheScreen)
{
    struct Case
    {
        QSize screen;
        QSize document;
        QPoint origin;
    };
    // The origin is half the difference on each axis: (1024 - 800) / 2 = 112 and (768 - 600) / 2 =
    // 84. For a document larger than the screen it goes negative, (800 - 1024) / 2 = -112, and is
    // not held at zero.
    const Case cases[] = {
        {{1024, 768}, {800, 600}, {112, 84}},
        {{800, 600}, {800, 600}, {0, 0}},
        {{800, 600}, {1024, 768}, {-112, -84}}, // cut evenly at both sides
        {{1024, 768}, {640, 480}, {192, 144}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(player::StartUp::StageOrigin(c.screen, c.document), c.origin);
}

// The Player section's folder wins only if it holds OrvPlayer or OrvPlayer.exe; otherwise the path
// of the Brevano section is used. Either way the result has no closing backslash, whether or not
// the setting was written with one.
TEST(PlayerSettings, InstallPathComesFromThePlayerSectionWhenThePlayerLiesThere)
{
    QTemporaryDir dir;
    const QString suite = platform::SuitePath(QDir(dir.path()).canonicalPath());
    QDir(dir.path()).mkpath(S("suite"));
    for (const char* folder : {"player", "playerexe", "empty"})
        QDir(dir.path()).mkpath(QString::fromLatin1(folder));
    // Opening for writing creates an empty file, which the temporary QFile closes at once. The
    // settings look for the player by its file name, so the files need no content.
    QFile(dir.filePath(S("player/OrvPlayer"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(S("playerexe/OrvPlayer.exe"))).open(QIODevice::WriteOnly);

    struct Case
    {
        const char* name;
        QString playerPath;
        QString installPath;
    };
    const Case cases[] = {
        {"the player as installed here", suite + S("\\player\\"), suite + S("\\player")},
        {"the player with its old name", suite + S("\\playerexe"), suite + S("\\playerexe")},
        {"a folder without the player", suite + S("\\empty"), suite + S("\\suite")},
        {"a folder that does not exist", suite + S("\\nessuna"), suite + S("\\suite")},
        {"no player section", QString(), suite + S("\\suite")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedProgram program(player::StartUp::ProgramVariant());
        platform::WriteProfileString(S("Brevano"), S("InstallPath"), suite + S("\\suite\\"), S("brevano.ini"));
        platform::WriteProfileString(S("Player"), S("InstallPath"), c.playerPath, S("brevano.ini"));
        platform::WriteProfileString(S("Orvanto"), S("ShowNavigatorBar"), S("Yes"), S("brevano.ini"));
        common::classAppEnvirom settings;
        // The file and the section are set before anything is read, since the settings are looked
        // up through them.
        settings.setIniFile(S("brevano.ini"));
        settings.setIniSection(S("Orvanto"));
        EXPECT_EQ(settings.InstallPath(), c.installPath);
        // The bar is read from the section named by setIniSection, whichever of the other two
        // sections supplied the installation path.
        EXPECT_TRUE(settings.ShowNavigatorBar());
    }
    // No warning, even for an installation folder that is not there.
    testsupport::ScopedProgram program(player::StartUp::ProgramVariant());
    platform::WriteProfileString(S("Brevano"), S("InstallPath"), suite + S("\\nessuna"), S("brevano.ini"));
    common::classAppEnvirom settings;
    settings.setIniFile(S("brevano.ini"));
    settings.setIniSection(S("Orvanto"));
    // Unlike the Player folder, the Brevano path is given back even though the folder does not
    // exist; there is nothing further to fall back on.
    EXPECT_EQ(settings.InstallPath(), suite + S("\\nessuna"));
}

TEST_F(PlayerStartUpTest, ADocumentPlaysFullScreenWithTheTraceOfItsStart)
{
    // The bar is switched on in the settings, and the player window must still come without its
    // navigator panel, as the null check on mxpNavigator below shows.
    platform::WriteProfileString(S("Orvanto"), S("ShowNavigatorBar"), S("Yes"), S("brevano.ini"));
    const QString path = WriteDocument(S("Corso\\Intro.ovd"));
    WriteBytes(S("MxError.log"), "Una riga di un avvio precedente\r\n");
    // Taken before the start and compared again after the quit, so a write at any moment of
    // playing, the end included, would show.
    const QByteArray written = ReadBytes(S("Corso\\Intro.ovd"));

    platform::ScriptedPrompts prompts;
    player::StartUp::Main(path);

    EXPECT_TRUE(codes.empty());
    const QString folder = Suite(S("Corso"));
    // Comparing the whole list fixes the order of the start's steps, and also shows that the log
    // begins anew: the line left by the earlier start must be gone.
    EXPECT_EQ(LogLines(), (QStringList{S("Lettura documento OVD"), S("Cambio cartella in ") + folder + S(": "),
                                       S("SetParent: "), S("Centratura form: "), S("Colore sfondo: "), S("MxSound: "),
                                       S("Display Form: "), S("DirectSound: "), S("Play SoundTrack: "),
                                       S("JumpNode: ")}));
    EXPECT_TRUE(common::App().PlayMode());
    EXPECT_EQ(common::App().Get<common::classMxApplication>()->Version(), 2);
    EXPECT_EQ(common::App().Get<common::classMxApplication>()->Title(), S("Brevano Orvanto"));
    EXPECT_EQ(runtime::Document()->FileName(), path);
    EXPECT_EQ(platform::CurrentFolder(), folder);
    EXPECT_EQ(runtime::Services().navigator->CurrNode(), 1);

    runtime::frmPlayer* window = PlayerWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->mxpNavigator, nullptr);
    QWidget* container = runtime::Builder().picContainer;
    EXPECT_EQ(container->parentWidget(), window);
    EXPECT_EQ(container->geometry(), QRect(112, 84, 800, 600));
    EXPECT_EQ(container->palette().color(QPalette::Window), QColor(0x80, 0x60, 0x40));
    // The stage leaves 112 pixels at the left and right and 84 above and below, and the window
    // behind it must show the document's colour there too.
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0x80, 0x60, 0x40));
    EXPECT_FALSE(runtime::Builder().isVisible());
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<player::frmStartUp*>(top) && top->isVisible());
    EXPECT_TRUE(prompts.Asked().empty());

    // The end: the end picture, the stage back in its form, code 0, and the
    // audience's document as it was.
    editor::Global::QuitApplication();
    EXPECT_EQ(codes, std::vector<int>{0});
    // The pointer was taken before the quit and is used after it, so the end has to move the
    // container back to its form and must not delete it with the player window.
    EXPECT_EQ(container->parentWidget(), &runtime::Builder());
    EXPECT_EQ(ReadBytes(S("Corso\\Intro.ovd")), written);
}

namespace {

// Node 1 with a picture in an image window that zooms by area, the kind a
// double click shows over the whole stage.
Document WithZoomablePicture(const QString& file)
{
    Document shape;
    // The file name is captured by value because the function is called later, inside
    // WriteDocument, when the parameter no longer exists.
    shape.first = [file](model::classMxNode& node) {
        auto image = std::make_shared<model::classMxWinImage>();
        image->Initialize();
        node.AddWindow(image, true);
        image->setFileName(file);
        // Positions and sizes are stored at 15 units to the pixel: 1500 is 100 pixels, 3000 is 200
        // and 2250 is 150, which gives the QRect(100, 100, 200, 150) the viewer is checked
        // against.
        image->setLeft(1500);
        image->setTop(1500);
        image->setWidth(3000);
        image->setHeight(2250);
        image->setImageMode(0);
        image->ZoomProp()->setZoomMode(0);
        image->ZoomProp()->setActionMode(1);
    };
    return shape;
}

} // namespace

TEST_F(PlayerStartUpTest, ADoubleClickShowsAZoomablePictureOverTheWholeStage)
{
    // The folder is made here because QImage::save does not create it, and the picture is saved
    // before WriteDocument makes the document's folder.
    QDir().mkpath(Host(S("Corso")));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(Host(S("Corso/foto.png"))));
    const QString path = WriteDocument(S("Corso\\Intro.ovd"), WithZoomablePicture(Suite(S("Corso\\foto.png"))));
    platform::ScriptedPrompts prompts;
    player::StartUp::Main(path);
    ASSERT_TRUE(codes.empty());
    EXPECT_TRUE(prompts.Asked().empty()) << prompts.Messages().join(QLatin1Char('\n')).toStdString();

    const auto window = runtime::CurrentNode()->Win().back();
    auto* viewer = qobject_cast<runtime::MxWinImage*>(window->Viewer());
    ASSERT_TRUE(viewer);
    ASSERT_EQ(viewer->geometry(), QRect(100, 100, 200, 150));
    // The signal is emitted directly, so no mouse events or double-click timing are involved. The
    // first one enlarges the viewer, and the second must bring back the exact rectangle it had.
    emit viewer->DblClick();
    EXPECT_EQ(viewer->geometry(), QRect(QPoint(0, 0), runtime::Builder().picContainer->size()));
    EXPECT_EQ(viewer->geometry(), QRect(0, 0, 800, 600)) << "the stage, not the size of a form never sized";
    emit viewer->DblClick();
    EXPECT_EQ(viewer->geometry(), QRect(100, 100, 200, 150));
}

TEST_F(PlayerStartUpTest, ADocumentWithoutItsListOfFilesPlaysWithItsFilesMissing)
{
    // The window shown names slot 1 of the lost list (a window that links
    // show took slot 0).
    QDir().mkpath(Host(S("Corso")));
    Document shape = WithZoomablePicture(Suite(S("Corso\\foto.png")));
    // The capture copies the old function before the assignment replaces it. Calling shape.first
    // through a reference instead would make the new function call itself without end.
    shape.first = [picture = shape.first, this](model::classMxNode& node) {
        auto other = std::make_shared<model::classMxWinImage>();
        other->Initialize();
        node.AddWindow(other, false);
        other->setFileName(Suite(S("Corso\\altra.png")));
        picture(node);
    };
    const QString path = WriteDocument(S("Corso\\Intro.ovd"), shape);
    // The list of files lies beside the document under the same name with the extension ovf; the
    // document itself stays whole.
    ASSERT_TRUE(QFile::remove(Host(S("Corso/Intro.ovf"))));
    platform::ScriptedPrompts prompts;
    prompts.AnswerMessage(platform::MsgResult::Ok);
    player::StartUp::Main(path);

    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(common::App().PlayMode());
    EXPECT_EQ(runtime::Services().navigator->CurrNode(), 1);
    // With the list lost the slot yields no name, so the message ends with the folder and its
    // backslash. One message is expected though two windows name files, since the first window is
    // not shown at the start.
    EXPECT_EQ(prompts.Messages(), QStringList{S("Impossibile trovare il file ") + platform::ShownPath(Suite(S("Corso\\")))});
    EXPECT_TRUE(PlayerWindow() && PlayerWindow()->isVisible());
}

TEST_F(PlayerStartUpTest, ACopyUnderTheCdRomFolderIsReadButTheNamedFolderIsCurrent)
{
    // Drive D: is mapped to a folder where Corso exists but holds no document. D:\Corso\Intro.ovd
    // can then be read only from _CDRom\Corso\Intro.ovd, and the copy's three nodes, against the
    // usual two, show that it was.
    qputenv("BREVANO_DRIVES", ("D=" + Host(S("disco"))).toUtf8());
    QDir().mkpath(Host(S("disco\\Corso")));
    Document copy;
    copy.nodes = 3;
    WriteDocument(S("_CDRom\\Corso\\Intro.ovd"), copy);

    platform::ScriptedPrompts prompts;
    player::StartUp::Main(S("D:\\Corso\\Intro.ovd"));
    // The variable belongs to the process, so it is removed straight after the start, before any
    // check.
    qunsetenv("BREVANO_DRIVES");

    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(runtime::Document()->Nodes().size(), 3u);
    EXPECT_EQ(runtime::Document()->FileName(), S("D:\\Corso\\Intro.ovd"));
    EXPECT_EQ(platform::CurrentFolder(), S("D:\\Corso"));
    EXPECT_TRUE(LogLines().contains(S("Cambio cartella in D:\\Corso: ")));
}

TEST_F(PlayerStartUpTest, BadDocumentsEndTheProgramWithTheirMessageAndANonZeroCode)
{
    const QString good = WriteDocument(S("buono.ovd"));
    QByteArray damaged = ReadBytes(S("buono.ovd"));
    // Cutting a third off the end leaves the beginning intact, so the file is still recognised as
    // a document and fails only later, while it is read. That is why its messages differ from
    // those of altro.ovd.
    damaged.chop(damaged.size() / 3);
    WriteBytes(S("rotto.ovd"), damaged);
    WriteBytes(S("altro.ovd"), QByteArray("Non sono un documento di Orvanto").repeated(4));
    Document locked;
    // The password typed below differs only in its capital letter, so this case also checks that
    // upper and lower case count.
    locked.password = S("Segreto");
    const QString secret = WriteDocument(S("segreto.ovd"), locked);

    struct Case
    {
        const char* name;
        QString line;
        QStringList messages;
        QString typed; // the password typed, for a document that asks
    };
    const Case cases[] = {
        {"a missing document", Suite(S("manca.ovd")), {S("Non è possibile trovare il file ") + platform::ShownPath(Suite(S("manca.ovd")))}, QString()},
        {"a document of another kind", Suite(S("altro.ovd")), {S("Formato del file non riconosciuto")}, QString()},
        {"a damaged document", Suite(S("rotto.ovd")), {}, QString()},
        {"a wrong password", secret, {S("La password inserita non è corretta.")}, S("segreto")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndProgram();
        // The hook is in place before Main because the dialog holds Main until it is closed. A
        // failed ASSERT inside it leaves only the hook.
        platform::ModalHook hook([&](QDialog& dialog) {
            auto* form = qobject_cast<common::frmInputValue*>(&dialog);
            ASSERT_TRUE(form) << dialog.objectName().toStdString();
            form->txtValue->setText(c.typed);
            form->cmdOk->click();
        });
        platform::ScriptedPrompts prompts;
        // An empty list marks the damaged document, which shows two messages. They are checked
        // apart, the first only by its beginning. It needs two prepared answers, as AllAnswered
        // requires that none is left over.
        const bool damagedCase = c.messages.isEmpty();
        prompts.AnswerMessage(platform::MsgResult::Ok);
        if (damagedCase)
            prompts.AnswerMessage(platform::MsgResult::Ok);

        player::StartUp::Main(c.line);

        EXPECT_EQ(codes, std::vector<int>{1});
        EXPECT_TRUE(prompts.AllAnswered());
        if (damagedCase) {
            ASSERT_EQ(prompts.Messages().size(), 2);
            EXPECT_TRUE(prompts.Messages().at(0).startsWith(S("Errore di lettura del file ") + platform::ShownPath(c.line)));
            EXPECT_EQ(prompts.Messages().at(1), S("Errore nella lettura del file ") + platform::ShownPath(c.line));
        } else {
            EXPECT_EQ(prompts.Messages(), c.messages);
        }
        // Each message carries the program's title, as the authoring
        // program's do.
        for (const auto& asked : prompts.Asked())
            EXPECT_EQ(asked.title, S("Brevano Orvanto")) << asked.text.toStdString();
        // Only a case with a typed password may open a dialog, and only once: a wrong password
        // ends the start instead of asking again.
        EXPECT_EQ(hook.Calls(), c.typed.isEmpty() ? 0 : 1);
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
    Q_UNUSED(good);
}

TEST_F(PlayerStartUpTest, WithoutADocumentTheFileDialogAsksAndCancellingEndsQuietly)
{
    QString title;
    platform::ModalHook hook([&](QDialog& dialog) {
        auto* form = qobject_cast<common::frmFileDialog*>(&dialog);
        ASSERT_TRUE(form) << dialog.objectName().toStdString();
        // The title is copied while the dialog is open, and the cancel is clicked from here
        // because Main goes on only once the dialog closes.
        title = form->windowTitle();
        form->CmbAnnulla->click();
    });
    platform::ScriptedPrompts prompts;
    player::StartUp::Main(QString());

    EXPECT_EQ(hook.Calls(), 1);
    EXPECT_EQ(title, S("Scegli il documento da aprire"));
    // Cancelling is the user's choice and ends with 0, where a document that cannot be opened ends
    // with 1. The log stays empty because no step of the start was reached.
    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_TRUE(prompts.Asked().empty());
    EXPECT_TRUE(LogLines().isEmpty());
}

// Watches the loading window of a start: whether it showed, and whether
// its wait text stood whole within it then; and the pointer as the player
// window came.
class LoadingWindowWatch : public QObject
{
public:
    int shown = 0;
    bool whole = true;
    // Holds the pointer at the first showing of the player window; later ones do not change it. If
    // the window never shows it stays empty and equals neither expected pointer.
    std::optional<platform::MousePointer> pointerAtPlayer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // As a filter on the application this sees the events of every object before they are
        // handled, so the pointer is read as the window is about to show. Returning false lets
        // each event go on.
        if (event->type() == QEvent::Show && dynamic_cast<runtime::frmPlayer*>(watched) && !pointerAtPlayer)
            pointerAtPlayer = platform::ScreenPointer();
        auto* loading = qobject_cast<player::frmStartUp*>(watched);
        if (loading && event->type() == QEvent::Show) {
            ++shown;
            const QLabel* text = loading->lblLabel;
            // The text is whole when the width it asks for fits its label and the label lies
            // inside the window. The flag starts true and only turns false, so a start without the
            // loading window passes.
            whole = whole && text->sizeHint().width() <= text->width()
                    && loading->rect().contains(text->geometry());
        }
        return false;
    }
};

TEST_F(PlayerStartUpTest, TheLoadingWindowComesOnlyWhenTheStartKeepsTheUserWaiting)
{
    const QString path = WriteDocument(S("Corso\\Intro.ovd"));
    // The hourglass is made only for a start that lasts: the quick one
    // shows its player window and node with the pointer as it was.
    struct Case
    {
        const char* name;
        qint64 delay;
        int shown;
        platform::MousePointer pointer;
    };
    // A delay of 60 * 60 * 1000 ms is one hour, which no start here reaches, and a delay of 0 is
    // over at once. The result so does not depend on the speed of the machine.
    for (const Case& c : {Case{"a start quicker than the delay", 60 * 60 * 1000, 0, platform::MousePointer::Default},
                          Case{"a start that lasts", 0, 1, platform::MousePointer::Hourglass}}) {
        EndProgram();
        player::StartUp::SetLoadingWindowDelayForTests(c.delay);
        LoadingWindowWatch watch;
        qApp->installEventFilter(&watch);
        player::StartUp::Main(path);
        qApp->removeEventFilter(&watch);
        // The delay outlasts the program that used it, so it is put back before the checks and the
        // next case.
        player::StartUp::SetLoadingWindowDelayForTests(-1);

        EXPECT_TRUE(codes.empty()) << c.name;
        EXPECT_EQ(runtime::Services().navigator->CurrNode(), 1) << c.name;
        EXPECT_TRUE(PlayerWindow() && PlayerWindow()->isVisible()) << c.name;
        EXPECT_EQ(watch.shown, c.shown) << c.name;
        EXPECT_TRUE(watch.whole) << c.name << ": the wait text is cut";
        EXPECT_EQ(watch.pointerAtPlayer, c.pointer) << c.name;
        EXPECT_EQ(platform::ScreenPointer(), platform::MousePointer::Default) << c.name;
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<player::frmStartUp*>(top) && top->isVisible()) << c.name;
    }
}

TEST_F(PlayerStartUpTest, TheHiddenMainWindowComesOnceTheFirstNodeIsPainted)
{
    const QString path = WriteDocument(S("Corso\\Intro.ovd"));
    platform::ScriptedPrompts prompts;
    player::StartUp::Main(path);
    ASSERT_TRUE(codes.empty());
    // Node 1 is up without it.
    EXPECT_EQ(runtime::Services().navigator->CurrNode(), 1);
    EXPECT_EQ(editor::LoadedMainForm(), nullptr);

    // The stage's paint brings it as the start leaves it: hidden, with the
    // reduced menu and the node in its status.
    runtime::Builder().picContainer->repaint();
    QCoreApplication::sendPostedEvents();
    const editor::frmMain* main = editor::LoadedMainForm();
    ASSERT_TRUE(main);
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(main->mnuEdit->menuAction()->isVisible());
    EXPECT_FALSE(main->mnuEditPaste->isEnabled());
    EXPECT_EQ(main->pnlStatusNode->Caption(), S("1"));
    EXPECT_TRUE(PlayerWindow()->isVisible());
    EXPECT_TRUE(prompts.Asked().empty());
}

// Answers a message as a box would while it shows: the stage paints under
// it and events run.
class PaintingPrompts : public platform::ScriptedPrompts
{
public:
    platform::MsgResult Message(const QString& text, platform::MsgIcon icon, platform::MsgButtons buttons,
                                const QString& title) override
    {
        // The paint and the events come before the base class answers, while the jump is still
        // waiting on the message. The flag keeps a main window seen at any message, so each case
        // needs a new object.
        runtime::Builder().picContainer->window()->repaint();
        QCoreApplication::processEvents();
        madeUnderTheBox = madeUnderTheBox || editor::LoadedMainForm();
        return ScriptedPrompts::Message(text, icon, buttons, title);
    }

    bool madeUnderTheBox = false;
};

TEST_F(PlayerStartUpTest, TheHiddenMainWindowWaitsForTheJumpToNodeOneAndComesRightAfterItsPaint)
{
    // Node 1's start link names a missing file: its message shows inside
    // the jump, and the stage paints under it.
    Document shape;
    shape.first = [](model::classMxNode& node) {
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(10);
        link->setData(S("1|manca.txt"));
        node.Prop()->StartLink()->push_back(link);
    };
    const QString path = WriteDocument(S("Corso\\Intro.ovd"), shape);
    struct Case
    {
        const char* name;
        int latestMs;
    };
    // With 0 the latest time has passed before the message shows, so the events run under the box
    // would bring the main window if time alone decided. It must still wait for the jump to end.
    for (const Case& c : {Case{"the program's latest time", -1}, Case{"a latest time already past", 0}}) {
        EndProgram();
        player::StartUp::SetMainFormLatestForTests(c.latestMs);
        PaintingPrompts prompts;
        prompts.AnswerMessage(platform::MsgResult::Ok);
        player::StartUp::Main(path);
        player::StartUp::SetMainFormLatestForTests(-1);
        ASSERT_TRUE(codes.empty()) << c.name;
        ASSERT_EQ(prompts.Messages().size(), 1) << c.name;
        EXPECT_TRUE(prompts.Messages().front().startsWith(S("Manca il file: "))) << c.name;

        // Not while the node was still starting, but as soon as the jump is
        // over: the paint under the box counts.
        EXPECT_FALSE(prompts.madeUnderTheBox) << c.name;
        QCoreApplication::sendPostedEvents();
        const editor::frmMain* main = editor::LoadedMainForm();
        ASSERT_TRUE(main) << c.name;
        EXPECT_FALSE(main->isVisible()) << c.name;
        EXPECT_EQ(main->pnlStatusNode->Caption(), S("1")) << c.name;
    }
}

// Counts the paints of the player window, and what the stage showed then.
class PlayerPaints : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<runtime::frmPlayer*>(watched)) {
            ++paints;
            // The first paints may come before the form or its picture window exists, so either
            // being null counts as a node not yet whole. One entry is added per paint, taken
            // before the paint is handled.
            const QWidget* image = runtime::LoadedBuilder() ? runtime::LoadedBuilder()->mxwImage(0) : nullptr;
            wholeNode.push_back(image && image->isVisible());
        }
        return false;
    }

    int paints = 0;
    std::vector<bool> wholeNode;
};

TEST_F(PlayerStartUpTest, ThePlayerWindowFirstPaintsItsFirstNodeWhole)
{
    QDir().mkpath(Host(S("Corso")));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(Host(S("Corso/foto.png"))));
    const QString path = WriteDocument(S("Corso\\Intro.ovd"), WithZoomablePicture(Suite(S("Corso\\foto.png"))));
    platform::ScriptedPrompts prompts;
    PlayerPaints watch;
    qApp->installEventFilter(&watch);
    player::StartUp::Main(path);
    // Paints still waiting in the queue are delivered while the filter is installed. The ASSERT on
    // their number then guards front(), which must not be called on an empty vector.
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(codes.empty());
    ASSERT_GE(watch.paints, 1);
    // Nothing of the node half-made: its first paint already shows the
    // picture window.
    EXPECT_TRUE(watch.wholeNode.front()) << watch.paints << " paints";
}

TEST_F(PlayerStartUpTest, TheEditorsCommandsInThePlayerChangeNothing)
{
    const QString path = WriteDocument(S("Corso\\Intro.ovd"));
    const QByteArray written = ReadBytes(S("Corso\\Intro.ovd"));
    platform::ScriptedPrompts prompts;
    player::StartUp::Main(path);
    ASSERT_TRUE(codes.empty());
    const auto document = runtime::Document();

    // A choice key goes again at once: its link dialog gives False.
    auto window = model::classMxWindow::NewOfKind(0);
    window->Initialize();
    ASSERT_TRUE(runtime::CurrentNode()->AddWindow(window, false));
    model::Selection().SelectedWindow = window;
    editor::Global::InsertCheckButton();
    // No list of keys and an empty one are both accepted: what matters is that the key added by
    // the command is gone again.
    EXPECT_TRUE(!window->Btn() || window->Btn()->empty());

    // No new document, and no dialog of the authoring program.
    const auto nodes = document->Nodes().size();
    editor::Global::NewDocument();
    EXPECT_EQ(runtime::Document(), document);
    EXPECT_EQ(document->Nodes().size(), nodes);
    auto button = std::make_shared<model::classMxButton>();
    button->Initialize();
    EXPECT_FALSE(editor::Global::EditVerifyButton(button));
    EXPECT_FALSE(editor::Global::EditCheckButtonLink(button));
    EXPECT_FALSE(editor::Global::EditTextFieldLink(std::make_shared<model::classMxTextField>()));
    // A null here shows that the refusals above came without any opener of the authoring program's
    // dialogs being set.
    EXPECT_EQ(editor::EditorDialogs(), nullptr);
    const auto size = common::App().Get<editor::classSize>();
    ASSERT_TRUE(size);
    size->ShowDialog();
    EXPECT_FALSE(size->Modified());

    EXPECT_FALSE(document->Modified());
    EXPECT_TRUE(prompts.Asked().empty());
    // The document is read again only after the quit, so a write made while closing would be
    // caught as well as one made by the commands.
    editor::Global::QuitApplication();
    EXPECT_EQ(ReadBytes(S("Corso\\Intro.ovd")), written);
}
