// The database forms in the running presentation: database windows of a
// node shown by the runtime's own navigator and display, over form documents
// and companion databases written here, their records' links run by the
// runtime's own link executor, and the questionnaire and the catalogue that
// InstallRuntime gives the program.
#include "ViewerTestSupport.h"

#include "tests/platform/dao/DaoTestSupport.h"
#include "tests/runtime/RuntimeFakes.h"
#include "tests/support/JetFile.h"

#include "dbforms/DbForms.h"
#include "dbforms/MxFormViewer.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjGrid.h"
#include "dbforms/classMxObjImageField.h"
#include "dbforms/classProdOrder.h"
#include "dbforms/classQuestion.h"
#include "dbforms/frmListCustomer.h"
#include "dbforms/frmListOrder.h"
#include "dbforms/frmListPrintOrder.h"
#include "dbforms/frmListProduct.h"
#include "dbforms/OrderList.h"

#include "common/AppContext.h"
#include "common/DocumentViews.h"
#include "common/Utility.h"
#include "common/classCountry.h"
#include "common/classMxApplication.h"
#include "controls/MxTextField.h"
#include "model/MxTextFieldBox.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjShape.h"
#include "model/classMxTextField.h"
#include "model/classPlyDocument.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/dao/Database.h"
#include "platform/fx/FxColor.h"
#include "platform/fx/FxShape.h"
#include "common/classPrinter.h"
#include "runtime/LinkExecutor.h"
#include "runtime/Navigator.h"
#include "runtime/RuntimeServices.h"
#include "runtime/frmBuilder.h"
#include "tests/support/ProgramPrinter.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>

namespace {

namespace dao = platform::dao;
using dbforms::MxFormViewer;
using dbforms::classMxObjField;
using namespace viewertest;

// The database of a form lies beside it under the same base name: modulo.mdb for this one,
// elenco.mdb for the list.
const QString kTableForm = QStringLiteral("modulo.frt");
const QString kListForm = QStringLiteral("elenco.frl");
// Window places in twips: the table form on node 1, the list form on node 2.
const QRect kTablePlace(300, 300, 9000, 6000);
// At 15 twips to the pixel this is the rectangle 40, 30, 400 x 200 that the list test expects on
// the stage.
const QRect kListPlace(600, 450, 6000, 3000);

class Program : public testsupport::ScopedProgram
{
public:
    // The start function is handed on to ScopedProgram; the fixture gives it a callback that calls
    // runtime::StartProgram.
    explicit Program(const std::function<common::AppContext&()>& start) : ScopedProgram(start) {}
};

// A program that plays documents with the real database forms (Install and
// InstallRuntime), the runtime's own navigator, link executor, node start
// and display, and a document of three nodes in a folder of the test's: node
// 1 shows a table form whose first record links to node 2, node 2 a list
// form whose first item links to node 3.
class RuntimeFormsTest : public ::testing::Test
{
protected:
    // Builds everything in a fixed order: services, program, folder and forms, document, stage.
    // The current folder is read in the initialiser list, before the body changes it, so that the
    // destructor can restore it.
    explicit RuntimeFormsTest(bool player = false) : m_previousFolder(platform::CurrentFolder())
    {
        // The canonical path has symbolic links resolved, so paths built from it have one
        // spelling.
        m_host = QDir(m_dir.path()).canonicalPath();
        common::AppContext::Variant variant;
        // The player differs from the editing program in this variant and in the play mode set
        // further down.
        if (player) {
            variant.programName = QStringLiteral("OrvPlayer");
            variant.version = 2;
            variant.dialogsEnabled = false;
        }
        common::ProgramServices program;
        program.editor = editor;
        // Starts from services without dialogs and lets Install add the real database forms to
        // them.
        model::ModelServices services = model::ModelServices::WithoutDialogs();
        services.editor = std::make_shared<runtimetest::RecordingModelEditor>();
        // Text fields on the stage get their input boxes.
        services.textFieldBoxes = model::MxTextFieldBoxes();
        dbforms::Install(services);
        runtime::RuntimeServices runtime;
        dbforms::InstallRuntime(runtime);
        // Recorders stand in for the path player, the player window and speech; the navigator, the
        // link executor and the display remain the runtime's own.
        runtime.pathPlayer = std::make_shared<runtimetest::RecordingPathPlayer>();
        runtime.playerWindow = std::make_shared<runtimetest::RecordingPlayerWindow>();
        runtime.speech = std::make_shared<runtimetest::RecordingSpeech>();
        // The callback refers to locals of this constructor and moves out of them. It can
        // therefore run once and has to do so before the constructor returns; the locals are spent
        // afterwards.
        m_program = std::make_unique<Program>([&]() -> common::AppContext& {
            return runtime::StartProgram(std::move(variant), std::move(program), std::move(services),
                                         std::move(runtime));
        });
        // The error log goes to the temporary folder and vanishes with it.
        common::Utility::SetErrorLogPath(Suite(QStringLiteral("MxError.log")));
        platform::SetCurrentFolder(platform::SuitePath(m_host));
        // App() is usable from here on, as the program has been started above.
        common::App().setPlayMode(player);
        common::App().Set(std::make_shared<common::classCountry>());

        // The form documents and their databases are on disk before a window names them.
        WriteTableForm();
        WriteListForm();
        document = std::make_shared<model::classOvdDocument>();
        document->setFileName(Suite(QStringLiteral("doc.ovd")));
        // The document's resolution equals the size given to the stage below, so a place in twips
        // divided by 15 is the place in stage pixels.
        document->Prop()->setDocResX(640);
        document->Prop()->setDocResY(480);
        common::App().Set(document);
        // Nodes are numbered from 1 in the order they are added, which gives the nodes 1, 2 and 3
        // that the links jump to.
        for (int i = 0; i < 3; ++i) {
            auto node = std::make_shared<model::classMxNode>();
            node->Initialize();
            document->AddNode(node);
        }
        // Link 5 is the number stored in Anna's record, and its target is node 2.
        tableWindow = AddDatabaseWindow(1, kTableForm, kTablePlace, 5, 2);
        // Link 6 is the number stored with the item Uno, and its target is node 3.
        listWindow = AddDatabaseWindow(2, kListForm, kListPlace, 6, 3);
        runtime::frmBuilder& stage = runtime::Builder();
        stage.resize(640, 480);
        stage.show();
    }
    // The program is ended first, while its folder still exists: the members, and with them the
    // temporary folder, are destroyed after this body. The log path and the current folder are
    // process-wide and must no longer point into that folder by then.
    ~RuntimeFormsTest() override
    {
        m_program.reset();
        common::Utility::SetErrorLogPath(QString());
        platform::SetCurrentFolder(m_previousFolder);
    }

    // The path for Qt's own file classes; Suite gives the same file in the form the program's
    // functions take.
    QString Host(const QString& name) const { return m_host + QLatin1Char('/') + name; }
    QString Suite(const QString& name) const { return platform::SuitePath(Host(name)); }
    platform::ScriptedPrompts& Prompts() { return m_program->prompts(); }
    runtime::Navigator& Navigator() const { return *runtime::Services().navigator; }
    // Null when the window has no viewer or one of another type, so the tests assert on the result
    // before using it.
    static MxFormViewer* ViewerOf(const std::shared_ptr<model::classMxWindow>& window)
    {
        return qobject_cast<MxFormViewer*>(window->Viewer());
    }

    // A background, a shape, a text field bound to Field_1 and the eight
    // buttons; its table holds Anna (linked to 5) and Bruno (no link).
    void WriteTableForm() const
    {
        // The shape covers 6000 to 7500 across and 300 to 1800 down, so its centre is 6750, 1050,
        // the point at which the tests look for its colour.
        std::vector<std::shared_ptr<model::ModelObject>> objects{
            Background(kBackColour), Shape(6000, 300, 1500, 1500, kShapeColour),
            Field(classMxObjField::KindTextField, 1, QStringLiteral("Nome"), 300, 300)};
        AddButtons(objects);
        Save(kTableForm, objects);
        auto db = dao::Database::CreateDatabase(Suite(QStringLiteral("modulo.mdb")));
        daotest::CreateTableForm(*db, QStringLiteral("modulo"));
        // Nodo holds the Id of a link set of the window, not a node number: 5 leads to node 2
        // through the link with Id 5.
        daotest::AddRecord(*db, QStringLiteral("modulo"), {QStringLiteral("Field_1"), QStringLiteral("Anna"),
                                                           QStringLiteral("Nodo"), 5});
        // Nodo is left out, which makes Bruno the record without a link.
        daotest::AddRecord(*db, QStringLiteral("modulo"), {QStringLiteral("Field_1"), QStringLiteral("Bruno")});
        // Closed here so that the program can open the file itself later.
        db->Close();
    }
    // One list (Table_1): Uno linked to 6, Due without a link.
    void WriteListForm() const
    {
        // The background is as large as the window on node 2, so form and viewer have the same
        // size.
        Save(kListForm, {Background(kBackColour, kListPlace.width(), kListPlace.height()),
                         Field(classMxObjField::KindList, 1, QStringLiteral("Voci"), 300, 300, 2400, 1500)});
        auto db = dao::Database::CreateDatabase(Suite(QStringLiteral("elenco.mdb")));
        daotest::CreateListTable(*db, QStringLiteral("Table_1"));
        daotest::AddRecord(*db, QStringLiteral("Table_1"), {QStringLiteral("Desc"), QStringLiteral("Uno"),
                                                            QStringLiteral("Nodo"), 6});
        daotest::AddRecord(*db, QStringLiteral("Table_1"), {QStringLiteral("Desc"), QStringLiteral("Due")});
        db->Close();
    }
    void Save(const QString& name, const std::vector<std::shared_ptr<model::ModelObject>>& objects) const
    {
        // The document exists just long enough to be written; the windows refer to the form by its
        // file name.
        dbforms::classFrxDocument form;
        form.setFileName(Suite(name));
        for (const auto& object : objects)
            form.AddObj(object);
        form.Save(false);
    }
    // A database window over the form, with the link set Id that jumps to
    // the target node.
    std::shared_ptr<model::classMxWindow> AddDatabaseWindow(int node, const QString& form, const QRect& place,
                                                            qint16 linkId, int target)
    {
        auto window = model::classMxWindow::NewOfKind(2);
        window->Initialize();
        // The window becomes part of its node first and gets its file, place and link after that.
        EXPECT_TRUE(document->Node(qint16(node))->AddWindow(window, true));
        window->setFileName(Suite(form));
        window->setLeft(qint16(place.x()));
        window->setTop(qint16(place.y()));
        window->setWidth(place.width());
        window->setHeight(place.height());
        auto link = std::make_shared<model::classMxLink>();
        // Action 1 is the jump, and its data is the target node's number as text.
        link->setAction(1);
        link->setData(QString::number(target));
        // Ties the link to the records: it runs for those whose Nodo has this value.
        link->setId(linkId);
        window->AddLink(link, false);
        return window;
    }
    // A background window over a drag-and-drop question slide, with a
    // field showing the total score.
    std::shared_ptr<model::classMxTextField> AddQuestionSlide(int node)
    {
        // The slide is written to quiz.ply and then dropped; the window on the node names that
        // file. The returned field lets a test read the total without searching the window.
        model::classPlyDocument slide;
        auto background = std::make_shared<model::classMxObjBackg>();
        // 9600 x 7200 twips are 640 x 480 pixels, the full stage.
        background->setWidth(9600);
        background->setHeight(7200);
        background->setAutosize(4);
        background->setBackColor(kBackColour);
        slide.AddObj(background);
        slide.DragDropProp().setAllowQuestion(true);
        // The description contains the character that separates the tokens of a question, so the
        // test can see what becomes of it in the record.
        slide.DragDropProp().setQstDescription(QStringLiteral("Componi|la scena"));
        // 4 points for a right composition and -2 for a wrong one; the total of 4 shows which was
        // given.
        slide.DragDropProp().setQstScoreTrue(4);
        slide.DragDropProp().setQstScoreFalse(-2);
        slide.setFileName(Suite(QStringLiteral("quiz.ply")));
        EXPECT_TRUE(slide.Save(false));
        auto window = model::classMxWindow::NewOfKind(0);
        window->Initialize();
        EXPECT_TRUE(document->Node(qint16(node))->AddWindow(window, true));
        window->setFileName(Suite(QStringLiteral("quiz.ply")));
        auto field = std::make_shared<model::classMxTextField>();
        field->Initialize();
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(model::kFieldScore);
        // The data 2 selects the score, not one of the two answer counts.
        link->setData(QStringLiteral("2"));
        field->setLink(link);
        window->AddTextField(field);
        return field;
    }
    // Presses a form button with a real mouse click at its centre, so the event takes the way a
    // user's click takes. The tests use 0 to go back to the first record, 2 to go on, 4 for
    // "Nuovo" and 7 for "Esegui".
    void PressButton(MxFormViewer& viewer, int id)
    {
        platform::fx::FxShape* button = viewer.Form().fxsButton(id);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // Shared with the program, which reports to it; its call list is where the tests read the
    // status messages.
    std::shared_ptr<runtimetest::RecordingEditor> editor = std::make_shared<runtimetest::RecordingEditor>();
    std::shared_ptr<model::classOvdDocument> document;
    std::shared_ptr<model::classMxWindow> tableWindow;
    std::shared_ptr<model::classMxWindow> listWindow;

private:
    // Declared before the program, so it would outlive it even without the reset in the
    // destructor, members being destroyed in reverse order.
    QTemporaryDir m_dir;
    QString m_host;
    QString m_previousFolder;
    std::unique_ptr<testsupport::ScopedProgram> m_program;
};

class PlayerFormsTest : public RuntimeFormsTest
{
protected:
    // True selects the player variant and play mode; folder, forms and document are the same as in
    // the base fixture.
    PlayerFormsTest() : RuntimeFormsTest(true) {}
};

TEST_F(RuntimeFormsTest, InstallRuntimeGivesTheProgramTheDatabaseFormsServices)
{
    const runtime::RuntimeServices& services = runtime::Services();
    // An empty text means that the database forms are available; otherwise there would be a reason
    // to show.
    EXPECT_EQ(services.databaseForms->Unavailable(), QString());
    // The casts prove that the real classes are installed. They would give null for a different
    // implementation or for no service.
    EXPECT_NE(dynamic_cast<dbforms::classQuestion*>(services.questionnaire.get()), nullptr);
    EXPECT_NE(dynamic_cast<dbforms::classProdOrder*>(services.productOrder.get()), nullptr);
    // The switch of editable records is the database layer's own.
    services.databaseForms->setDbEditableQueries(true);
    EXPECT_TRUE(dbforms::DbEditableQueries());
    // The switch is shared beyond this object, as the free function shows, so the test leaves it
    // off again.
    services.databaseForms->setDbEditableQueries(false);
    EXPECT_FALSE(dbforms::DbEditableQueries());
}

TEST_F(RuntimeFormsTest, TheFileDialogsPreviewDrawsTheFormAtNineTenths)
{
    // The views are asked for a picture directly; no node is shown and no viewer is involved.
    common::DocumentViews* views = common::InstalledDocumentViews();
    ASSERT_NE(views, nullptr);
    const common::DocumentViews::Picture preview = views->DrawForm(Suite(kTableForm), QString(), 1);
    ASSERT_EQ(preview.outcome, common::DocumentViews::Outcome::Drawn);
    // The form is 9000 x 6000 twips or 600 x 400 pixels, and nine tenths of that are 540 x 360.
    EXPECT_EQ(preview.image.size(), QSize(540, 360));
    // The sample point shrinks with the picture: the shape's centre 6750, 1050 becomes 6075, 945
    // twips.
    EXPECT_EQ(ColourAt(preview.image, 6750 * 9 / 10, 1050 * 9 / 10), kShapeColour);
    EXPECT_EQ(ColourAt(preview.image, 4500 * 9 / 10, 3000 * 9 / 10), kBackColour);
}

// Goes from the jump to node 1 through viewer, picture and stage to the record, then moves to the
// record without a link and back, and finally runs the link.
TEST_F(RuntimeFormsTest, ATableFormShowsOnTheStageAndItsRecordsLinkRunsTheJump)
{
    std::vector<std::pair<int, int>> moves;
    // The stage makes its form viewer only when a database window needs it.
    EXPECT_EQ(runtime::Builder().findChild<MxFormViewer*>(), nullptr);
    Navigator().JumpToNode(1, true, true);
    ASSERT_EQ(Navigator().CurrNode(), 1);
    MxFormViewer* viewer = ViewerOf(tableWindow);
    ASSERT_NE(viewer, nullptr);
    // Connected after the form has been shown, so the list holds the moves made by the buttons and
    // not the first display.
    QObject::connect(viewer, &runtime::FormViewer::RecordMoved,
                     [&moves](int record, int total) { moves.emplace_back(record, total); });
    EXPECT_EQ(viewer->objectName(), QStringLiteral("mxwDatabase(0)"));
    EXPECT_TRUE(viewer->isVisible());
    // 300 twips are 20 pixels, 9000 are 600 and 6000 are 400.
    EXPECT_EQ(viewer->geometry(), QRect(20, 20, 600, 400));
    EXPECT_EQ(viewer->Form().geometry(), QRect(0, 0, 600, 400)) << "the form fills its viewer";

    // The composed picture, and the stage, with the form's objects in place.
    const QImage picture = viewer->hDib();
    EXPECT_EQ(ColourAt(picture, 6750, 1050), kShapeColour);
    EXPECT_EQ(ColourAt(picture, 4500, 3000), kBackColour);
    const QImage stage = runtime::Builder().grab().toImage();
    // The shape's centre in pixels: 6750 / 15 = 450 and 1050 / 15 = 70, measured in the viewer and
    // then mapped to the stage.
    const QPoint shapeOnStage = viewer->mapTo(&runtime::Builder(), QPoint(450, 70));
    // A QImage pixel and the form's colours order their components differently, so the pixel is
    // converted before comparing.
    EXPECT_EQ(platform::fx::RefFromRgb(stage.pixel(shapeOnStage)), kShapeColour);
    auto* name = qobject_cast<mx3d::MxTextField*>(viewer->Form().GetControl(QStringLiteral("Field_1")));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text(), QStringLiteral("Anna"));
    EXPECT_EQ(viewer->FRT_OrvantoLink(), 5);
    // The window still has its link after the form was opened, because Anna's record refers to 5.
    EXPECT_EQ(tableWindow->Lnk()->size(), 1u) << "a link a record names is kept";

    // Moving reaches the stage form, which tells the record has no link.
    PressButton(*viewer, 2);
    // One click gives one signal, with the record counted from 1: record 2 of 2.
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{2, 2}}));
    // All recorded calls are printed on failure, as the message might be there with another text.
    EXPECT_TRUE(editor->calls.contains(QStringLiteral("pnlStatusMsg Nessun collegamento impostato per questo record")))
        << editor->calls.join(QLatin1Char('\n')).toStdString();
    // Back to Anna, since Bruno has no link that "Esegui" could run.
    PressButton(*viewer, 0);

    // "Esegui" runs the window's links of the record's Id: the jump.
    PressButton(*viewer, 7);
    // Record value 5 leads to the link with Id 5, whose data is 2.
    EXPECT_EQ(Navigator().CurrNode(), 2);
    EXPECT_TRUE(Prompts().Asked().empty());
}

// The path is the same as for the table form, but the link number comes from the selected item of
// the list.
TEST_F(RuntimeFormsTest, AListFormsDoubleClickRunsTheItemsLink)
{
    Navigator().JumpToNode(2, true, true);
    MxFormViewer* viewer = ViewerOf(listWindow);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->geometry(), QRect(40, 30, 400, 200));
    auto* list = qobject_cast<QListWidget*>(viewer->Form().GetControl(QStringLiteral("Table_1")));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Uno"));
    // The first item is current as soon as the form is shown, so its link 6 is there before a
    // click.
    EXPECT_EQ(viewer->FRL_OrvantoLink(), 6);

    // visualItemRect gives viewport coordinates, so the mouse events go to the viewport and not to
    // the list widget.
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // Link 6 has target 3, so the number of the link and of the node differ here too.
    EXPECT_EQ(Navigator().CurrNode(), 3);
    EXPECT_TRUE(Prompts().Asked().empty());
}

TEST_F(PlayerFormsTest, ThePlayerOpensTheDatabaseReadOnlyAndRecordsTheNodeLeft)
{
    // Taken before the form is opened, so that any change made by opening, browsing or leaving
    // would show in the comparison at the end.
    const QString before = daotest::Fingerprint(Host(QStringLiteral("modulo.mdb")));
    Navigator().JumpToNode(1, true, true);
    MxFormViewer* viewer = ViewerOf(tableWindow);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->FRT_OrvantoLink(), 5);
    // Storing a link in a record is a write, which the read-only database refuses with an error
    // instead of ignoring it.
    EXPECT_THROW(viewer->Form().setFRT_OrvantoLink(2), platform::Error);
    PressButton(*viewer, 4); // "Nuovo" begins nothing in a read-only database

    // The jump leaves node 1, and that is the moment the questionnaire adds it to the trail.
    PressButton(*viewer, 7);
    EXPECT_EQ(Navigator().CurrNode(), 2);
    const auto& question = dynamic_cast<const dbforms::classQuestion&>(*runtime::Services().questionnaire);
    // Node 2 is on show but not yet left, so it is not in the trail.
    EXPECT_EQ(question.TrailText(), QStringLiteral("1"));
    EXPECT_TRUE(Prompts().Asked().empty());
    EXPECT_EQ(daotest::Fingerprint(Host(QStringLiteral("modulo.mdb"))), before);
}

TEST_F(PlayerFormsTest, ADatabaseWindowOverAnOlderDatabaseShowsItsRecordsConvertedAfterAsking)
{
    // The table form's database as the older desktop format keeps it.
    using testsupport::JetColumn;
    // Replaces the database the fixture wrote; the form document beside it stays and finds the new
    // file under the same name.
    QFile file(Host(QStringLiteral("modulo.mdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Carla has link 5, which the window knows; Dario's -1 gives the second record a value that is
    // no link of the window.
    file.write(testsupport::JetDatabase({{QStringLiteral("modulo"),
                                          {{QStringLiteral("Nodo"), JetColumn::Integer},
                                           {QStringLiteral("Field_1"), JetColumn::Text}},
                                          {{5, QStringLiteral("Carla")}, {-1, QStringLiteral("Dario")}}}}));
    // Closing flushes the written bytes, so the fingerprint below sees the whole file.
    file.close();
    const QString before = daotest::Fingerprint(Host(QStringLiteral("modulo.mdb")));

    // Queued before the jump, because the question comes up while the node is being shown.
    Prompts().AnswerMessage(platform::MsgResult::Yes);
    Navigator().JumpToNode(1, true, true);
    // Asked once, and an assertion because the next line reads the first message.
    ASSERT_EQ(Prompts().Messages().size(), 1);
    EXPECT_TRUE(Prompts().Messages()[0].contains(QStringLiteral("Convertirlo in un database di Brevano?")));
    MxFormViewer* viewer = ViewerOf(tableWindow);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    auto* name = qobject_cast<mx3d::MxTextField*>(viewer->Form().GetControl(QStringLiteral("Field_1")));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text(), QStringLiteral("Carla"));
    EXPECT_EQ(viewer->FRT_OrvantoLink(), 5);
    PressButton(*viewer, 2);
    // The same text box shows the next record, so moving works on the converted data as well.
    EXPECT_EQ(name->Text(), QStringLiteral("Dario"));
    // The conversion leaves the old file as it was and writes its result to a second file beside
    // it, with "brevano" in the name.
    EXPECT_EQ(daotest::Fingerprint(Host(QStringLiteral("modulo.mdb"))), before);
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("modulo.brevano.mdb"))));
}

TEST_F(PlayerFormsTest, TheQuestionnaireScoresTheCompositionOfANodeLeftAndShowsTheTotal)
{
    // Done before the first jump, so node 3 already has its slide and score field when it is
    // shown.
    const auto score = AddQuestionSlide(3);
    Navigator().JumpToNode(3, true, true);
    // Leaving node 3 is what makes the record; while the node is on show there is none.
    Navigator().JumpToNode(2, true, false);
    const auto& question = dynamic_cast<const dbforms::classQuestion&>(*runtime::Services().questionnaire);
    ASSERT_EQ(question.NodeQuestions().size(), 1u);
    const auto& record = *question.NodeQuestions().front();
    EXPECT_EQ(record.Number(), 3);
    ASSERT_EQ(record.Questions().size(), 1u);
    // The separator in the description has become a slash, so the text stays one token when the
    // question is put together with its scores.
    EXPECT_EQ(record.Questions().front()->Question(), QStringLiteral("Componi/la scena"));
    // The slide has a background and no pieces to place, and this counts as composed correctly.
    EXPECT_EQ(record.Questions().front()->UtentAnswer(), QStringLiteral("Corretta"));
    EXPECT_FLOAT_EQ(question.TotalScore(), 4);
    // Node 2 is still on show and comes into the trail with the next jump.
    EXPECT_EQ(question.TrailText(), QStringLiteral("3"));

    Navigator().JumpToNode(3, true, false);
    // The field is filled when its node is shown, with the total earned on the earlier visit.
    EXPECT_EQ(score->Text(), QStringLiteral("4"));
    EXPECT_EQ(question.TrailText(), QStringLiteral("3,2"));
    EXPECT_TRUE(Prompts().Asked().empty());
}

// The order links of a button run in the player: order a product (the
// customer first), the summary modal and beside the stage, the printout.
TEST_F(PlayerFormsTest, TheOrderLinksOrderShowAndPrint)
{
    QTemporaryDir data;
    // The variable belongs to the whole process, so its value is kept and written back at the end.
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QFile companies(Host(QStringLiteral("Aziende.txt")));
    ASSERT_TRUE(companies.open(QIODevice::WriteOnly));
    // The file holds single-byte text, where E0 is the accented a. The escape must be followed by
    // a character that is no hexadecimal digit, here the blank, or the compiler would take more
    // digits into it.
    companies.write("AZ1;Societ\xE0 Rossi;Via Roma 1;00100 Roma;RM;Banca;1;2;3\r\n");
    companies.close();
    QFile products(Host(QStringLiteral("Prodotti[ITA].txt")));
    ASSERT_TRUE(products.open(QIODevice::WriteOnly));
    // The first field is the company's code, which joins the product to the line in the other
    // file; the price is 12000.
    products.write("AZ1;P10;;Caff\xE8;12000\r\n");
    products.close();
    // The printout goes into a PDF file in the test's folder, so no printer is needed.
    testsupport::ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    testsupport::ProgramPrinter().setOutputFileName(Host(QStringLiteral("ordine.pdf")));

    // Runs one link through the runtime's executor, the way a button's links are run, with an
    // action code and its data.
    const auto run = [](qint32 action, const QString& data) {
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(action);
        link->setData(data);
        auto links = std::make_shared<model::MxLinkCollection>();
        links->push_back(link);
        runtime::Services().linker->Execute(links, QPoint());
    };
    run(4, QStringLiteral("0")); // the language link reads the catalogue again
    auto& order = dynamic_cast<dbforms::classProdOrder&>(*runtime::Services().productOrder);
    // The files were written after the program had started, so the product is known only because
    // the link before has read the catalogue again.
    ASSERT_EQ(order.Products().Count(), 1);

    QStringList shown;
    // One hook serves all the dialogs of the three links: it notes the title and then acts by the
    // type of the dialog. Each branch has to close its dialog, or the link that opened it would
    // not return.
    platform::ModalHook hook([&shown](QDialog& dialog) {
        shown << dialog.windowTitle();
        if (auto* customer = qobject_cast<dbforms::frmListCustomer*>(&dialog)) {
            customer->txtDitta->setText(QStringLiteral("Ottica Verdi"));
            customer->cmdOk->click();
        } else if (auto* product = qobject_cast<dbforms::frmListProduct*>(&dialog)) {
            product->txtQuant->setText(QStringLiteral("3"));
            product->cmdOk->click();
        } else if (auto* summary = qobject_cast<dbforms::frmListOrder*>(&dialog)) {
            // 3 pieces at 12000 make 36000, shown with a point between the thousands.
            EXPECT_EQ(summary->txtTot->text(), QStringLiteral("36.000"));
            summary->cmdClose->click();
        } else if (auto* print = qobject_cast<dbforms::frmListPrintOrder*>(&dialog)) {
            // An order line is code, description, price and quantity; the accent shows that the
            // catalogue's bytes were decoded properly.
            EXPECT_EQ(print->Sheet().OrderItems(), QStringList{QStringLiteral("P10;Caffè;12000;3")});
            print->cmdClose->click();
        }
    });
    // The data gives company and product. With no customer known yet, the customer's dialog comes
    // before the product's, as the order of the titles below confirms.
    run(27, QStringLiteral("AZ1|P10|"));
    // "off" shows the summary as a modal dialog, so the call returns after the hook has closed it.
    run(28, QStringLiteral("off"));
    run(29, QString());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Nuovo ordine - Dati del cliente"),
                                  QStringLiteral("Ordine di un articolo"), QStringLiteral("Riepilogo dell'ordine"),
                                  QStringLiteral("Stampa ordini")}));
    // The order is saved under the data folder set above; one order makes one file, whose name
    // ends with the two-digit year.
    const QStringList written = QDir(data.path() + QStringLiteral("/brevano/Ordini")).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].endsWith(QStringLiteral("a-") + QDate::currentDate().toString(QStringLiteral("yy"))
                                    + QStringLiteral(".txt")));

    // "on": the summary stays beside the stage, modeless.
    run(28, QStringLiteral("on"));
    // Null would mean that no summary is loaded; after "on" it stays loaded when the link has
    // finished.
    ASSERT_NE(order.LoadedOrderForm(), nullptr);
    EXPECT_TRUE(order.LoadedOrderForm()->isVisible());
    EXPECT_FALSE(order.LoadedOrderForm()->isModal());
    // Still four titles: the hook sees modal dialogs, and this summary is not modal.
    EXPECT_EQ(shown.size(), 4);
    // The modeless summary does not close by itself, so it is taken down before the test ends.
    order.HideOrder();
    qputenv("XDG_DATA_HOME", previousData);
}

// Outside play mode the summary keeps its place beside the stage form.
TEST_F(RuntimeFormsTest, TheOrderSummaryKeepsItsPlaceBesideTheStage)
{
    QFile place(Host(QStringLiteral("lowloc.dat")));
    ASSERT_TRUE(place.open(QIODevice::WriteOnly));
    // The first two lines are the left and top distance from the stage in twips. The blanks around
    // the numbers must be accepted on reading and are written again on saving.
    place.write(" 150 \r\n 240 \r\n 6000 \r\n 3600 \r\n");
    place.close();
    runtime::Services().productOrder->LoadDatabase();
    // The stage's corner on the screen, turned from pixels into twips; with the stage at 100, 80
    // the summary is expected at 1500 + 150 and 1200 + 240.
    const QPoint stage = runtime::Builder().mapToGlobal(QPoint(0, 0)) * 15;
    platform::ModalHook hook([&stage](QDialog& dialog) {
        auto& summary = dynamic_cast<dbforms::frmListOrder&>(dialog);
        EXPECT_EQ(summary.Left(), stage.x() + 150);
        EXPECT_EQ(summary.Top(), stage.y() + 240);
        // Moves by whole pixels: 2 and 3 pixels are 30 and 45 twips.
        summary.move(summary.pos() + QPoint(2, 3));
        summary.cmdClose->click();
    });
    // ShowOrderDialog returns its message as a notice, which is shown here as a caller in the
    // program would do. The call comes back after the hook has closed the summary.
    common::ShowNotice(runtime::Services().productOrder->ShowOrderDialog(true, true));
    ASSERT_TRUE(place.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return at the end of each line, which is why
    // the expected texts contain it.
    const QList<QByteArray> lines = place.readAll().split('\n');
    EXPECT_EQ(lines.value(0), " 180 \r");
    EXPECT_EQ(lines.value(1), " 285 \r");
    runtime::Services().productOrder->HideOrder();
}

} // namespace
