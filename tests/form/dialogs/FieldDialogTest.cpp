/*
 * Checks what the property dialogs of text, list and image fields read from a field object and
 * what they write back. Each test prepares a field, queues the answers to colour, font and message
 * prompts, registers a handler that plays the user, and calls ShowDialog, which runs the handler
 * before it returns. The argument 0 opens the dialog as in a table form, 1 as in a list form,
 * where the linked list takes the place of the name. After Ok the new values are expected in the
 * field, after Cancel the old ones.
 */
#include "tests/form/dialogs/FormDialogsTestSupport.h"

#include "form/dialogs/frmFieldProp.h"
#include "form/dialogs/frmImageFieldProp.h"

#include "controls/MxTextField.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjImageField.h"
#include "platform/ui/HelpKey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using dbforms::classMxObjField;
using dbforms::classMxObjImageField;
using form::frmFieldProp;
using form::frmImageFieldProp;

namespace {

// Compared as a whole with the message shown, so a change to the wording has to be made here as
// well.
const QString kOtherList = QStringLiteral(
    "E' stato impostato il collegamento del campo testo con un'altra lista. Tutti i dati dei precedenti riferimenti a "
    "questo campo verranno persi.");

// Builds a field of type 10 (text), 13 (list) or 14 (drop-down list). The id matters when the
// field serves as a list: it is the number that LinkedList refers to.
std::shared_ptr<classMxObjField> Field(qint32 kind, const QString& name = QStringLiteral("Campo 1"), int id = 1)
{
    auto field = std::make_shared<classMxObjField>();
    field->setObjType(kind);
    field->setFieldName(name);
    field->setIdNumber(qint16(id));
    return field;
}

class FieldDialogTest : public formdialogstest::FormDialogsTest
{
};

TEST_F(FieldDialogTest, EachKindShowsItsCaptionPreviewAndFrames)
{
    // One row for each field type: the caption, the object name of the preview control, the help
    // number, and whether the alignment and scroll bar frames are shown.
    struct Case
    {
        qint32 kind;
        const char* caption;
        const char* preview;
        int help;
        bool textFrames;
    };
    const Case cases[] = {
        {10, "Proprietà - Campo testo", "mxtPreview", 350, true},
        {13, "Proprietà - Campo lista", "lstPreview", 360, false},
        {14, "Proprietà - Campo lista a discesa", "cboPreview", 370, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        auto field = Field(c.kind);
        // Also set for the two list types, whose frames are hidden, to show after Ok that values
        // the user cannot see are kept and not reset.
        field->setAlignment(1);
        field->setScrollBar(true);
        OnDialog<frmFieldProp>([&](frmFieldProp& form) {
            EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(form.FieldType(), c.kind);
            EXPECT_EQ(form.HelpContextID(), c.help);
            EXPECT_EQ(platform::HelpContextOf(form.txtFieldName), c.help);
            // The help pages must already be in the build folder: type 10, for instance, needs
            // 350.html.
            EXPECT_TRUE(QFile::exists(QStringLiteral(BREVANO_BUILD_DIR "/Help/Form/%1.html").arg(c.help)));
            // The dialog has a preview control for each type, and ctlPreview() gives the one in
            // use.
            EXPECT_EQ(form.ctlPreview()->objectName(), QString::fromLatin1(c.preview));
            EXPECT_TRUE(form.ctlPreview()->isVisible());
            EXPECT_EQ(form.fmeAlignment->isVisible(), c.textFrames);
            EXPECT_EQ(form.fmeScroolbar->isVisible(), c.textFrames);
            EXPECT_TRUE(form.txtFieldName->isVisible());
            EXPECT_EQ(form.txtFieldName->text(), QStringLiteral("Campo 1"));
            if (c.kind == 13) {
                // An ASSERT, because item(3) returns null when there are fewer than four entries.
                ASSERT_EQ(form.lstPreview->count(), 4);
                EXPECT_EQ(form.lstPreview->item(3)->text(), QStringLiteral("Voce 4"));
                EXPECT_EQ(form.lstPreview->currentRow(), 0);
            }
            if (c.kind == 14) {
                EXPECT_EQ(form.cboPreview->currentText(), QStringLiteral("Voce 1"));
            }
            if (c.kind == 10) {
                // The index of the option button is the value of the property, so Alignment 1
                // checks button 1.
                EXPECT_TRUE(form.optAlignment(1)->isChecked());
                EXPECT_TRUE(form.optscrollbar(1)->isChecked());
                EXPECT_EQ(form.mxtPreview->Text(), QStringLiteral("Campo 1"));
                EXPECT_FALSE(form.mxtPreview->isEnabled());
            }
            // Filling the named field counts as a change.
            EXPECT_TRUE(form.Modified());
            form.cmdOk->click();
        });
        field->ShowDialog(0);
        EXPECT_TRUE(field->Modified());
        EXPECT_EQ(field->Alignment(), 1);
        EXPECT_TRUE(field->ScrollBar());
    }
}

TEST_F(FieldDialogTest, EditsGoThroughThePreviewAndCancelKeepsTheField)
{
    auto field = Field(10);
    field->setFontColor(0x0000FF);
    // Answers are used up in the order of the clicks: the first colour goes to the foreground
    // label, the second to the background label.
    prompts().AnswerColor(0x00FF00).AnswerColor(0x123456);
    platform::FontChoice font;
    font.name = QStringLiteral("Courier");
    font.size = 14;
    font.bold = true;
    prompts().AnswerFont(font);
    OnDialog<frmFieldProp>([](frmFieldProp& form) {
        QTest::mouseClick(form.lblForeColor, Qt::LeftButton);
        QTest::mouseClick(form.lblBackColor, Qt::LeftButton);
        EXPECT_EQ(form.mxtPreview->ForeColor(), 0x00FF00u);
        EXPECT_EQ(form.mxtPreview->BackColor(), 0x123456u);
        form.cmdFont->click();
        EXPECT_EQ(form.mxtPreview->FontName(), QStringLiteral("Courier"));
        form.optAlignment(1)->setChecked(true);
        form.txtFieldName->setText(QStringLiteral("Nome"));
        // The preview follows the name while it is typed, before Ok is pressed.
        EXPECT_EQ(form.mxtPreview->Text(), QStringLiteral("Nome"));
        form.cmdCancel->click();
    });
    field->ShowDialog(0);
    // After Cancel the field has its old values, both the colour and name set above and those the
    // test never set, such as white and Arial.
    EXPECT_FALSE(field->Modified());
    EXPECT_EQ(field->FontColor(), 0x0000FF);
    EXPECT_EQ(field->BackColor(), 0xFFFFFF);
    EXPECT_EQ(field->FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(field->FieldName(), QStringLiteral("Campo 1"));
    EXPECT_EQ(field->Alignment(), 0);

    // The first run used up its answers, so the second needs its own. Only one colour is queued
    // because only the foreground label is clicked this time.
    prompts().AnswerColor(0x00FF00).AnswerFont(font);
    OnDialog<frmFieldProp>([](frmFieldProp& form) {
        QTest::mouseClick(form.lblForeColor, Qt::LeftButton);
        form.cmdFont->click();
        form.optAlignment(1)->setChecked(true);
        form.txtFieldName->setText(QStringLiteral("Nome"));
        form.cmdOk->click();
    });
    field->ShowDialog(0);
    EXPECT_TRUE(field->Modified());
    EXPECT_EQ(field->FontColor(), 0x00FF00);
    EXPECT_EQ(field->FontName(), QStringLiteral("Courier"));
    EXPECT_EQ(field->FontSize(), 14);
    EXPECT_TRUE(field->FontBold());
    EXPECT_EQ(field->FieldName(), QStringLiteral("Nome"));
    EXPECT_EQ(field->Alignment(), 1);
    // No answer is left over, so each expected colour and font prompt did come up.
    EXPECT_TRUE(prompts().AllAnswered());
}

TEST_F(FieldDialogTest, AnUnnamedFieldWithNoEditIsNoChangeAndABlankFontBecomesArial)
{
    // The name is left empty on purpose: filling in a name already counts as a change and would
    // hide what is tested here.
    auto field = Field(13, QString());
    field->setFontName(QStringLiteral("  "));
    OnDialog<frmFieldProp>([](frmFieldProp& form) {
        EXPECT_FALSE(form.Modified());
        EXPECT_EQ(form.PreviewFontName(), QStringLiteral("Arial"));
        form.cmdOk->click();
    });
    field->ShowDialog(0);
    EXPECT_FALSE(field->Modified());
    // The preview falls back to Arial, but Ok without a change writes nothing, so the field keeps
    // its two blanks.
    EXPECT_EQ(field->FontName(), QStringLiteral("  "));

    OnDialog<frmFieldProp>([](frmFieldProp& form) {
        form.txtFieldName->setText(QStringLiteral("Città"));
        form.cmdOk->click();
    });
    field->ShowDialog(0);
    EXPECT_TRUE(field->Modified());
    // A single edit is enough for the values of the preview to be written, so the substitute font
    // now reaches the field although only the name was typed.
    EXPECT_EQ(field->FontName(), QStringLiteral("Arial"));
}

TEST_F(FieldDialogTest, ATextFieldOfAListFormNamesItsList)
{
    // No lists: "Prima Lista", number 0.
    auto field = Field(10);
    // Number 3 matches no list, since the field has none. The dialog then offers a single
    // substitute entry, and Ok turns the 3 into 0.
    field->setLinkedList(3);
    OnDialog<frmFieldProp>([](frmFieldProp& form) {
        EXPECT_EQ(form.fmeDescription->title(), QStringLiteral("Campo collegato alla lista"));
        EXPECT_TRUE(form.cboLinkedList->isVisible());
        EXPECT_FALSE(form.txtFieldName->isVisible());
        ASSERT_EQ(form.cboLinkedList->count(), 1);
        EXPECT_EQ(form.cboLinkedList->currentText(), QStringLiteral("Prima Lista"));
        form.cmdOk->click();
    });
    field->ShowDialog(1);
    EXPECT_TRUE(field->Modified());
    EXPECT_EQ(field->LinkedList(), 0);

    // Its list is chosen quietly; another one warns; a number that no list
    // has shows no choice and stays.
    dbforms::FieldList lists{Field(13, QStringLiteral("Regioni"), 2), Field(14, QStringLiteral("Province"), 4)};
    field->setListe(lists);
    field->setLinkedList(4);
    prompts().AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmFieldProp>([](frmFieldProp& form) {
        EXPECT_EQ(form.cboLinkedList->currentText(), QStringLiteral("Province"));
        form.cboLinkedList->setCurrentIndex(0);
        form.cmdOk->click();
    });
    field->ShowDialog(1);
    EXPECT_EQ(field->LinkedList(), 2);
    // The whole list of messages is compared: a warning raised while the dialog selected the
    // current list would appear as a second entry.
    ASSERT_EQ(prompts().Messages(), QStringList{kOtherList});

    // Unlike the case without lists, an unknown number is not replaced here: 9 selects nothing,
    // and Ok leaves it at 9.
    field->setLinkedList(9);
    OnDialog<frmFieldProp>([](frmFieldProp& form) {
        EXPECT_EQ(form.cboLinkedList->currentIndex(), -1);
        form.cmdOk->click();
    });
    field->ShowDialog(1);
    EXPECT_TRUE(field->Modified());
    EXPECT_EQ(field->LinkedList(), 9);
}

TEST_F(FieldDialogTest, ALargerFontGrowsADropDownListByThePreviewsGrowth)
{
    auto field = Field(14);
    // A known starting height, to which the growth of the preview is added. If the preview grows
    // by 300 units, the field must end at 690.
    field->setHeight(390);
    platform::FontChoice font;
    font.size = 36;
    prompts().AnswerFont(font);
    int growth = 0;
    OnDialog<frmFieldProp>([&](frmFieldProp& form) {
        // Read before the font changes, because only the difference counts. The preview's absolute
        // height need not be 390.
        const int before = form.PreviewHeight();
        form.cmdFont->click();
        growth = form.PreviewHeight() - before;
        // The preview's height is given in units of 15 to the pixel, the same measure as the
        // field's height, so the growth can be added without conversion.
        EXPECT_EQ(form.PreviewHeight(), form.cboPreview->height() * 15);
        form.cmdOk->click();
    });
    field->ShowDialog(0);
    // Without this the next check would also pass if the font had no effect on the height at all.
    EXPECT_GT(growth, 0);
    EXPECT_EQ(field->Height(), 390 + growth);
    EXPECT_EQ(field->FontSize(), 36);
}

class ImageFieldDialogTest : public formdialogstest::FormDialogsTest
{
};

TEST_F(ImageFieldDialogTest, TakesNameTransparencyAndColoursOnOkOnly)
{
    classMxObjImageField field;
    field.setFieldName(QStringLiteral("Foto"));
    field.setTransparentColor(0x00FF00);
    field.setBackColor(0xFFFFFF);
    // Two equal answers, one for each run of the dialog, since the shared steps click the colour
    // label both times.
    prompts().AnswerColor(0x0000FF).AnswerColor(0x0000FF);
    // The same steps serve for Cancel and for Ok, so the results differ only by the button
    // pressed. The name check also shows in the second run that the cancelled one left it alone.
    const auto edit = [](frmImageFieldProp& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Campo immagine"));
        EXPECT_EQ(form.txtFieldName->text(), QStringLiteral("Foto"));
        EXPECT_EQ(form.chkTransparent->text(), QStringLiteral(" Effetto abilitato"));
        form.chkTransparent->setChecked(true);
        QTest::mouseClick(form.lblTransparentColor, Qt::LeftButton);
    };
    OnDialog<frmImageFieldProp>([&](frmImageFieldProp& form) {
        edit(form);
        form.cmdCancel->click();
    });
    field.ShowDialog(0);
    // Both the check box and the colour were changed in the dialog, and neither may reach the
    // field.
    EXPECT_FALSE(field.Modified());
    EXPECT_FALSE(field.Transparent());
    EXPECT_EQ(field.TransparentColor(), 0x00FF00);

    OnDialog<frmImageFieldProp>([&](frmImageFieldProp& form) {
        edit(form);
        form.cmdOk->click();
    });
    field.ShowDialog(0);
    EXPECT_TRUE(field.Modified());
    EXPECT_TRUE(field.Transparent());
    EXPECT_EQ(field.TransparentColor(), 0x0000FF);
    // The background colour was not touched and must not be overwritten along with the transparent
    // one.
    EXPECT_EQ(field.BackColor(), 0xFFFFFF);
}

TEST_F(ImageFieldDialogTest, InAListFormItsListIsShownAndCannotBeChosen)
{
    classMxObjImageField field;
    field.setFieldName(QStringLiteral("Foto"));
    // The same two lists as in the text field test, with number 4 in row 1. Here the choice is
    // only displayed, as the box is disabled.
    field.setListe({Field(13, QStringLiteral("Regioni"), 2), Field(14, QStringLiteral("Province"), 4)});
    field.setLinkedList(4);
    OnDialog<frmImageFieldProp>([](frmImageFieldProp& form) {
        EXPECT_EQ(form.fmeDescription->title(), QStringLiteral("Campo collegato alla lista"));
        EXPECT_TRUE(form.cboLinkedList->isVisible());
        EXPECT_FALSE(form.cboLinkedList->isEnabled());
        EXPECT_EQ(form.cboLinkedList->currentText(), QStringLiteral("Province"));
        EXPECT_EQ(form.cboLinkedList->count(), 2); // no "Prima Lista"
        form.cmdOk->click();
    });
    field.ShowDialog(1);
    // The test edits nothing, and Ok still reports a change, because the field has a name that
    // fills the dialog. The link itself stays at 4.
    EXPECT_TRUE(field.Modified());
    EXPECT_EQ(field.LinkedList(), 4);
}

} // namespace
