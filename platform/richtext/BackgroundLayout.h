#pragma once

#include <QObject>
#include <QPointer>

class QAbstractTextDocumentLayout;
class QTextBlock;
class QTextDocument;

namespace platform::richtext {

// Lays a long text out while the program waits for input. Qt lays a whole
// new text out lazily, but in steps that double up to some hundred thousand
// characters, each in one turn of the event loop: a key typed meanwhile
// waits for the step. This takes over those steps: each turn lays out one
// screenful after another for some milliseconds, tells the views the size
// laid out so far (their scroll bars grow with it), then lets the events
// through. The layout's own timers wait while part of the text is still
// without lines, whichever of them fires. Painting, the caret, hit tests and
// searches still lay out at once whatever they need, as before.
//
// A change made while the rest is still to be laid out makes Qt's layout pass
// over that rest, leaving its paragraphs without lines (no height, nothing
// drawn) as if they were laid out. Those paragraphs are laid out here too,
// piece by piece, and at once where the caret or a reader of the pages needs
// them (Reach).
class BackgroundLayout : public QObject
{
    Q_OBJECT

public:
    explicit BackgroundLayout(QObject* parent = nullptr);

    // Follows the layout of this text from now on (nullptr: none).
    void Attach(QTextDocument* document);
    // True while part of the text is still to be laid out here.
    bool Busy() const { return m_busy; }
    // The time one turn lays out for before it lets the events through; at
    // least one piece is laid out per turn whatever it says.
    void setTurnMilliseconds(int milliseconds) { m_turnMilliseconds = milliseconds; }
    // Lays out at once every paragraph up to the one at the position that is
    // still without lines; true when there was any.
    bool Reach(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Start();
    void Turn();
    // Lays out the paragraphs from `from` to `to`, both included, that the
    // layout passed over.
    void LayOutPassed(const QTextBlock& from, const QTextBlock& to);
    // Tells the views the size of the text laid out up to this paragraph.
    void TellSize(const QTextBlock& laidOut);

    QPointer<QTextDocument> m_document;
    QPointer<QAbstractTextDocumentLayout> m_layout;
    QMetaObject::Connection m_changes;
    int m_position = 0; // the text is laid out up to here
    int m_turnMilliseconds = 25;
    bool m_busy = false;
    bool m_stuck = false; // a whole pass left the last paragraph without lines
    bool m_queued = false;
};

} // namespace platform::richtext
