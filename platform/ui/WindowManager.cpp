/*
 * Asks the X server directly whether a window manager is running, and uses the answer to maximise
 * or minimise windows. HasWindowManager rests on two property reads, and ShowMaximized and
 * SetAside call it afresh each time, so a manager that starts or stops later is noticed.
 * WaitUntilShown pairs an event filter with a flag on its own stack. BringForward undoes SetAside,
 * taking the maximised state from a property on the window.
 */
#include "platform/ui/WindowManager.h"

#include "platform/ui/Events.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform {

namespace {

// Looks the name up without creating it (the 1 asks for existing atoms only), so XCB_ATOM_NONE
// means that no client has registered it, or that the request failed.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 1, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The window a window's property names; nullopt when it names none.
std::optional<xcb_window_t> WindowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    // Reads a single 32-bit item from offset 0 and leaves the property in place.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::optional<xcb_window_t> named;
    // A missing property comes back as a reply of another type, and a window that is gone as no
    // reply at all; both give nullopt.
    if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        named = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return named;
}

// Sets the flag once the window it watches is exposed.
class ExposeWatch : public QObject
{
public:
    ExposeWatch(QWindow* window, bool* exposed) : m_window(window), m_exposed(exposed)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Expose events also arrive when a window stops being exposed, hence the second test.
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed())
            *m_exposed = true;
        // The event goes on to the window, which still has to paint itself.
        return false;
    }

private:
    QWindow* m_window;
    bool* m_exposed;
};

// How long a window manager may take to show a window.
constexpr int kShowMilliseconds = 2000;

} // namespace

bool HasWindowManager()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (!screens.rem)
        return true;
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    // A manager that announces itself has to register this atom first, so without it there is none
    // to look for.
    if (check == XCB_ATOM_NONE)
        return false;
    const auto child = WindowProperty(connection, screens.data->root, check);
    // A window manager that went away may leave the root's property behind;
    // its window is gone then.
    return child && WindowProperty(connection, *child, check) == child;
}

void ShowMaximized(QWidget& window)
{
    // The geometry is set before the state, so the window already has the available area when it
    // is marked maximised.
    if (!HasWindowManager())
        if (const QScreen* screen = window.screen())
            window.setGeometry(screen->availableGeometry());
    window.setWindowState(Qt::WindowMaximized);
}

void SetAside(QWidget& window)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const xcb_screen_iterator_t screens =
        connection ? xcb_setup_roots_iterator(xcb_get_setup(connection)) : xcb_screen_iterator_t{};
    // Without a manager to receive the request, or with a window not yet visible, the toolkit's
    // own state is used; a hidden window is thereby shown minimised.
    if (!connection || !screens.rem || !window.isVisible() || !HasWindowManager()) {
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
        window.setVisible(true);
        return;
    }
    // The request a client makes to be iconified (WM_CHANGE_STATE, IconicState).
    constexpr uint32_t kIconicState = 3;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window.winId());
    event.type = Atom(connection, "WM_CHANGE_STATE");
    event.data.data32[0] = kIconicState;
    // The message goes to the root window with the redirect mask, which delivers it to the window
    // manager; it names our window in its window field.
    xcb_send_event(connection, 0, screens.data->root,
                   XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    // xcb buffers its requests, so without the flush this one could sit unsent.
    xcb_flush(connection);
}

void WaitUntilShown(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (!window.isVisible() || !handle || handle->isExposed())
        return;
    bool exposed = false;
    // Declared after the flag, the watch is destroyed before it, which removes the filter while
    // the flag still exists.
    const ExposeWatch watch(handle, &exposed);
    WaitMilliseconds(kShowMilliseconds, &exposed);
}

void BringForward(QWidget& window)
{
    if (window.isMinimized()) {
        // Only the minimised bit is cleared. With the property unset, toBool gives false and the
        // other states stay as they were.
        Qt::WindowStates state = window.windowState() & ~Qt::WindowMinimized;
        if (window.property(kRestoresMaximizedProperty).toBool())
            state |= Qt::WindowMaximized;
        window.setWindowState(state);
    }
    // A hidden window gets its state corrected but is neither shown nor activated.
    if (!window.isVisible())
        return;
    window.raise();
    window.activateWindow();
}

} // namespace platform
