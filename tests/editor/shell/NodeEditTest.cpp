/*
 * Exercises node editing in the authoring program: inserting windows of several kinds, copying
 * files into the document's folder, deleting windows along with what they open, saving texts, the
 * tool palette and dragging on the stage. A fixture builds one document with one node, tests call
 * the editor's global functions or trigger its controls, and the outcome is read back from the
 * node, the document's file list and the disk. The file list counts uses, so it shows whether a
 * file was given back. Dialogs are answered by a ModalHook, message boxes by answers set before
 * the call that raises them.
 */
#include "tests/editor/shell/ShellTestSupport.h"

#include "editor/shell/Global.h"
#include "tests/support/ConvertedForm.h"
#include "editor/shell/BandOverlay.h"
#include "editor/shell/WindowInserts.h"
#include "editor/shell/classControlMove.h"
#include "editor/shell/frmMain.h"
#include "editor/shell/frmToolbar.h"

#include "runtime/MxWinOle.h"
#include "runtime/MxWinText.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"
#include "runtime/RuntimeServices.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "common/frmFileDialog.h"
#include "model/EditorSelection.h"
#include "model/classDragDropProp.h"
#include "model/classFXSound.h"
#include "model/classMovement.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/SlideDialogOpener.h"
#include "model/classPlyDocument.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/EmbeddedObject.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QCheckBox>
#include <QToolBar>
#include "controls/MxPanel.h"
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

using shelltest::ShellTest;

// The settings the fixture starts with: the defaults, except that installPathWarning is set to 0.
common::AppContext::Variant Authoring()
{
    common::AppContext::Variant variant;
    variant.installPathWarning = 0;
    return variant;
}

// The authoring program on a document "doc.ovd" of one node in the test's
// folder.
class NodeEdit : public ShellTest
{
protected:
    // The base class gets its settings first, because the body already fetches the document from
    // the runtime. The name doc.ovd makes the test's folder the document's folder, where copied
    // files are expected. The subfolder fonti holds source files, so a copy next to the document
    // can be told from its original.
    NodeEdit() : ShellTest(Authoring())
    {
        document = runtime::Document();
        document->setFileName(Suite(QStringLiteral("doc.ovd")));
        document->Prop()->setDocResX(640);
        document->Prop()->setDocResY(480);
        node = std::make_shared<model::classMxNode>();
        node->Initialize();
        document->AddNode(node);
        QDir(Host(QString())).mkpath(QStringLiteral("fonti"));
    }

    // Has to return void for ASSERT_TRUE; a failed open ends this helper and not the calling test.
    // The default content is a single byte, enough where a test checks just that a file was
    // copied.
    void Write(const QString& name, const QByteArray& content = "x")
    {
        QFile file(Host(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // How many uses the document's list counts for a file. An unlisted name has a negative index,
    // which becomes 0 here, so a file that was fully released and one that was never added read
    // the same. Names are relative to the document's folder, as in a.png.
    int Uses(const QString& relativeName) const
    {
        const int index = document->FileList()->ItemPresent(relativeName);
        return index < 0 ? 0 : document->FileList()->ItemCount(index);
    }
    // Adds the window to the node before naming its file. Without a file the name stays as
    // Initialize left it. The returned pointer shares ownership, so a test can still use the
    // window after the node has dropped it.
    std::shared_ptr<model::classMxWindow> Window(qint32 kind, const QString& file = QString())
    {
        auto window = model::classMxWindow::NewOfKind(kind);
        window->Initialize();
        node->AddWindow(window, false);
        if (!file.isEmpty())
            window->setFileName(file);
        return window;
    }
    // A link that opens another window of the node. The second field of the data is that window's
    // number: 9 gives "7|9|nota.txt|||||". Nothing here checks that such a window exists, which
    // lets a test point a link at a missing one.
    static std::shared_ptr<model::classMxLink> ShowWindowLink(qint16 window)
    {
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(6);
        link->setData(QStringLiteral("7|%1|nota.txt|||||").arg(window));
        return link;
    }

    // The same objects the editor's global functions change, so results can be read directly from
    // them.
    std::shared_ptr<model::classOvdDocument> document;
    std::shared_ptr<model::classMxNode> node;
};

// Plain copies of what a file dialog offered, so that the checks can run after the dialog has
// closed.
struct SeenDialog
{
    QString title;
    QStringList types;
    bool copyBox = false;
};

// The description and the pattern of a type sit at the same index of two combo boxes and are
// joined by a bar, as in "Tutti i file (*.*)|*.*". A dialog of another class makes the cast throw.
SeenDialog Seen(QDialog& dialog)
{
    auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
    SeenDialog seen;
    seen.title = form.windowTitle();
    for (int i = 0; i < form.cboFileType->count(); ++i)
        seen.types << form.cboFileType->itemText(i) + QLatin1Char('|') + form.cboExtension->itemText(i);
    seen.copyBox = form.chkCollectFile->isEnabled();
    return seen;
}

// An empty file name makes an insert ask; the hook notes the dialog and rejects it. All eight
// cases run on the same node, so the checks after the loop cover them together.
TEST_F(NodeEdit, EachKindAsksWithItsTitleAndTypesAndCancelInsertsNothing)
{
    struct Case
    {
        const char* title;
        std::function<void()> insert;
        int types;
        const char* firstType;
        // False for the background and the database, whose dialogs do not let the author use the
        // copy box.
        bool copyBox;
    };
    const Case cases[] = {
        {"Scegli l'immagine da inserire", [] { QString f; editor::Global::InsertBackground(f); }, 13,
         "Diapositiva Show (*.ply)|*.ply", false},
        {"Scegli l'immagine da visualizzare", [] { QString f; editor::Global::InsertImageWindow(f, true); }, 17,
         "Tutti i file|*.bmp;*.dib;*.jif;*.jpg;*.Kqp;*.pcx;*.png;*.rle;*.tga;*.tif;*.wmf;*.wpg", true},
        {"Scegli il testo da inserire nel nodo", [] { QString f; editor::Global::InsertTextWindow(f, true); }, 4,
         "Tutti i file|*.atx;*.rtf;*.txt", true},
        {"Scegli il video da inserire nel nodo", [] { QString f; editor::Global::InsertMovieWindow(f, true); }, 6,
         "Tutti i file|*.avi;*.mov;*.qt;*.mpg;*.mpv;*.mp2;*.fli;*.flc;*.wmv;*.asf", true},
        {"Scegli un file da inserire come oggetto OLE", [] { QString f; editor::Global::InsertOleWindow(f, true); },
         2, "Tutti i file (*.*)|*.*", true},
        {"Scegli il database da inserire", [] { QString f; editor::Global::InsertDatabaseWindow(f, true); }, 3,
         "Tutti i file|*.frt;*.frl", false},
        {"Scegli il file HTML da inserire", [] { QString f; editor::Global::InsertInternetWindow(f, true); }, 2,
         "File HTML (*.htm;*.html)|*.htm;*.html", true},
        {"Scegli il suono da inserire nel nodo", [] { editor::Global::InsertNodeSound(); }, 3,
         "Tutti i file|*.mid;*.rmi;*.wav", true},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a dialog that never opened leaves an empty title and no types.
        SeenDialog seen;
        platform::ModalHook hook([&](QDialog& dialog) {
            seen = Seen(dialog);
            dialog.reject();
        });
        c.insert();
        EXPECT_EQ(hook.Calls(), 1) << c.title;
        EXPECT_EQ(seen.title, QString::fromUtf8(c.title));
        // Fatal, because front() on an empty list in the next check is not allowed.
        ASSERT_EQ(seen.types.size(), c.types) << c.title;
        EXPECT_EQ(seen.types.front(), QString::fromUtf8(c.firstType)) << c.title;
        EXPECT_EQ(seen.copyBox, c.copyBox) << c.title;
    }
    EXPECT_TRUE(node->Win().empty());
    EXPECT_TRUE(node->SndFile().isEmpty());
    EXPECT_FALSE(document->Modified());

    // The image list, as written.
    const auto image = editor::WindowInserts::QuestionOf(editor::WindowInserts::Kind::Image);
    EXPECT_EQ(image.types.at(2), QStringLiteral("Device Indip. Bitmap (*.dib)|*.dib|"));
    EXPECT_EQ(image.types.at(16), QStringLiteral("Kodak PhotoCD (*.pcd)|*.pcd|"));
    const auto background = editor::WindowInserts::QuestionOf(editor::WindowInserts::Kind::Background);
    // The background's list begins with the slide entry, so the image list's second entry stands
    // one place later in it. The strings compared here keep a closing bar that the entries joined
    // in Seen do not have.
    EXPECT_EQ(background.types.at(2), image.types.at(1));
    EXPECT_EQ(background.types.back(), QStringLiteral("WordPerfect (*.wpg)|*.wpg|"));
}

TEST_F(NodeEdit, AChosenFileIsCopiedIntoTheDocumentsFolderWhenTheBoxIsTicked)
{
    Write(QStringLiteral("fonti/suono.wav"), "RIFF");
    platform::ModalHook hook([&](QDialog& dialog) {
        auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
        form.txtFileName->setText(Suite(QStringLiteral("fonti/suono.wav")));
        // Has to be ticked before the click on OK, which accepts the dialog as it stands.
        form.chkCollectFile->setChecked(true);
        form.CmbOK->click();
    });
    editor::Global::InsertNodeSound();
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("suono.wav"))));
    // The node must name the copy next to the document and not the source in fonti.
    EXPECT_EQ(node->SndFile().compare(Suite(QStringLiteral("suono.wav")), Qt::CaseInsensitive), 0)
        << node->SndFile().toStdString();
    EXPECT_TRUE(document->Modified());
}

// The background's dialog has no copy box: a picture from the document's
// folder tree is named where it lies, one from elsewhere is copied in.
TEST_F(NodeEdit, ABackgroundFromOutsideTheDocumentsFolderIsCopiedIn)
{
    QDir(Host(QString())).mkpath(QStringLiteral("doc/immagini"));
    QDir(Host(QString())).mkpath(QStringLiteral("fuori"));
    // The document moves into doc, so that fuori lies beside its folder and not inside it.
    document->setFileName(Suite(QStringLiteral("doc/doc.ovd")));
    struct Case
    {
        const char* chosen;
        const char* named;
    };
    // The picture in doc/immagini keeps its path, subfolder included; the one in fuori becomes
    // doc/sfondo.png, directly beside the document.
    for (const Case& c : {Case{"doc/immagini/dentro.png", "doc/immagini/dentro.png"},
                          Case{"fuori/sfondo.png", "doc/sfondo.png"}}) {
        QImage(8, 8, QImage::Format_RGB32).save(Host(QLatin1String(c.chosen)));
        platform::ModalHook hook([&](QDialog& dialog) {
            auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
            EXPECT_TRUE(form.chkCollectFile->isHidden());
            form.txtFileName->setText(Suite(QLatin1String(c.chosen)));
            form.CmbOK->click();
        });
        QString empty;
        const qint16 id = editor::Global::InsertBackground(empty);
        // Fatal, since the checks below go through the window that FindWinById returns for this
        // number.
        ASSERT_GT(id, 0) << c.chosen;
        EXPECT_EQ(node->FindWinById(id)->FileName().compare(Suite(QLatin1String(c.named)), Qt::CaseInsensitive), 0)
            << node->FindWinById(id)->FileName().toStdString();
        EXPECT_TRUE(QFile::exists(Host(QLatin1String(c.named))));
    }
}

TEST_F(NodeEdit, BackgroundTakesTheDocumentSizeAndAReplacedPrimaryKeepsNumberAndPlace)
{
    QString picture = Suite(QStringLiteral("sfondo.png"));
    QImage(8, 8, QImage::Format_RGB32).save(Host(QStringLiteral("sfondo.png")));
    // A name that is already filled in is used without a dialog, unlike the empty one in the tests
    // above.
    const qint16 id = editor::Global::InsertBackground(picture);
    ASSERT_GT(id, 0);
    const auto background = node->FindWinById(id);
    // Positions and sizes are in twips, 15 to the pixel here: 640 x 15 = 9600 and 480 x 15 = 7200.
    EXPECT_EQ(QRect(background->Left(), background->top(), background->Width(), background->Height()),
              QRect(0, 0, 9600, 7200));
    EXPECT_EQ(model::Selection().SelectedWindow, background);

    // A second primary image replaces the first: one window, same number and
    // place, and the old file is given back.
    QImage(8, 8, QImage::Format_RGB32).save(Host(QStringLiteral("a.png")));
    QImage(8, 8, QImage::Format_RGB32).save(Host(QStringLiteral("b.png")));
    QString first = Suite(QStringLiteral("a.png"));
    QString second = Suite(QStringLiteral("b.png"));
    const qint16 image = editor::Global::InsertImageWindow(first, true);
    // Taken from the end of the node's list and not through the returned number, which this test
    // allows to be 0.
    const auto window = node->FindWinById(node->Win().back()->Id());
    const QPoint place(window->Left(), window->top());
    EXPECT_EQ(Uses(QStringLiteral("a.png")), 1);
    const qint16 again = editor::Global::InsertImageWindow(second, true);
    if (image != 0) {
        EXPECT_EQ(again, image);
    }
    // Two windows: the background and the image. The image window is still the same object, and it
    // has taken over the second file.
    EXPECT_EQ(node->Win().size(), 2u);
    EXPECT_EQ(node->Win().back(), window);
    EXPECT_EQ(QPoint(window->Left(), window->top()), place);
    EXPECT_EQ(Uses(QStringLiteral("a.png")), 0);
    EXPECT_EQ(window->FileName(), second);
}

TEST_F(NodeEdit, ThePictureBrowserIsNotComplete)
{
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // The result 0 means that no window was made, so the node stays empty after the message.
    EXPECT_EQ(editor::Global::InsertBrowserWindow(QString(), true), 0);
    EXPECT_EQ(Prompts().Messages(), QStringList(QStringLiteral("Non completo")));
    EXPECT_TRUE(node->Win().empty());
}

TEST_F(NodeEdit, LinksOfAFileAreCopiedWithoutTheirWindows)
{
    const QString text = Suite(QStringLiteral("nota.txt"));
    const auto source = Window(7, text);
    source->AddLink(ShowWindowLink(9), true);
    const auto links = editor::Global::CopyLinksOfFile(text, 7);
    ASSERT_TRUE(links);
    ASSERT_EQ(links->size(), 1u);
    // The copy is a new link object, so changing it leaves the source's link alone. Its data has
    // lost the window number 9, while the other fields are unchanged.
    EXPECT_NE(links->front(), source->Lnk()->front());
    EXPECT_EQ(links->front()->Data(), QStringLiteral("7||nota.txt|||||"));
    // Both the file and the window kind have to match: here the kind differs, in the next line the
    // file. Either way the result is null.
    EXPECT_FALSE(editor::Global::CopyLinksOfFile(text, 2));
    EXPECT_FALSE(editor::Global::CopyLinksOfFile(Suite(QStringLiteral("altro.txt")), 7));
}

TEST_F(NodeEdit, DeletingAWindowReleasesItsButtonsFilesAfterOneQuestion)
{
    const auto image = Window(3, Suite(QStringLiteral("foto.png")));
    // Three buttons share one picture, and each of them counts as a use, which gives 3 for su.bmp.
    for (int i = 0; i < 3; ++i) {
        auto button = std::make_shared<model::classMxButton>();
        button->Initialize();
        image->AddButton(button);
        button->setUpImage(Suite(QStringLiteral("su.bmp")));
    }
    ASSERT_EQ(Uses(QStringLiteral("su.bmp")), 3);
    // After No the window, its buttons and their uses of the picture all have to be as before.
    Prompts().AnswerMessage(platform::MsgResult::No);
    editor::Global::DeleteWindow(image, true);
    EXPECT_EQ(node->Win().size(), 1u);
    EXPECT_EQ(Uses(QStringLiteral("su.bmp")), 3);

    // One button goes alone: a shared picture keeps its other uses.
    editor::Global::RemoveButtonLinks(image->Btn()->front(), image);
    EXPECT_EQ(Uses(QStringLiteral("su.bmp")), 2);

    Prompts().AnswerMessage(platform::MsgResult::Yes);
    editor::Global::DeleteWindow(image, true);
    EXPECT_TRUE(node->Win().empty());
    EXPECT_EQ(Uses(QStringLiteral("su.bmp")), 0);
    EXPECT_EQ(Uses(QStringLiteral("foto.png")), 0);
    // One message for each of the two DeleteWindow calls. Removing a single button's links asked
    // nothing, and the three buttons did not add questions of their own.
    EXPECT_EQ(Prompts().Messages().size(), 2);
    EXPECT_TRUE(document->Modified());
}

TEST_F(NodeEdit, DeletingFollowsShowWindowLinksAndEndsOnACycle)
{
    // A background whose button opens a text window, which opens a second
    // one, which opens the first again.
    const auto background = Window(0);
    const auto first = Window(7, Suite(QStringLiteral("uno.txt")));
    const auto second = Window(7, Suite(QStringLiteral("due.txt")));
    first->AddLink(ShowWindowLink(second->Id()), true);
    // Closes the ring. A deletion that followed links without regard to windows it had already
    // dealt with would never end.
    second->AddLink(ShowWindowLink(first->Id()), true);
    auto button = std::make_shared<model::classMxButton>();
    button->Initialize();
    background->AddButton(button);
    button->AddLink(ShowWindowLink(first->Id()), true);
    const auto unrelated = Window(3);

    // With false no question is asked. The button's link leads to the window of uno.txt, its link
    // to that of due.txt, and the link there back to the first, where the deletion has to stop.
    // The window that no link reaches stays.
    editor::Global::DeleteWindow(background, false);
    ASSERT_EQ(node->Win().size(), 1u);
    EXPECT_EQ(node->Win().front(), unrelated);
    EXPECT_EQ(Uses(QStringLiteral("uno.txt")), 0);
    EXPECT_EQ(Uses(QStringLiteral("due.txt")), 0);

    // A link whose window is gone: the report and nothing else.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // The node has no window 99. The start of the message is left open, so its end is compared
    // alone.
    editor::Global::DeleteNotPrimaryWindow(ShowWindowLink(99));
    ASSERT_EQ(Prompts().Messages().size(), 1);
    EXPECT_TRUE(Prompts().Messages().front().endsWith(QStringLiteral("Global.DeleteNotPrimaryWindow: Finestra non trovata")));
    EXPECT_EQ(node->Win().size(), 1u);
}

TEST_F(NodeEdit, ASlideBringsExactlyTheFilesItsObjectsUse)
{
    // One name for each use set up below, so an object kind that the collection skips shows up as
    // a missing file.
    const QStringList used = {"img.png",  "suono.wav", "film.avi", "forma.bmp", "testo.bmp", "scorre.bmp",
                              "f1.bmp",   "f2.bmp",    "f3.bmp",   "fine.wav",  "giusto.wav"};
    for (const QString& name : used)
        Write(QStringLiteral("fonti/") + name);
    // Neither of these two is in the list above: sfumato.bmp must stay behind, while the bitmap
    // that goes with film.avi must come along although no object of the slide names it.
    Write(QStringLiteral("fonti/sfumato.bmp"));
    Write(QStringLiteral("fonti/") + common::Utility::TempBitmapName(QStringLiteral("film.avi")));

    model::classPlyDocument slide;
    slide.setFileName(Suite(QStringLiteral("fonti/lavagna.ply")));
    auto background = std::make_shared<model::classMxObjBackg>();
    background->Initialize();
    background->setAutosize(5); // a gradient: its file stays behind
    background->setFileName(QStringLiteral("sfumato.bmp"));
    slide.AddObj(background);
    auto image = std::make_shared<model::classMxObjImage>();
    image->Initialize();
    image->setFileName(QStringLiteral("img.png"));
    // The sound is a second file of the same object, collected in addition to its picture.
    image->FXSound().setSndFile(QStringLiteral("suono.wav"));
    slide.AddObj(image);
    auto video = std::make_shared<model::classMxObjVideo>();
    video->Initialize();
    video->setFileName(QStringLiteral("film.avi"));
    slide.AddObj(video);
    auto shape = std::make_shared<model::classMxObjShape>();
    shape->Initialize();
    shape->setPictureFile(QStringLiteral("forma.bmp"));
    slide.AddObj(shape);
    auto text = std::make_shared<model::classMxObjText>();
    text->Initialize();
    text->setPictureFile(QStringLiteral("testo.bmp"));
    slide.AddObj(text);
    auto moving = std::make_shared<model::classMxObjText>();
    moving->Initialize();
    moving->setObjType(7);
    // For this text of type 7 the picture is set on the move effect and not on the text itself, so
    // the collection has to look there as well.
    moving->MoveEffect().setPictureFile(QStringLiteral("scorre.bmp"));
    slide.AddObj(moving);
    auto animation = std::make_shared<model::classMxObjAnimation>();
    animation->Initialize();
    animation->setFrameList(std::make_shared<QStringList>(QStringList{"f1.bmp", "f2.bmp", "f3.bmp"}));
    slide.AddObj(animation);
    model::SlideDialogAccess::SetCoposeCompleteSound(slide.DragDropProp(), QStringLiteral("fine.wav"));
    // The second sound is empty and must not add a file.
    model::SlideDialogAccess::SetPosSounds(slide.DragDropProp(), 1, QStringLiteral("giusto.wav"), QString());
    // The slide has to be on disk, because the collection is given its file name and not this
    // object.
    ASSERT_TRUE(slide.Save(false));

    editor::Global::CollectSlideFiles(slide.FileName());
    QStringList expected = used;
    expected << common::Utility::TempBitmapName(QStringLiteral("film.avi"));
    expected.sort(Qt::CaseInsensitive);
    // Lists the document's folder without descending into fonti, so the originals do not count.
    // The slide itself is not expected here: the call brings the files it uses.
    QStringList copied = QDir(Host(QString())).entryList(QDir::Files);
    // The error log may be written to the same folder and is not a collected file; removing it
    // does nothing when it is absent.
    copied.removeAll(QStringLiteral("MxError.log"));
    copied.sort(Qt::CaseInsensitive);
    EXPECT_EQ(copied, expected);
}

TEST_F(NodeEdit, AFormThatFailsToLoadBringsOnlyItsDatabase)
{
    // The content cannot be read as a form, so the database has to be found by the form's base
    // name: schede.frt leads to schede.mdb.
    Write(QStringLiteral("fonti/schede.frt"), "not a form");
    Write(QStringLiteral("fonti/schede.mdb"), "db");
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    editor::Global::CollectFormFiles(Suite(QStringLiteral("fonti/schede.frt")));
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("schede.mdb"))));
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("schede.frt"))));
    // A damaged slide brings nothing, after its message.
    Write(QStringLiteral("fonti/rotta.ply"), "damaged");
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    editor::Global::CollectSlideFiles(Suite(QStringLiteral("fonti/rotta.ply")));
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("rotta.ply"))));
}

// A form whose database is of the older desktop format works over the
// database converted from it: both come along with the form, and the copy
// opens over the converted one without asking again.
TEST_F(NodeEdit, AFormOverAConvertedDatabaseBringsItAndOpensOverItInTheDocumentsFolder)
{
    // A fatal check inside the helper would return from the helper alone; the macro ends this test
    // as well.
    ASSERT_NO_FATAL_FAILURE(testsupport::MakeFormOverConvertedDatabase(Suite(QStringLiteral("fonti/schede.frt"))));
    // A database that was never converted comes alone.
    Write(QStringLiteral("fonti/altro.frt"), "not a form");
    // altro.brevano.mdb is named as a database converted from altro.mdb would be, but it was not
    // made from it. The name by itself must not be enough to bring it along.
    Write(QStringLiteral("fonti/altro.mdb"), "db");
    Write(QStringLiteral("fonti/altro.brevano.mdb"), "not converted from it");
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    editor::Global::CollectFormFiles(Suite(QStringLiteral("fonti/altro.frt")));

    // As inserting a database window with its files does.
    ASSERT_FALSE(editor::WindowInserts::CollectIntoDocument(Suite(QStringLiteral("fonti/schede.frt"))).isEmpty());
    // The form was copied by the call above; this one adds the databases, the original and the
    // converted one.
    editor::Global::CollectFormFiles(Suite(QStringLiteral("fonti/schede.frt")));
    QStringList copied = QDir(Host(QString())).entryList(QDir::Files);
    copied.removeAll(QStringLiteral("MxError.log"));
    copied.sort();
    // From altro comes the database alone, without its damaged form or the file that merely looks
    // converted. From schede come the form and both databases.
    EXPECT_EQ(copied, (QStringList{QStringLiteral("altro.mdb"), QStringLiteral("schede.brevano.mdb"),
                                   QStringLiteral("schede.frt"), QStringLiteral("schede.mdb")}));
    testsupport::ExpectFormOpensOverConvertedDatabase(Suite(QStringLiteral("schede.frt")));
    EXPECT_EQ(Prompts().Asked().size(), 1u); // the damaged form's message alone
}

TEST_F(NodeEdit, AnOleFileFromAPictureShowsItAndKeepsTheOriginalBytes)
{
    QImage picture(12, 9, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(Host(QStringLiteral("fonti/quadro.png"))));
    QFile png(Host(QStringLiteral("fonti/quadro.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // Read back from disk, because the embedded bytes have to equal the PNG file as it was and not
    // a picture encoded anew.
    const QByteArray original = png.readAll();

    QString made;
    // With true the result goes into the document's folder, so fonti/quadro.png becomes quadro.ole
    // there. With false, as used further down, it goes next to the source. The last argument
    // receives the name of the file made.
    ASSERT_TRUE(editor::Global::MakeOleFile(Suite(QStringLiteral("fonti/quadro.png")), true, &made));
    EXPECT_EQ(made.compare(Suite(QStringLiteral("quadro.ole")), Qt::CaseInsensitive), 0);
    QFile ole(Host(QStringLiteral("quadro.ole")));
    ASSERT_TRUE(ole.open(QIODevice::ReadOnly));
    platform::richtext::EmbeddedObject object;
    // The file is RTF with the object embedded in it, so it is parsed back to reach the name and
    // the bytes.
    ASSERT_TRUE(platform::richtext::EmbeddedObject::FromRtf(ole.readAll(), object));
    EXPECT_EQ(object.name, QStringLiteral("quadro.png"));
    EXPECT_EQ(object.bytes, original);

    runtime::MxWinOle viewer;
    viewer.setFileName(made);
    EXPECT_FALSE(viewer.LoadFailed());
    // Qt's plain text has this character where an embedded object stands, so it shows that the
    // viewer holds the picture.
    EXPECT_TRUE(viewer.atxOle()->toPlainText().contains(QChar::ObjectReplacementCharacter));

    // An ".ole" is taken as it is; a missing file or an unwritable target is
    // a message and no file.
    EXPECT_TRUE(editor::Global::MakeOleFile(made, true, nullptr));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(editor::Global::MakeOleFile(Suite(QStringLiteral("fonti/manca.png")), false, nullptr));
    // A folder that already has the target's name makes it impossible to write the file.
    QDir(Host(QString())).mkpath(QStringLiteral("fonti/blocco.ole"));
    Write(QStringLiteral("fonti/blocco.txt"), "testo");
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(editor::Global::MakeOleFile(Suite(QStringLiteral("fonti/blocco.txt")), false, nullptr));
    EXPECT_EQ(Prompts().Messages().size(), 2);

    // A different ".ole" of the same name is replaced only when the author agrees.
    Write(QStringLiteral("fonti/altro.txt"), "altro");
    Write(QStringLiteral("fonti/altro.ole"), "vecchio");
    Prompts().AnswerMessage(platform::MsgResult::No);
    // The source and the existing file differ, so the author is asked. After No the call reports
    // failure, and the old bytes must still be there.
    EXPECT_FALSE(editor::Global::MakeOleFile(Suite(QStringLiteral("fonti/altro.txt")), false, nullptr));
    QFile kept(Host(QStringLiteral("fonti/altro.ole")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("vecchio"));
}

TEST_F(NodeEdit, ThePaletteLeavesThePositionModeBeforeInsertingAndClosingUnchecksItsMenu)
{
    editor::frmMain& main = editor::MainForm();
    main.mnuViewButtonsbar->setChecked(true);
    editor::frmToolbar& palette = editor::Toolbar();
    EXPECT_EQ(palette.windowTitle(), QStringLiteral("Tool"));
    EXPECT_EQ(palette.parentWidget(), &main);
    // The palette opens at a fixed offset from the main window, wherever that stands.
    EXPECT_EQ(palette.pos(), main.pos() + QPoint(13, 80));
    // Buttons are reached by number, and separators take numbers too: 11 and 14 are separators, so
    // the button after them is 12 or 15.
    EXPECT_TRUE(palette.Button(11)->isSeparator());
    EXPECT_TRUE(palette.Button(14)->isSeparator());
    EXPECT_FALSE(palette.Button(10)->isEnabled());
    EXPECT_EQ(palette.Button(4)->text(), QStringLiteral("Inserisci Immagine"));
    EXPECT_TRUE(palette.Button(1)->isChecked());

    palette.Button(2)->trigger();
    EXPECT_TRUE(common::App().WinPositionMode());
    EXPECT_TRUE(palette.Button(2)->isChecked());
    // A second click on the same button leaves the mode on: the button chooses the mode and does
    // not toggle it.
    palette.Button(2)->trigger();
    EXPECT_TRUE(common::App().WinPositionMode());

    // Starts as true, so that a hook that never ran cannot pass the check below.
    bool modeWhenAsked = true;
    {
        // Reads the mode while the dialog is up, which proves that it was left before the question
        // and not after it. The block ends the hook's life before the remaining checks.
        platform::ModalHook hook([&](QDialog& dialog) {
            modeWhenAsked = common::App().WinPositionMode();
            dialog.reject();
        });
        palette.Button(4)->trigger();
        EXPECT_EQ(hook.Calls(), 1);
    }
    EXPECT_FALSE(modeWhenAsked);
    EXPECT_TRUE(palette.Button(1)->isChecked());

    // Set by hand so that the change made by closing the palette can be seen.
    main.mnuViewToolbar->setChecked(true);
    palette.Unload();
    EXPECT_FALSE(main.mnuViewToolbar->isChecked());
    EXPECT_EQ(editor::LoadedToolbar(), nullptr);
}

TEST_F(NodeEdit, TheSelectionEnablesThePalettesInsertsByWindowKind)
{
    editor::frmToolbar& palette = editor::Toolbar();
    struct Case
    {
        qint32 kind;
        bool choiceKeyAndField;
        bool link;
    };
    const Case cases[] = {{0, true, true}, {2, false, true}, {3, false, true}, {5, false, false},
                          {6, false, false}, {7, false, true}};
    for (const Case& c : cases) {
        // The windows pile up on the node, but the buttons follow the selected one alone.
        editor::Global::SelectWindow(Window(c.kind));
        // Buttons 12 and 13 are enabled for kind 0 alone, button 16 for the kinds 0, 2, 3 and 7.
        EXPECT_EQ(palette.Button(12)->isEnabled(), c.choiceKeyAndField) << c.kind;
        EXPECT_EQ(palette.Button(13)->isEnabled(), c.choiceKeyAndField) << c.kind;
        EXPECT_EQ(palette.Button(16)->isEnabled(), c.link) << c.kind;
        EXPECT_FALSE(editor::MainForm().pnlStatusWin->Picture().isNull()) << c.kind;
    }
    // Without a selection the link button goes off and the status picture is cleared, which was
    // set for all six kinds above.
    editor::Global::SelectWindow(nullptr);
    EXPECT_FALSE(palette.Button(16)->isEnabled());
    EXPECT_TRUE(editor::MainForm().pnlStatusWin->Picture().isNull());
}

TEST_F(NodeEdit, SavingTextWindowsStopsOnCancelAndDropsLinksWhoseTagLeftTheText)
{
    Write(QStringLiteral("uno.txt"), "primo");
    Write(QStringLiteral("due.txt"), "secondo");
    const auto first = Window(7, Suite(QStringLiteral("uno.txt")));
    const auto second = Window(7, Suite(QStringLiteral("due.txt")));
    const auto opened = Window(3);
    first->AddLink(ShowWindowLink(opened->Id()), true);
    // Both windows are shown so that they have viewers, and then marked as changed without any
    // typing, which is what makes saving ask about them.
    for (const auto& window : {first, second}) {
        runtime::Visual::ShowWin(window, true);
        auto* viewer = qobject_cast<runtime::MxWinText*>(window->Viewer());
        // Fatal, because the cast gives null if the viewer is not a text viewer, and the next line
        // uses it.
        ASSERT_NE(viewer, nullptr);
        viewer->atxText()->setDataChanged(true);
    }
    Prompts().AnswerMessage(platform::MsgResult::Cancel);
    // Cancel on the first question ends the run with false: the one message names uno.txt, and
    // due.txt is not asked about.
    EXPECT_FALSE(editor::Global::SaveTextWindows());
    EXPECT_EQ(Prompts().Messages(), QStringList(QStringLiteral("Vuoi memorizzare i cambiamenti in uno.txt ?")));

    // Yes: the text holds no tag of the link any more: the link and the
    // window it opened go.
    Prompts().AnswerMessage(platform::MsgResult::Yes).AnswerMessage(platform::MsgResult::No);
    EXPECT_TRUE(editor::Global::SaveTextWindows());
    EXPECT_TRUE(first->Lnk()->empty());
    EXPECT_FALSE(node->FindWinById(opened->Id()));
    // The two text windows remain; the third one went with the link that opened it.
    EXPECT_EQ(node->Win().size(), 2u);
}

TEST_F(NodeEdit, AWindowDraggedInPositionModeLandsOnTheGrid)
{
    Write(QStringLiteral("nota.txt"), "testo");
    const auto window = Window(7, Suite(QStringLiteral("nota.txt")));
    // In twips at 15 to the pixel: the corner lies at pixel (20, 20), and the window is 100 x 100
    // pixels.
    window->setLeft(300);
    window->setTop(300);
    window->setWidth(1500);
    window->setHeight(1500);
    runtime::frmBuilder& stage = runtime::Builder();
    stage.resize(600, 400);
    stage.show();
    runtime::Visual::ShowWin(window, true);
    ASSERT_TRUE(window->Viewer());
    auto& mover = *App().Get<editor::classControlMove>();
    // The grips may be on the stage already, so they are made only when the first one is missing.
    if (!stage.picHandle.Item(1))
        mover.InizializeHandles(stage);
    // The grid step of 150 twips is 10 pixels.
    mover.setGridX(150);
    mover.setGridY(150);
    mover.setGridOn(true);
    editor::Global::SetWinPositionMode(true);

    // Pressed 30 twips inside the corner, dragged to (705, 450) twips.
    QTest::mousePress(&stage, Qt::LeftButton, Qt::NoModifier, QPoint(22, 22));
    // Built by hand so that the move reports the left button as held. The pointer is at 47 x 15 =
    // 705 and 30 x 15 = 450 twips; less the 30 between corner and press that puts the corner at
    // (675, 420). The grid takes it down to (600, 300), which is pixel (40, 20). Rounding to the
    // nearest step would have turned 420 into 450.
    QMouseEvent move(QEvent::MouseMove, QPointF(47, 30), stage.mapToGlobal(QPointF(47, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&stage, &move);
    ASSERT_NE(mover.Overlay(), nullptr);
    // The overlay is placed in the coordinates of the stage's top-level window, so the expected
    // point is mapped there from the stage.
    EXPECT_EQ(mover.Overlay()->Place().topLeft(), stage.mapTo(stage.window(), QPoint(40, 20)));
    EXPECT_EQ(editor::MainForm().pnlStatusPosition->Caption(), QStringLiteral("40,20"));
    EXPECT_EQ(editor::MainForm().pnlStatusDimension->Caption(), QStringLiteral("100x100"));
    EXPECT_EQ(window->Left(), 300); // not before the release
    QTest::mouseRelease(&stage, Qt::LeftButton, Qt::NoModifier, QPoint(47, 30));
    // The release takes the overlay away and then the window itself has the new place, in twips
    // again.
    EXPECT_EQ(mover.Overlay(), nullptr);
    EXPECT_EQ(QPoint(window->Left(), window->top()), QPoint(600, 300));
    EXPECT_TRUE(document->Modified());
    // The grips stand around the window.
    ASSERT_NE(stage.picHandle.Item(4), nullptr);
    EXPECT_FALSE(stage.picHandle.Item(4)->isHidden());
    // Grip 4 belongs to the lower right corner and starts 4 pixels above and left of it, at (136,
    // 116).
    EXPECT_EQ(stage.picHandle.Item(4)->pos(), QPoint(40 + 100 - 4, 20 + 100 - 4));
    // Position mode is kept in the shared application state, so it is switched off again at the
    // end.
    editor::Global::SetWinPositionMode(false);
}

} // namespace
