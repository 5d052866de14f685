#include "platform/web/EngineWebView.h"

#include "platform/core/Error.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/SuiteModule.h"
#include "platform/web/AddressPolicy.h"
#include "platform/web/EngineBackend.h"
#include "platform/web/WebEngineCheck.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWidget>

QT_BEGIN_NAMESPACE
// The application's shared drawing context, as QtGui keeps it.
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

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

// The engine draws its pages in OpenGL contexts that share with one context
// of the program's. The application makes that context at its start when
// asked before it exists, which would load the system's OpenGL driver into
// every program, also into those that never show a page. It is made here
// instead, on the program's thread, before the engine is loaded, as the
// engine would make it itself.
void ShareDrawingContexts()
{
    if (qt_gl_global_share_context())
        return;
    static QOpenGLContext* shared = nullptr;
    shared = new QOpenGLContext;
    shared->setFormat(QSurfaceFormat::defaultFormat());
    shared->create();
    qt_gl_set_global_share_context(shared);
    // What the engine and Qt's views read to know that contexts are shared.
    // Qt warns that it comes after the application; it comes late on
    // purpose, with the context it stands for already made.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(previous);
    qAddPostRoutine([] {
        if (qt_gl_global_share_context() == shared)
            qt_gl_set_global_share_context(nullptr);
        delete shared;
        shared = nullptr;
    });
}

// Loaded once and kept for the rest of the run; the reason in Italian when
// it cannot be loaded.
MakeEngineBackendFunction MakeBackend(QString& reason)
{
    static QString failure;
    static const MakeEngineBackendFunction make = [] {
        ShareDrawingContexts();
        QString why;
        auto function = reinterpret_cast<MakeEngineBackendFunction>(
            SuiteModuleFunction(QStringLiteral(BREVANO_WEBENGINE_MODULE), kMakeEngineBackend, &why));
        if (!function)
            failure = QStringLiteral("Il modulo del motore Internet non si carica (") + why + QStringLiteral(")");
        return function;
    }();
    reason = failure;
    return make;
}

} // namespace

EngineWebView::EngineWebView(QWidget* parent)
{
    // Starting an engine that cannot start would end the process.
    const WebEngineStatus& status = CheckWebEngine();
    if (!status.available)
        throw Error(WebError::EngineMissing, status.reason, QStringLiteral("EngineWebView"));
    QString reason;
    const MakeEngineBackendFunction make = MakeBackend(reason);
    if (!make)
        throw Error(WebError::EngineMissing, reason, QStringLiteral("EngineWebView"));

    // The engine may outlive this object by a little while its widget is
    // being deleted: it reaches it through a guarded pointer only.
    const QPointer<EngineWebView> self(this);
    EngineEvents events;
    events.allowed = [](const QUrl& url) { return CheckAddress(url) == AddressVerdict::Allowed; };
    events.refused = [self](const QUrl& url) {
        if (self)
            emit self->Refused(url);
    };
    events.loadFinished = [self](const QUrl& url) {
        if (self)
            emit self->LoadFinished(url);
    };
    events.loadFailed = [self](const QUrl& url, int number, const QString& description) {
        if (self)
            emit self->LoadFailed(url, number,
                                  description.isEmpty() ? QStringLiteral("Caricamento non riuscito") : description);
    };
    events.mouse = [self](bool pressed, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF at) {
        if (!self)
            return;
        const QPointF twips = at * ScreenMetrics::kTwipsPerPixel;
        if (pressed)
            emit self->MouseDown(ButtonCode(button), ShiftCode(modifiers), twips.x(), twips.y());
        else
            emit self->MouseUp(ButtonCode(button), ShiftCode(modifiers), twips.x(), twips.y());
    };
    m_backend = make(parent, events);
    m_view = m_backend->Widget();
    setParent(m_view);
}

EngineWebView::~EngineWebView() = default;

QWidget* EngineWebView::Widget() const
{
    return m_view;
}

QUrl EngineWebView::Url() const
{
    return m_view ? m_backend->Url() : QUrl();
}

QString EngineWebView::Title() const
{
    return m_view ? m_backend->Title() : QString();
}

bool EngineWebView::ContextMenu() const
{
    return m_view && m_view->contextMenuPolicy() == Qt::DefaultContextMenu;
}

void EngineWebView::setContextMenu(bool on)
{
    if (m_view)
        m_view->setContextMenuPolicy(on ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

void EngineWebView::Load(const QUrl& url)
{
    if (m_view)
        m_backend->Load(url);
}

} // namespace platform::web
