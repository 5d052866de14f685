/*
 * Checks what the file dialog shows for a selected file: pictures, icons, slides, documents, texts
 * and sounds, and what happens when there is nothing it can show. Most tests write their files
 * first, then call Preview, which opens the real modal dialog and runs the test's steps from a
 * hook while it is up. Inside it Select picks a file, Shown tells which preview widget lies on
 * top, and Middle samples its colour. Requests that reached the model are read afterwards from
 * m_views, and beeps and message boxes from Prompts.
 */
#include "tests/common/filedialog/FileDialogTestSupport.h"

#include "common/classCountry.h"
#include "common/classFileDialog.h"
#include "common/frmFileDialog.h"
#include "common/frmFileDlgControls.h"

#include "model/classPlyDocument.h"
#include "platform/fx/FxPicture.h"
#include "platform/richtext/ATX32.h"
#include "platform/sound/FxSound.h"
#include "platform/ui/FolderList.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace common;
using namespace filedialogtest;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 255, 0);

// Making the item current is what sets off the preview. The name must match exactly one entry; if
// not, the assertion ends only this helper and the caller's steps go on.
void Select(frmFileDialog& form, const QString& name)
{
    const auto found = form.filFileName->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    form.filFileName->setCurrentItem(found.front());
}

} // namespace

// Runs each preview test through the same dialog session. The tests pass kind 1 for pictures,
// slides and documents, 2 for texts and 4 for sounds.
class FilePreview : public FileDialogTest
{
protected:
    // Opens a dialog on the test's folder with the preview on; the user
    // works on the shown form, which is then cancelled.
    void Preview(qint32 kind, const std::function<void(frmFileDialog&)>& user)
    {
        classFileDialog dialog;
        dialog.AddFileType(QStringLiteral("Tutti i file (*.*)|*.*|"));
        dialog.setPreviewControlType(kind);
        // No test writes a file of this name; its path only leads the dialog to the folder.
        dialog.setFileName(Suite(QStringLiteral("nessuno")));
        // The hook has to exist before ShowDialog, which does not return while the dialog is up.
        platform::ModalHook hook([&](QDialog& shown) {
            auto& form = static_cast<frmFileDialog&>(shown);
            // The box is expected to start unchecked, so that one click turns the preview on.
            form.chkPreview->click();
            EXPECT_TRUE(form.chkPreview->isChecked());
            user(form);
            // A failed ASSERT in the user's steps returns from that lambda only, so the cancel is
            // still clicked and the dialog closes.
            form.CmbAnnulla->click();
        });
        dialog.ShowDialog(0);
        // Without this count a dialog that never appeared would skip the expectations in the hook
        // and let the test pass.
        EXPECT_EQ(hook.Calls(), 1);
    }
    // The panel, the picture control and the borrowed controls: which one shows.
    static const QWidget* Shown(frmFileDialog& form)
    {
        frmFileDlgControls* controls = form.PreviewControls();
        // The borrowed controls may be absent, and Topmost passes over the nulls.
        return Topmost({form.picPanel, form.fxiPreview, controls ? controls->atxPreview.data() : nullptr,
                        controls ? controls->picSound.data() : nullptr});
    }
};

TEST_F(FilePreview, PicturesIconsAndOtherFiles)
{
    WritePicture(QStringLiteral("rosso.png"), QSize(60, 40), QColor(kRed));
    WritePicture(QStringLiteral("icona.ico"), QSize(16, 16), QColor(kBlue), "ICO");
    Write(QStringLiteral("dati.xyz"), "x");
    Preview(1, [&](frmFileDialog& form) {
        // With nothing selected yet, the empty panel is on top.
        EXPECT_EQ(Shown(form), form.picPanel);
        Select(form, QStringLiteral("rosso.png"));
        EXPECT_EQ(Shown(form), form.fxiPreview);
        EXPECT_EQ(Middle(form.fxiPreview->RenderImage()), kRed);

        // An icon goes to the label imgPreview, not to the picture control, so the panel is the
        // widget on top.
        Select(form, QStringLiteral("icona.ico"));
        EXPECT_EQ(Shown(form), form.picPanel);
        ASSERT_FALSE(form.imgPreview->pixmap().isNull());
        EXPECT_EQ(Middle(form.imgPreview->pixmap().toImage()), kBlue);

        // Selected last on purpose: the picture and the icon shown before must both be gone, and
        // the panel back to the button colour.
        Select(form, QStringLiteral("dati.xyz"));
        EXPECT_EQ(Shown(form), form.picPanel);
        EXPECT_TRUE(form.fxiPreview->Picture().isNull());
        EXPECT_TRUE(form.imgPreview->pixmap().isNull());
        EXPECT_EQ(form.picPanel->palette().color(QPalette::Window), form.palette().color(QPalette::Button));
    });
    EXPECT_EQ(Prompts().Beeps(), 0);
}

TEST_F(FilePreview, SlideIsDrawnToThePreviewsWidthInTheCurrentLanguage)
{
    // The country goes into the context before the dialog opens; its current language, 3, must
    // reach DrawSlide unchanged.
    auto country = std::make_shared<classCountry>();
    country->setCurrent(3);
    m_program.context().Set(country);
    WriteSlide(QStringLiteral("sfondo.ply"), 0xFF0000); // blue, as 0x00BBGGRR
    Preview(1, [&](frmFileDialog& form) {
        Select(form, QStringLiteral("sfondo.ply"));
        EXPECT_EQ(Shown(form), form.fxiPreview);
        EXPECT_EQ(form.fxiPreview->Picture().size(), QSize(167, 111)); // 9000 x 6000 twips to 2505 twips wide
        EXPECT_EQ(Middle(form.fxiPreview->RenderImage()), kBlue);
    });
    EXPECT_EQ(m_views->lastWidth, 2505);
    EXPECT_EQ(m_views->lastLanguage, 3);
    // The base folder is the one that holds the slide, here the test's own.
    EXPECT_EQ(m_views->lastBaseFolder, m_suite);
    EXPECT_EQ(Prompts().Beeps(), 0);
}

// The dialog gets a file name from DocumentBackground and previews that file: a slide in the first
// case, a plain bitmap in the second.
TEST_F(FilePreview, DocumentShowsItsFirstNodesBackground)
{
    WriteSlide(QStringLiteral("doc\\sfondo.ply"), 0x00FF00);
    WriteDocument(QStringLiteral("lavoro.ovd"), Suite(QStringLiteral("doc\\sfondo.ply")));
    WritePicture(QStringLiteral("doc\\foto.bmp"), QSize(30, 20), QColor(kRed));
    WriteDocument(QStringLiteral("foto.ovd"), Suite(QStringLiteral("doc\\foto.bmp")));
    Preview(1, [&](frmFileDialog& form) {
        Select(form, QStringLiteral("lavoro.ovd"));
        EXPECT_EQ(Shown(form), form.fxiPreview);
        EXPECT_EQ(Middle(form.fxiPreview->RenderImage()), kGreen);
        // The base folder follows the background slide in doc, not the document that names it one
        // level up.
        EXPECT_EQ(m_views->lastBaseFolder, Suite(QStringLiteral("doc")));

        Select(form, QStringLiteral("foto.ovd"));
        EXPECT_EQ(Shown(form), form.fxiPreview);
        EXPECT_EQ(Middle(form.fxiPreview->RenderImage()), kRed);
    });
    EXPECT_EQ(Prompts().Beeps(), 0);
}

TEST_F(FilePreview, FilesThatCannotBePreviewedBeepAndLeaveTheDialogAsItWas)
{
    WriteSlide(QStringLiteral("sfondo.ply"), 0x00FF00);
    WriteDocument(QStringLiteral("segreto.ovd"), Suite(QStringLiteral("sfondo.ply")), QStringLiteral("parola"));
    WriteDocument(QStringLiteral("senza.ovd"), QString());
    Write(QStringLiteral("altro.ovd"), "non un documento");
    // A valid mark followed by two bytes passes for a slide at first and fails in the load. The
    // length is given because the second byte is zero, where a plain C string would end.
    Write(QStringLiteral("rotta.ply"), model::classPlyDocument::msID_Normal() + QByteArray("\x05\x00", 2));
    struct Case
    {
        const char* name;
        QString file;
        QString message; // the dialog's own, after the reader's
        int beeps;
    };
    const Case cases[] = {
        {"a document with a password shows nothing", QStringLiteral("segreto.ovd"), QString(), 0},
        {"a first node without background", QStringLiteral("senza.ovd"), QString(), 1},
        {"not a document", QStringLiteral("altro.ovd"), QStringLiteral("Formato del file non riconosciuto"), 1},
        {"a damaged slide", QStringLiteral("rotta.ply"), QStringLiteral("Errore nella lettura della diapositiva scelta"), 1},
    };
    // Taken after the files are written, so that only what the previews add or remove shows as a
    // difference.
    const QStringList before = Tree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Beeps and drawn slides add up over the whole loop, so each case is measured against its
        // own start.
        const int beeps = Prompts().Beeps();
        const int drawn = m_views->slidesDrawn;
        const bool damagedSlide = c.file.endsWith(QLatin1String(".ply"));
        // The damaged slide brings two boxes, the reader's and then the dialog's (1 + 1); the
        // foreign document brings one, and the cases without a message none.
        ExpectBoxes((c.message.isEmpty() ? 0 : 1) + (damagedSlide ? 1 : 0));
        Preview(1, [&](frmFileDialog& form) {
            Select(form, c.file);
            EXPECT_EQ(Shown(form), form.picPanel);
            EXPECT_TRUE(form.isEnabled());
            EXPECT_EQ(form.txtFileName->text(), Host(c.file));
        });
        EXPECT_EQ(Prompts().Beeps() - beeps, c.beeps);
        if (!c.message.isEmpty()) {
            // The last box asked is the dialog's own, as the reader's comes before it.
            EXPECT_EQ(Prompts().Asked().back().text, c.message);
        }
        if (c.file == QLatin1String("segreto.ovd")) {
            // The password stops the preview before the background's name is known, so no slide
            // may have been drawn.
            EXPECT_EQ(m_views->slidesDrawn, drawn);
        }
    }
    EXPECT_EQ(Tree(), before);
}

TEST_F(FilePreview, RichTextIsLoadedIntoTheBorrowedControl)
{
    Write(QStringLiteral("nota.rtf"), "{\\rtf1\\ansi Testo di prova}");
    Write(QStringLiteral("appunti.txt"), "Riga semplice");
    Preview(2, [&](frmFileDialog& form) {
        auto* text = form.findChild<platform::richtext::ATX32*>(QStringLiteral("atxPreview"));
        ASSERT_NE(text, nullptr);
        Select(form, QStringLiteral("nota.rtf"));
        EXPECT_EQ(Shown(form), text);
        // The control is expected to report type 3 for rich text and 0 for plain text, so each
        // extension must choose its own way of loading.
        EXPECT_EQ(text->TextFileType(), 3);
        EXPECT_EQ(text->toPlainText().trimmed(), QStringLiteral("Testo di prova"));
        Select(form, QStringLiteral("appunti.txt"));
        EXPECT_EQ(text->TextFileType(), 0);
        EXPECT_EQ(text->toPlainText().trimmed(), QStringLiteral("Riga semplice"));
    });

    // A program that previews no texts keeps the control out of its dialog.
    m_program.context().variant().fileDialogPreviews =
        AppContext::Variant::PreviewPictures | AppContext::Variant::PreviewIcons | AppContext::Variant::PreviewSounds;
    // A new dialog is needed for the changed variant. The same rich text now leaves the panel on
    // top, without a beep.
    Preview(2, [&](frmFileDialog& form) {
        EXPECT_EQ(form.findChild<platform::richtext::ATX32*>(QStringLiteral("atxPreview")), nullptr);
        Select(form, QStringLiteral("nota.rtf"));
        EXPECT_EQ(Shown(form), form.picPanel);
    });
    EXPECT_EQ(Prompts().Beeps(), 0);
}

TEST_F(FilePreview, SoundShowsItsSizeAndPlaysIntoTheNullOutput)
{
    WriteWave(QStringLiteral("suono.wav"), 1500);
    Preview(4, [&](frmFileDialog& form) {
        frmFileDlgControls* controls = form.PreviewControls();
        ASSERT_NE(controls, nullptr);
        Select(form, QStringLiteral("suono.wav"));
        EXPECT_EQ(Shown(form), controls->picSound.data());
        EXPECT_EQ(controls->picSound->findChild<QLabel*>(QStringLiteral("lblDurata"))->text(), QStringLiteral("Durata:"));
        EXPECT_EQ(controls->picSound->findChild<QLabel*>(QStringLiteral("lblDimensione"))->text(),
                  QStringLiteral("Dimensione:"));
        // 12000 frames of two bytes plus the 44-byte header make 24044.
        EXPECT_EQ(controls->lblSoundSize->text(), QStringLiteral("24,044 KB")); // 24044 bytes
        // 1500 ms of sound, before it plays.
        EXPECT_EQ(controls->lblLenght->text(), QStringLiteral("0.1 (min.sec)"));

        QTest::mouseClick(controls->cmbPlay, Qt::LeftButton, {}, QPoint(6, 5));
        EXPECT_EQ(controls->lblLenght->text(), QStringLiteral("0.1 (min.sec)"));
        // Checked straight after the click, while the 1.5 seconds of sound are still running, and
        // then stopped by hand.
        EXPECT_EQ(controls->fxdPreview->Mode(), QStringLiteral("playing"));
        QTest::mouseClick(controls->cmbStop, Qt::LeftButton, {}, QPoint(6, 5));
        EXPECT_EQ(controls->fxdPreview->Mode(), QStringLiteral("stopped"));
    });
    EXPECT_EQ(Prompts().Beeps(), 0);
}

TEST_F(FilePreview, ProgramsPreviewOnlyTheirKindsOfFile)
{
    WriteSlide(QStringLiteral("sfondo.ply"), 0x00FF00);
    // The text editor: texts, pictures and icons.
    m_program.context().variant().fileDialogPreviews =
        AppContext::Variant::PreviewTexts | AppContext::Variant::PreviewPictures | AppContext::Variant::PreviewIcons;
    // The dialog still asks for kind 1; it is the program's variant that rules the slide out.
    Preview(1, [&](frmFileDialog& form) {
        Select(form, QStringLiteral("sfondo.ply"));
        EXPECT_EQ(Shown(form), form.picPanel);
        // The base colour is expected here, where a file of unknown extension in
        // PicturesIconsAndOtherFiles leaves the button colour.
        EXPECT_EQ(form.picPanel->palette().color(QPalette::Window), form.palette().color(QPalette::Base));
    });
    // The view must not even be asked, which an empty panel alone would not prove.
    EXPECT_EQ(m_views->slidesDrawn, 0);
    EXPECT_EQ(Prompts().Beeps(), 0);
}

// The dialog is built by hand because Preview would set a kind and expect the check box to turn
// on.
TEST_F(FilePreview, NoPreviewKindLeavesThePanelEmpty)
{
    WritePicture(QStringLiteral("rosso.png"), QSize(20, 20), QColor(kRed));
    classFileDialog dialog;
    dialog.AddFileType(QStringLiteral("Immagini|*.png|"));
    platform::ModalHook hook([&](QDialog& shown) {
        auto& form = static_cast<frmFileDialog&>(shown);
        EXPECT_FALSE(form.chkPreview->isEnabled());
        EXPECT_EQ(form.picPanel->palette().color(QPalette::Window), form.palette().color(QPalette::Button));
        // No file name was given to the dialog, so the folder list is pointed at the test's folder
        // before a file can be selected.
        form.dirFilePath->setPath(m_suite);
        Select(form, QStringLiteral("rosso.png"));
        EXPECT_TRUE(form.fxiPreview->Picture().isNull());
        form.CmbAnnulla->click();
    });
    dialog.ShowDialog(0);
}
