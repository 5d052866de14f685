/*
 * Runs a rich text editor whose caller works with paragraph and character numbers, twips and
 * numbered ATXChange notices. Edits reach the contentsChange handlers, which note that the text
 * changed, gather the range whose spacing must be settled and drop stale page marks. FlushSpacing
 * then settles that range, at once after edits made here or later from the event loop. Locate
 * turns a position into page and line, and Notify compares these and the paragraph's settings with
 * the last ones sent. Loads and page settings run with m_quiet raised, so that they do not count
 * as edits.
 */
#include "platform/richtext/ATX32.h"

#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/richtext/BackgroundLayout.h"
#include "platform/richtext/EmbeddedObject.h"
#include "platform/richtext/Pictures.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/TextAttributes.h"
#include "platform/richtext/TextDecorations.h"
#include "platform/richtext/TextFile.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>

namespace platform::richtext {

namespace {

// Passed as the source of the errors thrown here.
const QString kSource = QStringLiteral("ATX32");

} // namespace

ATX32::ATX32(QWidget* parent)
    : QTextEdit(parent)
    , m_backgroundLayout(new BackgroundLayout(this))
{
    setAcceptRichText(true);
    setTabChangesFocus(false);
    QTextOption option = document()->defaultTextOption();
    option.setTabStopDistance(TwipsToUnits(720));
    document()->setDefaultTextOption(option);
    QFont font = document()->defaultFont();
    font.setPointSizeF(10);
    // Runs of a script that reads right without OpenType rules (Latin among
    // them) are laid out glyph by glyph, without ligatures: more than twice
    // as fast for a long text, and the scripts that need shaping still get
    // it. Every run takes this from the text's default font.
    font.setStyleStrategy(QFont::PreferNoShaping);
    document()->setDefaultFont(font);
    ApplyWrap();
    ApplyPalette();
    ConnectDocument();
    // Runs at each caret move. The general notice 5 goes out first, then Notify sends those whose
    // values differ.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        // A caret moved into paragraphs still without lines is shown there.
        if (m_backgroundLayout->Reach(textCursor().position()))
            ensureCursorVisible();
        emit ATXChange(5, CurPar(), CurChar());
        Notify();
    });
    connect(this, &QTextEdit::selectionChanged, this, [this] { emit ATXChange(6, SelToPar(), SelToChar()); });
    connect(this, &QTextEdit::currentCharFormatChanged, this, [this] { emit ATXChange(3, 0, 0); });
}

// Must run again for each document the control takes on, since the connections belong to the
// document and not to the control.
void ATX32::ConnectDocument()
{
    m_backgroundLayout->Attach(document());
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        // While m_quiet is raised, a load or a page setting neither marks the text as changed nor
        // queues spacing work.
        if (m_quiet != 0)
            return;
        if (removed || added)
            m_dataChanged = true;
        // The edit FlushSpacing makes comes back through this handler; without the flag it would
        // queue itself again.
        if (!m_syncingSpacing)
            MarkSpacing(position, position + added);
    });
    // A separate connection, as page marks go stale even when m_quiet hides the edit from the
    // handler above.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int) {
        ForgetPageMarks(position);
    });
    connect(document(), &QTextDocument::undoAvailable, this, [this] { Notify(); });
}

// Keeps one range that grows to cover each edit: 10 to 15 and then 40 to 42 become 10 to 42. A
// start of -1 means that nothing waits.
void ATX32::MarkSpacing(int from, int to)
{
    m_spacingFrom = m_spacingFrom < 0 ? from : std::min(m_spacingFrom, from);
    m_spacingTo = std::max(m_spacingTo, to);
    // Edits the control does not see itself (the context menu's) are
    // settled when the event loop runs.
    if (!m_spacingQueued) {
        m_spacingQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_spacingQueued = false;
            FlushSpacing();
        }, Qt::QueuedConnection);
    }
}

// Settles the waiting range and can be called at any time. Edits made here call it directly, and
// the queued call then finds -1 and returns.
void ATX32::FlushSpacing()
{
    if (m_spacingFrom < 0)
        return;
    const int from = m_spacingFrom, to = m_spacingTo;
    // Cleared before the work starts, so that the range is settled once.
    m_spacingFrom = m_spacingTo = -1;
    // Without this check each keystroke would open an edit block even where nothing has to move.
    if (ParagraphSpacingInSync(*document(), from, to) && WholeNumbersAligned(*document(), from, to))
        return;
    // The gaps and the stops of whole numbers follow the paragraphs within
    // the edit that changed them, so one undo step takes back all.
    m_syncingSpacing = true;
    QTextCursor cursor(document());
    cursor.joinPreviousEditBlock();
    SyncParagraphSpacing(*document(), from, to);
    AlignWholeNumbers(*document(), from, to);
    cursor.endEditBlock();
    m_syncingSpacing = false;
}

// ---- selection and positions

int ATX32::SelStart() const { return textCursor().selectionStart(); }

// The anchor stays and the caret goes to position, so a selection can run backwards. Both are
// clamped to 0 and TextLength, because Qt refuses a position outside the text and leaves the
// cursor where it was.
void ATX32::SelectRange(int anchor, int position)
{
    const int end = TextLength();
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(anchor, 0, end));
    cursor.setPosition(std::clamp(position, 0, end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void ATX32::setSelStart(int position) { SelectRange(position, position); }

int ATX32::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

// Measured from the selection's start, and the caret ends at its far end: start 5 and length 3
// select 5 to 8. A negative length leaves just a caret.
void ATX32::setSelLength(int length)
{
    const int start = SelStart();
    SelectRange(start, start + std::max(length, 0));
}

QString ATX32::SelText() const
{
    const QTextCursor cursor = textCursor();
    return PlainText(*document(), cursor.selectionStart(), cursor.selectionEnd());
}

void ATX32::setSelText(const QString& text)
{
    QTextCursor cursor = textCursor();
    // insertText replaces what is selected; with no selection it inserts at the caret.
    cursor.insertText(FromProgramText(text));
    setTextCursor(cursor);
    FlushSpacing();
}

// Qt counts the separator that ends the last paragraph, so an empty document has one character and
// a length of 0.
int ATX32::TextLength() const { return document()->characterCount() - 1; }

// Zero-based, and taken from the selection's start, while PageNumber and PageLineNumber follow the
// caret.
int ATX32::CurPar() const { return document()->findBlock(SelStart()).blockNumber(); }

int ATX32::CurChar() const
{
    const int start = SelStart();
    return start - document()->findBlock(start).position();
}

void ATX32::setCurPar(int paragraph)
{
    const QTextBlock block = document()->findBlockByNumber(std::clamp(paragraph, 0, document()->blockCount() - 1));
    setSelStart(block.position());
}

void ATX32::setCurChar(int character)
{
    const QTextBlock block = document()->findBlock(SelStart());
    // A block's length includes its separator: "abc" has length 4, so 3, just after the c, is the
    // last column allowed.
    setSelStart(block.position() + std::clamp(character, 0, block.length() - 1));
}

int ATX32::SelToPar() const
{
    return document()->findBlock(textCursor().selectionEnd()).blockNumber();
}

int ATX32::SelToChar() const
{
    const int end = textCursor().selectionEnd();
    return end - document()->findBlock(end).position();
}

void ATX32::setSelToPar(int paragraph)
{
    const QTextBlock block = document()->findBlockByNumber(std::clamp(paragraph, 0, document()->blockCount() - 1));
    // Keeps the end column where the new paragraph is long enough: column 12 moved to a paragraph
    // of 5 characters becomes 5. The end never goes before the start; a paragraph above it leaves
    // an empty selection at the start.
    SelectRange(SelStart(), std::max(SelStart(), block.position() + std::min(SelToChar(), block.length() - 1)));
}

void ATX32::setSelToChar(int character)
{
    const QTextBlock block = document()->findBlock(textCursor().selectionEnd());
    SelectRange(SelStart(), std::max(SelStart(), block.position() + std::clamp(character, 0, block.length() - 1)));
}

// Cuts the list of marks behind the paragraph that holds the position. With ten marks and an edit
// in paragraph 3, marks 0 to 3 stay and the rest are made again by the next Locate.
void ATX32::ForgetPageMarks(int position) const
{
    if (m_pageMarks.empty())
        return;
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(position, 0, std::max(0, document()->characterCount() - 1)));
    // Cells of a table may lay out again together: the whole table counts.
    QTextFrame* frame = cursor.currentFrame();
    // Climbs to the outermost frame below the root, so a table nested in another counts as part of
    // the outer one.
    while (frame && frame->parentFrame() && frame->parentFrame() != document()->rootFrame())
        frame = frame->parentFrame();
    const int from = frame && frame != document()->rootFrame() ? frame->firstPosition() : cursor.position();
    const int number = document()->findBlock(from).blockNumber();
    // The mark of that paragraph (where it starts) depends only on those above it.
    if (number >= 0 && number + 1 < int(m_pageMarks.size()))
        m_pageMarks.resize(number + 1);
}

// Compares the settings that the marks were made with to those in force now, and starts over when
// one differs. Setters need not clear the marks themselves, but a new setting that affects layout
// must be added to this comparison.
void ATX32::CheckPageMarks() const
{
    // What lays every line out again makes every mark stale.
    const QTextDocument* text = document();
    const double tabs = text->defaultTextOption().tabStopDistance();
    const QFont font = text->defaultFont();
    const int wrap = lineWrapColumnOrWidth();
    if (text != m_marksDocument || tabs != m_marksTabs || font != m_marksFont || wrap != m_marksWrap
        || m_pageHeight != m_marksPageHeight) {
        m_pageMarks.clear();
        m_marksDocument = text;
        m_marksTabs = tabs;
        m_marksFont = font;
        m_marksWrap = wrap;
        m_marksPageHeight = m_pageHeight;
    }
}

// Walks paragraphs from the nearest mark to the wanted line, adding up line heights and margins.
// Page and line both count from 0, and the line starts again on each page.
void ATX32::Locate(int position, int& page, int& line) const
{
    // Lines fill pages of PageHeight twips at the document width; a page
    // break before a paragraph starts a new page. Where each paragraph
    // starts (page, height used, line) is kept, so a caret move lays out and
    // walks only its own paragraph; an edit forgets the marks from its
    // paragraph on.
    CheckPageMarks();
    // Asks for the lines up to the position before they are measured, since the layout may still
    // be under way in the background.
    m_backgroundLayout->Reach(position);
    const double height = TwipsToUnits(std::max(m_pageHeight, 15));
    QTextDocument* text = document();
    QAbstractTextDocumentLayout* layout = text->documentLayout();
    QTextBlock target = text->findBlock(position);
    if (!target.isValid())
        target = text->lastBlock();
    const int targetNumber = target.blockNumber();
    if (m_pageMarks.empty())
        m_pageMarks.push_back(PageMark{});
    // Mark n belongs to paragraph n. The walk resumes at the target's own mark if there is one,
    // else at the last mark known.
    int number = std::min(targetNumber, int(m_pageMarks.size()) - 1);
    PageMark state = m_pageMarks[number];
    QTextBlock block = text->findBlockByNumber(number);
    for (; block.isValid(); block = block.next(), ++number) {
        // The mark is taken before this paragraph's page break and top margin are counted. It thus
        // holds what the paragraphs above add up to, which is why ForgetPageMarks may keep the
        // mark of an edited paragraph.
        if (number == int(m_pageMarks.size()))
            m_pageMarks.push_back(state);
        const QTextBlockFormat format = block.blockFormat();
        // The first paragraph starts on page 0 anyway; a break before it would count an empty
        // page.
        if ((format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) && number > 0) {
            ++state.page;
            state.used = 0;
            state.line = 0;
        }
        // Called for its effect, not its result: Qt lays the paragraph out here, so that the line
        // count read below is there.
        layout->blockBoundingRect(block);
        QTextLayout* lines = block.layout();
        state.used += format.topMargin();
        const int count = lines ? lines->lineCount() : 0;
        int inBlock = -1;
        if (number == targetNumber) {
            inBlock = 0;
            if (lines && count > 0) {
                const QTextLine at = lines->lineForTextPosition(
                    std::clamp(position - block.position(), 0, block.length() - 1));
                // A position without a line of its own counts as being in the last line.
                inBlock = at.isValid() ? at.lineNumber() : count - 1;
            }
        }
        // A paragraph without lines still counts as one line with no height, so that a target in
        // it is found.
        for (int i = 0; i < std::max(count, 1); ++i) {
            const double h = count ? lines->lineAt(i).height() : 0;
            if (state.used + h > height && state.line > 0) {
                ++state.page;
                state.used = 0;
                state.line = 0;
            }
            if (i == inBlock) {
                page = state.page;
                line = state.line;
                return;
            }
            state.used += h;
            ++state.line;
        }
        state.used += format.bottomMargin();
    }
    // Reached when the paragraphs run out first. The line counter stands one past the last line,
    // hence the step back.
    page = state.page;
    line = std::max(state.line - 1, 0);
}

int ATX32::PageNumber() const
{
    int page, line;
    Locate(textCursor().position(), page, line);
    return page;
}

int ATX32::PageLineNumber() const
{
    int page, line;
    Locate(textCursor().position(), page, line);
    return line;
}

// Locates the end of the text, so the first call walks it all; later ones start from the marks
// kept.
int ATX32::PageCount() const
{
    int page, line;
    Locate(TextLength(), page, line);
    return page + 1;
}

int ATX32::UnDoAction() const { return document()->isUndoAvailable() ? 1 : 0; }

// 1 takes back one step and 0 forgets the whole history; any other value changes nothing. Notify
// runs in each case, since an undo can move the caret or change its paragraph.
void ATX32::setUnDo(int action)
{
    if (action == 1)
        undo();
    else if (action == 0)
        document()->clearUndoRedoStacks();
    Notify();
}

// ---- document and view

void ATX32::ApplyWrap()
{
    // Never below one pixel, whatever a narrow window asks for.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(std::max(1, qRound(TwipsToUnits(m_docWidth))));
}

void ATX32::setDocWidth(int twips)
{
    const int width = std::clamp(twips, 1, 31680 * 4);
    // Must be worked out before m_docWidth takes the new value.
    const bool changed = width != m_docWidth;
    m_docWidth = width;
    // The text keeps the width its lines wrap at, and its file carries it;
    // that is layout, not a change of the text.
    SetPageSetting([this] { SetTextWidth(*document(), m_docWidth); });
    // The same width again lays nothing out again.
    if (changed)
        ApplyWrap();
    Notify();
}

void ATX32::setPageHeight(int twips)
{
    // No marks are dropped here: the Locate inside Notify sees that the height differs and starts
    // over.
    m_pageHeight = std::clamp(twips, 15, 31680 * 4);
    Notify();
}

void ATX32::setWriteProtect(int mode)
{
    m_writeProtect = mode;
    // Has to come before the flags below, as setReadOnly puts its own interaction flags in place
    // and would undo them.
    setReadOnly(mode != 0);
    // The caret still moves and selects for the program and the user.
    setTextInteractionFlags(mode != 0 ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                          | Qt::LinksAccessibleByMouse
                                      : Qt::TextEditorInteraction);
}

void ATX32::ApplyPalette()
{
    QPalette p = palette();
    QColor base = ColorFromBgr(quint32(m_backColor));
    // With style 0 the base is transparent and the viewport is not filled, so what lies behind the
    // control shows. The colour is kept and returns with style 1.
    if (m_backStyle == 0)
        base = Qt::transparent;
    p.setColor(QPalette::Base, base);
    setPalette(p);
    viewport()->setAutoFillBackground(m_backStyle != 0);
}

void ATX32::setBackColor(int bgr)
{
    // Keeps the low 24 bits, the three colour bytes.
    m_backColor = bgr & 0xFFFFFF;
    ApplyPalette();
}

void ATX32::setBackStyle(int style)
{
    m_backStyle = style ? 1 : 0;
    ApplyPalette();
}

void ATX32::setScrollBarHorz(int state)
{
    m_scrollHorzBar = state;
    // 1 hides the bar and any other state shows it at all times; there is no state that shows it
    // only when needed. The vertical bar works the same way.
    setHorizontalScrollBarPolicy(state == 1 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

void ATX32::setScrollBarVert(int state)
{
    m_scrollVertBar = state;
    setVerticalScrollBarPolicy(state == 1 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

// Scroll positions are whole twips for the caller and whole steps of the bar inside, so a value
// set may read back slightly different.
int ATX32::ScrollHorz() const { return horizontalScrollBar()->value() * int(kTwipsPerUnit); }
void ATX32::setScrollHorz(int twips) { horizontalScrollBar()->setValue(qRound(TwipsToUnits(twips))); }
int ATX32::ScrollVert() const { return verticalScrollBar()->value() * int(kTwipsPerUnit); }
void ATX32::setScrollVert(int twips) { verticalScrollBar()->setValue(qRound(TwipsToUnits(twips))); }

void ATX32::setBorderStyle(int style)
{
    m_borderStyle = style;
    setFrameShape(style ? QFrame::StyledPanel : QFrame::NoFrame);
}

void ATX32::setDisplayMode(int mode)
{
    m_displayMode = mode;
    // Mode 2 stops painting of the text area while the program makes its changes. Any other mode
    // starts it again and asks for a repaint.
    viewport()->setUpdatesEnabled(mode != 2);
    if (mode != 2)
        viewport()->update();
}

// ---- files

void ATX32::setTextFileType(int type)
{
    // Checked before it is stored, so a refused type leaves the earlier one in force.
    if (type != TypeTxt && type != TypeAtx && type != TypeRtf)
        throw Error(ErrorNumber::InvalidProcedureCall, QStringLiteral("Tipo di file non valido."), kSource);
    m_fileType = type;
}

// Loads into an empty control through a document of its own, and into a text that already has
// content at the caret. Notice 12 goes out only when the read did not throw.
void ATX32::LoadFile()
{
    ++m_quiet;
    // Lowers the counter when the read throws as well; otherwise later edits would go unnoticed.
    const auto quiet = qScopeGuard([this] { --m_quiet; });
    // No characters is not enough: a table or page parts can be there without any, and the
    // document swap would lose them.
    const bool empty = TextLength() == 0 && document()->rootFrame()->childFrames().isEmpty()
        && PagePartsOf(*document()).isEmpty();
    if (empty) {
        ReadAside([this](QTextCursor& cursor) { LoadTextFile(cursor, m_fileName, m_fileType); });
    } else {
        QTextCursor cursor = textCursor();
        LoadTextFile(cursor, m_fileName, m_fileType);
        setTextCursor(cursor);
    }
    emit ATXChange(12, 0, 0);
}

void ATX32::ReadAside(const std::function<void(QTextCursor&)>& read)
{
    // The text is read aside, where nothing is laid out and no undo steps are
    // kept, and the control then lays it out as it shows it, as for any new
    // text; read in place, every line would be laid out before the read
    // returns.
    auto loaded = std::make_unique<QTextDocument>();
    loaded->setUndoRedoEnabled(false);
    // The new document starts with Qt's defaults, so the font with its shaping choice, the tab
    // distance and the margin are carried over by hand.
    loaded->setDefaultFont(document()->defaultFont());
    loaded->setDefaultTextOption(document()->defaultTextOption());
    loaded->setDocumentMargin(document()->documentMargin());
    QTextCursor cursor(loaded.get());
    // If this throws, the new document is freed and the text on show stays as it was.
    read(cursor);
    // Turned on only after the read, so the user cannot undo the load itself.
    loaded->setUndoRedoEnabled(true);
    // Gives up ownership here; AdoptDocument makes the control the parent.
    AdoptDocument(loaded.release());
    setTextCursor(QTextCursor(document()));
}

// Replaces the whole text even when the control is not empty, unlike LoadFile.
void ATX32::LoadRtf(const QByteArray& rtf)
{
    ++m_quiet;
    const auto quiet = qScopeGuard([this] { --m_quiet; });
    ReadAside([&rtf](QTextCursor& cursor) { RtfReader::ReadDocument(rtf, cursor); });
    m_clickHTag = INT_MIN;
    emit ATXChange(12, 0, 0);
}

void ATX32::setPageParts(const PageParts& parts)
{
    SetPageSetting([this, &parts] { SetPageParts(*document(), parts); });
}

void ATX32::SetPageSetting(const std::function<void()>& set)
{
    // A setting of the page is no edit of the text's lines; a text without
    // edits to take back gets no undo step from it either.
    ++m_quiet;
    const auto quiet = qScopeGuard([this] { --m_quiet; });
    // Asked before the setting is made, because the setting itself can add an undo step.
    const bool history = document()->isUndoAvailable();
    set();
    if (!history)
        document()->clearUndoRedoStacks(QTextDocument::UndoStack);
}

void ATX32::AdoptDocument(QTextDocument* loaded)
{
    // setDocument may delete the old document itself; the guarded pointer then turns null and the
    // check below does not delete it twice.
    const QPointer<QTextDocument> old = document();
    loaded->setParent(this);
    setDocument(loaded);
    ConnectDocument();
    // Qt deletes the text it made itself; one adopted earlier is ours.
    if (old && old->parent() == this)
        delete old;
    // A waiting range holds positions in the old text, and a flush still queued would apply them
    // to the new one.
    m_spacingFrom = m_spacingTo = -1;
}

void ATX32::SaveFile()
{
    // Written into the document first, so that the file carries the width now in force.
    SetTextWidth(*document(), m_docWidth);
    const QTextCursor cursor = textCursor();
    int from = 0, to = -1;
    // A selection limits the save to that part; without one, 0 and -1 are passed.
    if (cursor.hasSelection()) {
        from = cursor.selectionStart();
        to = cursor.selectionEnd();
    }
    SaveTextFile(*document(), m_fileName, m_fileType, from, to);
    // Reached only when the save did not throw, so a failed one leaves the text marked as changed.
    m_dataChanged = false;
}

void ATX32::ClearText()
{
    ++m_quiet;
    const QTextOption option = document()->defaultTextOption();
    document()->clear();
    // Puts the tab distance and the other options back as they were before the clear.
    document()->setDefaultTextOption(option);
    // The removed text cannot be brought back by undo.
    document()->clearUndoRedoStacks();
    --m_quiet;
    m_clickHTag = INT_MIN;
    emit ATXChange(12, 0, 0);
}

void ATX32::InsertRtf(const QString& fragment)
{
    QTextCursor cursor = textCursor();
    RtfReader::ReadFragment(fragment, cursor);
    setTextCursor(cursor);
    // Unlike LoadRtf this is an edit of the text, so it marks a change and its spacing is settled
    // at once.
    FlushSpacing();
}

// Gives the code of the picture just after the selection's start, or an empty text when there is
// none. An embedded object comes back as * and its name, any other picture by its stored code.
QString ATX32::Object() const
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(cursor.selectionStart());
    // Qt reports the format of the character before a cursor, so the cursor steps over the
    // character to be asked about.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    const QTextCharFormat format = cursor.charFormat();
    Picture picture;
    if (!format.isImageFormat() || !PictureOf(format.toImageFormat(), picture))
        return QString();
    EmbeddedObject object;
    if (!picture.objectGroup.isEmpty() && EmbeddedObject::FromRtf(picture.objectGroup, object))
        return QLatin1Char('*') + object.name;
    return picture.objectCode.isEmpty() ? QStringLiteral("ATXPIC:") : picture.objectCode;
}

// Takes three forms of code: ATXPIC: with a picture's path, * with the path of a file to embed, or
// Equation for a new formula. Any other code throws and leaves the text alone.
void ATX32::setObject(const QString& code)
{
    if (code.startsWith(QLatin1String("ATXPIC:"), Qt::CaseInsensitive)) {
        const QString path = code.mid(7);
        Picture picture = LoadPictureFile(HostPath(path));
        // The prefix is stored in capitals however it was given, so Object returns it in one form:
        // atxpic:logo.bmp reads back as ATXPIC:logo.bmp.
        picture.objectCode = QStringLiteral("ATXPIC:") + path;
        QTextCursor cursor = textCursor();
        InsertPicture(cursor, picture);
        setTextCursor(cursor);
        return;
    }
    if (code.startsWith(QLatin1Char('*'))) {
        const QString path = code.mid(1);
        EmbeddedObject object;
        // Takes what follows the last separator of either kind: docs\notes.txt gives notes.txt.
        // With no separator, -1 plus 1 keeps the whole path.
        object.name = path.mid(std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))) + 1);
        // The object is kept inside a rich text: no larger than a text can be.
        object.bytes = ReadWholeFile(path, FileLimit::Text);
        InsertEmbeddedObject(object);
        return;
    }
    if (code.compare(QLatin1String("Equation"), Qt::CaseInsensitive) == 0) {
        InsertEmbeddedObject(EmbeddedObject::NewFormula());
        return;
    }
    throw Error(ErrorNumber::InvalidProcedureCall, QStringLiteral("Codice di oggetto sconosciuto: %1").arg(code),
                kSource);
}

void ATX32::SaveCursor()
{
    // Both ends are kept, so that a selection made backwards is restored the same way.
    m_savedAnchor = textCursor().anchor();
    m_savedPosition = textCursor().position();
}

void ATX32::RestoreCursor()
{
    // Does nothing before a first save. Positions beyond a text that has become shorter are
    // clamped by SelectRange.
    if (m_savedPosition >= 0)
        SelectRange(m_savedAnchor, m_savedPosition);
}

// ---- notices and input

void ATX32::paintEvent(QPaintEvent* event)
{
    // Shadows go under the characters, borders and second underlines over them.
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    // Moves the area to be painted into document coordinates: with the view scrolled down by 300,
    // its top at 0 becomes 300.
    const QRectF clip = QRectF(event->rect()).translated(-offset);
    {
        // This painter has its own block because it must end before the base class paints; only
        // one can be active on the viewport at a time.
        QPainter painter(viewport());
        painter.translate(offset);
        DrawCharacterShadows(painter, *document(), clip);
    }
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    painter.translate(offset);
    DrawOverText(painter, *document(), clip);
}

// Sends a notice only for values that differ from the last ones sent. Each value is stored before
// its signal goes out, so a handler that leads back here does not get the same notice again.
void ATX32::Notify()
{
    int page, line;
    Locate(textCursor().position(), page, line);
    if (page != m_lastPage) {
        m_lastPage = page;
        emit ATXChange(14, page, 0);
    }
    if (line != m_lastLine) {
        m_lastLine = line;
        emit ATXChange(15, line, 0);
    }
    const QTextBlockFormat format = textCursor().blockFormat();
    const int alignment = Alignment();
    if (alignment != m_lastAlignment) {
        m_lastAlignment = alignment;
        emit ATXChange(10, alignment, 0);
    }
    // The document width is part of the list, so a new width sends notice 11 as well.
    const QList<int> indents = {LeftIndent(), RightIndent(), FirstLineIndent(), m_docWidth};
    if (indents != m_lastIndents) {
        m_lastIndents = indents;
        emit ATXChange(11, 0, 0);
    }
    // The stops are joined into one text just to compare them: stops at 720 and 1440, both of kind
    // 0, give 720:0;1440:0;.
    QString tabs;
    for (const TabStop& stop : TabStops(format))
        tabs += QStringLiteral("%1:%2;").arg(stop.twips).arg(stop.kind);
    if (tabs != m_lastTabs) {
        m_lastTabs = tabs;
        emit ATXChange(9, 0, 0);
    }
}

// Collects the tagged runs of the whole text and picks one next to the selection. There is no wrap
// to the other end: without a further run the selection stays.
void ATX32::MoveToTag(bool forward)
{
    // The next (or previous) run with a hypertext tag is selected.
    const QTextCursor cursor = textCursor();
    std::vector<std::pair<int, int>> runs;
    int runStart = -1, runTag = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int tag = f.charFormat().intProperty(richtext::HTag);
            // Neighbouring fragments with the same tag are one run. For "see " untagged, "page"
            // and " two" both with tag 7 and then " now" untagged, the run opens as 4 to 8 and
            // grows to 12.
            if (tag != runTag || runStart < 0 || tag == 0) {
                if (runTag != 0 && runStart >= 0)
                    runs.back().second = f.position();
                runStart = f.position();
                runTag = tag;
                if (tag != 0)
                    runs.push_back({f.position(), f.position() + f.length()});
            } else if (!runs.empty()) {
                runs.back().second = f.position() + f.length();
            }
        }
        // Ends the run with its paragraph, so the same tag in the next one starts a new run.
        runTag = 0;
    }
    if (forward) {
        for (const auto& run : runs)
            if (run.first >= cursor.selectionEnd() || (run.first > cursor.selectionStart() && !cursor.hasSelection())) {
                SelectRange(run.first, run.second);
                return;
            }
    } else {
        // Searched from the end, so the first match is the nearest run that ends at or before the
        // selection.
        for (auto it = runs.rbegin(); it != runs.rend(); ++it)
            if (it->second <= cursor.selectionStart() && it->first < cursor.selectionStart()) {
                SelectRange(it->first, it->second);
                return;
            }
    }
}

void ATX32::keyPressEvent(QKeyEvent* event)
{
    // Accepted without effect, so that Escape does not go on to the parent widget.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    if (m_playMode && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        MoveToTag(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & Qt::ControlModifier)) {
        // The key is used up even in a protected text, which stays unchanged.
        if (!isReadOnly()) {
            QTextCursor cursor = textCursor();
            cursor.beginEditBlock();
            cursor.insertBlock();
            QTextBlockFormat format = cursor.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
            cursor.endEditBlock();
            setTextCursor(cursor);
        }
        event->accept();
        return;
    }
    // A paragraph begun with Enter after a page break goes on on the same
    // page: the break stays before the paragraph it was put at.
    const bool newParagraph = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                              && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) && !isReadOnly();
    QTextCursor first = textCursor();
    // Enter replaces the selection, so the paragraph it splits is the one where the selection
    // starts.
    first.setPosition(first.selectionStart());
    const int paragraph = first.blockNumber();
    // In a paragraph with decimal stops a key's edit and the stops it moves
    // are one undo step, so that undo brings back both.
    const QTextCursor at = textCursor();
    QTextCursor anchor(document());
    anchor.setPosition(at.anchor());
    // Both ends of the selection are asked, as they can lie in different paragraphs.
    const bool decimal = at.blockFormat().hasProperty(DecimalTabs) || anchor.blockFormat().hasProperty(DecimalTabs);
    QTextCursor step(document());
    // This block encloses the key's own edit and the FlushSpacing after it, and must be closed on
    // the same condition.
    if (decimal)
        step.beginEditBlock();
    QTextEdit::keyPressEvent(event);
    FlushSpacing();
    if (decimal)
        step.endEditBlock();
    if (newParagraph) {
        QTextCursor now = textCursor();
        QTextBlockFormat format = now.blockFormat();
        // A caret exactly one paragraph further shows that the key did split the paragraph; the
        // new one has inherited the break.
        if (now.blockNumber() == paragraph + 1 && (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) {
            // Removes the break before the paragraph but keeps one set after it.
            format.setPageBreakPolicy(format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter);
            // Joined to the key's edit, so that one undo takes back both.
            now.joinPreviousEditBlock();
            now.setBlockFormat(format);
            now.endEditBlock();
        }
    }
}

void ATX32::mousePressEvent(QMouseEvent* event)
{
    // The hit test works in document coordinates, so the scroll position is added to the mouse
    // position.
    const QPointF point = event->position() + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int hit = document()->documentLayout()->hitTest(point, Qt::ExactHit);
    // INT_MIN stands for a press on no tag. The value is settled before the base class moves the
    // caret, so handlers of the notices this sends already find it.
    m_clickHTag = INT_MIN;
    if (hit >= 0) {
        QTextCursor cursor(document());
        cursor.setPosition(hit);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        const int tag = cursor.charFormat().intProperty(richtext::HTag);
        if (tag != 0)
            m_clickHTag = tag;
    }
    QTextEdit::mousePressEvent(event);
}

void ATX32::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    // Comes after the base class is done, so a Click handler sees the final selection.
    if (event->button() == Qt::LeftButton)
        emit Click();
}

void ATX32::SelectWordAtCaret()
{
    // A picture or object at the selection's start stays as it is.
    if (!Object().isEmpty())
        return;
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    // At column 0 a step back would leave the paragraph for the one above.
    if (CurChar() != 0)
        cursor.movePosition(QTextCursor::PreviousWord);
    // Ends where the next word begins, so the blanks after the word are selected too.
    cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void ATX32::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Word selection belongs to the caller.
    emit DblClick();
    event->accept();
}

void ATX32::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    emit ATXChange(7, 0, 0);
}

bool ATX32::canInsertFromMimeData(const QMimeData* source) const
{
    // Refuses pasted file lists and links; the drag handlers below accept them on their own and
    // pass files to the caller.
    if (source->hasUrls())
        return false;
    return QTextEdit::canInsertFromMimeData(source);
}

void ATX32::insertFromMimeData(const QMimeData* source)
{
    QTextEdit::insertFromMimeData(source);
    FlushSpacing();
}

void ATX32::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QTextEdit::dragEnterEvent(event);
}

void ATX32::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QTextEdit::dragMoveEvent(event);
}

void ATX32::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls()) {
        QTextEdit::dropEvent(event);
        FlushSpacing();
        return;
    }
    // Files dropped from the desktop are the caller's to load.
    const QPoint at = event->position().toPoint();
    int index = 0;
    // Web links are passed over without a signal. The index counts just the local files, from 0,
    // so the caller can tell the first of a group.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            emit DropFile(at.x() * int(kTwipsPerUnit), at.y() * int(kTwipsPerUnit),
                          SuitePath(url.toLocalFile()), index++);
    event->acceptProposedAction();
}

} // namespace platform::richtext
