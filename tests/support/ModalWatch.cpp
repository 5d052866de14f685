/*
 * Catches modal windows from an application-wide event filter that looks at each Show event. An
 * unexpected window is reported as a test failure and closed through a queued call.
 * ExpectDirectModal objects share one counter with the filter, so they may be nested, and the
 * filter stays quiet until the last is gone.
 */
#include "tests/support/ModalWatch.h"

#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

int g_expected = 0;

std::string Describe(const QWidget& window)
{
    QString text = QStringLiteral("%1 \"%2\" titled \"%3\"")
                       .arg(QString::fromLatin1(window.metaObject()->className()), window.objectName(),
                            window.windowTitle());
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            text += QStringLiteral(" \"") + label->text() + QLatin1Char('"');
    return text.toStdString();
}

} // namespace

ModalWatch::ModalWatch()
{
    qApp->installEventFilter(this);
}

ModalWatch::~ModalWatch()
{
    qApp->removeEventFilter(this);
}

bool ModalWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal() || platform::ModalDepth() > 0 || g_expected > 0)
        return false;
    ADD_FAILURE() << "Unexpected modal window " << Describe(*window);
    QPointer<QWidget> guard(window);
    // The filter runs while the window is still being shown, so the closing is queued for the
    // event loop. The window may be deleted before then, which the guarded pointer notices.
    QMetaObject::invokeMethod(
        qApp,
        [guard] {
            if (auto* dialog = qobject_cast<QDialog*>(guard.data()))
                dialog->reject();
            else if (guard)
                guard->close();
        },
        Qt::QueuedConnection);
    return false;
}

ExpectDirectModal::ExpectDirectModal()
{
    ++g_expected;
}

ExpectDirectModal::~ExpectDirectModal()
{
    --g_expected;
}

} // namespace testsupport
