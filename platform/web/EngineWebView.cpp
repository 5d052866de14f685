#include "platform/web/EngineWebView.h"

#include "platform/core/Error.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/web/AddressPolicy.h"
#include "platform/web/WebEngineCheck.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace platform::web {

namespace {

int ButtonCode(Qt::MouseButtons b)
{
    return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) | ((b & Qt::MiddleButton) ? 4 : 0);
}

int ShiftCode(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

// Refuses every request of the page's frames, images, scripts and styles
// whose address the policy does not allow.
class RequestFilter : public QWebEngineUrlRequestInterceptor
{
public:
    RequestFilter(WebView* owner, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent)
        , m_owner(owner)
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        if (CheckAddress(url) == AddressVerdict::Allowed)
            return;
        info.block(true);
        // The engine may ask from a thread of its own.
        QMetaObject::invokeMethod(m_owner, [owner = m_owner, url] { if (owner) emit owner->Refused(url); },
                                  Qt::QueuedConnection);
    }

private:
    QPointer<WebView> m_owner;
};

// Refuses navigations, also those a page starts, to addresses the policy
// does not allow.
class GuardedPage : public QWebEnginePage
{
public:
    GuardedPage(WebView* owner, QObject* parent)
        : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent)
        , m_owner(owner)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        if (CheckAddress(url) == AddressVerdict::Allowed)
            return true;
        if (m_owner)
            emit m_owner->Refused(url);
        return false;
    }

private:
    QPointer<WebView> m_owner;
};

} // namespace

EngineWebView::EngineWebView(QWidget* parent)
{
    // Starting an engine that cannot start would end the process.
    const WebEngineStatus& status = CheckWebEngine();
    if (!status.available)
        throw Error(WebError::EngineMissing, status.reason, QStringLiteral("EngineWebView"));
    m_view = new QWebEngineView(parent);
    setParent(m_view);
    auto* page = new GuardedPage(this, m_view);
    page->setUrlRequestInterceptor(new RequestFilter(this, page));
    m_view->setPage(page);
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            emit LoadFinished(info.url());
        else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            emit LoadFailed(info.url(), info.errorCode(),
                            info.errorString().isEmpty() ? QStringLiteral("Caricamento non riuscito")
                                                         : info.errorString());
    });
    m_view->installEventFilter(this);
    WatchFocusProxy();
}

EngineWebView::~EngineWebView() = default;

QWidget* EngineWebView::Widget() const
{
    return m_view;
}

QUrl EngineWebView::Url() const
{
    return m_view->url();
}

bool EngineWebView::ContextMenu() const
{
    return m_view->contextMenuPolicy() == Qt::DefaultContextMenu;
}

void EngineWebView::setContextMenu(bool on)
{
    m_view->setContextMenuPolicy(on ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

void EngineWebView::Load(const QUrl& url)
{
    m_view->setUrl(url);
}

void EngineWebView::WatchFocusProxy()
{
    QWidget* proxy = m_view->focusProxy();
    if (!proxy || proxy == m_proxy)
        return;
    if (m_proxy)
        m_proxy->removeEventFilter(this);
    m_proxy = proxy;
    m_proxy->installEventFilter(this);
}

bool EngineWebView::eventFilter(QObject* watched, QEvent* event)
{
    // The engine makes its input widget when a page first shows, and again
    // after its page process restarts.
    if (watched == m_view && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished))
        WatchFocusProxy();
    if (watched == m_proxy && m_proxy
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF at = m_view->mapFromGlobal(mouse->globalPosition()) * ScreenMetrics::kTwipsPerPixel;
        const int button = ButtonCode(mouse->button());
        const int shift = ShiftCode(mouse->modifiers());
        if (event->type() == QEvent::MouseButtonPress)
            emit MouseDown(button, shift, at.x(), at.y());
        else
            emit MouseUp(button, shift, at.x(), at.y());
    }
    return WebView::eventFilter(watched, event);
}

} // namespace platform::web
