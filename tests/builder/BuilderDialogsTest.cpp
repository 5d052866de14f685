/*
 * Works the modal transition-effect and file dialogs without a person. A platform::ModalHook is
 * set before a dialog is shown; its callback gets the shown QDialog, clicks and types on its
 * controls, and has to close it before the blocking call returns to the test. For the preview
 * checks, Put and PutPicture lay sample files in the scratch folder, Preview opens the form there,
 * Select picks a file and Shown tells which preview widget has come to the top.
 */
#include "tests/builder/BuilderTestSupport.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classFileDialog.h"
#include "common/frmFileDialog.h"
#include "common/frmFileDlgControls.h"
#include "editor/dialogs/ModelDialogs.h"
#include "editor/dialogs/frmFxEffect.h"
#include "model/DialogOpener.h"
#include "platform/fx/FxPicture.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/ModalRunner.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>

using namespace buildertest;

namespace {

class BuilderDialogsTest : public BuilderTest
{
protected:
    // Opens the file dialog on the scratch folder with that preview kind and
    // the preview on; the user works on the shown form, which is then
    // cancelled.
    void Preview(qint32 kind, const std::function<void(common::frmFileDialog&)>& user)
    {
        common::classFileDialog dialog;
        dialog.AddFileType(QStringLiteral("Tutti i file (*.*)|*.*|"));
        dialog.setPreviewControlType(kind);
        // No test here creates this file; the name serves for its folder part, which is the
        // scratch folder.
        dialog.setFileName(Suite(QStringLiteral("nessuno")));
        // The hook has to exist before ShowDialog, since that call returns after the form is
        // closed and the test gets no other chance to reach the controls.
        platform::ModalHook hook([&](QDialog& shown) {
            // The cast is unchecked, so the dialog shown inside ShowDialog has to be the file form
            // itself.
            auto& form = static_cast<common::frmFileDialog&>(shown);
            form.chkPreview->click();
            user(form);
            // A failed ASSERT in the user's callback returns from that callback alone, so this
            // click is still reached and the modal call can end.
            form.CmbAnnulla->click();
        });
        dialog.ShowDialog(0);
        // Exactly one call means that the user's steps did run and that no further dialog, such as
        // a message, went through the hook.
        EXPECT_EQ(hook.Calls(), 1);
    }

    // Which of the panel, the picture control and the borrowed controls lies
    // on top (the last raised).
    static const QWidget* Shown(common::frmFileDialog& form)
    {
        // The borrowed controls can be absent. The picture and sound entries then become null and
        // the loop passes over them.
        common::frmFileDlgControls* controls = form.PreviewControls();
        const QWidget* candidates[] = {form.picPanel, form.fxiPreview,
                                       controls ? controls->atxPreview.data() : nullptr,
                                       controls ? controls->picSound.data() : nullptr};
        const QWidget* top = nullptr;
        // Starting below zero lets a widget at index 0 win. If no candidate belongs to the form,
        // the result stays null.
        qsizetype best = -1;
        for (const QWidget* widget : candidates) {
            // A borrowed control counts while it is a child of this form; positions under
            // different parents could not be compared.
            if (!widget || widget->parentWidget() != &form)
                continue;
            // QWidget::raise moves a widget to the end of its parent's child list, so the highest
            // index lies on top. With candidates at 3, 7 and 5, the one at 7 is returned.
            const qsizetype at = form.children().indexOf(const_cast<QWidget*>(widget));
            if (at > best) {
                best = at;
                top = widget;
            }
        }
        return top;
    }

    static void Select(common::frmFileDialog& form, const QString& name)
    {
        // An exact match keeps a longer name that contains this one from being taken. The
        // assertion leaves this helper alone: the caller goes on with the former selection, but
        // the test is already marked as failed.
        const auto found = form.filFileName->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        form.filFileName->setCurrentItem(found.front());
    }

    void PutPicture(const QString& relative, QColor colour, const char* format)
    {
        // The picture is encoded in memory and written through Put, which also makes its folder.
        // The format name picks Qt's image writer, so a missing writer, for instance for "ICO",
        // fails at the save and not later as a puzzling preview.
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, format));
        Put(relative, bytes);
    }
};

TEST_F(BuilderDialogsTest, TheTransitionEffectDialogHasNoFurtherEffects)
{
    model::FxEffectDialog dialog;
    // The button has to start enabled, because click() on a disabled button does nothing and the
    // check below would prove nothing.
    dialog.cmdMoreEnabled = true;
    dialog.lstEffectType = 7;
    dialog.txtGrain = QStringLiteral("4");
    dialog.txtDelay = QStringLiteral("0");
    dialog.sldGrain = 4;
    int forms = 0;
    // The count covers a second dialog too: if the button opened one, forms would reach 2 and the
    // cast to frmFxEffect would be tested against it.
    platform::ModalHook hook([&](QDialog& shown) {
        ++forms;
        auto* form = qobject_cast<editor::frmFxEffect*>(&shown);
        ASSERT_NE(form, nullptr) << shown.objectName().toStdString();
        EXPECT_TRUE(form->cmdMore->isEnabled());
        form->cmdMore->click(); // opens nothing, and the dialog stays
        EXPECT_TRUE(form->isVisible());
        // DialogOk still being false shows that the button has not accepted the form behind the
        // scenes.
        EXPECT_FALSE(common::Utility::DialogOk(form));
        // Row 9 differs from the 7 set at the start, so finding 9 afterwards proves that the
        // choice travelled back into the dialog's data.
        form->lstEffectType->setCurrentRow(9);
        form->cmdOk->click();
    });
    EXPECT_TRUE(editor::ModelDialogs().ShowFxEffect(dialog));
    EXPECT_EQ(forms, 1);
    EXPECT_EQ(dialog.lstEffectType, 9);
    EXPECT_FALSE(dialog.EffectMoreEnabled);
}

TEST_F(BuilderDialogsTest, TheFileDialogTakesAnyExistingFile)
{
    // The picture lies on another drive, so under another top folder than
    // the document's.
    qputenv("BREVANO_DRIVES", QByteArray("D=") + QFile::encodeName(Host(QStringLiteral("d"))));
    PutPicture(QStringLiteral("d/foto.bmp"), Qt::red, "BMP");
    QDir().mkpath(Host(QStringLiteral("doc")));
    // The outcome has to be the same with and without the collect option: the name stays on drive
    // D as it was typed.
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy);
        common::classFileDialog dialog;
        dialog.AddFileType(QStringLiteral("Immagini (*.bmp)|*.bmp|"));
        dialog.setDocPath(Suite(QStringLiteral("doc")));
        dialog.setCollectFileEnabled(true);
        dialog.setCollectFile(copy);
        platform::ModalHook hook([&](QDialog& shown) {
            auto& form = static_cast<common::frmFileDialog&>(shown);
            // The path is typed and not picked from the list, which shows another folder. The form
            // being hidden after OK tells that the name was accepted.
            form.txtFileName->setText(QStringLiteral("D:\\foto.bmp"));
            form.CmbOK->click();
            EXPECT_FALSE(form.isVisible());
        });
        dialog.ShowDialog(0);
        EXPECT_TRUE(dialog.Modified());
        EXPECT_EQ(dialog.FileName(), QStringLiteral("D:\\foto.bmp"));
    }
    // The environment belongs to the whole process, so drive D would otherwise still exist for the
    // tests that run later.
    qunsetenv("BREVANO_DRIVES");
}

TEST_F(BuilderDialogsTest, TheFileDialogPreviewsPicturesIconsAndSoundsOnly)
{
    PutPicture(QStringLiteral("rosso.png"), Qt::red, "PNG");
    PutPicture(QStringLiteral("icona.ico"), Qt::blue, "ICO");
    // The size is chosen for its text: 2500 bytes give 2,5 KB when a kilobyte is 1000 bytes, while
    // 1024 would give 2,4.
    Put(QStringLiteral("suono.wav"), QByteArray(2500, 'w'));
    struct Case
    {
        const char* file;
        const char* shows; // "picture", "icon", "sound" or "panel"
        QByteArray content;
    };
    const Case cases[] = {
        {"rosso.png", "picture", {}},
        {"icona.ico", "icon", {}},
        {"suono.wav", "sound", {}},
        {"nota.txt", "panel", "testo semplice"},
        {"percorso.nav", "panel", "1\r\n2\r\n"},
        {"nota.rtf", "panel", "{\\rtf1\\ansi Testo}"},
        {"testo.atx", "panel", "{\\rtf1\\ansi Testo}"},
        // Slides, forms and documents are never read: no message, no beep.
        {"diapo.ply", "panel", "non una diapositiva"},
        {"scheda.frt", "panel", "non un modulo"},
        {"elenco.frl", "panel", "non un modulo"},
        {"lavoro.ovd", "panel", "non un documento"},
        {"dati.xyz", "panel", "x"},
    };
    for (const Case& c : cases) {
        // A null content marks the three files already written above; writing them here would
        // empty them.
        if (!c.content.isNull())
            Put(QLatin1String(c.file), c.content);
    }
    // Sizes are written in the user's locale.
    const QLocale locale;
    // The expected size text has a decimal comma, so the default locale is fixed to Italian. The
    // previous default was copied just before and is put back at the end.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // Kind 4 borrows the sound panel.
    Preview(4, [&](common::frmFileDialog& form) {
        common::frmFileDlgControls* controls = form.PreviewControls();
        ASSERT_NE(controls, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file);
            Select(form, QLatin1String(c.file));
            EXPECT_TRUE(form.isEnabled());
            // A QByteArray compares by its characters; comparing the bare pointers with the
            // literals would not.
            const QByteArray shows(c.shows);
            if (shows == "picture") {
                EXPECT_EQ(Shown(form), form.fxiPreview);
                EXPECT_FALSE(form.fxiPreview->Picture().isNull());
            } else if (shows == "icon") {
                // The icon is drawn on the same panel that stands for "no preview", so the pixmap
                // is what tells the two apart.
                EXPECT_EQ(Shown(form), form.picPanel);
                EXPECT_FALSE(form.imgPreview->pixmap().isNull());
            } else if (shows == "sound") {
                EXPECT_EQ(Shown(form), controls->picSound.data());
                EXPECT_EQ(controls->lblSoundSize->text(), QStringLiteral("2,5 KB"));
            } else {
                EXPECT_EQ(Shown(form), form.picPanel);
                // The icon comes earlier in the table, so an empty pixmap here also means that its
                // picture did not linger.
                EXPECT_TRUE(form.imgPreview->pixmap().isNull());
            }
        }
        // The last, a kind of file this program knows nothing of: the empty
        // panel in the button colour.
        EXPECT_EQ(form.picPanel->palette().color(QPalette::Window), form.palette().color(QPalette::Button));
    });

    // Kind 2 puts no rich-text control into the dialog.
    Preview(2, [&](common::frmFileDialog& form) {
        // The search goes by type and object name through the form's children, so it would find
        // the control even if it were hidden.
        EXPECT_EQ(form.findChild<platform::richtext::ATX32*>(QStringLiteral("atxPreview")), nullptr);
        Select(form, QStringLiteral("nota.rtf"));
        EXPECT_EQ(Shown(form), form.picPanel);
    });
    // Beeps are counted over both previews, including the files whose content does not fit their
    // extension.
    EXPECT_EQ(prompts().Beeps(), 0);
    QLocale::setDefault(locale);
}

} // namespace
