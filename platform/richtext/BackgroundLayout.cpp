#include "platform/richtext/BackgroundLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace platform::richtext {

namespace {

// About what one turn lays out of the paragraphs a change passed over.
constexpr int kPassedPiece = 8000;

bool LaidOut(const QTextBlock& block)
{
    if (!block.isVisible())
        return true;
    const QTextLayout* lines = block.layout();
    return lines && lines->lineCount() > 0;
}

} // namespace

BackgroundLayout::BackgroundLayout(QObject* parent)
    : QObject(parent)
{
}

void BackgroundLayout::Attach(QTextDocument* document)
{
    if (m_layout)
        m_layout->removeEventFilter(this);
    m_document = document;
    m_layout = document ? document->documentLayout() : nullptr;
    m_position = 0;
    m_busy = false;
    m_stuck = false;
    if (m_layout)
        m_layout->installEventFilter(this);
    disconnect(m_changes);
    if (m_document) {
        // After a change, the rest may have been passed over.
        m_changes = connect(m_document, &QTextDocument::contentsChange, this, [this] {
            m_stuck = false;
            QMetaObject::invokeMethod(this, [this] {
                if (m_document && !m_busy && !LaidOut(m_document->lastBlock()))
                    Start();
            }, Qt::QueuedConnection);
        });
    }
}

bool BackgroundLayout::Reach(int position)
{
    // With the last paragraph laid out, every one is.
    if (!m_document || !m_layout || LaidOut(m_document->lastBlock()))
        return false;
    QTextBlock target = m_document->findBlock(position);
    if (!target.isValid())
        target = m_document->lastBlock();
    // The layout's own lazy steps first, then what they passed over.
    m_layout->blockBoundingRect(target);
    bool passed = false;
    QTextBlock first, last;
    for (QTextBlock block = target; block.isValid(); block = block.previous()) {
        if (!LaidOut(block)) {
            if (!last.isValid())
                last = block;
            first = block;
        } else if (last.isValid()) {
            LayOutPassed(first, last);
            last = QTextBlock();
            passed = true;
        }
    }
    if (last.isValid()) {
        LayOutPassed(first, last);
        passed = true;
    }
    return passed;
}

void BackgroundLayout::LayOutPassed(const QTextBlock& from, const QTextBlock& to)
{
    // Marking them changed lays them out, without telling anyone of a change.
    m_document->markContentsDirty(from.position(), to.position() + to.length() - from.position());
}

bool BackgroundLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_layout || event->type() != QEvent::Timer)
        return false;
    // The layout's timers step its own lazy layout on and tell the size of
    // what it laid out. While part of the text is still without lines, both
    // wait: the pieces are laid out here, and each turn tells the size
    // itself. With the whole text laid out, they run as they would.
    if (!m_document || m_stuck || LaidOut(m_document->lastBlock()))
        return false;
    if (!m_busy)
        Start();
    return true;
}

void BackgroundLayout::Start()
{
    m_busy = true;
    m_position = 0;
    if (!m_queued) {
        m_queued = true;
        QMetaObject::invokeMethod(this, &BackgroundLayout::Turn, Qt::QueuedConnection);
    }
}

void BackgroundLayout::Turn()
{
    m_queued = false;
    if (!m_busy || !m_document || !m_layout) {
        m_busy = false;
        return;
    }
    QElapsedTimer clock;
    clock.start();
    QTextBlock block = m_document->findBlock(m_position);
    // A change that laid the text out again from further up starts over.
    if (block.isValid() && block.previous().isValid() && !LaidOut(block.previous()))
        block = m_document->begin();
    do {
        while (block.isValid() && LaidOut(block))
            block = block.next();
        if (!block.isValid())
            break;
        // Lays the text out up to the end of the paragraph, in the layout's
        // own pieces from where it stands.
        m_layout->blockBoundingRect(block);
        if (!LaidOut(block)) {
            QTextBlock last = block;
            for (int characters = block.length(); characters < kPassedPiece && last.next().isValid();
                 characters += last.length())
                last = last.next();
            LayOutPassed(block, last);
            block = last;
        }
        block = block.next();
    } while (clock.elapsed() < m_turnMilliseconds);
    if (!block.isValid()) {
        // The last paragraph's lines make the layout end, which tells the
        // text's final size.
        const QTextBlock last = m_document->lastBlock();
        m_layout->blockBoundingRect(last);
        m_busy = false;
        // What no pass can give lines is not tried again until it changes.
        m_stuck = !LaidOut(last);
        return;
    }
    TellSize(block.previous());
    m_position = block.position();
    m_queued = true;
    QMetaObject::invokeMethod(this, &BackgroundLayout::Turn, Qt::QueuedConnection);
}

void BackgroundLayout::TellSize(const QTextBlock& laidOut)
{
    // The views size their scroll bars anew, as after the layout's own
    // steps: they read its reckoning of the whole height from what is laid
    // out. The size given is that of the part laid out.
    if (!laidOut.isValid())
        return;
    const QRectF bounds = m_layout->blockBoundingRect(laidOut);
    const qreal margin = m_document->documentMargin();
    emit m_layout->documentSizeChanged(
        QSizeF(std::max(m_document->textWidth(), bounds.right() + margin), bounds.bottom() + margin));
}

} // namespace platform::richtext
