#include "platform/richtext/TextAttributes.h"
#include "platform/richtext/TextDecorations.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <algorithm>

#include "RtfFixtures.h"

using namespace platform::richtext;

// What the text's decorations draw where Qt draws nothing or the wrong thing.
// Each check compares two texts drawn on this machine, so the fonts at hand
// do not matter.
namespace {

constexpr int kWidth = 480;

QImage Draw(QTextDocument& doc)
{
    doc.setTextWidth(kWidth);
    const int height = int(doc.size().height()) + 1;
    QImage image(kWidth, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF clip(0, 0, kWidth, height);
    DrawCharacterShadows(painter, doc, clip);
    doc.drawContents(&painter, clip);
    DrawOverText(painter, doc, clip);
    return image;
}

// The strip left of a paragraph's text, where its list marker stands.
QImage MarkerOf(QTextDocument& doc, const QImage& drawn, const QString& text)
{
    const QTextBlock block = BlockWithText(doc, text);
    const QRect box = doc.documentLayout()->blockBoundingRect(block).toAlignedRect();
    const int textStart = box.left() + int(block.layout()->lineAt(0).naturalTextRect().left());
    return drawn.copy(QRect(0, box.top(), textStart, box.height()));
}

bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

QByteArray List(const char* words, const QList<const char*>& items)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n";
    for (const char* item : items)
        rtf += QByteArray("\\pard{\\*\\pn") + words + "}" + item + "\\par\r\n";
    return rtf + "}";
}

} // namespace

TEST(RtfDrawing, AListFromItsOwnStartShowsTheNumbersQtShowsFurtherDown)
{
    // "5." of a list that starts at 5 looks as the fifth item of one from 1.
    QTextDocument fromFive, fromOne;
    LoadRtf(fromFive, List("\\pnlvlbody\\pndec\\pnstart5{\\pntxta .}", {"Quinto", "Sesto"}));
    LoadRtf(fromOne, List("\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}", {"a", "b", "c", "d", "Quinto", "Sesto"}));
    const QImage five = Draw(fromFive), one = Draw(fromOne);
    for (const QString& item : {QStringLiteral("Quinto"), QStringLiteral("Sesto")}) {
        const QImage own = MarkerOf(fromFive, five, item);
        EXPECT_TRUE(HasInk(own)) << item.toStdString();
        EXPECT_EQ(own, MarkerOf(fromOne, one, item)) << item.toStdString();
    }
    EXPECT_NE(MarkerOf(fromFive, five, QStringLiteral("Quinto")), MarkerOf(fromOne, one, QStringLiteral("a")));
}

TEST(RtfDrawing, AListsOwnBulletTakesThePlaceOfTheRoundOne)
{
    QTextDocument own, round;
    LoadRtf(own, List("\\pnlvlblt{\\pntxtb\\u9658 ?}", {"Freccia"}));
    LoadRtf(round, List("\\pnlvlblt{\\pntxtb\\'b7}", {"Freccia"}));
    const QImage ownMarker = MarkerOf(own, Draw(own), QStringLiteral("Freccia"));
    EXPECT_TRUE(HasInk(ownMarker));
    EXPECT_NE(ownMarker, MarkerOf(round, Draw(round), QStringLiteral("Freccia")));
}

namespace {

int Ink(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 160;
    return dark;
}

QImage DrawRtf(const QByteArray& body)
{
    QTextDocument doc;
    LoadRtf(doc, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs40 " + body + "\\par}");
    return Draw(doc);
}

// The longest run of dark pixels on a row of the lower half of the picture,
// where underlines lie: long for a line, short for letters, dots and waves.
int LongestRunBelow(const QImage& image)
{
    int longest = 0;
    for (int y = image.height() / 2; y < image.height(); ++y)
        for (int x = 0, run = 0; x < image.width(); ++x) {
            run = qGray(image.pixel(x, y)) < 160 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    return longest;
}

} // namespace

TEST(RtfDrawing, UnderlinesAndStrikethroughsQtHasNoStyleFor)
{
    const int single = Ink(DrawRtf("{\\ul due parole}"));
    const int none = Ink(DrawRtf("due parole"));
    // Thick: more than one line's ink; words only: less, as the space has none.
    EXPECT_GT(Ink(DrawRtf("{\\ulth due parole}")), single);
    const int words = Ink(DrawRtf("{\\ulw due parole}"));
    EXPECT_LT(words, single);
    EXPECT_GT(words, none);
    // A double wave is two waves: no straight line under it.
    const QImage doubleWave = DrawRtf("{\\ululdbwave due parole}");
    EXPECT_GT(Ink(doubleWave), Ink(DrawRtf("{\\ulwave due parole}")));
    EXPECT_LT(LongestRunBelow(doubleWave), LongestRunBelow(DrawRtf("{\\uldb due parole}")) / 2);
    // A double strikethrough has two lines.
    EXPECT_GT(Ink(DrawRtf("{\\striked1 due parole}")), Ink(DrawRtf("{\\strike due parole}")));
}

TEST(RtfDrawing, TabLeadersFillTheSpaceBeforeTheirStop)
{
    const auto leader = [&](const char* word) {
        return DrawRtf(QByteArray("\\pard") + word + "\\tx5000 Voce\\tab 12");
    };
    const QImage blank = leader("");
    const char* const kinds[] = {"\\tldot", "\\tlmdot", "\\tlhyph", "\\tlul", "\\tlth", "\\tleq"};
    QList<QImage> drawn;
    for (const char* kind : kinds) {
        drawn.append(leader(kind));
        EXPECT_GT(Ink(drawn.last()), Ink(blank) + 20) << kind;
    }
    // Each kind looks its own.
    for (int i = 0; i < drawn.size(); ++i)
        for (int j = i + 1; j < drawn.size(); ++j)
            EXPECT_NE(drawn[i], drawn[j]) << kinds[i] << " " << kinds[j];
    // The thick line has more ink than the thin one, the dots are apart.
    EXPECT_GT(Ink(drawn[4]), Ink(drawn[3]));
    EXPECT_LT(LongestRunBelow(drawn[0]), LongestRunBelow(drawn[3]) / 4);
}
