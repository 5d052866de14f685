/*
 * Draws a widget from layers (face, frame, picture, caption) and plays transitions that bring it
 * in over what lies beneath. Setters that alter the look end in Changed(), which marks the cached
 * look stale and repaints, or only notes a pending repaint between Lock() and UnLock().
 * CachedLook() renders on demand, first asking a store shared by the controls under the key that
 * LookKey() builds. PlayFrom() turns the same layers into transition phases, runs them and, if the
 * control still exists, raises Notify. Members can also be reached by name or number, through one
 * table of getters and setters.
 */
#include "platform/fx/FxControl.h"

#include "platform/core/BuiltInImage.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxColor.h"
#include "platform/fx/Gradient.h"
#include "platform/fx/TransitionPlayer.h"
#include "platform/fx/Transitions.h"
#include "platform/imaging/PictureCache.h"

#include <QCache>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QTransform>
#include <algorithm>
#include <functional>
#include <map>
#include <string_view>

namespace platform::fx {

namespace {

constexpr int kInvalidPropertyValue = 380;
constexpr int kNotSupported = 438;
constexpr int kInvalidPicture = 481;

// One member's getter and setter, wrapped so that members of different types all pass through a
// QVariant.
struct Access
{
    std::function<QVariant(const FxControl&)> get;
    std::function<void(FxControl&, const QVariant&)> set;
};

// Every member reachable by name, plain ones first.
const std::map<QString, Access, std::less<>>& Members()
{
    // Built once, at the first call. Names are matched by exact case, and the vertical place is
    // entered as "top", in lower case, unlike its neighbours.
    static const std::map<QString, Access, std::less<>> members = [] {
        std::map<QString, Access, std::less<>> m;
// The setter converts with value<Type>(), which gives a default-made value when the variant cannot
// be converted: a text that is no number reaches an int member as 0, without an error from here.
#define PLATFORM_FX_ACCESS(Type, Name, Default)                                         \
        m[QStringLiteral(#Name)] = {[](const FxControl& c) { return QVariant::fromValue(c.Name()); }, \
                                    [](FxControl& c, const QVariant& v) { c.set##Name(v.value<Type>()); }};
        PLATFORM_FX_MEMBERS(PLATFORM_FX_ACCESS)
#undef PLATFORM_FX_ACCESS
#define PLATFORM_FX_CUSTOM(Name, Type) PLATFORM_FX_CUSTOM_AS(Name, Name, Type)
#define PLATFORM_FX_CUSTOM_AS(Name, Setter, Type)                                       \
        m[QStringLiteral(#Name)] = {[](const FxControl& c) { return QVariant::fromValue(c.Name()); }, \
                                    [](FxControl& c, const QVariant& v) { c.set##Setter(v.value<Type>()); }};
        PLATFORM_FX_CUSTOM(Left, int)
        PLATFORM_FX_CUSTOM_AS(top, Top, int)
        PLATFORM_FX_CUSTOM(Width, int)
        PLATFORM_FX_CUSTOM(Height, int)
        PLATFORM_FX_CUSTOM(Composed, bool)
        PLATFORM_FX_CUSTOM(Visible, bool)
        PLATFORM_FX_CUSTOM(Enabled, bool)
        PLATFORM_FX_CUSTOM(ZLevel, int)
        PLATFORM_FX_CUSTOM(MousePointer, int)
        PLATFORM_FX_CUSTOM(MouseIcon, QImage)
        PLATFORM_FX_CUSTOM(Shape, int)
        PLATFORM_FX_CUSTOM(FontName, QString)
        PLATFORM_FX_CUSTOM(FontSize, double)
        PLATFORM_FX_CUSTOM(Angle, int)
        PLATFORM_FX_CUSTOM(BInnerStyle, int)
        PLATFORM_FX_CUSTOM(BOuterStyle, int)
        PLATFORM_FX_CUSTOM(Picture, QImage)
        PLATFORM_FX_CUSTOM(PictureFile, QString)
        PLATFORM_FX_CUSTOM(Capture, int)
#undef PLATFORM_FX_CUSTOM
#undef PLATFORM_FX_CUSTOM_AS
        auto readOnly = [&m](const char* name, std::function<QVariant(const FxControl&)> get) {
            // The lambda keeps the bare pointer, so `name` must outlive the table, as the string
            // literals below do.
            m[QString::fromLatin1(name)] = {std::move(get), [name](FxControl&, const QVariant&) {
                throw Error(kInvalidPropertyValue, QStringLiteral("Proprietà di sola lettura"), QString::fromLatin1(name));
            }};
        };
        readOnly("FXWidth", [](const FxControl& c) { return QVariant(c.FXWidth()); });
        readOnly("FXHeight", [](const FxControl& c) { return QVariant(c.FXHeight()); });
        readOnly("MouseInside", [](const FxControl& c) { return QVariant(c.MouseInside()); });
        readOnly("MouseColor", [](const FxControl& c) { return QVariant(c.MouseColor()); });
        return m;
    }();
    return members;
}

// Relief and gradient of the band codes (see BOuterStyle).
struct BandCode { int relief; int grad; };
// The position in the table is the code: code 3 is relief 1 with gradient 1. The style setters
// index it and EncodeBand() searches it, so reordering the rows would change the meaning of the
// codes.
constexpr BandCode kBandCodes[] = {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {0, 1}, {0, 2}, {2, 2}};

// Relief 2 with gradient 2 gives 6. Relief 1 with gradient 2 has no row and gives plain 1, so
// reading such a style and writing it back drops the gradient.
int EncodeBand(int relief, int grad)
{
    for (int i = 0; i < int(std::size(kBandCodes)); ++i)
        if (kBandCodes[i].relief == relief && kBandCodes[i].grad == grad)
            return i;
    return relief; // combinations without a code of their own
}

bool FontAvailable(const QString& name)
{
    // The faces documents name most: the system gives faces of their metrics
    // for them under these names, which its list of families does not hold.
    for (const char* metricFace : {"Arial", "Times New Roman", "Courier New"}) {
        if (name.compare(QLatin1String(metricFace), Qt::CaseInsensitive) == 0)
            return true;
    }
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(),
                       [&](const QString& f) { return f.compare(name, Qt::CaseInsensitive) == 0; });
}

// A bit mask, so left and middle held together give 1 + 4 = 5. Press and release pass the one
// button that changed, moves pass all that are held.
int VbButton(Qt::MouseButtons b)
{
    return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) | ((b & Qt::MiddleButton) ? 4 : 0);
}

// A bit mask too: Control with Alt gives 2 + 4 = 6.
int VbShift(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

int ToPixels(int twips) { return ScreenMetrics::TwipsToPixels(twips); }

// A fully transparent picture of the size, kept for the next effect of that
// size: effects only read it.
QImage TransparentImage(QSize size)
{
    // One picture per thread, replaced when another size is asked for. QImage shares its pixels by
    // reference count, so pictures handed out earlier stay as they were.
    thread_local QImage kept;
    if (kept.size() != size) {
        kept = QImage(size, QImage::Format_ARGB32_Premultiplied);
        kept.fill(Qt::transparent);
    }
    return kept;
}

// Whether drawing the layer over the opaque picture under it changes a
// pixel. Clear and opaque pixels answer by themselves; where only pixels in
// between could, `composed` answers by drawing.
template <typename Composed>
bool LayerChanges(const QImage& layer, const QImage& under, const Composed& composed)
{
    // The pixel loop needs equal sizes and exactly these two formats; anything else is decided by
    // drawing.
    if (layer.size() != under.size() || layer.format() != QImage::Format_ARGB32_Premultiplied
        || under.format() != QImage::Format_RGB32)
        return composed();
    bool blended = false;
    for (int y = 0; y < layer.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        const auto* u = reinterpret_cast<const QRgb*>(under.constScanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const uint alpha = qAlpha(l[x]);
            if (alpha == 255) {
                // An opaque pixel replaces what is under it, so one difference in colour settles
                // the answer. The mask leaves out the top byte, which holds no colour.
                if ((l[x] ^ u[x]) & 0xFFFFFF)
                    return true;
            } else if (alpha != 0) {
                // Blending may still round to the colour already there, so the pixel is only noted
                // and the search goes on for an opaque one that differs.
                blended = true;
            }
        }
    }
    // With only clear pixels and equal opaque ones the costly drawing is skipped.
    return blended && composed();
}

} // namespace

FxControl::FxControl(QWidget* parent) : QWidget(parent)
{
    // Qt fills no background before paintEvent(), which lets what lies under the control show
    // through the clear parts of its look.
    setAttribute(Qt::WA_NoSystemBackground);
    // Without this, moves would arrive only while a button is held and TrackMouse() would miss the
    // others.
    setMouseTracking(true);
}

// A run of PlayFrom() may still be on the stack when the control is destroyed; it holds its own
// share of this flag and can read it afterwards.
FxControl::~FxControl()
{
    *m_cancel = true;
}

// Marks the look stale at once, even under a lock, so that RenderImage() gives the new look to a
// caller who asks before UnLock().
void FxControl::Changed()
{
    m_lookValid = false;
    if (m_lockDepth > 0)
        m_pending = true;
    else
        RepaintNow();
}

// Uses repaint() and not update(), so a setter called on a visible, unlocked control returns with
// the change already drawn.
void FxControl::RepaintNow()
{
    // A hidden control renders its look when asked for it; a playing effect
    // shows its own frames and the look is drawn when it ends.
    if (isVisible() && !m_playing)
        repaint();
}

// --- place, size and state ---------------------------------------------

void FxControl::setComposed(bool on)
{
    if (m_Composed == on)
        return;
    m_Composed = on;
    // The look itself does not change, so it stays valid and an ordinary scheduled paint is
    // enough.
    update();
}

void FxControl::setLeft(int twips) { m_Left = twips; ApplyGeometry(); }
void FxControl::setTop(int twips) { m_top = twips; ApplyGeometry(); }
// A negative size is stored as 0 and not refused.
void FxControl::setWidth(int twips) { m_Width = std::max(0, twips); ApplyGeometry(); }
void FxControl::setHeight(int twips) { m_Height = std::max(0, twips); ApplyGeometry(); }

// Stores all four values before applying them, so the control is placed and redrawn once instead
// of passing through half-changed positions.
void FxControl::Move(int left, int top, int width, int height)
{
    m_Left = left;
    m_top = top;
    m_Width = std::max(0, width);
    m_Height = std::max(0, height);
    ApplyGeometry();
}

QSize FxControl::PixelSize() const
{
    return QSize(ToPixels(m_Width), ToPixels(m_Height));
}

void FxControl::ApplyGeometry()
{
    // The fields must be set before this call. It brings move and resize events to event(), which
    // compares the geometry with the fields and, finding them equal, leaves the exact twips alone.
    setGeometry(QRect(QPoint(ToPixels(m_Left), ToPixels(m_top)), PixelSize()));
    Changed();
}

void FxControl::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    // A disabled control lets clicks through to what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void FxControl::setVisible(bool visible)
{
    // The flag is raised before the widget is hidden, so that a run in progress stops at its next
    // frame.
    if (!visible) {
        *m_cancel = true;
        QWidget::setVisible(false);
        return;
    }
    // isHidden() tells of the control's own state, not its parent's. Showing a control that is
    // already shown therefore plays nothing.
    const bool appearing = isHidden();
    if (appearing && m_FXEnabled && !m_playing) {
        // The old frame is what lies under the control before it appears.
        const QImage start = OldFrame();
        // The control has to be shown before the run starts, since the frame callback in
        // PlayFrom() gives up on a hidden control.
        QWidget::setVisible(true);
        PlayFrom(start);
        return;
    }
    QWidget::setVisible(true);
}

void FxControl::setZLevel(int level)
{
    m_ZLevel = level;
    if (!parentWidget())
        return;
    // Restack the FX siblings by level; equal levels keep their order.
    std::vector<FxControl*> siblings;
    for (QObject* o : parentWidget()->children())
        if (auto* c = qobject_cast<FxControl*>(o))
            siblings.push_back(c);
    // children() follows the stacking order, which the stable sort keeps among equal levels:
    // levels 2, 0, 2 become 0, 2, 2 with the two 2s in their old order.
    std::stable_sort(siblings.begin(), siblings.end(),
                     [](const FxControl* a, const FxControl* b) { return a->m_ZLevel < b->m_ZLevel; });
    // Each raise() puts the control above all its siblings, so the highest level, raised last,
    // ends on top. The FX controls also end above siblings of other kinds.
    for (FxControl* c : siblings)
        c->raise();
}

void FxControl::setMousePointer(int pointer)
{
    m_MousePointer = pointer;
    ApplyCursor();
}

void FxControl::setMouseIcon(const QImage& icon)
{
    m_MouseIcon = icon;
    ApplyCursor();
}

// Called by both setters, so pointer and icon may be set in either order. 99 shows the icon, 20 a
// hand; any other value, or 99 without an icon, falls back to the cursor the parent gives.
void FxControl::ApplyCursor()
{
    if (m_MousePointer == 99 && !m_MouseIcon.isNull())
        setCursor(QCursor(QPixmap::fromImage(m_MouseIcon)));
    else if (m_MousePointer == 20)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

// --- members with rules of their own ------------------------------------

void FxControl::setShape(int shape)
{
    // 100 is taken as another way to say 0. After that only 0 to 18 pass, and a refused value
    // throws before m_Shape is touched.
    if (shape == 100)
        shape = 0;
    if (shape < 0 || shape > 18)
        throw Error(kInvalidPropertyValue, QStringLiteral("Valore della proprietà non valido"), QStringLiteral("Shape"));
    m_Shape = shape;
    Changed();
}

// Stores the name without blanks at its ends. A blank or unknown name throws and leaves the font
// as it was.
void FxControl::setFontName(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || !FontAvailable(n))
        throw Error(kInvalidPropertyValue, QStringLiteral("Carattere non disponibile: ") + n, QStringLiteral("FontName"));
    m_FontName = n;
    Changed();
}

void FxControl::setFontSize(double points)
{
    m_FontSize = points;
    Changed();
}

QFont FxControl::Font() const
{
    QFont f(m_FontName);
    if (m_FontName.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        f.setStyleHint(QFont::SansSerif);
    // With m_FontScale on, m_FontHeight is a percentage: 20 pixels at 150 give 30. A height below
    // 1 counts as 1, and the result is held at one pixel or more, because setPixelSize() does not
    // accept 0.
    int pixels = PointsToPixels(m_FontSize);
    if (m_FontScale) {
        pixels = std::max(1, int(RoundHalfEven(pixels * std::max(1, m_FontHeight) / 100.0)));
        // Qt takes 100 as the unstretched width, so an m_FontWidth of 10 leaves the letters as
        // they are. The clamp is the range setStretch() accepts.
        f.setStretch(std::clamp(m_FontWidth * 10, 1, 4000));
    }
    f.setPixelSize(pixels);
    f.setBold(m_FontBold);
    f.setItalic(m_FontItalic);
    f.setUnderline(m_FontUnderline);
    f.setStrikeOut(m_FontStrikethru);
    return f;
}

void FxControl::setFont(const QFont& font)
{
    // Comes first because it may throw, and then no other field has changed. It also calls
    // Changed() itself, so an unlocked visible control is drawn here and again at the end; wrap
    // the call in Lock() and UnLock() to draw once.
    setFontName(font.family());
    m_FontBold = font.bold();
    m_FontItalic = font.italic();
    m_FontUnderline = font.underline();
    m_FontStrikethru = font.strikeOut();
    // A font set in pixels reports -1 here, and the size held so far stays.
    if (font.pointSizeF() > 0)
        m_FontSize = font.pointSizeF();
    Changed();
}

void FxControl::setAngle(int degrees)
{
    // The remainder keeps the sign of the left side, so 360 is added before the second one: -90
    // gives -90 + 360 = 270, and 725 gives 5.
    m_Angle = ((degrees % 360) + 360) % 360;
    Changed();
}

int FxControl::BInnerStyle() const { return EncodeBand(m_BInnerRelief, m_BInnerGrad); }
int FxControl::BOuterStyle() const { return EncodeBand(m_BOuterRelief, m_BOuterGrad); }

// A code outside the table, negative ones included, clears the band to relief 0 and gradient 0
// instead of throwing. The band's width and colours are kept.
void FxControl::setBInnerStyle(int code)
{
    const BandCode b = (code >= 0 && code < int(std::size(kBandCodes))) ? kBandCodes[code] : BandCode{0, 0};
    m_BInnerRelief = b.relief;
    m_BInnerGrad = b.grad;
    Changed();
}

void FxControl::setBOuterStyle(int code)
{
    const BandCode b = (code >= 0 && code < int(std::size(kBandCodes))) ? kBandCodes[code] : BandCode{0, 0};
    m_BOuterRelief = b.relief;
    m_BOuterGrad = b.grad;
    Changed();
}

// m_PictureFile and m_fileLook are left alone here. LookKey() notices by the picture's cache key
// that a picture set directly is not the one from the file.
void FxControl::setPicture(const QImage& picture)
{
    m_Picture = picture;
    Changed();
}

void FxControl::setPictureFile(const QString& path)
{
    if (path.isEmpty()) {
        m_PictureFile.clear();
        setPicture(QImage());
        return;
    }
    // Checked before anything is stored, so a wrong path leaves the old picture and its name in
    // place.
    if (!QFileInfo(path).isFile())
        throw Error(ErrorNumber::FileNotFound, QStringLiteral("Impossibile trovare il file"), path);
    // Kept decoded for the next slide or node that shows the same file.
    const QImage image = imaging::PictureCache::Shared().Read(path, QStringLiteral("fx"), [](const QString& host) {
        // A format Qt reads itself is read by its name, without asking every
        // plugin; any other, or a file whose content is of another format,
        // by what the reader finds.
        QImage read = ReadBuiltInImage(host, QFileInfo(host).suffix().toLower().toLatin1());
        if (read.isNull())
            read = QImageReader(host).read();
        if (read.isNull())
            throw Error(kInvalidPicture, QStringLiteral("Immagine non valida"), host);
        return read;
    });
    // Reached only with a decoded picture: a failed read has thrown by now and the old name still
    // stands.
    m_PictureFile = path;
    // The file's name with its size and time of change tell its picture.
    const QFileInfo info(path);
    // The bytes read path|size|milliseconds. A file rewritten in place gets another size or time,
    // and so another key in LookKey().
    QByteArray source = path.toUtf8();
    source.append('|').append(QByteArray::number(info.size())).append('|');
    source.append(QByteArray::number(info.lastModified().toMSecsSinceEpoch()));
    // Pairs the bytes with the cache key of this very image, so they stop counting once another
    // picture is set. It has to precede setPicture(), which may repaint at once and ask LookKey()
    // for them.
    m_fileLook = {image.cacheKey(), source};
    setPicture(image);
}

// Measures the picture as it was set: turning it with m_Rotated does not swap this width and
// height.
int FxControl::FXWidth() const { return ScreenMetrics::PixelsToTwips(m_Picture.width()); }
int FxControl::FXHeight() const { return ScreenMetrics::PixelsToTwips(m_Picture.height()); }

void FxControl::setCapture(int value)
{
    m_Capture = value;
    // 0 wipes the trace that ComposeTransparent() gathers. Other values keep it, and with 2
    // OldFrame() also draws it into the old frame.
    if (value == 0)
        m_trace = QImage();
    Changed();
}

// Draws the present look on top of the trace, so the looks of successive calls pile up. Nothing is
// repainted here; paintEvent() puts the trace under the look the next time it draws.
void FxControl::ComposeTransparent()
{
    const QImage look = RenderImage();
    // A trace of another size cannot be lined up with the look, so a resized control starts a
    // fresh, clear one.
    if (m_trace.size() != look.size()) {
        m_trace = QImage(look.size(), QImage::Format_ARGB32_Premultiplied);
        m_trace.fill(Qt::transparent);
    }
    QPainter p(&m_trace);
    p.drawImage(0, 0, look);
}

void FxControl::SetTextPos(int x, int y)
{
    m_TextX = x;
    m_TextY = y;
    Changed();
}

void FxControl::SetPicturePos(int x, int y)
{
    m_PictureX = x;
    m_PictureY = y;
    Changed();
}

// --- batching ----------------------------------------------------------

void FxControl::Lock()
{
    // Locks nest: after two calls here it takes two of UnLock() before anything is redrawn.
    ++m_lockDepth;
}

// Only the call that brings the depth back to 0 repaints, and only when something asked for it
// meanwhile. The depth is tested before it is lowered, so an extra UnLock() does nothing and
// cannot make it negative.
void FxControl::UnLock()
{
    if (m_lockDepth > 0 && --m_lockDepth == 0 && m_pending) {
        m_pending = false;
        RepaintNow();
    }
}

// Plays the entrance effect when the control is unlocked, shown and idle with effects on.
// Otherwise it comes down to Refresh(), which under a lock only notes the request.
void FxControl::Paint()
{
    if (m_lockDepth == 0 && m_FXEnabled && !m_playing && !isHidden()) {
        // The run ends with a repaint of its own, so none is left pending.
        m_pending = false;
        PlayEffect();
        return;
    }
    Refresh();
}

// Repaints without marking the look stale, so an unchanged control is drawn from its cached
// picture.
void FxControl::Refresh()
{
    if (m_lockDepth > 0) {
        m_pending = true;
        return;
    }
    m_pending = false;
    RepaintNow();
}

// --- members by name and number -----------------------------------------

void FxControl::SetByName(const QString& name, const QVariant& value)
{
    // The four methods are recognised before the table is searched, and `value` is ignored for
    // them. ByName() knows only the table, so reading one of these names throws.
    if (name == QLatin1String("Paint"))
        return Paint();
    if (name == QLatin1String("Refresh"))
        return Refresh();
    if (name == QLatin1String("Lock"))
        return Lock();
    if (name == QLatin1String("UnLock"))
        return UnLock();
    const auto& members = Members();
    const auto it = members.find(name);
    if (it == members.end())
        throw Error(kNotSupported, QStringLiteral("Proprietà o metodo non supportati"), name);
    // A read-only member throws from here, since its entry in the table has a setter that only
    // raises the error.
    it->second.set(*this, value);
}

QVariant FxControl::ByName(const QString& name) const
{
    const auto& members = Members();
    const auto it = members.find(name);
    if (it == members.end())
        throw Error(kNotSupported, QStringLiteral("Proprietà o metodo non supportati"), name);
    return it->second.get(*this);
}

// The number is looked up together with Kind(), so what a number means depends on the kind of
// control. The name found then goes the same way as a call by name, methods included.
void FxControl::SetMember(int number, const QVariant& value)
{
    const NumberedMember* m = FindNumberedMember(Kind(), number);
    if (!m)
        throw Error(kNotSupported, QStringLiteral("Proprietà o metodo non supportati"), QString::number(number));
    SetByName(QString::fromLatin1(m->member), value);
}

QVariant FxControl::Member(int number) const
{
    const NumberedMember* m = FindNumberedMember(Kind(), number);
    if (!m)
        throw Error(kNotSupported, QStringLiteral("Proprietà o metodo non supportati"), QString::number(number));
    return ByName(QString::fromLatin1(m->member));
}

// The names come out in the map's order, capitals before "top". The methods SetByName() accepts
// are not among them.
QStringList FxControl::MemberNames()
{
    QStringList names;
    for (const auto& [name, access] : Members())
        names << name;
    return names;
}

// --- rendering -------------------------------------------------------------

QImage FxControl::RenderImage(int layers) const
{
    // The full look comes from the cache; a selection of layers is drawn afresh at each call and
    // is not kept.
    if (layers == AllLayers)
        return CachedLook();
    QImage image(PixelSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // A control of no width or height gives a null picture, on which a painter cannot begin.
    if (!image.isNull()) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        PaintLayers(p, image.rect(), layers);
    }
    return image;
}

namespace {

// The looks drawn lately, by their keys, shared by every control: a look is
// never drawn into once made, so a control takes the kept one as it is.
constexpr qint64 kKeptLooksBytes = 16ll * 1024 * 1024;

QCache<QByteArray, QImage>& KeptLooks()
{
    // Held by a pointer that is not deleted, so no destructor runs at program exit. The post
    // routine empties the cache while the application object is being destroyed, before the rest
    // of Qt goes away.
    static auto* looks = [] {
        auto* kept = new QCache<QByteArray, QImage>(kKeptLooksBytes);
        qAddPostRoutine([] { KeptLooks().clear(); });
        return kept;
    }();
    return *looks;
}

// Numbers go in as their raw bytes, with a fixed length for each type, so neighbouring values
// cannot run together.
void AddToKey(QByteArray& key, int value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); }
void AddToKey(QByteArray& key, qint64 value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); }
void AddToKey(QByteArray& key, bool value) { key.append(value ? '1' : '0'); }
void AddToKey(QByteArray& key, double value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); }
void AddToKey(QByteArray& key, const QString& value)
{
    // The length goes in first: without it "ab" followed by "c" would give the same bytes as "a"
    // followed by "bc".
    AddToKey(key, int(value.size()));
    key.append(reinterpret_cast<const char*>(value.constData()), value.size() * qsizetype(sizeof(QChar)));
}

} // namespace

// Must cover every field the drawing reads. Members in PLATFORM_FX_MEMBERS join by themselves, but
// a field kept outside that list has to be added by hand, or two controls that differ only in it
// would be given the same kept look.
QByteArray FxControl::LookKey() const
{
    QByteArray key;
    key.reserve(512);
    AddToKey(key, int(Kind()));
    const QSize pixels = PixelSize();
    AddToKey(key, pixels.width());
    AddToKey(key, pixels.height());
    // A control laid out at a size of its own draws at that size.
    AddToKey(key, width());
    AddToKey(key, height());
    // Every plain member but the two that never show.
#define PLATFORM_FX_KEY(Type, Name, Default)                                  \
    if constexpr (std::string_view(#Name) != "Tag" && std::string_view(#Name) != "ToolTipText") \
        AddToKey(key, m_##Name);
    PLATFORM_FX_MEMBERS(PLATFORM_FX_KEY)
#undef PLATFORM_FX_KEY
    AddToKey(key, m_wrapMargin);
    AddToKey(key, m_Shape);
    AddToKey(key, m_FontName);
    AddToKey(key, m_FontSize);
    AddToKey(key, m_Angle);
    // The letter tells the three cases apart. A picture from a file goes by name, size and time,
    // so the look is found again even after the file is decoded anew; any other goes by Qt's
    // cacheKey(), which differs between images made separately.
    if (m_Picture.isNull()) {
        key.append('-');
    } else if (m_fileLook.first == m_Picture.cacheKey()) {
        key.append('f');
        key.append(m_fileLook.second);
    } else {
        key.append('p');
        AddToKey(key, m_Picture.cacheKey());
    }
    return key;
}

// Tries the look in hand, then the shared store, then WholeLook(), and draws the layers only when
// all three give nothing. The reference returned is to m_look, which the next rendering replaces.
const QImage& FxControl::CachedLook() const
{
    if (!m_lookValid || m_look.size() != PixelSize()) {
        // While m_moving is set the key stays empty, which skips both the search in the store and
        // the insertion below.
        const QByteArray key = m_moving ? QByteArray() : LookKey();
        if (const QImage* kept = key.isEmpty() ? nullptr : KeptLooks().object(key)) {
            m_look = *kept;
        } else if (QImage whole = WholeLook(); !whole.isNull()) {
            m_look = whole;
        } else {
            m_look = QImage(PixelSize(), QImage::Format_ARGB32_Premultiplied);
            m_look.fill(Qt::transparent);
            if (!m_look.isNull()) {
                QPainter p(&m_look);
                p.setRenderHint(QPainter::Antialiasing, false);
                PaintLayers(p, m_look.rect(), AllLayers);
            }
            // A look that would push most others out is not kept.
            const qint64 cost = std::max<qint64>(m_look.sizeInBytes(), 1024);
            // The limit is a quarter of 16 MB. At four bytes a pixel a look of 1000 by 1000 takes
            // 4,000,000 bytes and is kept, one of 1200 by 1000 takes 4,800,000 and is not. A tiny
            // look counts as 1024 bytes, which bounds how many are held. The cache owns the copy
            // it is given.
            if (!key.isEmpty() && !m_look.isNull() && cost <= kKeptLooksBytes / 4)
                KeptLooks().insert(key, new QImage(m_look), cost);
        }
        m_lookValid = true;
    }
    return m_look;
}

// Gives an opaque picture of the control as seen over `under`; white shows where `under` is null,
// clear or too small.
QImage FxControl::RenderOver(const QImage& under, int layers) const
{
    QImage frame(PixelSize(), QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter p(&frame);
    if (!under.isNull())
        p.drawImage(0, 0, under);
    PaintOver(p, QPoint(0, 0), layers);
    return frame;
}

// Frees the pictures of a hidden control, which are made again when next asked for. Under a lock
// m_shown stays, because paintEvent() goes on showing it until the lock opens.
void FxControl::ForgetLook()
{
    if (!isHidden())
        return;
    m_look = QImage();
    m_lookValid = false;
    if (m_lockDepth == 0)
        m_shown = QImage();
}

// The trace goes below the look, the same order as in paintEvent().
void FxControl::PaintOver(QPainter& painter, QPoint at, int layers) const
{
    if (!m_trace.isNull())
        painter.drawImage(at, m_trace);
    painter.drawImage(at, RenderImage(layers));
}

// Paints the frame and returns the box inside it, for content that is laid out in a rectangle and
// not along the outline.
QRect FxControl::PaintFrame(QPainter& painter, int shape, const QRect& rect) const
{
    PaintFramePath(painter, shape, rect);
    return FrameInside(rect);
}

// PaintBand() and PaintBorder() return the outline that the next band starts from, so the order is
// fixed: outer band, border, inner band. FrameWidth() has to count the same three under the same
// conditions, or the content would not meet the frame.
QPainterPath FxControl::PaintFramePath(QPainter& painter, int shape, const QRect& rect) const
{
    // Each band lies inward of the one outside it along the outline itself,
    // so bands keep their widths on slanted and curved outlines too.
    const QRectF bounds(rect);
    QPainterPath outline = ShapePath(shape, bounds);
    BandStyle outer{m_BOuterRelief, m_BOuterGrad, m_BOuterWidth, ColorFromRef(m_BOuterColor1), ColorFromRef(m_BOuterColor2)};
    if (outer.visible())
        outline = PaintBand(painter, outline, bounds, outer);
    if (m_BorderStyle != 0 && m_BorderWidth > 0)
        outline = PaintBorder(painter, outline, m_BorderWidth, m_BorderStyle, ColorFromRef(m_BorderColor));
    BandStyle inner{m_BInnerRelief, m_BInnerGrad, m_BInnerWidth, ColorFromRef(m_BInnerColor1), ColorFromRef(m_BInnerColor2)};
    if (inner.visible())
        outline = PaintBand(painter, outline, bounds, inner);
    return outline;
}

// A plain rectangle whatever the shape. PlayFrom() hands it to the phases whose layers arrive
// after the frame.
QPainterPath FxControl::ContentOutline() const
{
    QPainterPath path;
    path.addRect(QRectF(FrameInside(QRect(QPoint(0, 0), PixelSize()))));
    return path;
}

// Reaches the inner outline in one step of the whole frame width, without painting anything.
QPainterPath FxControl::FrameInsidePath(int shape, const QRect& rect) const
{
    return InsetPath(ShapePath(shape, QRectF(rect)), FrameWidth());
}

// The width on one side. A band counts only with a relief or a gradient: an outer band of 2, a
// border of 1 and an inner band of 3 that has neither give 2 + 1 + 0 = 3.
int FxControl::FrameWidth() const
{
    return (m_BOuterRelief || m_BOuterGrad ? m_BOuterWidth : 0) + (m_BorderStyle ? m_BorderWidth : 0)
           + (m_BInnerRelief || m_BInnerGrad ? m_BInnerWidth : 0);
}

// Width 0 asks for the room of the unwrapped lines.
QSize FxControl::CaptionRoom() const
{
    return CaptionRoomAt(0);
}

// Adds up the caption, its offset and the frame on both sides. A positive `width` is that of the
// whole box, so the frame is taken off before the caption is measured in it.
QSize FxControl::CaptionRoomAt(int width) const
{
    // The caption's area inside the frame; none when the lines count whole.
    const QRect area = width > 0 ? QRect(0, 0, std::max(1, width - 2 * FrameWidth()), 1) : QRect();
    const QSize caption = CaptionSize(MakeCaptionStyle(area));
    const int frame = 2 * FrameWidth();
    // Without a caption the offsets do not matter and only the frame needs room.
    if (caption.isEmpty())
        return QSize(frame, frame);
    // Alignment counts down each column in turn: 5 gives column 5 / 3 = 1, right, and row 5 % 3 =
    // 2, bottom. A value outside 0 to 8 is treated like 7, centred both ways.
    const bool aligned = m_Alignment >= 0 && m_Alignment <= 8;
    const int column = aligned ? m_Alignment / 3 : 2; // 0 left, 1 right, 2 centre
    const int row = aligned ? m_Alignment % 3 : 1;    // 0 top, 1 middle, 2 bottom
    // An offset away from the side the caption keeps to takes room once; a
    // centred caption needs it on both sides. An offset past its own side
    // cannot be helped by a larger box.
    const auto extra = [](bool atStart, bool atEnd, int offset) {
        if (atStart)
            return std::max(0, offset);
        if (atEnd)
            return std::max(0, -offset);
        return 2 * std::abs(offset);
    };
    // With a caption 40 wide, an offset of 5 and a frame of 3 on each side, a left-aligned caption
    // needs 40 + 5 + 6 = 51 and a centred one 40 + 10 + 6 = 56.
    return QSize(caption.width() + extra(column == 0, column == 1, m_TextX) + frame,
                 caption.height() + extra(row == 0, row == 2, m_TextY) + frame);
}

QRect FxControl::FrameInside(const QRect& rect) const
{
    const int w = FrameWidth();
    return rect.adjusted(w, w, -w, -w);
}

// Styles 1 and 5 fill with the back colour and 2 does so at half opacity; 3 fills with the
// gradient and 4 does so at half opacity. Any other value leaves the face clear. save() and
// restore() keep the opacity and brush origin from reaching the layers drawn later.
void FxControl::PaintFace(QPainter& painter, const QPainterPath& path, const QRect& rect) const
{
    painter.save();
    switch (m_BackStyle) {
    case 1: case 5:
        painter.fillPath(path, ColorFromRef(m_BackColor));
        break;
    case 2:
        painter.setOpacity(0.5);
        painter.fillPath(path, ColorFromRef(m_BackColor));
        break;
    case 3: case 4: {
        if (m_BackStyle == 4)
            painter.setOpacity(0.5);
        const QImage g = GradientImage(rect.size(), {RgbFromRef(m_GColor1), RgbFromRef(m_GColor2), m_GSteps, m_GStyle});
        // A picture brush repeats from the painter's origin. Moving that to the corner of `rect`
        // makes the gradient start where the face does.
        painter.setBrushOrigin(rect.topLeft());
        painter.fillPath(path, QBrush(g));
        break;
    }
    default:
        break;
    }
    painter.restore();
}

void FxControl::setWrapsCaption(bool on, int margin)
{
    // -1 means no wrapping, so that 0 can mean wrapping without a margin.
    const int wrapMargin = on ? std::max(0, margin) : -1;
    if (m_wrapMargin == wrapMargin)
        return;
    m_wrapMargin = wrapMargin;
    Changed();
}

// Serves both drawing and measuring; `area` is the caption's box inside the frame. With a wrap
// margin of 4 an area 100 wide breaks lines at 100 - 8 = 92, and a very narrow one at 1 at the
// least.
CaptionStyle FxControl::MakeCaptionStyle(const QRect& area) const
{
    CaptionStyle s;
    s.text = m_Caption;
    // An area of no width (a measure of the whole lines) wraps nothing.
    if (m_wrapMargin >= 0 && area.width() > 0)
        s.wrapWidth = std::max(1, area.width() - 2 * m_wrapMargin);
    s.font = Font();
    s.alignment = m_Alignment;
    s.offset = QPoint(m_TextX, m_TextY);
    s.font3D = m_Font3D;
    s.outline = ColorFromRef(m_FontOutlineColor);
    s.shadow = ColorFromRef(m_FontShadowColor);
    s.dropX = m_FontDropX;
    s.dropY = m_FontDropY;
    s.blockSize = m_FontBlockSize;
    QColor fore = ColorFromRef(m_ForeColor);
    // Style 1 is the fore colour at about half alpha, 2 a gradient, 3 the same at half opacity and
    // 4 the control's picture. Any other value gives the solid fore colour.
    switch (m_ForeStyle) {
    case 1:
        fore.setAlpha(128);
        s.fore = QBrush(fore);
        break;
    case 2: case 3: {
        // A frame that takes up the whole box leaves an area of no size, so the gradient is made
        // at least one pixel each way.
        QImage g = GradientImage(area.size().expandedTo(QSize(1, 1)), {RgbFromRef(m_FGColor1), RgbFromRef(m_FGColor2), m_FGSteps, m_FGStyle});
        if (m_ForeStyle == 3) {
            // A brush has no opacity setting, so the gradient is first drawn at half strength onto
            // a clear picture, which then becomes the brush.
            QImage half(g.size(), QImage::Format_ARGB32_Premultiplied);
            half.fill(Qt::transparent);
            QPainter hp(&half);
            hp.setOpacity(0.5);
            hp.drawImage(0, 0, g);
            g = half;
        }
        s.fore = QBrush(g);
        // A picture brush starts at 0,0; the shift brings its corner to that of the caption's
        // area.
        s.fore.setTransform(QTransform::fromTranslate(area.left(), area.top()));
        break;
    }
    case 4:
        // Falls back to the plain fore colour when there is no picture. scaled() stretches to the
        // area without keeping the proportions.
        s.fore = m_Picture.isNull() ? QBrush(fore) : QBrush(m_Picture.scaled(area.size().expandedTo(QSize(1, 1))));
        if (!m_Picture.isNull())
            s.fore.setTransform(QTransform::fromTranslate(area.left(), area.top()));
        break;
    default:
        s.fore = QBrush(fore);
        break;
    }
    return s;
}

// Works on a copy, so m_Picture stays as it was set. The order matters: the quarter turn
// anticlockwise comes first, so flipping and reversing act on the turned picture, and the key
// colour is taken out last.
QImage FxControl::ShownPicture() const
{
    QImage pic = m_Picture;
    if (pic.isNull())
        return pic;
    if (m_Rotated)
        pic = pic.transformed(QTransform().rotate(-90));
    if (m_Flipped || m_Reversed)
        pic = pic.mirrored(m_Reversed, m_Flipped);
    if (m_Transparent)
        pic = KeyedPicture(pic, RgbFromRef(m_TransparentColor));
    return pic;
}

bool FxControl::HitTest(QPoint pixel) const
{
    return rect().contains(pixel);
}

void FxControl::paintEvent(QPaintEvent*)
{
    // OldFrame() is grabbing the parent, and the control has to leave itself out of that picture.
    if (m_hiddenForGrab)
        return;
    QPainter p(this);
    // The frames of a run already hold the background under the control, so neither the trace nor
    // the look is drawn over them.
    if (m_playing && !m_frame.isNull()) {
        p.drawImage(0, 0, m_frame);
        return;
    }
    if (!m_trace.isNull())
        p.drawImage(0, 0, m_trace);
    // While locked the screen keeps the last drawn look (shared, not copied).
    if (m_lockDepth == 0 || m_shown.size() != PixelSize())
        m_shown = CachedLook();
    p.drawImage(0, 0, m_shown);
}

// --- the entrance effect ----------------------------------------------------

QImage FxControl::UnderPicture() const
{
    // A plain background is held as a size and a colour and turned into a picture at the first
    // request. The pair is dropped then, so later calls return the same picture.
    if (m_underPlain) {
        m_under = QImage(m_underPlain->first, QImage::Format_RGB32);
        m_under.fill(m_underPlain->second);
        m_underPlain.reset();
    }
    return m_under;
}

QImage FxControl::OldFrame()
{
    QImage under = UnderPicture();
    // Without a picture set for what lies beneath, the parent is drawn into one. The flag makes
    // paintEvent() draw nothing meanwhile; otherwise the old frame would already show the control.
    if (under.isNull() && parentWidget()) {
        m_hiddenForGrab = true;
        under = parentWidget()->grab(geometry()).toImage();
        m_hiddenForGrab = false;
    }
    const bool traced = !m_trace.isNull() && m_Capture == 2;
    // An opaque picture of the control's size is the old frame as it is.
    if (!traced && under.size() == PixelSize() && !under.hasAlphaChannel())
        return under.convertToFormat(QImage::Format_RGB32);
    // Otherwise the frame is put together on white, with a picture of another size stretched to
    // fit and the trace on top.
    QImage frame(PixelSize(), QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter p(&frame);
    if (!under.isNull())
        p.drawImage(QRect(QPoint(0, 0), frame.size()), under);
    if (traced)
        p.drawImage(0, 0, m_trace);
    return frame;
}

void FxControl::PlayEffect()
{
    if (!m_playing)
        PlayFrom(OldFrame());
}

// Works out the phases, plays them and leaves the control showing its look. Run() returns only
// after the last frame, and between frames the control may be hidden, cancelled or deleted.
void FxControl::PlayFrom(QImage start)
{
    if (m_playing)
        return;

    // The starting background stands in for the old frame when it is set.
    if (m_TStyle > 0)
        start = GradientImage(PixelSize(), {RgbFromRef(m_TGColor1), RgbFromRef(m_TGColor2), m_TGSteps, m_TGStyle})
                    .convertToFormat(QImage::Format_RGB32);
    else if (m_TBackColor >= 0)
        start.fill(ColorFromRef(m_TBackColor));

    // The text layers get a pass of their own only when the text effect is on and above 0. If they
    // include the face, that pass goes first, as the rest is drawn over it; if not, it comes last
    // and the main passes leave those layers out.
    const int textLayers = (m_TEnabled && m_TEffect > 0) ? TextEffectLayers() : 0;
    const bool textFirst = (textLayers & FaceLayer) != 0;
    const int mainLayers = textFirst ? AllLayers : AllLayers & ~textLayers;
    // What a first text pass brought must be named again in the later passes, since each one
    // renders its target from all the layers it is given.
    const int kept = textFirst ? textLayers : 0;
    // Each pass brings in only the layers it adds, over the still picture of
    // what the passes before it brought: the layers a pass adds are drawn
    // above those already there (face, frame, picture, caption), so only they
    // move and the rest stays in place.
    std::vector<TransitionPhase> phases;
    QImage current = start.convertToFormat(QImage::Format_RGB32);
    int present = 0;
    bool traceShown = false;
    // `layers` names all that must be visible when the pass ends, not only what is new. A pass
    // that would leave the picture as it is adds no phase, so no time is spent on it.
    auto addPhase = [&](int effect, int grain, int delay, int layers, bool wand, bool last) {
        // The first pass without traces brings in the look itself, and the
        // last needs no picture of what it leaves: the layer alone tells
        // whether it changes anything, mostly at its first pixel.
        const bool bare = present == 0 && m_trace.isNull();
        QImage layer;
        bool changes = false;
        QImage target;
        if (bare && last) {
            layer = RenderImage(layers);
            changes = LayerChanges(layer, current, [&] { return RenderOver(start, layers) != current; });
        } else {
            target = RenderOver(start, layers);
            changes = target != current;
            if (changes) {
                layer = QImage(PixelSize(), QImage::Format_ARGB32_Premultiplied);
                layer.fill(Qt::transparent);
                QPainter p(&layer);
                // The trace comes in with the first phase that is added and is part of the still
                // picture from then on.
                if (!traceShown && !m_trace.isNull())
                    p.drawImage(0, 0, m_trace);
                p.drawImage(0, 0, RenderImage(layers & ~present));
            }
        }
        if (changes) {
            // Layers that come after the frame move inside it.
            const bool framed = (present & FrameLayer) && FrameWidth() > 0;
            // `current` is the still picture before this pass, and the layer moves over it.
            phases.push_back({effect, grain, delay, TransparentImage(layer.size()), layer, wand, m_WandWidth,
                              RgbFromRef(m_WandColor), current, framed ? ContentOutline() : QPainterPath()});
            traceShown = true;
        }
        // Updated only now, because the layer and `framed` above depend on what was there before
        // this pass.
        present |= layers;
        // After a bare last pass `target` was not drawn and this becomes null. `last` may
        // therefore be true only for the final call.
        current = target;
    };
    const bool textAfter = textLayers && !textFirst;
    if (textFirst)
        addPhase(m_TEffect, m_TGrain, m_TDelay, textLayers, false, false);
    // Chained effects bring the face and frame, the picture and the caption
    // in turn; otherwise the main effect brings them all.
    const int face = FaceLayer | FrameLayer | kept;
    // Mode 1 brings everything in with m_DEffect1, mode 2 splits off the face and frame, and mode
    // 3 also parts the picture from the caption. Any other value plays m_MEffect. Mode 3 followed
    // by a text pass makes four phases at most.
    if (m_DMode == 1) {
        addPhase(m_DEffect1, m_MGrain, m_MDelay, mainLayers, m_Wand, !textAfter);
    } else if (m_DMode == 2) {
        addPhase(m_DEffect1, m_MGrain, m_MDelay, mainLayers & face, m_Wand, false);
        addPhase(m_DEffect2, m_MGrain, m_MDelay, mainLayers, m_Wand, !textAfter);
    } else if (m_DMode == 3) {
        addPhase(m_DEffect1, m_MGrain, m_MDelay, mainLayers & face, m_Wand, false);
        addPhase(m_DEffect2, m_MGrain, m_MDelay, mainLayers & (face | PictureLayer), m_Wand, false);
        addPhase(m_DEffect3, m_MGrain, m_MDelay, mainLayers, m_Wand, !textAfter);
    } else {
        addPhase(m_MEffect, m_MGrain, m_MDelay, mainLayers, m_Wand, !textAfter);
    }
    if (textAfter)
        addPhase(m_TEffect, m_TGrain, m_TDelay, AllLayers, false, true);

    m_playing = true;
    // A share of its own keeps the flag alive for the run even if the control is deleted
    // meanwhile. Clearing it forgets a cancel left by an earlier hide.
    const std::shared_ptr<bool> cancel = m_cancel;
    *cancel = false;
    // Paints that come before the first frame show the starting picture, not the finished look.
    m_frame = start;
    QPointer<FxControl> self(this);
    TransitionPlayer::Run(phases, [self, cancel](const QImage& frame) {
        // `self` is tested first, as the other checks would otherwise touch a deleted control.
        if (!self || *cancel || self->isHidden())
            return false;
        self->m_frame = frame;
        // Draws the frame at once, without waiting for the event loop to get to a scheduled paint.
        self->repaint();
        return true;
    }, cancel.get());
    // The control was deleted during the run, so no member may be touched and no signal raised.
    if (!self)
        return;
    // Has to be cleared before RepaintNow(), which draws nothing while a run is marked as playing.
    m_playing = false;
    m_frame = QImage();
    RepaintNow();
    // Raised however the run ended, so that the viewer always disarms.
    emit Notify();
}

// --- mouse -------------------------------------------------------------------

QPointF FxControl::Twips(QPointF pixel) const
{
    return pixel * ScreenMetrics::kTwipsPerPixel;
}

// Takes the colour from the control's own look, not from what shows through it. -1 means that the
// pointer is off the look or on a fully clear pixel; it cannot be mistaken for a colour, since
// RefFromRgb() gives 0 to 0xFFFFFF.
void FxControl::TrackMouse(QPoint pixel)
{
    m_mouseInside = HitTest(pixel);
    const QImage& look = CachedLook();
    // valid() is asked first because a drag with the button held goes on reporting positions
    // outside the control.
    if (look.valid(pixel) && qAlpha(look.pixel(pixel)) != 0)
        m_mouseColor = RefFromRgb(look.pixel(pixel));
    else
        m_mouseColor = -1;
}

void FxControl::mousePressEvent(QMouseEvent* event)
{
    // Comes before the signal, so that a handler finds the inside flag and the colour of this very
    // event.
    TrackMouse(event->position().toPoint());
    const QPointF p = Twips(event->position());
    emit MouseDown(VbButton(event->button()), VbShift(event->modifiers()), p.x(), p.y());
}

void FxControl::mouseMoveEvent(QMouseEvent* event)
{
    TrackMouse(event->position().toPoint());
    const QPointF p = Twips(event->position());
    // Passes buttons(), all that are held, because a move has no single button that caused it.
    emit MouseMove(VbButton(event->buttons()), VbShift(event->modifiers()), p.x(), p.y());
}

void FxControl::mouseReleaseEvent(QMouseEvent* event)
{
    TrackMouse(event->position().toPoint());
    const QPointF p = Twips(event->position());
    emit MouseUp(VbButton(event->button()), VbShift(event->modifiers()), p.x(), p.y());
    // Click follows MouseUp, whichever button it was, and only when the release falls inside the
    // control; dragging out before letting go gives MouseUp alone.
    if (rect().contains(event->position().toPoint()))
        emit Click();
}

void FxControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click comes here alone. (One whose first
    // press went to another widget is, while a node plays, the stage form's
    // to judge: runtime::frmBuilder makes it a press before any control
    // sees it.)
    if (m_doubleClickIsPress) {
        mousePressEvent(event);
        return;
    }
    // Here the second press raises DblClick in place of MouseDown. The release after it still
    // raises MouseUp and Click.
    TrackMouse(event->position().toPoint());
    emit DblClick();
}

bool FxControl::event(QEvent* event)
{
    // Moved or sized as a widget (an editor's grips and drags): the place
    // and size the control draws by follow, so that its caption and picture
    // align in the new box at once.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move)
        && geometry() != QRect(QPoint(ToPixels(m_Left), ToPixels(m_top)), PixelSize())) {
        // Only a geometry that differs from the fields gets here. The twips become those of whole
        // pixels, so a finer value set earlier is lost.
        m_Left = ScreenMetrics::PixelsToTwips(x());
        m_top = ScreenMetrics::PixelsToTwips(y());
        m_Width = ScreenMetrics::PixelsToTwips(width());
        m_Height = ScreenMetrics::PixelsToTwips(height());
        Changed();
    }
    // Answers with m_ToolTipText instead of the widget's own tip; a disabled control or an empty
    // text takes down any tip still showing.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (isEnabled() && !m_ToolTipText.isEmpty())
            QToolTip::showText(help->globalPos(), m_ToolTipText, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

} // namespace platform::fx
