/*
 * Checks that underline kinds and colours, capitals and strikethrough survive the trip from RTF
 * into a QTextDocument and back. The first three tests hand a check to CheckBothWays, which runs
 * it on the fixture as read and again on what the writer made of it; two of them also search the
 * written RTF for exact control words. The last test works on the ATX32 control instead, changing
 * a selected word through its underline code.
 */
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TextAttributes.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "RtfFixtures.h"
#include "TestPrint.h"

using namespace platform::richtext;

// Character formats of texts written by word processors: underline colours
// and kinds, small capitals, double strikethrough.

TEST(RtfCharacters, UnderlineColoursHoldForTheirGroupOnly)
{
    // Runs once per document, and the first is written out after its check, so a check must only
    // read; a change here would reach the second pass.
    CheckBothWays("underlines.rtf", [](QTextDocument& doc) {
        // The colour Qt draws: none for the text's own.
        struct Case { const char* word; int code; QColor drawn; };
        // The third argument is the colour code, and the drawn colour is held apart from it:
        // "nero" and "scuro" both have code 0, and only the QColor tells them apart.
        const Case cases[] = {
            {"rosso", MakeUnderline(1, 0, 12), QColor(255, 0, 0)},
            {"nero", MakeUnderline(1, 0, 0), QColor()}, // after a red one in another group
            {"blu", MakeUnderline(1, 0, 9), QColor(0, 0, 255)}, // the colour given before the underline
            {"scuro", MakeUnderline(1, 0, 0), QColor(10, 20, 30)}, // none of the base colours
        };
        for (const Case& c : cases) {
            // Finds the first occurrence of the word, so no case word may appear earlier in the
            // fixture, even inside a longer one.
            const QTextCharFormat f = FormatAt(doc, QLatin1String(c.word));
            EXPECT_EQ(Underline(f), c.code) << c.word;
            if (c.drawn.isValid())
                EXPECT_EQ(f.underlineColor(), c.drawn) << c.word;
            else
                EXPECT_FALSE(f.hasProperty(QTextFormat::TextUnderlineColor)) << c.word;
        }
    });
    // An underline of automatic colour says so, so no reader carries a colour into it.
    QTextDocument doc;
    LoadRtf(doc, RichTextFixture("underlines.rtf"));
    const QByteArray rtf = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
    EXPECT_TRUE(rtf.contains("\\ul\\ulc0 nero}")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\ul\\ulc12 rosso}"));
}

TEST(RtfCharacters, UnderlineKindsAreKeptAndDrawnWhereQtCan)
{
    CheckBothWays("underlines.rtf", [](QTextDocument& doc) {
        struct Case { const char* word; int code; int variant; QTextCharFormat::UnderlineStyle drawn; };
        // The code alone is ambiguous: "onda", "pesante", "spessa" and "parole" share
        // MakeUnderline(1, 0, 0) and differ by variant. Variants combine as bits, so the whole
        // value is compared.
        const Case cases[] = {
            {"onda", MakeUnderline(1, 0, 0), UnderlineWave, QTextCharFormat::WaveUnderline},
            // Thick lines, lines under words only and double waves are the decorations' own.
            {"doppia", MakeUnderline(1, 1, 0), UnderlineWave, QTextCharFormat::NoUnderline},
            {"pesante", MakeUnderline(1, 0, 0), UnderlineWave | UnderlineThick, QTextCharFormat::NoUnderline},
            {"spessa", MakeUnderline(1, 0, 0), UnderlineThick, QTextCharFormat::NoUnderline},
            {"parole", MakeUnderline(1, 0, 0), UnderlineWordsOnly, QTextCharFormat::NoUnderline},
            {"punti", MakeUnderline(3, 0, 0), UnderlineThick, QTextCharFormat::NoUnderline},
            {"lunghi", MakeUnderline(2, 0, 0), UnderlineLongDash, QTextCharFormat::DashUnderline},
        };
        for (const Case& c : cases) {
            const QTextCharFormat f = FormatAt(doc, QLatin1String(c.word));
            EXPECT_EQ(Underline(f), c.code) << c.word;
            EXPECT_EQ(UnderlineVariantOf(f), c.variant) << c.word;
            EXPECT_EQ(f.underlineStyle(), c.drawn) << c.word;
        }
    });
    QTextDocument doc;
    LoadRtf(doc, RichTextFixture("underlines.rtf"));
    const QByteArray rtf = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
    for (const char* words : {"\\ulwave\\ulc0 onda", "\\ululdbwave\\ulc0 doppia", "\\ulhwave\\ulc0 pesante",
                              "\\ulth\\ulc0 spessa", "\\ulw\\ulc0 parole", "\\ulthd\\ulc0 punti",
                              "\\ulldash\\ulc0 lunghi"})
        EXPECT_TRUE(rtf.contains(words)) << words;
}

TEST(RtfCharacters, SmallCapitalsAndDoubleStrikethrough)
{
    CheckBothWays("underlines.rtf", [](QTextDocument& doc) {
        EXPECT_EQ(FormatAt(doc, QStringLiteral("Maiuscoletto")).fontCapitalization(), QFont::SmallCaps);
        EXPECT_EQ(FormatAt(doc, QStringLiteral("tutte")).fontCapitalization(), QFont::AllUppercase);
        // Both strikethroughs set Qt's strike-out flag; only the DoubleStrike property separates
        // them.
        const QTextCharFormat twice = FormatAt(doc, QStringLiteral("doppio"));
        EXPECT_TRUE(twice.fontStrikeOut());
        EXPECT_TRUE(twice.boolProperty(DoubleStrike));
        const QTextCharFormat once = FormatAt(doc, QStringLiteral("singolo"));
        EXPECT_TRUE(once.fontStrikeOut());
        EXPECT_FALSE(once.boolProperty(DoubleStrike));
        EXPECT_EQ(once.fontCapitalization(), QFont::MixedCase);
    });
}

TEST(RtfCharacters, TheControlsUnderlineCodeKeepsOrReplacesTheKind)
{
    ATX32 control;
    control.InsertRtf(QStringLiteral("{\\ulwave onda}"));
    control.setSelStart(0);
    // Four characters cover all of "onda"; the calls below act on this selection.
    control.setSelLength(4);
    // The code does not show the wave, so the checks below look at the character format as well.
    EXPECT_EQ(control.FontUnder(), MAKE_UNDERLINE(1, 0, 0));
    // The same code again keeps the wave; another kind is a plain one.
    control.setFontUnder(MAKE_UNDERLINE(1, 0, 0));
    EXPECT_EQ(control.textCursor().charFormat().underlineStyle(), QTextCharFormat::WaveUnderline);
    control.setFontUnder(MAKE_UNDERLINE(2, 0, 4));
    EXPECT_EQ(control.FontUnder(), MAKE_UNDERLINE(2, 0, 4));
    EXPECT_EQ(UnderlineVariantOf(control.textCursor().charFormat()), 0);
    // The same code as the first call, but the dashed kind set in between has cleared the wave, so
    // a single line results.
    control.setFontUnder(MAKE_UNDERLINE(1, 0, 0));
    EXPECT_EQ(control.textCursor().charFormat().underlineStyle(), QTextCharFormat::SingleUnderline);
}
