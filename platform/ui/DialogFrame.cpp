#include "platform/ui/DialogFrame.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

constexpr Qt::WindowFlags kFrameHints = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                        | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                                        | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;

// Whether the window stands, through its owners, over the dialog: owning the
// dialog it would own itself.
bool StandsOver(const QWidget& window, const QWidget& dialog)
{
    if (dialog.isAncestorOf(&window))
        return true;
    const QWindow* own = dialog.windowHandle();
    for (const QWindow* w = window.windowHandle(); w && own; w = w->transientParent())
        if (w == own)
            return true;
    return false;
}

// A window that may own the dialog: in sight, not minimised, a main window
// or another dialog (never a palette or a menu).
bool CanOwn(const QWidget* window, const QWidget& dialog)
{
    if (!window || window == &dialog || !window->isWindow() || !window->isVisible() || window->isMinimized())
        return false;
    const Qt::WindowFlags type = window->windowFlags() & Qt::WindowType_Mask;
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet)
        return false;
    return !StandsOver(*window, dialog);
}

class DialogFramer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Sent after the window is made and sized, before it maps.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow())
                FrameAsDialog(*widget);
        }
        return false;
    }
};

} // namespace

bool IsFramedDialog(Qt::WindowFlags flags)
{
    const Qt::WindowFlags type = flags & Qt::WindowType_Mask;
    return (type == Qt::Dialog || type == Qt::Sheet) && !(flags & Qt::FramelessWindowHint);
}

Qt::WindowFlags DialogFrameFlags(Qt::WindowFlags flags)
{
    if (!IsFramedDialog(flags))
        return flags;
    if (!(flags & kFrameHints))
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint; // a dialog's own
    else if (!(flags & Qt::CustomizeWindowHint))
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint; // what any hint brings along
    // Told what it has, the window is given nothing more.
    return (flags | Qt::CustomizeWindowHint) & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
}

QWidget* DialogOwner(const QWidget& dialog)
{
    if (QWidget* parent = dialog.parentWidget(); parent && CanOwn(parent->window(), dialog))
        return parent->window();
    for (QWidget* active : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (CanOwn(active, dialog))
            return active;
    QWidget* main = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if ((window->windowFlags() & Qt::WindowType_Mask) != Qt::Window || !CanOwn(window, dialog))
            continue;
        if (main)
            return nullptr; // more than one: none is the owner
        main = window;
    }
    return main;
}

void FrameAsDialog(QWidget& dialog)
{
    const Qt::WindowFlags flags = dialog.windowFlags();
    if (!dialog.isWindow() || !IsFramedDialog(flags))
        return;
    const Qt::WindowFlags framed = DialogFrameFlags(flags);
    if (framed != flags) {
        if (QWindow* handle = dialog.windowHandle()) {
            // Made already: the window system is told without making it again.
            dialog.overrideWindowFlags(framed);
            handle->setFlags(framed);
        } else {
            dialog.setWindowFlags(framed);
        }
    }
    // Asked to keep its size: it keeps the one it shows with.
    if ((flags & Qt::MSWindowsFixedSizeDialogHint) && dialog.minimumSize() != dialog.maximumSize())
        dialog.setFixedSize(dialog.size());
    QWindow* handle = dialog.windowHandle();
    if (handle && !handle->transientParent())
        if (QWidget* owner = DialogOwner(dialog); owner && owner->windowHandle())
            handle->setTransientParent(owner->windowHandle());
}

int TitleBarWidth(const QWidget& window)
{
    constexpr int kFrameRoom = 120;
    QFont bold = window.font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kFrameRoom;
    const QScreen* screen = window.screen();
    return screen ? std::min(needed, screen->availableGeometry().width() * 3 / 4) : needed;
}

void InstallDialogFrames()
{
    static QPointer<DialogFramer> framer;
    QCoreApplication* application = QCoreApplication::instance();
    if (framer || !application)
        return;
    framer = new DialogFramer(application);
    application->installEventFilter(framer);
}

int TitleWidth(const QWidget& window)
{
    constexpr int kFrameButtons = 120; // the frame's icon and three buttons, with their gaps
    QFont bold = window.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kFrameButtons;
}

} // namespace platform
