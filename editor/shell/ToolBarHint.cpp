/*
 * Shows a fixed hint in a status cell while the pointer is over a watched bar and puts the earlier
 * caption back afterwards. The event filter turns pointer events into Show and Hide, which compare
 * the cell's caption with the hint to tell whether it is showing, so no separate flag is kept.
 */
#include "editor/shell/ToolBarHint.h"

#include "controls/MxPanel.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace editor {

const QString& ToolBarHint::Text()
{
    static const QString text = QStringLiteral("Posiziona il mouse sul pulsante per ricevere informazioni");
    return text;
}

ToolBarHint::ToolBarHint(mx3d::MxPanel* cell, QObject* parent)
    : QObject(parent)
    , m_cell(cell)
{
}

void ToolBarHint::Watch(QWidget* bar)
{
    // Without tracking, Qt sends mouse moves only while a button is held down.
    bar->setMouseTracking(true);
    bar->installEventFilter(this);
    m_bars.emplace_back(bar);
}

bool ToolBarHint::eventFilter(QObject* watched, QEvent* event)
{
    const bool bar = std::any_of(m_bars.begin(), m_bars.end(), [&](const QPointer<QWidget>& w) { return w == watched; });
    if (bar) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::HoverMove:
            Show();
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            Hide();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ToolBarHint::Show()
{
    // Moves arrive repeatedly over a bar; without this check the second one would store the hint
    // itself as the caption to restore.
    if (!m_cell || m_cell->Caption() == Text())
        return;
    m_before = m_cell->Caption();
    m_cell->setCaption(Text());
}

void ToolBarHint::Hide()
{
    // A caption other than the hint was written by something else in the meantime and is left
    // alone.
    if (m_cell && m_cell->Caption() == Text())
        m_cell->setCaption(m_before);
}

} // namespace editor
