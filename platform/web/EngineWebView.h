#pragma once

#include "platform/web/WebView.h"

#include <QPointer>

namespace platform::web {

class EngineBackend;

// The web view over the web engine. Making one runs CheckWebEngine first
// and throws platform::Error (WebError::EngineMissing) where the engine
// cannot start, instead of letting the engine end the process. The engine
// itself is loaded with the first view (EngineBackend.h), and a missing or
// damaged engine module is reported the same way.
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

    // The page's title.
    QString Title() const;

protected:
    void Load(const QUrl& url) override;

private:
    EngineBackend* m_backend;  // lives as long as m_view
    QPointer<QWidget> m_view;
};

} // namespace platform::web
