/*
 * Searches, changes and prints the text of an ATX32 control through free functions that take the
 * control as an argument. Tag searches gather the runs of text carrying a tag and select the one
 * found, while the phrase search only reports a position. Printing goes through one shared job:
 * ATX_PRINT_START claims a device, ATX_PRINT lays out a copy of the text and paints its pages, and
 * ATX_PRINT_FINISH ends the painter and frees the job. PRINT_ATEXT runs those three steps in one
 * call. Page measures are in twips and are converted to layout or device units where they are
 * drawn.
 */
#include "platform/richtext/ATXLibrary.h"

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/print/PrintBackend.h"
#include "platform/print/PrintModule.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/TextDecorations.h"
#include "platform/richtext/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <climits>
#include <memory>

namespace platform::richtext {

namespace {

// Document positions, with the end exclusive: start 5 and end 12 cover characters 5 to 11.
struct TagRun
{
    int start;
    int end;
};

// Runs of consecutive characters that carry the same tag value.
std::vector<TagRun> TagRuns(const QTextDocument& document, int property, int tag)
{
    // Blocks and fragments are walked forwards, so the runs come out in ascending order; FindTag()
    // relies on that in both directions.
    std::vector<TagRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().intProperty(property) != tag)
                continue;
            // A change of format splits a run into fragments, so 5 to 8 and 8 to 12 are joined
            // into 5 to 12. Runs in different paragraphs stay apart because the separator takes up
            // a position between them.
            if (!runs.empty() && runs.back().end == f.position())
                runs.back().end = f.position() + f.length();
            else
                runs.push_back({f.position(), f.position() + f.length()});
        }
    }
    return runs;
}

int FindTag(ATX32& control, int property, int tag, int direction)
{
    // Text without the property also reads as 0, so a search for 0 would match untagged text.
    if (tag == 0)
        return -1;
    const std::vector<TagRun> runs = TagRuns(*control.document(), property, tag);
    const int start = control.SelStart();
    const int end = start + control.SelLength();
    const int length = control.TextLength();
    if (direction == kSearchBackward) {
        const int from = std::min(start, length);
        // Scanning from the end makes the first run that starts before the selection the nearest
        // one. With runs at 5 and 20 and the caret at 30, one call selects 20, and the next,
        // starting from that selection, selects 5.
        for (auto it = runs.rbegin(); it != runs.rend(); ++it)
            if (it->start < from || (it->start == from && from == length && it->end > it->start)) {
                control.setSelStart(it->start);
                control.setSelLength(it->end - it->start);
                return it->start;
            }
        return -1;
    }
    // With a selection, the search goes on after it, so repeated calls move forward. With a bare
    // caret, the run around it counts too: a caret at 8 inside a run from 5 to 12 selects that run
    // and returns 5.
    const int from = control.SelLength() > 0 ? end : start;
    for (const TagRun& run : runs)
        if (run.start >= from || (run.end > from && run.start < from && control.SelLength() == 0)) {
            control.setSelStart(run.start);
            control.setSelLength(run.end - run.start);
            return run.start;
        }
    return -1;
}

// Works fragment by fragment so that each piece keeps its own format, then selects the same range
// again. Without a selection nothing happens.
void ChangeCase(ATX32& control, bool upper)
{
    QTextCursor selection = control.textCursor();
    if (!selection.hasSelection())
        return;
    const int start = selection.selectionStart(), end = selection.selectionEnd();
    QTextCursor edit(control.document());
    // Groups all the replacements into one undo step.
    edit.beginEditBlock();
    for (int pos = start; pos < end;) {
        const QTextBlock block = control.document()->findBlock(pos);
        QTextBlock::iterator it = block.begin();
        for (; !it.atEnd(); ++it)
            if (it.fragment().contains(pos))
                break;
        // No fragment contains a paragraph separator, so it is stepped over.
        if (it.atEnd()) {
            ++pos;
            continue;
        }
        const QTextFragment f = it.fragment();
        // The piece ends with the fragment or the selection, whichever comes first. For a
        // selection from 3 to 10 and a fragment from 0 to 6, this pass handles 3 to 5 and the next
        // starts at 6.
        const int to = std::min(end, f.position() + f.length());
        const QString text = f.text().mid(pos - f.position(), to - pos);
        const QString changed = upper ? text.toUpper() : text.toLower();
        // A piece whose length would change is left as it is, since pos and end rely on stable
        // positions: "ß" in upper case becomes "SS". Image characters are skipped because
        // inserting text would replace the image.
        if (changed != text && changed.size() == text.size() && !f.charFormat().isImageFormat()) {
            edit.setPosition(pos);
            edit.setPosition(to, QTextCursor::KeepAnchor);
            edit.insertText(changed, f.charFormat());
        }
        pos = to;
    }
    edit.endEditBlock();
    selection.setPosition(start);
    selection.setPosition(end, QTextCursor::KeepAnchor);
    control.setTextCursor(selection);
}

// The job ATX_PRINT_START opened.
struct PrintJob
{
    // Not owned; null means that no job is open. The caller keeps the device alive until
    // ATX_PRINT_FINISH.
    QPaintDevice* device = nullptr;
    // Created by the first page actually printed, so it can still be null while a job is open.
    std::unique_ptr<QPainter> painter;
};
// One job for the whole process, which is how the start, print and finish calls find the same
// device.
PrintJob& Job()
{
    static PrintJob job;
    return job;
}

double DeviceUnitsPerTwip(QPaintDevice* device)
{
    // 1440 twips make an inch, so 720 dpi gives 0.5 device units per twip. The vertical resolution
    // serves for both axes.
    return device->logicalDpiY() / 1440.0;
}

// A header or footer laid out at the print width, its page number fields
// showing `pageNumber`; null when its RTF cannot be read.
std::unique_ptr<QTextDocument> PagePartText(const QByteArray& rtf, int pageNumber, int widthTwips)
{
    auto text = std::make_unique<QTextDocument>();
    text->setUndoRedoEnabled(false);
    QTextCursor cursor(text.get());
    try {
        RtfReader::ReadDocument(rtf, cursor);
    } catch (const platform::Error&) {
        return nullptr;
    }
    // The fields are collected first and replaced afterwards, because editing during the walk
    // would invalidate its iterators.
    QList<QPair<int, int>> fields;
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().boolProperty(PageNumberField))
                fields.append({it.fragment().position(), it.fragment().length()});
    // Replaced from last to first: a number longer or shorter than its field then shifts only text
    // that is already done.
    for (auto it = fields.crbegin(); it != fields.crend(); ++it) {
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.insertText(QString::number(pageNumber), cursor.charFormat());
    }
    // Without the margin the text starts at the origin, and its height is what DrawPageParts() has
    // to fit in.
    text->setDocumentMargin(0);
    text->setTextWidth(TwipsToUnits(widthTwips));
    return text;
}

// Draws the header and the footer of page `page` (from 0) where the page
// has room for them: the header from its distance to the top edge down to
// the text, the footer from the text down to its distance to the bottom edge.
// A part that does not fit there is left out.
void DrawPageParts(QPainter& painter, QPaintDevice* device, const PageParts& parts, int page, int textTop,
                   int textHeight, int left, int width)
{
    // Expects a painter without page transforms, its origin at the printable area's corner. All
    // positions stay in twips until the translate below.
    const PageParams geometry = ATX_GETPAGE_EXTPARAM(device);
    const double perTwip = DeviceUnitsPerTwip(device);
    for (const bool footer : {false, true}) {
        const QString kind = parts.KindFor(footer, page);
        if (kind.isEmpty())
            continue;
        const std::unique_ptr<QTextDocument> text = PagePartText(parts.parts.value(kind).toByteArray(), page + 1, width);
        if (!text)
            continue;
        const int height = UnitsToTwips(text->size().height());
        int top;
        if (!footer) {
            // The header's distance counts from the paper's edge, the painter's from the printable
            // area: 720 with a printable top of 240 gives 480. A header 300 high then ends at 780
            // and is drawn only if the text starts there or lower.
            top = std::max(parts.headerY - geometry.printableTop, 0);
            if (top + height > textTop)
                continue;
        } else {
            // The footer's lower edge, also moved to the printable area and held inside it. With a
            // page height of 16000, a distance of 720 and a printable top of 240 it is 15040.
            const int bottom = std::min(geometry.pageHeight - parts.footerY - geometry.printableTop,
                                        geometry.printableHeight);
            top = bottom - height;
            if (top < textTop + textHeight)
                continue;
        }
        painter.save();
        // The offset is in device units, so it has to come before the scale.
        painter.translate(left * perTwip, top * perTwip);
        painter.scale(perTwip * kTwipsPerUnit, perTwip * kTwipsPerUnit);
        text->drawContents(&painter);
        painter.restore();
    }
}

} // namespace

int FIND_HTAG(ATX32& control, int tag, int direction)
{
    return FindTag(control, HTag, tag, direction);
}

int FIND_NTAG(ATX32& control, int tag, int direction)
{
    // The found position is not returned: success gives 0 and callers read the place from the
    // selection. Failure gives INT_MIN backwards and -1 otherwise.
    const int found = FindTag(control, NTag, tag, direction);
    if (found >= 0)
        return 0;
    return direction == kSearchBackward ? INT_MIN : -1;
}

int find_phrase(ATX32& control, const QByteArray& phrase, bool forward, bool matchCase)
{
    const QString needle = platform::FromAnsi(phrase);
    if (needle.isEmpty())
        return -1;
    // The raw text has one character for each document position, paragraph separators included, so
    // an index in it is a position in the document.
    const QString text = control.document()->toRawText();
    const int length = control.TextLength();
    const int start = std::clamp(control.SelStart(), 0, length);
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype found;
    if (forward) {
        // A match that begins exactly at the selection start counts, so a caller looking for the
        // next one has to move the start first.
        found = text.left(length).indexOf(needle, start, cs);
    } else {
        // A backward match must end at or before the selection start: from 10 with a phrase of 4
        // characters, the last possible start is 6. A negative value is caught because
        // lastIndexOf() would count it from the end of the text.
        const qsizetype last = start - needle.size();
        found = last < 0 ? -1 : text.left(length).lastIndexOf(needle, last, cs);
    }
    return found < 0 ? -1 : int(found);
}

void ATX_TOUPPER(ATX32& control) { ChangeCase(control, true); }
void ATX_TOLOWER(ATX32& control) { ChangeCase(control, false); }

void ATX_SAVECURSOR(ATX32& control) { control.SaveCursor(); }

void ATX_RESTORECURSOR(ATX32& control) { control.RestoreCursor(); }

void FontTablePut(ATX32& control, int index, const QString& faceName, double pointSize)
{
    // Only entry 0 has an effect. It sets both the document's default font and the format for
    // typing, and a size of 0 or less leaves the sizes alone.
    if (index != 0 || faceName.isEmpty())
        return;
    QTextDocument* document = control.document();
    QFont font = document->defaultFont();
    font.setFamilies({faceName});
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    document->setDefaultFont(font);
    QTextCharFormat typing = control.currentCharFormat();
    typing.setFontFamilies({faceName});
    if (pointSize > 0)
        typing.setFontPointSize(pointSize);
    control.setCurrentCharFormat(typing);
}

PageParams ATX_GETPAGE_EXTPARAM(QPaintDevice* device)
{
    PageParams params;
    if (!device)
        return params;
    // A paged device knows its margins. Points are multiplied by 20 to give twips, so a page 595
    // points wide becomes 11900.
    if (auto* paged = dynamic_cast<QPagedPaintDevice*>(device)) {
        const QPageLayout layout = paged->pageLayout();
        const QRectF full = layout.fullRect(QPageLayout::Point);
        const QRectF paint = layout.paintRect(QPageLayout::Point);
        params.pageWidth = qRound(full.width() * 20);
        params.pageHeight = qRound(full.height() * 20);
        params.printableWidth = qRound(paint.width() * 20);
        params.printableHeight = qRound(paint.height() * 20);
        params.printableLeft = qRound((paint.left() - full.left()) * 20);
        params.printableTop = qRound((paint.top() - full.top()) * 20);
        return params;
    }
    // Other devices have no margins to report, so the whole surface counts as printable.
    // Millimetres go to twips through inches: 210 becomes 11906.
    params.pageWidth = params.printableWidth = qRound(device->widthMM() * 1440 / 25.4);
    params.pageHeight = params.printableHeight = qRound(device->heightMM() * 1440 / 25.4);
    return params;
}

int ATX_PRINT_START(QWidget* window, QPaintDevice* device, int, int)
{
    Q_UNUSED(window);
    PrintJob& job = Job();
    // A second start before ATX_PRINT_FINISH is refused, so a running job keeps its device.
    if (!device || job.device)
        return 1;
    if (!platform::print::Usable(device))
        return 2;
    // The device opens with the first page printed: a job that prints no
    // page sends nothing (no blank sheet).
    job.device = device;
    return 0;
}

// On entry firstTop is where the first page's text starts; on success it returns how far the text
// reaches on the last page. The job stays open after success or failure, so ATX_PRINT_FINISH must
// still be called.
int ATX_PRINT(ATX32& control, int& firstTop, int top, int pageHeight, int extraLeft, int printWidth, int, int, int)
{
    PrintJob& job = Job();
    if (!job.device || pageHeight <= 0 || printWidth <= 0)
        return 1;
    // The text laid out again in pages of the print size, in units of the
    // editing surface (15 twips each).
    std::unique_ptr<QTextDocument> document(control.document()->clone());
    document->setDocumentMargin(0);
    const QSizeF page(TwipsToUnits(printWidth), TwipsToUnits(pageHeight));
    document->setPageSize(page);
    const int pages = document->pageCount();
    // Device units per layout unit: at 720 dpi, 0.5 times 15 gives 7.5.
    const double scale = DeviceUnitsPerTwip(job.device) * kTwipsPerUnit;
    auto* paged = dynamic_cast<QPagedPaintDevice*>(job.device);
    const PageParts parts = PagePartsOf(*control.document());
    // It starts false on each call, so the first page of a second call in the same job goes on the
    // sheet still open, placed by its firstTop.
    bool endPending = false; // that page still has to be ended
    int usedOnLast = 0;
    for (int i = 0; i < pages; ++i) {
        const int topTwips = i == 0 ? firstTop : top;
        emit control.PrintStartPage(i, topTwips, extraLeft);
        bool skip = false;
        // Handlers answer through the pointer to a local variable, so they have to run directly,
        // before emit returns.
        emit control.PrintThisPage(i, QString(), &skip);
        if (!skip) {
            // begin() already opens the first sheet. newPage() is called only when another printed
            // page follows, so no blank sheet trails the job.
            if (!job.painter) {
                auto painter = std::make_unique<QPainter>();
                if (!painter->begin(job.device))
                    return 2;
                job.painter = std::move(painter);
            } else if (endPending && paged) {
                paged->newPage();
            }
            QPainter& painter = *job.painter;
            painter.save();
            // The order matters: the offset is in device units, the scale then switches to layout
            // units, and the clip is set before the text is shifted so that it stays on the page.
            painter.translate(extraLeft * DeviceUnitsPerTwip(job.device), topTwips * DeviceUnitsPerTwip(job.device));
            painter.scale(scale, scale);
            painter.setClipRect(QRectF(QPointF(0, 0), page));
            // Page i starts i page heights down the laid-out text; with a height of 900, the third
            // page is moved up by 1800.
            painter.translate(0, -i * page.height());
            // The text's layout draws a line that only touches the rectangle: the
            // first line of the next page must not come out clipped away (still in
            // the file's text), so the page ends just short of it.
            const QRectF area(QPointF(0, i * page.height()), QSizeF(page.width(), page.height() - 1));
            DrawCharacterShadows(painter, *document, area);
            document->drawContents(&painter, area);
            DrawOverText(painter, *document, area);
            painter.restore();
            if (!parts.isEmpty())
                DrawPageParts(*job.painter, job.device, parts, i, topTwips, pageHeight, extraLeft, printWidth);
        }
        bool skipEnd = false;
        emit control.PrintEndPage(i, &skipEnd);
        // A handler that sets skipEnd keeps the sheet open, and the next printed page is drawn on
        // it. A skipped page leaves the earlier state unchanged.
        if (!skip)
            endPending = !skipEnd;
    }
    if (pages > 0) {
        // How far the text reaches on its last page.
        const double height = document->documentLayout()->documentSize().height();
        // A text 2000 units high on pages of 900 fills three pages and reaches 200 units, or 3000
        // twips, down the last. The page's top offset is not included.
        usedOnLast = UnitsToTwips(height - (pages - 1) * page.height());
    }
    firstTop = usedOnLast;
    return 0;
}

int ATX_PRINT_FINISH()
{
    PrintJob& job = Job();
    if (!job.device)
        return 1;
    // A job that printed no page has no painter and still finishes with 0.
    const bool ok = !job.painter || job.painter->end();
    // The painter goes before the device is forgotten, since it refers to it. The device itself is
    // left to its owner.
    job.painter.reset();
    job.device = nullptr;
    return ok ? 0 : 1;
}

int PRINT_ATEXT(ATX32& control, int firstTop, int top, int left, int width, int, int, int, QPaintDevice* device)
{
    // Without a device the text goes to the default print queue.
    std::unique_ptr<platform::print::Printer> printer;
    // The printer is held outside this block because device points into it until the job is
    // finished.
    if (!device) {
        platform::print::PrintBackend* backend = platform::print::Backend();
        if (!backend)
            return 1;
        printer = backend->MakePrinter();
        device = &printer->Device();
    }
    const PageParams params = ATX_GETPAGE_EXTPARAM(device);
    // Each page's text starts at firstTop, while top only shortens the page: a printable height of
    // 16000 with 1000 and 600 leaves 14400.
    const int pageHeight = params.printableHeight - firstTop - top;
    if (pageHeight <= 0 || width <= 0)
        return 1;
    if (ATX_PRINT_START(nullptr, device, 1, 1) != 0)
        return 1;
    // ATX_PRINT overwrites this argument with the depth reached, which is not passed on to the
    // caller.
    int used = firstTop;
    const int result = ATX_PRINT(control, used, firstTop, pageHeight, left, width, 0, -1, 0);
    // Finished even when printing failed; otherwise the shared job would keep its device and later
    // starts would be refused. A printing error takes precedence over the result of finishing.
    const int finish = ATX_PRINT_FINISH();
    return result != 0 ? result : finish;
}

int ATX_ATXOLELOADED() { return 0; }

// Nothing is registered or loaded: both arguments are ignored and the result is 0 for any library.
int ATX_REGNEWEXTERN(int kind, const QString& library)
{
    Q_UNUSED(kind);
    Q_UNUSED(library);
    return 0;
}

} // namespace platform::richtext
