/*
 * Plays a list of pictures as an animation inside a Qt widget. Numbered member writes are routed
 * to the named setters, and those that affect playback or painting then refresh the timer or
 * request a repaint. The timer drives Advance, which picks the next frame index, and paintEvent
 * draws whichever stored frame that index selects. Place and size are converted between twips and
 * pixels at the interface, so the widget geometry is their only store.
 */
#include "platform/backdrop/AnimatedButton.h"

#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"

#include <QPainter>

namespace platform::backdrop {

namespace {

// Red sits in the low byte of the input: 0x0000FF gives qRgb(255, 0, 0). The result has alpha 255,
// which is why paintEvent masks alpha off before comparing.
QRgb ToRgb(quint32 bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

AnimatedButton::AnimatedButton(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&m_timer, &QTimer::timeout, this, &AnimatedButton::Advance);
}

void AnimatedButton::SetMember(int number, const QVariant& value)
{
    switch (number) {
    case DrawOrder: setDrawOrder(value.toInt()); break;
    case FramePicture: setFramePicture(value.toString()); break;
    case TransparentMode: setTransparent(value.toInt() == 1); break;
    case TransparentColor: setTransparentColor(value.toUInt()); break;
    case CurrentFrame: setCurrentFrame(value.toInt()); break;
    case FrameCount: setFrameCount(value.toInt()); break;
    case Running: setRunning(value.toBool()); break;
    case Speed: setSpeed(value.toInt()); break;
    case Repeat: setRepeat(value.toBool()); break;
    // Each end of the range is set alone, with the other passed back as it stands, so a last frame
    // of -1 survives.
    case FirstFrame: setFrameRange(value.toInt(), m_last); break;
    case LastFrame: setFrameRange(m_first, value.toInt()); break;
    default: break;
    }
}

QVariant AnimatedButton::GetMember(int number) const
{
    switch (number) {
    case DrawOrder: return m_drawOrder;
    case TransparentMode: return m_transparent ? 1 : 2;
    case TransparentColor: return m_transparentColor;
    case CurrentFrame: return m_current;
    case FrameCount: return int(m_frames.size());
    case Running: return m_running;
    case Speed: return m_speed;
    case Repeat: return m_repeat;
    case FirstFrame: return m_first;
    case LastFrame: return m_last;
    default: return QVariant();
    }
}

void AnimatedButton::Move(int left, int top)
{
    move(ScreenMetrics::TwipsToPixels(left), ScreenMetrics::TwipsToPixels(top));
}

int AnimatedButton::Left() const
{
    return ScreenMetrics::PixelsToTwips(x());
}

int AnimatedButton::top() const
{
    return ScreenMetrics::PixelsToTwips(y());
}

int AnimatedButton::Width() const
{
    return ScreenMetrics::PixelsToTwips(width());
}

int AnimatedButton::Height() const
{
    return ScreenMetrics::PixelsToTwips(height());
}

void AnimatedButton::setWidth(int twips)
{
    resize(ScreenMetrics::TwipsToPixels(twips), height());
}

void AnimatedButton::setHeight(int twips)
{
    resize(width(), ScreenMetrics::TwipsToPixels(twips));
}

void AnimatedButton::setAnimEnabled(bool value)
{
    m_animEnabled = value;
    UpdateTimer();
}

void AnimatedButton::setRunning(bool value)
{
    m_running = value;
    UpdateTimer();
}

void AnimatedButton::setFrameCount(int count)
{
    m_frames.resize(qMax(0, count));
    // Shrinking from 5 frames to 3 while on frame 4 gives frame 2; an empty list gives 0.
    m_current = qBound(0, m_current, qMax(0, int(m_frames.size()) - 1));
    UpdateTimer();
    update();
}

void AnimatedButton::setCurrentFrame(int index)
{
    // An index outside the list is ignored, not clamped.
    if (index >= 0 && index < m_frames.size()) {
        m_current = index;
        update();
    }
}

bool AnimatedButton::setFramePicture(const QString& suitePath)
{
    QImage image;
    if (!image.load(HostPath(suitePath)))
        return false;
    // Reached only after a successful load, so a failed one leaves the old frame in place. With an
    // empty list and index 0 this creates the first frame.
    setFrameImage(m_current, image);
    return true;
}

void AnimatedButton::setFrameImage(int index, const QImage& image)
{
    if (index < 0)
        return;
    // Slots skipped by growing hold null images, which paintEvent leaves undrawn.
    if (index >= m_frames.size())
        m_frames.resize(index + 1);
    // paintEvent reads pixels as 32-bit QRgb values, so every stored frame must have this format.
    m_frames[index] = image.convertToFormat(QImage::Format_ARGB32);
    UpdateTimer();
    update();
}

void AnimatedButton::setFrameRange(int first, int last)
{
    m_first = qMax(0, first);
    m_last = last;
}

void AnimatedButton::setSpeed(int millisecondsPerFrame)
{
    m_speed = qMax(1, millisecondsPerFrame);
    UpdateTimer();
}

void AnimatedButton::setTransparent(bool value)
{
    m_transparent = value;
    update();
}

void AnimatedButton::setTransparentColor(quint32 bgr)
{
    m_transparentColor = bgr;
    update();
}

// Has to run after any change to the switches, the speed or the number of frames; a single frame
// needs no timer.
void AnimatedButton::UpdateTimer()
{
    const bool run = m_running && m_animEnabled && m_frames.size() > 1;
    if (!run) {
        m_timer.stop();
        return;
    }
    m_timer.setInterval(m_speed);
    if (!m_timer.isActive())
        m_timer.start();
}

void AnimatedButton::Advance()
{
    const int count = int(m_frames.size());
    if (count == 0)
        return;
    // The range is fitted to the list at each step, since frames may be added or removed after it
    // was set. With 5 frames, a last of -1 or 9 becomes 4; a first beyond last is lowered to it.
    const int last = m_last < 0 || m_last >= count ? count - 1 : m_last;
    const int first = qMin(m_first, last);
    if (m_current >= last) {
        if (!m_repeat) {
            m_timer.stop();
            return;
        }
        m_current = first;
    } else {
        ++m_current;
    }
    update();
}

void AnimatedButton::paintEvent(QPaintEvent*)
{
    if (m_current < 0 || m_current >= m_frames.size() || m_frames[m_current].isNull())
        return;
    // The copy shares pixels until scanLine detaches it, so the stored frame keeps its colours and
    // a later change of key colour or mode still works.
    QImage frame = m_frames[m_current];
    if (m_transparent) {
        const QRgb key = ToRgb(m_transparentColor);
        for (int y = 0; y < frame.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
            for (int x = 0; x < frame.width(); ++x)
                if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                    line[x] = 0;
        }
    }
    QPainter painter(this);
    // The frame is stretched to fill the widget, whatever its own size.
    painter.drawImage(rect(), frame);
}

} // namespace platform::backdrop
