/*
 * The tests drive the wizard through its real widgets and compare what the widget shows, what the
 * definition behind def() holds and, for the previews, the pixels of a grabbed image. Settings
 * written to the definition before the wizard starts are the ones its pages begin with; later
 * changes come from clicks, keys and dialogs. A dialog runs inside the click that opens it, so its
 * ModalHook or scripted answer has to be in place before that click. Page routes are compared as
 * lists, because the pages visited depend on the kind of export.
 */
#include "tests/builder/wizard/WizardTestSupport.h"

#include "builder/html/classOvd2Html.h"
#include "builder/html/frmHtmlLayout.h"
#include "builder/wizard/FolderDefaults.h"
#include "builder/wizard/frmSetup.h"
#include "platform/core/HostPaths.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

using namespace wizardtest;
using builder::classSetupDef;
using platform::MsgResult;

namespace {

class WizardSettingsTest : public WizardTest
{
protected:
    // The wizard on page 10 for a document with player on floppy disks.
    void ToPageTen()
    {
        // The ASSERT ends only this helper, not the calling test, which then goes on from the
        // wrong page: when the route differs, read this failure first.
        ToExportKind(PlainDocument());
        window().optExpDocOnFdWithRuntime->click();
        ASSERT_EQ(NextUntil(10), (QList<qint16>{5, 8, 9, 10}));
    }

    // Where the screenshots go, for a person to look at.
    static QString ShotPath(const QString& name)
    {
        QDir().mkpath(QStringLiteral("screenshots"));
        return QStringLiteral("screenshots/") + name;
    }

    // Channels are compared one by one, so an error in one cannot be balanced by another. With the
    // default tolerance a red of 215 still passes for 255; a tolerance of 0 asks for the exact
    // colour. Alpha is ignored.
    static bool Near(QRgb pixel, QColor colour, int tolerance = 40)
    {
        return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance
               && std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
    }

    // True when some pixel of the rectangle has the colour exactly.
    static bool Holds(const QImage& image, const QRect& rect, QRgb colour)
    {
        // QRect's right() and bottom() are the last column and row inside the rectangle, hence <=.
        // valid() skips points outside the image before pixel() reads them, and the mask drops the
        // alpha byte, which qRgb sets to 255.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                    return true;
        return false;
    }
};

// LinkedDocument gives its button the font DejaVu Sans, so the selected list already has one entry
// before Arial is added by hand.
TEST_F(WizardSettingsTest, FontsMoveBetweenTheListsWithoutDuplicates)
{
    const QString document = LinkedDocument();
    Start();
    Next();
    ChooseDocument(document);
    QListWidget* all = window().lstFontsAll;
    QListWidget* selected = window().lstFontsSel;
    ASSERT_EQ(window().FontsSel(), QStringList{QStringLiteral("DejaVu Sans")});
    window().AddFontSel(QStringLiteral("Arial"));

    // A click in a list enables the arrow out of it.
    auto press = [](QListWidget* list) {
        // Item views take mouse events on their viewport, so the click goes there. The list needs
        // at least one item, since the first one gives the point to click; selectAll then makes
        // the arrow move the whole list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        list->selectAll();
    };
    EXPECT_FALSE(window().cmdRemoveFont->isEnabled());
    press(selected);
    EXPECT_TRUE(window().cmdRemoveFont->isEnabled());
    window().cmdRemoveFont->click();
    EXPECT_EQ(selected->count(), 0);
    EXPECT_EQ(all->count(), 2);
    EXPECT_FALSE(window().cmdRemoveFont->isEnabled());

    // A font already in the other list is not added twice.
    window().AddFontSel(QStringLiteral("Arial"));
    // Arial is now in both lists: two fonts on the left, one on the right. Moving both across has
    // to give two selected fonts, not three, and still empty the left list.
    EXPECT_FALSE(window().cmdAddFont->isEnabled());
    press(all);
    window().cmdAddFont->click();
    EXPECT_EQ(window().FontsSel(), (QStringList{QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")}));
    EXPECT_EQ(all->count(), 0);
}

TEST_F(WizardSettingsTest, TheEffectBoxesBringBackTheLastEffectChosen)
{
    Start();
    EXPECT_EQ(def().StpBackgEffect, 111);
    // Unticking writes 0 over the effect number in the definition, so the 111 that comes back has
    // to be kept somewhere other than that field.
    window().chkFxEffect->setChecked(false);
    EXPECT_EQ(def().StpBackgEffect, 0);
    EXPECT_FALSE(window().cmdFxEffect->isEnabled());
    window().chkFxEffect->setChecked(true);
    EXPECT_EQ(def().StpBackgEffect, 111);
    EXPECT_TRUE(window().cmdFxEffect->isEnabled());

    window().chkTitleEffect->setChecked(false);
    EXPECT_EQ(def().StpTitleEffect, 0);
    window().chkTitleEffect->setChecked(true);
    EXPECT_EQ(def().StpTitleEffect, 96);

    // The effect dialog's choice is the one brought back.
    platform::ModalHook hook([](QDialog& dialog) {
        // The dialog is reached through object names, so renaming lstEffectType or cmdOk in the
        // form breaks this test at run time and not when it is built.
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstEffectType"));
        ASSERT_NE(list, nullptr) << dialog.objectName().toStdString();
        list->setCurrentRow(40);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    });
    window().cmdTitleEffect->click();
    ASSERT_EQ(hook.Calls(), 1);
    const qint16 chosen = def().StpTitleEffect;
    // The number behind row 40 is not fixed here. It only has to differ from the starting 96, or
    // the last check could not tell the new choice from the old one.
    EXPECT_NE(chosen, 96);
    window().chkTitleEffect->setChecked(false);
    window().chkTitleEffect->setChecked(true);
    EXPECT_EQ(def().StpTitleEffect, chosen);
}

TEST_F(WizardSettingsTest, PicturesAreCheckedForTheirSize)
{
    // One pixel short in width only, so the picture is refused even though its height is enough.
    QImage small(299, 300, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(Host(QStringLiteral("piccola.bmp"))));
    // Exactly on the limit for autorun, where it must be accepted. The same file serves as the
    // oversized background: 300 x 300 pixels at three bytes each are already 270000 bytes.
    QImage exact(300, 300, QImage::Format_RGB32);
    exact.fill(Qt::blue);
    ASSERT_TRUE(exact.save(Host(QStringLiteral("giusta.bmp"))));
    ToPageTen();

    // Kind 2: a background over 50 Kb cannot go on the disk.
    prompts().AnswerMessage(MsgResult::Ok);
    window().optImage->click();
    // The answer to the message is queued before this call, because the size check speaks during
    // the same click that opens the file dialog.
    AnswerFileDialog(Suite(QStringLiteral("giusta.bmp")), [this] { window().cmdImage->click(); });
    // The message counts 1000 bytes to a Kb and drops the remainder, so 270054 bytes would be
    // shown as 270.
    const qint64 kilobytes = QFileInfo(Host(QStringLiteral("giusta.bmp"))).size() / 1000;
    EXPECT_EQ(prompts().Asked().back().text,
              QStringLiteral("L'immagine selezionata per lo sfondo ha dimensioni maggiori di 50 Kb (%1 Kb) e quindi "
                             "non può essere copiata sul disco. Inserire un'immagine più piccola o scegliere uno "
                             "sfondo sfumato.")
                  .arg(kilobytes));
    EXPECT_TRUE(def().StpImageFile.isEmpty());
    // With no picture the image style shows the gradient.
    EXPECT_TRUE(window().fxiPreview->FillEnabled());

    // The autorun picture: 300 x 300 pixels at least.
    prompts().AnswerMessage(MsgResult::Ok);
    AnswerFileDialog(Suite(QStringLiteral("piccola.bmp")), [this] { window().cmdAutorunImage->click(); });
    EXPECT_EQ(prompts().Asked().back().text,
              QStringLiteral("Occorre inserire una immagine che sia maggiore di 300x300 pixel in modo da poter "
                             "visualizzare correttamente i pulsanti"));
    EXPECT_TRUE(window().chkAutorun->isChecked());
    EXPECT_TRUE(def().AutorunImage.isEmpty());
    EXPECT_TRUE(window().txtAutorunImage->text().isEmpty());
    AnswerFileDialog(Suite(QStringLiteral("giusta.bmp")), [this] { window().cmdAutorunImage->click(); });
    // The definition keeps the path in the form Suite() gives, while the text box shows the host
    // path of the same file.
    EXPECT_EQ(def().AutorunImage, Suite(QStringLiteral("giusta.bmp")));
    EXPECT_EQ(window().txtAutorunImage->text(), Host(QStringLiteral("giusta.bmp")));

    // The sound goes with Delete or Backspace; the picture box keeps its name.
    window().txtAutorunSound->setText(QStringLiteral("x.wav"));
    // Box and definition are both filled by hand, so no sound file has to exist and the key must
    // be seen to clear the two of them.
    def().AutorunSound = QStringLiteral("x.wav");
    QTest::keyClick(window().txtAutorunSound, Qt::Key_Backspace);
    EXPECT_TRUE(def().AutorunSound.isEmpty());
    EXPECT_TRUE(window().txtAutorunSound->text().isEmpty());
    QTest::keyClick(window().txtAutorunImage, Qt::Key_Backspace);
    EXPECT_EQ(window().txtAutorunImage->text(), Host(QStringLiteral("giusta.bmp")));
}

TEST_F(WizardSettingsTest, PagesNineAndTenShowTheProgramGroupAndTheGradientPreview)
{
    // These colours hold red in the lowest byte and blue in the third, the reverse of QRgb. Such a
    // value cannot be compared directly with a pixel, which is why the checks below use Qt
    // colours.
    def().StpGradientStartColor = 0x000000FF; // red
    def().StpGradientEndColor = 0x00FF0000;   // blue
    def().StpGradientStyle = 0;               // left to right
    def().StpGradientSteps = 64;
    ToExportKind(PlainDocument());
    window().optExpDocOnFdWithRuntime->click();
    ASSERT_EQ(NextUntil(9), (QList<qint16>{5, 8, 9}));
    window().txtIconCaption->setText(QStringLiteral("Il mio corso"));
    window().txtDefaultInstallDir->setText(QStringLiteral("C:\\Corsi\\Il mio corso"));
    EXPECT_EQ(window().lblTitle[12]->text(), QStringLiteral("Il mio corso"));
    EXPECT_EQ(window().lblDefaultDir->text(), QStringLiteral("C:\\Corsi..."));
    const QImage nine = window().grab().toImage();
    nine.save(ShotPath(QStringLiteral("parcelon-page9.png")));
    // The wide page covers the picture column.
    EXPECT_TRUE(Near(nine.pixel(20, 20), QColor(0xC0, 0xC0, 0xC0), 0));

    window().txtDefaultInstallDir->setText(builder::ProposedFolder(QStringLiteral("Brevano")));
    ASSERT_EQ(Next(), 10);
    ASSERT_TRUE(window().fxiPreview->isVisible());
    EXPECT_EQ(window().fxiPreview->MEffect(), 0); // played, then set back to none
    window().txtTitle->setText(QStringLiteral("Setup"));
    const QImage ten = window().grab().toImage();
    ten.save(ShotPath(QStringLiteral("parcelon-page10.png")));
    // The preview's geometry is relative to its panel, but the image is of the whole window, so
    // the panel's position is added before any pixel is read.
    const QRect preview = window().fxiPreview->geometry().translated(window().picPanel[10]->pos());
    // The gradient runs from left to right, so the height of the sample does not matter. Two
    // pixels in from an edge the colour has already moved a little, which the default tolerance
    // absorbs.
    EXPECT_TRUE(Near(ten.pixel(preview.left() + 2, preview.center().y()), Qt::red));
    EXPECT_TRUE(Near(ten.pixel(preview.right() - 2, preview.bottom() - 2), Qt::blue));
    const QRect title = window().fxlTitle->geometry().translated(window().picPanel[10]->pos());
    EXPECT_TRUE(Holds(ten, title, qRgb(255, 255, 0))) << "the yellow title";
}

// The limit of 50 holds for typing only. QLineEdit's own maxLength would also cut text set by the
// program, and the loaded values here are longer: 92 characters for the folder (3 + 40 + 1 + 40 +
// 8) and 70 for the caption.
TEST_F(WizardSettingsTest, TitleAndFolderStopTypingAtFiftyCharactersButKeepALongerValueWhole)
{
    ToExportKind(PlainDocument());
    window().optExpDocOnFdWithRuntime->click();
    ASSERT_EQ(NextUntil(9), (QList<qint16>{5, 8, 9}));
    // A folder of a deep home folder, or of a template, as the program puts it.
    const QString deep = QStringLiteral("C:\\") + QString(40, QLatin1Char('d')) + QStringLiteral("\\")
                         + QString(40, QLatin1Char('e')) + QStringLiteral("\\Brevano");
    struct Box
    {
        QLineEdit* box;
        QString loaded;
        // A function and not a string, because the definition is read again after every edit.
        std::function<QString()> stored;
    };
    const Box boxes[] = {
        {window().txtDefaultInstallDir, deep, [this] { return def().DefaultInstallDir; }},
        {window().txtIconCaption, QString(70, QLatin1Char('t')), [this] { return def().IconCaption; }},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        b.box->setText(b.loaded);
        EXPECT_EQ(b.box->text(), b.loaded);
        EXPECT_EQ(b.stored(), b.loaded);
        // Typing at its end adds nothing; shortening it is free.
        b.box->setFocus();
        // Moves the cursor to the end without selecting, so the keys typed next would add to the
        // text and not replace it.
        b.box->end(false);
        QTest::keyClicks(b.box, QStringLiteral("xy"));
        EXPECT_EQ(b.box->text(), b.loaded);
        QTest::keyClick(b.box, Qt::Key_Backspace);
        // The folder goes from 92 to 91 characters, still over the limit, and the shorter value
        // must be stored all the same.
        EXPECT_EQ(b.stored(), b.loaded.chopped(1));

        b.box->clear();
        QTest::keyClicks(b.box, QString(60, QLatin1Char('a')));
        EXPECT_EQ(b.box->text(), QString(50, QLatin1Char('a')));
        EXPECT_EQ(b.stored(), QString(50, QLatin1Char('a')));
    }
}

TEST_F(WizardSettingsTest, TheFullScreenPreviewCopiesTheSmallOneAndClosesOnAKey)
{
    def().StpGradientStartColor = 0x0000FF00; // green
    def().StpGradientEndColor = 0x00000000;
    def().StpGradientStyle = 0;
    // The full-screen window plays with half the delay: the 2 set here is expected as 1 in
    // halfDelay. These values replace the zeros set by the fixture.
    def().StpBackgEffDelay = 2;
    def().StpTitleEffDelay = 1;
    def().StpTitleColor = 0x00FFFFFF; // white
    ToPageTen();
    window().cboTitleSize->setCurrentIndex(2);

    QImage shot;
    // A value no delay can have, so a hook that never ran is not mistaken for a result.
    int halfDelay = -1;
    int titleSize = 0;
    platform::ModalHook hook([&](QDialog& dialog) {
        // The cast to a reference throws if some other dialog opens, instead of going on with the
        // wrong window.
        auto& preview = dynamic_cast<builder::frmSetup&>(dialog);
        // Shown, the window has played the background's effect, then the
        // title's, and set both back to none.
        EXPECT_TRUE(preview.fxiPreview->isVisible());
        EXPECT_TRUE(preview.fxiTitle->isVisible());
        EXPECT_EQ(preview.fxiPreview->TEffect(), 0);
        EXPECT_EQ(preview.fxiTitle->MEffect(), 0);
        halfDelay = preview.fxiPreview->TDelay();
        titleSize = int(preview.fxiTitle->FontSize());
        // Everything needed later is copied out before the key press, which closes the window.
        shot = preview.grab().toImage();
        QTest::keyClick(&preview, Qt::Key_Space);
    });
    window().fxiPreview_Click();
    ASSERT_EQ(hook.Calls(), 1);
    EXPECT_EQ(hook.LeftOpen(), 0);
    EXPECT_EQ(halfDelay, 1);
    EXPECT_EQ(titleSize, 46);
    shot.save(ShotPath(QStringLiteral("parcelon-frmSetup.png")));
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(Near(shot.pixel(1, shot.height() / 2), Qt::green));
    EXPECT_TRUE(Near(shot.pixel(shot.width() - 2, shot.height() / 2), Qt::black));
    // The title at 360,300 twips: 24,20 pixels.
    EXPECT_TRUE(Holds(shot, QRect(24, 20, shot.width() - 60, 100), qRgb(255, 255, 255))) << "the white title";
    // The small preview plays again.
    EXPECT_TRUE(window().fxiPreview->isVisible());
}

TEST_F(WizardSettingsTest, TheHtmlPageProposesTheTitleAndTheLayoutDialogCopiesItsValuesBackOnOk)
{
    ToExportKind(PlainDocument());
    window().optExpDocToHtml->click();
    EXPECT_EQ(window().txtHtmlDestDir->text(), Host(QStringLiteral("DocumentoHTML")));
    ASSERT_EQ(Next(), 16);
    auto& exporter = dynamic_cast<builder::classOvd2Html&>(m_builder->Html());
    EXPECT_EQ(exporter.DocTitle(), QStringLiteral("plain"));
    // The starting width is read, not assumed, so the Cancel check holds whatever the default is.
    const qint16 width = exporter.BackgWidth();

    // Each call sets its own hook for a single opening of the dialog. The function passed in must
    // end with Cancel or Ok, since the click on cmdHtmlLayout returns only when the dialog has
    // closed.
    auto layout = [this](const std::function<void(builder::frmHtmlLayout&)>& user) {
        platform::ModalHook hook([&](QDialog& dialog) { user(dynamic_cast<builder::frmHtmlLayout&>(dialog)); });
        window().cmdHtmlLayout->click();
        EXPECT_EQ(hook.Calls(), 1);
    };
    layout([](builder::frmHtmlLayout& form) {
        EXPECT_EQ(form.txtHtmlTitle->text(), QStringLiteral("plain"));
        form.txtHtmlBackgWidth->setText(QStringLiteral("800"));
        form.cmdCancel->click();
    });
    EXPECT_EQ(exporter.BackgWidth(), width);
    layout([](builder::frmHtmlLayout& form) {
        form.txtHtmlTitle->setText(QStringLiteral("Corso"));
        form.txtHtmlBackgWidth->setText(QStringLiteral("800"));
        form.cmdOk->click();
    });
    EXPECT_EQ(exporter.BackgWidth(), 800);
    EXPECT_EQ(exporter.DocTitle(), QStringLiteral("Corso"));
    EXPECT_EQ(Next(), 7);
}

TEST_F(WizardSettingsTest, TheGradientDialogAndTheColourChooserSetTheDefinitionAndThePreview)
{
    ToPageTen();
    platform::ModalHook hook([](QDialog& dialog) {
        dialog.findChild<QComboBox*>(QStringLiteral("cboStyle"))->setCurrentIndex(3);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    });
    window().cmdGradient->click();
    ASSERT_EQ(hook.Calls(), 1);
    // The row of the style box is itself the style number, and definition and preview must both
    // receive it.
    EXPECT_EQ(def().StpGradientStyle, 3);
    EXPECT_EQ(window().fxiPreview->FillGStyle(), 3);

    // The chooser starts from the preview title's colour.
    prompts().AnswerColor(0x00FF00FFu);
    QTest::mouseClick(window().lblTitleColor, Qt::LeftButton);
    EXPECT_EQ(prompts().Asked().back().kind, platform::ScriptedPrompts::Kind::Color);
    EXPECT_EQ(def().StpTitleColor, 0x00FF00FF);
    EXPECT_EQ(window().fxlTitle->ForeColor(), 0x00FF00FF);
    // An empty answer stands for a chooser closed without a colour; the earlier one must stay.
    prompts().AnswerColor(std::nullopt);
    QTest::mouseClick(window().lblTitleColor, Qt::LeftButton);
    EXPECT_EQ(def().StpTitleColor, 0x00FF00FF);
}

} // namespace
