/*
 * Opens a help page when plain F1 is pressed. An event filter on the application sees the key
 * before its receiver, searches from that widget upwards for a topic property and hands the topic,
 * with the stored file name, to a CommonDialog. SetHelpFile must run with an application object
 * alive, else no filter is installed.
 */
#include "platform/ui/HelpKey.h"

#include "platform/ui/CommonDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

constexpr const char* kHelpContextProperty = "helpContext";

QString& HelpFileSetting()
{
    static QString file;
    return file;
}

bool IsHelpKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_F1 && key.modifiers() == Qt::NoModifier;
}

class HelpKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        // Qt offers a key to the window object first, which is no widget; let through, it reaches
        // the focus widget.
        if (!receiver->isWidgetType() || !IsHelpKey(*static_cast<QKeyEvent*>(event)))
            return false;
        const int topic = HelpContextOf(static_cast<QWidget*>(receiver));
        if (topic <= 0)
            return false;
        // Claiming the shortcut override keeps a shortcut F1 of another
        // window from answering; the key press that follows opens the page.
        event->accept();
        // A held F1 is swallowed but opens the page once.
        if (type == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            CommonDialog dialog;
            dialog.setHelpFile(HelpFileSetting());
            dialog.setHelpCommand(CommonDialog::kHelpContext);
            dialog.setHelpContext(topic);
            dialog.ShowHelp();
        }
        return true;
    }
};

} // namespace

void SetHelpFile(const QString& file)
{
    HelpFileSetting() = file;
    static QPointer<HelpKeyFilter> filter;
    // The application owns the filter; the pointer turns null when the application deletes it.
    if (!filter && QCoreApplication::instance()) {
        filter = new HelpKeyFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

QString HelpFile()
{
    return HelpFileSetting();
}

void SetHelpContext(QWidget* window, int topic)
{
    if (window)
        window->setProperty(kHelpContextProperty, topic);
}

int HelpContextOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const QVariant topic = widget->property(kHelpContextProperty);
        // A topic of 0 is valid too and ends the search: 0 inside a window with 310 gives 0.
        if (topic.isValid())
            return topic.toInt();
    }
    return 0;
}

} // namespace platform
