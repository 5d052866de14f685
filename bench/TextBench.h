#pragma once

#include "MixedRtf.h"

#include "common/AppContext.h"
#include "platform/startup/ScriptedStartupPanel.h"
#include "platform/core/Clock.h"
#include "platform/ui/Events.h"
#include "text/StartUp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <functional>

// What the editor's benchmarks share: the editor started as a person starts
// it, and the wait for a widget's first paint after a change.
namespace textbench {

// Notes the paint events of the widgets a predicate picks.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(std::function<bool(QObject*)> watched)
        : m_watched(std::move(watched))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    void Reset() { m_painted = false; }
    // Lets events run until a watched widget painted; false after 30 s.
    bool Wait()
    {
        const qint64 end = platform::MonotonicMilliseconds() + 30000;
        while (!m_painted && platform::MonotonicMilliseconds() < end)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return m_painted;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_watched(object))
            m_painted = true;
        return false;
    }

private:
    std::function<bool(QObject*)> m_watched;
    bool m_painted = false;
};

// Starts the editor without a document, as "text" alone with the start
// dialog closed; a second copy running meanwhile does not matter.
inline void StartEditor()
{
    common::StartProgram(text::StartUp::ProgramVariant(), common::ProgramServices());
    text::StartUp::StartOptions options;
    options.panel = std::make_shared<platform::startup::ScriptedStartupPanel>(QStringLiteral("-1"));
    options.links.application = QStringLiteral("Brevano Text Prova %1").arg(QCoreApplication::applicationPid());
    options.end = [] {};
    text::StartUp::Main(QString(), options);
    platform::DoEvents();
}

// Writes the benchmark's RTF into a file; false when it cannot.
inline bool WriteRtf(const QString& hostPath, const QByteArray& rtf)
{
    QFile file(hostPath);
    return file.open(QIODevice::WriteOnly) && file.write(rtf) == rtf.size();
}

inline void Row(const char* figure, double ms, double bound)
{
    std::printf("%-26s %10.2f %10.2f %8.2f\n", figure, ms, bound, ms / bound);
}

} // namespace textbench
