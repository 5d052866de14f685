/*
 * Checks the text viewer that shows one language part of a text in play mode while tags and saving
 * still work on the whole text. The language filter is first tried alone on a QTextDocument; the
 * other tests load a file into a viewer on a stage, drive its text control directly and read the
 * saved file back. Play switches the mode on before it sets the language, so the filter finds play
 * mode already in force. Prompts are answered in advance, since Save asks while it runs.
 */
#include "runtime/MxWinText.h"

#include "tests/runtime/ViewerTestSupport.h"

#include "runtime/LanguageFilter.h"

#include "platform/core/Error.h"
#include "platform/richtext/ATX32.h"
#include "platform/core/UserPaths.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using runtime::MxWinText;
using platform::richtext::ATX32;

namespace {

// Two languages, hypertext tags 7 and 9, and named tag 3 in the Italian part.
const QByteArray kTwoLanguages =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n"
    "\\pard{\\f0\\fs20 [ITA]Vai al }{\\f0\\fs20{\\*\\atxhtag7}capitolo}{\\f0\\fs20  e al }"
    "{\\f0\\fs20{\\*\\atxntag3}punto}{\\f0\\fs20 .}\\par\n"
    "\\pard{\\f0\\fs20 [ING]Go to the }{\\f0\\fs20{\\*\\atxhtag9}chapter}{\\f0\\fs20 .}\\par\n}";

// Paragraphs come out joined by line feeds. Trimming drops the empty paragraph a closing \par can
// leave, so expected texts need no trailing break; blanks at either end therefore go unnoticed.
QString Shown(const MxWinText& viewer)
{
    return viewer.atxText()->document()->toPlainText().trimmed();
}

// A part runs from its marker to the next marker or to the end, and text before the first marker
// belongs to no language: code 2 turns "x[ING]one\ntwo" into "one\ntwo". An ordinary bracket such
// as [nota] does not end a part.
TEST(LanguageFilterTest, KeepsTheLanguagesPartAndUndoesInOneStep)
{
    using runtime::LanguageFilter::KeepLanguage;
    using runtime::LanguageFilter::Result;
    struct
    {
        const char* name;
        const char* text;
        int code;
        Result result;
        const char* left;
    } cases[] = {
        {"English", "[ITA]ciao[ING]hello", 2, Result::Kept, "hello"},
        {"Italian", "[ITA]ciao[ING]hello", 1, Result::Kept, "ciao"},
        {"French is missing", "[ITA]ciao[ING]hello", 3, Result::Missing, ""},
        {"no marker", "solo testo", 2, Result::NoMarkers, "solo testo"},
        {"a bracket that opens no marker", "[ITA]ciao [nota] mondo[ING]hello", 1, Result::Kept, "ciao [nota] mondo"},
        {"markers in small letters", "[ita]ciao[ing]hello", 2, Result::Kept, "hello"},
        {"the last part runs to the end", "x[ING]one\ntwo", 2, Result::Kept, "one\ntwo"},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        document.setPlainText(QString::fromUtf8(c.text));
        // The history is empty from here, so the single undo below can only take back what
        // KeepLanguage did.
        document.clearUndoRedoStacks();
        EXPECT_EQ(KeepLanguage(document, c.code), c.result) << c.name;
        EXPECT_EQ(document.toPlainText(), QString::fromUtf8(c.left)) << c.name;
        // NoMarkers leaves the document untouched, so there is nothing to undo. Missing is
        // included on purpose: it empties the document, and one undo must bring the whole text
        // back.
        if (c.result != Result::NoMarkers) {
            document.undo();
            EXPECT_EQ(document.toPlainText(), QString::fromUtf8(c.text)) << c.name;
        }
    }
}

class MxWinTextTest : public ViewerTest
{
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        // The stage is the parent and owns the viewer, so the fixture never deletes it.
        m_viewer = new MxWinText(&m_stage);
        m_viewer->setGeometry(10, 10, 400, 300);
        m_stage.show();
    }
    // Returns the path in the form the viewer was given, which is also what FileName() is compared
    // with.
    QString Load(const QString& name, const QByteArray& bytes)
    {
        const QString file = Write(name, bytes);
        m_viewer->setFileName(file);
        return file;
    }
    // Both the program and the viewer have a play mode and both are switched. setCountry comes
    // last because it applies the filter; language 0 gives play mode with the whole text.
    void Play(int language)
    {
        SetPlayMode(true);
        m_viewer->setPlayMode(true);
        m_viewer->setCountry(language);
    }
    // The point of the viewport over a character of the shown text.
    QPoint PointOf(int position) const
    {
        QTextCursor cursor(m_viewer->atxText()->document());
        cursor.setPosition(position);
        // The cursor's rectangle lies at the left edge of the character, so its centre is on the
        // border with the one before. Two pixels to the right put the point inside the character
        // asked for.
        return m_viewer->atxText()->cursorRect(cursor).center() + QPoint(2, 0);
    }

    // Reads null once the stage has destroyed the viewer, where a plain pointer would dangle.
    QPointer<MxWinText> m_viewer;
};

} // namespace

TEST_F(MxWinTextTest, PlayModeShowsTheLanguageWhileTagsAndSaveKeepTheWhole)
{
    const QString file = Load(QStringLiteral("testo.atx"), kTwoLanguages);
    // True for a text with markers even before a language is chosen; the text without markers
    // further down answers false even after setCountry.
    EXPECT_TRUE(m_viewer->CountryChanged());
    EXPECT_FALSE(m_viewer->Modified());
    EXPECT_EQ(m_viewer->FileName(), file);

    Play(2);
    EXPECT_EQ(Shown(*m_viewer), QStringLiteral("Go to the chapter."));
    EXPECT_TRUE(m_viewer->CountryChanged());
    EXPECT_FALSE(m_viewer->Modified());
    // Tags of the whole text, named tags and search of the shown one.
    EXPECT_TRUE(m_viewer->FindHTag(7));
    // Tag 9 is in the English part shown and 7 in the hidden Italian one, yet both are found. Tag
    // 5 is in neither part. Named tag 3 is in the Italian part, so it is not found until Italian
    // is shown.
    EXPECT_TRUE(m_viewer->FindHTag(9));
    EXPECT_FALSE(m_viewer->FindHTag(5));
    EXPECT_FALSE(m_viewer->FindNTag(3));
    // Capitals find the small letters because the last argument is false; a later test passes true
    // there and "Due" no longer matches "due".
    EXPECT_TRUE(m_viewer->SearchText(QStringLiteral("CHAPTER"), false, true, true, false));
    EXPECT_EQ(m_viewer->atxText()->SelText(), QStringLiteral("chapter"));
    EXPECT_FALSE(m_viewer->SearchText(QStringLiteral("capitolo"), false, true, true, false));
    // A search that finds nothing leaves the earlier selection in place.
    EXPECT_EQ(m_viewer->atxText()->SelText(), QStringLiteral("chapter"));

    // An unsaved change of the author survives the filter and is saved with
    // the whole text, never the part shown.
    m_viewer->atxText()->setDataChanged(true);
    m_viewer->setCountry(1);
    EXPECT_EQ(Shown(*m_viewer), QStringLiteral("Vai al capitolo e al punto."));
    EXPECT_TRUE(m_viewer->FindNTag(3));
    // Finding a named tag also selects its text, unlike FindHTag, which leaves the cursor where it
    // is.
    EXPECT_EQ(m_viewer->atxText()->SelText(), QStringLiteral("punto"));
    EXPECT_TRUE(m_viewer->Modified());
    ASSERT_TRUE(m_viewer->Save());
    EXPECT_FALSE(m_viewer->Modified());
    // Italian alone is on show at this point. Finding the English marker and its tag 9 in the file
    // proves that the whole text was written.
    const QByteArray saved = Read(QStringLiteral("testo.atx"));
    EXPECT_TRUE(saved.contains("[ITA]Vai al"));
    EXPECT_TRUE(saved.contains("[ING]Go to the"));
    EXPECT_TRUE(saved.contains("atxhtag9"));

    // Outside play mode the whole text comes back, unchanged.
    m_viewer->setPlayMode(false);
    // The language is set again after the mode has changed, and is ignored outside play mode: both
    // parts and their markers are shown.
    m_viewer->setCountry(1);
    EXPECT_EQ(Shown(*m_viewer), QStringLiteral("[ITA]Vai al capitolo e al punto.\n[ING]Go to the chapter."));
    EXPECT_FALSE(m_viewer->Modified());
}

TEST_F(MxWinTextTest, TextsWithoutMarkersAndLanguageZeroStayWhole)
{
    Load(QStringLiteral("testo.txt"), "[ITA]ciao[ING]hello");
    Play(3);
    // The text has markers but no part for language 3, so nothing is shown, not the whole text.
    // The following setCountry(0) applies no filter and does not bring the hidden parts back
    // either.
    EXPECT_EQ(Shown(*m_viewer), QString());
    m_viewer->setCountry(0);
    EXPECT_EQ(Shown(*m_viewer), QString()) << "language 0 leaves the text as it is";

    Load(QStringLiteral("semplice.txt"), "solo testo");
    // The viewer is still in play mode here, so it is the lack of markers that keeps the text
    // whole.
    m_viewer->setCountry(2);
    EXPECT_EQ(Shown(*m_viewer), QStringLiteral("solo testo"));
    EXPECT_FALSE(m_viewer->CountryChanged());
}

TEST_F(MxWinTextTest, TagsSaveAndReload)
{
    Load(QStringLiteral("testo.atx"), kTwoLanguages);
    m_viewer->setPlayMode(false);
    ATX32& atx = *m_viewer->atxText();
    // The whole text is shown, marker included: "[ITA]" fills positions 0 to 4, so "Vai" starts at
    // 5 and is 3 long.
    atx.setSelStart(5);
    atx.setSelLength(3);
    ASSERT_EQ(atx.SelText(), QStringLiteral("Vai"));
    EXPECT_TRUE(m_viewer->TextSelected());
    m_viewer->setHtag(12);
    EXPECT_EQ(m_viewer->htag(), 12);
    EXPECT_TRUE(m_viewer->Modified());
    ASSERT_TRUE(m_viewer->Save());
    EXPECT_FALSE(m_viewer->Modified());
    EXPECT_TRUE(Read(QStringLiteral("testo.atx")).contains("{\\*\\atxhtag12}Vai"));

    // A second viewer reads the saved file, so the tags must come from the disk and not from the
    // first viewer's memory. The new tag 12 must not have displaced 7.
    MxWinText other;
    other.setFileName(Suite(QStringLiteral("testo.atx")));
    EXPECT_TRUE(other.FindHTag(12));
    EXPECT_TRUE(other.FindHTag(7));
    // Looking up hypertext tags has not moved the cursor.
    EXPECT_EQ(other.atxText()->SelStart(), 0);
}

TEST_F(MxWinTextTest, SaveConvertsToAtxUnderTheNewName)
{
    const QString rtf = Load(QStringLiteral("nota.rtf"), "{\\rtf1\\ansi Una nota.\\par}");
    const QByteArray before = Read(QStringLiteral("nota.rtf"));
    m_viewer->atxText()->setDataChanged(true);
    // An .rtf file is saved as .atx beside it. The viewer takes over the new name, so a later Save
    // goes to the new file, and the source must keep its bytes.
    ASSERT_TRUE(m_viewer->Save(true));
    EXPECT_EQ(m_viewer->FileName(), Suite(QStringLiteral("nota.atx")));
    EXPECT_EQ(m_viewer->atxText()->TextFileType(), 2);
    EXPECT_TRUE(Read(QStringLiteral("nota.atx")).startsWith("{\\rtf1"));
    EXPECT_EQ(Read(QStringLiteral("nota.rtf")), before);
}

TEST_F(MxWinTextTest, FailedLoadAndReadOnlyFileRefuseToSave)
{
    // The length 8 is given because the literal contains zero bytes; without it the array would
    // end at the first of them.
    const QByteArray old = QByteArray("ATX\x1a\x02\x00\x00\x00", 8) + QByteArray(40, '\x07');
    const QString file = Write(QStringLiteral("vecchio.atx"), old);
    EXPECT_THROW(m_viewer->setFileName(file), platform::Error);
    EXPECT_TRUE(m_viewer->LoadFailed());
    EXPECT_EQ(Shown(*m_viewer), QString());
    // Even with a change to save, a failed load blocks Save: writing the empty text would destroy
    // a file that could not be read.
    m_viewer->atxText()->setDataChanged(true);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(m_viewer->Save());
    EXPECT_EQ(Prompts().Messages().value(0), QStringLiteral("Il file ") + platform::ShownPath(file)
                                                 + QStringLiteral(" non è stato caricato correttamente: il testo non viene salvato."));
    EXPECT_EQ(Read(QStringLiteral("vecchio.atx")), old);

    const QString text = Load(QStringLiteral("sola.txt"), "prima");
    // A good load clears the failure, so the refusal below has a different cause.
    EXPECT_FALSE(m_viewer->LoadFailed());
    // "prima" has 5 characters, so position 5 is its end and the text is appended.
    m_viewer->atxText()->setSelStart(5);
    m_viewer->atxText()->setSelText(QStringLiteral(" dopo"));
    ASSERT_TRUE(m_viewer->Modified());
    QFile::setPermissions(Host(QStringLiteral("sola.txt")), QFile::ReadOwner);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(m_viewer->Save());
    // Messages pile up over the whole test: 0 is the refusal after the failed load, 1 is this one.
    EXPECT_EQ(Prompts().Messages().value(1), QStringLiteral("Errore nel salvataggio del file: ") + platform::ShownPath(text)
                                                 + QStringLiteral(".\nErrore 70 (Il file è di sola lettura)."));
    EXPECT_EQ(Prompts().Asked().at(1).icon, platform::MsgIcon::Exclamation);
    // A failed save keeps the flag, so the change can still be saved later.
    EXPECT_TRUE(m_viewer->Modified());
    EXPECT_EQ(Read(QStringLiteral("sola.txt")), "prima");
}

TEST_F(MxWinTextTest, ClicksGiveTheTagUnderThePointerOnce)
{
    Load(QStringLiteral("testo.atx"), kTwoLanguages);
    Play(0);
    QWidget* viewport = m_viewer->atxText()->viewport();
    QSignalSpy clicks(m_viewer.data(), &MxWinText::Click);
    QSignalSpy doubles(m_viewer.data(), &MxWinText::DblClick);
    QSignalSpy downs(m_viewer.data(), &MxWinText::MouseDown);
    // "capitolo" starts at 12.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, PointOf(13));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(m_viewer->htag(), 7);
    ASSERT_EQ(downs.size(), 1);
    EXPECT_EQ(downs.at(0).at(0).toInt(), 1);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, PointOf(1));
    EXPECT_EQ(m_viewer->htag(), 0);

    // Press, release, press, double-click, release: one click.
    clicks.clear();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, PointOf(13));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, PointOf(13));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, PointOf(13));
    EXPECT_EQ(doubles.size(), 1);
    EXPECT_EQ(clicks.size(), 1) << "the release that ends a double-click is no click";
    // Only the release that ends the double-click is swallowed; the next plain click counts again.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, PointOf(13));
    EXPECT_EQ(clicks.size(), 2);
}

TEST_F(MxWinTextTest, KeysInPlayModeAndTheSearchBackwards)
{
    Load(QStringLiteral("testo.atx"), kTwoLanguages);
    Play(2);
    ATX32& atx = *m_viewer->atxText();
    // The filter's edit can be undone in one step on a bare document, so Ctrl+Z in the viewer must
    // be kept from reaching it.
    QTest::keyClick(&atx, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(*m_viewer), QStringLiteral("Go to the chapter.")) << "undo never brings the other parts";
    // Tab selects the next hypertext word, here the only one in the English part.
    QTest::keyClick(&atx, Qt::Key_Tab);
    EXPECT_EQ(atx.SelText(), QStringLiteral("chapter"));

    m_viewer->setCountry(0);
    m_viewer->setPlayMode(false);
    m_viewer->setCountry(0);
    // Backwards from after the end, then again before the match.
    Load(QStringLiteral("ripetuto.txt"), "uno due uno due");
    // In "uno due uno due" the word "due" stands at 4 and 12. The fourth argument is false for a
    // backward search, which finds 12 first and then 4.
    ASSERT_TRUE(m_viewer->SearchText(QStringLiteral("due"), false, true, false, true));
    EXPECT_EQ(atx.SelStart(), 12);
    ASSERT_TRUE(m_viewer->SearchText(QStringLiteral("due"), true, false, false, true));
    EXPECT_EQ(atx.SelStart(), 4);
    EXPECT_FALSE(m_viewer->SearchText(QStringLiteral("Due"), true, false, false, true));
    EXPECT_EQ(atx.SelStart(), 4);
    EXPECT_EQ(atx.SelLength(), 3);
    // Forwards again from the match at 4, so "uno" is found at 8 and not at 0.
    ASSERT_TRUE(m_viewer->SearchText(QStringLiteral("uno"), true, false, true, false));
    EXPECT_EQ(atx.SelStart(), 8);
}

TEST_F(MxWinTextTest, LayoutWrapsInsideTheFrameAndKeepsModified)
{
    Load(QStringLiteral("testo.txt"), "testo");
    ATX32& atx = *m_viewer->atxText();
    m_viewer->setScrollBars(1);
    EXPECT_EQ(atx.ScrollBarVert(), 1);
    EXPECT_EQ(atx.ScrollBarHorz(), 2);
    // The wrapping width follows the control's own width: at 380 it would be 380 * 15 - 200 =
    // 5500, and with code 3 below 5300.
    EXPECT_EQ(atx.DocWidth(), atx.width() * 15 - 200);
    m_viewer->setScrollBars(3);
    EXPECT_EQ(atx.DocWidth(), atx.width() * 15 - 400);
    m_viewer->setScrollBars(9);
    EXPECT_EQ(atx.ScrollBarVert(), 2) << "another code only lays out";

    // A resize lays the text out again, which must not count as an edit. Both flag values are
    // tried, so code that forced either one would fail.
    atx.setDataChanged(true);
    m_viewer->resize(300, 200);
    EXPECT_TRUE(m_viewer->Modified());
    atx.setDataChanged(false);
    m_viewer->resize(320, 220);
    EXPECT_FALSE(m_viewer->Modified());
}
