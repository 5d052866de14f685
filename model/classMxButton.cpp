/*
 * Holds one button of a page: its stored record, its links, its names in the owner's file and font
 * lists, and the code that draws it on an FxShape viewer. Appearance values sit in a
 * reference-counted Look that equal buttons share; a setter detaches it before writing, so one
 * button's change does not reach the others. Picture and font names are kept as list indices, so
 * the owner's lists and folder must be set before names can be resolved. Drawing copies the look
 * onto the viewer, first released, then pressed or hover changes on top, which the leave handler
 * undoes. Viewer, pressed flag and running hover loop live in a RunState made on first need.
 */
#include "model/classMxButton.h"
#include "model/Remarks.h"

#include "model/ButtonDialogOpener.h"
#include "model/FxShapeFont.h"
#include "model/RecordIO.h"
#include "model/classFxEffect.h"
#include "model/classGradient.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/Events.h"

#include <QEvent>
#include <QImage>
#include <QRandomGenerator>
#include <QSharedData>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace model {

namespace {

const QString kInvalidViewer = QStringLiteral("classMxButtons.DisplayButtonReleased: Controllo non valido");

// One pass of a looped mouse-over effect every so many milliseconds: the
// colours step every 5 passes and the counter wraps after 75.
constexpr int kHoverTickMs = 40;

// The 16 standard colours, 0x00BBGGRR.
constexpr qint32 kStandardColours[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The shape's face style for a button face style 0 to 4 (5 leaves the face).
constexpr int kBackStyles[5] = {1, 0, 3, 2, 4};

// Fits a list position into the 16-bit index the record stores. -1 stays and means no name;
// positions above 32767 are pinned to 32767 instead of wrapping to a negative number.
qint16 ToIndex(int index)
{
    return static_cast<qint16>(std::clamp(index, -1, 32767));
}

bool IsShadowStyle(qint32 style)
{
    return style >= 5 && style <= 8;
}

} // namespace

// A looped mouse-over effect: a timer owned by the viewer, so that it dies
// with the viewer, and stops when the viewer is hidden (the stage hides its
// controls when it clears them).
class LoopedHoverEffect : public QObject
{
public:
    // The first pass runs inside this constructor, so the tick is called before the caller has
    // stored the pointer to the new object. Whatever the tick needs must be ready beforehand.
    LoopedHoverEffect(QWidget* viewer, std::function<void(int)> tick, std::function<void()> ended)
        : QObject(viewer), m_tick(std::move(tick)), m_ended(std::move(ended))
    {
        viewer->installEventFilter(this);
        m_timer.setInterval(kHoverTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Pass(); });
        m_timer.start();
        Pass();
    }

    // Reached with m_ended still set only when the viewer is destroyed while the loop runs; the
    // callback then tells the button that nothing plays any more. After Stop or a hide m_ended is
    // empty and the callback is not called a second time.
    ~LoopedHoverEffect() override
    {
        if (m_ended)
            m_ended();
    }

    // Ends the effect at once; no pass runs after this.
    void Stop()
    {
        m_timer.stop();
        m_tick = nullptr;
        m_ended = nullptr;
        // Deletion is put off to the event loop because Stop is also called from this object's own
        // eventFilter, which still has to return.
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The test of m_tick makes a second hide harmless: between Stop and the delayed deletion
        // the filter is still installed, but the effect has already ended.
        if (watched == parent() && event->type() == QEvent::Hide && m_tick) {
            // Taken out before Stop clears it, so that a hide reports the end to the button,
            // whereas a direct call of Stop ends the loop without the callback.
            auto ended = std::move(m_ended);
            Stop();
            if (ended)
                ended();
        }
        // The event is only watched: returning false lets the viewer handle its own hide as usual.
        return false;
    }

private:
    void Pass()
    {
        if (!m_tick)
            return;
        m_tick(m_counter);
        // The counter takes the 76 values 0 to 75, so one full cycle lasts 76 passes of 40 ms,
        // about 3 seconds.
        if (++m_counter > 75)
            m_counter = 0;
    }

    QTimer m_timer;
    std::function<void(int)> m_tick;
    std::function<void()> m_ended;
    int m_counter = 0;
};

// State that matters only while the button is shown, and is not stored in the record. Both
// pointers are QPointers: they turn null by themselves when the viewer, and with it the loop it
// owns, is destroyed.
struct classMxButton::RunState
{
    QPointer<QWidget> viewer;
    QPointer<LoopedHoverEffect> loop;
    bool pressed = false;
    bool playing = false;
};

// The appearance part of a button, counted by QSharedData and shared between buttons that look the
// same. Change one only through EditLook or TakeLook; writing into a shared Look directly would
// change each button that holds it.
struct classMxButton::Look : QSharedData
{
    // Widest first, so that no padding comes between them.
    struct Plain
    {
        qint32 BorderColor = 0;
        qint32 BorderColor1 = 0x808080;
        qint32 BorderColor2 = 0xFFFFFF;
        qint32 BorderShadowColor = 0x808080;
        qint32 BorderStyle = 1;
        qint32 DownColor = 0xE0E0E0;
        qint32 DownStyle = 0;
        // Pure red, as colours are stored 0x00BBGGRR with red in the lowest byte.
        qint32 EffectColor = 255;
        qint32 FontColor = 0x800000; // RGB(0, 0, 128)
        qint32 FontOutlineColor = 0xFFFF;
        qint32 FontShadowColor = 0x808080;
        qint32 ImageTransparentColor = 0xFFFFFF;
        qint32 upColor = 0xE0E0E0;
        qint32 UpStyle = 0;
        qint16 BorderShadowDistance = 3;
        qint16 BorderWidth = 0;
        qint16 EffectOnMouseMove = 0;
        qint16 Font3D = 0;
        qint16 FontAlign = 7;
        qint16 FontSize = 9;
        qint16 FontTextX = 0;
        qint16 FontTextY = 0;
        qint16 ImageAlign = 7;
        qint16 ImageStyle = 0;
        qint16 ImageX = 0;
        qint16 ImageY = 0;
        qint16 Shape = 0;
        bool CheckButton = false;
        bool DownEnabled = false;
        bool FontBold = false;
        bool FontItalic = false;
        bool ImageTransparent = false;
        // Compares member by member, so a field added to Plain takes part in deciding whether two
        // buttons may share a look without further work here.
        bool operator==(const Plain&) const = default;
    };

    Look() = default;
    // The values and the records' values; a record the source shares stays
    // shared, one of its own is copied.
    Look(const Look& other) : QSharedData(other), v(other.v) { CopyRecords(other); }
    Look& operator=(const Look&) = delete;

    void CopyRecords(const Look& other)
    {
        UpGradient.Change([&](classGradient& g) { g.Initialize(other.UpGradient.get()); });
        DownGradient.Change([&](classGradient& g) { g.Initialize(other.DownGradient.get()); });
        FxEffect.Change([&](classFxEffect& e) { e.Initialize(other.FxEffect.get()); });
    }

    // A record of its own may have been handed out to be changed in place:
    // such a look is never shared with another button.
    bool HasOwnRecords() const
    {
        return !UpGradient.IsShared() || !DownGradient.IsShared() || !FxEffect.IsShared();
    }

    // Compares the gradients and the effect by their contents, not by pointer, so two looks read
    // separately from a file still count as equal.
    bool operator==(const Look& other) const
    {
        return v == other.v && *UpGradient == *other.UpGradient && *DownGradient == *other.DownGradient
               && *FxEffect == *other.FxEffect;
    }

    Plain v;
    SharedRecord<classGradient> UpGradient;
    SharedRecord<classGradient> DownGradient;
    SharedRecord<classFxEffect> FxEffect;
};

namespace {

// A new button's look, held by every button that keeps it. Made once and
// never destroyed, so that a button living to the end of the process never
// holds a look already gone.
template<typename Look>
const QExplicitlySharedDataPointer<Look>& NewLook()
{
    // This pointer holds one reference for good. A button using the default look therefore makes
    // the count at least 2, and detach copies it before a change; the default itself is not edited
    // through a button.
    static auto* const look = new QExplicitlySharedDataPointer<Look>(new Look);
    return *look;
}

} // namespace

// A new button's look; an empty collection of links.
classMxButton::classMxButton()
    : m_look(NewLook<Look>())
    , m_lone()
    , m_names(NoNames())
{
}

classMxButton::~classMxButton()
{
    // Must come first: the loop belongs to the viewer, not to the button, and its callbacks
    // capture this. Left running, the next tick would reach a destroyed button.
    StopLoopedEffect();
    // Of m_Lnk and m_lone only one is alive at a time, and m_LnkMade tells which. Both are built
    // and destroyed by hand, so destroying the wrong one would treat foreign bytes as a
    // shared_ptr.
    if (m_LnkMade)
        m_Lnk.~MxLinks();
    else
        m_lone.~shared_ptr();
}

// Small enough for the heap block of 128 bytes that a shared button takes
// with its count on a 64-bit system.
static_assert(sizeof(void*) != 8 || sizeof(classMxButton) <= 104);

// --- look -------------------------------------------------------------------

classMxButton::Look& classMxButton::EditLook()
{
    // Copies the look through its copy constructor when another button holds it too, and does
    // nothing when this button is the only holder. References to the old look taken earlier do not
    // see later changes.
    m_look.detach();
    return *m_look;
}

// Gives this button the values of source with as little memory as possible. In order of choice:
// keep the look it already has, write into its own one in place, hold the default look, hold the
// look offered in like, and only then allocate a copy. The result has the same values in each
// case.
void classMxButton::TakeLook(const Look& source, const QExplicitlySharedDataPointer<Look>* like)
{
    if (&source == m_look.data())
        return;
    if (m_look->ref.loadRelaxed() == 1 && m_look->HasOwnRecords()) {
        // Records handed out to change keep reaching this button.
        m_look->v = source.v;
        m_look->CopyRecords(source);
        return;
    }
    const auto& fresh = NewLook<Look>();
    // Equality is enough here, so a look that was read from a file but has only default values
    // goes back to the one shared default, and the copy it came from can be freed.
    if (source == *fresh)
        m_look = fresh;
    else if (like && (like->data() == &source || **like == source) && !(*like)->HasOwnRecords())
        m_look = *like;
    else
        m_look = new Look(source);
}

// --- record -----------------------------------------------------------------

template<typename Self, typename LookOf, typename IO>
void classMxButton::Fields(Self& self, LookOf& look, IO&& io)
{
    // The order of the calls below is the layout of the stored record, and the same function
    // serves writing and reading. Moving, adding or retyping one line shifts the fields behind it
    // and makes existing files unreadable. The look comes in as a separate argument so that
    // reading can fill a scratch Look while the caption and the per-button values go to self.
    auto& v = self.m_v;
    auto& k = look.v;
    io.Int32(k.BorderColor);
    io.Int32(k.BorderColor1);
    io.Int32(k.BorderColor2);
    io.Int32(k.BorderShadowColor);
    io.Int16(k.BorderShadowDistance);
    io.Int32(k.BorderStyle);
    io.Int16(k.BorderWidth);
    io.String(self.m_Caption);
    io.Bool16(v.CaptionAsPreview);
    io.Bool16(v.CaptionAsTip);
    io.Int16(v.DownImage);
    io.Int32(k.DownColor);
    io.Bool16(k.DownEnabled);
    io.Record(look.DownGradient);
    io.Int32(k.DownStyle);
    io.Int16(k.EffectOnMouseMove);
    io.Int32(k.EffectColor);
    io.Int16(k.Font3D);
    io.Int16(k.FontAlign);
    io.Bool16(k.FontBold);
    io.Int32(k.FontColor);
    io.Bool16(k.FontItalic);
    io.Int16(v.FontName);
    io.Int32(k.FontOutlineColor);
    io.Int32(k.FontShadowColor);
    io.Int16(k.FontSize);
    io.Int16(k.FontTextX);
    io.Int16(k.FontTextY);
    io.Record(look.FxEffect);
    io.Int16(v.Height);
    io.Int16(v.Id);
    io.Int16(k.ImageAlign);
    io.Int16(k.ImageStyle);
    io.Bool16(k.ImageTransparent);
    io.Int32(k.ImageTransparentColor);
    io.Int16(k.ImageX);
    io.Int16(k.ImageY);
    io.Int16(v.Left);
    io.Int16(k.Shape);
    io.Int16(v.top);
    io.Int16(v.UpImage);
    io.Int32(k.upColor);
    io.Record(look.UpGradient);
    io.Int32(k.UpStyle);
    io.Int16(v.Width);
    io.Bool16(k.CheckButton);
}

void classMxButton::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, look(), RecordOut(file));
    WriteLinks(Links(), file);
    // Cleared last, so that a write that throws leaves the button marked as it was.
    m_Modified = false;
}

void classMxButton::GetFromFile(platform::BinaryReader& file)
{
    // Read into a scratch button that starts from this one (sub-records keep
    // what their record leaves out), and take it over only when all is read.
    classMxButton loaded;
    // Brings over caption, values and look but neither links nor name lists; loaded therefore
    // starts without links, and its indices are carried along as plain numbers.
    loaded.CopyStored(*this);
    Look read(loaded.look());
    Fields(loaded, read, RecordIn(file));
    const MxLinks links = ReadLinks(file);
    loaded.TakeLook(read, nullptr);
    CopyStored(loaded);
    // Links from the file are added behind those the button already has, while caption, values and
    // look are replaced.
    AppendLinks(*links);
    m_Modified = false;
}

void classMxButton::ReadNew(platform::BinaryReader& file)
{
    ReadNew(file, nullptr);
}

// Reads caption and values straight into this button, without the scratch copy GetFromFile uses.
// An exception midway leaves them partly changed, so this suits a button just made, and
// GetFromFile one already in use. Passing the button read before lets a run of buttons with equal
// looks hold a single Look.
void classMxButton::ReadNew(platform::BinaryReader& file, const classMxButton* previous)
{
    // A button just made holds a new button's look: read into a new one
    // without copying its records.
    Look read = m_look == NewLook<Look>() ? Look() : Look(look());
    Fields(*this, read, RecordIn(file));
    TakeLook(read, previous ? &previous->m_look : nullptr);
    // An empty collection that another owner shares is left to it.
    if (m_LnkMade && m_Lnk->empty() && m_Lnk.use_count() > 1)
        SetLnk(nullptr);
    // An existing collection is filled in place, so others who hold it see the new links. Without
    // one the links go through a local collection, and a single link then ends up in m_lone with
    // no collection allocated.
    if (m_LnkMade) {
        ReadLinks(file, *m_Lnk);
    } else {
        MxLinkCollection read;
        ReadLinks(file, read);
        AppendLinks(read);
    }
    m_Modified = false;
}

// --- copies -----------------------------------------------------------------

void classMxButton::CopyStored(const classMxButton& source)
{
    // Copies caption, values and look only; the links, the name lists, the country and the
    // modified flag stay as they are. The indices are copied as numbers, so they mean the same
    // names only if both buttons use the same lists.
    if (&source == this)
        return;
    m_Caption = source.m_Caption;
    m_v = source.m_v;
    TakeLook(source.look(), &source.m_look);
}

qint16 classMxButton::KeptIndex(qint16 sourceIndex, const std::shared_ptr<common::classRefCntArray>& sourceList,
                                const std::shared_ptr<common::classRefCntArray>& ownList) const
{
    // A negative index means no name and is passed on; without a source list the number cannot be
    // turned into a name and is kept as it is.
    if (sourceIndex < 0 || !sourceList)
        return sourceIndex;
    // The index is translated through the name, because the two lists may order their entries
    // differently: index 4 in the source's list can become 0 in this button's list.
    const QString name = sourceList->GetItem(sourceIndex);
    // The copy holds the name too: counting it keeps the slot from being
    // freed while either button still uses it.
    if (ownList)
        return ToIndex(ownList->AddItem(name));
    // With no list of its own the button takes the position in the source's list, and no use is
    // counted.
    return ToIndex(sourceList->ItemPresent(name));
}

// With no source the button goes back to its defaults; otherwise it takes over the source's stored
// values and links. Names already counted in the lists are not given back here: call ReleaseNames
// first, as ShowDialog does, while the old indices are still known.
void classMxButton::Initialize(const ModelObject* source, bool keepLists)
{
    if (!source) {
        m_Caption.clear();
        m_v = Values();
        TakeLook(*NewLook<Look>(), nullptr);
        // Puts in a new empty collection instead of clearing the old one, so that others who hold
        // the old collection keep their links.
        if (m_LnkMade)
            SetLnk(nullptr);
        else
            m_lone.reset();
        return;
    }
    const auto* button = dynamic_cast<const classMxButton*>(source);
    // A source of another type is reported and the button stays unchanged.
    if (!button) {
        ReportBadSource(ClassName());
        return;
    }
    // Without keepLists all three indices end as -1, and the caller enters the names itself.
    qint16 up = -1, down = -1, font = -1;
    if (keepLists) {
        up = KeptIndex(button->m_v.UpImage, button->m_names->files, m_names->files);
        down = KeptIndex(button->m_v.DownImage, button->m_names->files, m_names->files);
        font = KeptIndex(button->m_v.FontName, button->m_names->fonts, m_names->fonts);
    }
    CopyStored(*button);
    // Set after CopyStored, which has just overwritten them with the source's own numbers.
    m_v.UpImage = up;
    m_v.DownImage = down;
    m_v.FontName = font;
    // Both buttons now hold the same collection, not two copies: a link added through one of them
    // appears in the other as well.
    SetLnk(button->Lnk());
}


// --- look values ------------------------------------------------------------

const classMxButton::Look& classMxButton::look() const
{
    return *m_look;
}

qint16 classMxButton::Shape() const { return look().v.Shape; }
qint32 classMxButton::BorderStyle() const { return look().v.BorderStyle; }
qint16 classMxButton::BorderWidth() const { return look().v.BorderWidth; }
qint32 classMxButton::BorderColor() const { return look().v.BorderColor; }
qint32 classMxButton::BorderColor1() const { return look().v.BorderColor1; }
qint32 classMxButton::BorderColor2() const { return look().v.BorderColor2; }
qint32 classMxButton::BorderShadowColor() const { return look().v.BorderShadowColor; }
qint16 classMxButton::BorderShadowDistance() const { return look().v.BorderShadowDistance; }
qint32 classMxButton::UpStyle() const { return look().v.UpStyle; }
qint32 classMxButton::DownStyle() const { return look().v.DownStyle; }
qint32 classMxButton::upColor() const { return look().v.upColor; }
qint32 classMxButton::DownColor() const { return look().v.DownColor; }
bool classMxButton::DownEnabled() const { return look().v.DownEnabled; }
qint16 classMxButton::ImageAlign() const { return look().v.ImageAlign; }
qint16 classMxButton::ImageX() const { return look().v.ImageX; }
qint16 classMxButton::ImageY() const { return look().v.ImageY; }
qint16 classMxButton::ImageStyle() const { return look().v.ImageStyle; }
bool classMxButton::ImageTransparent() const { return look().v.ImageTransparent; }
qint32 classMxButton::ImageTransparentColor() const { return look().v.ImageTransparentColor; }
qint16 classMxButton::FontSize() const { return look().v.FontSize; }
bool classMxButton::FontBold() const { return look().v.FontBold; }
bool classMxButton::FontItalic() const { return look().v.FontItalic; }
qint32 classMxButton::FontColor() const { return look().v.FontColor; }
qint16 classMxButton::FontAlign() const { return look().v.FontAlign; }
qint16 classMxButton::FontTextX() const { return look().v.FontTextX; }
qint16 classMxButton::FontTextY() const { return look().v.FontTextY; }
qint16 classMxButton::Font3D() const { return look().v.Font3D; }
qint32 classMxButton::FontOutlineColor() const { return look().v.FontOutlineColor; }
qint32 classMxButton::FontShadowColor() const { return look().v.FontShadowColor; }
qint16 classMxButton::EffectOnMouseMove() const { return look().v.EffectOnMouseMove; }
qint32 classMxButton::EffectColor() const { return look().v.EffectColor; }
bool classMxButton::CheckButton() const { return look().v.CheckButton; }

void classMxButton::setBorderStyle(qint32 value)
{
    // The comparison comes before EditLook because that call copies a shared look; setting a value
    // that is already there then costs nothing and keeps the sharing. The other setters of look
    // values follow the same pattern.
    if (look().v.BorderStyle != value)
        EditLook().v.BorderStyle = value;
}

void classMxButton::setBorderColor(qint32 value)
{
    if (look().v.BorderColor != value)
        EditLook().v.BorderColor = value;
}

void classMxButton::setBorderColor1(qint32 value)
{
    if (look().v.BorderColor1 != value)
        EditLook().v.BorderColor1 = value;
}

void classMxButton::setBorderColor2(qint32 value)
{
    if (look().v.BorderColor2 != value)
        EditLook().v.BorderColor2 = value;
}

void classMxButton::setBorderShadowColor(qint32 value)
{
    if (look().v.BorderShadowColor != value)
        EditLook().v.BorderShadowColor = value;
}

void classMxButton::setBorderShadowDistance(qint16 value)
{
    if (look().v.BorderShadowDistance != value)
        EditLook().v.BorderShadowDistance = value;
}

void classMxButton::setUpColor(qint32 value)
{
    if (look().v.upColor != value)
        EditLook().v.upColor = value;
}

void classMxButton::setDownColor(qint32 value)
{
    if (look().v.DownColor != value)
        EditLook().v.DownColor = value;
}

void classMxButton::setDownEnabled(bool value)
{
    if (look().v.DownEnabled != value)
        EditLook().v.DownEnabled = value;
}

void classMxButton::setImageX(qint16 value)
{
    if (look().v.ImageX != value)
        EditLook().v.ImageX = value;
}

void classMxButton::setImageY(qint16 value)
{
    if (look().v.ImageY != value)
        EditLook().v.ImageY = value;
}

void classMxButton::setImageStyle(qint16 value)
{
    if (look().v.ImageStyle != value)
        EditLook().v.ImageStyle = value;
}

void classMxButton::setImageTransparent(bool value)
{
    if (look().v.ImageTransparent != value)
        EditLook().v.ImageTransparent = value;
}

void classMxButton::setImageTransparentColor(qint32 value)
{
    if (look().v.ImageTransparentColor != value)
        EditLook().v.ImageTransparentColor = value;
}

void classMxButton::setFontBold(bool value)
{
    if (look().v.FontBold != value)
        EditLook().v.FontBold = value;
}

void classMxButton::setFontItalic(bool value)
{
    if (look().v.FontItalic != value)
        EditLook().v.FontItalic = value;
}

void classMxButton::setFontColor(qint32 value)
{
    if (look().v.FontColor != value)
        EditLook().v.FontColor = value;
}

void classMxButton::setFontTextX(qint16 value)
{
    if (look().v.FontTextX != value)
        EditLook().v.FontTextX = value;
}

void classMxButton::setFontTextY(qint16 value)
{
    if (look().v.FontTextY != value)
        EditLook().v.FontTextY = value;
}

void classMxButton::setFont3D(qint16 value)
{
    if (look().v.Font3D != value)
        EditLook().v.Font3D = value;
}

void classMxButton::setFontOutlineColor(qint32 value)
{
    if (look().v.FontOutlineColor != value)
        EditLook().v.FontOutlineColor = value;
}

void classMxButton::setFontShadowColor(qint32 value)
{
    if (look().v.FontShadowColor != value)
        EditLook().v.FontShadowColor = value;
}

void classMxButton::setEffectOnMouseMove(qint16 value)
{
    if (look().v.EffectOnMouseMove != value)
        EditLook().v.EffectOnMouseMove = value;
}

void classMxButton::setEffectColor(qint32 value)
{
    if (look().v.EffectColor != value)
        EditLook().v.EffectColor = value;
}

void classMxButton::setCheckButton(bool value)
{
    if (look().v.CheckButton != value)
        EditLook().v.CheckButton = value;
}

std::shared_ptr<const classGradient> classMxButton::UpGradient() const { return look().UpGradient.Read(); }
// The non-const getters detach the look and hand out a record of this button's own for changing in
// place. From then on HasOwnRecords holds and the look is no longer offered to other buttons, so
// code that only reads should call the const overloads, which leave the sharing intact.
const std::shared_ptr<classGradient>& classMxButton::UpGradient() { return EditLook().UpGradient.Own(); }
std::shared_ptr<const classGradient> classMxButton::DownGradient() const { return look().DownGradient.Read(); }
const std::shared_ptr<classGradient>& classMxButton::DownGradient() { return EditLook().DownGradient.Own(); }
std::shared_ptr<const classFxEffect> classMxButton::FxEffect() const { return look().FxEffect.Read(); }
const std::shared_ptr<classFxEffect>& classMxButton::FxEffect() { return EditLook().FxEffect.Own(); }

// --- checked properties -----------------------------------------------------

void classMxButton::setWidth(int value)
{
    // The argument is an int so that the check sees the full value before it is narrowed: 40000
    // cast straight to qint16 would be stored as -25536. A value that fails the check leaves the
    // old one in place.
    if (CheckRange(value, 0, 32767, QStringLiteral("classMxButtin.Width")))
        m_v.Width = static_cast<qint16>(value);
}

void classMxButton::setHeight(int value)
{
    if (CheckRange(value, 0, 32767, QStringLiteral("classMxButtin.Height")))
        m_v.Height = static_cast<qint16>(value);
}

void classMxButton::setShape(int value)
{
    // The range applies to this setter only; values read from a record go past it, which is why
    // DisplayButtonReleased is prepared for a shape the control refuses.
    if (CheckRange(value, 0, 17, QStringLiteral("classMxButton.Shape"))
        && look().v.Shape != value)
        EditLook().v.Shape = static_cast<qint16>(value);
}

void classMxButton::setBorderWidth(int value)
{
    if (CheckRange(value, 0, 255, QStringLiteral("classMxButton.BorderWidth"))
        && look().v.BorderWidth != value)
        EditLook().v.BorderWidth = static_cast<qint16>(value);
}

void classMxButton::setUpStyle(qint32 value)
{
    if (CheckRange(value, 0, 5, QStringLiteral("classMxButton.UpStyle"))
        && look().v.UpStyle != value)
        EditLook().v.UpStyle = value;
}

void classMxButton::setDownStyle(qint32 value)
{
    if (CheckRange(value, 0, 5, QStringLiteral("classMxButton.DownStyle"))
        && look().v.DownStyle != value)
        EditLook().v.DownStyle = value;
}

void classMxButton::setImageAlign(int value)
{
    if (CheckRange(value, 0, 8, QStringLiteral("classMxButton.ImageAlign"))
        && look().v.ImageAlign != value)
        EditLook().v.ImageAlign = static_cast<qint16>(value);
}

void classMxButton::setFontAlign(int value)
{
    if (CheckRange(value, 0, 8, QStringLiteral("classMxButton.FontAlign"))
        && look().v.FontAlign != value)
        EditLook().v.FontAlign = static_cast<qint16>(value);
}

void classMxButton::setFontSize(int value)
{
    if (CheckRange(value, 1, 32767, QStringLiteral("classMxButton.FontSize"))
        && look().v.FontSize != value)
        EditLook().v.FontSize = static_cast<qint16>(value);
}

// --- names in the lists -----------------------------------------------------

QString classMxButton::PicturePath(qint16 index, const char* member) const
{
    // No picture is an ordinary case and gives an empty path silently, whereas an index without a
    // list to look it up in is reported.
    if (index < 0)
        return QString();
    if (!m_names->files) {
        ReportInternal(QStringLiteral("classMxWindow.%1: oggetto FileList non assegnato")
                       .arg(QLatin1String(member)));
        return QString();
    }
    // Joined with a backslash, as a Windows path; DrawPicture passes the same form through
    // HostPath before it opens the file.
    return m_names->docPath + QLatin1Char('\\') + m_names->files->GetItem(index);
}

void classMxButton::SetPicture(qint16& index, const QString& path, const char* member)
{
    if (path.isEmpty()) {
        index = -1;
        return;
    }
    if (!m_names->files) {
        ReportInternal(QStringLiteral("classMxWindow.%1: oggetto FileList non assegnato")
                       .arg(QLatin1String(member)));
        return;
    }
    // The name is made relative to the document folder before it is listed, because PicturePath
    // and DrawPicture put the folder in front again. With no list set the method has returned
    // above and the old index stands.
    index = ToIndex(m_names->files->AddItem(common::Utility::MakeRelativeName(m_names->docPath, path)));
}

QString classMxButton::UpImage() const { return PicturePath(m_v.UpImage, "UpImage"); }
void classMxButton::setUpImage(const QString& path) { SetPicture(m_v.UpImage, path, "UpImage"); }
QString classMxButton::DownImage() const { return PicturePath(m_v.DownImage, "DownImage"); }
void classMxButton::setDownImage(const QString& path) { SetPicture(m_v.DownImage, path, "DownImage"); }

QString classMxButton::FontName() const
{
    if (m_v.FontName < 0)
        return QString();
    if (!m_names->fonts) {
        ReportInternal(QStringLiteral("classMxButton.FontName: oggetto FontList non assegnato"));
        return QString();
    }
    return m_names->fonts->GetItem(m_v.FontName);
}

void classMxButton::setFontName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        m_v.FontName = -1;
        return;
    }
    if (!m_names->fonts) {
        ReportInternal(QStringLiteral("classMxButton.FontName: oggetto FontList non assegnato"));
        return;
    }
    m_v.FontName = ToIndex(m_names->fonts->AddItem(trimmed));
}

// Gives back this button's uses of its names in the lists. A file used for both pictures is
// removed twice, once for each index. The indices themselves are not reset, so the caller must
// overwrite them next; a second call would give the same uses back again.
void classMxButton::ReleaseNames()
{
    if (m_names->files) {
        if (m_v.UpImage >= 0)
            m_names->files->RemoveItem(static_cast<int>(m_v.UpImage));
        if (m_v.DownImage >= 0)
            m_names->files->RemoveItem(static_cast<int>(m_v.DownImage));
    }
    if (m_names->fonts && m_v.FontName >= 0)
        m_names->fonts->RemoveItem(static_cast<int>(m_v.FontName));
}

QString classMxButton::CaptionShown() const
{
    return common::classCountry::FilterText(m_Caption, m_Country.Current());
}

// --- links ------------------------------------------------------------------

std::span<const std::shared_ptr<classMxLink>> classMxButton::Links() const
{
    // The span looks directly into the button's storage, so it is valid only until the links
    // change or a lone link is turned into a collection.
    if (m_LnkMade)
        return std::span(m_Lnk->data(), m_Lnk->size());
    return std::span(&m_lone, m_lone ? 1 : 0);
}

const MxLinks& classMxButton::MakeLnk() const
{
    // Called only while m_LnkMade is false. The new collection is allocated and filled before
    // m_lone is destroyed, so a failed allocation leaves the button in its old state. It is const
    // because it changes only how the links are held, not which ones there are.
    auto links = std::make_shared<MxLinkCollection>();
    if (m_lone)
        links->push_back(std::move(m_lone));
    // Empty after the move, but still an object whose lifetime must end before m_Lnk is built; the
    // flag is set last, when m_Lnk really exists.
    m_lone.~shared_ptr();
    new (&m_Lnk) MxLinks(std::move(links));
    m_LnkMade = true;
    return m_Lnk;
}

// Makes the button hold the given collection itself, not a copy. Null is replaced by an empty
// collection, so m_Lnk is not null once m_LnkMade is true, and the flag does not go back to false.
void classMxButton::SetLnk(MxLinks links)
{
    if (!links)
        links = std::make_shared<MxLinkCollection>();
    if (!m_LnkMade) {
        // The link held alone goes as a collection handed out would.
        m_lone.~shared_ptr();
        new (&m_Lnk) MxLinks(std::move(links));
        m_LnkMade = true;
        return;
    }
    m_Lnk = std::move(links);
}

void classMxButton::AppendLinks(const MxLinkCollection& links)
{
    if (links.empty())
        return;
    // The first single link is held in m_lone without a collection. When a second one follows, Lnk
    // turns the lone link into a collection of one and the insert below makes it two.
    if (!m_LnkMade && !m_lone && links.size() == 1) {
        m_lone = links.front();
        return;
    }
    const MxLinks& all = Lnk();
    // The argument must not be this button's own collection, since the insert may move the very
    // elements it is reading.
    all->insert(all->end(), links.begin(), links.end());
}

void classMxButton::setLnk(const MxLinks& links)
{
    SetLnk(links);
}

void classMxButton::AddLink(const std::shared_ptr<classMxLink>& link, bool generateNewId)
{
    if (!link)
        return;
    if (generateNewId) {
        // An id of 0 means that no new one could be given; the link is then left out and keeps its
        // old id.
        const qint16 id = NewLinkId(Links(), QStringLiteral("classMxButton.NewLinkId"));
        if (id == 0)
            return;
        // Changes the link object itself, so anyone else holding the same link sees the new id.
        link->setId(id);
    }
    AppendLinks(MxLinkCollection{link});
}

void classMxButton::RemoveLink(qint16 linkId)
{
    const auto links = Links();
    // Only the first link with this id is removed; empty entries are skipped.
    const auto found = std::find_if(links.begin(), links.end(),
                                    [linkId](const auto& link) { return link && link->Id() == linkId; });
    if (found == links.end()) {
        ReportInternal(QStringLiteral("classMxButton.RemoveButton: collegamento non trovata nel pulsante"));
        return;
    }
    // The span starts at the collection's first element, so the distance found in it is also the
    // position in m_Lnk. The span is not used after the erase.
    if (m_LnkMade)
        m_Lnk->erase(m_Lnk->begin() + (found - links.begin()));
    else
        m_lone.reset();
}

// --- the owner's lists and folder -------------------------------------------

const std::shared_ptr<const classMxButton::Names>& classMxButton::NoNames()
{
    // Never freed, so that a button living until the process ends still
    // finds it.
    static const auto* const none = new std::shared_ptr<const Names>(std::make_shared<const Names>());
    // A set with no lists and an empty folder. Starting each button with it keeps m_names from
    // being null, so the code tests only the lists inside.
    return *none;
}

void classMxButton::SetNames(Names names)
{
    // The last set made serves the next button that gets the same: an owner
    // hands the same lists and folder to its buttons one after another.
    static thread_local std::weak_ptr<const Names> last;
    if (*m_names == names)
        return;
    // The set is held weakly, so it disappears with its last button instead of keeping the owner's
    // lists alive, and per thread, so no lock is needed.
    if (const auto made = last.lock(); made && *made == names) {
        m_names = made;
        return;
    }
    // A set is const once made and may serve many buttons; a change therefore builds a new one and
    // leaves the others' set alone.
    m_names = std::make_shared<const Names>(std::move(names));
    last = m_names;
}

void classMxButton::setFileList(const std::shared_ptr<common::classRefCntArray>& list)
{
    // Only the list is exchanged: the indices in m_v stay as they are and from now on point into
    // the new list.
    SetNames({list, m_names->fonts, m_names->docPath});
}

void classMxButton::setFontList(const std::shared_ptr<common::classRefCntArray>& list)
{
    SetNames({m_names->files, list, m_names->docPath});
}

void classMxButton::setDocPath(const QString& folder)
{
    SetNames({m_names->files, m_names->fonts, folder});
}

void classMxButton::setNames(const std::shared_ptr<common::classRefCntArray>& files,
                             const std::shared_ptr<common::classRefCntArray>& fonts, const QString& docPath)
{
    // Sets all three at once, which lets a row of buttons share one set. With three separate calls
    // the second button first asks for the new file list with no fonts and no folder, which
    // differs from the last full set, so sets are built anew for each button.
    SetNames({files, fonts, docPath});
}

// --- drawing ----------------------------------------------------------------

classMxButton::RunState& classMxButton::Run()
{
    if (!m_run)
        m_run = std::make_unique<RunState>();
    return *m_run;
}

QWidget* classMxButton::Viewer() const
{
    return m_run ? m_run->viewer.data() : nullptr;
}

bool classMxButton::ButtonIsPressed() const
{
    return m_run && m_run->pressed;
}

bool classMxButton::PlayingEffect() const
{
    return m_run && m_run->playing;
}

void classMxButton::setViewer(QWidget* viewer)
{
    // A loop draws on whatever Viewer returns, so it has to end before the viewer changes;
    // otherwise its next pass would paint the new one.
    if (viewer != Viewer())
        StopLoopedEffect();
    // Clearing the viewer of a button that was not shown needs no RunState, so none is made for
    // it.
    if (viewer || m_run)
        Run().viewer = viewer;
}

platform::fx::FxShape* classMxButton::ViewerShape() const
{
    // Both a missing viewer and one that is not an FxShape give null here, and both are reported;
    // callers then simply return.
    auto* shape = qobject_cast<platform::fx::FxShape*>(Viewer());
    if (!shape)
        ReportInternal(kInvalidViewer);
    return shape;
}

// Shadow offsets: the distance, negative across for styles 5 and 7 and
// down for styles 7 and 8.
int classMxButton::ShadowX() const
{
    // With a distance of 3 the offsets (x, y) are (-3, 3) for style 5, (3, 3) for 6, (-3, -3) for
    // 7 and (3, -3) for 8.
    const int d = look().v.BorderShadowDistance;
    return (look().v.BorderStyle == 5 || look().v.BorderStyle == 7) ? -d : d;
}

int classMxButton::ShadowY() const
{
    const int d = look().v.BorderShadowDistance;
    return (look().v.BorderStyle == 7 || look().v.BorderStyle == 8) ? -d : d;
}

// A border the reader does not see: a dotted frame for the author only.
void classMxButton::DrawBorderHidden(platform::fx::FxShape& shape) const
{
    shape.setBorderWidth(1);
    shape.setBorderStyle(common::App().PlayMode() ? 0 : 3);
}

void classMxButton::DrawFace(platform::fx::FxShape& shape, qint32 style, qint32 colour,
                             const classGradient& gradient) const
{
    // The shape numbers its styles differently, so the value goes through the table: style 0
    // becomes 1 and style 2 becomes 3. The range test also keeps a style outside 0 to 4 from
    // reading past the table.
    if (style >= 0 && style <= 4)
        shape.setBackStyle(kBackStyles[style]);
    shape.setBackColor(colour);
    shape.setGColor1(gradient.StartColor());
    shape.setGColor2(gradient.EndColor());
    shape.setGSteps(gradient.Steps());
    shape.setGStyle(gradient.Style());
}

// A picture that cannot be loaded is hidden, so that the shape never keeps
// showing the picture of an earlier button; no message on every redraw.
void classMxButton::DrawPicture(platform::fx::FxShape& shape, qint16 index) const
{
    if (index < 0 || !m_names->files) {
        shape.setPictureVisible(false);
        return;
    }
    const QString host = platform::HostPath(m_names->docPath + QLatin1Char('\\') + m_names->files->GetItem(index));
    try {
        // An empty host path is turned into the same error as a failed load, so both end in the
        // one handler below.
        if (host.isEmpty())
            throw platform::Error(platform::ErrorNumber::FileNotFound, QString());
        shape.setPictureFile(host);
        shape.setPictureVisible(true);
    } catch (const platform::Error&) {
        // Hiding alone would not be enough: the blinking picture of hover effect 9 switches
        // visibility on again, and would then bring back the picture of an earlier button.
        shape.setPicture(QImage());
        shape.setPictureVisible(false);
    }
}

// Sets the complete released look, border, face, picture, caption and font, since the viewer may
// still carry the pressed look or another button. With updateStatus false it only draws and leaves
// the pressed flag alone.
void classMxButton::DisplayButtonReleased(bool updateStatus)
{
    platform::fx::FxShape* shape = ViewerShape();
    if (!shape)
        return;
    if (updateStatus)
        Run().pressed = false;
    platform::fx::FxShape& s = *shape;
    s.Lock();
    try {
        s.setShape(look().v.Shape);
    } catch (const platform::Error&) {
        // A shape the control refuses, as a record may contain, falls back to shape 0 so that the
        // button is still drawn.
        s.setShape(0);
    }

    // Border.
    const qint32 style = look().v.BorderStyle;
    if (style == 0 || style == 2) {
        // Only style 0 with a width above 0 shows a plain line here. Style 2, and style 0 with
        // width 0, count as borders the reader does not see.
        if (look().v.BorderWidth != 0 && style != 2) {
            s.setBorderWidth(look().v.BorderWidth);
            s.setBorderStyle(1);
        } else {
            DrawBorderHidden(s);
        }
        s.setBorderColor(look().v.BorderColor);
        s.setBOuterRelief(0);
        s.setBOuterGrad(0);
        s.setShadowStyle(0);
    } else if (style == 1 || style == 3 || style == 4) {
        s.setBorderColor(look().v.BorderColor);
        s.setBOuterColor1(look().v.BorderColor1);
        s.setBOuterColor2(look().v.BorderColor2);
        s.setShadowStyle(0);
        if (style == 1) {
            s.setBorderWidth(look().v.BorderWidth);
            // With width 0 the line is switched off, but the raised relief of 2 around it remains.
            s.setBorderStyle(look().v.BorderWidth == 0 ? 0 : 1);
            s.setBOuterRelief(2); // raised, no gradient
            s.setBOuterGrad(0);
            s.setBOuterWidth(2);
        } else {
            s.setBorderWidth(0);
            // Here the gradient is the border itself, so a stored width of 0 is drawn as 1 to keep
            // it visible.
            s.setBOuterWidth(look().v.BorderWidth == 0 ? 1 : look().v.BorderWidth);
            s.setBOuterRelief(0);
            s.setBOuterGrad(style == 3 ? 1 : 2); // single or double gradient
        }
    } else if (IsShadowStyle(style)) {
        s.setBorderWidth(look().v.BorderWidth);
        s.setBorderColor(look().v.BorderColor);
        s.setBOuterRelief(0);
        s.setBOuterGrad(0);
        s.setBorderStyle(1);
        s.setShadowStyle(1);
        s.setShadowDropX(ShadowX());
        s.setShadowDropY(ShadowY());
        s.setShadowColor(look().v.BorderShadowColor);
    }

    DrawFace(s, look().v.UpStyle, look().v.upColor, *look().UpGradient);
    DrawPicture(s, m_v.UpImage);

    // Caption, on the face or as a tool tip.
    const QString shown = CaptionShown();
    // A caption meant as tip or preview is not written on the face; the tool tip is emptied when
    // it is not wanted, as the viewer may still have an old one.
    s.setCaption((m_v.CaptionAsTip || m_v.CaptionAsPreview) ? QString() : shown);
    s.setToolTipText(m_v.CaptionAsTip ? shown : QString());

    // Drawing never reports: a font without its list draws in "Arial".
    SetShapeFontName(s, (m_v.FontName >= 0 && m_names->fonts) ? m_names->fonts->GetItem(m_v.FontName) : QString());
    s.setFontBold(look().v.FontBold);
    s.setFontItalic(look().v.FontItalic);
    s.setFontSize(look().v.FontSize);
    s.setFont3D(look().v.Font3D);
    s.setForeColor(look().v.FontColor);
    s.setFontOutlineColor(look().v.FontOutlineColor);
    s.setFontShadowColor(look().v.FontShadowColor);
    // Fixed values, set again on each release because the pressed look puts them to 0 for captions
    // with Font3D of 5 or more.
    s.setFontDropX(2);
    s.setFontDropY(2);
    s.setFontBlockSize(2);
    s.setAlignment(look().v.FontAlign);
    s.setTextX(look().v.FontTextX);
    s.setTextY(look().v.FontTextY);

    // Must follow DrawFace, because it replaces the back style chosen there. The pressed look
    // repeats it for the same reason.
    if (look().v.ImageStyle == 1)
        s.setBackStyle(5);
    s.setTransparent(look().v.ImageTransparent);
    s.setTransparentColor(look().v.ImageTransparentColor);
    s.setPictureAlign(look().v.ImageAlign);
    s.setPictureX(look().v.ImageX);
    s.setPictureY(look().v.ImageY);

    s.UnLock();
    s.Paint();
}

// Changes only what differs when pressed and relies on DisplayButtonReleased having drawn this
// button on the viewer before; shape, font and colours of the caption are not set here.
void classMxButton::DisplayButtonPressed(bool updateStatus)
{
    platform::fx::FxShape* shape = ViewerShape();
    if (!shape)
        return;
    if (updateStatus)
        Run().pressed = true;
    platform::fx::FxShape& s = *shape;
    s.Lock();
    const qint32 style = look().v.BorderStyle;
    const bool shadow = IsShadowStyle(style);

    if (style == 1 || style == 3 || style == 4) {
        // The two relief colours change places, so the raised edge looks sunken.
        s.setBOuterColor1(look().v.BorderColor2);
        s.setBOuterColor2(look().v.BorderColor1);
    } else if (shadow) {
        // The shadow falls to the opposite side: a released offset of (3, 3) becomes (-3, -3).
        s.setShadowDropX(-ShadowX());
        s.setShadowDropY(-ShadowY());
    }

    // Without a down look of its own the button keeps the face and picture already drawn for the
    // released state.
    if (look().v.DownEnabled) {
        DrawFace(s, look().v.DownStyle, look().v.DownColor, *look().DownGradient);
        DrawPicture(s, m_v.DownImage);
    }

    // Caption and picture move from their released places, so that drawing
    // the pressed look twice leaves them where once would. With a shadow the
    // face itself moves as the shadow flips, carrying them along: they keep
    // their place on it, and a caption at the face's edge is not cut.
    if (style < 5) {
        // Captions with Font3D of 5 or more lose their drop instead of moving. Otherwise only
        // style 1 shifts its caption, by 2 each way: a stored position of 4 is drawn at 6.
        if (look().v.Font3D >= 5) {
            s.setFontDropX(0);
            s.setFontDropY(0);
            s.setFontBlockSize(0);
        } else if (style == 1) {
            s.setTextX(look().v.FontTextX + 2);
            s.setTextY(look().v.FontTextY + 2);
        }
    } else if (shadow) {
        s.setTextX(look().v.FontTextX);
        s.setTextY(look().v.FontTextY);
    }

    if (look().v.ImageStyle == 1)
        s.setBackStyle(5);

    if (shadow) {
        s.setPictureX(look().v.ImageX);
        s.setPictureY(look().v.ImageY);
    } else if (look().v.Font3D < 5 && style == 1) {
        s.setPictureX(look().v.ImageX + 2);
        s.setPictureY(look().v.ImageY + 2);
    }

    s.UnLock();
    s.Paint();
}

// Effects 1 to 4 make one change that stays until the mouse leaves; 5 to 11 start a loop that
// HoverTick drives; 0 and anything above 11 do nothing.
void classMxButton::DisplayEffectOnMouseEnter()
{
    platform::fx::FxShape* shape = ViewerShape();
    if (!shape)
        return;
    platform::fx::FxShape& s = *shape;
    const qint16 effect = look().v.EffectOnMouseMove;
    switch (effect) {
    case 0:
        return;
    case 1:
        // Only the pressed look is borrowed: false keeps ButtonIsPressed from reporting a click
        // that did not happen.
        DisplayButtonPressed(false);
        return;
    case 2:
        s.setForeColor(look().v.EffectColor);
        return;
    case 3:
        s.Lock();
        // Style 2 hides its border, so it is made a visible line first; otherwise there would be
        // nothing to show the effect colour on. DisplayEffectOnMouseLeave hides it again.
        if (look().v.BorderStyle == 2) {
            s.setBorderWidth(look().v.BorderWidth);
            s.setBorderStyle(1);
        }
        s.setBorderColor(look().v.EffectColor);
        s.UnLock();
        s.Paint();
        return;
    case 4:
        s.setBackColor(look().v.EffectColor);
        return;
    default:
        break;
    }
    if (effect > 11)
        return;

    // A second enter without a leave between them would otherwise leave two timers changing the
    // same shape.
    StopLoopedEffect();
    const QString keptCaption = s.Caption();
    if (effect == 6 && look().v.BorderStyle == 2) {
        s.setBorderWidth(look().v.BorderWidth);
        s.setBorderStyle(1);
    }
    // Set before the loop is made, since its constructor already runs the first pass.
    Run().playing = true;
    // The end callback may use m_run without a test: the button's destructor stops the loop first,
    // and that drops the callback.
    m_run->loop = new LoopedHoverEffect(
        &s, [this, keptCaption](int counter) { HoverTick(counter, keptCaption); },
        [this] { m_run->playing = false; });
}

void classMxButton::HoverTick(int counter, const QString& keptCaption)
{
    // Casts for itself instead of calling ViewerShape, which would report an error on each pass,
    // 25 times a second.
    auto* s = qobject_cast<platform::fx::FxShape*>(Viewer());
    if (!s)
        return;
    const auto colour = [counter] {
        // A fifth of the counter, rounded, is the colour index: counters 0 to 2 give 0, 3 to 7
        // give 1, 8 to 12 give 2, and 73 to 75 give 15. The first and last colours thus last 3
        // passes and the others 5.
        return kStandardColours[std::clamp<qint64>(platform::RoundHalfEven(counter / 5.0), 0, 15)];
    };
    // The upper bound is exclusive, so the offset lies between -5 and 5.
    const auto offset = [] { return QRandomGenerator::global()->bounded(-5, 6); };
    switch (look().v.EffectOnMouseMove) {
    case 5:
        s->setForeColor(colour());
        break;
    case 6:
        s->setBorderColor(colour());
        break;
    case 7:
        s->setBackColor(colour());
        break;
    case 8:
        // Switches every third pass, about every 120 ms. Pass 0 is left out, so the caption does
        // not vanish the moment the mouse enters.
        if (counter > 0 && counter % 3 == 0)
            s->setCaption(s->Caption() == keptCaption ? QString() : keptCaption);
        break;
    case 9:
        if (counter % 5 == 0)
            s->setPictureVisible(!s->PictureVisible());
        break;
    case 10:
    case 11:
        if (counter % 3 == 0) {
            // Shaken about the caption's or picture's own place.
            const int dx = offset(), dy = offset();
            if (look().v.EffectOnMouseMove == 10)
                s->SetTextPos(look().v.FontTextX + dx, look().v.FontTextY + dy);
            else
                s->SetPicturePos(look().v.ImageX + dx, look().v.ImageY + dy);
            s->Paint();
        }
        break;
    default:
        break;
    }
}

void classMxButton::StopLoopedEffect()
{
    if (!m_run)
        return;
    // Stop drops the end callback, so the playing flag has to be cleared here. The loop pointer is
    // cleared as well, because the object itself lives on until the event loop deletes it.
    if (m_run->loop)
        m_run->loop->Stop();
    m_run->loop = nullptr;
    m_run->playing = false;
}

void classMxButton::setPlayingEffect(bool value)
{
    if (!value)
        StopLoopedEffect();
    else
        Run().playing = true;
}

void classMxButton::DisplayEffectOnMouseLeave()
{
    platform::fx::FxShape* shape = ViewerShape();
    if (!shape)
        return;
    // Stopped before anything is put back, so that no later pass can draw over the restored look.
    StopLoopedEffect();
    platform::fx::FxShape& s = *shape;
    // Each case restores just the properties its effect changed, taking them from the stored look
    // instead of remembering what the shape had before.
    switch (look().v.EffectOnMouseMove) {
    case 1:
        // Redraws the whole released look, because effect 1 had drawn the pressed one, and also
        // clears the pressed flag.
        DisplayButtonReleased(true);
        break;
    case 2:
    case 5:
        s.setForeColor(look().v.FontColor);
        break;
    case 4:
    case 7:
        s.setBackColor(look().v.upColor);
        break;
    case 3:
    case 6:
        s.Lock();
        if (look().v.BorderStyle == 2)
            DrawBorderHidden(s);
        s.setBorderColor(look().v.BorderColor);
        s.UnLock();
        s.Paint();
        break;
    case 8:
        // Blinking may have stopped while the caption was blank; it is built again by the same
        // rule as in DisplayButtonReleased.
        s.setCaption((m_v.CaptionAsTip || m_v.CaptionAsPreview) ? QString() : CaptionShown());
        break;
    case 9:
        s.setPictureVisible(m_v.UpImage != -1);
        break;
    case 10:
        s.SetTextPos(look().v.FontTextX, look().v.FontTextY);
        break;
    case 11:
        s.SetPicturePos(look().v.ImageX, look().v.ImageY);
        break;
    default:
        break;
    }
}

// --- dialog -----------------------------------------------------------------

void classMxButton::ShowDialog()
{
    ButtonDialogOpener* opener = ButtonDialogs();
    if (!opener)
        return;
    MxButtonDialog dialog;
    dialog.Country = m_Country.Current();
    // The dialog takes its working copy from a stand-in holding this
    // button's values, lists, folder and links.
    auto self = std::make_shared<classMxButton>();
    // The same lists and folder are needed for the copied indices to lead to the same names.
    self->m_names = m_names;
    self->setCountry(m_Country.Current());
    self->CopyStored(*this);
    self->SetLnk(Lnk());
    dialog.Button = self;
    dialog.tab5Visible = !look().v.CheckButton;
    const bool confirmed = opener->ShowMxButton(dialog);
    platform::DoEvents();
    // A cancelled dialog ends here, before names are released or values taken over, and without
    // marking the button as modified.
    if (!confirmed || !dialog.Button)
        return;

    // The order matters: the names are given back while the old indices are still there, since
    // Initialize then sets all three to -1 and the lines after it enter the chosen names anew.
    ReleaseNames();
    Initialize(dialog.Button.get(), false);
    setFontName(dialog.fxsButtonFontName.isEmpty() ? QStringLiteral("Arial") : dialog.fxsButtonFontName);
    const auto enterChosen = [this](bool chosen, const QString& file) -> qint16 {
        // A picture that was not ticked, has no file or has no list to go into is stored as -1, no
        // picture.
        if (!chosen || file.isEmpty() || !m_names->files)
            return -1;
        // The file is copied into the document folder and listed by its bare name, so a picture
        // picked elsewhere as a.bmp is found later as the folder plus a.bmp.
        common::Utility::CopyIntoFolder(file, m_names->docPath);
        return ToIndex(m_names->files->AddItem(common::Utility::StripPath(file)));
    };
    m_v.UpImage = enterChosen(dialog.chkUpImageStyle, dialog.cmdUpImageTag);
    m_v.DownImage = enterChosen(dialog.chkDownImageStyle, dialog.cmdDownImageTag);
    m_Modified = true;
}

} // namespace model
