// MxTextField: the four boxes, what moves between them, keys and events.
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include "controls/MxTextField.h"
#include "platform/ui/SystemColours.h"
#include "controls/PropertyBag.h"
#include "tests/controls/ControlsTestSupport.h"

using mx3d::MxTextField;
using mx3d::PropertyBag;

namespace {

// A text field on a shown form is driven by setters and simulated keys, and judged by Text(), its
// signals and the one of four inner boxes in use. In the box names the digit after S is 1 with
// scroll bars, the digit after A is 1 for right alignment; changing either property moves text,
// colours and font to another box. setText() updates Text() and raises Change at once, but the box
// takes the text later: on ActiveTextBox(), when used or drawn, or when posted events run. A test
// reading a box must cause one of these first.
class TextFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        field = new MxTextField(&form);
        field->setGeometry(0, 0, 120, 60);
        QObject::connect(field, &MxTextField::Change, [this] { ++changes; });
        form.resize(200, 100);
        form.show();
    }

    QPlainTextEdit* Box(const char* name) const
    {
        return field->findChild<QPlainTextEdit*>(QString::fromLatin1(name));
    }

    QStringList VisibleBoxes() const
    {
        // Visibility is taken relative to the field, so the answer does not depend on the form
        // being on screen. One name is expected, that of the box in use.
        QStringList names;
        for (auto* box : field->findChildren<QPlainTextEdit*>())
            if (box->isVisibleTo(field))
                names << box->objectName();
        return names;
    }

    QWidget form;
    MxTextField* field = nullptr;
    int changes = 0;
};

TEST_F(TextFieldTest, NewFieldShowsItsInitialValuesAtOnce)
{
    // Nothing but the geometry has been set so far, so the colours, font and size checked here are
    // the field's own starting values.
    QPlainTextEdit* box = field->ActiveTextBox();
    EXPECT_EQ(box->objectName(), QStringLiteral("txtFieldS0A0"));
    EXPECT_EQ(VisibleBoxes(), QStringList({"txtFieldS0A0"}));
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(box->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(box->font().pointSize(), 8);
    EXPECT_EQ(box->geometry(), QRect(0, 0, 120, 60));
}

TEST_F(TextFieldTest, SwitchingBoxCarriesTextColoursAndFont)
{
    field->setText(QStringLiteral("Mario\r\nRossi"));
    field->setBackColor(0x00336699);
    field->setForeColor(0x8000000F);
    // FontName() keeps the spaces, while the font itself gets the trimmed name.
    field->setFontName(QStringLiteral("  Courier New "));
    field->setFontSize(12);
    field->setFontBold(true);
    field->setFontItalic(true);
    field->setFontUnderline(true);
    field->setFontStrikethru(true);
    // setText() above has already raised Change. The reset leaves just what the switch of boxes
    // raises.
    changes = 0;

    field->setScrollBars(true);
    QPlainTextEdit* box = field->ActiveTextBox();
    EXPECT_EQ(box->objectName(), QStringLiteral("txtFieldS1A0"));
    EXPECT_EQ(VisibleBoxes(), QStringList({"txtFieldS1A0"}));
    EXPECT_EQ(box->geometry(), QRect(0, 0, 120, 60));
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The box parts lines with a line feed, while Text() gives the CR LF pair back.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Mario\nRossi"));
    EXPECT_EQ(field->Text(), QStringLiteral("Mario\r\nRossi"));
    EXPECT_EQ(changes, 1) << "the new box's text changed";
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0x99, 0x66, 0x33));
    // The system colour of the button face, as the suite's one table gives it.
    EXPECT_EQ(box->palette().color(QPalette::Text), platform::SystemColour(15, QApplication::palette()));
    EXPECT_EQ(box->font().family(), QStringLiteral("Courier New")) << "trimmed";
    EXPECT_EQ(field->FontName(), QStringLiteral("  Courier New "));
    EXPECT_EQ(box->font().pointSize(), 12);
    EXPECT_TRUE(box->font().bold() && box->font().italic() && box->font().underline()
                && box->font().strikeOut());

    // The same value again changes nothing.
    field->setScrollBars(true);
    EXPECT_EQ(field->ActiveTextBox(), box);
    EXPECT_EQ(changes, 1);

    // Scroll bars stay on, so the field goes from S1A0 to S1A1 and, once they are off, to S0A1.
    // The font has to survive these moves as well as the first one.
    field->setAlignment(mx3d::mxtRightAlignment);
    box = field->ActiveTextBox();
    EXPECT_EQ(box->objectName(), QStringLiteral("txtFieldS1A1"));
    EXPECT_EQ(box->document()->defaultTextOption().alignment(), Qt::AlignRight);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Mario\nRossi"));
    field->setScrollBars(false);
    EXPECT_EQ(field->ActiveTextBox()->objectName(), QStringLiteral("txtFieldS0A1"));
    EXPECT_EQ(field->ActiveTextBox()->font().family(), QStringLiteral("Courier New"));

    // An alignment outside the list is kept and leaves the box.
    field->setAlignment(5);
    EXPECT_EQ(field->Alignment(), 5);
    EXPECT_EQ(field->ActiveTextBox()->objectName(), QStringLiteral("txtFieldS0A1"));
}

TEST_F(TextFieldTest, EnterAndTabFilteredAfterTheHostSawThem)
{
    std::vector<int> seen;
    // The host gets the key by reference before the field decides whether to keep it. That is why
    // 13 and 9 are recorded although neither changes the text.
    QObject::connect(field, &MxTextField::KeyPress, [&](qint16& key) { seen.push_back(key); });
    QPlainTextEdit* box = field->ActiveTextBox();
    QTest::keyClicks(box, QStringLiteral("ab"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(field->Text(), QStringLiteral("ab"));
    EXPECT_EQ(seen, (std::vector<int>{'a', 'b', 13, 9}));

    field->setScrollBars(true);
    box = field->ActiveTextBox();
    // The text was moved into this box with the caret at its start. Without this step Enter and c
    // would land in front of ab.
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::keyClicks(box, QStringLiteral("c"));
    // With scroll bars Enter makes a new line, but Tab is still dropped.
    EXPECT_EQ(field->Text(), QStringLiteral("ab\r\nc"));
}

TEST_F(TextFieldTest, HostMayChangeOrDropTheKey)
{
    QObject::connect(field, &MxTextField::KeyPress, [](qint16& key) {
        // The test for x must come first, as x also lies between a and z. A key set to 0 is
        // dropped; the others lose 32, so a, 97, becomes A, 65.
        if (key == 'x')
            key = 0;
        else if (key >= 'a' && key <= 'z')
            key = qint16(key - 32);
    });
    QTest::keyClicks(field->ActiveTextBox(), QStringLiteral("axb"));
    EXPECT_EQ(field->Text(), QStringLiteral("AB"));
}

TEST_F(TextFieldTest, TypingUpdatesTextAndRaisesChange)
{
    QTest::keyClicks(field->ActiveTextBox(), QStringLiteral("S"));
    // The event carries the accented letter as its text, which must reach Text() unchanged and
    // count as one Change.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Igrave, Qt::NoModifier, QStringLiteral("ì"));
    QApplication::sendEvent(field->ActiveTextBox(), &accented);
    EXPECT_EQ(field->Text(), QStringLiteral("Sì"));
    EXPECT_EQ(changes, 2);
    field->setText(QStringLiteral("Sì"));
    EXPECT_EQ(changes, 2) << "the same text raises no Change";
}

// Texts set by the program: the value and Change at once, the box taking
// the last one when it is used, drawn or the event loop turns.
TEST_F(TextFieldTest, TextsSetInARowReachTheBoxOnce)
{
    // Fetched by name, because ActiveTextBox() would hand a waiting text to the box and spoil the
    // count of edits below.
    QPlainTextEdit* box = Box("txtFieldS0A0");
    // The revision grows when the document is edited, so the same number after the loop shows that
    // none of the 50 texts has touched the box.
    const int revision = box->document()->revision();
    for (int i = 1; i <= 50; ++i)
        field->setText(QStringLiteral("Scheda %1").arg(i));
    EXPECT_EQ(field->Text(), QStringLiteral("Scheda 50"));
    EXPECT_EQ(changes, 50);
    EXPECT_EQ(box->document()->revision(), revision) << "no text laid out yet";
    // Delivers what was posted to the field, so the last text reaches the box without a running
    // event loop.
    QCoreApplication::sendPostedEvents(field);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Scheda 50"));

    // The same text again touches nothing.
    const int settled = box->document()->revision();
    field->setText(QStringLiteral("Scheda 50"));
    QCoreApplication::sendPostedEvents(field);
    EXPECT_EQ(box->document()->revision(), settled);
    EXPECT_EQ(changes, 50);

    // A key typed into the box lands in the text just set (the caret at its
    // start, as a new text puts it).
    field->setText(QStringLiteral("ab"));
    // Nothing hands the text over before the key, so the box must take ab first; otherwise x would
    // land in the old text.
    QTest::keyClicks(box, QStringLiteral("x"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("xab"));
    EXPECT_EQ(field->Text(), QStringLiteral("xab"));
}

// A text set after typing is a new start: what was typed is not undone into
// it, and the box shows its beginning however far it was scrolled.
TEST_F(TextFieldTest, ASetTextLeavesNothingToUndo)
{
    // Thirty lines, each wider than the 120 pixel field, overflow the box whether they wrap or
    // not.
    const auto lines = [](const QString& word) {
        QString text;
        for (int i = 1; i <= 30; ++i)
            text += QStringLiteral("%1 %2 con parole in più per una riga lunga\r\n").arg(word).arg(i);
        return text;
    };
    for (const bool scrollBars : {false, true}) {
        field->setScrollBars(scrollBars);
        field->setText(lines(QStringLiteral("riga")));
        QPlainTextEdit* box = field->ActiveTextBox();
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, QStringLiteral("x"));
        // Makes sure the box really is scrolled, by whichever bar it uses. Otherwise the checks
        // for 0 below would prove nothing.
        ASSERT_GT(box->verticalScrollBar()->value() + box->horizontalScrollBar()->value(), 0);
        field->setText(lines(QStringLiteral("voce")));
        // Called for its effect: it hands the waiting text to the box.
        field->ActiveTextBox();
        EXPECT_FALSE(box->document()->isUndoAvailable());
        // This must leave the new text alone and not bring back the old one with the typed x.
        box->undo();
        EXPECT_EQ(field->Text(), lines(QStringLiteral("voce")));
        EXPECT_EQ(box->textCursor().position(), 0);
        EXPECT_EQ(box->verticalScrollBar()->value(), 0);
        EXPECT_EQ(box->horizontalScrollBar()->value(), 0);
    }
}

TEST_F(TextFieldTest, FieldDrawnRightAfterSetTextShowsIt)
{
    MxTextField* other = new MxTextField(&form);
    other->setGeometry(0, 0, 120, 60);
    other->hide();
    const QImage empty = field->grab().toImage();
    other->setText(QStringLiteral("Mario Rossi"));
    // The reference field takes its text through ActiveTextBox() before it is grabbed.
    other->ActiveTextBox();
    other->show();
    const QImage expected = other->grab().toImage();
    other->hide();

    field->setText(QStringLiteral("Mario Rossi"));
    // Neither ActiveTextBox() nor the event loop comes between setText() and this grab, so drawing
    // itself must bring the text into the box.
    const QImage drawn = field->grab().toImage();
    // Rules out that the two fields match just because both are blank.
    EXPECT_NE(drawn, empty);
    EXPECT_EQ(drawn, expected);
}

// Stepping through records gives a field one text after another: each is
// drawn as a field that was given only that text draws it, in each of the
// four boxes, with or without the focus and its caret, one line or many,
// short or past the box's edge (wrapped, or scrolled to the caret).
TEST_F(TextFieldTest, ATextGivenAfterOthersIsDrawnAsWhenGivenAlone)
{
    const QString longLine = QStringLiteral("Via della Scala, numero civico 1234, scala B, interno 56, Firenze");
    QString manyLines;
    for (int i = 1; i <= 12; ++i)
        manyLines += QStringLiteral("Riga %1 di una nota\r\n").arg(i);
    // A memo too long to keep its shapes, then short texts again.
    const QString memo = manyLines.repeated(100);
    // The order matters: empty follows twelve lines and a short name follows the memo of 1200, so
    // remains of a longer text would show.
    const QStringList texts = {QStringLiteral("Anna"), longLine, manyLines, QString(), memo, QStringLiteral("Bruno")};
    for (const int alignment : {mx3d::mxtLeftAlignment, mx3d::mxtRightAlignment}) {
        for (const bool scrollBars : {false, true}) {
            for (const bool focused : {false, true}) {
                SCOPED_TRACE(testing::Message() << "alignment " << alignment << " scroll bars " << scrollBars
                                                << " focused " << focused);
                field->setAlignment(alignment);
                field->setScrollBars(scrollBars);
                for (const QString& text : texts) {
                    SCOPED_TRACE(text.left(20).toStdString());
                    // Takes both fields through the same steps, so that a difference in the images
                    // points to the texts the first field held before.
                    const auto drawn = [&](MxTextField* shown) {
                        shown->setText(text);
                        shown->show();
                        if (focused)
                            shown->ActiveTextBox()->setFocus();
                        // Without a receiver this delivers the posted events of all objects, so
                        // waiting texts and layout settle before the grab.
                        QCoreApplication::sendPostedEvents();
                        const QImage image = shown->grab().toImage();
                        shown->clearFocus();
                        return image;
                    };
                    const QImage shown = drawn(field);
                    // Both fields share one place on the form, so the first is hidden while the
                    // second is drawn. The lambda shows it again for the next text.
                    field->hide();
                    auto* alone = new MxTextField(&form);
                    alone->setGeometry(field->geometry());
                    alone->setAlignment(alignment);
                    alone->setScrollBars(scrollBars);
                    EXPECT_EQ(shown, drawn(alone));
                    // The form would keep it until the test ends, and the loops make 48 of them: 2
                    // alignments, 2 scroll bar states, 2 focus states and 6 texts.
                    delete alone;
                }
            }
        }
    }
}

TEST_F(TextFieldTest, LineBreaksOfAGivenText)
{
    // A lone CR, a lone LF and the two Unicode separators become CR LF in Text() and a line feed
    // in the box. The no-break space is kept in Text(), while the plain text of the box shows it
    // as an ordinary space.
    const struct {
        const char16_t* given;
        const char16_t* text;
        const char16_t* box;
    } cases[] = {
        {u"a\r\nb", u"a\r\nb", u"a\nb"},
        {u"a\nb", u"a\r\nb", u"a\nb"},
        {u"a\rb\r\n", u"a\r\nb\r\n", u"a\nb\n"},
        {u"a\u2029b\u2028c", u"a\r\nb\r\nc", u"a\nb\nc"},
        {u"a\u00a0b", u"a\u00a0b", u"a b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.given).toStdString());
        // The first two cases end in the same text, so without clearing in between the second
        // setText() could change nothing and the case would prove nothing.
        field->setText(QString());
        field->setText(QString::fromUtf16(c.given));
        EXPECT_EQ(field->Text(), QString::fromUtf16(c.text));
        EXPECT_EQ(field->ActiveTextBox()->toPlainText(), QString::fromUtf16(c.box));
    }
}

TEST_F(TextFieldTest, ClickAndSelectControlText)
{
    int clicks = 0;
    QObject::connect(field, &MxTextField::Click, [&] { ++clicks; });
    // A scrolling Qt widget gets its mouse events through its viewport, so the click goes there.
    QTest::mouseClick(field->ActiveTextBox()->viewport(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    field->setText(QStringLiteral("risposta"));
    // The box has not been asked for since the text was set, so selecting must cover the new text
    // and not the old content.
    field->SelectControlText();
    EXPECT_EQ(field->ActiveTextBox()->textCursor().selectedText(), QStringLiteral("risposta"));
    field->setText(QString());
    field->SelectControlText();
    EXPECT_TRUE(field->ActiveTextBox()->textCursor().selectedText().isEmpty());
}

TEST_F(TextFieldTest, OnlyEnabledIsSavedAndNotified)
{
    QStringList notices;
    QObject::connect(field, &MxTextField::PropertyChanged, [&](const QString& name) { notices << name; });
    field->setText(QStringLiteral("x"));
    field->setFontBold(true);
    field->setScrollBars(true);
    PropertyBag bag;
    field->WriteProperties(bag);
    // Text, bold and scroll bars were changed above, yet none of them is stored or announced.
    EXPECT_EQ(bag.Count(), 0);
    EXPECT_TRUE(notices.isEmpty());

    field->setEnabled(false);
    EXPECT_EQ(notices, QStringList({"Enabled"}));
    field->WriteProperties(bag);
    EXPECT_EQ(bag.Names(), QStringList({"Enabled"}));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Enabled")).value<qint16>(), 0);

    MxTextField loaded(&form);
    loaded.ReadProperties(bag);
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_FALSE(loaded.ScrollBars());
    EXPECT_EQ(loaded.Text(), QString());
    QTest::keyClicks(loaded.ActiveTextBox(), QStringLiteral("no"));
    EXPECT_EQ(loaded.Text(), QString()) << "a disabled field takes no input";
}

TEST_F(TextFieldTest, ControlArrayMembers)
{
    field->setWhatsThisHelpID(17);
    field->setIndex(3);
    field->setHeight(600);
    EXPECT_EQ(field->WhatsThisHelpID(), 17);
    EXPECT_EQ(field->Index(), 3);
    // The number in brackets in the object name takes precedence over the index 3 set before.
    field->setObjectName(QStringLiteral("mxtTextField(12)"));
    EXPECT_EQ(field->Index(), 12) << "an element of a numbered set";
    // 600 twips at 15 to the pixel make 40, and the box in use follows the field.
    EXPECT_EQ(field->height(), 40);
    EXPECT_EQ(field->ActiveTextBox()->height(), 40);
    field->hide();
    EXPECT_FALSE(field->Visible());
}

} // namespace
