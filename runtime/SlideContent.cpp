/*
 * Copies the values of slide object records into FX controls and loads the pictures they name,
 * leaving a plain fill or an empty picture where loading fails. A file name is resolved by
 * FilePath, put to DocumentFiles::MayOpen and tested for existence before a control gets it. The
 * text functions build on each other: SetTextContent starts with SetTextCaption, and TextBoxSize
 * runs the same SetTextCaption on a temporary control, so that FitTextBox measures what the stage
 * draws. No state is kept here between calls. SetAnimationContent runs events between its frames
 * and therefore watches whether its controls still exist.
 */
#include "runtime/SlideContent.h"
#include "runtime/DocumentFiles.h"

#include "common/Utility.h"
#include "common/classCountry.h"
#include "model/FxShapeFont.h"
#include "model/classFxBorder.h"
#include "model/classFxEffect.h"
#include "model/classGradient.h"
#include "model/classMovement.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "platform/backdrop/AnimatedButton.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxRotText.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace runtime::SlideContent {

namespace {

using platform::fx::FxControl;

// Loads a picture file into the control; false (after the message) when it
// is missing or cannot be read.
bool LoadPicture(FxControl& control, const QString& name, const QString& folder, bool spaced)
{
    const QString path = FilePath(name, folder);
    // A refused path gives false with no message from here; the caller then shows the object
    // without its picture.
    if (!DocumentFiles::MayOpen(path, folder))
        return false;
    // Tested before loading so that a missing file gets its own plain message instead of a load
    // error with a number.
    if (!common::Utility::FileExists(path)) {
        MissingFileMessage(name);
        return false;
    }
    // setPictureFile throws platform::Error on a bad file. The error ends here as false, and
    // emptying the control is left to the caller, which knows what to show instead.
    try {
        control.setPictureFile(platform::HostPath(path));
        return true;
    } catch (const platform::Error& error) {
        LoadErrorMessage(name, error, spaced);
        return false;
    }
}

// The two switches go together: on where the control has to paint its own colour or gradient, off
// once a picture is loaded.
void SetFillSwitches(platform::fx::FxPicture& picture, bool on)
{
    picture.setFillEnabled(on);
    picture.setFillBehind(on);
}

} // namespace

// Cuts towards zero, so offsets to the left and to the right shrink alike: 7 at 0.5 gives 3 and -7
// gives -3. The product must fit an int, as the cast does not clamp it.
int Scaled(double value, float scaling)
{
    return int(std::trunc(value * double(scaling)));
}

QString FilePath(const QString& name, const QString& folder)
{
    return platform::AbsoluteSuitePath(name, folder);
}

void MissingFileMessage(const QString& name, bool fullStop)
{
    platform::MsgBox(QStringLiteral("Manca il file: ") + platform::ShownPath(name)
                         + (fullStop ? QStringLiteral(".") : QString()),
                     platform::MsgIcon::Exclamation);
}

// The text takes two lines. For error 481 with the description "Immagine non valida" the second
// reads "Errore 481 (Immagine non valida)."; spaced adds a blank after the opening bracket.
void LoadErrorMessage(const QString& name, const platform::Error& error, bool spaced)
{
    platform::MsgBox(QStringLiteral("Errore nel caricamento del file: ") + platform::ShownPath(name)
                         + QLatin1Char('.') + QChar(10)
                         + QStringLiteral("Errore ") + QString::number(error.number())
                         + (spaced ? QStringLiteral(" ( ") : QStringLiteral(" (")) + error.description()
                         + QStringLiteral(")."),
                     platform::MsgIcon::Exclamation);
}

// --- effect and border -----------------------------------------------------------

bool HasEntranceEffect(const model::SlideObject& object)
{
    // DMode and TEffect count only while EffectMoreEnabled is set, so values left in a
    // switched-off record do not make an effect. MEffect counts by itself.
    const model::classFxEffect& e = object.FxEffect();
    return e.MEffect() > 0 || (e.EffectMoreEnabled() && (e.DMode() > 0 || e.TEffect() > 0));
}

void ApplyBorder(const model::classFxBorder& border, FxControl& element, float scaling)
{
    // Keeps a band from vanishing in a small preview: a width of 1 at 0.5 is cut to 0 and raised
    // to 1. A width of 0 in the record becomes 1 too.
    const auto bandWidth = [scaling](int width) {
        const int w = Scaled(width, scaling);
        return w == 0 ? 1 : w;
    };
    FxControl& c = element;
    c.setBInnerColor1(border.InnerColor1());
    c.setBInnerColor2(border.InnerColor2());
    // Relief and gradient are given apart, so that each band shows what the
    // record says whatever the combination.
    c.setBInnerRelief(border.InnerStyle());
    c.setBInnerGrad(border.InnerGrad());
    c.setBInnerWidth(bandWidth(border.InnerWidth()));
    c.setBorderColor(border.BorderColor());
    // The middle border, unlike the bands, has no least width: 1 at 0.5 gives 0, and the style
    // then goes to 0 with it.
    const int width = Scaled(border.BorderWidth(), scaling);
    c.setBorderWidth(width);
    c.setBorderStyle(width != 0 ? 1 : 0);
    c.setBOuterColor1(border.OuterColor1());
    c.setBOuterColor2(border.OuterColor2());
    c.setBOuterRelief(border.OuterStyle());
    c.setBOuterGrad(border.OuterGrad());
    c.setBOuterWidth(bandWidth(border.OuterWidth()));
}

// --- content ------------------------------------------------------------------------

int SetBackgroundContent(const model::classMxObjBackg& background, platform::fx::FxPicture& picture,
                         const QString& folder)
{
    // A working copy: below 4 the background is a picture, 4 is its plain colour, 5 its gradient.
    // Each way of losing the picture sets the copy to 4, and the steps below and the result follow
    // it.
    int autosize = background.Autosize();
    const QString name = background.FileName();
    // What the control showed before goes first: a message about this slide
    // never stands over another slide's picture.
    SetFillSwitches(picture, true);
    picture.setPictureFile(QString());
    picture.setBackColor(background.BackColor());
    // The two tests stay apart because a refused file falls back to the colour silently, while a
    // missing one is reported first. An empty name passes both and brings no missing-file message.
    if (autosize < 4 && !name.isEmpty() && !DocumentFiles::MayOpen(FilePath(name, folder), folder)) {
        autosize = 4;
    } else if (autosize < 4 && !name.isEmpty() && !common::Utility::FileExists(FilePath(name, folder))) {
        MissingFileMessage(name, false);
        autosize = 4;
    }
    if (autosize < 4) {
        SetFillSwitches(picture, false);
        picture.setFillMode(0);
        // The control numbers its sizing differently: the record's 1 is handed over as 4, other
        // picture values go unchanged. That 4 is not the plain colour of the record; the local
        // autosize stays 1 and is what the caller gets back.
        picture.setAutosize(autosize == 1 ? 4 : autosize);
        try {
            picture.setPictureFile(platform::HostPath(FilePath(name, folder)));
        } catch (const platform::Error& error) {
            LoadErrorMessage(name, error);
            // Shown in its colour, as a background without its picture.
            SetFillSwitches(picture, true);
            autosize = 4;
        }
    }
    // Tested afresh instead of being an else of the picture branch, because a load that failed
    // there has just set 4 and gets its colour here.
    if (autosize == 4) {
        // Both ends of the gradient take the same colour, which gives an even fill through the
        // same fill mode 8 as a real gradient.
        picture.setFillColor1(background.BackColor());
        picture.setFillColor2(background.BackColor());
        picture.setFillGSteps(2);
        picture.setFillGStyle(2);
        picture.setFillMode(8);
    } else if (autosize == 5) {
        const model::classGradient& g = background.Gradient();
        picture.setFillMode(8);
        picture.setFillColor1(g.StartColor());
        picture.setFillColor2(g.EndColor());
        picture.setFillGSteps(g.Steps());
        picture.setFillGStyle(g.Style());
    }
    return autosize;
}

void SetImageContent(const model::classMxObjImage& image, platform::fx::FxPicture& element, const QString& folder)
{
    element.setAutosize(image.Autosize());
    // Quarter turns: one turn is the control's own, two mirror both ways.
    const int turns = ((image.ShowRotated() % 4) + 4) % 4;
    // In C++ the remainder keeps its sign, hence the added 4 above: -1 turn becomes 3, and 5
    // become 1. Three turns are then a half turn, made by the mirrors, and one quarter by the
    // control.
    const bool half = turns >= 2;
    // The comparison works as an exclusive or, so a mirror in the record and the one from the half
    // turn cancel out. With two turns, a flipped image is set not flipped, and one that is not
    // reversed is set reversed.
    element.setFlipped(image.ShowFlipped() != half);
    element.setReversed(image.ShowReversed() != half);
    element.setRotated(turns % 2 == 1);
    element.setTransparent(image.Transparent());
    element.setTransparentColor(image.TransparentColor());
    if (LoadPicture(element, image.FileName(), folder, false)) {
        SetFillSwitches(element, false);
        return;
    }
    // The control may still hold the picture of an earlier object, so it is emptied before the
    // fill is switched on.
    element.setPictureFile(QString());
    SetFillSwitches(element, true);
}

void SetShapeContent(const model::classMxObjShape& shape, platform::fx::FxShape& element, float scaling,
                     const QString& folder)
{
    platform::fx::FxShape& e = element;
    // The record's line kind is handed over as shape 0; the other numbers go unchanged.
    e.setShape(shape.Shape() == model::classMxObjShape::kLineShape ? 0 : shape.Shape());
    e.setBorderWidth(shape.BorderWidth());
    e.setBorderStyle(shape.BorderWidth() != 0 ? 1 : 0);
    e.setBorderColor(shape.BorderColor());
    // The two sides number the fill differently: 0 in the record is 2 in the control, and 1 is 0.
    // Other values leave the control's fill style as it was.
    if (shape.FillStyle() == 0)
        e.setFillStyle(2);
    else if (shape.FillStyle() == 1)
        e.setFillStyle(0);
    e.setSurroundColor(shape.SurroundColor());
    e.setBackColor(shape.BackColor());
    const model::classGradient& g = shape.Gradient();
    e.setGColor1(g.StartColor());
    e.setGColor2(g.EndColor());
    e.setGSteps(g.Steps());
    e.setGStyle(g.Style());
    e.setBackStyle(shape.BackStyle());
    // Asks the control for the style just set, so this has to follow setBackStyle. The picture
    // shows with style 5 alone.
    e.setPictureVisible(e.BackStyle() == 5);
    // An empty name ends the test before LoadPicture, so a shape without a picture brings no
    // message. Either way the old picture is removed, since the control may have shown another
    // shape.
    if (shape.PictureFile().isEmpty() || !LoadPicture(e, shape.PictureFile(), folder, false))
        e.setPicture(QImage());
    e.setShadowColor(shape.ShadowColor());
    e.setShadowDropX(Scaled(shape.ShadowDropX(), scaling));
    e.setShadowDropY(Scaled(shape.ShadowDropY(), scaling));
    e.setShadowStyle(shape.ShadowVisible() ? 1 : 0);
}

// TextBoxSize measures with this function too. A setting that changes the room the text takes
// belongs here and not in SetTextContent, or the measured box and the drawn text would no longer
// agree.
void SetTextCaption(const model::classMxObjText& text, FxControl& element, int country, float scaling)
{
    FxControl& e = element;
    const qint32 kind = text.ObjType();
    e.setCaption(common::classCountry::FilterText(text.Text(), country));
    e.setFontBold(text.FontBold());
    e.setFontItalic(text.FontItalic());
    model::SetShapeFontName(e, text.FontName().trimmed());
    e.setFontSize(double(text.FontSize()) * double(scaling));
    e.setFontStrikethru(text.FontStrikethru());
    e.setFontUnderline(text.FontUnderline());
    e.setForeColor(text.FontColor());
    e.setFont3D(text.Font3D());
    e.setFontDropX(Scaled(text.FontDropX(), scaling));
    e.setFontDropY(Scaled(text.FontDropY(), scaling));
    e.setFontOutlineColor(text.FontOutlineColor());
    // FontDropX serves twice, as the horizontal drop and as the block size, so a change to it in
    // the record moves both.
    e.setFontBlockSize(Scaled(text.FontDropX(), scaling));
    e.setFontShadowColor(text.FontShadowColor());
    e.setFontScale(text.FontScale());
    // Height and width of the font are rounded, halves to the even number, and not cut as Scaled
    // does: at 0.5 a height of 7 is 3.5 and gives 4, while 5 is 2.5 and gives 2.
    e.setFontHeight(int(platform::RoundHalfEven(text.FontHeight() * double(scaling))));
    e.setFontWidth(int(platform::RoundHalfEven(text.FontWidth() * double(scaling))));
    // Set here so that TextBoxSize measures a turned text at its starting angle as well.
    if (kind == model::SlideObject::KindRotatingText)
        e.setAngle(text.MoveEffect().RotStart());
    // A normal text's line wider than its box goes on in the next line, as
    // the text dialog's preview shows it; a turning or moving text keeps its
    // lines.
    e.setWrapsCaption(kind == model::SlideObject::KindText, 0);
    // For a moving text the control keeps the alignment, offsets, fill styles and gradients it
    // has; its picture and transparency are set by SetTextContent from the movement record.
    if (kind == model::SlideObject::KindText || kind == model::SlideObject::KindRotatingText) {
        e.setAlignment(text.Alignment());
        e.setTextX(Scaled(text.TextX(), scaling));
        e.setTextY(Scaled(text.TextY(), scaling));
        e.setForeStyle(text.ForeStyle());
        e.setBackStyle(text.BackStyle());
        e.setPictureVisible(text.BackStyle() == 5);
        e.setBackColor(text.BackColor());
        e.setFGColor1(text.ForeGrad().StartColor());
        e.setFGColor2(text.ForeGrad().EndColor());
        e.setFGSteps(text.ForeGrad().Steps());
        e.setFGStyle(text.ForeGrad().Style());
        e.setGColor1(text.BackGrad().StartColor());
        e.setGColor2(text.BackGrad().EndColor());
        e.setGSteps(text.BackGrad().Steps());
        e.setGStyle(text.BackGrad().Style());
    }
}

void SetTextContent(const model::classMxObjText& text, FxControl& element, int country, float scaling,
                    const QString& folder)
{
    FxControl& e = element;
    const qint32 kind = text.ObjType();
    SetTextCaption(text, e, country, scaling);
    // Normal and rotating texts name their picture in the text record, a moving text in its
    // movement. In each case a missing name or a failed load empties the control's picture.
    if (kind == model::SlideObject::KindText || kind == model::SlideObject::KindRotatingText) {
        if (text.PictureFile().isEmpty() || !LoadPicture(e, text.PictureFile(), folder, true))
            e.setPicture(QImage());
    } else if (kind == model::SlideObject::KindMovingText) {
        const model::classMovement& move = text.MoveEffect();
        if (move.PictureFile().isEmpty() || !LoadPicture(e, move.PictureFile(), folder, true))
            e.setPicture(QImage());
        e.setTransparent(move.TransparentEnabled());
        e.setTransparentColor(move.TransparentColor());
        // A scaled preview loads the picture, and so reports a missing file, but keeps it hidden.
        // The exact comparison holds for callers that pass 1 itself, which a float stores without
        // error.
        e.setPictureVisible(scaling == 1.0f && !move.PictureFile().isEmpty());
    }
}

// Sets a temporary control up as the stage would at full size and asks it for the room its caption
// takes. Nothing is shown, and the record is only read.
QSize TextBoxSize(const model::classMxObjText& text, int width)
{
    const bool rotating = text.ObjType() == model::SlideObject::KindRotatingText;
    std::unique_ptr<FxControl> control;
    if (rotating)
        control = std::make_unique<platform::fx::FxRotText>();
    else
        control = std::make_unique<platform::fx::FxLabel>();
    // The border takes part in the room needed. It is the same in every language, so once before
    // the loop is enough.
    ApplyBorder(text.FxBorder(), *control, 1.0f);
    // True for rotating texts only, which is what makes the static_cast below valid: the control
    // was then created as an FxRotText.
    const bool turning = rotating && text.MoveEffect().RotationMode() == 1;
    constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;
    // Language 0 shows the whole text, tags and all; each language its part.
    QSize room;
    // Starts from an invalid size of -1 by -1, which the first measure replaces. expandedTo takes
    // the larger width and the larger height separately: 100 by 40 and 80 by 60 give 100 by 60, a
    // box that holds both languages.
    for (int country = 0; country <= 5; ++country) {
        SetTextCaption(text, *control, country, 1.0f);
        if (turning)
            room = room.expandedTo(static_cast<platform::fx::FxRotText&>(*control).TurningCaptionRoom());
        else if (rotating || width <= 0)
            room = room.expandedTo(control->CaptionRoom());
        else
            room = room.expandedTo(control->CaptionRoomAt(width / kTpp));
    }
    // The controls measure in pixels and the records hold twips, so the result is turned back just
    // as a given width was divided on its way in.
    return QSize(room.width() * kTpp, room.height() * kTpp);
}

bool FitTextBox(model::classMxObjText& text, const QSize& slide)
{
    // The record takes width and height as qint16, so nothing above 32767 may reach the casts at
    // the end. An invalid slide size, the default, leaves this as the one limit.
    constexpr int kLargest = std::numeric_limits<qint16>::max();
    constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;
    const int widest = slide.isValid() ? std::min(slide.width(), kLargest) : kLargest;
    const int tallest = slide.isValid() ? std::min(slide.height(), kLargest) : kLargest;
    // A little room to spare: a scaled preview rounds its font to whole
    // pixels, which can make the text a few per cent wider than the scale.
    const auto spare = [](int needed, int least) { return needed + std::max(least, needed / 20); };
    QSize needed = TextBoxSize(text);
    // The 0 lets std::max keep the present width where the text already fits. Otherwise a
    // twentieth is added, or four pixels if that is more: a box of 1000 that needs 2000 becomes
    // 2100 when the four pixels come to 100 twips or less.
    int width = std::max(int(text.Width()), needed.width() > text.Width() ? spare(needed.width(), 4 * kTpp) : 0);
    // This also catches a box that was wider than the slide before, even if its text fits.
    if (width > widest) {
        // Wider than the slide: a normal text goes on in more lines at the
        // slide's width; any other stays as wide as the slide.
        width = widest;
        // Measured again at the slide's width, because wrapped lines need more height; the height
        // below must be worked out from this second size.
        needed = TextBoxSize(text, width);
    }
    int height = std::max(int(text.Height()), needed.height() > text.Height() ? spare(needed.height(), 2 * kTpp) : 0);
    height = std::min(height, tallest);
    // Compared before the new size is written, as afterwards the record would equal it and no
    // change would be seen.
    const bool changed = width != text.Width() || height != text.Height();
    text.setWidth(qint16(width));
    text.setHeight(qint16(height));
    return changed;
}

void SetVideoContent(const model::classMxObjVideo& video, platform::fx::FxPicture& element, const QString& folder)
{
    const QString still = common::Utility::TempBitmapName(video.FileName());
    const QString file = FilePath(video.FileName(), folder);
    const bool haveVideo = DocumentFiles::MayOpen(file, folder) && common::Utility::FileExists(file);
    // A still counts only beside its video: without the video it is not shown, and the message
    // names the video.
    const bool haveStill = haveVideo && common::Utility::FileExists(FilePath(still, folder));
    if (haveStill) {
        element.setAutosize(2);
        if (LoadPicture(element, still, folder, false)) {
            SetFillSwitches(element, false);
            return;
        }
    } else {
        // Names the file that is really wanting: the still if the video is there, otherwise the
        // video. A video that MayOpen refuses is reported in the same way as a missing one.
        MissingFileMessage(haveVideo ? still : video.FileName());
    }
    // Reached without a still and also after a still that failed to load, which LoadPicture has
    // reported or passed over by then.
    element.setPictureFile(QString());
    SetFillSwitches(element, true);
}

bool SetAnimationContent(model::classMxObjAnimation& animation, platform::fx::FxLabel& label,
                         platform::backdrop::AnimatedButton& button, float scaling, const QString& folder)
{
    using platform::backdrop::AnimatedButton;
    // A copy of the list, so the loop keeps its frames and its count even if the events run inside
    // it change the animation.
    const QStringList frames = animation.FrameList() ? *animation.FrameList() : QStringList();
    if (frames.isEmpty()) {
        common::Utility::ReportError(QStringLiteral("MxSlide.SetAnimationContent: Nessun oggetto inserito"), false);
        // True means that the controls are still there, not that anything was shown; without
        // frames both are left untouched.
        return true;
    }
    // QPointer turns null when its object is destroyed, which lets the code below notice a control
    // that went away while other code ran.
    QPointer<platform::fx::FxLabel> first(&label);
    QPointer<AnimatedButton> runner(&button);
    model::classMovement& move = animation.MoveEffect();
    if (!LoadPicture(label, frames.first(), folder, false))
        label.setPicture(QImage());
    label.setPictureVisible(scaling == 1.0f);
    label.setTransparent(move.TransparentEnabled());
    label.setTransparentColor(move.TransparentColor());
    move.ResetMovement(label, false, 1);
    if (!first || !runner)
        return false;

    // The button takes its size from the label, so the label must have its first frame and its
    // reset movement before this.
    button.setWidth(label.FXWidth());
    button.setHeight(label.FXHeight());
    // One frame is given as a count of 2 while the last frame stays 0. Three frames give count 3,
    // first 0 and last 2.
    button.SetMember(AnimatedButton::FrameCount, frames.size() == 1 ? 2 : int(frames.size()));
    button.SetMember(AnimatedButton::FirstFrame, 0);
    button.SetMember(AnimatedButton::LastFrame, int(frames.size()) - 1);
    for (int i = 0; i < frames.size(); ++i) {
        const QString path = FilePath(frames.at(i), folder);
        // A skipped frame keeps its number: if frame 1 of three is refused or missing, the third
        // is still loaded as frame 2.
        if (!DocumentFiles::MayOpen(path, folder)) {
            continue;
        } else if (!common::Utility::FileExists(path)) {
            MissingFileMessage(frames.at(i));
        } else {
            // CurrentFrame chooses the place that setFramePicture fills, so it has to be set
            // first.
            runner->SetMember(AnimatedButton::CurrentFrame, i);
            // Failure comes back as false here and not as an exception, so the error for the
            // message is made up on the spot.
            if (!runner->setFramePicture(path))
                LoadErrorMessage(frames.at(i), platform::Error(481, QStringLiteral("Immagine non valida"), path));
        }
        // Events may close the window that holds the button, so the pointer is tested before the
        // next frame or setting uses it. The label is not needed any more.
        platform::DoEvents();
        if (!runner)
            return false;
    }
    // The loop leaves CurrentFrame at the last frame it loaded; this goes back to the start.
    runner->SetMember(AnimatedButton::CurrentFrame, 0);
    runner->setEnabled(animation.Enabled());
    runner->SetMember(AnimatedButton::Repeat, animation.Repeat());
    runner->SetMember(AnimatedButton::TransparentMode, move.TransparentEnabled() ? 1 : 2);
    // The button keys on the very colour of the frames' pixels.
    runner->SetMember(AnimatedButton::TransparentColor, quint32(move.TransparentColor()));
    runner->SetMember(AnimatedButton::Speed, int(animation.Speed()));
    return true;
}

void SwitchEffectOff(FxControl& control)
{
    // Clears the three values that HasEntranceEffect looks at in a record, as well as the switch
    // itself.
    control.setFXEnabled(false);
    control.setMEffect(0);
    control.setDMode(0);
    control.setTEffect(0);
}

} // namespace runtime::SlideContent
