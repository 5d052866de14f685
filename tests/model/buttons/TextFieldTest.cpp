// The text field: its record against bytes from the field table, the frame
// and edit box it draws for each kind, the typed text, web addresses, the
// range checks, copies and the style dialog.
#include "../ModelTestSupport.h"
#include "ButtonTestSupport.h"

#include "model/classFxBorder.h"
#include "model/TypingFrame.h"
#include "model/classGradient.h"
#include "model/classMxTextField.h"

#include "common/classRefCntArray.h"
#include "platform/fx/FxShape.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace model;
using modeltest::Hex;
using modeltest::ReadInto;
using modeltest::Written;
using TextFieldRecord = modeltest::ProgramTest;
using TextFieldFrame = modeltest::ProgramTest;
using TextFieldEditBox = modeltest::ProgramTest;
using TextFieldText = modeltest::ProgramTest;
using TextFieldSetters = modeltest::ProgramTest;
using TextFieldCopy = modeltest::ProgramTest;
using TextFieldViewers = modeltest::ProgramTest;
using TextFieldDialog = modeltest::ProgramTest;

namespace {

// An Internet field (kind 79), right aligned, italic, with a 2-pixel frame
// and a sunken inner band.
const char* const kInternetField =
    "01000000"   //  1 Align right
    "FFFFFF00"   //  2 BackColor
    "0000"       //  3 FontBold
    "80000000"   //  4 FontColor dark red
    "FFFF"       //  5 FontItalic
    "FFFF"       //  6 FontName none
    "0A00"       //  7 FontSize 10
    "0200 00000000 0100 0000 0100 80808000 FFFFFF00" //  8 FxBorder: width 2, inner sunken 1
    "0000 0000 0100 80808000 FFFFFF00"                //    no outer band
    "7701"       //  9 Height 375
    "0300"       // 10 Id 3
    "B004"       // 11 Left 1200
    "0000"       // 12 Transparent
    "8403"       // 13 top 900
    "0000"       // 14 ScrollBar
    "B80B"       // 15 Width 3000
    "4F000000 0000 0100"; // 16 Link: Action 79, Data "", Id 1

// The record of an untouched field: white background, no font name (FFFF reads as -1), font size
// 10, every place and size 0, and a link with Action 0, no data and Id 0. It also serves to show
// that a failed read left a field as new.
const char* const kNewField =
    "00000000 FFFFFF00 0000 00000000 0000 FFFF 0A00"
    "0000 00000000 0000 0000 0100 80808000 FFFFFF00 0000 0000 0100 80808000 FFFFFF00"
    "0000 0000 0000 0000 0000 0000 0000"
    "00000000 0000 0000";

// Place and size are in twips, 15 to a pixel, and the expected numbers in the tests below are
// worked out from them. No font list is set, so the drawn font falls back to Arial unless a test
// supplies one.
std::shared_ptr<classMxTextField> FieldOfKind(qint32 kind, const QString& data = QString())
{
    auto field = std::make_shared<classMxTextField>();
    field->Link()->setAction(kind);
    field->Link()->setData(data);
    field->setLeft(300);
    field->setTop(600);
    field->setWidth(1500);
    field->setHeight(450);
    return field;
}

// A distinct value in every field, so that each field's place is pinned:
// two neighbouring Booleans hold different values, and no number repeats
// where a swap could hide.
const char* const kDistinctField =
    "00000000"     //  1 Align left
    "FFC00000"     //  2 BackColor 0x00C0FF
    "FFFF"         //  3 FontBold True
    "01010100"     //  4 FontColor 0x010101
    "0000"         //  5 FontItalic False
    "0000"         //  6 FontName index 0
    "1200"         //  7 FontSize 18
    "0100 FF000000 0200 0100 0300 0A0A0A00 0B0B0B00" //  8 FxBorder
    "0100 0200 0400 0C0C0C00 0D0D0D00"
    "F000"         //  9 Height 240
    "0900"         // 10 Id 9
    "0F00"         // 11 Left 15
    "FFFF"         // 12 Transparent True
    "1E00"         // 13 top 30
    "0000"         // 14 ScrollBar False
    "E001"         // 15 Width 480
    "4D000000 0100 32 0400"; // 16 Link: Action 77, Data "2", Id 4

} // namespace

TEST_F(TextFieldRecord, ReadsTheFieldTableAndWritesItBackByteForByte)
{
    const QByteArray bytes = Hex(kInternetField);
    classMxTextField field;
    // Holding the old link keeps it alive, so its address cannot be reused and the inequality
    // below really means a new object.
    const auto oldLink = field.Link();
    // ReadInto gives back the number of bytes read, so this also shows that nothing of the record
    // is left over.
    EXPECT_EQ(ReadInto(field, bytes), bytes.size());
    EXPECT_EQ(field.Kind(), kFieldInternet);
    EXPECT_NE(field.Link(), oldLink);
    EXPECT_EQ(field.Align(), 1);
    // Numbers are stored low byte first: 80000000 reads as 0x80, and the height 7701 as 0x0177,
    // which is 375.
    EXPECT_EQ(field.FontColor(), 0x80);
    EXPECT_TRUE(field.FontItalic());
    EXPECT_EQ(field.FontNameIndex(), -1);
    EXPECT_EQ(field.FxBorder()->BorderWidth(), 2);
    EXPECT_EQ(field.FxBorder()->InnerStyle(), 1);
    EXPECT_EQ(field.Id(), 3);
    EXPECT_EQ(field.Left(), 1200);
    EXPECT_EQ(field.top(), 900);
    EXPECT_EQ(field.Width(), 3000);
    EXPECT_EQ(field.Height(), 375);
    // Comparing hex text makes a failure print readable bytes.
    EXPECT_EQ(Written(field).toHex(), bytes.toHex());

    classMxTextField fresh;
    EXPECT_EQ(Written(fresh).toHex(), Hex(kNewField).toHex());

    QByteArray cut = bytes;
    // The missing byte is the second half of the link's Id, the last value in the record, so the
    // read fails only after everything else has been taken in. The field must still write out as a
    // new one: a read takes effect whole or not at all.
    cut.chop(1);
    classMxTextField damaged;
    EXPECT_THROW(ReadInto(damaged, cut), platform::Error);
    EXPECT_EQ(Written(damaged).toHex(), Hex(kNewField).toHex());
}

// A window reads each field in place; its border and link that a caller
// keeps stay valid after the field has gone.
TEST_F(TextFieldRecord, ReadingInPlaceGivesTheSameAndSubRecordsOutliveTheField)
{
    const QByteArray bytes = Hex(kInternetField);
    auto field = std::make_unique<classMxTextField>();
    platform::BinaryReader reader(bytes);
    field->ReadNew(reader);
    // ReadNew is handed the reader itself, so the reader's position shows whether the whole record
    // was consumed; the next record in a stream would start there.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(Written(*field).toHex(), bytes.toHex());

    const std::shared_ptr<classFxBorder> border = field->FxBorder();
    const std::shared_ptr<classMxLink> link = field->Link();
    // From here on, only the two shared pointers above keep the border and the link alive.
    field.reset();
    EXPECT_EQ(border->BorderWidth(), 2);
    EXPECT_EQ(link->Action(), kFieldInternet);
}

// One row of the caption table: a link kind and its data, drawn in editing or play mode, and the
// caption the frame should end up with.
struct CaptionCase
{
    const char* name;
    qint32 kind;
    const char* data;
    bool play;
    const char* caption; // nullptr: the caption is left as it was
};

TEST_F(TextFieldFrame, CaptionByKindAndMode)
{
    // In editing, an answer or user datum field shows its data up to the first bar, so "Nome|1"
    // gives "Nome". A score field picks its label by the number in its data, 0 to 2, and 7 picks
    // none. In play, the score, internet and speak rows show the field's text, while the answer
    // and description rows come out blank.
    const CaptionCase cases[] = {
        {"answer, editing", 75, "Quanti anni hai?|3|x", false, "Quanti anni hai?"},
        {"answer, playing", 75, "Quanti anni hai?|3|x", true, ""},
        {"user datum, editing", 76, "Nome|1", false, "Nome"},
        {"right answers, editing", 77, "0", false, "Risposte vere"},
        {"wrong answers, editing", 77, "1", false, "Risposte false"},
        {"score, editing", 77, "2", false, "Punteggio"},
        {"score, playing", 77, "2", true, "42"},
        {"score with bad data", 77, "7", false, nullptr},
        {"description, editing", 78, "", false, "Campo Descrizione"},
        {"description, playing", 78, "", true, ""},
        {"internet, editing", 79, "", false, "Campo Internet"},
        {"internet, playing", 79, "", true, "42"},
        {"speak, editing", 80, "", false, "Campo Speak"},
        {"speak, playing", 80, "", true, "42"},
        {"plain field", 12, "", true, nullptr},
    };
    for (const auto& c : cases) {
        platform::fx::FxShape shape;
        // A caption set beforehand tells a frame that was left alone from one that was
        // deliberately blanked.
        shape.setCaption(QStringLiteral("prima"));
        auto field = FieldOfKind(c.kind, QString::fromUtf8(c.data));
        // The text is set in every row, so the blank captions in play mode show that it is held
        // back, not that there was none.
        field->setText(QStringLiteral("42"));
        field->setViewer(&shape);
        field->DisplayViewer(c.play);
        EXPECT_EQ(shape.Caption(), c.caption ? QString::fromUtf8(c.caption) : QStringLiteral("prima")) << c.name;
        // The frame must become visible even in the rows where the caption is not touched.
        EXPECT_TRUE(shape.Visible()) << c.name;
    }
}

TEST_F(TextFieldFrame, LookPlaceAndTheAuthorsDottedFrame)
{
    auto field = FieldOfKind(kFieldScore, QStringLiteral("0"));
    field->setAlign(1);
    field->setTransparent(true);
    field->setBackColor(0x00FFFF);
    field->setFontColor(0xFF);
    platform::fx::FxShape shape;
    field->setViewer(&shape);

    field->DisplayViewer(false);
    // The shape numbers its alignments differently from the field: the field's 1 becomes 3 here.
    EXPECT_EQ(shape.Alignment(), 3);
    // Transparency only turns the back style off; the back colour is still passed on, as the next
    // check shows.
    EXPECT_EQ(shape.BackStyle(), 0);
    EXPECT_EQ(shape.BackColor(), 0x00FFFF);
    EXPECT_EQ(shape.ForeColor(), 0xFF);
    EXPECT_EQ(shape.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(shape.FontSize(), 10);
    // The shape takes twips as they are, with no conversion to pixels.
    EXPECT_EQ(shape.Left(), 300);
    EXPECT_EQ(shape.Width(), 1500);
    // The field's own border has width 0, so editing mode draws a dotted line of width 1 to keep
    // the field findable.
    EXPECT_EQ(shape.BorderStyle(), 3);
    EXPECT_EQ(shape.BorderWidth(), 1);

    field->FxBorder()->setBorderWidth(2);
    field->DisplayViewer(false);
    // With a border of its own the field no longer needs the dotted line and gets a solid one.
    EXPECT_EQ(shape.BorderStyle(), 1);

    // In play mode the border is the stage's.
    shape.setBorderStyle(0);
    // Width 0 would bring back the dotted style 3 in editing mode, so a style still at 0 after the
    // play call shows that play leaves it alone.
    field->FxBorder()->setBorderWidth(0);
    field->DisplayViewer(true);
    EXPECT_EQ(shape.BorderStyle(), 0);
}

TEST_F(TextFieldEditBox, InternetFieldOffersHttpAndTheBoxIsInsetByTheFrame)
{
    QWidget control;
    // The fake box records what the field writes to it, so the checks read its members instead of
    // a real control.
    auto box = buttontest::InstallFakeBoxes(&control);
    auto field = FieldOfKind(kFieldInternet);
    field->FxBorder()->setBorderWidth(2);
    field->FxBorder()->setInnerStyle(1);
    field->FxBorder()->setInnerWidth(1);
    field->FxBorder()->setOuterWidth(5); // no outer band: not counted
    field->setScrollBar(true);
    auto fonts = std::make_shared<common::classRefCntArray>();
    // A font name is kept as an index into the list, so the list has to be set before the name.
    field->setFontList(fonts);
    field->setFontName(QStringLiteral("Nessun carattere")); // the box refuses it
    field->setViewerBox(&control);
    EXPECT_EQ(field->ViewerBox(), &control);

    field->DisplayViewerBox();
    EXPECT_EQ(box->text, QStringLiteral("http://"));
    // Border 2 plus inner band 1 makes 3 pixels, or 45 twips. The box starts at 300 + 45 and 600 +
    // 45 and loses 90 in each direction: 1500 becomes 1410 and 450 becomes 360.
    EXPECT_EQ(field->BoxInset(), 45);
    EXPECT_EQ(box->left, 345);
    EXPECT_EQ(box->top, 645);
    EXPECT_EQ(box->width, 1410);
    EXPECT_EQ(box->height, 360);
    // The name the box refused must not leave it without a font: Arial takes its place.
    EXPECT_EQ(box->fontName, QStringLiteral("Arial"));
    EXPECT_TRUE(box->scrollBars);
    EXPECT_TRUE(box->visible);
    // The box is brought to the front once for each display, so that it lies above the frame.
    EXPECT_EQ(box->raised, 1);

    // A frame wider than the field leaves an empty box.
    field->FxBorder()->setBorderWidth(255);
    // The inset is now 256 pixels, or 3840 twips on each side, more than the field's whole width
    // of 1500. The size has to stop at 0 and not go negative.
    field->DisplayViewerBox();
    EXPECT_EQ(box->width, 0);
    EXPECT_EQ(box->height, 0);
}

// Played, a field the reader types in shows where to type even when its own
// frame draws nothing: a one-pixel grey outline, the box inside it. Fields
// without a box, and fields with a frame of their own, keep theirs.
TEST_F(TextFieldEditBox, AFieldWithoutAFrameIsOutlinedWhileTheReaderTypes)
{
    QWidget control;
    auto box = buttontest::InstallFakeBoxes(&control);
    auto field = FieldOfKind(kFieldAnswer);
    field->FxBorder()->setOuterWidth(5); // no outer band: draws nothing
    field->setViewerBox(&control);
    field->DisplayViewerBox();
    // PlayFrame works out the frame to draw in play and leaves the record as it is, so the outline
    // is not saved with the field.
    const classFxBorder frame = PlayFrame(*field);
    EXPECT_EQ(frame.BorderWidth(), 1);
    EXPECT_EQ(frame.BorderColor(), 0x808080);
    // The box must make room for the outline too: 1 pixel is 15 twips on each side, so the width
    // shrinks by 30.
    EXPECT_EQ(field->BoxInset(), 15);
    EXPECT_EQ(box->left, field->Left() + 15);
    EXPECT_EQ(box->width, field->Width() - 30);
    EXPECT_EQ(field->FxBorder()->BorderWidth(), 0) << "the record keeps its own frame";

    // Any width of its own switches the grey outline off, and the field's colour is used as well.
    field->FxBorder()->setBorderWidth(3);
    field->FxBorder()->setBorderColor(0xFF);
    EXPECT_EQ(PlayFrame(*field).BorderWidth(), 3);
    EXPECT_EQ(PlayFrame(*field).BorderColor(), 0xFF);

    // The reader cannot type in these two kinds, so no outline is added and the width stays 0.
    for (qint32 kind : {kFieldScore, kFieldDescription})
        EXPECT_EQ(PlayFrame(*FieldOfKind(kind, QStringLiteral("0"))).BorderWidth(), 0) << kind;
}

TEST_F(TextFieldEditBox, ScoreAndDescriptionFieldsHaveNone)
{
    QWidget control;
    auto box = buttontest::InstallFakeBoxes(&control);
    for (qint32 kind : {kFieldScore, kFieldDescription}) {
        auto field = FieldOfKind(kind, QStringLiteral("0"));
        field->setViewerBox(&control);
        // A text is given before the display, so the zero writes below come from the field's kind
        // and not from an empty text.
        field->setText(QStringLiteral("3"));
        field->DisplayViewerBox();
        EXPECT_EQ(box->textWrites, 0) << kind;
        EXPECT_FALSE(box->visible) << kind;
    }
}

TEST_F(TextFieldText, WritingShowsItWithoutEchoingTheBox)
{
    QWidget control;
    auto box = buttontest::InstallFakeBoxes(&control);
    auto field = FieldOfKind(kFieldSpeak);
    platform::fx::FxShape shape;
    field->setViewer(&shape);
    field->setViewerBox(&control);
    field->DisplayViewer(true);
    field->DisplayViewerBox();
    // Displaying the box may itself write text, so later writes are counted from here.
    const int writes = box->textWrites;

    // The box's change handler copies what the reader typed into Text.
    box->text = QStringLiteral("ciao");
    // The new text equals what the box already holds, so it must not be written back; with a real
    // control, a write from inside its own change event could raise the event again. The frame
    // still gets the new caption.
    field->setText(box->text);
    EXPECT_EQ(box->textWrites, writes);
    EXPECT_EQ(shape.Caption(), QStringLiteral("ciao"));

    // A total written by the program shows in the box and on the frame.
    field->setText(QStringLiteral("12"));
    // This time the box holds something else, so the text is written to it.
    EXPECT_EQ(box->text, QStringLiteral("12"));
    EXPECT_EQ(shape.Caption(), QStringLiteral("12"));

    // While editing the frame keeps its label.
    field->DisplayViewer(false);
    // The field remembers the mode of its last DisplayViewer call: after one for editing, setText
    // stores the text but leaves the label on the frame.
    field->setText(QStringLiteral("13"));
    EXPECT_EQ(shape.Caption(), QStringLiteral("Campo Speak"));
}

TEST_F(TextFieldText, OnlyHttpAndHttpsAddressesAreOpened)
{
    const struct
    {
        const char* typed;
        const char* opened; // "" for refused
    } cases[] = {
        {"www.esempio.it", "http://www.esempio.it"},
        {"  https://esempio.it/a?b=1 ", "https://esempio.it/a?b=1"},
        {"HTTP://Esempio.it", "http://esempio.it"},
        {"http://", ""},
        {"", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"/etc/passwd", ""},
        {"ftp://esempio.it", ""},
        {"mailto:a@esempio.it", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebAddressToOpen(QString::fromUtf8(c.typed)).toString(), QString::fromUtf8(c.opened)) << c.typed;

    auto field = FieldOfKind(kFieldInternet);
    field->setText(QStringLiteral("www.esempio.it"));
    EXPECT_EQ(field->WebAddress(), QUrl(QStringLiteral("http://www.esempio.it")));
    auto speak = FieldOfKind(kFieldSpeak);
    speak->setText(QStringLiteral("www.esempio.it"));
    // The same text gives no address here: only the link's kind decides whether a field holds one.
    EXPECT_TRUE(speak->WebAddress().isEmpty());
}

TEST_F(TextFieldSetters, RefuseValuesOutOfRangeAndKeepTheOldValue)
{
    modeltest::Reports reports;
    auto field = FieldOfKind(0);
    field->setId(4);
    field->setWidth(0);
    field->setHeight(-5);
    field->setId(0);
    field->setFontSize(-1);
    field->setFontColor(-1);
    field->setBackColor(-2);
    // Size 0 is accepted for a font although width and height refuse it, so seven calls follow
    // setId(4) but only six reports are expected.
    field->setFontSize(0);
    // The list is compared in call order. The prefix differs because Id is checked under the text
    // field's name and the other values under classMxObjText.
    EXPECT_EQ(reports.Texts(), (QStringList{QStringLiteral("classMxObjText.Width: valore non corretto"),
                                            QStringLiteral("classMxObjText.Height: valore non corretto"),
                                            QStringLiteral("classMxTextField.Id: valore non corretto"),
                                            QStringLiteral("classMxObjText.FontSize: valore non corretto"),
                                            QStringLiteral("classMxObjText.FontColor: valore non corretto"),
                                            QStringLiteral("classMxObjText.BackColor: valore non corretto")}));
    EXPECT_EQ(field->Width(), 1500);
    EXPECT_EQ(field->Height(), 450);
    EXPECT_EQ(field->Id(), 4);
    EXPECT_EQ(field->FontSize(), 0);
    EXPECT_EQ(field->FontColor(), 0);
    // A refused value leaves what was there before, here the white of a new field.
    EXPECT_EQ(field->BackColor(), 0xFFFFFF);
}

TEST_F(TextFieldCopy, TakesTheLookButKeepsItsOwnLinkIdAndNoFont)
{
    modeltest::Reports reports;
    auto fonts = std::make_shared<common::classRefCntArray>();
    auto source = FieldOfKind(kFieldAnswer, QStringLiteral("Domanda"));
    source->setFontList(fonts);
    source->setFontName(QStringLiteral("Verdana"));
    source->setFontColor(0x0000FF);
    source->setBackColor(0x00FF00);
    source->FxBorder()->setBorderWidth(3);
    source->setText(QStringLiteral("risposta"));
    source->setId(2);

    classMxTextField copy;
    copy.setId(7);
    // The copy's own link is kept for comparison: copying from a source must leave this very
    // object in place, while a start without a source must replace it.
    const auto ownLink = copy.Link();
    copy.Initialize(source.get());
    EXPECT_EQ(copy.FontColor(), 0x0000FF);
    EXPECT_EQ(copy.BackColor(), 0x00FF00);
    EXPECT_EQ(copy.FxBorder()->BorderWidth(), 3);
    // The border's values are copied into a separate object, so later changes to one field's frame
    // don't reach the other.
    EXPECT_NE(copy.FxBorder(), source->FxBorder());
    EXPECT_EQ(copy.Text(), QStringLiteral("risposta"));
    EXPECT_EQ(copy.Width(), 1500);
    // A font index means something only in the list it was taken from, and the copy has not been
    // given one, so it goes back to -1.
    EXPECT_EQ(copy.FontNameIndex(), -1);
    EXPECT_EQ(copy.Id(), 7);
    EXPECT_EQ(copy.Link(), ownLink);
    // A source without text clears the copy's; so does a new start.
    copy.Initialize(std::make_shared<classMxTextField>().get());
    EXPECT_TRUE(copy.Text().isEmpty());
    // Text is set again so that the next Initialize has something to clear.
    copy.setText(QStringLiteral("altra"));

    // A new link every time no source is given; Id stays.
    copy.Initialize();
    EXPECT_TRUE(copy.Text().isEmpty());
    EXPECT_NE(copy.Link(), ownLink);
    EXPECT_EQ(copy.Link()->Action(), 0);
    EXPECT_EQ(copy.Id(), 7);
    // Setting no link must not leave the field without one, since callers use Link() without a
    // check.
    copy.setLink(nullptr);
    EXPECT_TRUE(copy.Link());

    classGradient gradient;
    // A gradient is a different kind of object. It is reported and refused, and since this is the
    // only report in the list, the calls before it, including setLink with null, went through
    // silently.
    copy.Initialize(&gradient);
    EXPECT_EQ(reports.Texts(), QStringList{QStringLiteral("classMxTextField.Initialize: oggetto sorgente non valido")});
}

TEST_F(TextFieldViewers, OtherControlsAreRefused)
{
    modeltest::Reports reports;
    classMxTextField field;
    QLabel label;
    field.setViewer(&label);
    field.setViewerBox(&label);
    // No viewer was accepted above, so both display calls have nothing to draw on and must report
    // it instead of failing.
    field.DisplayViewer(false);
    field.DisplayViewerBox();
    EXPECT_EQ(reports.Texts(), (QStringList{QStringLiteral("classMxTextField.Viewer: controllo non valido"),
                                            QStringLiteral("classMxTextField.ViewerBox: controllo non valido"),
                                            QStringLiteral("classMxTextField.DisplayViewer: Controllo non valido"),
                                            QStringLiteral("classMxTextField.DisplayViewerBox: Controllo non valido")}));
    // A refused control is not stored.
    EXPECT_EQ(field.Viewer(), nullptr);
}

TEST_F(TextFieldDialog, FillsThePreviewByKindAndReadsBack)
{
    // For as long as this scope lives, the dialog is answered by the function set in it and no
    // window waits for input.
    buttontest::ButtonDialogScope dialogs;
    auto fonts = std::make_shared<common::classRefCntArray>();

    auto score = FieldOfKind(kFieldScore, QStringLiteral("2"));
    score->setFontList(fonts);
    score->setTransparent(true);
    score->setScrollBar(true);
    // This function plays the user: it changes the dialog's values and returns true to accept
    // them.
    dialogs->field = [](MxTextFieldDialog& d) {
        d.imtPreview.FontName = QStringLiteral("Verdana");
        d.imtPreview.FontSize = 16;
        d.lblBackColor = 0x00FF00;
        d.chkTransparent = 0;
        return true;
    };
    score->ShowDialog();
    // A reference, so after the second ShowDialog it shows the second dialog's values. They are
    // the ones filled in before the function's changes, which is why Arial is expected here and
    // not Verdana.
    const auto& shown = dialogs->fieldShown;
    EXPECT_EQ(shown.imtPreview.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(shown.imtPreview.Text, QStringLiteral(" Prova"));
    EXPECT_EQ(shown.chkTransparent, 1);
    EXPECT_TRUE(shown.chkTransparentEnabled);
    // A score field has no edit box to scroll, so the option is disabled and the True set earlier
    // is stored as False on accepting.
    EXPECT_FALSE(shown.optScrollBarEnabled);
    EXPECT_TRUE(score->Modified());
    EXPECT_EQ(score->FontName(), QStringLiteral("Verdana"));
    EXPECT_EQ(score->FontSize(), 16);
    EXPECT_EQ(score->BackColor(), 0x00FF00);
    EXPECT_FALSE(score->Transparent());
    EXPECT_FALSE(score->ScrollBar());

    auto answer = FieldOfKind(kFieldAnswer);
    answer->setFontList(fonts);
    // Both fields now use Verdana from the same list, which makes two uses.
    answer->setFontName(QStringLiteral("Verdana"));
    answer->setTransparent(true);
    answer->setScrollBar(true);
    answer->setAlign(1);
    dialogs->field = [](MxTextFieldDialog& d) {
        d.imtPreview.FontName = QStringLiteral("Tahoma");
        return true;
    };
    answer->ShowDialog();
    EXPECT_EQ(shown.optScrollBar, 1);
    EXPECT_EQ(shown.optAlign, 1);
    // A field with an edit box cannot be transparent: the check box is shown cleared and disabled
    // although the field said True, and accepting stores False.
    EXPECT_FALSE(shown.chkTransparentEnabled);
    EXPECT_EQ(shown.chkTransparent, 0);
    EXPECT_TRUE(answer->ScrollBar());
    EXPECT_FALSE(answer->Transparent());
    // Changing to Tahoma must also give up this field's use of Verdana, or the count below would
    // still be 2.
    EXPECT_EQ(answer->FontName(), QStringLiteral("Tahoma"));
    // Verdana: one use left, the score field's.
    EXPECT_EQ(fonts->ItemCount(fonts->ItemPresent(QStringLiteral("Verdana"))), 1);

    // With no function to accept it, the dialog changes nothing, and Modified must be False even
    // though the call before it changed the font.
    dialogs->field = nullptr;
    answer->ShowDialog();
    EXPECT_FALSE(answer->Modified());
}

TEST_F(TextFieldRecord, EveryFieldHasAPlaceOfItsOwn)
{
    const QByteArray bytes = Hex(kDistinctField);
    classMxTextField field;
    EXPECT_EQ(ReadInto(field, bytes), bytes.size());

    EXPECT_EQ(field.Align(), 0);
    // The stored bytes FFC00000 read low byte first as 0x00C0FF. Unlike white, this value would
    // show a swapped byte order.
    EXPECT_EQ(field.BackColor(), 0x00C0FF);
    EXPECT_TRUE(field.FontBold());
    EXPECT_EQ(field.FontColor(), 0x010101);
    EXPECT_FALSE(field.FontItalic());
    // Index 0 differs from the -1 of a new field, so it must have come from the record; no font
    // list is needed to read it.
    EXPECT_EQ(field.FontNameIndex(), 0);
    EXPECT_EQ(field.FontSize(), 18);
    EXPECT_EQ(field.FxBorder()->BorderWidth(), 1);
    EXPECT_EQ(field.FxBorder()->InnerWidth(), 3);
    // The last value of the border: if any part of it were read with the wrong length, this colour
    // and everything after it would be off.
    EXPECT_EQ(field.FxBorder()->OuterColor2(), 0x0D0D0D);
    EXPECT_EQ(field.Height(), 240);
    EXPECT_EQ(field.Id(), 9);
    EXPECT_EQ(field.Left(), 15);
    EXPECT_TRUE(field.Transparent());
    EXPECT_EQ(field.top(), 30);
    EXPECT_FALSE(field.ScrollBar());
    EXPECT_EQ(field.Width(), 480);
    EXPECT_EQ(field.Link()->Action(), 77);
    // The data is stored as a length and then its characters: 0100 is 1, and 32 is the character
    // "2". The link's Id follows directly.
    EXPECT_EQ(field.Link()->Data(), QStringLiteral("2"));
    EXPECT_EQ(field.Link()->Id(), 4);

    // Reading alone would miss two places swapped in the same way on both sides, but the checks
    // above pin each value and this one pins the bytes.
    EXPECT_EQ(Written(field).toHex(), bytes.toHex());
}
