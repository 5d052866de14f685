/*
 * Draws a slide's objects on a stage of pooled controls and plays them in order with their
 * effects, sounds and waits. Show walks the objects: ShowObj fills a control, BringIntoView
 * reveals it or plays its motion, RenderComposition puts the gathered picture on view, and
 * ObjectDelay holds the run before the next object. Events are handled inside these steps, so a
 * nested Show, an abort or the stage's own deletion can come midway; m_showRun, m_Abort and the
 * QPointer guards detect that. Clear hides the controls and resets the in-use counts, so that the
 * next slide takes the same controls again.
 */
#include "runtime/MxSlide.h"
#include "runtime/DocumentFiles.h"

#include "runtime/MxSound.h"
#include "runtime/SlideContent.h"
#include "runtime/StageButtons.h"
#include "runtime/StageDragDrop.h"
#include "runtime/StageMedia.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "controls/MxTextField.h"
#include "model/classFXSound.h"
#include "model/classFxEffect.h"
#include "model/classMovement.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "model/classPlyDocument.h"
#include "platform/backdrop/AnimatedButton.h"
#include "platform/backdrop/Backdrop.h"
#include "platform/core/BuiltInImage.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxRotText.h"
#include "platform/fx/FxShape.h"
#include "platform/fx/FxVideo.h"
#include "platform/imaging/MouseCodes.h"
#include "platform/ui/Events.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

// The stage's pointer pictures.
static void InitStageResources()
{
    // Q_INIT_RESOURCE declares the resource's initialiser itself and does not work inside a
    // namespace, so this wrapper has to stay outside runtime.
    Q_INIT_RESOURCE(stage_cursors);
}

namespace runtime {

namespace {

using platform::fx::FxControl;
using model::SlideObject;

int Twips(double value, float scaling)
{
    return int(platform::RoundHalfEven(value * double(scaling)));
}

// The first part of an object's drag key; SetDragState adds the control's number, so that control
// 2 of the texts becomes "ObjText2". The strings must equal those MakeParts hands to
// m_drag->Watch. Lines share the shapes' key as they share their controls. A kind without a key
// gets an empty string, which keeps it out of dragging.
QString KindKey(qint32 objType)
{
    switch (objType) {
    case SlideObject::KindPicture: return QStringLiteral("ObjImage");
    case SlideObject::KindShape: case SlideObject::KindLine: return QStringLiteral("ObjShape");
    case SlideObject::KindText: return QStringLiteral("ObjText");
    case SlideObject::KindRotatingText: return QStringLiteral("ObjRotatText");
    default: return QString();
    }
}

} // namespace

const QString MxSlide::kFavouriteButtonMime = QStringLiteral("application/x-brevano-favourite-button");

MxSlide::MxSlide(QWidget* parent)
    : QWidget(parent), m_wake(std::make_shared<bool>(false)), m_buttons(std::make_unique<StageButtons>(*this)),
      m_drag(std::make_unique<StageDragDrop>(*this)),
      m_media(std::make_unique<StageMedia>(*this, common::MessageBoxes()))
{
    InitStageResources();
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Comes last: loading the first elements already calls into m_media, m_drag and m_buttons,
    // which the initialiser list has made by now.
    MakeParts();
}

// Can be called before a stage exists, so it registers the resource itself. The static picture is
// read once, at the first call, and the reference stays good for the rest of the program.
const QImage& MxSlide::WaitClickPicture()
{
    InitStageResources();
    static const QImage picture = platform::ReadBuiltInImage(QStringLiteral(":/cursors/waitclick.png"), "png");
    return picture;
}

const QImage& MxSlide::MoveObjPicture()
{
    InitStageResources();
    static const QImage picture = platform::ReadBuiltInImage(QStringLiteral(":/cursors/moveobj.png"), "png");
    return picture;
}

MxSlide::~MxSlide()
{
    // A wait still running on the stack looks at this and ends.
    *m_wake = true;
}

// Makes the backdrop, the background and element 0 of the sets, except for the input boxes. A new
// child stands above its older siblings, so the order of the calls is also the first stacking
// order: video players and input boxes are children of the stage, made after pgsBack, and lie
// above what the backdrop holds.
void MxSlide::MakeParts()
{
    using namespace platform;
    pgsBack = new backdrop::Backdrop(this);
    pgsBack->setObjectName(QStringLiteral("pgsBack"));
    pgsBack->setMouseTracking(true);
    pgsBack->setEnabled(false); // EnableDragObject False until the owner allows drags
    pgsBack->setVisible(false);
    fxiBackg = new fx::FxPicture(pgsBack);
    fxiBackg->setObjectName(QStringLiteral("fxiBackg"));
    fxiBackg->setVisible(false);
    WatchObject(fxiBackg);
    connect(fxiBackg, &FxControl::MouseDown, this, [this](int b, int s, double x, double y) { emit MouseDown(b, s, x, y); });
    connect(fxiBackg, &FxControl::MouseUp, this, [this](int b, int s, double x, double y) { emit MouseUp(b, s, x, y); });
    // Moves are kept back while a slide is being built, as in mouseMoveEvent. Presses and releases
    // still go out, because a wait for a mouse click runs with m_Busy set.
    connect(fxiBackg, &FxControl::MouseMove, this, [this](int b, int s, double x, double y) {
        if (!m_Busy)
            emit MouseMove(b, s, x, y);
    });
    connect(fxiBackg, &FxControl::DblClick, this, [this] { emit DblClick(); });

    const auto object = [this](FxControl* element, int) { WatchObject(element); };
    const auto draggable = [this](const QString& kind) {
        return [this, kind](FxControl* element, int) {
            WatchObject(element);
            m_drag->Watch(element, kind);
        };
    };
    MakeSet<fx::FxPicture>(fxiImage, pgsBack, draggable(QStringLiteral("ObjImage")));
    MakeSet<fx::FxShape>(fxsShape, pgsBack, draggable(QStringLiteral("ObjShape")));
    MakeSet<fx::FxLabel>(fxtText, pgsBack, draggable(QStringLiteral("ObjText")));
    MakeSet<fx::FxRotText>(fxrRotatText, pgsBack, draggable(QStringLiteral("ObjRotatText")));
    MakeSet<fx::FxLabel>(fxtMovingText, pgsBack, object);
    MakeSet<fx::FxLabel>(fxtAnimation, pgsBack, object);
    MakeSet<backdrop::AnimatedButton>(rivAnimation, pgsBack, [this](backdrop::AnimatedButton* button, int number) {
        m_media->WatchAnimation(button, number);
    });
    MakeSet<fx::FxPicture>(fxiVideo, pgsBack, object);
    MakeSet<fx::FxVideo>(fxvVideo, this, [this](fx::FxVideo* player, int number) { m_media->WatchPlayer(player, number); });
    MakeSet<fx::FxShape>(fxsButton, pgsBack, [this](fx::FxShape* shape, int) { m_buttons->WatchButton(shape); });
    MakeSet<fx::FxShape>(fxsTextField, pgsBack, [](fx::FxShape*, int) {});
    // The first input box is made when a text field first shows one: its
    // boxes lay out a line at their making, which loads the system's fonts.
    // Until then a hidden place holds its room in the stack of the stage's
    // children, where it goes when made.
    auto* boxPlace = new QWidget(this);
    boxPlace->setObjectName(QStringLiteral("mxtTextFieldPlace"));
    boxPlace->setVisible(false);
    // Copied into the factory, which outlives this function. It turns null once the place is
    // deleted, so the restacking is done one time at most.
    const QPointer<QWidget> firstBoxPlace(boxPlace);
    MakeSet<mx3d::MxTextField>(mxtTextField, this, [this, firstBoxPlace](mx3d::MxTextField* box, int number) {
        if (number == 0 && firstBoxPlace) {
            box->stackUnder(firstBoxPlace);
            delete firstBoxPlace.data();
        }
        WatchKeys(box);
        m_buttons->WatchBox(box, number);
    }, true);
    // The first animation waits out of sight.
    rivAnimation(0)->Move(OutOfSight(), 0);
}

// Gives the set its factory, which makes each element hidden and hands it to watch, then loads
// element 0 at once or leaves it to its first use. The factory keeps the bare parent pointer, so
// the parent has to exist as long as the set may still make elements.
template<class W>
void MxSlide::MakeSet(platform::ControlArray<W>& set, QWidget* parent, const std::function<void(W*, int)>& watch,
                      bool firstOnFirstUse)
{
    set.setFactory([parent, watch](int number) {
        auto* element = new W(parent);
        element->setVisible(false);
        watch(element, number);
        return element;
    });
    if (firstOnFirstUse)
        set.AdoptOnFirstUse(0);
    else
        set.Load(0);
}

// The lambda holds a bare pointer to the element. The element is also the sender, so the
// connection ends with it and the pointer is not used afterwards.
void MxSlide::WatchObject(FxControl* element)
{
    // An effect that has played is switched off, so that a repaint does not
    // play it again.
    connect(element, &FxControl::Notify, this, [element] { SlideContent::SwitchEffectOff(*element); });
}

// Watches the widget and the children it has now, at whatever depth. A child added later is not
// watched, so this has to run after the widget has built its parts.
void MxSlide::WatchKeys(QWidget* widget)
{
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Taken as a left position, this puts a part past the right edge of a stage that is no wider than
// the screen.
int MxSlide::OutOfSight()
{
    return platform::ScreenMetrics::Width();
}

// --- members ------------------------------------------------------------------

void MxSlide::setMxSound(MxSound* engine)
{
    m_MxSound = engine;
}

MxSound* MxSlide::Sound() const
{
    return m_MxSound;
}

// The permission has no field of its own: it is the backdrop's enabled state, so whatever enables
// or disables pgsBack also allows or forbids dragging.
bool MxSlide::EnableDragObject() const
{
    return pgsBack->Enabled();
}

void MxSlide::setEnableDragObject(bool enabled)
{
    pgsBack->setEnabled(enabled);
}

void MxSlide::ShowButtons(bool hidden, int buttonId)
{
    m_buttons->ShowButtons(hidden, buttonId);
    // Button shapes are children of the backdrop too, and one that was just made stands on top of
    // its siblings whatever its level.
    RestackObjects();
}

void MxSlide::ShowTextFields(bool inputBoxes, bool playMode, int fieldId)
{
    m_buttons->ShowTextFields(inputBoxes, playMode, fieldId);
    RestackObjects();
}

bool MxSlide::CompositionIsCorrect() const
{
    return m_drag->CompositionIsCorrect();
}

// Ends the wait in ObjectDelay when an object waits for a click. Wake cuts the current slice of
// WaitUntil short, so the new value is looked at now and not up to 10 ms later.
void MxSlide::setButtonMouseClicked(bool value)
{
    m_ButtonMouseClicked = value;
    Wake();
}

// Ends a running wait at once. Show looks at the flag after each ShowObj, so the next object in
// line is still filled before the loop stops. The next Show clears the flag.
void MxSlide::setAbort(bool value)
{
    m_Abort = value;
    Wake();
}

void MxSlide::Wake()
{
    *m_wake = true;
}

QImage MxSlide::hDib()
{
    return pgsBack->hDib();
}

void MxSlide::UpdateBackg(bool on, bool redraw)
{
    pgsBack->setComposition(on);
    if (redraw)
        pgsBack->Redraw();
}

// --- place and size -------------------------------------------------------------

void MxSlide::Move(int left, int top, int width, int height)
{
    // The twips are the stage's own record and the pixel geometry is derived from them. Negative
    // sizes become 0, since a caller may compute a size that falls below nothing.
    m_Left = left;
    m_top = top;
    m_Width = std::max(0, width);
    m_Height = std::max(0, height);
    ApplyGeometry();
}

void MxSlide::setWidth(int twips)
{
    Move(m_Left, m_top, twips, m_Height);
}

void MxSlide::setHeight(int twips)
{
    Move(m_Left, m_top, m_Width, twips);
}

void MxSlide::ApplyGeometry()
{
    using platform::ScreenMetrics;
    setGeometry(ScreenMetrics::TwipsToPixels(m_Left), ScreenMetrics::TwipsToPixels(m_top),
                ScreenMetrics::TwipsToPixels(m_Width), ScreenMetrics::TwipsToPixels(m_Height));
}

void MxSlide::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Equal pixel sizes mean that the resize came from ApplyGeometry, and the exact twips are
    // kept. Converting back would lose them: at 15 twips a pixel, 1000 twips become 66 or 67
    // pixels, which would return as 990 or 1005.
    if (width() != platform::ScreenMetrics::TwipsToPixels(m_Width)
        || height() != platform::ScreenMetrics::TwipsToPixels(m_Height)) {
        // Sized by its owner in pixels.
        m_Width = platform::ScreenMetrics::PixelsToTwips(width());
        m_Height = platform::ScreenMetrics::PixelsToTwips(height());
    }
    pgsBack->Move(0, 0, m_Width, m_Height);
    fxiBackg->Move(0, 0, m_Width, m_Height);
}

// --- Show -------------------------------------------------------------------------

void MxSlide::Show(const std::shared_ptr<model::classPlyDocument>& slide, bool playEffects, bool playSounds,
                   float scaling)
{
    if (!slide)
        return;
    QPointer<MxSlide> self(this);
    // Each Show takes a new number. A run that finds the number changed after events were handled
    // has been replaced from inside one of its own waits, and returns without touching shared
    // state again; m_Busy then belongs to the newer run.
    const quint64 run = ++m_showRun;
    // An older run's wait further down the stack is told to end; it sees the changed number once
    // this call has returned to it.
    Wake();
    // A run left behind by one started inside its waits, or a stage gone.
    const auto leftBehind = [&] { return !self || m_showRun != run; };
    const common::StageVariant& variant = common::App().variant().stage;

    const model::classDragDropProp& settings = slide->DragDropProp();
    if (settings.AllowQuestion()) {
        // The questionnaire splits the line at "|".
        QString description = settings.QstDescription();
        description.replace(QLatin1Char('|'), QLatin1Char('/'));
        // Four parts divided by "|": the 1 for a question, its description and the two scores. The
        // description "A|B" with scores 10 and 0 gives "1|A/B|10|0"; without the replacement it
        // would split into five parts.
        m_QuestionData = QStringLiteral("1|") + description + QLatin1Char('|') + QString::number(settings.QstScoreTrue())
                         + QLatin1Char('|') + QString::number(settings.QstScoreFalse());
    } else {
        m_QuestionData = QStringLiteral("0");
    }
    m_Busy = true;
    m_Abort = false;
    m_media->setHoverIndex(-1);
    // Taken before a wait can change the pointer; ObjectDelay puts this state back after a wait
    // for a click.
    m_keptPointer = platform::SavedScreenPointer();
    m_slide = slide;
    m_drag->Clear();
    // Stands for no background shown yet in this run. ShowBackgroundObject sets the real value and
    // NeedsRenderBeforeNext reads it.
    m_backgroundAutosize = -1;

    // Off until RenderComposition runs. The tests of Composition() in the loop below use this to
    // tell whether the slide has been rendered yet in this run.
    pgsBack->setComposition(false);
    fxiBackg->setComposed(false);
    if (variant.windowObjects) {
        ShowTextFields(false, playEffects, -1);
        ShowButtons(playEffects, -1);
    }

    // The slide's own list may change while the stage waits.
    const std::vector<std::shared_ptr<SlideObject>> objects = slide->Doc();
    const int count = int(objects.size());
    bool aborted = false;
    // i counts from 1: objects[i - 1] is the current object, objects[i - 2] the one before it and
    // objects[i] the next. The copied list also holds a share in the objects, which keeps them
    // alive through the waits even if the slide lets them go.
    for (int i = 1; i <= count; ++i) {
        const std::shared_ptr<SlideObject>& object = objects[size_t(i - 1)];
        if (variant.raiseStatus) {
            // Percent done, rounded down: three objects give 33, 66 and 100. A receiver of the
            // signal may start another slide or delete the stage, hence the check that follows.
            emit Status(int(std::floor(double(i) / count * 100.0)));
            if (leftBehind())
                return;
        }
        // Filled but kept hidden; BringIntoView reveals it after its sound has started. The
        // background ignores the hidden argument and is shown within this call. The order i - 1
        // stacks later objects above earlier ones.
        ShowObj(object, true, true, playEffects, scaling, i - 1);
        if (leftBehind())
            return;
        if (m_Abort) {
            aborted = true;
            break;
        }
        // A click made before this point does not count for this object's wait; one made while its
        // effect plays does.
        m_ButtonMouseClicked = false;
        const model::classFXSound& sound = object->FXSound();
        // Channel 0 stands for no sound playing, and ObjectDelay then skips the wait for the
        // sound's end. It stays 0 when sounds are off, the object names no file, there is no
        // engine or MayOpen refuses the path.
        qint16 channel = 0;
        if (playSounds && !sound.SndFile().isEmpty() && m_MxSound
            && DocumentFiles::MayOpen(SlideContent::FilePath(sound.SndFile(), m_FileFolder), m_FileFolder))
            channel = m_MxSound->PlayObjectSound(sound.SndFile(), sound.Volume(), float(sound.Frequency()), sound.Pan());
        // Starts with the third object, which hides objects[1]. For i = 2 the one before would be
        // objects[0], the place of the background, and that has to stay.
        if (i >= 3 && playEffects && sound.HidePrevObj())
            HideObject(*objects[size_t(i - 2)]);
        if (!BringIntoView(object, playEffects, scaling) || leftBehind())
            return;
        // Starts the video only if the slide is already composed. Otherwise RenderComposition
        // starts it, together with the other videos gathered so far, so that a video is not
        // started twice.
        if (object->ObjType() == SlideObject::KindVideo && pgsBack->Composition() && playEffects) {
            m_media->PlayVideoObject(static_cast<model::classMxObjVideo&>(*object), false);
            if (leftBehind())
                return;
        }
        // The first rendering is put off until the last object, or until the next one has to be
        // seen arriving. Without effects only the last object brings it about, and the slide
        // appears in one piece.
        if (!pgsBack->Composition() && (i == count || (playEffects && NeedsRenderBeforeNext(objects, i)))) {
            if (!RenderComposition(objects, i, playEffects) || leftBehind())
                return;
        }
        if (!ObjectDelay(*object, playEffects, playSounds, channel) || leftBehind())
            return;
    }
    // A stage told to stop is being cleared or left: nothing more comes into view.
    if (playEffects && variant.windowObjects && !aborted) {
        if (!RevealButtons(count) || leftBehind())
            return;
    }
    m_Busy = false;
}

// Tells whether the objects gathered so far must be on view before the next one comes: because the
// next has an effect or a motion that plays over them, or because the current object holds the run
// with a delay. i counts from 1, so objects[i] is the next object, and there is none after the
// last.
bool MxSlide::NeedsRenderBeforeNext(const std::vector<std::shared_ptr<SlideObject>>& objects, int i) const
{
    // What the background picture shows, which a missing picture turns into
    // its colour.
    if (m_backgroundAutosize == 4 || m_backgroundAutosize == 5)
        return true;
    if (i < int(objects.size())) {
        const SlideObject& next = *objects[size_t(i)];
        const model::classFxEffect& e = next.FxEffect();
        if (e.DMode() > 0 || e.TEffect() > 0 || e.MEffect() > 0)
            return true;
        switch (next.ObjType()) {
        case SlideObject::KindMovingText:
            if (static_cast<const model::classMxObjText&>(next).MoveEffect().MoveMode() != 0)
                return true;
            break;
        case SlideObject::KindAnimation:
            return true;
        case SlideObject::KindRotatingText:
            if (static_cast<const model::classMxObjText&>(next).MoveEffect().RotationMode() == 1)
                return true;
            break;
        default:
            break;
        }
    }
    return objects[size_t(i - 1)]->FXSound().Delay() != 0;
}

// Puts the backdrop on view with what has been gathered and starts its composition, then starts
// the gathered videos. last counts from 1. It returns false just when the stage was destroyed
// while events were handled; the caller must then leave without using a member.
bool MxSlide::RenderComposition(const std::vector<std::shared_ptr<SlideObject>>& objects, int last, bool playEffects)
{
    QPointer<MxSlide> self(this);
    // A background whose effect is still armed comes into view with its
    // effect, never first with the look the effect brings in.
    const bool armed = pgsBack->isHidden() && !fxiBackg->isHidden() && fxiBackg->FXEnabled();
    if (armed)
        fxiBackg->setVisible(false);
    pgsBack->setVisible(true);
    platform::DoEvents();
    if (!self)
        return false;
    // The background takes its part first, so that the composition that
    // starts already holds its look and its repaint composes nothing again.
    fxiBackg->setComposed(true);
    pgsBack->setComposition(true);
    // A background effect armed while the backdrop was hidden plays now.
    if (armed)
        fxiBackg->setVisible(true);
    else
        fxiBackg->Paint();
    platform::DoEvents();
    if (!self)
        return false;
    if (playEffects && fxiBackg->FillMode() == 8 && fxiBackg->FillEnabled()) {
        // Out of the composition before its picture becomes the base, so
        // that the base is composed with what lies over it once, and hiding
        // the background changes nothing in it.
        const bool plain = pgsBack->BackColor() == fxiBackg->FillColor1();
        // Must be taken before the background leaves the composition on the next line, or the
        // picture would lack it. When the fill has the backdrop's own colour, that colour alone
        // serves as the base and no picture is copied.
        const QImage composed = plain ? QImage() : pgsBack->hDib();
        fxiBackg->setComposed(false);
        if (plain)
            pgsBack->setBackColor(fxiBackg->FillColor1());
        else
            pgsBack->sethDib(composed);
        platform::DoEvents();
        if (!self)
            return false;
        fxiBackg->setVisible(false);
        fxiBackg->setComposed(true);
        // Its look is in the backdrop's picture now: the control keeps none.
        fxiBackg->ForgetLook();
    }
    if (!playEffects)
        return true;
    // Catches up on the videos that Show passed over while nothing was composed, up to and
    // including object number last. It begins at 2 because the first place belongs to the
    // background.
    for (int i = 2; i <= last && i <= int(objects.size()); ++i) {
        const std::shared_ptr<SlideObject>& object = objects[size_t(i - 1)];
        if (object->ObjType() == SlideObject::KindVideo) {
            m_media->PlayVideoObject(static_cast<model::classMxObjVideo&>(*object), false);
            if (!self)
                return false;
        }
    }
    // Show put the text fields up without input boxes at its start; now that the slide is on view,
    // they are shown again with them.
    if (common::App().variant().stage.windowObjects)
        ShowTextFields(true, true, -1);
    return true;
}

// Shows a filled object in the way its kind asks: rotating and moving texts play their motion, an
// animation goes to m_media, and the others are made visible. False tells the caller to leave: the
// stage is gone, or m_media returned false for an animation.
bool MxSlide::BringIntoView(const std::shared_ptr<SlideObject>& object, bool playEffects, float scaling)
{
    QPointer<MxSlide> self(this);
    switch (object->ObjType()) {
    case SlideObject::KindRotatingText: {
        auto& text = static_cast<model::classMxObjText&>(*object);
        if (auto* viewer = FindElement(fxrRotatText, RotatingTexts, text.Index()))
            text.MoveEffect().PlayRotation(*viewer, playEffects, scaling);
        break;
    }
    case SlideObject::KindMovingText: {
        auto& text = static_cast<model::classMxObjText&>(*object);
        if (auto* viewer = FindElement(fxtMovingText, MovingTexts, text.Index()))
            text.MoveEffect().PlayMovement(*viewer, playEffects, scaling);
        break;
    }
    case SlideObject::KindAnimation:
        return m_media->PlayAnimationObject(static_cast<model::classMxObjAnimation&>(*object), playEffects, false,
                                            scaling);
    case SlideObject::KindUnset:
        return true;
    default: {
        QWidget* viewer = nullptr;
        if (object->ObjType() == SlideObject::KindBackground)
            viewer = fxiBackg;
        else if (object->ObjType() == SlideObject::KindPicture)
            viewer = FindElement(fxiImage, Images, object->Index());
        else if (object->ObjType() == SlideObject::KindShape || object->ObjType() == SlideObject::KindLine)
            viewer = FindElement(fxsShape, Shapes, object->Index());
        else if (object->ObjType() == SlideObject::KindText)
            viewer = FindElement(fxtText, Texts, object->Index());
        else if (object->ObjType() == SlideObject::KindVideo)
            viewer = FindElement(fxiVideo, Videos, object->Index());
        // isHidden reports the element's own flag, while isVisible would also be false for a shown
        // element on a hidden backdrop. What is already shown, such as the background after
        // ShowObj, is left as it stands. An object without a control gives a null viewer, which
        // the cast passes on as null.
        if (auto* element = qobject_cast<FxControl*>(viewer); element && element->isHidden()) {
            // An effect starts over the picture as it stands: the backdrop
            // catches up with the objects that moved first.
            if (playEffects && pgsBack->Composition() && SlideContent::HasEntranceEffect(*object)) {
                platform::DoEvents();
                if (!self)
                    return false;
            }
            Reveal(*element);
            if (!self)
                return false;
        }
        // Lets the element be painted before Show goes on to the object's delay.
        platform::DoEvents();
        break;
    }
    }
    return self != nullptr;
}

void MxSlide::HideObject(const SlideObject& object)
{
    const int index = object.Index();
    switch (object.ObjType()) {
    case SlideObject::KindBackground:
        fxiBackg->setVisible(false);
        break;
    case SlideObject::KindPicture:
        if (auto* e = FindElement(fxiImage, Images, index))
            e->setVisible(false);
        break;
    case SlideObject::KindShape:
    case SlideObject::KindLine:
        if (auto* e = FindElement(fxsShape, Shapes, index))
            e->setVisible(false);
        break;
    case SlideObject::KindText:
        if (auto* e = FindElement(fxtText, Texts, index))
            e->setVisible(false);
        break;
    case SlideObject::KindRotatingText:
        if (auto* e = FindElement(fxrRotatText, RotatingTexts, index))
            e->setVisible(false);
        break;
    case SlideObject::KindMovingText:
        if (auto* e = FindElement(fxtMovingText, MovingTexts, index))
            e->setVisible(false);
        break;
    case SlideObject::KindAnimation: {
        // The label and the button of an animation share one number, so the label found by its tag
        // leads to the button as well.
        const int n = FindNumber(fxtAnimation, Animations, index);
        if (n < 0)
            break;
        if (auto* button = rivAnimation(n)) {
            button->setRunning(false);
            button->setVisible(false);
        }
        fxtAnimation(n)->setVisible(false);
        break;
    }
    case SlideObject::KindVideo:
        // Players are numbered by the object's index itself, unlike the fxiVideo pictures, which
        // are looked up by tag.
        if (auto* player = fxvVideo(index)) {
            m_media->StopPlayer(*player, index);
            player->setVisible(false);
        }
        if (auto* e = FindElement(fxiVideo, Videos, index))
            e->setVisible(false);
        break;
    default:
        break;
    }
}

// Holds the run after an object. A positive delay counts tenths of a second, so 25 waits 2500 ms;
// the named constants wait for the sound's end, a click or the video's end. A wait without
// effects, or for a sound that is not playing, is skipped. It returns false just when the stage is
// gone.
bool MxSlide::ObjectDelay(const SlideObject& object, bool playEffects, bool playSounds, qint16 channel)
{
    const model::classFXSound& sound = object.FXSound();
    const qint16 delay = sound.Delay();
    if (delay > 0) {
        if (!playEffects)
            return true;
        // The test never ends this wait by itself; the time due does, or an abort or a newer Show.
        return WaitUntil([] { return false; }, platform::MonotonicMilliseconds() + qint64(delay) * 100);
    }
    if (delay == model::classFXSound::kWaitSoundEnd && !sound.SndFile().isEmpty()) {
        if (!playSounds || channel == 0)
            return true;
        const QString file = sound.SndFile();
        // The engine can be destroyed during the wait, and the null pointer then ends it. The
        // lambda has its own copies, so it relies neither on the object nor on the stage.
        QPointer<MxSound> engine = m_MxSound;
        return WaitUntil([engine, file, channel] { return !engine || !engine->Playing(file, channel); });
    }
    if (delay == model::classFXSound::kWaitMouseClick) {
        if (!playEffects)
            return true;
        // The kept pointer comes back however the wait ends, the stage gone too.
        struct PutBack
        {
            platform::ScreenPointerState state;
            ~PutBack() { platform::RestoreScreenPointer(state); }
        } putBack{m_keptPointer};
        platform::SetScreenPointer(WaitClickPicture());
        // WaitUntil looks at its guard before it calls the test, so this is not used once the
        // stage is gone.
        return WaitUntil([this] { return m_ButtonMouseClicked; });
    }
    if (delay == model::classFXSound::kWaitVideoEnd) {
        if (!playEffects)
            return true;
        // Cleared first, so that an earlier video's end does not finish this wait. A video that
        // ended before the wait began is caught by the second test, which finds none playing.
        m_videoEnded = false;
        // No video to wait for: none plays, or its player failed.
        return WaitUntil([this] { return m_videoEnded || !m_media->AnyVideoPlaying(); });
    }
    return true;
}

bool MxSlide::RevealButtons(int objectCount)
{
    if (!m_Buttons)
        return true;
    QPointer<MxSlide> self(this);
    // A copy, because events handled while a button comes into view may change the collection
    // during the loop.
    const model::MxButtonCollection buttons = *m_Buttons;
    for (const std::shared_ptr<model::classMxButton>& button : buttons) {
        auto* shape = qobject_cast<platform::fx::FxShape*>(button->Viewer());
        // A button that has no viewer, or one that is not an FxShape, has nothing to reveal here.
        if (!shape)
            continue;
        pgsBack->setComposition(false);
        // A button with an effect gets the backdrop's picture brought up to date first, as its
        // effect plays over that picture, and the events handled afterwards let it be seen. The
        // other buttons are simply switched on.
        if (std::as_const(*button).FxEffect()->MEffect() > 0) {
            pgsBack->UpdatePicture();
            shape->setVisible(true);
            platform::DoEvents();
            if (!self)
                return false;
        } else {
            shape->setVisible(true);
        }
    }
    // A button shown above leaves the composition off, so the backdrop is brought up to date here,
    // once for all the buttons.
    if (!pgsBack->Composition()) {
        if (objectCount > 2)
            pgsBack->UpdatePicture();
        else
            pgsBack->Redraw();
    }
    return true;
}

// Handles events until done answers true, the time due is reached, the stage is told to stop or
// another Show begins. due is a time on the monotonic clock; a negative one sets no limit. It
// returns false just when the stage was destroyed, so after true the caller still has to check
// whether its run is the current one.
bool MxSlide::WaitUntil(const std::function<bool()>& done, qint64 due)
{
    QPointer<MxSlide> self(this);
    // A share of its own in the flag: the destructor sets it and the wait below still reads it
    // when the stage's members are gone.
    const std::shared_ptr<bool> wake = m_wake;
    const quint64 run = m_showRun;
    for (;;) {
        if (!self)
            return false;
        // A slide shown meanwhile has the stage now.
        if (m_Abort || m_showRun != run || done())
            return true;
        const qint64 now = platform::MonotonicMilliseconds();
        if (due >= 0 && now >= due)
            return true;
        *wake = false;
        // At most 10 ms and no longer than the time left: with due 4 ms away the slice is 4. It
        // cannot reach 0, because a time already due has returned above.
        const qint64 slice = due >= 0 ? std::min<qint64>(10, due - now) : 10;
        platform::WaitMilliseconds(int(slice), wake.get());
    }
}

// --- ShowObj ------------------------------------------------------------------------

int MxSlide::InUseTotal() const
{
    return std::accumulate(m_inUse.begin(), m_inUse.end(), 0);
}

// Finds the control that already shows the object by its tag, or takes the next one. Controls 0 to
// count - 1 are in use, so with 2 in use and no match, control 2 is taken, tagged with the
// object's index, and the count becomes 3. If loading fails, the result is empty and the count
// stays as it was.
template<class W>
MxSlide::Taken<W> MxSlide::TakeElement(platform::ControlArray<W>& set, ViewerSet counted, int index)
{
    int& count = m_inUse[counted];
    for (int n = 0; n < count; ++n) {
        W* element = set.Item(n);
        if (element && element->Tag().toInt() == index)
            return {element, n};
    }
    W* element = common::Utility::LoadControl(set, count);
    if (!element)
        return {};
    element->setTag(QString::number(index));
    return {element, count++};
}

// Searches just the controls in use, so a tag left on a control by an earlier slide does not
// match. -1 means that no control shows the object.
template<class W>
int MxSlide::FindNumber(const platform::ControlArray<W>& set, ViewerSet counted, int index) const
{
    for (int n = 0; n < m_inUse[counted]; ++n) {
        W* element = set.Item(n);
        if (element && element->Tag().toInt() == index)
            return n;
    }
    return -1;
}

template<class W>
W* MxSlide::FindElement(const platform::ControlArray<W>& set, ViewerSet counted, int index) const
{
    const int n = FindNumber(set, counted, index);
    return n < 0 ? nullptr : set.Item(n);
}

void MxSlide::ShowObj(const std::shared_ptr<model::ModelObject>& object, bool hidden, bool setOrder, bool playEffects,
                      float scaling, std::optional<int> order)
{
    // A null pointer fails the cast too, so it is reported and left out in the same way as an
    // object of another type.
    const auto slideObject = std::dynamic_pointer_cast<SlideObject>(object);
    if (!slideObject) {
        common::Utility::ReportError(QStringLiteral("MxSlide.ShowObj: oggetto non valido"), false);
        return;
    }
    // Without a given order the object goes above those counted so far: with 3 controls in use it
    // gets level 4. The background has no count of its own and stays at level 0.
    const int drawOrder = order ? *order : InUseTotal() + 1;
    QPointer<MxSlide> self(this);
    // Kept and put back rather than cleared, because Show calls this in the middle of its own busy
    // run.
    const bool keptBusy = m_Busy;
    m_Busy = true;
    switch (slideObject->ObjType()) {
    case SlideObject::KindBackground:
        ShowBackgroundObject(static_cast<model::classMxObjBackg&>(*slideObject), playEffects, scaling);
        break;
    case SlideObject::KindAnimation:
        ShowAnimationObject(static_cast<model::classMxObjAnimation&>(*slideObject), hidden, setOrder, playEffects,
                            scaling, drawOrder);
        break;
    case SlideObject::KindPicture:
    case SlideObject::KindShape:
    case SlideObject::KindLine:
    case SlideObject::KindText:
    case SlideObject::KindRotatingText:
    case SlideObject::KindMovingText:
    case SlideObject::KindVideo:
        ShowKindObject(slideObject, hidden, setOrder, playEffects, scaling, drawOrder);
        break;
    default:
        break;
    }
    if (self)
        m_Busy = keptBusy;
}

// Has to run before the control is shown, since an enabled effect plays when the control becomes
// visible. Controls are used again for other objects, so settings that would linger have to be
// overwritten here.
void MxSlide::ApplyEffect(const SlideObject& object, FxControl& element, bool playEffects)
{
    const model::classFxEffect& e = object.FxEffect();
    FxControl& c = element;
    // A background of a colour or gradient brings its fill in with its effect.
    if (const auto* background = dynamic_cast<const model::classMxObjBackg*>(&object);
        background && background->Autosize() >= 4) {
        // These three values last only without EffectMoreEnabled; with it, the record's own T
        // values replace them below.
        c.setTEffect(e.MEffect());
        c.setTGrain(e.MGrain());
        c.setTDelay(e.MDelay());
    }
    c.setMEffect(e.MEffect());
    c.setMGrain(e.MGrain());
    c.setMDelay(e.MDelay());
    if (e.EffectMoreEnabled()) {
        c.setDMode(e.DMode());
        c.setDEffect1(e.DEffect1());
        c.setDEffect2(e.DEffect2());
        c.setDEffect3(e.DEffect3());
        c.setTEnabled(e.TEffect() != 0);
        c.setTEffect(e.TEffect());
        c.setTGrain(e.TGrain());
        c.setTDelay(e.TDelay());
        // With style 0 the first gradient colour serves alone, as the plain back colour.
        if (e.TStyle() != 0) {
            c.setTGColor1(e.TGColor1());
            c.setTGColor2(e.TGColor2());
            c.setTGSteps(e.TGSteps());
            c.setTGStyle(e.TGStyle());
        } else {
            c.setTBackColor(e.TGColor1());
        }
        c.setTStyle(e.TStyle());
        c.setWand(e.WandEnabled());
        // A record with a width of 0 or less still gets a wand 1 wide.
        c.setWandWidth(e.WandWidth() > 0 ? e.WandWidth() : 1);
        c.setWandColor(e.WandColor());
    } else {
        c.setDMode(0);
        c.setTEnabled(false);
        c.setWand(false);
        // A control used for another object before starts from what lies
        // under it, not from that object's background.
        c.setTStyle(0);
        c.setTBackColor(-1);
    }
    // Effect 0 would pace a run in which nothing changes.
    c.setFXEnabled(playEffects && SlideContent::HasEntranceEffect(object));
}

void MxSlide::ShowBackgroundObject(model::classMxObjBackg& background, bool playEffects, float scaling)
{
    // The composition is off while the background's look and size change step by step. If it was
    // on, it comes back below with a single Redraw.
    const bool composing = pgsBack->Composition();
    pgsBack->setComposition(false);
    if (playEffects && !composing && pgsBack->isVisible() && fxiBackg->isVisible()
        && SlideContent::HasEntranceEffect(background)) {
        // Drawn over the slide on the screen: its picture stays as the
        // backdrop's base, and what lies under the background, while the
        // background takes its new look hidden; its effect then brings that
        // look in over the picture.
        pgsBack->sethDib(pgsBack->grab().toImage());
        fxiBackg->setVisible(false);
    }
    ApplyEffect(background, *fxiBackg, playEffects);
    m_backgroundAutosize = SlideContent::SetBackgroundContent(background, *fxiBackg, m_FileFolder);
    // The background gives the stage its size: a width of 9600 at scaling 0.5 makes it 4800 twips
    // wide.
    setWidth(Twips(background.Width(), scaling));
    setHeight(Twips(background.Height(), scaling));
    // Done here as well as in resizeEvent, because Qt holds the resize event of a hidden widget
    // back until it is shown, and the same size again brings no event.
    pgsBack->Move(0, 0, m_Width, m_Height);
    fxiBackg->Move(0, 0, m_Width, m_Height);
    if (composing) {
        pgsBack->setComposition(true);
        pgsBack->Redraw();
    }
    fxiBackg->setZLevel(0);
    if (fxiBackg->isHidden() && pgsBack->isHidden() && fxiBackg->FXEnabled()) {
        // Not seen yet: the effect plays when the composition first renders.
        fxiBackg->setFXEnabled(false);
        // With the effect off this only sets the visible flag. Switched on again, the effect stays
        // armed, and RenderComposition looks for just this state: backdrop hidden, background
        // shown, FXEnabled true.
        fxiBackg->setVisible(true);
        fxiBackg->setFXEnabled(true);
    } else {
        fxiBackg->setVisible(true);
    }
    RestackObjects();
}

// The common path of the kinds drawn by a single FX control: take a control, fill it under lock,
// set its drag state, place it, stack it and, unless hidden is asked for, show it. Without a
// control the object is left out silently.
void MxSlide::ShowKindObject(const std::shared_ptr<SlideObject>& object, bool hidden, bool setOrder, bool playEffects,
                             float scaling, int order)
{
    namespace fx = platform::fx;
    QPointer<MxSlide> self(this);
    const int index = object->Index();
    FxControl* element = nullptr;
    int number = -1;
    // One generic lambda serves sets of different control types. The element is kept as the common
    // FxControl, and the kind tells the second switch what to cast it back to, so both switches
    // must agree.
    const auto take = [&](auto& set, ViewerSet counted) {
        auto taken = TakeElement(set, counted, index);
        element = taken.element;
        number = taken.number;
    };
    const qint32 kind = object->ObjType();
    switch (kind) {
    case SlideObject::KindPicture: take(fxiImage, Images); break;
    case SlideObject::KindShape: case SlideObject::KindLine: take(fxsShape, Shapes); break;
    case SlideObject::KindText: take(fxtText, Texts); break;
    case SlideObject::KindRotatingText: take(fxrRotatText, RotatingTexts); break;
    case SlideObject::KindMovingText: take(fxtMovingText, MovingTexts); break;
    case SlideObject::KindVideo: take(fxiVideo, Videos); break;
    default: return;
    }
    if (!element)
        return;

    element->Lock();
    switch (kind) {
    case SlideObject::KindPicture: {
        auto& image = static_cast<model::classMxObjImage&>(*object);
        SlideContent::ApplyBorder(image.FxBorder(), *element, scaling);
        ApplyEffect(image, *element, playEffects);
        SlideContent::SetImageContent(image, static_cast<fx::FxPicture&>(*element), m_FileFolder);
        break;
    }
    case SlideObject::KindShape:
    case SlideObject::KindLine: {
        auto& shape = static_cast<model::classMxObjShape&>(*object);
        ApplyEffect(shape, *element, playEffects);
        SlideContent::SetShapeContent(shape, static_cast<fx::FxShape&>(*element), scaling, m_FileFolder);
        break;
    }
    case SlideObject::KindText:
    case SlideObject::KindRotatingText:
    case SlideObject::KindMovingText: {
        auto& text = static_cast<model::classMxObjText&>(*object);
        SlideContent::ApplyBorder(text.FxBorder(), *element, scaling);
        ApplyEffect(text, *element, playEffects);
        SlideContent::SetTextContent(text, *element, Country(), scaling, m_FileFolder);
        break;
    }
    case SlideObject::KindVideo: {
        auto& video = static_cast<model::classMxObjVideo&>(*object);
        SlideContent::ApplyBorder(video.FxBorder(), *element, scaling);
        ApplyEffect(video, *element, playEffects);
        SlideContent::SetVideoContent(video, static_cast<fx::FxPicture&>(*element), m_FileFolder);
        break;
    }
    default:
        break;
    }
    // The stage may have gone while the content was set. Its child element went with it, so there
    // is nothing left to unlock.
    if (!self)
        return;
    SetDragState(object, *element, KindKey(kind), number, playEffects, scaling);
    element->UnLock();
    // Comes after the content, because an object of natural size is measured from the picture just
    // loaded.
    PlaceObjectViewer(*object, *element, scaling);
    if (setOrder) {
        element->setZLevel(order);
        RestackObjects();
    }
    if (kind == SlideObject::KindMovingText)
        static_cast<model::classMxObjText&>(*object).MoveEffect().ResetMovement(static_cast<fx::FxLabel&>(*element),
                                                                                false, scaling);
    // Show asks for hidden and reveals the object later in BringIntoView; EffectPreview wants it
    // at once. An element already on view is repainted in place.
    if (!hidden) {
        if (element->isHidden())
            Reveal(*element);
        else
            element->Paint();
    } else if (kind == SlideObject::KindVideo && playEffects) {
        m_media->PlayVideoObject(static_cast<model::classMxObjVideo&>(*object), true);
    }
}

void MxSlide::ShowAnimationObject(model::classMxObjAnimation& animation, bool hidden, bool setOrder, bool playEffects,
                                  float scaling, int order)
{
    QPointer<MxSlide> self(this);
    const Taken<platform::fx::FxLabel> taken = TakeElement(fxtAnimation, Animations, animation.Index());
    if (!taken.element)
        return;
    // The button takes the label's number, not a count of its own; HideObject relies on the two
    // being equal.
    platform::backdrop::AnimatedButton* button = common::Utility::LoadControl(rivAnimation, taken.number);
    if (!button)
        return;
    // Guarded apart from the stage, since the label can vanish while the content is set even if
    // the stage remains.
    QPointer<platform::fx::FxLabel> label(taken.element);
    label->Lock();
    ApplyEffect(animation, *label, playEffects);
    const bool alive = SlideContent::SetAnimationContent(animation, *label, *button, scaling, m_FileFolder);
    if (!self || !label || !alive)
        return;
    // Animations take no part in dragging, so SetDragState is not called and the state it gives to
    // objects that are not draggable is set here.
    label->setMousePointer(0);
    label->setEnabled(false);
    label->UnLock();
    PlaceObjectViewer(animation, *label, scaling);
    if (setOrder) {
        label->setZLevel(order);
        // Label and button get the same level. The stable sort in RestackObjects then keeps them
        // in their order as children, and an object of another level cannot come between them.
        button->setDrawOrder(order);
        RestackObjects();
    }
    animation.MoveEffect().ResetMovement(*label, false, scaling);
    if (!hidden) {
        if (label->isHidden())
            Reveal(*label);
        else
            label->Paint();
    }
}

void MxSlide::SetDragState(const std::shared_ptr<SlideObject>& object, FxControl& element, const QString& key,
                           int number, bool playEffects, float scaling)
{
    model::classDragDrop* record = nullptr;
    if (auto* image = dynamic_cast<model::classMxObjImage*>(object.get()))
        record = &image->DragDrop();
    else if (auto* shape = dynamic_cast<model::classMxObjShape*>(object.get()))
        record = &shape->DragDrop();
    else if (auto* text = dynamic_cast<model::classMxObjText*>(object.get());
             text && object->ObjType() != SlideObject::KindMovingText)
        record = &text->DragDrop();
    // Dragging is on just when the slide plays at scaling 1, where the stage's twips equal the
    // slide's measures, and the object itself allows it. Moving texts have left record null above,
    // although they are text objects too.
    if (record && !key.isEmpty() && scaling == 1.0f && playEffects && record->DragObject()) {
        // The place to start from and the mark for a right position are set afresh at each
        // showing, so a slide shown again begins unsolved.
        record->setOriginalLeft(object->Left());
        record->setOriginalTop(object->top());
        record->setPositionIsCorrect(false);
        m_drag->Add(key + QString::number(number), object, *record);
        element.setMouseIcon(MoveObjPicture());
        element.setMousePointer(99);
        element.setEnabled(true);
    } else {
        // Clicks pass through to the stage.
        element.setMousePointer(0);
        element.setEnabled(false);
    }
}

void MxSlide::PlaceObjectViewer(SlideObject& object, FxControl& element, float scaling)
{
    const qint32 kind = object.ObjType();
    int width = object.Width();
    int height = object.Height();
    qint16 autosize = 0;
    if (kind == SlideObject::KindPicture)
        autosize = static_cast<model::classMxObjImage&>(object).Autosize();
    else if (kind == SlideObject::KindVideo)
        autosize = static_cast<model::classMxObjVideo&>(object).Autosize();
    if (autosize == 1) {
        // The picture's natural size, shrunk into the stage with its
        // proportions; the stage is the slide's size at any scale.
        const double roomWidth = double(pgsBack->Width()) / double(scaling);
        const double roomHeight = double(pgsBack->Height()) / double(scaling);
        double w = element.FXWidth();
        double h = element.FXHeight();
        if (w > 0 && h > 0) {
            // Height first, then width, in slide units. With room for 9600 by 7200, a picture of
            // 16000 by 8000 first becomes 14400 by 7200 and then 9600 by 4800. The second step
            // only shrinks, so the height still fits afterwards.
            if (h > roomHeight) {
                w = w * roomHeight / h;
                h = roomHeight;
            }
            if (w > roomWidth) {
                h = h * roomWidth / w;
                w = roomWidth;
            }
            width = int(platform::RoundHalfEven(w));
            height = int(platform::RoundHalfEven(h));
            // Only at scaling 1 does the measured size go into the object itself. Its autosize
            // turns from 1 to 2 there, so later showings use the stored size and do not measure
            // again. At another scaling the object stays unchanged and is measured each time.
            if (scaling == 1.0f) {
                object.setWidth(width);
                object.setHeight(height);
                if (kind == SlideObject::KindPicture)
                    static_cast<model::classMxObjImage&>(object).setAutosize(2);
                else
                    static_cast<model::classMxObjVideo&>(object).setAutosize(2);
            }
        } else {
            // No picture to measure: a size of its own, never the slide's.
            width = height = 4000;
        }
        // The control gets 2 in either case, even where the object keeps its 1 because of the
        // scaling.
        element.setAutosize(2);
    }
    element.Move(Twips(object.Left(), scaling), Twips(object.top(), scaling), Twips(width, scaling),
                 Twips(height, scaling));
}

// On a hidden backdrop an effect would play unseen, so it is switched off and the object just
// stands there when the backdrop appears. The background is exempt: its effect waits for
// RenderComposition.
void MxSlide::Reveal(FxControl& element)
{
    if (pgsBack->isHidden() && &element != fxiBackg)
        SlideContent::SwitchEffectOff(element);
    element.setVisible(true);
}

void MxSlide::RestackObjects()
{
    // The FX controls order themselves by level; the animated buttons join
    // them by their drawing order.
    if (rivAnimation.Count() == 0)
        return;
    std::vector<std::pair<int, QWidget*>> levels;
    // Already in order when the objects stand last, above every other child,
    // by rising level: raising them again would leave the same stack and only
    // make a composing backdrop compose once per object.
    bool inOrder = true;
    // Qt lists child widgets from the bottom of the stack to the top, and raise() moves a widget
    // to the end of this list, so the list's order is the stacking order.
    for (QObject* child : pgsBack->children()) {
        const size_t before = levels.size();
        if (auto* control = qobject_cast<FxControl*>(child))
            levels.emplace_back(control->ZLevel(), control);
        else if (auto* button = qobject_cast<platform::backdrop::AnimatedButton*>(child))
            levels.emplace_back(button->DrawOrderValue(), button);
        // Nothing was added, so the child is of another sort. If it is a widget and follows an
        // object, it lies above that object and the order is broken; children that are not widgets
        // have no place in the stack. Among the objects, levels 0, 2, 1 fail at the third, while
        // equal neighbours pass.
        if (levels.size() == before)
            inOrder = inOrder && (levels.empty() || !child->isWidgetType());
        else if (before > 0 && levels[before - 1].first > levels[before].first)
            inOrder = false;
    }
    if (inOrder)
        return;
    // Stable, so objects of equal level keep their present order. Raising from the lowest level
    // upwards leaves the highest on top.
    std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& level : levels)
        level.second->raise();
}

// Finds the control for an object drawn since the last Clear, as the search covers just the
// controls in use. For an animation this is the label, not the button. A failure is reported and
// gives null, which the caller has to test for.
QWidget* MxSlide::GetObjViewer(const std::shared_ptr<model::ModelObject>& object)
{
    const auto slideObject = std::dynamic_pointer_cast<SlideObject>(object);
    if (!slideObject) {
        common::Utility::ReportError(QStringLiteral("MxSlide.GetObjViewer: oggetto non valido"), false);
        return nullptr;
    }
    const int index = slideObject->Index();
    QWidget* viewer = nullptr;
    switch (slideObject->ObjType()) {
    case SlideObject::KindBackground: return fxiBackg;
    case SlideObject::KindPicture: viewer = FindElement(fxiImage, Images, index); break;
    case SlideObject::KindShape: case SlideObject::KindLine: viewer = FindElement(fxsShape, Shapes, index); break;
    case SlideObject::KindText: viewer = FindElement(fxtText, Texts, index); break;
    case SlideObject::KindRotatingText: viewer = FindElement(fxrRotatText, RotatingTexts, index); break;
    case SlideObject::KindMovingText: viewer = FindElement(fxtMovingText, MovingTexts, index); break;
    case SlideObject::KindAnimation: viewer = FindElement(fxtAnimation, Animations, index); break;
    case SlideObject::KindVideo: viewer = FindElement(fxiVideo, Videos, index); break;
    default: break;
    }
    if (!viewer)
        common::Utility::ReportError(QStringLiteral("MxSlide.GetObjViewer: nessun controllo associato all'oggetto"),
                                     false);
    return viewer;
}

void MxSlide::EffectPreview(const std::shared_ptr<model::ModelObject>& object)
{
    QPointer<MxSlide> self(this);
    QWidget* viewer = GetObjViewer(object);
    if (!viewer)
        return;
    // Hidden first, with events handled, so that the effect starts from the slide without the
    // object and the control counts as hidden when ShowObj decides whether to reveal it.
    viewer->setVisible(false);
    platform::DoEvents();
    if (!self)
        return;
    // Not hidden, so the entrance effect plays within this call; setOrder is false, so the object
    // keeps its level.
    ShowObj(object, false, false, true, 1);
    if (!self)
        return;
    // A static cast is enough: GetObjViewer gives a viewer for nothing but a SlideObject.
    const auto slideObject = std::static_pointer_cast<SlideObject>(object);
    switch (slideObject->ObjType()) {
    case SlideObject::KindRotatingText:
        if (auto* rot = FindElement(fxrRotatText, RotatingTexts, slideObject->Index()))
            static_cast<model::classMxObjText&>(*slideObject).MoveEffect().PlayRotation(*rot, true, 1);
        break;
    case SlideObject::KindMovingText:
        if (auto* label = FindElement(fxtMovingText, MovingTexts, slideObject->Index()))
            static_cast<model::classMxObjText&>(*slideObject).MoveEffect().PlayMovement(*label, true, 1);
        break;
    case SlideObject::KindAnimation:
        m_media->PlayAnimationObject(static_cast<model::classMxObjAnimation&>(*slideObject), true, true, 1);
        break;
    default:
        break;
    }
}

// --- Clear and StopAll -------------------------------------------------------------

void MxSlide::Clear(bool hideBackground)
{
    // Every loaded element, whatever the counts say; nothing here may fail
    // the caller.
    const auto each = [](auto& set, const auto& action) {
        for (int n : set.Indexes()) {
            if (auto* element = set.Item(n)) {
                // Caught for each element, so that one failure does not leave the rest of the
                // slide on view.
                try {
                    action(*element, n);
                } catch (const platform::Error&) {
                }
            }
        }
    };
    const auto hide = [](QWidget& element, int) { element.setVisible(false); };
    // A hidden backdrop composes its emptied picture once, after every
    // object is hidden, instead of once for each of them.
    const bool recompose = hideBackground && pgsBack->Composition();
    if (hideBackground) {
        pgsBack->setVisible(false);
        pgsBack->setComposition(false);
        fxiBackg->setVisible(false);
    }
    // Clear changes neither m_Abort nor m_showRun, so a Show that is still waiting goes on unless
    // setAbort is called as well.
    m_slide.reset();
    m_drag->Clear();
    each(fxiImage, hide);
    each(fxsShape, hide);
    each(fxtText, hide);
    each(fxtMovingText, hide);
    each(fxrRotatText, hide);
    each(fxtAnimation, hide);
    each(fxiVideo, hide);
    each(fxsTextField, hide);
    each(rivAnimation, [](platform::backdrop::AnimatedButton& button, int) {
        button.setRunning(false);
        button.setVisible(false);
        button.Move(OutOfSight(), button.top());
    });
    each(fxsButton, [](platform::fx::FxShape& shape, int) {
        // A shape being pressed can hold the mouse grab, which sends the mouse's events to it
        // alone; it is given up before the shape is hidden.
        if (QWidget::mouseGrabber() == &shape)
            shape.releaseMouse();
        shape.setVisible(false);
        shape.setLeft(OutOfSight());
    });
    each(mxtTextField, [](mx3d::MxTextField& box, int) {
        box.setVisible(false);
        box.setLeft(OutOfSight());
    });
    each(fxvVideo, [this](platform::fx::FxVideo& player, int n) {
        player.setVisible(false);
        player.setLeft(OutOfSight());
        m_media->StopPlayer(player, n);
    });
    // The controls stay loaded. With the counts at 0, their old tags are no longer searched and
    // the next slide takes them again from number 0.
    m_inUse.fill(0);
    if (common::App().variant().stage.windowObjects)
        m_buttons->Forget();
    if (recompose)
        pgsBack->setComposition(true);
}

// Stops animations and videos and moves them out of sight, handling events after each step, so the
// stage may be gone at each check. Still objects and the in-use counts are left alone; those are
// Clear's work.
void MxSlide::StopAll()
{
    QPointer<MxSlide> self(this);
    for (int n : rivAnimation.Indexes()) {
        if (auto* button = rivAnimation(n)) {
            button->setRunning(false);
            button->Move(OutOfSight(), button->top());
        }
        platform::DoEvents();
        if (!self)
            return;
    }
    for (int n : fxvVideo.Indexes()) {
        if (auto* player = fxvVideo(n))
            m_media->StopPlayer(*player, n);
        platform::DoEvents();
        if (!self)
            return;
        // Asked for again rather than kept, because the events just handled may have unloaded the
        // player.
        if (auto* player = fxvVideo(n)) {
            player->setVisible(false);
            player->setLeft(OutOfSight());
        }
        platform::DoEvents();
        if (!self)
            return;
    }
}

// --- mouse and keys -------------------------------------------------------------------

void MxSlide::RaiseMouse(void (MxSlide::*signal)(int, int, double, double), QMouseEvent* event)
{
    const QPointF twips = event->position() * platform::ScreenMetrics::kTwipsPerPixel;
    // A move has no button of its own, so it reports the buttons held down; a press, or a release,
    // reports the one that changed.
    const Qt::MouseButtons buttons = event->type() == QEvent::MouseMove ? event->buttons() : Qt::MouseButtons(event->button());
    (this->*signal)(platform::imaging::ButtonCode(buttons), platform::imaging::ShiftCode(event->modifiers()), twips.x(), twips.y());
}

void MxSlide::mousePressEvent(QMouseEvent* event)
{
    RaiseMouse(&MxSlide::MouseDown, event);
}

void MxSlide::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_Busy)
        RaiseMouse(&MxSlide::MouseMove, event);
}

void MxSlide::mouseReleaseEvent(QMouseEvent* event)
{
    RaiseMouse(&MxSlide::MouseUp, event);
}

void MxSlide::mouseDoubleClickEvent(QMouseEvent*)
{
    emit DblClick();
}

void MxSlide::keyPressEvent(QKeyEvent* event)
{
    // A key press that a part ignores goes on to its parent as the same event, so the stage would
    // raise it twice: in eventFilter and here. The address alone does not settle it, since a later
    // event can lie at the same one; the time stamp and the key are compared too.
    if (m_seenKey.event == event && m_seenKey.timestamp == event->timestamp() && m_seenKey.key == event->key())
        return; // raised already by the part that had it first
    emit KeyDown(platform::imaging::KeyCode(*event), platform::imaging::ShiftCode(event->modifiers()));
}

bool MxSlide::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // The stage sees the keys before its parts.
        auto* key = static_cast<QKeyEvent*>(event);
        // A box and its children are both watched, so one press can pass through here more than
        // once on its way up.
        if (m_seenKey.event == event && m_seenKey.timestamp == key->timestamp() && m_seenKey.key == key->key())
            break;
        m_seenKey = {event, key->timestamp(), key->key()};
        emit KeyDown(platform::imaging::KeyCode(*key), platform::imaging::ShiftCode(key->modifiers()));
        break;
    }
    case QEvent::Enter:
    case QEvent::Leave:
        if (auto* button = qobject_cast<platform::backdrop::AnimatedButton*>(watched)) {
            const int number = button->property(StageMedia::kNumberProperty).toInt();
            if (event->type() == QEvent::Enter)
                m_media->PointerEnters(*button, number);
            else
                m_media->PointerLeaves(*button);
        }
        break;
    default:
        break;
    }
    // The base filter returns false, so the part still gets the event: the stage looks on and
    // takes nothing away.
    return QWidget::eventFilter(watched, event);
}

void MxSlide::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag with other data stays unaccepted, and Qt then sends no drop for it.
    if (event->mimeData()->hasFormat(kFavouriteButtonMime))
        event->acceptProposedAction();
}

void MxSlide::dropEvent(QDropEvent* event)
{
    bool ok = false;
    // The data is the button's number as decimal text. If it does not parse, ok turns false and
    // the drop is ignored without a signal.
    const int source = QString::fromLatin1(event->mimeData()->data(kFavouriteButtonMime)).toInt(&ok);
    if (!ok)
        return;
    event->acceptProposedAction();
    const QPointF twips = event->position() * platform::ScreenMetrics::kTwipsPerPixel;
    emit DragDrop(source, twips.x(), twips.y());
}

} // namespace runtime
