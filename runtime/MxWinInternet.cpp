/*
 * Hosts a web view inside a framed viewer and steers it to a page file or a typed address. Both
 * setters turn their text into a QUrl and pass it to Navigate, which notes the member responsible
 * before loading starts, because a failure can be signalled later and is then logged under that
 * name. The view is held by a guarded pointer, so the methods that work on it test it first: it
 * may be absent from the start or deleted elsewhere.
 */
#include "runtime/MxWinInternet.h"

#include "common/Utility.h"
#include "model/classMxTextField.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxPicture.h"
#include "platform/web/AddressPolicy.h"
#include "platform/web/WebView.h"

#include <QMouseEvent>

namespace runtime {

namespace {

using platform::ScreenMetrics;
using platform::web::WebView;

const QString kFileNameSource = QStringLiteral("MxWinInternet.FileName");
const QString kUrlSource = QStringLiteral("MxWinInternet.URL");

} // namespace

MxWinInternet::MxWinInternet(WebView* view, QWidget* parent)
    : WindowViewer(parent)
    , m_view(view)
{
    if (m_view) {
        m_view->Widget()->setObjectName(QStringLiteral("webBrowser"));
        m_view->Reparent(m_fxiBackg);
        m_view->Widget()->show();
        // Page positions start inside the frame, so the thickness is added to give viewer
        // positions: with a thickness of 60, (100, 200) goes out as (160, 260).
        const auto shifted = [this](double x, double y) {
            const int t = FrameThickness();
            return QPointF(x + t, y + t);
        };
        connect(m_view, &WebView::MouseDown, this, [this, shifted](int button, int shift, double x, double y) {
            const QPointF at = shifted(x, y);
            emit MouseDown(button, shift, at.x(), at.y());
        });
        connect(m_view, &WebView::MouseUp, this, [this, shifted](int button, int shift, double x, double y) {
            const QPointF at = shifted(x, y);
            emit MouseUp(button, shift, at.x(), at.y());
        });
        connect(m_view, &WebView::LoadFailed, this, [this](const QUrl&, int number, const QString& description) {
            Log(m_source, number, description);
        });
    }
    setPlayMode(false);
    LayOutContent();
}

MxWinInternet::~MxWinInternet() = default;

void MxWinInternet::setFileName(const QString& file)
{
    m_fileName = file;
    Navigate(platform::web::AddressFromText(file), kFileNameSource);
}

void MxWinInternet::setURL(const QString& address)
{
    // Only web addresses: a reader's typing never opens files or scripts.
    const QUrl url = model::WebAddressToOpen(address);
    if (url.isEmpty()) {
        Log(kUrlSource, platform::web::WebError::RefusedAddress,
            QStringLiteral("Indirizzo non ammesso: ") + address.trimmed());
        return;
    }
    Navigate(url, kUrlSource);
}

void MxWinInternet::Navigate(const QUrl& url, const QString& source)
{
    if (!m_view)
        return;
    // Must be set before the call below: the LoadFailed handler reads it, and a later navigation
    // replaces it.
    m_source = source;
    try {
        m_view->Navigate(url);
    } catch (const platform::Error& error) {
        Log(source, error.number(), error.description());
    }
}

void MxWinInternet::Log(const QString& source, int number, const QString& description)
{
    common::Utility::ReportError(source + QStringLiteral(": Errore ") + QString::number(number) + QStringLiteral(" (")
                                     + description + QStringLiteral(")."),
                                 true);
}

void MxWinInternet::setControlVisible(bool visible)
{
    m_controlVisible = visible;
    QWidget::setVisible(visible);
    // Showing the viewer again does not bring the old page back, as the blank page's name or an
    // empty one has replaced it.
    if (visible || m_fileName.isEmpty() || !m_view)
        return;
    const QString blank = platform::SystemFolder() + QLatin1Char('\\') + QLatin1String(kBlankPage);
    if (platform::IsFile(blank)) {
        setFileName(blank);
    } else {
        m_fileName.clear();
        m_view->NavigateBlank();
    }
}

void MxWinInternet::setPlayMode(bool play)
{
    m_playMode = play;
    // The web view sits inside the picture, and Qt disables children with their parent, so this
    // switches the page's input too.
    m_fxiBackg->setEnabled(play);
    if (m_view)
        m_view->setContextMenu(!play);
}

void MxWinInternet::Reparent(QWidget* container)
{
    // Read before setParent, which hides a widget in Qt; without this the viewer would vanish at
    // each move.
    const bool shown = !isHidden();
    setParent(container);
    setVisible(shown);
}

void MxWinInternet::LayOutContent()
{
    m_fxiBackg->setGeometry(rect());
    if (!m_view)
        return;
    const int t = ScreenMetrics::TwipsToPixels(FrameThickness());
    // A viewer narrower than both frame sides gets an empty page area: width 10 with t 6 gives
    // max(0, -2), which is 0.
    m_view->Widget()->setGeometry(t, t, std::max(0, width() - 2 * t), std::max(0, height() - 2 * t));
}

void MxWinInternet::mousePressEvent(QMouseEvent* event)
{
    ForwardMouse(this, event);
}

void MxWinInternet::mouseReleaseEvent(QMouseEvent* event)
{
    ForwardMouse(this, event);
}

} // namespace runtime
