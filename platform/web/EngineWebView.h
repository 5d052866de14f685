#pragma once

#include "platform/web/WebView.h"

#include <QPointer>

class QWebEngineView;

// The web view over the web engine. Making one runs CheckWebEngine first
// and throws platform::Error (WebError::EngineMissing) where the engine
// cannot start, instead of letting the engine end the process. Mouse presses and releases on the page are read
// through a filter on the view's focus proxy, the widget the engine gives
// its input to, and passed on without being taken.
namespace platform::web {

class EngineWebView : public WebView
{
    Q_OBJECT

public:
    explicit EngineWebView(QWidget* parent = nullptr);
    ~EngineWebView() override;

    QWidget* Widget() const override;
    QUrl Url() const override;
    bool ContextMenu() const override;
    void setContextMenu(bool on) override;

    QWebEngineView* View() const { return m_view; }

protected:
    void Load(const QUrl& url) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchFocusProxy();

    QWebEngineView* m_view;
    QPointer<QWidget> m_proxy;
};

} // namespace platform::web
