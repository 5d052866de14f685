/*
 * Lets a form react to the focus and clicks of its controls without a subclass for each. The
 * registering methods make the form an event filter on the control and note what to do;
 * eventFilter matches the target of an event against those notes and runs the handlers in the
 * order they were added. The event then goes on to the base form's filter.
 */
#include "common/DialogForm.h"

#include "common/UtilityDialogs.h"

#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace common {

DialogForm::DialogForm(QWidget* parent)
    : platform::Form(parent)
{
}

platform::ScrollBar* DialogForm::AddVScrollBar(const QString& name, int left, int top, int width, int height,
                                               QWidget* container)
{
    // The parent, which is the form when no container is given, owns the bar and deletes it.
    auto* bar = new platform::ScrollBar(Qt::Vertical, container ? container : this);
    bar->setObjectName(name);
    platform::PlaceTwips(bar, left, top, width, height);
    return bar;
}

void DialogForm::SelectTextOnFocus(QLineEdit* box)
{
    box->installEventFilter(this);
    box->setProperty("selectOnFocus", true);
}

void DialogForm::OnLostFocus(QLineEdit* box, std::function<void()> handler)
{
    // Installing the same filter again only moves it, so a box that also selects on focus still
    // gets one call per event.
    box->installEventFilter(this);
    m_lostFocus.emplace_back(box, std::move(handler));
}

void DialogForm::OnClick(QWidget* control, std::function<void()> handler)
{
    control->installEventFilter(this);
    m_clicks.emplace_back(control, std::move(handler));
}

bool DialogForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched->property("selectOnFocus").toBool()) {
        // Qt places the caret after the focus event; select once it has.
        QPointer<QObject> box(watched);
        QTimer::singleShot(0, this, [box] {
            if (box)
                Utility::SelectControlText(box);
        });
    } else if (event->type() == QEvent::FocusOut) {
        // IsUnloaded is asked again before each handler, since an earlier one may have unloaded
        // the form.
        for (const auto& [box, handler] : m_lostFocus)
            if (box == watched && !IsUnloaded())
                handler();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        for (const auto& [control, handler] : m_clicks)
            if (control == watched && !IsUnloaded())
                handler();
    }
    return platform::Form::eventFilter(watched, event);
}

} // namespace common
