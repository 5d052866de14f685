/*
 * Draws a viewer's frame through one child FxPicture and keeps the content of the concrete viewer
 * laid out inside it. A border record goes through ApplyFxBorder into the picture, after which the
 * subclass's LayOutContent runs; a resize ends in the same call unless m_noResizeContent holds it
 * off. Presses and releases reach the viewer's signals by two ways: from the frame picture once
 * ForwardFrameMouse has connected it, or from a child widget's events passed to ForwardMouse. A
 * pair of static helpers serves saving: one throws, the other shows such an error.
 */
#include "runtime/WindowViewer.h"

#include "model/classFxBorder.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxPicture.h"
#include "platform/imaging/MouseCodes.h"
#include "platform/ui/Prompt.h"

#include <QMouseEvent>

namespace runtime {

WindowViewer::WindowViewer(QWidget* parent)
    : QWidget(parent)
    , m_fxiBackg(new platform::fx::FxPicture(this))
{
    m_fxiBackg->setObjectName(QStringLiteral("fxiBackg"));
    // The frame's colours and bands come from the window's record.
    m_fxiBackg->setBorderStyle(1);
    m_fxiBackg->setBorderWidth(0);
}

WindowViewer::~WindowViewer() = default;

void WindowViewer::setFxBorder(const model::classFxBorder& border)
{
    ApplyFxBorder(*m_fxiBackg, border);
    // The new record can change the frame's thickness, by which the content is inset, so the
    // layout follows at once, even while NoResizeContent is on.
    LayOutContent();
}

void WindowViewer::ApplyFxBorder(platform::fx::FxPicture& picture, const model::classFxBorder& border)
{
    // Relief and gradient go to the bands apart: the one code of both that
    // the older callers use cannot tell a single gradient from a raised band.
    picture.Lock();
    picture.setBInnerColor1(border.InnerColor1());
    picture.setBInnerColor2(border.InnerColor2());
    picture.setBInnerRelief(border.InnerStyle());
    picture.setBInnerGrad(border.InnerGrad());
    picture.setBInnerWidth(border.InnerWidth());
    picture.setBorderColor(border.BorderColor());
    picture.setBorderStyle(1);
    picture.setBorderWidth(border.BorderWidth());
    picture.setBOuterColor1(border.OuterColor1());
    picture.setBOuterColor2(border.OuterColor2());
    picture.setBOuterRelief(border.OuterStyle());
    picture.setBOuterGrad(border.OuterGrad());
    picture.setBOuterWidth(border.OuterWidth());
    picture.UnLock();
    picture.Refresh();
}

int WindowViewer::FrameThickness(const platform::fx::FxPicture& picture)
{
    // The horizontal factor serves for all four sides. With 15 twips to the pixel, a frame 4
    // pixels wide gives 60.
    return platform::ScreenMetrics::TwipsPerPixelX() * picture.FrameWidth();
}

int WindowViewer::FrameThickness() const
{
    return FrameThickness(*m_fxiBackg);
}

void WindowViewer::resizeEvent(QResizeEvent*)
{
    if (!m_noResizeContent)
        LayOutContent();
}

bool WindowViewer::ForwardMouse(const QWidget* part, const QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    // The cast holds because the test above lets through nothing but presses and releases, which
    // Qt delivers as QMouseEvent.
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    // mapTo works in pixels, so the scaling to twips comes after it. A press at x 5 on a part
    // placed 10 pixels into the viewer is 15 pixels, then multiplied by the factor.
    const QPointF at = part->mapTo(this, mouse->position()) * platform::ScreenMetrics::kTwipsPerPixel;
    const int button = platform::imaging::ButtonCode(mouse->button());
    const int shift = platform::imaging::ShiftCode(mouse->modifiers());
    if (event->type() == QEvent::MouseButtonPress)
        emit MouseDown(button, shift, at.x(), at.y());
    else
        emit MouseUp(button, shift, at.x(), at.y());
    return true;
}

// Reports by throwing, so it belongs before the write, within reach of a handler for
// platform::Error; ReportSaveError takes that type.
void WindowViewer::CheckWritable(const QString& file)
{
    if (platform::IsReadOnly(file))
        throw platform::Error(platform::ErrorNumber::PermissionDenied, QStringLiteral("Il file è di sola lettura"),
                              file);
}

void WindowViewer::ReportSaveError(const QString& file, const platform::Error& error)
{
    platform::MsgBox(QStringLiteral("Errore nel salvataggio del file: ") + platform::ShownPath(file)
                         + QStringLiteral(".\nErrore ")
                         + QString::number(error.number()) + QStringLiteral(" (") + error.description()
                         + QStringLiteral(")."),
                     platform::MsgIcon::Exclamation);
}

void WindowViewer::ForwardFrameMouse()
{
    using platform::fx::FxControl;
    // Signals are joined to signals here. Each call adds its own connections, so a second call
    // would raise the events twice.
    connect(m_fxiBackg, &FxControl::MouseDown, this, &WindowViewer::MouseDown);
    connect(m_fxiBackg, &FxControl::MouseUp, this, &WindowViewer::MouseUp);
    connect(m_fxiBackg, &FxControl::DblClick, this, &WindowViewer::DblClick);
}

} // namespace runtime
