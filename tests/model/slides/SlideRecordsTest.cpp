#include "../ModelTestSupport.h"
#include "SlideTestSupport.h"

#include "model/SlideDialogOpener.h"
#include "model/classDragDrop.h"
#include "model/classDragDropProp.h"
#include "model/classFXSound.h"
#include "model/classMovement.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"

#include <gtest/gtest.h>

using namespace slidetest;
using modeltest::ReadInto;
using modeltest::Written;

namespace {

// A movement record written in a given kind's form.
QByteArray MovementBytes(const model::classMovement& movement, qint32 objType)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    platform::BinaryWriter writer(&buffer);
    movement.PutInFile(writer, objType);
    return bytes;
}

qint64 ReadMovement(model::classMovement& movement, const QByteArray& bytes, qint32 objType)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    platform::BinaryReader reader(&buffer);
    movement.GetFromFile(reader, objType);
    return buffer.pos();
}

} // namespace

TEST(FXSoundRecord, WithoutFileIsSixBytesAndReadingResetsOnlyTheVolume)
{
    model::classFXSound sound;
    sound.setDelay(model::classFXSound::kWaitMouseClick);
    sound.setHidePrevObj(true);
    EXPECT_EQ(Written(sound), S("") + I16(-2) + B(true));

    model::classFXSound read;
    read.setSndFile(QStringLiteral("old.wav"));
    read.setVolume(30);
    read.setFrequency(44100);
    read.setPan(-7);
    EXPECT_EQ(ReadInto(read, S("") + I16(25) + B(false)), 6);
    EXPECT_EQ(read.SndFile(), QString());
    EXPECT_EQ(read.Volume(), 100);
    EXPECT_EQ(read.Frequency(), 44100); // kept from before
    EXPECT_EQ(read.Pan(), -7);
    EXPECT_EQ(read.Delay(), 25);
}

TEST(FXSoundRecord, WithFileCarriesVolumeFrequencyAndPan)
{
    const QByteArray bytes = S("ding.wav") + I16(80) + I32(22050) + I16(-5) + I16(-1) + B(false);
    model::classFXSound sound;
    EXPECT_EQ(ReadInto(sound, bytes), bytes.size());
    EXPECT_EQ(sound.SndFile(), QStringLiteral("ding.wav"));
    EXPECT_EQ(sound.Volume(), 80);
    EXPECT_EQ(sound.Frequency(), 22050);
    EXPECT_EQ(sound.Pan(), -5);
    EXPECT_EQ(sound.Delay(), model::classFXSound::kWaitSoundEnd);
    EXPECT_EQ(Written(sound), bytes);
}

TEST(DragDropRecord, OnlyTargetTwoInUseIsEighteenBytes)
{
    const QByteArray bytes = B(true) + B(false) + B(true) + B(false) + B(false) + B(true) + I16(1200)
                             + I16(-300) + B(false);
    ASSERT_EQ(bytes.size(), 18);
    model::classDragDrop drag;
    drag.Initialize();
    // Places of targets that are not in use survive the read.
    model::SlideDialogAccess::SetTarget(drag, 0, true, 11, 22);
    EXPECT_EQ(ReadInto(drag, bytes), 18);
    EXPECT_TRUE(drag.DragObject());
    EXPECT_FALSE(drag.ResetPosition());
    EXPECT_TRUE(drag.CheckPosition());
    drag.setIndex(0);
    EXPECT_FALSE(drag.CorrectPosEnabled());
    EXPECT_EQ(drag.Left(), 11);
    drag.setIndex(2);
    EXPECT_TRUE(drag.CorrectPosEnabled());
    EXPECT_EQ(drag.Left(), 1200);
    EXPECT_EQ(drag.top(), -300);
    drag.setIndex(7); // outside the targets: nothing in use
    EXPECT_FALSE(drag.CorrectPosEnabled());
    EXPECT_EQ(drag.Left(), 0);
    EXPECT_EQ(Written(drag), bytes);
}

TEST(DragDropRecord, CopyTakesAllFourTargetsAndClearsTheDropState)
{
    model::classDragDrop source;
    source.Initialize();
    for (int i = 0; i < 4; ++i)
        model::SlideDialogAccess::SetTarget(source, i, true, qint16(100 * i + 1), qint16(-50 * i));
    model::classDragDrop copy;
    copy.setPositionIsCorrect(true);
    copy.setOriginalLeft(77);
    copy.Initialize(&source);
    EXPECT_EQ(Written(copy), Written(source));
    EXPECT_EQ(Written(copy).size(), 30);
    EXPECT_FALSE(copy.PositionIsCorrect());
    EXPECT_EQ(copy.OriginalLeft(), 77);
}

TEST(DragDropPropRecord, SoundsAlternateAndEmptyRecordIsTwentyFourBytes)
{
    model::classDragDropProp prop;
    EXPECT_EQ(prop.DELTA(), 0); // zeros until Initialize
    prop.Initialize();
    EXPECT_EQ(prop.DELTA(), 150);
    EXPECT_EQ(Written(prop), I16(150) + S("") + S("") + S("") + S("") + S("") + S("") + S("") + B(false)
                                 + S("") + I16(1) + I16(0));
    EXPECT_EQ(Written(prop).size(), 24);

    const QByteArray bytes = I16(90) + S("fine.wav") + S("si0") + S("no0") + S("si1") + S("no1") + S("")
                             + S("no2") + B(true) + S("Domanda") + I16(3) + I16(-1);
    model::classDragDropProp read;
    EXPECT_EQ(ReadInto(read, bytes), bytes.size());
    EXPECT_EQ(read.CoposeCompleteSound(), QStringLiteral("fine.wav"));
    read.setIndex(1);
    EXPECT_EQ(read.CorrectPosSound(), QStringLiteral("si1"));
    EXPECT_EQ(read.NotCorrectPosSound(), QStringLiteral("no1"));
    read.setIndex(2);
    EXPECT_EQ(read.CorrectPosSound(), QString());
    EXPECT_EQ(read.NotCorrectPosSound(), QStringLiteral("no2"));
    EXPECT_TRUE(read.AllowQuestion());
    EXPECT_EQ(read.QstDescription(), QStringLiteral("Domanda"));
    EXPECT_EQ(read.QstScoreTrue(), 3);
    EXPECT_EQ(read.QstScoreFalse(), -1);
    EXPECT_EQ(Written(read), bytes);
}

struct MovementFormCase
{
    const char* name;
    qint32 objType;
    qint32 moveMode;
    QByteArray bytes;
};

class MovementForms : public ::testing::TestWithParam<MovementFormCase> {};

TEST_P(MovementForms, ReadsAndWritesTheFormOfTheKind)
{
    const MovementFormCase& c = GetParam();
    model::classMovement movement;
    movement.Initialize();
    EXPECT_EQ(ReadMovement(movement, c.bytes, c.objType), c.bytes.size());
    EXPECT_EQ(movement.MoveMode(), c.moveMode);
    EXPECT_EQ(MovementBytes(movement, c.objType), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MovementForms,
    ::testing::Values(
        MovementFormCase{"RotatingText", 6, 0,
                         I32(1) + I16(10) + I16(80) + I16(2) + B(true) + B(false) + B(true) + I16(7)},
        MovementFormCase{"MovingTextStraight", 7, 3,
                         S("auto.bmp") + I32(3) + B(true) + B(false) + I16(4) + B(true) + I32(0xFF00FF)
                             + I16(2) + B(false) + B(true)},
        MovementFormCase{"MovingTextBounce", 7, 10,
                         S("") + I32(10) + B(false) + B(false) + I16(5) + B(false) + I32(0xFFFFFF) + I16(0)
                             + I16(3) + I16(1)},
        MovementFormCase{"MovingTextTypewriterHasNoTail", 7, 17,
                         S("") + I32(17) + B(false) + B(true) + I16(2) + B(false) + I32(0) + I16(1)},
        MovementFormCase{"AnimationStraightIsTwelveBytes", 8, 3, I32(3) + I16(5) + B(true) + I32(0xFFFFFF)},
        MovementFormCase{"AnimationBounceIsSixteenBytes", 8, 10,
                         I32(10) + I16(5) + B(false) + I32(0) + I16(1) + I16(4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MovementRecord, ShortFormsKeepTheFieldsTheyOmit)
{
    model::classMovement movement;
    movement.Initialize();
    movement.setRotStart(45);
    movement.setJumpText(9);
    movement.setMoveStartVisible(false);
    ReadMovement(movement, I32(3) + I16(5) + B(true) + I32(0xFFFFFF), 8);
    EXPECT_EQ(movement.RotStart(), 45);
    EXPECT_EQ(movement.JumpText(), 9);
    EXPECT_FALSE(movement.MoveStartVisible());
    EXPECT_TRUE(MovementBytes(movement, 5).isEmpty()); // other kinds have no movement
}

TEST(MovementRecord, CopyTakesImageAlignmentAndDefaultsLeaveIt)
{
    model::classMovement source;
    source.Initialize();
    source.setImageAlignment(3);
    source.setMoveMode(12);
    model::classMovement copy;
    copy.Initialize(&source);
    EXPECT_EQ(copy.ImageAlignment(), 3);
    EXPECT_EQ(copy.MoveMode(), 12);
    copy.Initialize();
    EXPECT_EQ(copy.ImageAlignment(), 3);
    EXPECT_EQ(copy.MoveMode(), 0);
    EXPECT_EQ(copy.MoveStep(), 5);
}

struct RefusalCase
{
    const char* name;
    std::function<void()> set;
    const char* message;
};

TEST(SlideObjectSetters, RefusedValuesKeepTheOldOneAndReport)
{
    model::classMxObjImage image;
    model::classMxObjText text(model::SlideObject::KindText);
    model::classFXSound sound;
    const RefusalCase cases[] = {
        {"width 0", [&] { image.setWidth(0); }, "classMxObjImage.Width: valore non corretto"},
        {"drop 11", [&] { text.setFontDropX(11); }, "classMxObjText.FontDropX: valore non corretto"},
        {"textx", [&] { text.setTextX(10001); }, "classMxObjText.TextX: valore non corretto"},
        {"steps", [&] { text.setBackGradSteps(1); }, "classMxObjText.BackGradSteps: valore non corretto"},
        {"volume", [&] { sound.setVolume(101); }, "classFXSound.Volume: Valore fuori dai limiti."},
        {"index", [&] { image.setIndex(0); }, "classMxObjImage.Index: valore non corretto"},
    };
    for (const RefusalCase& c : cases) {
        modeltest::Reports reports;
        c.set();
        EXPECT_EQ(reports.Texts(), QStringList{QString::fromUtf8(c.message)}) << c.name;
    }
    EXPECT_EQ(image.Width(), 2000);
    EXPECT_EQ(text.FontDropX(), 2);
    EXPECT_EQ(text.TextX(), 0);
    EXPECT_EQ(text.BackGradSteps(), 16);
    EXPECT_EQ(sound.Volume(), 100);

    modeltest::Reports none;
    text.setFontDropX(-10);
    text.setFontDropY(10);
    text.setTextX(10000);
    EXPECT_TRUE(none.Texts().isEmpty());
}

TEST(SlideObjectCopies, KeepTheirIndexAnimationsShareFramesWrongClassIsRefused)
{
    model::classMxObjImage source;
    source.setIndex(4);
    source.setFileName(QStringLiteral("  a.bmp "));
    source.setShowRotated(2);
    source.FXSound().setSndFile(QStringLiteral("s.wav"));
    model::classMxObjImage copy;
    copy.setIndex(9);
    copy.Initialize(&source);
    EXPECT_EQ(copy.Index(), 9);
    EXPECT_EQ(copy.FileName(), QStringLiteral("a.bmp")); // trimmed when read back
    EXPECT_EQ(copy.ShowRotated(), 2);
    EXPECT_EQ(copy.FXSound().SndFile(), QStringLiteral("s.wav"));

    model::classMxObjAnimation first;
    model::classMxObjAnimation second;
    second.Initialize(&first);
    first.FrameList()->append(QStringLiteral("f1.bmp"));
    EXPECT_EQ(*second.FrameList(), QStringList{QStringLiteral("f1.bmp")});

    model::classMxObjVideo video;
    video.setSpeed(5);
    modeltest::Reports reports;
    video.Initialize(&source);
    EXPECT_EQ(reports.Texts(),
              QStringList{QStringLiteral("classMxObjVideo.Initialize: oggetto sorgente non valido")});
    EXPECT_EQ(video.Speed(), 5);
}

TEST(TextObject, AlignmentFollowsTheKindAndTheRecordFollowsTheKindAtReadTime)
{
    model::classMxObjText text(model::SlideObject::KindText);
    EXPECT_EQ(text.Alignment(), 7);
    model::classMxObjText rotating(model::SlideObject::KindRotatingText);
    EXPECT_EQ(rotating.Alignment(), 2);
    model::classMxObjText moving(model::SlideObject::KindMovingText);
    moving.setAlignment(4);
    moving.Initialize();
    EXPECT_EQ(moving.Alignment(), 4);

    // A moving text has no box: fields 1 to 24, then its movement. A
    // rotating text has the box and its 18-byte rotation.
    moving.setAlignment(7);
    const QByteArray movingBytes = Written(moving);
    const QByteArray textBytes = Written(text);
    const QByteArray rotatingBytes = Written(rotating);
    const QByteArray movement = MovementBytes(moving.MoveEffect(), 7);
    const qsizetype common = movingBytes.size() - movement.size();
    EXPECT_EQ(movingBytes.mid(common), movement);
    EXPECT_EQ(movingBytes.left(common), textBytes.left(common));
    EXPECT_EQ(rotatingBytes.size(), textBytes.size() + 18);

    // Read back as a moving text, a text record leaves bytes unread.
    model::classMxObjText other(model::SlideObject::KindMovingText);
    EXPECT_LT(ReadInto(other, textBytes), textBytes.size());
}

TEST(SlideDialogs, DoNothingWithoutAnOpener)
{
    model::classMxObjImage image;
    image.ShowDialog();
    image.FXSound().ShowDialog(2);
    image.DragDrop().ShowDialog();
    EXPECT_FALSE(image.Modified());
    EXPECT_FALSE(image.FXSound().Modified());
}
