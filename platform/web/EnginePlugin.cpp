// The web-engine module: the views of the engine behind EngineBackend, with
// the address checks wired into the engine's navigation and requests.
#include "platform/web/EngineBackend.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <memory>

namespace platform::web {

namespace {

// Whether a local file lies in the folder of a local page, or below it
// (links followed).
bool InPageFolder(const QUrl& file, const QUrl& page)
{
    if (!file.isLocalFile() || !page.isLocalFile())
        return false;
    QString folder = QFileInfo(QFileInfo(page.toLocalFile()).absolutePath()).canonicalFilePath();
    const QString path = QFileInfo(file.toLocalFile()).canonicalFilePath();
    if (folder.isEmpty() || path.isEmpty())
        return false;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return path.startsWith(folder);
}

// Refuses every request of the page's frames, images, scripts and styles
// whose address is not allowed. A local page reaches no local file outside
// its own folder: not through a frame, a picture, a script or a request of
// its scripts.
class RequestFilter : public QWebEngineUrlRequestInterceptor
{
public:
    RequestFilter(QWidget* view, const EngineEvents& events, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent)
        , m_view(view)
        , m_allowed(events.allowed)
        , m_refused(events.refused)
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        const bool page = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
        if (m_allowed(url) && (page || !url.isLocalFile() || InPageFolder(url, info.firstPartyUrl())))
            return;
        info.block(true);
        // The engine may ask from a thread of its own.
        QMetaObject::invokeMethod(
            m_view.data(), [refused = m_refused, url] { refused(url); }, Qt::QueuedConnection);
    }

private:
    QPointer<QWidget> m_view;
    std::function<bool(const QUrl&)> m_allowed;
    std::function<void(const QUrl&)> m_refused;
};

// Refuses navigations, also those a page starts, to addresses not allowed.
// Pages come with documents from anyone: a local page reaches no remote
// address (and, through RequestFilter, no local file outside its folder),
// and no page's script opens windows, reads or writes the clipboard, runs
// plugins, or is granted a device or a feature it asks for. The page has no
// channel to the program.
//
// LocalContentCanAccessFileUrls stays on: off, the engine also refuses a
// local page its own pictures, styles and frames. RequestFilter keeps local
// pages to their folder instead.
class GuardedPage : public QWebEnginePage
{
public:
    GuardedPage(std::shared_ptr<const EngineEvents> events, QObject* parent)
        : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent)
        , m_events(std::move(events))
    {
        QWebEngineSettings* page = settings();
        const QWebEngineSettings::WebAttribute off[] = {
            QWebEngineSettings::LocalContentCanAccessRemoteUrls,
            QWebEngineSettings::JavascriptCanOpenWindows,
            QWebEngineSettings::JavascriptCanAccessClipboard,
            QWebEngineSettings::JavascriptCanPaste,
            QWebEngineSettings::PluginsEnabled,
            QWebEngineSettings::AllowWindowActivationFromJavaScript,
            QWebEngineSettings::AllowRunningInsecureContent,
            QWebEngineSettings::AllowGeolocationOnInsecureOrigins,
            QWebEngineSettings::ScreenCaptureEnabled,
            QWebEngineSettings::FullScreenSupportEnabled,
            QWebEngineSettings::HyperlinkAuditingEnabled,
        };
        for (const auto attribute : off)
            page->setAttribute(attribute, false);
        page->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        connect(this, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                    setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                });
        connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
                [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        if (m_events->allowed(url))
            return true;
        m_events->refused(url);
        return false;
    }

    // No page opens a window, whatever asks for it.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    std::shared_ptr<const EngineEvents> m_events;
};

// Mouse presses and releases on the page are read through a filter on the
// view's focus proxy, the widget the engine gives its input to, and passed
// on without being taken.
class EngineView : public QWebEngineView, public EngineBackend
{
public:
    EngineView(QWidget* parent, const EngineEvents& events)
        : QWebEngineView(parent)
        , m_events(std::make_shared<const EngineEvents>(events))
    {
        auto* page = new GuardedPage(m_events, this);
        page->setUrlRequestInterceptor(new RequestFilter(this, *m_events, page));
        setPage(page);
        connect(page, &QWebEnginePage::loadingChanged, this,
                [events = m_events](const QWebEngineLoadingInfo& info) {
                    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
                        events->loadFinished(info.url());
                    else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
                        events->loadFailed(info.url(), info.errorCode(), info.errorString());
                });
        installEventFilter(this);
        WatchFocusProxy();
    }

    ~EngineView() override
    {
        if (m_proxy)
            m_proxy->removeEventFilter(this);
    }

    QWidget* Widget() override { return this; }
    QUrl Url() const override { return url(); }
    QString Title() const override { return title(); }
    void Load(const QUrl& address) override { setUrl(address); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The engine makes its input widget when a page first shows, and
        // again after its page process restarts.
        if (watched == this && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished))
            WatchFocusProxy();
        if (watched == m_proxy && m_proxy
            && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            m_events->mouse(event->type() == QEvent::MouseButtonPress, mouse->button(), mouse->modifiers(),
                           mapFromGlobal(mouse->globalPosition()));
        }
        return QWebEngineView::eventFilter(watched, event);
    }

private:
    void WatchFocusProxy()
    {
        QWidget* proxy = focusProxy();
        if (!proxy || proxy == m_proxy)
            return;
        if (m_proxy)
            m_proxy->removeEventFilter(this);
        m_proxy = proxy;
        m_proxy->installEventFilter(this);
    }

    std::shared_ptr<const EngineEvents> m_events;
    QPointer<QWidget> m_proxy;
};

} // namespace

} // namespace platform::web

extern "C" Q_DECL_EXPORT platform::web::EngineBackend* brevano_make_engine_backend(
    QWidget* parent, const platform::web::EngineEvents& events)
{
    return new platform::web::EngineView(parent, events);
}
