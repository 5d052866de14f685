#pragma once

#include <QPointF>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// The web engine's side of an Internet window's view. The engine is large:
// it lives in a module of its own (libbrevano_webengine.so), loaded when the
// first view is made, so that a program starts without it. The module knows
// nothing of the suite: what it must ask or tell goes through these plain
// types, and EngineWebView turns them into the view's signals.
namespace platform::web {

struct EngineEvents
{
    // Whether an address may be shown or fetched; asked also from the
    // engine's own threads.
    std::function<bool(const QUrl&)> allowed;
    // A navigation or request refused by `allowed` (on the program's thread).
    std::function<void(const QUrl&)> refused;
    std::function<void(const QUrl&)> loadFinished;
    std::function<void(const QUrl&, int number, const QString& description)> loadFailed;
    // A press (or release) on the page, at a point of the view in pixels.
    std::function<void(bool pressed, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF at)> mouse;
};

// One view of the engine; it lives as long as its widget.
class EngineBackend
{
public:
    virtual ~EngineBackend() = default;
    virtual QWidget* Widget() = 0;
    virtual QUrl Url() const = 0;
    virtual QString Title() const = 0;
    virtual void Load(const QUrl& url) = 0;
};

// The module's one entry point: makes a view in `parent` (nullptr: a window
// of its own).
using MakeEngineBackendFunction = EngineBackend* (*)(QWidget* parent, const EngineEvents& events);
inline constexpr char kMakeEngineBackend[] = "brevano_make_engine_backend";

} // namespace platform::web
