/*
 * Drives the button style dialog and the text field style dialog through registered handlers and
 * compares the model object before and after. A handler works on the controls while ShowDialog is
 * running, then OK or Cancel ends the dialog, and the checks that follow tell whether the values
 * were stored or dropped. Inside the handler the tests look at how controls enable, hide or reset
 * one another. Messages, colours and fonts come from a queue of prepared answers, used up in the
 * order the dialog asks.
 */
#include "tests/editor/dialogs/DialogsTestSupport.h"

#include "editor/dialogs/frmButtonLibrary.h"
#include "editor/dialogs/frmMxButton.h"
#include "editor/dialogs/frmMxTextField.h"
#include "editor/shell/classButtonSupply.h"

#include "controls/MxTextField.h"

#include "common/frmFileDialog.h"

#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "model/classButtonLibrary.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxTextField.h"

#include "platform/core/HostPaths.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/ScrollBar.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using dialogstest::RangeMessage;
using dialogstest::TypeAndLeave;
using editor::frmMxButton;

namespace {

// Holds one plain button with a place, a size, an id and a link, and a temporary folder serving as
// its document folder. The link and the place are there so that a test can see them survive a
// change of style. The button lives as long as the test, so a second call of Style starts from
// what the first one stored.
class ButtonStyleTest : public dialogstest::DialogsTest
{
protected:
    ButtonStyleTest()
    {
        button->setFileList(std::make_shared<common::classRefCntArray>());
        button->setFontList(std::make_shared<common::classRefCntArray>());
        // The temporary folder is a host path, while the model keeps paths in the suite's own form
        // with backslashes, so it is converted here.
        button->setDocPath(platform::SuitePath(folder.path()));
        button->setLeft(1200);
        button->setTop(800);
        button->setWidth(1800);
        button->setHeight(600);
        button->setId(7);
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(1);
        link->setData(QStringLiteral("0|3"));
        button->AddLink(link, true);
    }

    // Runs the style dialog on the button, the handler filling it.
    void Style(const std::function<void(frmMxButton&)>& fill, bool ok = true)
    {
        // The handler only runs inside ShowDialog below, so it has to be registered first. A
        // failed ASSERT in fill returns from fill alone, and the closing click still happens, so
        // the dialog does not stay open.
        OnDialog<frmMxButton>([&](frmMxButton& form) {
            fill(form);
            (ok ? form.cmdOk : form.cmdCancel)->click();
        });
        button->ShowDialog();
    }

    QTemporaryDir folder;
    std::shared_ptr<model::classMxButton> button = std::make_shared<model::classMxButton>();
};

TEST_F(ButtonStyleTest, TheListsAndTheLoadedButton)
{
    // Non-default values, so that a control left at its first entry is noticed. Up style 4 is the
    // translucent gradient, which is why both the gradient option and the translucency box are
    // expected to be checked and the plain colour to be disabled.
    button->setShape(7);
    button->setBorderStyle(6);
    button->setUpStyle(4);
    Style([](frmMxButton& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Stile pulsanti"));
        const QStringList shapes = frmMxButton::ShapeNames();
        ASSERT_EQ(shapes.size(), 16);
        // The number in a name is the index plus one, padded with a space to two places: index 8
        // reads " 9" and index 9 reads "10". The language list below differs, as its numbers equal
        // the index.
        EXPECT_EQ(shapes.at(0), QStringLiteral(" 1 - Rettangolo"));
        EXPECT_EQ(shapes.at(8), QStringLiteral(" 9 - Triangolo equilatero"));
        EXPECT_EQ(shapes.at(9), QStringLiteral("10 - Triangolo con punta a destra"));
        EXPECT_EQ(form.cboBorderStyle->count(), 9);
        EXPECT_EQ(form.cboFontAlign->count(), 9);
        EXPECT_EQ(form.cboImageAlign->itemText(8), QStringLiteral("Centrato basso"));
        EXPECT_EQ(form.cboImageStyle->count(), 2);
        EXPECT_EQ(form.cboFont3D->itemText(7), QStringLiteral("8 - Ombra continua e testo bordato"));
        EXPECT_EQ(form.cboEffectOnMouseMove->itemText(11), QStringLiteral("12 - Vibrazione dell'immagine"));
        EXPECT_EQ(form.cboCountry->itemText(5), QStringLiteral("5 - Spagnolo"));
        // The button's values in the controls.
        EXPECT_EQ(form.cboShape->currentIndex(), 7);
        EXPECT_EQ(form.cboBorderStyle->currentIndex(), 6);
        // The frame counts as not visible while its tab page is not the current one, so its
        // visibility is only required when the first tab is showing.
        EXPECT_TRUE(form.fmeShadow->isVisibleTo(&form) || form.tabProperties->currentIndex() != 0);
        EXPECT_TRUE(form.optUpGradientStyle->isChecked());
        EXPECT_TRUE(form.chkUpOpaque->isChecked());
        EXPECT_TRUE(form.cmdUpGradient->isEnabled());
        EXPECT_FALSE(form.lblUpColor->isEnabled());
        // The tab at index 5 is the one for effects, which a choice key does not get.
        EXPECT_TRUE(form.tabProperties->isTabVisible(5));
        // OK is the default but on "Testo", where Enter makes a new line.
        EXPECT_TRUE(form.cmdOk->isDefault());
        form.tabProperties->setCurrentIndex(2);
        EXPECT_FALSE(form.cmdOk->isDefault());
        form.tabProperties->setCurrentIndex(3);
        EXPECT_TRUE(form.cmdOk->isDefault());
        // The last change before OK, and the only one to the button's values; the checks after the
        // dialog look for it and for the other values being as before.
        form.cboShape->setCurrentIndex(13);
    });
    EXPECT_TRUE(button->Modified());
    EXPECT_EQ(button->Shape(), 13);
    EXPECT_EQ(button->UpStyle(), 4);
    EXPECT_EQ(button->Left(), 1200);
    EXPECT_EQ(button->Lnk()->size(), 1u);

    // The same button again, now closed with Cancel: the 2 chosen in the list must not replace the
    // stored 13.
    Style([](frmMxButton& form) { form.cboShape->setCurrentIndex(2); }, false);
    EXPECT_EQ(button->Shape(), 13); // cancelled
}

// The language list drops below its box, whichever language is chosen,
// and takes the entry clicked: an entry never moves under the pointer.
TEST_F(ButtonStyleTest, TheLanguageListDropsBelowItsBoxAndTakesTheEntryClicked)
{
    button->setCaption(QStringLiteral("[ITA]Ciao [ING]Hello [FRA]Salut"));
    button->setCountry(2);
    Style([](frmMxButton& form) {
        // The list is on the third tab, which has to be current for the list to be on screen and
        // able to open its popup.
        form.tabProperties->setCurrentIndex(2);
        QComboBox* list = form.cboCountry;
        ASSERT_EQ(list->currentIndex(), 2);
        list->showPopup();
        QAbstractItemView* view = list->view();
        QWidget* popup = view->window();
        ASSERT_TRUE(popup->isVisible());
        // The popup is a window of its own with a geometry in screen coordinates, so the box is
        // mapped to the screen as well before the two are compared.
        const QRect box(list->mapToGlobal(QPoint(0, 0)), list->size());
        EXPECT_FALSE(popup->geometry().contains(box.center())) << "the list opens over its box";
        // The rectangle of an entry is relative to the viewport, so the click goes to the
        // viewport. The entry is number 3, one below the current one, and choosing it must bring
        // up the French box.
        const QRect entry = view->visualRect(list->model()->index(3, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
        EXPECT_EQ(list->currentIndex(), 3);
        EXPECT_EQ(form.txtText(3)->toPlainText(), QStringLiteral("Salut"));
    }, false);
}

TEST_F(ButtonStyleTest, CaptionsPerLanguage)
{
    // Each row sets a caption and a language, says which box should open with which text, makes an
    // edit and gives the caption expected after OK. Box 0 holds the caption as a whole, tags
    // included, and the others hold the part of one language.
    const struct
    {
        const char* name;
        const char* caption;
        int country;
        int shown;            // the language the list opens on
        const char* boxText;  // the text of that language's box
        // Runs after the first checks and before OK, so an empty function tests that opening and
        // confirming alone leave the caption as it was.
        std::function<void(frmMxButton&)> edit;
        const char* stored;
    } cases[] = {
        {"English part", "[ITA]Ciao [ING]Hello", 2, 2, "Hello", [](frmMxButton&) {}, "[ITA]Ciao [ING]Hello"},
        {"no tags", "Ciao", 2, 0, "Ciao", [](frmMxButton&) {}, "Ciao"},
        {"English emptied", "[ITA]Ciao [ING]Hello", 2, 2, "Hello",
         [](frmMxButton& f) { f.txtText(2)->clear(); }, "[ITA]Ciao "},
        {"French added", "[ITA]Ciao", 1, 1, "Ciao",
         [](frmMxButton& f) {
             f.cboCountry->setCurrentIndex(3);
             f.txtText(3)->setPlainText(QStringLiteral("Salut"));
         },
         "[ITA]Ciao[FRA]Salut"},
        {"whole caption", "[ITA]Ciao", 0, 0, "[ITA]Ciao",
         [](frmMxButton& f) { f.txtText(0)->setPlainText(QStringLiteral("Tutto")); }, "Tutto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The button is reused for all rows, so the caption and the language are both set again.
        // With "Ciao" and language 2 there is no tagged part to show, and the list opens on 0.
        // Emptying the English box removes its tag as well, but the space before that tag belongs
        // to the Italian part and stays: "[ITA]Ciao ".
        button->setCaption(QString::fromUtf8(c.caption));
        button->setCountry(c.country);
        Style([&](frmMxButton& form) {
            EXPECT_EQ(form.cboCountry->currentIndex(), c.shown);
            EXPECT_EQ(form.txtText(c.shown)->toPlainText(), QString::fromUtf8(c.boxText));
            c.edit(form);
        });
        EXPECT_EQ(button->Caption(), QString::fromUtf8(c.stored));
    }
}

TEST_F(ButtonStyleTest, BorderStylesFacesAndThePressedState)
{
    // A single answer for the whole dialog: only choosing a gradient border while the star is set
    // may ask. Moving from a rectangle with such a border to the star must correct the border
    // silently.
    prompts().AnswerMessage(platform::MsgResult::Ok);
    Style([](frmMxButton& form) {
        form.cboShape->setCurrentIndex(7); // the star
        // Index 4 is refused for the star and the list falls back to index 1, the
        // three-dimensional border. The same frame serves both kinds of border, and its title
        // tells which one it is set for.
        form.cboBorderStyle->setCurrentIndex(4);
        EXPECT_EQ(form.cboBorderStyle->currentIndex(), 1); // "2 - Tridimensionale"
        EXPECT_EQ(form.fmeGradient->title(), QStringLiteral("Contorno"));
        EXPECT_FALSE(form.fmeGradient->isHidden());
        // A gradient border on a rectangle, then the star: no message.
        form.cboShape->setCurrentIndex(0);
        // On a rectangle a gradient border is accepted and the single border colour is disabled.
        // The switch to the star then resets the border to 1 and gives the colour back.
        form.cboBorderStyle->setCurrentIndex(3);
        EXPECT_EQ(form.fmeGradient->title(), QStringLiteral("Sfumatura"));
        EXPECT_FALSE(form.lblBorderColor->isEnabled());
        form.cboShape->setCurrentIndex(7);
        EXPECT_EQ(form.cboBorderStyle->currentIndex(), 1);
        EXPECT_TRUE(form.lblBorderColor->isEnabled());
        form.cboBorderStyle->setCurrentIndex(7);
        EXPECT_TRUE(form.fmeGradient->isHidden());
        EXPECT_FALSE(form.fmeShadow->isHidden());

        // Face styles.
        const struct
        {
            QRadioButton* option;
            bool translucent;
            int style;
        } faces[] = {{form.optUpTranspStyle, true, 1},   {form.optUpColorStyle, true, 3},
                     {form.optUpColorStyle, false, 0},   {form.optUpGradientStyle, false, 2},
                     {form.optUpGradientStyle, true, 4}};
        for (const auto& face : faces) {
            // The box is set before the option. In the third and fifth rows the option is already
            // checked and sends no signal, so the new style there, 3 to 0 and 2 to 4, comes from
            // the box alone.
            form.chkUpOpaque->setChecked(face.translucent);
            face.option->setChecked(true);
            EXPECT_EQ(form.Button()->UpStyle(), face.style);
        }
        EXPECT_FALSE(form.chkUpOpaque->isEnabled() && form.optUpTranspStyle->isChecked());
        // The last row left a translucent gradient, style 4. Clearing the box makes it 2, the
        // value expected in the button after OK.
        form.chkUpOpaque->setChecked(false);

        // "Premuto" off keeps the pressed values but disables them all.
        form.chkEnablePressed->setChecked(true);
        form.optDownGradientStyle->setChecked(true);
        EXPECT_TRUE(form.cmdDownGradient->isEnabled());
        form.chkEnablePressed->setChecked(false);
        // The casts give the list one element type; the controls are of different classes and a
        // braced list cannot deduce a common base.
        for (QWidget* control : {static_cast<QWidget*>(form.optDownColorStyle),
                                 static_cast<QWidget*>(form.optDownTranspStyle),
                                 static_cast<QWidget*>(form.optDownGradientStyle),
                                 static_cast<QWidget*>(form.cmdDownGradient), static_cast<QWidget*>(form.lblDownColor),
                                 static_cast<QWidget*>(form.chkDownImageStyle),
                                 static_cast<QWidget*>(form.chkDownOpaque)})
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        EXPECT_TRUE(form.optDownGradientStyle->isChecked());
        // The pressed style is still the gradient although the pressed state is off, so switching
        // it on again would find the earlier choice.
        EXPECT_EQ(form.Button()->DownStyle(), 2);
        // "Moltiplica" takes "Traslucido" away.
        form.cboImageStyle->setCurrentIndex(1);
        EXPECT_FALSE(form.chkUpOpaque->isEnabled());
    });
    // Comparing the whole list also catches an extra message, such as one for the silent change of
    // border.
    EXPECT_EQ(prompts().Messages(),
              QStringList({QStringLiteral("Per le figure non rettangolari non è attivo il bordo sfumato")}));
    EXPECT_EQ(button->BorderStyle(), 7);
    EXPECT_EQ(button->UpStyle(), 2);
    EXPECT_FALSE(button->DownEnabled());
}

TEST_F(ButtonStyleTest, NumbersEffectsAndCaptionBoxes)
{
    prompts().AnswerMessage(platform::MsgResult::Ok);
    Style([](frmMxButton& form) {
        form.tabProperties->setCurrentIndex(4);
        // 2000 is outside the range of -1000 to 1000. The check comes when the focus moves on to
        // the other box: it shows the range message and puts the old value 0 back.
        TypeAndLeave(form.txtImageX, QStringLiteral("2000"), form.txtImageY);
        EXPECT_EQ(form.txtImageX->text(), QStringLiteral("0"));
        EXPECT_EQ(form.txtImageX->maxLength(), 32767); // limited for typing, not for loading
        // Here the value is set through the scroll bar instead of the text box, and -40 must reach
        // the button with its sign.
        form.vsbImageY->setValue(-40);
        form.vsbBorderWidth->setValue(6);
        // Any effect takes "for the notes" away.
        form.chkCaptionAsTip->setChecked(true);
        form.cboEffectOnMouseMove->setCurrentIndex(3);
        EXPECT_FALSE(form.chkCaptionAsTip->isChecked());
        EXPECT_FALSE(form.chkCaptionAsTip->isEnabled());
        // Index 0 is no effect, so the box can be used again, but it does not get its check mark
        // back. The caption as preview then blocks it in the same way as an effect does.
        form.cboEffectOnMouseMove->setCurrentIndex(0);
        EXPECT_TRUE(form.chkCaptionAsTip->isEnabled());
        form.chkCaptionAsPreview->setChecked(true);
        EXPECT_FALSE(form.chkCaptionAsTip->isEnabled());
    });
    EXPECT_EQ(prompts().Messages(), QStringList({RangeMessage(-1000, 1000)}));
    EXPECT_EQ(button->ImageX(), 0);
    EXPECT_EQ(button->ImageY(), -40);
    EXPECT_EQ(button->BorderWidth(), 6);
    EXPECT_TRUE(button->CaptionAsPreview());
    EXPECT_FALSE(button->CaptionAsTip());
}

TEST_F(ButtonStyleTest, AChosenPictureIsTakenIntoTheDocumentsFolder)
{
    // The picture lies outside the document's folder, so finding it there afterwards proves that
    // it was copied.
    QTemporaryDir source;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(source.filePath(QStringLiteral("su.bmp")), "BMP"));
    const QString chosen = platform::SuitePath(source.filePath(QStringLiteral("su.bmp")));
    Style([&](frmMxButton& form) {
        form.chkUpImageStyle->setChecked(true);
        EXPECT_TRUE(form.cmdUpImage->isEnabled());
        // Registered before the click on the picture button, because that click opens the file
        // dialog and returns only when it has closed.
        OnDialog<common::frmFileDialog>([&](common::frmFileDialog& files) {
            EXPECT_EQ(files.windowTitle(), QStringLiteral("Scegli l'immagine da inserire"));
            EXPECT_FALSE(files.chkCollectFile->isEnabled());
            files.txtFileName->setText(chosen);
            files.CmbOK->click();
        });
        form.cmdUpImage->click();
        // While the style dialog is open the control still refers to the picture at its source;
        // the path inside the document's folder is expected only after OK.
        EXPECT_EQ(frmMxButton::PictureTag(form.cmdUpImage), chosen);
        EXPECT_EQ(form.cmdUpImage->toolTip(), chosen);
    });
    // The owner copies the picture beside the document and names it there.
    EXPECT_EQ(button->UpImage(), button->DocPath() + QStringLiteral("\\su.bmp"));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("su.bmp"))));
}

TEST_F(ButtonStyleTest, ThePreviewPressesAsTheButtonDoes)
{
    // The two kinds differ on release: a plain button comes up, a choice key stays down. The click
    // after it is a press and a release, so the plain button goes down and up once more, while the
    // choice key is released.
    for (const bool choiceKey : {false, true}) {
        SCOPED_TRACE(choiceKey);
        button->setCheckButton(choiceKey);
        Style([&](frmMxButton& form) {
            form.show();
            const QPoint centre = form.fxsButton->rect().center();
            QTest::mousePress(form.fxsButton, Qt::LeftButton, {}, centre);
            EXPECT_TRUE(form.Button()->ButtonIsPressed());
            QTest::mouseRelease(form.fxsButton, Qt::LeftButton, {}, centre);
            // A choice key stays down until the next click.
            EXPECT_EQ(form.Button()->ButtonIsPressed(), choiceKey);
            QTest::mouseClick(form.fxsButton, Qt::LeftButton, {}, centre);
            EXPECT_FALSE(form.Button()->ButtonIsPressed());
        }, false);
    }
}

TEST_F(ButtonStyleTest, AChoiceKeyHasNoEffectsTab)
{
    button->setCheckButton(true);
    // The counterpart of the plain button, whose tab at index 5 is visible. The dialog is
    // confirmed, so the check after it also shows that OK keeps the button a choice key.
    Style([](frmMxButton& form) { EXPECT_FALSE(form.tabProperties->isTabVisible(5)); });
    EXPECT_TRUE(button->CheckButton());
}

// ---- the text field style

TEST_F(ButtonStyleTest, TextFieldStyleByKind)
{
    // The link's action decides what the dialog offers: a transparent background for 77 and 78, a
    // scroll bar for 75 and 80. The two exclude each other here, so one flag describes both.
    const struct
    {
        int action;
        bool transparentOffered;
    } kinds[] = {{75, false}, {77, true}, {78, true}, {80, false}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.action);
        auto field = std::make_shared<model::classMxTextField>();
        field->Initialize();
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(kind.action);
        field->setLink(link);
        field->setFontColor(0x0000FF);
        platform::FontChoice font;
        font.name = QStringLiteral("Courier New");
        font.size = 14;
        font.bold = true;
        // One colour for the click on the background label, then two answers for the two clicks on
        // the font button. The empty one stands for a font dialog that was cancelled.
        prompts().AnswerColor(0x00FF00).AnswerFont(font).AnswerFont(std::nullopt);
        OnDialog<editor::frmMxTextField>([&](editor::frmMxTextField& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Stile campo testo"));
            EXPECT_EQ(form.imtPreview->Text(), QStringLiteral(" Prova"));
            EXPECT_FALSE(form.imtPreview->Enabled());
            EXPECT_EQ(form.chkTransparent->isEnabled(), kind.transparentOffered);
            EXPECT_EQ(form.optScrollBar(1)->isEnabled(), !kind.transparentOffered);
            // The text colour set on the field must show in the label when the dialog opens,
            // before anything is clicked.
            EXPECT_EQ(frmMxButton::LabelColor(form.lblForeColor), 0x0000FF);
            form.lblBackColor->setFocus();
            QTest::mouseClick(form.lblBackColor, Qt::LeftButton);
            EXPECT_EQ(form.imtPreview->BackColor(), 0x00FF00u);
            form.cmdFont->click();
            form.cmdFont->click(); // cancelled: the font stays
            // The name comes from the first font answer, so the cancelled second one has neither
            // cleared nor replaced it.
            EXPECT_EQ(form.imtPreview->FontName(), QStringLiteral("Courier New"));
            form.optAlign(1)->setChecked(true);
            // Only the option offered for this kind is switched on, and after OK exactly that one
            // of Transparent and ScrollBar must be true.
            if (kind.transparentOffered)
                form.chkTransparent->setChecked(true);
            else
                form.optScrollBar(1)->setChecked(true);
            form.cmdOk->click();
        });
        field->ShowDialog();
        EXPECT_TRUE(field->Modified());
        EXPECT_EQ(field->BackColor(), 0x00FF00);
        EXPECT_EQ(field->FontSize(), 14);
        EXPECT_TRUE(field->FontBold());
        EXPECT_EQ(field->Align(), 1);
        EXPECT_EQ(field->Transparent(), kind.transparentOffered);
        EXPECT_EQ(field->ScrollBar(), !kind.transparentOffered);
    }
}

TEST_F(ButtonStyleTest, ACancelledTextFieldStyleChangesNothing)
{
    // Changes the alignment and then cancels, so both the value and the modified flag must be as
    // Initialize left them.
    auto field = std::make_shared<model::classMxTextField>();
    field->Initialize();
    OnDialog<editor::frmMxTextField>([](editor::frmMxTextField& form) {
        form.optAlign(1)->setChecked(true);
        form.cmdCancel->click();
    });
    field->ShowDialog();
    EXPECT_FALSE(field->Modified());
    EXPECT_EQ(field->Align(), 0);
}

} // namespace
