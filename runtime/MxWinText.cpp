/*
 * Shows and edits a text file, in play mode cut down to one language's part if asked. While a part
 * shows, m_whole holds a copy of the full document: FindHTag searches it, Save writes it, and
 * ShowWhole discards it when the control gets its full text back. Changes the viewer makes to a
 * protected control run under KeptProtection, and layout and language changes put back the changed
 * flag they found. eventFilter sees keys and mouse before the control does, and shares flags with
 * TextClick and TextDblClick so that the release of a double-click is not taken for another click.
 */
#include "runtime/MxWinText.h"

#include "runtime/LanguageFilter.h"

#include "common/Utility.h"
#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxColor.h"
#include "platform/fx/FxPicture.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/richtext/TextAttributes.h"
#include "platform/richtext/TextFile.h"
#include "platform/ui/Prompt.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>

#include <climits>

namespace runtime {

namespace {

using platform::ScreenMetrics;
using platform::richtext::ATX32;

// The control's protection is kept as it was around the viewer's own
// changes, which it allows meanwhile.
class KeptProtection
{
public:
    // Guards may nest: an inner one finds mode 0 and does nothing, so the outermost puts the
    // protection back, also when an error is thrown.
    explicit KeptProtection(ATX32& control) : m_control(control), m_mode(control.WriteProtect())
    {
        if (m_mode != 0)
            m_control.setWriteProtect(0);
    }
    ~KeptProtection()
    {
        if (m_mode != 0)
            m_control.setWriteProtect(m_mode);
    }
    KeptProtection(const KeptProtection&) = delete;
    KeptProtection& operator=(const KeptProtection&) = delete;

private:
    ATX32& m_control;
    int m_mode;
};

// Qt reads a missing integer property as 0, so tag 0 would match any untagged fragment; the search
// is meaningful for other tags.
bool HoldsHyperTag(const QTextDocument& document, int tag)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().intProperty(platform::richtext::HTag) == tag)
                return true;
    return false;
}

qint32 PlainColor(qint32 color)
{
    return platform::fx::RefFromColor(platform::fx::ColorFromRef(quint32(color)));
}

void Warn(const QString& text)
{
    platform::MsgBox(text, platform::MsgIcon::Exclamation);
}

} // namespace

MxWinText::MxWinText(QWidget* parent)
    : WindowViewer(parent)
    , m_atxText(new ATX32(this))
{
    m_atxText->setObjectName(QStringLiteral("atxText"));
    m_atxText->setBorderStyle(0);
    m_atxText->installEventFilter(this);
    m_atxText->viewport()->installEventFilter(this);
    connect(m_atxText, &ATX32::Click, this, &MxWinText::TextClick);
    connect(m_atxText, &ATX32::DblClick, this, &MxWinText::TextDblClick);
    ForwardFrameMouse();
    LayOutContent();
}

MxWinText::~MxWinText() = default;

void MxWinText::setBackColor(qint32 color)
{
    m_atxText->setBackColor(PlainColor(color));
}

bool MxWinText::Modified() const
{
    return m_atxText->DataChanged();
}

QString MxWinText::FileName() const
{
    return m_atxText->FileName();
}

void MxWinText::setFileName(const QString& file)
{
    KeptProtection kept(*m_atxText);
    // The copy belongs to the file before; if it were kept, Save would write the old text under
    // the new name.
    m_whole.reset();
    m_atxText->setFileName(file);
    m_atxText->setTextFileType(platform::richtext::TypeOfExtension(file, m_atxText->TextFileType()));
    m_atxText->ClearText();
    m_loadFailed = false;
    try {
        // An empty name gives an empty viewer that does not count as a failed load.
        if (!file.isEmpty())
            m_atxText->LoadFile();
    } catch (const platform::Error&) {
        // An empty viewer under the name must never be saved over the file.
        m_loadFailed = true;
        // The viewer is brought to a complete empty state before the error goes on to the caller;
        // the guard restores the protection on the way out.
        m_atxText->ClearText();
        m_atxText->setDataChanged(false);
        m_countryChanged = false;
        m_atxText->setSelStart(0);
        LayOutContent();
        throw;
    }
    m_atxText->setDataChanged(false);
    m_countryChanged = true;
    m_atxText->setSelStart(0);
    LayOutContent();
}

void MxWinText::setCountry(int code)
{
    m_country.setCurrent(code);
    // Cutting out or restoring a part is display, not editing, so the flag gets its old value back
    // at the end.
    const bool changed = m_atxText->DataChanged();
    KeptProtection kept(*m_atxText);
    // In play mode code 0 leaves the shown text as it is; outside play mode any code brings the
    // whole text back.
    if (m_playMode) {
        if (code != 0) {
            // The part comes from the whole text, whichever part shows now.
            ShowWhole();
            // Copied before KeepLanguage, which cuts the control's own document. Going from
            // language 1 to 2 thus restores the full text, copies it and cuts afresh.
            std::unique_ptr<QTextDocument> whole(m_atxText->document()->clone());
            // Without markers m_whole stays empty, as ShowWhole left it, because the control still
            // holds the full text.
            if (LanguageFilter::KeepLanguage(*m_atxText->document(), code) == LanguageFilter::Result::NoMarkers) {
                m_countryChanged = false;
            } else {
                m_whole = std::move(whole);
                m_atxText->setSelStart(0);
                m_countryChanged = true;
            }
        }
    } else {
        ShowWhole();
    }
    m_atxText->setDataChanged(changed);
}

void MxWinText::ShowWhole()
{
    if (!m_whole)
        return;
    m_whole.reset();
    // The part was cut out in one undoable step.
    QTextDocument* document = m_atxText->document();
    // One undo is enough while the cut is the last step that can be undone, which is why
    // eventFilter swallows Ctrl+Z in play mode. With nothing to undo, the file is read again.
    if (document->isUndoAvailable()) {
        document->undo();
    } else {
        m_atxText->ClearText();
        try {
            m_atxText->LoadFile();
        } catch (const platform::Error&) {
            // Makes Save refuse, since the control no longer holds the file's text.
            m_loadFailed = true;
        }
    }
    m_countryChanged = true;
    m_atxText->setSelStart(0);
}

bool MxWinText::FindHTag(int tag)
{
    // A tag in another language's part counts as found too, although it is not on show.
    const bool found = HoldsHyperTag(m_whole ? *m_whole : *m_atxText->document(), tag);
    m_atxText->setSelStart(0);
    return found;
}

bool MxWinText::FindNTag(int tag)
{
    KeptProtection kept(*m_atxText);
    const int anchor = m_atxText->textCursor().anchor();
    const int position = m_atxText->textCursor().position();
    m_atxText->setSelStart(m_atxText->TextLength());
    const int result = platform::richtext::FIND_NTAG(*m_atxText, tag, platform::richtext::kSearchBackward);
    // Zero or a negative number means success here; a positive result or INT_MIN means that the
    // tag was not found.
    if (result <= 0 && result != INT_MIN) {
        m_atxText->ensureCursorVisible();
        return true;
    }
    QTextCursor cursor = m_atxText->textCursor();
    // Setting the anchor first and then the position keeps the selection's direction: anchor 10
    // with position 4 comes back as a backward selection.
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    m_atxText->setTextCursor(cursor);
    return false;
}

int MxWinText::htag() const
{
    // A reader's tag is that of the last click, an author's the control's current one. INT_MIN
    // becomes 0, so callers have one value for no tag.
    const int tag = m_playMode ? m_atxText->ClickHTag() : m_atxText->HTag();
    return tag == INT_MIN ? 0 : tag;
}

void MxWinText::setHtag(int tag)
{
    KeptProtection kept(*m_atxText);
    m_atxText->setHTag(tag);
}

// Writes the text whether or not it has changed, unlike the OLE viewer. The result is False after
// a failed load or a failed write, and the changed flag is cleared only on success.
bool MxWinText::Save(bool convert)
{
    QString file = m_atxText->FileName();
    if (m_loadFailed) {
        Warn(QStringLiteral("Il file ") + platform::ShownPath(file)
             + QStringLiteral(" non è stato caricato correttamente: il testo non viene salvato."));
        return false;
    }
    KeptProtection kept(*m_atxText);
    if (convert) {
        // Done before the type is worked out, so that the new extension decides the format
        // written.
        file = common::Utility::ChangeExtension(file, QStringLiteral("atx"));
        m_atxText->setFileName(file);
    }
    const int type = platform::richtext::TypeOfExtension(file, m_atxText->TextFileType());
    m_atxText->setTextFileType(type);
    try {
        CheckWritable(file);
        // While a part shows, writing the control's text would drop the other languages from the
        // file, so the copy is written instead.
        if (m_whole) {
            platform::richtext::SaveTextFile(*m_whole, file, type);
        } else {
            // The whole text is the selection the control writes.
            m_atxText->setSelStart(0);
            m_atxText->setSelLength(m_atxText->TextLength());
            m_atxText->SaveFile();
        }
    } catch (const platform::Error& error) {
        m_atxText->setSelStart(0);
        ReportSaveError(file, error);
        return false;
    }
    m_atxText->setDataChanged(false);
    m_atxText->setSelStart(0);
    m_atxText->setScrollVert(0);
    return true;
}

void MxWinText::setScrollBars(int code)
{
    // Stored even when out of range, though codes outside 0 to 3 leave the bars as they are.
    m_scrollBars = code;
    if (code >= 0 && code <= 3) {
        m_atxText->setScrollBarHorz((code & 1) ? 2 : 1);
        m_atxText->setScrollBarVert((code & 2) ? 2 : 1);
    }
    // The vertical bar changes the wrap width, so the text has to be laid out again.
    LayOutContent();
}

void MxWinText::setPlayMode(bool play)
{
    m_playMode = play;
    m_atxText->setWriteProtect(play ? 1 : 0);
    m_atxText->setPlayMode(play);
    // A reader's text shows no caret; the author's shows where typing goes.
    m_atxText->setCursorWidth(play ? 0 : 1);
    m_atxText->setSelStart(0);
}

bool MxWinText::TextSelected() const
{
    return m_atxText->Select();
}

void MxWinText::setFontColor(qint32 color)
{
    KeptProtection kept(*m_atxText);
    m_atxText->setFontColor(PlainColor(color));
}

void MxWinText::setTranspBackg(bool transparent)
{
    m_atxText->setBackStyle(transparent ? 0 : 1);
}

bool MxWinText::SearchText(const QString& text, bool again, bool whole, bool forward, bool caseSensitive)
{
    const QTextCursor kept = m_atxText->textCursor();
    // Read before the caret moves. After a match at 10 of length 4, the next search starts at 11
    // going forward and at 13 going backward, to move off that match.
    const int start = m_atxText->SelStart();
    const int length = m_atxText->SelLength();
    if (again)
        m_atxText->setSelStart(forward ? start + 1 : start + length - 1);
    m_atxText->setSelLength(0);
    // A search of the whole text starts at one end and so overrides the position set for a
    // repeated search.
    if (whole)
        m_atxText->setSelStart(forward ? 0 : 25000000);
    const int found = platform::richtext::find_phrase(*m_atxText, platform::ToAnsi(text), forward, caseSensitive);
    if (found < 0) {
        // A miss brings back the selection from before the search.
        m_atxText->setTextCursor(kept);
        return false;
    }
    m_atxText->setSelStart(found);
    m_atxText->setSelLength(int(text.size()));
    m_atxText->ensureCursorVisible();
    return true;
}

void MxWinText::LayOutContent()
{
    const bool changed = m_atxText->DataChanged();
    m_fxiBackg->setGeometry(rect());
    const int t = ScreenMetrics::TwipsToPixels(FrameThickness());
    m_atxText->setGeometry(t, t, std::max(0, width() - 2 * t), std::max(0, height() - 2 * t));
    // At 15 twips a pixel, a control 400 pixels wide has 6000: with the vertical bar the text
    // wraps at 5600, without it at 5800.
    const int wrap = ScreenMetrics::PixelsToTwips(m_atxText->width()) - (m_atxText->ScrollBarVert() == 2 ? 400 : 200);
    m_atxText->setDocWidth(wrap);
    m_atxText->setScrollVert(0);
    m_atxText->setDataChanged(changed);
}

void MxWinText::TextClick()
{
    // The release that ends a double-click, or one that comes while the
    // double-click is being handled, is no click of its own.
    if (m_inDblClick || m_dropNextClick) {
        // This flag swallows a single click, while m_inDblClick holds until the double-click's
        // handlers have returned.
        m_dropNextClick = false;
        return;
    }
    emit Click();
}

void MxWinText::TextDblClick()
{
    // While the author edits, the word under the pointer is selected, as a
    // drag over it would; a reader's double click is the word's click.
    if (!m_playMode)
        m_atxText->SelectWordAtCaret();
    // A handler of DblClick may delete the viewer, and the flag must not be written then.
    QPointer<MxWinText> self(this);
    // Both flags are set before the signal, because handlers that let events run can receive the
    // release meanwhile.
    m_inDblClick = true;
    m_dropNextClick = true;
    emit DblClick();
    if (self)
        m_inDblClick = false;
}

bool MxWinText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_atxText && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape)
            return true;
        if (m_playMode && !m_forwardingKey && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // A protected text would hand Tab on to the next control: the
            // control takes it as an editable one, and moves between tags.
            KeptProtection kept(*m_atxText);
            // The key sent again passes through this filter too; the flag lets it reach the
            // control instead of looping. Returning true then keeps the first delivery from being
            // handled as well.
            m_forwardingKey = true;
            QCoreApplication::sendEvent(m_atxText, event);
            m_forwardingKey = false;
            return true;
        }
        if (key->key() == Qt::Key_Z && key->modifiers() == Qt::ControlModifier) {
            // In play mode the text is protected, and the language's part
            // must not be undone.
            if (!m_playMode) {
                // An exception must not leave the filter, since Qt does not support throwing
                // through its event dispatch; a failed undo is simply ignored.
                try {
                    m_atxText->setUnDo(1);
                } catch (const platform::Error&) {
                }
            }
            return true;
        }
    }
    if (watched == m_atxText->viewport() && !isEnabled()) {
        // While the stage holds the node's windows (a note shows) a press
        // here is the stage's, which takes the note away: the window takes
        // neither it nor the click its release would make once enabled.
        if (event->type() == QEvent::MouseButtonPress)
            m_dropNextClick = true;
        return WindowViewer::eventFilter(watched, event);
    }
    // A fresh press begins a new click, so a flag left over from before must not swallow it. Qt
    // sends the second press of a double-click as MouseButtonDblClick, so the flag survives until
    // that release.
    if (watched == m_atxText->viewport() && event->type() == QEvent::MouseButtonPress)
        m_dropNextClick = false;
    if (watched == m_atxText->viewport())
        ForwardMouse(m_atxText->viewport(), event);
    return WindowViewer::eventFilter(watched, event);
}

} // namespace runtime
