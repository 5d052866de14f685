// A questionnaire played in the player as its audience plays it: answers
// typed and chosen on the stage, a refused answer, the score fields of the
// next node, the report saved by a link and a correction key's jump.
#include "player/StartUp.h"
#include "player/frmStartUp.h"

#include "common/Pictures.h"
#include "common/Utility.h"
#include "editor/shell/Global.h"
#include "model/ModelServices.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxObjBackg.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classPlyDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/Events.h"
#include "platform/ui/ScriptedPrompts.h"
#include "runtime/MxSlide.h"
#include "runtime/Navigator.h"
#include "runtime/RuntimeServices.h"
#include "runtime/frmBuilder.h"
#include "tests/support/ScopedModelProgram.h"
#include "controls/MxTextField.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Twips per pixel. Model sizes are in twips, so 800 pixels become 12000.
constexpr int kTwips = 15;

// The data is a list of tokens parted by "|"; what they mean depends on the action number.
std::shared_ptr<model::classMxLink> Link(qint32 action, const QString& data)
{
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(action);
    link->setData(data);
    return link;
}

// Runs the real start of the player inside the test process. Whatever belongs to the whole process
// (program context, current folder, exit hook, screen size, log and copy folders) is replaced in
// SetUp and put back in TearDown.
class QuestionnairePlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Resolves symbolic links in the temporary path. Suite and Host build on this value, so it
        // is set before their first use below.
        m_host = QDir(m_dir.path()).canonicalPath();
        m_folder = platform::CurrentFolder();
        // Takes the running program's context out and keeps it, leaving room for the player to
        // install its own.
        m_previous = common::SetApp(nullptr);
        common::Utility::SetErrorLogPath(Suite(QStringLiteral("MxError.log")));
        common::Utility::SetStartCopyFolder(Suite(QStringLiteral("_CDRom")));
        // A fixed screen larger than the 800 by 600 document, so the result does not depend on the
        // machine's display.
        platform::ScreenMetrics::SetSizeForTests(QSize(1024, 768));
        // Exit codes are collected instead of ending the test process. The hook refers to this
        // fixture and must be taken out before the fixture goes.
        m_exit = editor::Global::setExitHook([this](int code) { codes.push_back(code); });
    }

    void TearDown() override
    {
        // Drops the context left by the player first; the saved one returns after the player's
        // window is gone.
        common::SetApp(nullptr);
        // topLevelWidgets returns its own list, so deleting a window does not disturb the
        // container being walked.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<player::frmStartUp*>(window))
                delete window;
        }
        // The quitting flag belongs to the process and would otherwise carry over into the next
        // test.
        platform::setQuitting(false);
        common::SetApp(std::move(m_previous));
        editor::Global::setExitHook(m_exit);
        common::Utility::SetErrorLogPath(QString());
        common::Utility::SetStartCopyFolder(QString());
        platform::ScreenMetrics::SetSizeForTests(QSize());
        platform::SetCurrentFolder(m_folder);
    }

    // The same file in two spellings: Suite with backslashes for the program, Host with slashes
    // for the files the test opens itself.
    QString Suite(const QString& name) const { return platform::SuitePath(m_host) + QLatin1Char('\\') + name; }
    QString Host(const QString& name) const { return m_host + QLatin1Char('/') + name; }

    // Node 1 asks for a name, the capital (two choice keys) and the river
    // (one word); "Avanti" goes to node 2. Node 2 shows the right answers
    // and the points, saves the report in "Resoconti" and has a correction
    // key: all right goes to node 3, else back to node 1.
    QString WriteQuestionnaire() const
    {
        // This program lives just while the files are written. Declared first, it outlasts the
        // slide and document below, and it is gone before Main starts the player.
        testsupport::ScopedModelProgram program(player::StartUp::ProgramVariant(), common::ProgramServices(),
                                                model::ModelServices::WithoutDialogs());
        model::classPlyDocument slide;
        slide.setFileName(Suite(QStringLiteral("fondo.ply")));
        auto plain = std::make_shared<model::classMxObjBackg>();
        plain->Initialize();
        plain->setWidth(800 * kTwips);
        plain->setHeight(600 * kTwips);
        plain->setAutosize(4);
        plain->setBackColor(0xE0E0E0);
        slide.AddObj(plain);
        // Saved before the document is built, because the three backgrounds refer to this file by
        // name.
        EXPECT_TRUE(slide.Save(false));

        auto shared = std::make_shared<model::classOvdDocument>();
        model::classOvdDocument& document = *shared;
        document.setFileName(Suite(QStringLiteral("quiz.ovd")));
        document.Prop()->setDocResX(800);
        document.Prop()->setDocResY(600);
        std::vector<std::shared_ptr<model::classMxWinBackg>> backgrounds;
        for (int i = 0; i < 3; ++i) {
            auto node = std::make_shared<model::classMxNode>();
            node->Initialize();
            document.AddNode(node);
            auto background = std::make_shared<model::classMxWinBackg>();
            background->Initialize();
            node->AddWindow(background, true);
            background->setFileName(Suite(QStringLiteral("fondo.ply")));
            background->setWidth(800 * kTwips);
            background->setHeight(600 * kTwips);
            // Entry i belongs to node i + 1, so backgrounds[0] is the page of node 1.
            backgrounds.push_back(background);
        }
        // The top is given in pixels. The order of the calls fixes the index by which Type and
        // Shown find a field later.
        const auto field = [](model::classMxWinBackg& background, int top, qint32 action, const QString& data) {
            auto field = std::make_shared<model::classMxTextField>();
            field->Initialize();
            background.AddTextField(field);
            // The position is narrowed to 16 bits, which ends at 32767 twips or 2184 pixels; 50
            // pixels are 750 twips.
            field->setLeft(qint16(50 * kTwips));
            field->setTop(qint16(top * kTwips));
            field->setWidth(200 * kTwips);
            field->setHeight(24 * kTwips);
            field->setLink(Link(action, data));
        };
        // Indexes follow the order of the calls here too: on node 1 Roma is 0, Milano 1 and
        // "Avanti" 2, and on node 2 the report is 0 and the correction key 1.
        const auto button = [](model::classMxWinBackg& background, int left, bool check,
                               std::vector<std::shared_ptr<model::classMxLink>> links) {
            auto button = std::make_shared<model::classMxButton>();
            button->Initialize();
            background.AddButton(button);
            button->setLeft(qint16(left * kTwips));
            button->setTop(qint16(400 * kTwips));
            button->setWidth(100 * kTwips);
            button->setHeight(40 * kTwips);
            button->setCheckButton(check);
            for (auto& link : links)
                button->AddLink(link, true);
        };
        field(*backgrounds[0], 50, 76, QStringLiteral("Nome"));
        field(*backgrounds[0], 100, 75, QStringLiteral("Il fiume di Roma?|1|1|Tevere|3|-1"));
        // Both choice keys carry the same question text, which makes them two answers to one
        // question.
        button(*backgrounds[0], 50, true, {Link(50, QStringLiteral("Capitale?|Roma|1|1|0|2|-1"))});
        button(*backgrounds[0], 200, true, {Link(50, QStringLiteral("Capitale?|Milano|1|1|1|2|-1"))});
        button(*backgrounds[0], 600, false, {Link(1, QStringLiteral("2"))});
        field(*backgrounds[1], 50, 77, QStringLiteral("0"));
        field(*backgrounds[1], 100, 77, QStringLiteral("2"));
        button(*backgrounds[1], 50, false, {Link(26, QStringLiteral("2|1|Resoconti"))});
        // The order of the links matters: the first holds the test, the second jumps to node 3
        // when it is passed, and the third goes back to node 1.
        button(*backgrounds[1], 200, false,
               {Link(100, QStringLiteral("0|1|0|1|1")), Link(1, QStringLiteral("3")), Link(1, QStringLiteral("1"))});
        document.Save();
        EXPECT_TRUE(QFile::exists(Host(QStringLiteral("quiz.ovd"))));
        return document.FileName();
    }

    // The shown node's button or field of that index.
    static model::classMxWindow& Background() { return *runtime::CurrentNode()->Win().front(); }
    // Sends the click to the native window at the centre of the button's shape, so it takes the
    // path of a real click. The index counts in the node shown now and means another button after
    // a jump.
    static void Click(int button)
    {
        QWidget* shape = Background().Btn()->at(size_t(button))->Viewer();
        ASSERT_TRUE(shape);
        QWidget* window = shape->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          shape->mapTo(window, shape->rect().center()));
    }
    static void Type(int field, const QString& text)
    {
        mx3d::MxTextField* box = runtime::Builder().mxwBackg->mxtTextField(field);
        ASSERT_TRUE(box);
        // Selecting the old text makes the keys replace it: "Tevere" typed over "il Tevere" leaves
        // one word.
        box->SelectControlText();
        QTest::keyClicks(box->ActiveTextBox(), text);
        // The text must have reached the model's field, not just the box on the stage.
        EXPECT_EQ(Background().Txf()->at(size_t(field))->Text(), text);
    }
    static QString Shown(int field) { return Background().Txf()->at(size_t(field))->Text(); }
    static qint16 Node() { return runtime::Services().navigator->CurrNode(); }

    // Empty as long as the player has not asked to exit.
    std::vector<int> codes;

private:
    QTemporaryDir m_dir;
    QString m_host;
    QString m_folder;
    std::unique_ptr<common::AppContext> m_previous;
    editor::Global::ExitHook m_exit;
};

} // namespace

TEST_F(QuestionnairePlayTest, AnswersScoresReportAndCorrectionKeyInThePlayer)
{
    const QString path = WriteQuestionnaire();
    // Must exist before the player starts, so that no message of the start waits for a real user.
    platform::ScriptedPrompts prompts;
    player::StartUp::Main(path);
    // Main returns with the document open. An exit code here would mean that the start was broken
    // off.
    ASSERT_TRUE(codes.empty());
    ASSERT_EQ(Node(), 1);

    Type(0, QStringLiteral("Anna"));
    // Two words on purpose: the river question takes one, and leaving the node has to be refused.
    Type(1, QStringLiteral("il Tevere"));
    Click(0); // Roma
    EXPECT_TRUE(Background().Btn()->at(0)->ButtonIsPressed());
    // Lined up before the click, because the message is shown while the click is handled.
    prompts.AnswerMessage(platform::MsgResult::Ok);
    Click(2);
    ASSERT_EQ(prompts.Messages(), QStringList{QStringLiteral("Non è possibile inserire più di una parola come "
                                                             "risposta alla domanda: \"Il fiume di Roma?\"")});
    EXPECT_EQ(Node(), 1) << "the reader stays to shorten the answer";

    Type(1, QStringLiteral("Tevere"));
    // No answer is lined up this time. The count of one message near the end confirms that nothing
    // more was asked.
    Click(2);
    ASSERT_EQ(Node(), 2);
    // Capital and river count as right answers. The name is kept without being judged, so the
    // total is 2 and not 3.
    EXPECT_EQ(Shown(0), QStringLiteral("2")) << "right answers";
    // The river gives 3 points and Roma gives 2, together 5.
    EXPECT_EQ(Shown(1), QStringLiteral("5")) << "points";

    Click(0);
    // The report goes into a folder named after the day, so the name is built with the program's
    // own date function.
    const QString day = common::FormatDate(QDateTime::currentDateTime(), QStringLiteral("dd-mm-yy"));
    // The temporary folder held no report before, so the numbering starts at 0001.
    QFile report(Host(QStringLiteral("Resoconti/") + day + QStringLiteral("/QST0001.rtf")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray rtf = report.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf"));
    // The typed name appears under the label from its link, which shows that answers given on node
    // 1 are still held on node 2.
    EXPECT_TRUE(rtf.contains("Nome = Anna"));
    EXPECT_TRUE(rtf.contains("Il fiume di Roma?"));
    EXPECT_TRUE(rtf.contains("Tevere"));

    Click(1); // no wrong answer: the right group
    EXPECT_EQ(Node(), 3);
    EXPECT_EQ(prompts.Messages().size(), 1);

    // The player prints the report 3000 twips narrower than the page.
    EXPECT_EQ(common::App().variant().reportPrintPageLess, 3000);

    // Ends in the exit hook, so the test goes on and can check that one code, 0, was handed over.
    editor::Global::QuitApplication();
    EXPECT_EQ(codes, std::vector<int>{0});
}
