#pragma once

#include "platform/web/WebView.h"

#include <QList>

// A web view without an engine: a plain widget that keeps the addresses it
// was asked to show, under the same address policy. Tests of the Internet
// windows use it, and so can a program where the engine cannot start.
namespace platform::web {

class RecordingWebView : public WebView
{
    Q_OBJECT

public:
    explicit RecordingWebView(QWidget* parent = nullptr);

    QWidget* Widget() const override { return m_widget; }
    QUrl Url() const override { return m_loads.isEmpty() ? QUrl() : m_loads.last(); }
    bool ContextMenu() const override { return m_contextMenu; }
    void setContextMenu(bool on) override { m_contextMenu = on; }

    // Every address loaded, in order.
    const QList<QUrl>& Loads() const { return m_loads; }

protected:
    void Load(const QUrl& url) override;

private:
    QWidget* m_widget;
    QList<QUrl> m_loads;
    bool m_contextMenu = true;
};

} // namespace platform::web
