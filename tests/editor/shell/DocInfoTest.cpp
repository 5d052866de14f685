// Node information: the files of the current node with their sizes and
// kinds, and what they weigh together.
#include "tests/editor/shell/AuthoringNodeTest.h"

#include "editor/shell/frmDocInfo.h"

#include "model/classFXSound.h"
#include "model/classMxNode.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjVideo.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classPlyDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/ModalRunner.h"
#include "tests/support/CaptionCheck.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The kind codes handed to AddWindow; each leads to its own title in the third column of the list.
constexpr qint32 kBackground = 0;
constexpr qint32 kBrowser = 1;
constexpr qint32 kDatabase = 2;
constexpr qint32 kImage = 3;
constexpr qint32 kInternet = 4;
constexpr qint32 kMovie = 5;
constexpr qint32 kOle = 6;
constexpr qint32 kText = 7;

class DocInfo : public shelltest::AuthoringNodeTest
{
protected:
    // The rows as "name|size|kind|picture".
    static QStringList Rows(const editor::frmDocInfo& form)
    {
        // The picture is the one-based place of the row's icon in IlsTB, and 0 if it matches none.
        // Copies of a QIcon share their cache key, so comparing keys finds the image without
        // comparing pixels.
        QStringList rows;
        for (int i = 0; i < form.lvwListObj->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = form.lvwListObj->topLevelItem(i);
            int picture = 0;
            for (size_t p = 0; p < form.IlsTB.size(); ++p) {
                if (row->icon(0).cacheKey() == form.IlsTB[p].cacheKey())
                    picture = int(p) + 1;
            }
            rows << QStringLiteral("%1|%2|%3|%4").arg(row->text(0), row->text(1), row->text(2)).arg(picture);
        }
        return rows;
    }
};

TEST_F(DocInfo, ListsEachWindowsFileWithItsKindAndCountsEachFileOnceInTheTotal)
{
    // The sizes are chosen around the rounding. A kilobyte is 1000 bytes here and the fraction is
    // dropped: 2500 gives 2 KB and 12345 gives 12 KB. An existing file below 1000 bytes counts as
    // 1000, so the 10 bytes of pagina.htm show as 1 KB.
    QDir(Host(QString())).mkpath(QStringLiteral("media"));
    WriteSized(QStringLiteral("fondo.bmp"), 999);
    WriteSized(QStringLiteral("media/dati.frt"), 2500);
    WriteSized(QStringLiteral("clip.avi"), 12345);
    WriteSized(QStringLiteral("oggetto.ole"), 1000);
    WriteSized(QStringLiteral("pagina.htm"), 10);
    WriteSized(QStringLiteral("suono.wav"), 1500);
    AddWindow(1, kBackground, QStringLiteral("fondo.bmp"));
    // The same file in a second window gets a row of its own but adds nothing to the total.
    AddWindow(1, kImage, QStringLiteral("fondo.bmp"));
    // This file is never written: it keeps its row, with 0 KB, and adds nothing.
    AddWindow(1, kText, QStringLiteral("manca.atx"));
    AddWindow(1, kDatabase, QStringLiteral("media/dati.frt"));
    // The browser window leaves no row in the expected list, unlike the missing text file above.
    AddWindow(1, kBrowser, QStringLiteral("foto"));
    AddWindow(1, kMovie, QStringLiteral("clip.avi"));
    AddWindow(1, kOle, QStringLiteral("oggetto.ole"));
    AddWindow(1, kInternet, QStringLiteral("pagina.htm"));
    // The node's sound is not a window; its row comes after those of the windows.
    Node(1)->setSndFile(Suite(QStringLiteral("suono.wav")));
    // Names are found in the document's folder, whatever folder is current.
    QDir(Host(QString())).mkpath(QStringLiteral("altrove"));
    platform::SetCurrentFolder(Suite(QStringLiteral("altrove")));

    editor::frmDocInfo form;
    form.Load();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Informazioni"));
    EXPECT_EQ(form.txtWorkDir->text(), platform::ShownPath(document->Path()));
    EXPECT_EQ(Rows(form), (QStringList{
                              QStringLiteral("fondo.bmp|1 KB|Sfondo|1"),
                              QStringLiteral("fondo.bmp|1 KB|Immagine|1"),
                              QStringLiteral("manca.atx|0 KB|Testo|6"),
                              QStringLiteral("media/dati.frt|2 KB|Database|7"),
                              QStringLiteral("clip.avi|12 KB|Video|3"),
                              QStringLiteral("oggetto.ole|1 KB|Ole|6"),
                              QStringLiteral("pagina.htm|1 KB|Internet|5"),
                              QStringLiteral("suono.wav|1 KB|Suono|2"),
                          }));
    // 1000 (999 raised) + 2500 + 12345 + 1000 + 1000 (10 raised) + 1500.
    EXPECT_EQ(form.TotalBytes(), 19345);
    // 19345 / 1000 drops to 19. Dividing by 1024 would give 18, so this line also fixes the unit.
    EXPECT_EQ(form.txtTotal->text(), QStringLiteral("19 KB"));
}

// The window shows its captions and its column titles whole; with
// BREVANO_DIALOG_SHOTS naming a folder it is saved there as a picture.
TEST_F(DocInfo, TheWindowShowsItsCaptionsAndColumnTitlesWhole)
{
    editor::frmDocInfo form;
    form.Load();
    testsupport::CheckPages(form, QStringLiteral("frmDocInfo"));
}

TEST_F(DocInfo, AnEmptyNodeWeighsNothingAndOkOrEscCloses)
{
    QPointer<editor::frmDocInfo> seen;
    // Captured by reference, so setting it between the two showings makes the same hook close the
    // second one with Esc.
    bool useEsc = false;
    // The window is modal and would hold up the test, so the hook has to close it from inside. The
    // cast to a reference throws if some other dialog appears.
    platform::ModalHook hook([&](QDialog& dialog) {
        auto& form = dynamic_cast<editor::frmDocInfo&>(dialog);
        seen = &form;
        EXPECT_EQ(form.lvwListObj->topLevelItemCount(), 0);
        EXPECT_EQ(form.txtTotal->text(), QStringLiteral("0 KB"));
        // The key goes to the list rather than to the window, so Esc has to work while the list
        // has the keyboard.
        if (useEsc)
            QTest::keyClick(form.lvwListObj, Qt::Key_Escape);
        else
            form.cmbOK->click();
    });
    editor::ShowNodeInformation();
    useEsc = true;
    editor::ShowNodeInformation();
    EXPECT_EQ(hook.Calls(), 2);
    // Both ways out closed the window themselves, with none left for the hook to clean up.
    EXPECT_EQ(hook.LeftOpen(), 0);
}

TEST_F(DocInfo, ASlideWeighsTheDistinctFilesItUsesAndADamagedOneNothing)
{
    QDir(Host(QString())).mkpath(QStringLiteral("slide"));
    // The files within a slide count with their true sizes. The frames of 100, 200 and 300 bytes
    // are not raised to 1000 each, which the total of 7800 would show.
    WriteSized(QStringLiteral("slide/cielo.bmp"), 1200);
    WriteSized(QStringLiteral("slide/f1.bmp"), 100);
    WriteSized(QStringLiteral("slide/f2.bmp"), 200);
    WriteSized(QStringLiteral("slide/f3.bmp"), 300);
    WriteSized(QStringLiteral("slide/voce.wav"), 400);
    WriteSized(QStringLiteral("slide/film.avi"), 5000);
    // The still picture of film.avi: the dot becomes a tilde and .bmp is added. It is counted
    // along with the video though no object names it.
    WriteSized(QStringLiteral("slide/film~avi.bmp"), 600);
    model::classPlyDocument slide;
    auto background = std::make_shared<model::classMxObjBackg>();
    background->setFileName(QStringLiteral("cielo.bmp"));
    background->FXSound().setSndFile(QStringLiteral("voce.wav"));
    slide.AddObj(background);
    auto image = std::make_shared<model::classMxObjImage>();
    image->setFileName(QStringLiteral("cielo.bmp")); // the same name counts once
    // A missing sound adds nothing and raises no message.
    image->FXSound().setSndFile(QStringLiteral("manca.wav"));
    slide.AddObj(image);
    auto animation = std::make_shared<model::classMxObjAnimation>();
    // The last frame name is a blank, which must count as no file.
    animation->setFrameList(std::make_shared<QStringList>(
        QStringList{QStringLiteral("f1.bmp"), QStringLiteral("f2.bmp"), QStringLiteral("f3.bmp"), QStringLiteral(" ")}));
    slide.AddObj(animation);
    auto video = std::make_shared<model::classMxObjVideo>();
    video->setFileName(QStringLiteral("film.avi"));
    slide.AddObj(video);
    slide.setFileName(Suite(QStringLiteral("slide/pagina.ply")));
    ASSERT_TRUE(slide.Save(false));
    // The slide file has a size of its own, so a total of exactly 7800 proves that it was left
    // out.
    ASSERT_GT(platform::FileSize(slide.FileName()), 0);
    // A slide's identifier, then a count of objects with nothing after it.
    Write(QStringLiteral("rotta.ply"), model::classPlyDocument::msID_Normal() + QByteArray("\x05\x00\x00\x00", 4));

    editor::frmDocInfo form;
    // The base folder must be set before the file is added, because the bare name is looked up
    // there. It is changed below for the damaged slide, which lies in the document's folder.
    form.setBaseFolder(Suite(QStringLiteral("slide")));
    form.AddFileInList(QStringLiteral("pagina.ply"), QStringLiteral("Sfondo"), 4);
    // 1200 + 400 + 100 + 200 + 300 + 5000 + 600; not the slide file itself.
    EXPECT_EQ(form.TotalBytes(), 7800);
    EXPECT_EQ(form.lvwListObj->topLevelItem(0)->text(1), QStringLiteral("7 KB"));

    // The damaged slide raises one message box, so its answer has to be waiting before the file is
    // added.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    form.setBaseFolder(document->Path());
    form.AddFileInList(QStringLiteral("rotta.ply"), QStringLiteral("Sfondo"), 4);
    ASSERT_EQ(Prompts().Messages().size(), 1);
    EXPECT_TRUE(Prompts().Messages()[0].startsWith(QStringLiteral("Errore di lettura nel file")));
    // Nothing of it counts but the least an existing file weighs.
    EXPECT_EQ(form.TotalBytes(), 8800);
}

} // namespace
