#include "platform/backdrop/Backdrop.h"

#include "platform/backdrop/AnimatedButton.h"
#include "platform/backdrop/BackdropMemberTable.h"
#include "platform/core/Error.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxColor.h"
#include "platform/fx/FxControl.h"

#include <QCache>
#include <QChildEvent>
#include <QCoreApplication>
#include <QHashSeed>
#include <QMultiHash>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::backdrop {

namespace {

constexpr int kNotSupported = 438;

Error NotSupported(const QString& name)
{
    return Error(kNotSupported, QStringLiteral("Proprietà o metodo non supportati"), name);
}

// A seed that is never 0 takes the processor's fast hash where it has one.
size_t HashSeed()
{
    static const size_t seed = size_t(QHashSeed::globalSeed()) | 1;
    return seed;
}

size_t ContentOf(const QImage& image)
{
    return qHashMulti(qHashBits(image.constBits(), size_t(image.sizeInBytes()), HashSeed()), image.width(),
                      image.height(), int(image.format()));
}

// A hash of some of the lines (every eighth, and the last): enough to find
// the pictures that may have the same pixels, which are then compared whole.
size_t SampledContentOf(const QImage& image)
{
    size_t hash = qHashMulti(HashSeed(), image.width(), image.height(), int(image.format()), image.bytesPerLine());
    const size_t lineBytes = size_t(image.bytesPerLine());
    const auto add = [&](int y) { hash = qHashBits(image.constScanLine(y), lineBytes, hash | 1); };
    for (int y = 0; y < image.height(); y += 8)
        add(y);
    if (image.height() > 1)
        add(image.height() - 1);
    return hash;
}

// Whether every 32-bit pixel of the line, ANDed with mask, equals value:
// four pixels a step where the processor has SSE2 (every x86-64 does).
bool AllPixels(const quint32* line, int count, quint32 mask, quint32 value)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i wideMask = _mm_set1_epi32(int(mask));
    const __m128i wideValue = _mm_set1_epi32(int(value));
    for (; x + 16 <= count; x += 16) {
        const auto* block = reinterpret_cast<const __m128i*>(line + x);
        const __m128i a = _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(block), wideMask), wideValue);
        const __m128i b = _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(block + 1), wideMask), wideValue);
        const __m128i c = _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(block + 2), wideMask), wideValue);
        const __m128i d = _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(block + 3), wideMask), wideValue);
        if (_mm_movemask_epi8(_mm_and_si128(_mm_and_si128(a, b), _mm_and_si128(c, d))) != 0xffff)
            return false;
    }
#endif
    quint32 differ = 0;
    for (; x < count; ++x)
        differ |= (line[x] & mask) ^ value;
    return differ == 0;
}

// The pixels of the composed pictures and of what their objects were told
// lies under them, by content, so that a picture equal to one composed before
// takes the same memory. A stage shown passes through steps whose pictures
// often have the same pixels (a background drawn over the plain colour, then
// taken as the base); each is kept once however many cached pictures hold it.
QMultiHash<size_t, QImage>& SharedPixels()
{
    static auto* pixels = [] {
        auto* shared = new QMultiHash<size_t, QImage>;
        qAddPostRoutine([] { SharedPixels().clear(); });
        return shared;
    }();
    return *pixels;
}

bool SamePixels(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.format() == b.format() && a.bytesPerLine() == b.bytesPerLine()
        && std::memcmp(a.constBits(), b.constBits(), size_t(a.sizeInBytes())) == 0;
}

// Whether the part of `picture` holds the pixels the same part of `image`
// holds from `at` on; false whenever it cannot tell at once.
bool SamePart(const QImage& image, QPoint at, const QImage& picture, const QRect& part)
{
    if (image.format() != picture.format() || image.depth() != 32 || part.isEmpty()
        || !image.rect().contains(QRect(at, part.size())) || !picture.rect().contains(part))
        return false;
    const size_t bytes = size_t(part.width()) * 4;
    for (int y = 0; y < part.height(); ++y) {
        if (std::memcmp(image.constScanLine(at.y() + y) + at.x() * 4, picture.constScanLine(part.y() + y) + part.x() * 4,
                        bytes)
            != 0)
            return false;
    }
    return true;
}

// Whether the part of a 32-bit opaque picture is all of that pixel.
bool PlainPart(const QImage& picture, const QRect& part, quint32 pixel)
{
    if (picture.format() != QImage::Format_RGB32 || part.isEmpty() || !picture.rect().contains(part))
        return false;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        if (!AllPixels(reinterpret_cast<const quint32*>(picture.constScanLine(y)) + part.x(), part.width(),
                       0x00ffffffu, pixel & 0x00ffffffu))
            return false;
    }
    return true;
}

// The picture kept with these pixels, or the image itself, kept from now on.
QImage KeptOnce(const QImage& image)
{
    if (image.isNull())
        return image;
    const size_t content = SampledContentOf(image);
    auto& shared = SharedPixels();
    for (auto it = shared.constFind(content); it != shared.cend() && it.key() == content; ++it)
        if (it->constBits() == image.constBits() || SamePixels(*it, image))
            return *it;
    shared.insert(content, image);
    return image;
}

// The look an object was composed with; none for a hidden object, which
// keeps no look and is composed again when it is shown, nor for one kept
// out of the composition.
qint64 LookKey(const fx::FxControl& control)
{
    return control.isHidden() || !control.Composed() ? 0 : control.RenderImage().cacheKey();
}

// Whether a look of 32 bits hides everything under it.
bool IsOpaque(const QImage& look)
{
    if (look.isNull() || look.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    for (int y = 0; y < look.height(); ++y) {
        if (!AllPixels(reinterpret_cast<const quint32*>(look.constScanLine(y)), look.width(), 0xff000000u,
                       0xff000000u))
            return false;
    }
    return true;
}

// An opaque look as a picture: its pixels are already those of the picture
// (premultiplied with full alpha), so the picture shares them; drawing on it
// later copies them first.
QImage AsPicture(const QImage& look)
{
    return QImage(look.constBits(), look.width(), look.height(), look.bytesPerLine(), QImage::Format_RGB32,
                  [](void* kept) { delete static_cast<QImage*>(kept); }, new QImage(look));
}

QImage PlainPicture(QSize size, quint32 pixel)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(pixel);
    return picture;
}

// Pixels that no picture holds any more are let go.
void ForgetUnusedPixels()
{
    auto& shared = SharedPixels();
    for (auto it = shared.begin(); it != shared.end();)
        it = it->isDetached() ? shared.erase(it) : std::next(it);
}

// A picture kept in the cache of composed pictures. A picture of one colour
// (a plain background, what lies under an object on it) is kept as that
// colour and its size, and spread out again when it is taken.
class KeptPicture
{
public:
    explicit KeptPicture(const QImage& image) : m_image(image), m_size(image.size()), m_format(image.format())
    {
        if (const std::optional<quint32> plain = PlainPixel(image)) {
            m_plain = *plain;
            m_image = QImage();
        }
    }

    // Of one colour: kept as the colour alone.
    KeptPicture(QSize size, quint32 pixel) : m_size(size), m_format(QImage::Format_RGB32), m_plain(pixel) {}

    // Tells the control it lies on this picture: one of one colour is made
    // only when the control asks for it.
    void Tell(fx::FxControl& control) const
    {
        if (m_image.isNull() && !m_size.isEmpty() && m_format == QImage::Format_RGB32)
            control.setUnderPlain(m_size, m_plain);
        else
            control.setUnderPicture(Picture());
    }

    QImage Picture() const
    {
        if (!m_image.isNull() || m_size.isEmpty())
            return m_image;
        QImage picture(m_size, m_format);
        picture.fill(m_plain);
        return KeptOnce(picture);
    }

    // Memory it takes, counted at least as a small block.
    qint64 Cost() const { return std::max<qint64>(m_image.sizeInBytes(), 1024); }

private:
    // The one pixel value of a 32-bit picture all of that value.
    static std::optional<quint32> PlainPixel(const QImage& image)
    {
        if (image.isNull() || image.depth() != 32)
            return std::nullopt;
        // The first line of one value, and every other line equal to it,
        // compared as bytes (many times faster than pixel by pixel).
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(0));
        const quint32 first = *line;
        if (!AllPixels(line, image.width(), 0xffffffffu, first))
            return std::nullopt;
        const size_t lineBytes = size_t(image.width()) * sizeof(quint32);
        for (int y = 1; y < image.height(); ++y) {
            if (std::memcmp(image.constScanLine(y), line, lineBytes) != 0)
                return std::nullopt;
        }
        return first;
    }

    QImage m_image;
    QSize m_size;
    QImage::Format m_format;
    quint32 m_plain = 0;
};

// A whole picture composed before, with what each object composed was told
// lies under it, in stacking order.
struct ComposedPicture
{
    KeptPicture picture;
    QList<KeptPicture> unders;

    qint64 Cost() const
    {
        qint64 cost = picture.Cost();
        for (const KeptPicture& under : unders)
            cost += under.Cost();
        return cost;
    }
};

constexpr qint64 kComposedCapacity = 32ll * 1024 * 1024;

// Shared by every backdrop; they all live on the thread of the screen.
QCache<QByteArray, ComposedPicture>& ComposedPictures()
{
    static auto* cache = [] {
        auto* pictures = new QCache<QByteArray, ComposedPicture>(kComposedCapacity);
        qAddPostRoutine([] { ComposedPictures().clear(); });
        return pictures;
    }();
    return *cache;
}

qint64 s_compositions = 0;

// Input boxes, lists, grids and videos on the backdrop are never in its
// picture: showing, hiding, moving or raising them changes nothing in it.
bool InPicture(const QObject* child)
{
    return qobject_cast<const fx::FxControl*>(child) || qobject_cast<const AnimatedButton*>(child);
}

} // namespace

Backdrop::Backdrop(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// --- composition ----------------------------------------------------------

void Backdrop::setComposition(bool on)
{
    const bool coming = on && !m_composition;
    m_composition = on;
    if (!coming)
        return;
    // A new composition starts from the plain colour.
    m_base = QImage();
    Compose(rect());
}

qint64 Backdrop::Compositions()
{
    return s_compositions;
}

void Backdrop::Redraw()
{
    Compose(rect());
    update();
}

void Backdrop::UpdatePicture()
{
    Compose(rect());
}

QImage Backdrop::hDib()
{
    // Objects change without telling anyone while no screen draws them, so
    // a read with the composition on always composes.
    if (m_composition || m_picture.isNull())
        Compose(rect());
    return m_picture;
}

void Backdrop::sethDib(const QImage& picture)
{
    m_base = picture.convertToFormat(QImage::Format_RGB32);
    Redraw();
}

void Backdrop::setBackColor(qint32 color)
{
    m_BackColor = color;
    m_base = QImage();
    Redraw();
}

void Backdrop::Compose(QRect area)
{
    m_dirty = QRect();
    m_order = ComposedOrder();
    if (size().isEmpty()) {
        m_picture = QImage();
        m_pictureKey.clear();
        return;
    }
    // A part is composed again where something changed; the rest of the
    // picture, and what the objects outside that part are told, stay.
    bool whole = m_picture.size() != size() || area.contains(rect());
    for (QObject* child : children()) {
        auto* control = qobject_cast<fx::FxControl*>(child);
        if (whole || !control)
            continue;
        const QRect place = control->geometry();
        const bool keptUnder = m_places.value(control) == place && control->UnderSize() == place.size();
        if (place.intersects(area) && !keptUnder && !area.contains(place))
            whole = true;
    }
    QByteArray key;
    // The objects told what lies under them, with what they were told; a
    // null picture is the plain background of their size.
    QList<std::pair<fx::FxControl*, QImage>> told;
    // A whole picture starts as what lies under every object, shared with
    // the objects told so until something is drawn over it. A background
    // of one colour is made only when something is drawn on it.
    QImage background;
    std::optional<quint32> plain;
    if (whole) {
        area = rect();
        key = CompositionKey();
        if (!key.isEmpty() && ComposeFromCache(key))
            return;
        // Without kept pictures, the one composed before lends its memory.
        if (!m_keepsPictures && !m_picture.isNull() && m_picture.cacheKey() == m_canvasKey)
            m_canvas = std::exchange(m_picture, QImage());
        if (m_base.isNull())
            plain = fx::ColorFromRef(m_BackColor).rgb();
        else
            background = Background();
        m_picture = background;
    }
    m_pictureKey.clear();
    ++s_compositions;

    bool onBackground = whole;
    // Whether the picture is memory this backdrop drew into.
    bool drawn = false;
    QPainter painter;
    const auto paint = [&]() -> QPainter& {
        if (!painter.isActive()) {
            // A whole picture holds what lies under everything until now.
            const QImage& under = m_picture.isNull() ? background : m_picture;
            if (!(whole && !m_keepsPictures && TakeCanvas(under, plain.value_or(0))) && m_picture.isNull())
                m_picture = background.isNull() ? PlainPicture(size(), *plain) : background;
            drawn = true;
            painter.begin(&m_picture);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setClipRect(area);
        }
        return painter;
    };
    if (!whole) {
        paint().fillRect(area, fx::ColorFromRef(m_BackColor));
        if (!m_base.isNull())
            painter.drawImage(0, 0, m_base);
    }
    // Children are in their stacking order, the lowest first.
    for (QObject* child : children()) {
        if (auto* control = qobject_cast<fx::FxControl*>(child)) {
            const QRect place = control->geometry();
            if (!place.intersects(area))
                continue;
            QImage under;
            if (onBackground && plain && rect().contains(place)) {
                // Nothing drawn yet: it lies on the colour alone.
                control->setUnderPlain(place.size(), *plain);
            } else if (onBackground) {
                if (background.isNull())
                    background = PlainPicture(size(), *plain);
                under = place == rect() ? background : background.copy(place);
            } else if (whole || area.contains(place)) {
                under = m_picture.copy(place);
            } else if (const QRect part = area & place;
                       !(control->UnderPixel() && control->UnderSize() == place.size()
                         && PlainPart(m_picture, part, *control->UnderPixel()))) {
                // Only the changed part of what lies under it is new, and
                // only when its pixels changed: writing would copy a picture
                // the cache shares. One told it lies on the plain colour
                // stays so while that colour is all there is in the part (a
                // text moving over a stage-sized background).
                under = control->UnderPicture();
                if (!SamePart(under, part.topLeft() - place.topLeft(), m_picture, part)) {
                    QPainter patch(&under);
                    patch.drawImage(part.topLeft() - place.topLeft(), m_picture, part);
                }
            }
            if (!under.isNull())
                control->setUnderPicture(under);
            if (whole)
                told.append({control, under});
            m_places.insert(control, place);
            m_looks.insert(control, LookKey(*control));
            // The picture already holds what lies under the control where
            // it is drawn: its look goes straight over it.
            if (!control->isHidden() && control->Composed()) {
                if (onBackground && place == rect() && control->Trace().isNull()
                    && IsOpaque(control->RenderImage())) {
                    // It hides all under it: its look is the picture.
                    m_picture = AsPicture(control->RenderImage());
                } else if (control->UnderSize() == control->PixelSize()) {
                    control->PaintOver(paint(), place.topLeft());
                } else {
                    paint().drawImage(place.topLeft(), control->RenderOver(control->UnderPicture()));
                }
                onBackground = false;
            }
        } else if (auto* animation = qobject_cast<AnimatedButton*>(child)) {
            if (animation->isHidden() || !animation->geometry().intersects(area))
                continue;
            QImage frame(animation->size(), QImage::Format_ARGB32_Premultiplied);
            frame.fill(Qt::transparent);
            animation->render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
            paint().drawImage(animation->pos(), frame);
            onBackground = false;
        }
    }
    if (painter.isActive())
        painter.end();
    if (m_picture.isNull()) { // nothing drawn on the background
        if (!background.isNull())
            m_picture = background;
        else if (!m_keepsPictures && TakeCanvas(QImage(), *plain))
            drawn = true;
        else
            m_picture = PlainPicture(size(), *plain);
    }
    if (!m_keepsPictures) {
        if (drawn)
            m_canvasKey = m_picture.cacheKey();
        m_pictureKey = key;
        return;
    }
    if (key.isEmpty())
        return;
    m_pictureKey = key;
    m_picture = KeptOnce(m_picture);
    auto kept = std::make_unique<ComposedPicture>(ComposedPicture{KeptPicture(m_picture), {}});
    for (const auto& [control, given] : told) {
        if (given.isNull()) {
            kept->unders.append(KeptPicture(control->UnderSize(), *plain));
            continue;
        }
        const QImage under = KeptOnce(given);
        control->setUnderPicture(under);
        kept->unders.append(KeptPicture(under));
    }
    // A picture that would push most others out is not kept.
    const qint64 cost = kept->Cost();
    if (cost <= kComposedCapacity / 4)
        ComposedPictures().insert(key, kept.release(), cost);
    ForgetUnusedPixels();
}

bool Backdrop::TakeCanvas(const QImage& under, quint32 plain)
{
    QImage canvas = std::exchange(m_canvas, QImage());
    // Memory held elsewhere (read through hDib, kept as the base) is never
    // drawn into.
    if (canvas.isNull() || !canvas.isDetached() || canvas.size() != size()
        || canvas.format() != QImage::Format_RGB32)
        return false;
    if (under.isNull()) {
        canvas.fill(plain);
    } else {
        if (under.size() != size() || under.format() != QImage::Format_RGB32)
            return false;
        uchar* pixels = canvas.bits();
        const size_t lineBytes = size_t(width()) * 4;
        for (int y = 0; y < height(); ++y)
            std::memcpy(pixels + qsizetype(y) * canvas.bytesPerLine(), under.constScanLine(y), lineBytes);
    }
    m_picture = std::move(canvas);
    return true;
}

void Backdrop::setKeepsPictures(bool keep)
{
    m_keepsPictures = keep;
    if (keep) {
        m_canvas = QImage();
        m_canvasKey = 0;
    }
}

QImage Backdrop::Background() const
{
    // A base is opaque: one that covers the backdrop is all that shows.
    if (m_base.size() == size() && m_base.format() == QImage::Format_RGB32)
        return m_base;
    QImage background(size(), QImage::Format_RGB32);
    background.fill(fx::ColorFromRef(m_BackColor));
    if (!m_base.isNull()) {
        QPainter painter(&background);
        painter.drawImage(0, 0, m_base);
    }
    return background;
}

QByteArray Backdrop::CompositionKey()
{
    QByteArray key;
    const auto add = [&key](qint64 value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    add(width());
    add(height());
    add(m_BackColor);
    add(m_base.isNull() ? 0 : m_base.cacheKey());
    const QRect whole = rect();
    for (QObject* child : children()) {
        if (auto* control = qobject_cast<fx::FxControl*>(child)) {
            const QRect place = control->geometry();
            if (!place.intersects(whole))
                continue;
            const bool drawn = !control->isHidden() && control->Composed();
            add(place.x());
            add(place.y());
            add(place.width());
            add(place.height());
            add(drawn);
            if (!drawn)
                continue;
            // What the look is drawn from tells it without drawing it; a look
            // that follows more than that is known by its pixels. A look is
            // drawn anew into a new picture, so its cache key tells when its
            // content has to be read again.
            if (const QByteArray lookKey = control->LookKey(); !lookKey.isEmpty()) {
                add(lookKey.size());
                key.append(lookKey);
            } else {
                const QImage look = control->RenderImage();
                auto& content = m_lookContents[control];
                if (content.first != look.cacheKey() || look.isNull())
                    content = {look.cacheKey(), ContentOf(look)};
                add(0);
                add(qint64(content.second));
            }
            add(control->Trace().isNull() ? 0 : qint64(ContentOf(control->Trace())));
        } else if (auto* animation = qobject_cast<AnimatedButton*>(child)) {
            if (!animation->isHidden() && animation->geometry().intersects(whole))
                return QByteArray();
        }
    }
    return key;
}

bool Backdrop::ComposeFromCache(const QByteArray& key)
{
    const bool same = key == m_pictureKey && m_picture.size() == size();
    const ComposedPicture* composed = same ? nullptr : ComposedPictures().object(key);
    if (!same && !composed)
        return false;
    if (composed)
        m_picture = composed->picture.Picture();
    qsizetype next = 0;
    for (QObject* child : children()) {
        auto* control = qobject_cast<fx::FxControl*>(child);
        if (!control || !control->geometry().intersects(rect()))
            continue;
        if (composed && next < composed->unders.size())
            composed->unders.at(next++).Tell(*control);
        m_places.insert(control, control->geometry());
        m_looks.insert(control, LookKey(*control));
    }
    m_pictureKey = key;
    return true;
}

QList<QObject*> Backdrop::ComposedOrder() const
{
    QList<QObject*> order;
    for (QObject* child : children()) {
        if (InPicture(child))
            order.append(child);
    }
    return order;
}

void Backdrop::ComposeLater(const QRect& area)
{
    m_dirty |= area;
    if (m_composeQueued)
        return;
    m_composeQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        m_composeQueued = false;
        if (m_composition && !m_dirty.isEmpty())
            Compose(m_dirty);
    }, Qt::QueuedConnection);
}

void Backdrop::childEvent(QChildEvent* event)
{
    if (event->added()) {
        event->child()->installEventFilter(this);
    } else if (event->removed()) {
        event->child()->removeEventFilter(this);
        m_places.remove(event->child());
        m_looks.remove(event->child());
        m_lookContents.remove(event->child());
        if (m_composition)
            ComposeLater(rect());
    }
    QWidget::childEvent(event);
}

bool Backdrop::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_composition || watched->parent() != this || !watched->isWidgetType() || !InPicture(watched))
        return false;
    const QRect place = static_cast<QWidget*>(watched)->geometry();
    switch (event->type()) {
    case QEvent::ZOrderChange:
        if (ComposedOrder() == m_order)
            break;
        [[fallthrough]];
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // At once, so that an object shown next starts its effect over the
        // objects before it without waiting for the event loop.
        Compose(m_dirty | place);
        break;
    case QEvent::Move:
        ComposeLater(place | QRect(static_cast<QMoveEvent*>(event)->oldPos(), place.size()));
        break;
    case QEvent::Resize:
        ComposeLater(place | QRect(place.topLeft(), static_cast<QResizeEvent*>(event)->oldSize()));
        break;
    case QEvent::Paint:
        // An FX control redrawn with a new look; the frames of a running
        // effect or animation are left out until they settle.
        if (auto* control = qobject_cast<fx::FxControl*>(watched); control && !control->PlayingEffect()
            && LookKey(*control) != m_looks.value(control))
            ComposeLater(place);
        break;
    default:
        break;
    }
    return false;
}

void Backdrop::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), fx::ColorFromRef(m_BackColor));
    if (!m_base.isNull())
        p.drawImage(0, 0, m_base);
}

void Backdrop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_composition)
        ComposeLater(rect());
}

void Backdrop::showEvent(QShowEvent* event)
{
    // Objects may have moved while nothing was on the screen to tell.
    QWidget::showEvent(event);
    if (m_composition)
        Compose(rect());
}

void Backdrop::setVisible(bool visible)
{
    // A hidden backdrop is an emptied stage: the next one starts from the
    // plain colour.
    if (!visible)
        m_base = QImage();
    QWidget::setVisible(visible);
}

// --- place and size ---------------------------------------------------------

void Backdrop::setLeft(int twips) { m_Left = twips; ApplyGeometry(); }
void Backdrop::setTop(int twips) { m_top = twips; ApplyGeometry(); }
void Backdrop::setWidth(int twips) { m_Width = std::max(0, twips); ApplyGeometry(); }
void Backdrop::setHeight(int twips) { m_Height = std::max(0, twips); ApplyGeometry(); }

void Backdrop::Move(int left, int top, int width, int height)
{
    m_Left = left;
    m_top = top;
    m_Width = std::max(0, width);
    m_Height = std::max(0, height);
    ApplyGeometry();
}

void Backdrop::ApplyGeometry()
{
    setGeometry(ScreenMetrics::TwipsToPixels(m_Left), ScreenMetrics::TwipsToPixels(m_top),
                ScreenMetrics::TwipsToPixels(m_Width), ScreenMetrics::TwipsToPixels(m_Height));
}

// --- members by number and name -----------------------------------------------

void Backdrop::SetMember(int number, const QVariant& value)
{
    const BackdropMember* m = FindBackdropMember(number);
    if (!m)
        throw NotSupported(QString::number(number));
    SetByName(QString::fromLatin1(m->member), value);
}

QVariant Backdrop::Member(int number)
{
    const BackdropMember* m = FindBackdropMember(number);
    if (!m)
        throw NotSupported(QString::number(number));
    return ByName(QString::fromLatin1(m->member));
}

void Backdrop::SetByName(const QString& name, const QVariant& value)
{
    if (name == QLatin1String("Composition"))
        setComposition(value.toBool());
    else if (name == QLatin1String("Redraw"))
        Redraw();
    else if (name == QLatin1String("UpdatePicture"))
        UpdatePicture();
    else if (name == QLatin1String("hDib"))
        sethDib(value.value<QImage>());
    else if (name == QLatin1String("BackColor"))
        setBackColor(value.value<qint32>());
    else if (name == QLatin1String("Enabled"))
        setEnabled(value.toBool());
    else if (name == QLatin1String("Visible"))
        setVisible(value.toBool());
    else if (name == QLatin1String("Left"))
        setLeft(value.toInt());
    else if (name == QLatin1String("top"))
        setTop(value.toInt());
    else if (name == QLatin1String("Width"))
        setWidth(value.toInt());
    else if (name == QLatin1String("Height"))
        setHeight(value.toInt());
    else
        throw NotSupported(name);
}

QVariant Backdrop::ByName(const QString& name)
{
    if (name == QLatin1String("Composition"))
        return m_composition;
    if (name == QLatin1String("hDib"))
        return hDib();
    if (name == QLatin1String("BackColor"))
        return m_BackColor;
    if (name == QLatin1String("Enabled"))
        return Enabled();
    if (name == QLatin1String("Visible"))
        return Visible();
    if (name == QLatin1String("Left"))
        return m_Left;
    if (name == QLatin1String("top"))
        return m_top;
    if (name == QLatin1String("Width"))
        return m_Width;
    if (name == QLatin1String("Height"))
        return m_Height;
    throw NotSupported(name);
}

} // namespace platform::backdrop
