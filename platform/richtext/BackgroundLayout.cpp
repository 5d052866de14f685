#include "platform/richtext/BackgroundLayout.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimerEvent>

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
    if (m_layout)
        m_layout->installEventFilter(this);
    disconnect(m_changes);
    if (m_document) {
        // After a change, the rest may have been passed over.
        m_changes = connect(m_document, &QTextDocument::contentsChange, this, [this] {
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
    // The layout's step timer repeats; the one that tells the new size of
    // the text fires once at once and is left alone.
    const int id = static_cast<QTimerEvent*>(event)->timerId();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread());
    if (!dispatcher)
        return false;
    bool step = false;
    for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(m_layout))
        if (timer.timerId == id)
            step = timer.interval > 0;
    if (!step)
        return false;
    if (!m_busy) {
        // A step that comes when the whole text has lines already is the
        // layout's own end: it is let through.
        if (m_document && LaidOut(m_document->lastBlock()))
            return false;
        Start();
    }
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
        m_layout->blockBoundingRect(m_document->lastBlock());
        m_busy = false;
        return;
    }
    m_position = block.position();
    m_queued = true;
    QMetaObject::invokeMethod(this, &BackgroundLayout::Turn, Qt::QueuedConnection);
}

} // namespace platform::richtext
