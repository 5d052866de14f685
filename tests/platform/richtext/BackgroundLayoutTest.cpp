#include "platform/core/HostPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/BackgroundLayout.h"
#include "platform/richtext/TextFile.h"

#include "tests/support/EventWait.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace platform::richtext;

namespace {

// A text of about 700,000 characters in paragraphs of a few lines each, the
// paragraph number written into each so that a search finds the last one.
QString LongTextFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("lungo.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    const QByteArray words = "Il testo lungo scorre nella finestra mentre si scrive ancora qualcosa. ";
    for (int paragraph = 0; paragraph < 2400; ++paragraph)
        file.write("Paragrafo " + QByteArray::number(paragraph) + ": " + words.repeated(4) + "\r\n");
    return platform::SuitePath(path);
}

void Load(ATX32& control, const QString& path)
{
    control.setTextFileType(TypeTxt);
    control.setFileName(path);
    control.LoadFile();
}

// Opens the text in a shown control that lays out one piece per turn; its
// background layout.
BackgroundLayout* OpenShown(ATX32& control, const QString& path)
{
    control.resize(400, 300);
    control.show();
    auto* background = control.findChild<BackgroundLayout*>();
    if (background)
        background->setTurnMilliseconds(0);
    Load(control, path);
    return background;
}

// Characters of the paragraphs that have their lines.
int LaidOutCharacters(const QTextDocument& document)
{
    int characters = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.layout() && block.layout()->lineCount() > 0)
            characters += block.length();
    return characters;
}

bool LastLaidOut(const QTextDocument& document)
{
    const QTextBlock last = document.lastBlock();
    return last.layout() && last.layout()->lineCount() > 0;
}

// Lets events run until the condition holds; false when it never does.
bool WaitFor(const std::function<bool()>& done)
{
    const QDeadlineTimer end(testsupport::kEventWaitMilliseconds);
    while (!done() && !end.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return done();
}

// What a layout of the whole text in one go gives.
struct WholeLayout
{
    QRectF lastParagraph;
    int pages = 0;
    int pageOfPosition = 0;
};

WholeLayout LaidOutAtOnce(const QString& path, int docWidth, const QString& typedFirst, int position)
{
    ATX32 reference;
    reference.resize(400, 300);
    Load(reference, path);
    reference.setDocWidth(docWidth);
    reference.document()->documentLayout()->documentSize();
    reference.setSelText(typedFirst);
    WholeLayout whole;
    whole.lastParagraph = reference.document()->documentLayout()->blockBoundingRect(reference.document()->lastBlock());
    whole.pages = reference.PageCount();
    reference.setSelStart(position);
    whole.pageOfPosition = reference.PageNumber();
    return whole;
}

int PositionOf(const ATX32& control, const QString& words)
{
    return int(control.toPlainText().indexOf(words));
}

} // namespace

// A long text shows at once and is laid out a piece per turn of the event
// loop, never in one long step, so a key typed meanwhile is handled at once;
// it ends where a layout in one go ends.
TEST(BackgroundLayout, LongTextIsLaidOutInSmallPiecesBetweenEvents)
{
    QTemporaryDir dir;
    const QString path = LongTextFile(dir);
    ASSERT_FALSE(path.isEmpty());
    ATX32 control;
    BackgroundLayout* background = OpenShown(control, path);
    ASSERT_NE(background, nullptr);
    const QTextDocument& text = *control.document();
    const int length = text.characterCount();
    ASSERT_GT(length, 600000);

    int before = LaidOutCharacters(text);
    int largest = 0;
    int turns = 0;
    bool typed = false;
    const QDeadlineTimer end(testsupport::kEventWaitMilliseconds);
    while (!LastLaidOut(text) && !end.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const int now = LaidOutCharacters(text);
        largest = std::max(largest, now - before);
        before = now;
        ++turns;
        if (!typed && turns == 3) {
            // Typed at the top while the rest is still to be laid out; then
            // the caret goes near the end and shows there.
            EXPECT_TRUE(background->Busy());
            control.setSelStart(0);
            control.setSelText(QStringLiteral("X"));
            typed = true;
            const int near = PositionOf(control, QStringLiteral("Paragrafo 2398:"));
            control.setSelStart(near);
            const QTextBlock caret = text.findBlock(near);
            EXPECT_GT(caret.layout()->lineCount(), 0);
            EXPECT_TRUE(control.viewport()->rect().contains(control.cursorRect().center()));
            EXPECT_EQ(control.PageNumber(),
                      LaidOutAtOnce(path, control.DocWidth(), QStringLiteral("X"), near).pageOfPosition);
            before = LaidOutCharacters(text);
        }
    }
    ASSERT_TRUE(LastLaidOut(text));
    // The layout's own steps grow to hundreds of thousands of characters.
    EXPECT_LT(largest, 60000) << "largest piece laid out in one turn";
    EXPECT_TRUE(control.toPlainText().startsWith(QStringLiteral("XParagrafo 0:")));
    EXPECT_TRUE(WaitFor([&] { return !background->Busy(); }));
    const WholeLayout whole = LaidOutAtOnce(path, control.DocWidth(), QStringLiteral("X"), 0);
    EXPECT_EQ(control.document()->documentLayout()->blockBoundingRect(text.lastBlock()), whole.lastParagraph);
    EXPECT_EQ(control.PageCount(), whole.pages);
}

// What reads the layout while the rest is still to be laid out reads it
// right: the page count, the page of the last paragraph and a search's hit
// near the end; a new width lays the text out again from the top.
TEST(BackgroundLayout, PagesSearchAndWidthWhileLayingOut)
{
    QTemporaryDir dir;
    const QString path = LongTextFile(dir);
    ASSERT_FALSE(path.isEmpty());
    int hit = 0, width = 0;
    {
        ATX32 probe;
        Load(probe, path);
        hit = PositionOf(probe, QStringLiteral("Paragrafo 2398:"));
        width = probe.DocWidth();
    }
    ASSERT_GT(hit, 0);
    const WholeLayout whole = LaidOutAtOnce(path, width, QString(), hit);
    ASSERT_GT(whole.pages, 20);

    ATX32 control;
    BackgroundLayout* background = OpenShown(control, path);
    ASSERT_NE(background, nullptr);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    ASSERT_FALSE(LastLaidOut(*control.document()));
    EXPECT_EQ(control.PageCount(), whole.pages);

    ATX32 searched;
    ASSERT_NE(OpenShown(searched, path), nullptr);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    ASSERT_FALSE(LastLaidOut(*searched.document()));
    searched.setSelStart(hit);
    EXPECT_EQ(searched.PageNumber(), whole.pageOfPosition);
    searched.setSelLength(15);
    searched.ensureCursorVisible();
    EXPECT_EQ(searched.SelText(), QStringLiteral("Paragrafo 2398:"));
    const QRect caret = searched.cursorRect();
    EXPECT_TRUE(searched.viewport()->rect().contains(caret.center()));

    // Half-way, a wider text starts over and still ends as a layout in one go.
    EXPECT_TRUE(WaitFor([&] { return LaidOutCharacters(*searched.document()) > 200000; }));
    const int wider = searched.DocWidth() * 3 / 2;
    searched.setDocWidth(wider);
    EXPECT_TRUE(WaitFor([&] { return !searched.findChild<BackgroundLayout*>()->Busy()
                                     && LastLaidOut(*searched.document()); }));
    EXPECT_EQ(searched.document()->documentLayout()->blockBoundingRect(searched.document()->lastBlock()),
              LaidOutAtOnce(path, wider, QString(), 0).lastParagraph);
}

// The scroll bar follows the layout turn by turn (the layout reckons the
// height of the rest from what it laid out), and ends where a layout in one
// go puts it.
TEST(BackgroundLayout, ScrollBarFollowsTheLayout)
{
    QTemporaryDir dir;
    const QString path = LongTextFile(dir);
    ASSERT_FALSE(path.isEmpty());
    ATX32 reference;
    reference.resize(400, 300);
    reference.show();
    Load(reference, path);
    reference.document()->documentLayout()->documentSize();
    const QScrollBar* whole = reference.verticalScrollBar();
    EXPECT_TRUE(WaitFor([&] { return whole->maximum() > 0 && !reference.findChild<BackgroundLayout*>()->Busy(); }));

    ATX32 control;
    ASSERT_NE(OpenShown(control, path), nullptr);
    const QScrollBar* bar = control.verticalScrollBar();
    std::vector<int> maxima;
    const QDeadlineTimer end(testsupport::kEventWaitMilliseconds);
    while (!LastLaidOut(*control.document()) && !end.hasExpired()) {
        if (maxima.empty() || bar->maximum() != maxima.back())
            maxima.push_back(bar->maximum());
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    EXPECT_GT(maxima.size(), 5u) << "the scroll bar changed while the text was laid out";
    EXPECT_TRUE(WaitFor([&] { return bar->maximum() == whole->maximum(); }))
        << bar->maximum() << " against " << whole->maximum();
}
