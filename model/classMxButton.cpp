#include "model/classMxButton.h"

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
    LoopedHoverEffect(QWidget* viewer, std::function<void(int)> tick, std::function<void()> ended)
        : QObject(viewer), m_tick(std::move(tick)), m_ended(std::move(ended))
    {
        viewer->installEventFilter(this);
        m_timer.setInterval(kHoverTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Pass(); });
        m_timer.start();
        Pass();
    }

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
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Hide && m_tick) {
            auto ended = std::move(m_ended);
            Stop();
            if (ended)
                ended();
        }
        return false;
    }

private:
    void Pass()
    {
        if (!m_tick)
            return;
        m_tick(m_counter);
        if (++m_counter > 75)
            m_counter = 0;
    }

    QTimer m_timer;
    std::function<void(int)> m_tick;
    std::function<void()> m_ended;
    int m_counter = 0;
};

struct classMxButton::RunState
{
    QPointer<QWidget> viewer;
    QPointer<LoopedHoverEffect> loop;
    bool pressed = false;
    bool playing = false;
};

// The gradients and the effect start as a new button's, shared.
classMxButton::classMxButton()
    : m_Lnk(std::make_shared<MxLinkCollection>())
    , m_names(NoNames())
{
}

classMxButton::~classMxButton()
{
    StopLoopedEffect();
}

// --- record -----------------------------------------------------------------

template<typename Self, typename IO>
void classMxButton::Fields(Self& self, IO&& io)
{
    auto& v = self.m_v;
    io.Int32(v.BorderColor);
    io.Int32(v.BorderColor1);
    io.Int32(v.BorderColor2);
    io.Int32(v.BorderShadowColor);
    io.Int16(v.BorderShadowDistance);
    io.Int32(v.BorderStyle);
    io.Int16(v.BorderWidth);
    io.String(v.Caption);
    io.Bool16(v.CaptionAsPreview);
    io.Bool16(v.CaptionAsTip);
    io.Int16(v.DownImage);
    io.Int32(v.DownColor);
    io.Bool16(v.DownEnabled);
    io.Record(self.m_DownGradient);
    io.Int32(v.DownStyle);
    io.Int16(v.EffectOnMouseMove);
    io.Int32(v.EffectColor);
    io.Int16(v.Font3D);
    io.Int16(v.FontAlign);
    io.Bool16(v.FontBold);
    io.Int32(v.FontColor);
    io.Bool16(v.FontItalic);
    io.Int16(v.FontName);
    io.Int32(v.FontOutlineColor);
    io.Int32(v.FontShadowColor);
    io.Int16(v.FontSize);
    io.Int16(v.FontTextX);
    io.Int16(v.FontTextY);
    io.Record(self.m_FxEffect);
    io.Int16(v.Height);
    io.Int16(v.Id);
    io.Int16(v.ImageAlign);
    io.Int16(v.ImageStyle);
    io.Bool16(v.ImageTransparent);
    io.Int32(v.ImageTransparentColor);
    io.Int16(v.ImageX);
    io.Int16(v.ImageY);
    io.Int16(v.Left);
    io.Int16(v.Shape);
    io.Int16(v.top);
    io.Int16(v.UpImage);
    io.Int32(v.upColor);
    io.Record(self.m_UpGradient);
    io.Int32(v.UpStyle);
    io.Int16(v.Width);
    io.Bool16(v.CheckButton);
}

void classMxButton::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
    WriteLinks(m_Lnk.get(), file);
    m_Modified = false;
}

void classMxButton::GetFromFile(platform::BinaryReader& file)
{
    // Read into a scratch button that starts from this one (sub-records keep
    // what their record leaves out), and take it over only when all is read.
    classMxButton loaded;
    loaded.CopyStored(*this);
    Fields(loaded, RecordIn(file));
    const MxLinks links = ReadLinks(file);
    CopyStored(loaded);
    if (!m_Lnk)
        m_Lnk = std::make_shared<MxLinkCollection>();
    m_Lnk->insert(m_Lnk->end(), links->begin(), links->end());
    m_Modified = false;
}

void classMxButton::ReadNew(platform::BinaryReader& file)
{
    Fields(*this, RecordIn(file));
    // An empty collection that another owner shares is left to it.
    if (!m_Lnk || (m_Lnk->empty() && m_Lnk.use_count() > 1))
        m_Lnk = std::make_shared<MxLinkCollection>();
    ReadLinks(file, *m_Lnk);
    m_Modified = false;
}

// --- copies -----------------------------------------------------------------

void classMxButton::CopyStored(const classMxButton& source)
{
    if (&source == this)
        return;
    m_v = source.m_v;
    m_UpGradient.Change([&](classGradient& g) { g.Initialize(source.m_UpGradient.get()); });
    m_DownGradient.Change([&](classGradient& g) { g.Initialize(source.m_DownGradient.get()); });
    m_FxEffect.Change([&](classFxEffect& e) { e.Initialize(source.m_FxEffect.get()); });
}

qint16 classMxButton::KeptIndex(qint16 sourceIndex, const std::shared_ptr<common::classRefCntArray>& sourceList,
                                const std::shared_ptr<common::classRefCntArray>& ownList) const
{
    if (sourceIndex < 0 || !sourceList)
        return sourceIndex;
    const QString name = sourceList->GetItem(sourceIndex);
    // The copy holds the name too: counting it keeps the slot from being
    // freed while either button still uses it.
    if (ownList)
        return ToIndex(ownList->AddItem(name));
    return ToIndex(sourceList->ItemPresent(name));
}

void classMxButton::Initialize(const ModelObject* source, bool keepLists)
{
    if (!source) {
        m_v = Values();
        m_UpGradient.Change([](classGradient& g) { g.Initialize(); });
        m_DownGradient.Change([](classGradient& g) { g.Initialize(); });
        m_FxEffect.Change([](classFxEffect& e) { e.Initialize(); });
        m_Lnk = std::make_shared<MxLinkCollection>();
        return;
    }
    const auto* button = dynamic_cast<const classMxButton*>(source);
    if (!button) {
        ReportBadSource(ClassName());
        return;
    }
    qint16 up = -1, down = -1, font = -1;
    if (keepLists) {
        up = KeptIndex(button->m_v.UpImage, button->m_names->files, m_names->files);
        down = KeptIndex(button->m_v.DownImage, button->m_names->files, m_names->files);
        font = KeptIndex(button->m_v.FontName, button->m_names->fonts, m_names->fonts);
    }
    CopyStored(*button);
    m_v.UpImage = up;
    m_v.DownImage = down;
    m_v.FontName = font;
    m_Lnk = button->m_Lnk;
}

// --- checked properties -----------------------------------------------------

void classMxButton::setWidth(int value)
{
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
    if (CheckRange(value, 0, 17, QStringLiteral("classMxButton.Shape")))
        m_v.Shape = static_cast<qint16>(value);
}

void classMxButton::setBorderWidth(int value)
{
    if (CheckRange(value, 0, 255, QStringLiteral("classMxButton.BorderWidth")))
        m_v.BorderWidth = static_cast<qint16>(value);
}

void classMxButton::setUpStyle(qint32 value)
{
    if (CheckRange(value, 0, 5, QStringLiteral("classMxButton.UpStyle")))
        m_v.UpStyle = value;
}

void classMxButton::setDownStyle(qint32 value)
{
    if (CheckRange(value, 0, 5, QStringLiteral("classMxButton.DownStyle")))
        m_v.DownStyle = value;
}

void classMxButton::setImageAlign(int value)
{
    if (CheckRange(value, 0, 8, QStringLiteral("classMxButton.ImageAlign")))
        m_v.ImageAlign = static_cast<qint16>(value);
}

void classMxButton::setFontAlign(int value)
{
    if (CheckRange(value, 0, 8, QStringLiteral("classMxButton.FontAlign")))
        m_v.FontAlign = static_cast<qint16>(value);
}

void classMxButton::setFontSize(int value)
{
    if (CheckRange(value, 1, 32767, QStringLiteral("classMxButton.FontSize")))
        m_v.FontSize = static_cast<qint16>(value);
}

// --- names in the lists -----------------------------------------------------

QString classMxButton::PicturePath(qint16 index, const char* member) const
{
    if (index < 0)
        return QString();
    if (!m_names->files) {
        common::Utility::ReportError(QStringLiteral("classMxWindow.%1: oggetto FileList non assegnato")
                                 .arg(QLatin1String(member)), false);
        return QString();
    }
    return m_names->docPath + QLatin1Char('\\') + m_names->files->GetItem(index);
}

void classMxButton::SetPicture(qint16& index, const QString& path, const char* member)
{
    if (path.isEmpty()) {
        index = -1;
        return;
    }
    if (!m_names->files) {
        common::Utility::ReportError(QStringLiteral("classMxWindow.%1: oggetto FileList non assegnato")
                                 .arg(QLatin1String(member)), false);
        return;
    }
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
        common::Utility::ReportError(QStringLiteral("classMxButton.FontName: oggetto FontList non assegnato"), false);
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
        common::Utility::ReportError(QStringLiteral("classMxButton.FontName: oggetto FontList non assegnato"), false);
        return;
    }
    m_v.FontName = ToIndex(m_names->fonts->AddItem(trimmed));
}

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
    return common::classCountry::FilterText(m_v.Caption, m_Country.Current());
}

// --- links ------------------------------------------------------------------

void classMxButton::setLnk(const MxLinks& links)
{
    m_Lnk = links ? links : std::make_shared<MxLinkCollection>();
}

void classMxButton::AddLink(const std::shared_ptr<classMxLink>& link, bool generateNewId)
{
    if (!link)
        return;
    if (generateNewId) {
        const qint16 id = NewLinkId(*m_Lnk, QStringLiteral("classMxButton.NewLinkId"));
        if (id == 0)
            return;
        link->setId(id);
    }
    m_Lnk->push_back(link);
}

void classMxButton::RemoveLink(qint16 linkId)
{
    const auto found = std::find_if(m_Lnk->begin(), m_Lnk->end(),
                                    [linkId](const auto& link) { return link && link->Id() == linkId; });
    if (found == m_Lnk->end()) {
        common::Utility::ReportError(QStringLiteral("classMxButton.RemoveButton: collegamento non trovata nel pulsante"), false);
        return;
    }
    m_Lnk->erase(found);
}

// --- the owner's lists and folder -------------------------------------------

const std::shared_ptr<const classMxButton::Names>& classMxButton::NoNames()
{
    // Never freed, so that a button living until the process ends still
    // finds it.
    static const auto* const none = new std::shared_ptr<const Names>(std::make_shared<const Names>());
    return *none;
}

void classMxButton::SetNames(Names names)
{
    // The last set made serves the next button that gets the same: an owner
    // hands the same lists and folder to its buttons one after another.
    static thread_local std::weak_ptr<const Names> last;
    if (*m_names == names)
        return;
    if (const auto made = last.lock(); made && *made == names) {
        m_names = made;
        return;
    }
    m_names = std::make_shared<const Names>(std::move(names));
    last = m_names;
}

void classMxButton::setFileList(const std::shared_ptr<common::classRefCntArray>& list)
{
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
    if (viewer != Viewer())
        StopLoopedEffect();
    if (viewer || m_run)
        Run().viewer = viewer;
}

platform::fx::FxShape* classMxButton::ViewerShape() const
{
    auto* shape = qobject_cast<platform::fx::FxShape*>(Viewer());
    if (!shape)
        common::Utility::ReportError(kInvalidViewer, false);
    return shape;
}

// Shadow offsets: the distance, negative across for styles 5 and 7 and
// down for styles 7 and 8.
int classMxButton::ShadowX() const
{
    const int d = m_v.BorderShadowDistance;
    return (m_v.BorderStyle == 5 || m_v.BorderStyle == 7) ? -d : d;
}

int classMxButton::ShadowY() const
{
    const int d = m_v.BorderShadowDistance;
    return (m_v.BorderStyle == 7 || m_v.BorderStyle == 8) ? -d : d;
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
        if (host.isEmpty())
            throw platform::Error(platform::ErrorNumber::FileNotFound, QString());
        shape.setPictureFile(host);
        shape.setPictureVisible(true);
    } catch (const platform::Error&) {
        shape.setPicture(QImage());
        shape.setPictureVisible(false);
    }
}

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
        s.setShape(m_v.Shape);
    } catch (const platform::Error&) {
        s.setShape(0);
    }

    // Border.
    const qint32 style = m_v.BorderStyle;
    if (style == 0 || style == 2) {
        if (m_v.BorderWidth != 0 && style != 2) {
            s.setBorderWidth(m_v.BorderWidth);
            s.setBorderStyle(1);
        } else {
            DrawBorderHidden(s);
        }
        s.setBorderColor(m_v.BorderColor);
        s.setBOuterRelief(0);
        s.setBOuterGrad(0);
        s.setShadowStyle(0);
    } else if (style == 1 || style == 3 || style == 4) {
        s.setBorderColor(m_v.BorderColor);
        s.setBOuterColor1(m_v.BorderColor1);
        s.setBOuterColor2(m_v.BorderColor2);
        s.setShadowStyle(0);
        if (style == 1) {
            s.setBorderWidth(m_v.BorderWidth);
            s.setBorderStyle(m_v.BorderWidth == 0 ? 0 : 1);
            s.setBOuterRelief(2); // raised, no gradient
            s.setBOuterGrad(0);
            s.setBOuterWidth(2);
        } else {
            s.setBorderWidth(0);
            s.setBOuterWidth(m_v.BorderWidth == 0 ? 1 : m_v.BorderWidth);
            s.setBOuterRelief(0);
            s.setBOuterGrad(style == 3 ? 1 : 2); // single or double gradient
        }
    } else if (IsShadowStyle(style)) {
        s.setBorderWidth(m_v.BorderWidth);
        s.setBorderColor(m_v.BorderColor);
        s.setBOuterRelief(0);
        s.setBOuterGrad(0);
        s.setBorderStyle(1);
        s.setShadowStyle(1);
        s.setShadowDropX(ShadowX());
        s.setShadowDropY(ShadowY());
        s.setShadowColor(m_v.BorderShadowColor);
    }

    DrawFace(s, m_v.UpStyle, m_v.upColor, *m_UpGradient);
    DrawPicture(s, m_v.UpImage);

    // Caption, on the face or as a tool tip.
    const QString shown = CaptionShown();
    s.setCaption((m_v.CaptionAsTip || m_v.CaptionAsPreview) ? QString() : shown);
    s.setToolTipText(m_v.CaptionAsTip ? shown : QString());

    // Drawing never reports: a font without its list draws in "Arial".
    SetShapeFontName(s, (m_v.FontName >= 0 && m_names->fonts) ? m_names->fonts->GetItem(m_v.FontName) : QString());
    s.setFontBold(m_v.FontBold);
    s.setFontItalic(m_v.FontItalic);
    s.setFontSize(m_v.FontSize);
    s.setFont3D(m_v.Font3D);
    s.setForeColor(m_v.FontColor);
    s.setFontOutlineColor(m_v.FontOutlineColor);
    s.setFontShadowColor(m_v.FontShadowColor);
    s.setFontDropX(2);
    s.setFontDropY(2);
    s.setFontBlockSize(2);
    s.setAlignment(m_v.FontAlign);
    s.setTextX(m_v.FontTextX);
    s.setTextY(m_v.FontTextY);

    if (m_v.ImageStyle == 1)
        s.setBackStyle(5);
    s.setTransparent(m_v.ImageTransparent);
    s.setTransparentColor(m_v.ImageTransparentColor);
    s.setPictureAlign(m_v.ImageAlign);
    s.setPictureX(m_v.ImageX);
    s.setPictureY(m_v.ImageY);

    s.UnLock();
    s.Paint();
}

void classMxButton::DisplayButtonPressed(bool updateStatus)
{
    platform::fx::FxShape* shape = ViewerShape();
    if (!shape)
        return;
    if (updateStatus)
        Run().pressed = true;
    platform::fx::FxShape& s = *shape;
    s.Lock();
    const qint32 style = m_v.BorderStyle;
    const bool shadow = IsShadowStyle(style);

    if (style == 1 || style == 3 || style == 4) {
        s.setBOuterColor1(m_v.BorderColor2);
        s.setBOuterColor2(m_v.BorderColor1);
    } else if (shadow) {
        s.setShadowDropX(-ShadowX());
        s.setShadowDropY(-ShadowY());
    }

    if (m_v.DownEnabled) {
        DrawFace(s, m_v.DownStyle, m_v.DownColor, *m_DownGradient);
        DrawPicture(s, m_v.DownImage);
    }

    // Caption and picture move from their released places, so that drawing
    // the pressed look twice leaves them where once would. With a shadow the
    // face itself moves as the shadow flips, carrying them along: they keep
    // their place on it, and a caption at the face's edge is not cut.
    if (style < 5) {
        if (m_v.Font3D >= 5) {
            s.setFontDropX(0);
            s.setFontDropY(0);
            s.setFontBlockSize(0);
        } else if (style == 1) {
            s.setTextX(m_v.FontTextX + 2);
            s.setTextY(m_v.FontTextY + 2);
        }
    } else if (shadow) {
        s.setTextX(m_v.FontTextX);
        s.setTextY(m_v.FontTextY);
    }

    if (m_v.ImageStyle == 1)
        s.setBackStyle(5);

    if (shadow) {
        s.setPictureX(m_v.ImageX);
        s.setPictureY(m_v.ImageY);
    } else if (m_v.Font3D < 5 && style == 1) {
        s.setPictureX(m_v.ImageX + 2);
        s.setPictureY(m_v.ImageY + 2);
    }

    s.UnLock();
    s.Paint();
}

void classMxButton::DisplayEffectOnMouseEnter()
{
    platform::fx::FxShape* shape = ViewerShape();
    if (!shape)
        return;
    platform::fx::FxShape& s = *shape;
    const qint16 effect = m_v.EffectOnMouseMove;
    switch (effect) {
    case 0:
        return;
    case 1:
        DisplayButtonPressed(false);
        return;
    case 2:
        s.setForeColor(m_v.EffectColor);
        return;
    case 3:
        s.Lock();
        if (m_v.BorderStyle == 2) {
            s.setBorderWidth(m_v.BorderWidth);
            s.setBorderStyle(1);
        }
        s.setBorderColor(m_v.EffectColor);
        s.UnLock();
        s.Paint();
        return;
    case 4:
        s.setBackColor(m_v.EffectColor);
        return;
    default:
        break;
    }
    if (effect > 11)
        return;

    StopLoopedEffect();
    const QString keptCaption = s.Caption();
    if (effect == 6 && m_v.BorderStyle == 2) {
        s.setBorderWidth(m_v.BorderWidth);
        s.setBorderStyle(1);
    }
    Run().playing = true;
    m_run->loop = new LoopedHoverEffect(
        &s, [this, keptCaption](int counter) { HoverTick(counter, keptCaption); },
        [this] { m_run->playing = false; });
}

void classMxButton::HoverTick(int counter, const QString& keptCaption)
{
    auto* s = qobject_cast<platform::fx::FxShape*>(Viewer());
    if (!s)
        return;
    const auto colour = [counter] {
        return kStandardColours[std::clamp<qint64>(platform::RoundHalfEven(counter / 5.0), 0, 15)];
    };
    const auto offset = [] { return QRandomGenerator::global()->bounded(-5, 6); };
    switch (m_v.EffectOnMouseMove) {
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
            if (m_v.EffectOnMouseMove == 10)
                s->SetTextPos(m_v.FontTextX + dx, m_v.FontTextY + dy);
            else
                s->SetPicturePos(m_v.ImageX + dx, m_v.ImageY + dy);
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
    StopLoopedEffect();
    platform::fx::FxShape& s = *shape;
    switch (m_v.EffectOnMouseMove) {
    case 1:
        DisplayButtonReleased(true);
        break;
    case 2:
    case 5:
        s.setForeColor(m_v.FontColor);
        break;
    case 4:
    case 7:
        s.setBackColor(m_v.upColor);
        break;
    case 3:
    case 6:
        s.Lock();
        if (m_v.BorderStyle == 2)
            DrawBorderHidden(s);
        s.setBorderColor(m_v.BorderColor);
        s.UnLock();
        s.Paint();
        break;
    case 8:
        s.setCaption((m_v.CaptionAsTip || m_v.CaptionAsPreview) ? QString() : CaptionShown());
        break;
    case 9:
        s.setPictureVisible(m_v.UpImage != -1);
        break;
    case 10:
        s.SetTextPos(m_v.FontTextX, m_v.FontTextY);
        break;
    case 11:
        s.SetPicturePos(m_v.ImageX, m_v.ImageY);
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
    self->m_names = m_names;
    self->setCountry(m_Country.Current());
    self->CopyStored(*this);
    self->m_Lnk = m_Lnk;
    dialog.Button = self;
    dialog.tab5Visible = !m_v.CheckButton;
    const bool confirmed = opener->ShowMxButton(dialog);
    platform::DoEvents();
    if (!confirmed || !dialog.Button)
        return;

    ReleaseNames();
    Initialize(dialog.Button.get(), false);
    setFontName(dialog.fxsButtonFontName.isEmpty() ? QStringLiteral("Arial") : dialog.fxsButtonFontName);
    const auto enterChosen = [this](bool chosen, const QString& file) -> qint16 {
        if (!chosen || file.isEmpty() || !m_names->files)
            return -1;
        common::Utility::CopyIntoFolder(file, m_names->docPath);
        return ToIndex(m_names->files->AddItem(common::Utility::StripPath(file)));
    };
    m_v.UpImage = enterChosen(dialog.chkUpImageStyle, dialog.cmdUpImageTag);
    m_v.DownImage = enterChosen(dialog.chkDownImageStyle, dialog.cmdDownImageTag);
    m_Modified = true;
}

} // namespace model
