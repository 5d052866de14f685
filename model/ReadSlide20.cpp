/*
 * Turns fixed-length binary slide records into the current slide objects. ReadSlide20Quietly
 * checks the header, then takes one record at a time: NewObject20 maps its type number to a reset
 * object of the current kind, and Convert20 picks the reader for that kind. Those readers share
 * the helpers for sound, effect, border, gradient and place, which use the same byte offsets
 * whatever the object. The kind must be set before a reader runs, since the text readers branch on
 * it to decide what a shared offset means.
 */
#include "model/ReadSlide20.h"

#include "common/Utility.h"
#include "model/FixedRecord.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"

#include <QFile>
#include <array>
#include <limits>
#include <map>

namespace model::modPLYConversion {

namespace {

const QByteArray kIdentifier20 = QByteArrayLiteral(":-)bs20");
// The seven identifier bytes lie at offsets 14 to 20 of the header record.
constexpr int kIdentifierOffset = 14;

// Object types of the old file.
enum Type20 { Picture20 = 1, Text20, Shape20, Background20, Line20, MovingText20, RotatingText20 };

// The old record image runs 12 bytes past the 1270-byte stride, into the
// next record. Only what lies inside a record's own bytes is read: the
// shadow of a shape and the hide flag, which lay past it, keep the object's
// defaults instead of taking the next record's bytes.

void ReadSound20(const FixedRecord& r, classFXSound& sound)
{
    // Widened to 32 bits so that the multiplication cannot overflow before the clamp: a wait of 50
    // becomes 500, while 4000 gives 40000 and is held at 32767. A negative wait is passed on
    // unscaled.
    const qint32 wait = r.I16(12);
    if (wait >= 0)
        sound.setDelay(static_cast<qint16>(std::min<qint32>(wait * 10, std::numeric_limits<qint16>::max())));
    else
        sound.setDelay(static_cast<qint16>(wait));
    sound.setHidePrevObj(false);
    sound.setSndFile(r.Text(14, 12));
    sound.setVolume(100);
    sound.setFrequency(0);
    sound.setPan(0);
}

void ReadEffect20(const FixedRecord& r, classFxEffect& effect)
{
    effect.setMEffect(r.I16(60));
    effect.setMGrain(r.I16(62));
    effect.setMDelay(r.I16(64));
    effect.setEffectMoreEnabled(true);
    effect.setDMode(r.I16(66));
    effect.setDEffect1(r.I16(68));
    // A negative stored value becomes 0, while DEffect1 and DEffect3 pass unchanged.
    effect.setDEffect2(std::max<int>(0, r.I16(70)));
    effect.setDEffect3(r.I16(72));
    effect.setTEffect(r.I16(76));
    effect.setTGrain(r.I16(78));
    effect.setTDelay(r.I16(80));
    effect.setTGColor1(r.I32(88));
    effect.setTGColor2(r.I32(92));
    effect.setTGSteps(r.I16(86));
    effect.setTGStyle(r.I16(84));
    effect.setTStyle(r.I16(82));
    effect.setWandEnabled(r.I16(96) != 0);
    // A stored width of 0 becomes 1.
    effect.setWandWidth(r.I16(98) == 0 ? 1 : r.I16(98));
    effect.setWandColor(r.I32(100));
}

void ReadBorder20(const FixedRecord& r, classFxBorder& border)
{
    border.setInnerColor1(r.I32(28));
    border.setInnerColor2(r.I32(32));
    border.setInnerStyle(r.I16(36));
    border.setInnerWidth(r.I16(38));
    border.setBorderColor(r.I32(40));
    border.setBorderWidth(r.I16(44));
    border.setOuterColor1(r.I32(48));
    border.setOuterColor2(r.I32(52));
    border.setOuterStyle(r.I16(56));
    border.setOuterWidth(r.I16(58));
    border.setInnerGrad(0);
    border.setOuterGrad(0);
}

void ReadGradient20(const FixedRecord& r, classGradient& gradient)
{
    gradient.setStartColor(r.I32(104));
    gradient.setEndColor(r.I32(108));
    gradient.setSteps(r.I16(112));
    gradient.setStyle(r.I16(114));
}

void ReadPlace20(const FixedRecord& r, SlideObject& object)
{
    object.setLeft(r.I16(4));
    object.setTop(r.I16(6));
    object.setWidth(r.I16(8));
    object.setHeight(r.I16(10));
}

void ReadBackg20(const FixedRecord& r, classMxObjBackg& background)
{
    background.setAutosize(r.I16(136));
    background.setBackColor(r.I32(1244));
    background.setFileName(r.Text(138, 12));
    ReadEffect20(r, background.FxEffect());
    ReadSound20(r, background.FXSound());
    ReadGradient20(r, background.Gradient());
    // The size comes from the record but the place does not: a background sits at 0, 0, so
    // ReadPlace20 is not used.
    background.setHeight(r.I16(10));
    background.setWidth(r.I16(8));
    background.setLeft(0);
    background.setTop(0);
}

void ReadImage20(const FixedRecord& r, classMxObjImage& image)
{
    image.setAutosize(r.I16(136));
    image.setFileName(r.Text(138, 12));
    ReadBorder20(r, image.FxBorder());
    ReadEffect20(r, image.FxEffect());
    ReadSound20(r, image.FXSound());
    ReadPlace20(r, image);
    image.setShowFlipped(r.I16(150) != 0);
    image.setShowReversed(r.I16(152) != 0);
    image.setShowRotated(r.I16(154));
    image.setTransparent(r.I16(128) != 0);
    image.setTransparentColor(r.I32(132));
}

void ReadShape20(const FixedRecord& r, classMxObjShape& shape)
{
    shape.setBackColor(r.I32(1244));
    shape.setBackStyle(r.I16(1248));
    // A shape takes only this colour and width, from the offsets ReadBorder20 uses for the same
    // two fields.
    shape.setBorderColor(r.I32(40));
    shape.setBorderWidth(r.I16(44));
    shape.setFillStyle(1);
    shape.setSurroundColor(0xFF0000);
    // With a back style other than 5 the bytes at 116 are ignored and the shape keeps the picture
    // file it has from its reset.
    if (r.I16(1248) == 5)
        shape.setPictureFile(r.Text(116, 12));
    ReadEffect20(r, shape.FxEffect());
    ReadSound20(r, shape.FXSound());
    ReadGradient20(r, shape.Gradient());
    ReadPlace20(r, shape);
    shape.setShape(r.I16(1264));
}

void ReadMovement20(const FixedRecord& r, classMxObjText& text)
{
    classMovement& movement = text.MoveEffect();
    if (text.ObjType() == SlideObject::KindRotatingText) {
        // Of the rotation only the start comes from the record, at offset 1238, where a plain text
        // has its alignment.
        movement.setRotationMode(0);
        movement.setRotStart(r.I16(1238));
        movement.setRotStop(0);
        movement.setRotLaps(0);
        movement.setRotClockwise(false);
        movement.setMoveStep(5);
    } else if (text.ObjType() == SlideObject::KindMovingText) {
        // Offsets 68 and 72 are those ReadEffect20 takes as DEffect1 and DEffect3; here they are
        // the start and end places. Places 0 and 3 give mode 1; a pair without a mode gives 0 and
        // leaves the mode the object already has.
        const qint32 mode = MoveModeOfPlaces(r.I16(68), r.I16(72));
        if (mode != 0)
            movement.setMoveMode(mode);
        movement.setMoveStartVisible(r.I16(70) != 0);
        movement.setMoveStopVisible(r.I16(74) != 0);
        movement.setMoveStep(r.I16(64));
        movement.setTransparentEnabled(false);
        movement.setTransparentColor(0xFFFFFF);
        movement.setJumpText(1);
        movement.setJumpImage(1);
    }
    // A plain text reaches only these two settings.
    movement.setTraceVisible(false);
    movement.setColorChange(false);
}

void ReadText20(const FixedRecord& r, classMxObjText& text)
{
    // Offset 1238 is the alignment of a plain text only. A rotating text is given alignment 2, and
    // a moving text keeps the alignment it has.
    if (text.ObjType() == SlideObject::KindText)
        text.setAlignment(r.I16(1238));
    else if (text.ObjType() == SlideObject::KindRotatingText)
        text.setAlignment(2);
    text.setFontColor(r.I32(232));
    text.setFontOutlineColor(r.I32(216));
    text.setFontShadowColor(r.I32(220));
    text.setBackColor(r.I32(160));
    text.setFont3D(r.I16(164));
    text.setFontBold(r.I16(168) != 0);
    text.setFontItalic(r.I16(174) != 0);
    text.setFontName(r.Text(176, 40));
    text.setFontSize(r.I16(224));
    text.setFontStrikethru(r.I16(226) != 0);
    text.setFontUnderline(r.I16(228) != 0);
    text.setForeStyle(r.I16(236));
    text.setBackStyle(r.I16(156));
    text.setFontScale(false);
    // Below 6 the drop has its own X and Y at 170 and 172. From 6 on, the single value at 166 goes
    // into X and the drop Y is left as it was.
    if (r.I16(164) < 6) {
        text.setFontDropX(r.I16(170));
        text.setFontDropY(r.I16(172));
    } else {
        text.setFontDropX(r.I16(166));
    }
    ReadBorder20(r, text.FxBorder());
    ReadSound20(r, text.FXSound());
    // A moving text's effect fields describe its movement instead.
    if (text.ObjType() != SlideObject::KindMovingText)
        ReadEffect20(r, text.FxEffect());
    // The record holds one gradient, so the foreground and the background both receive the values
    // at 104 to 115.
    text.setForeGradStartColor(r.I32(104));
    text.setForeGradEndColor(r.I32(108));
    text.setForeGradSteps(r.I16(112));
    text.setForeGradStyle(r.I16(114));
    text.setBackGradStartColor(r.I32(104));
    text.setBackGradEndColor(r.I32(108));
    text.setBackGradSteps(r.I16(112));
    text.setBackGradStyle(r.I16(114));
    ReadMovement20(r, text);
    // One picture name serves both uses, so either style is enough to read it.
    if (r.I16(236) == 4 || r.I16(156) == 5)
        text.setPictureFile(r.Text(116, 12));
    // The 1000 bytes from 238 end just before offset 1238, where the next field starts.
    text.setText(r.Text(238, 1000));
    text.setTextX(r.I16(1240));
    text.setTextY(r.I16(1242));
    ReadPlace20(r, text);
}

// The new object of an old type, reset and of its current kind; null for a
// type the old program did not have.
std::shared_ptr<SlideObject> NewObject20(int type)
{
    static const std::map<int, qint32> kinds = {
        {Picture20, SlideObject::KindPicture},        {Text20, SlideObject::KindText},
        {Shape20, SlideObject::KindShape},            {Background20, SlideObject::KindBackground},
        {Line20, SlideObject::KindLine},              {MovingText20, SlideObject::KindMovingText},
        {RotatingText20, SlideObject::KindRotatingText}};
    // A number outside 1 to 7, such as 0 or 8, gives null, which makes ReadSlide20Quietly stop.
    const auto kind = kinds.find(type);
    if (kind == kinds.end())
        return nullptr;
    std::shared_ptr<SlideObject> object = SlideObject::NewOfKind(kind->second);
    object->Initialize();
    object->setObjType(kind->second); // a shape's reset makes it a shape again
    return object;
}

void Convert20(const FixedRecord& r, SlideObject& object)
{
    // The casts are unchecked and rely on NewObject20 having paired class and kind. The default
    // case takes the three text kinds, so a new kind in the map needs its own case here unless it
    // is a text.
    switch (object.ObjType()) {
    case SlideObject::KindBackground: ReadBackg20(r, static_cast<classMxObjBackg&>(object)); break;
    case SlideObject::KindPicture: ReadImage20(r, static_cast<classMxObjImage&>(object)); break;
    case SlideObject::KindShape:
    case SlideObject::KindLine: ReadShape20(r, static_cast<classMxObjShape&>(object)); break;
    default: ReadText20(r, static_cast<classMxObjText&>(object)); break;
    }
}

} // namespace

qint32 MoveModeOfPlaces(int start, int end)
{
    using Pair = std::pair<int, int>;
    // The mode is the row's position counted from 1: (4, 1) is in the second row and gives 2, (1,
    // 2) is in the third and gives 3. No pair stands in two rows, so the search order does not
    // matter. Equal places such as (3, 3) stand in none.
    static const std::array<std::vector<Pair>, 8> rows = {{
        {{0, 3}, {1, 4}, {2, 5}},
        {{3, 0}, {4, 1}, {5, 2}},
        {{0, 1}, {0, 2}, {1, 2}, {6, 7}, {3, 4}, {3, 5}, {4, 5}},
        {{2, 1}, {2, 0}, {1, 0}, {7, 6}, {5, 4}, {5, 3}, {4, 3}},
        {{0, 4}, {0, 5}, {1, 5}},
        {{5, 0}, {5, 1}, {4, 0}},
        {{3, 1}, {3, 2}, {4, 2}},
        {{2, 3}, {2, 4}, {1, 3}},
    }};
    for (size_t row = 0; row < rows.size(); ++row)
        for (const Pair& pair : rows[row])
            if (pair == Pair{start, end})
                return static_cast<qint32>(row + 1);
    return 0;
}

LoadResult ReadSlide20Quietly(const QString& path, classPlyDocument::Objects& objects)
{
    // Cleared before the file is opened, so the earlier objects are gone even when the reading
    // fails.
    objects.clear();
    QFile device;
    platform::OpenToRead(device, platform::HostPath(path), path, platform::FileLimit::Slide);
    // Tested before the identifier, which an empty file would fail.
    if (device.size() == 0)
        return LoadResult();

    // Peeking leaves the position at the start, so the header still has to be read past before the
    // first object.
    const QByteArray head = device.peek(kRecordLength20);
    // Compared before the length is tested: a short file without the identifier is refused, and
    // only one that carries it reaches the failure below. On a short head, mid returns fewer bytes
    // and the comparison simply fails.
    if (head.mid(kIdentifierOffset, kIdentifier20.size()) != kIdentifier20)
        return LoadResult::Failure(LoadResult::Kind::Refused,
                                   platform::ShownPath(path) + QChar(10)
                                       + QStringLiteral("Il formato del file è sconosciuto."));
    if (head.size() < kRecordLength20)
        return LoadResult::Failure(LoadResult::Kind::Failed, QString());

    platform::BinaryReader file(&device, path);
    file.ReadBytes(kRecordLength20);
    std::map<qint32, int> counters;
    bool haveBackground = false;
    while (!file.AtEnd()) {
        // A leftover shorter than a record still enters the loop and is asked for at full length.
        const FixedRecord record(file.ReadBytes(kRecordLength20), path);
        std::shared_ptr<SlideObject> object = NewObject20(record.I16(0));
        if (!object) {
            const QString report = QStringLiteral("modConversion.ReadSlide20: tipo di oggetto non riconosciuto");
            common::Utility::LogError(report);
            return LoadResult::InternalError(report);
        }
        const bool isBackground = object->ObjType() == SlideObject::KindBackground;
        // Only the first background is kept. The record is already consumed, so the loop goes on
        // with the next one.
        if (isBackground && haveBackground)
            continue;
        Convert20(record, *object);
        if (isBackground) {
            haveBackground = true;
        } else {
            // Lines are numbered together with shapes: a shape, a line and a shape get 1, 2 and 3.
            // Other kinds count separately from 1, and a background gets no index.
            const qint32 counter = object->ObjType() == SlideObject::KindLine ? SlideObject::KindShape
                                                                              : object->ObjType();
            object->setIndex(++counters[counter]);
        }
        objects.push_back(std::move(object));
    }
    return LoadResult();
}

bool ReadSlide20(const QString& path, classPlyDocument::Objects& objects)
{
    // A platform::Error is not caught here; it passes to the caller before anything is presented.
    const LoadResult result = ReadSlide20Quietly(path, objects);
    Present(result);
    return result.Done();
}

} // namespace model::modPLYConversion
