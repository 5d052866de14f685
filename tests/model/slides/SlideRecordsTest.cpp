/*
 * Hand-built little-endian byte strings are read into the model's slide objects, the resulting
 * properties are checked, and in most of the record tests the object is written back and compared
 * with the same bytes. Written and ReadInto do this for objects that know their own layout, while
 * a movement record needs its object kind passed in and goes through MovementBytes and
 * ReadMovement. Larger records are joined from the shared hex fragments for border, effect, sound
 * and drag, in the order in which the model reads them. The remaining tests cover refused setter
 * values, copying between objects, and dialogs when no dialog service is installed.
 */
#include "../ModelTestSupport.h"
#include "SlideTestSupport.h"

#include "model/SlideDialogOpener.h"
#include "model/classDragDrop.h"
#include "model/classDragDropProp.h"
#include "model/classFXSound.h"
#include "model/classMovement.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"

#include <gtest/gtest.h>

using namespace slidetest;
using modeltest::Hex;
using modeltest::ReadInto;
using modeltest::Written;
using FXSoundRecord = modeltest::ProgramTest;
using DragDropRecord = modeltest::ProgramTest;
using DragDropPropRecord = modeltest::ProgramTest;
using MovementRecord = modeltest::ProgramTest;
using SlideObjectSetters = modeltest::ProgramTest;
using SlideObjectCopies = modeltest::ProgramTest;
using TextObject = modeltest::ProgramTest;
using SlideDialogs = modeltest::ProgramTest;
using VideoRecord = modeltest::ProgramTest;
using PictureRecord = modeltest::ProgramTest;
using ShapeRecord = modeltest::ProgramTest;
using TextRecord = modeltest::ProgramTest;

namespace {

// A movement record written in a given kind's form.
QByteArray MovementBytes(const model::classMovement& movement, qint32 objType)
{
    // The kind picks the layout but is not itself stored in the record, so bytes made here can
    // only be read back by passing the same objType to ReadMovement.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    platform::BinaryWriter writer(&buffer);
    movement.PutInFile(writer, objType);
    return bytes;
}

// Returns the position reached, not a success flag. Callers compare it with the size of the input
// to prove that the chosen form used up the whole record and nothing more.
qint64 ReadMovement(model::classMovement& movement, const QByteArray& bytes, qint32 objType)
{
    // QBuffer needs a pointer to an array it may change, so the const argument is copied first.
    // The copy must outlive the buffer, which declaration order ensures.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    platform::BinaryReader reader(&buffer);
    movement.GetFromFile(reader, objType);
    return buffer.pos();
}


// Records written byte by byte from the field tables, with a distinct value
// in every field of the same width, so that two fields trading places show.
const char* const kDefaultBorder = "0000 00000000 0000 0000 0100 80808000 FFFFFF00"
                                   " 0000 0000 0100 80808000 FFFFFF00";
// Four 16-bit values in little-endian order: 0, 5, 10 and 0.
const char* const kDefaultEffect = "0000 0500 0A00 0000";
// The six-byte sound form: an empty file name (length 0), delay 0 and a false flag. With no name,
// the volume, frequency and pan are left out.
const char* const kSilentSound = "0000 0000 0000";
// Seven 16-bit flags, all off: drag, reset and check, then one in-use flag for each of the four
// targets. A target that is not in use adds no position, so this is the shortest form, 14 bytes.
const char* const kNoDrag = "0000 0000 0000 0000 0000 0000 0000";

// Booleans take two bytes in these records, and true is -1 (FFFF), not 1. This gives the same
// bytes as B() and exists for records that are spelled in hex.
QByteArray Flag(bool on)
{
    return Hex(on ? "FFFF" : "0000");
}

} // namespace

// Two bytes each for the name length, the delay and the flag make six. The object being read into
// is first filled with other values, so that a field the record resets can be told from one it
// leaves alone.
TEST_F(FXSoundRecord, WithoutFileIsSixBytesAndReadingResetsOnlyTheVolume)
{
    model::classFXSound sound;
    sound.setDelay(model::classFXSound::kWaitMouseClick);
    sound.setHidePrevObj(true);
    // Pins the stored number of kWaitMouseClick to -2. Renumbering the constant would change the
    // file format.
    EXPECT_EQ(Written(sound), S("") + I16(-2) + B(true));

    model::classFXSound read;
    read.setSndFile(QStringLiteral("old.wav"));
    read.setVolume(30);
    read.setFrequency(44100);
    read.setPan(-7);
    // The name is empty, so the record goes straight from the name to the delay. The old name is
    // cleared and the volume returns to 100, while frequency and pan keep what the setters gave
    // them.
    EXPECT_EQ(ReadInto(read, S("") + I16(25) + B(false)), 6);
    EXPECT_EQ(read.SndFile(), QString());
    EXPECT_EQ(read.Volume(), 100);
    EXPECT_EQ(read.Frequency(), 44100); // kept from before
    EXPECT_EQ(read.Pan(), -7);
    EXPECT_EQ(read.Delay(), 25);
}

TEST_F(FXSoundRecord, WithFileCarriesVolumeFrequencyAndPan)
{
    // A name that is not empty brings in eight more bytes between itself and the delay: volume
    // (2), frequency (4) and pan (2). Here that makes 10 + 8 + 4 = 22 bytes. The delay of -1 is
    // the stored form of kWaitSoundEnd.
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

TEST_F(DragDropRecord, OnlyTargetTwoInUseIsEighteenBytes)
{
    // Three general flags come first, then the targets 0 to 3. Each target is a flag, followed by
    // left and top only if the flag is on. With target 2 alone in use that is 7 flags of 2 bytes
    // plus 4 bytes of position, 18 in all.
    const QByteArray bytes = B(true) + B(false) + B(true) + B(false) + B(false) + B(true) + I16(1200)
                             + I16(-300) + B(false);
    ASSERT_EQ(bytes.size(), 18);
    model::classDragDrop drag;
    drag.Initialize();
    // Places of targets that are not in use survive the read.
    model::SlideDialogAccess::SetTarget(drag, 0, true, 11, 22);
    // Target 0 was in use at 11, 22 before the read. The record turns its flag off but has no
    // position for it, so Left still gives 11 afterwards.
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
    // The index still points outside the targets here, so this also shows that writing goes
    // through all four targets whatever the current index is. The leftover position of target 0 is
    // not written.
    EXPECT_EQ(Written(drag), bytes);
}

// Each target gets its own position, for example 301 and -150 for target 3, so a target copied to
// the wrong place would change the bytes. With all four in use the record has its full length, 14
// + 4 * 4 = 30.
TEST_F(DragDropRecord, CopyTakesAllFourTargetsAndClearsTheDropState)
{
    model::classDragDrop source;
    source.Initialize();
    for (int i = 0; i < 4; ++i)
        model::SlideDialogAccess::SetTarget(source, i, true, qint16(100 * i + 1), qint16(-50 * i));
    model::classDragDrop copy;
    copy.setPositionIsCorrect(true);
    copy.setOriginalLeft(77);
    // Copying clears PositionIsCorrect but leaves OriginalLeft at 77: the value is neither taken
    // from the source nor reset.
    copy.Initialize(&source);
    EXPECT_EQ(Written(copy), Written(source));
    EXPECT_EQ(Written(copy).size(), 30);
    EXPECT_FALSE(copy.PositionIsCorrect());
    EXPECT_EQ(copy.OriginalLeft(), 77);
}

TEST_F(DragDropPropRecord, SoundsAlternateAndEmptyRecordIsTwentyFourBytes)
{
    model::classDragDropProp prop;
    EXPECT_EQ(prop.DELTA(), 0); // zeros until Initialize
    prop.Initialize();
    EXPECT_EQ(prop.DELTA(), 150);
    // Two bytes of DELTA, seven empty sound names, the question flag, an empty description and two
    // scores: 2 + 14 + 2 + 2 + 4 = 24. The scores start at 1 and 0.
    EXPECT_EQ(Written(prop), I16(150) + S("") + S("") + S("") + S("") + S("") + S("") + S("") + B(false)
                                 + S("") + I16(1) + I16(0));
    EXPECT_EQ(Written(prop).size(), 24);

    // After the completion sound the names come in pairs, correct then not correct, for the
    // indexes 0, 1 and 2. The correct sound of index 2 is empty on purpose: an empty name still
    // takes its two length bytes, and skipping it would shift all that follows.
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

// One layout of the movement record. The same bytes serve as input for the read and as expected
// output of the write, and moveMode is the value MoveMode() must give after the read.
struct MovementFormCase
{
    const char* name;
    qint32 objType;
    qint32 moveMode;
    QByteArray bytes;
};

class MovementForms : public modeltest::ProgramTest, public ::testing::WithParamInterface<MovementFormCase> {};

// Initialize runs first so that fields missing from a form have known values. The kind 6 case
// relies on this: its record begins with 1, yet MoveMode stays 0, because a rotation record does
// not carry the movement mode.
TEST_P(MovementForms, ReadsAndWritesTheFormOfTheKind)
{
    const MovementFormCase& c = GetParam();
    model::classMovement movement;
    movement.Initialize();
    EXPECT_EQ(ReadMovement(movement, c.bytes, c.objType), c.bytes.size());
    EXPECT_EQ(movement.MoveMode(), c.moveMode);
    EXPECT_EQ(MovementBytes(movement, c.objType), c.bytes);
}

// The kind selects the layout, and for kinds 7 and 8 the mode then selects the tail. Mode 3 ends
// with two flags in kind 7 and with nothing in kind 8, mode 10 ends with two numbers in both, and
// mode 17 has no tail in kind 7. For kind 8 this gives 4 + 2 + 2 + 4 = 12 bytes, or 16 with the
// numbers.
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

TEST_F(MovementRecord, ShortFormsKeepTheFieldsTheyOmit)
{
    model::classMovement movement;
    movement.Initialize();
    movement.setRotStart(45);
    movement.setJumpText(9);
    movement.setMoveStartVisible(false);
    // In kind 8 a record of mode 3 holds just the mode, the step, the transparency flag and the
    // colour. The rotation start, the jump text and the start visibility set above have no place
    // in it and must not be reset by the read.
    ReadMovement(movement, I32(3) + I16(5) + B(true) + I32(0xFFFFFF), 8);
    EXPECT_EQ(movement.RotStart(), 45);
    EXPECT_EQ(movement.JumpText(), 9);
    EXPECT_FALSE(movement.MoveStartVisible());
    EXPECT_TRUE(MovementBytes(movement, 5).isEmpty()); // other kinds have no movement
}

TEST_F(MovementRecord, CopyTakesImageAlignmentAndDefaultsLeaveIt)
{
    model::classMovement source;
    source.Initialize();
    source.setImageAlignment(3);
    source.setMoveMode(12);
    model::classMovement copy;
    copy.Initialize(&source);
    EXPECT_EQ(copy.ImageAlignment(), 3);
    EXPECT_EQ(copy.MoveMode(), 12);
    // Initialize without a source puts the mode back to 0 and the step to 5 but does not touch the
    // image alignment, so an object that is used again keeps the alignment of its last copy.
    copy.Initialize();
    EXPECT_EQ(copy.ImageAlignment(), 3);
    EXPECT_EQ(copy.MoveMode(), 0);
    EXPECT_EQ(copy.MoveStep(), 5);
}

// A setter call packed as a closure, so that it runs only once the loop has a collector for
// reports in place. The closures refer to the test's local objects and must not outlive them.
struct RefusalCase
{
    const char* name;
    std::function<void()> set;
    const char* message;
};

TEST_F(SlideObjectSetters, RefusedValuesKeepTheOldOneAndReport)
{
    model::classMxObjImage image;
    model::classMxObjText text(model::SlideObject::KindText);
    model::classFXSound sound;
    // Several values lie just past a limit: 11 for a drop that ends at 10, 10001 for a TextX that
    // ends at 10000. Messages are compared whole, and the sound class words its message
    // differently from the others, so the texts cannot be merged into one.
    const RefusalCase cases[] = {
        {"width 0", [&] { image.setWidth(0); }, "classMxObjImage.Width: valore non corretto"},
        {"drop 11", [&] { text.setFontDropX(11); }, "classMxObjText.FontDropX: valore non corretto"},
        {"textx", [&] { text.setTextX(10001); }, "classMxObjText.TextX: valore non corretto"},
        {"steps", [&] { text.setBackGradSteps(1); }, "classMxObjText.BackGradSteps: valore non corretto"},
        {"volume", [&] { sound.setVolume(101); }, "classFXSound.Volume: Valore fuori dai limiti."},
        {"index", [&] { image.setIndex(0); }, "classMxObjImage.Index: valore non corretto"},
    };
    for (const RefusalCase& c : cases) {
        // A new collector for each case means the list must hold exactly one message, and a setter
        // that reported twice would fail.
        modeltest::Reports reports;
        c.set();
        EXPECT_EQ(reports.Texts(), QStringList{QString::fromUtf8(c.message)}) << c.name;
    }
    EXPECT_EQ(image.Width(), 2000);
    EXPECT_EQ(text.FontDropX(), 2);
    EXPECT_EQ(text.TextX(), 0);
    EXPECT_EQ(text.BackGradSteps(), 16);
    EXPECT_EQ(sound.Volume(), 100);

    // The limits themselves are accepted without a report: -10 and 10 for the drops, 10000 for
    // TextX.
    modeltest::Reports none;
    text.setFontDropX(-10);
    text.setFontDropY(10);
    text.setTextX(10000);
    EXPECT_TRUE(none.Texts().isEmpty());
}

TEST_F(SlideObjectCopies, KeepTheirIndexAnimationsShareFramesWrongClassIsRefused)
{
    model::classMxObjImage source;
    source.setIndex(4);
    source.setFileName(QStringLiteral("  a.bmp "));
    source.setShowRotated(2);
    source.FXSound().setSndFile(QStringLiteral("s.wav"));
    model::classMxObjImage copy;
    // The copy has an index of its own before Initialize, because the index is the one value here
    // that must not come from the source.
    copy.setIndex(9);
    copy.Initialize(&source);
    EXPECT_EQ(copy.Index(), 9);
    EXPECT_EQ(copy.FileName(), QStringLiteral("a.bmp")); // trimmed when read back
    EXPECT_EQ(copy.ShowRotated(), 2);
    EXPECT_EQ(copy.FXSound().SndFile(), QStringLiteral("s.wav"));

    model::classMxObjAnimation first;
    model::classMxObjAnimation second;
    // After this call both animations see one frame list. A frame appended to the first later on
    // shows in the second, so code that needs separate lists cannot rely on this copy alone.
    second.Initialize(&first);
    first.FrameList()->append(QStringLiteral("f1.bmp"));
    EXPECT_EQ(*second.FrameList(), QStringList{QStringLiteral("f1.bmp")});

    model::classMxObjVideo video;
    video.setSpeed(5);
    modeltest::Reports reports;
    // An image is not a valid source for a video. The call reports this and returns with the video
    // unchanged, which the speed of 5 set beforehand makes visible.
    video.Initialize(&source);
    EXPECT_EQ(reports.Texts(),
              QStringList{QStringLiteral("classMxObjVideo.Initialize: oggetto sorgente non valido")});
    EXPECT_EQ(video.Speed(), 5);
}

TEST_F(TextObject, AlignmentFollowsTheKindAndTheRecordFollowsTheKindAtReadTime)
{
    model::classMxObjText text(model::SlideObject::KindText);
    EXPECT_EQ(text.Alignment(), 7);
    model::classMxObjText rotating(model::SlideObject::KindRotatingText);
    EXPECT_EQ(rotating.Alignment(), 2);
    model::classMxObjText moving(model::SlideObject::KindMovingText);
    // The starting alignment depends on the kind, 7 for a plain text and 2 for a rotating one. For
    // a moving text Initialize sets none, so the 4 given here survives it.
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
    // The movement comes last, so taking its length away leaves the length of the part both kinds
    // share. That part matches byte for byte only because the alignment was set to 7 first, as in
    // the plain text.
    const qsizetype common = movingBytes.size() - movement.size();
    EXPECT_EQ(movingBytes.mid(common), movement);
    EXPECT_EQ(movingBytes.left(common), textBytes.left(common));
    EXPECT_EQ(rotatingBytes.size(), textBytes.size() + 18);

    // Read back as a moving text, a text record leaves bytes unread.
    model::classMxObjText other(model::SlideObject::KindMovingText);
    // The kind of the object decides how the bytes are read. A moving text takes a movement where
    // the plain text stored its box and the fields after it, and so stops before the end.
    EXPECT_LT(ReadInto(other, textBytes), textBytes.size());
}

TEST_F(SlideDialogs, DoNothingWhereTheProgramHasNone)
{
    // With no dialog service, ShowDialog must return without an effect. The Modified flags below
    // prove that a dialog that did not open is not counted as an edit.
    testsupport::InstalledServices().slideDialogs = model::NoService;
    model::classMxObjImage image;
    image.ShowDialog();
    image.FXSound().ShowDialog(2);
    image.DragDrop().ShowDialog();
    EXPECT_FALSE(image.Modified());
    EXPECT_FALSE(image.FXSound().Modified());
}

TEST_F(VideoRecord, FlagsKeepTheirPlaces)
{
    // Repeat, StopSound, HideAtEnd, AutoPlay lie side by side: one at a time.
    for (int on = 0; on < 4; ++on) {
        // The 0500 before the name is its length, five characters. In the last group B004 is
        // 0x04B0 = 1200, checked as Height, and 2C01 is 0x012C = 300, checked as Left.
        QByteArray bytes = Hex("0300 0500") + "v.avi" + Hex(kDefaultBorder) + Hex(kDefaultEffect)
                           + Hex(kSilentSound) + Hex("B004 0200 2C01");
        for (int i = 0; i < 4; ++i)
            bytes += Flag(i == on);
        bytes += Hex("C201 FFFF 0700 C409"); // top 450, Enabled, Speed 7, Width 2500
        model::classMxObjVideo video;
        EXPECT_EQ(ReadInto(video, bytes), bytes.size());
        // Exactly one of the four is true in each round. With on == 1 the bytes are 0000 FFFF 0000
        // 0000, and only StopSound may be set, so any two flags trading places fail in some round.
        EXPECT_EQ((std::vector<bool>{video.Repeat(), video.StopSound(), video.HideAtEnd(), video.AutoPlay()}),
                  (std::vector<bool>{on == 0, on == 1, on == 2, on == 3}));
        EXPECT_EQ(video.Height(), 1200);
        EXPECT_EQ(video.Left(), 300);
        EXPECT_EQ(video.top(), 450);
        EXPECT_TRUE(video.Enabled());
        EXPECT_EQ(video.Speed(), 7);
        EXPECT_EQ(video.Width(), 2500);
        EXPECT_EQ(Written(video), bytes);
    }
}

TEST_F(PictureRecord, FlagsOfPicturesAndAnimationsKeepTheirPlaces)
{
    // The last group holds ShowFlipped off (0000) and ShowReversed on (FFFF) side by side, so a
    // swap of the two shows. The bytes 563412 00 are one 32-bit colour, lowest byte first, which
    // gives 0x123456.
    const QByteArray picture = Hex("0100 0000") + Hex(kDefaultBorder) + Hex(kDefaultEffect) + Hex(kSilentSound)
                               + Hex(kNoDrag)
                               + Hex("E803 0100 0A00 0000 FFFF 0200 1400 FFFF 563412 00 D007");
    model::classMxObjImage image;
    EXPECT_EQ(ReadInto(image, picture), picture.size());
    EXPECT_FALSE(image.ShowFlipped());
    EXPECT_TRUE(image.ShowReversed());
    EXPECT_EQ(image.ShowRotated(), 2);
    EXPECT_EQ(image.top(), 20);
    EXPECT_TRUE(image.Transparent());
    EXPECT_EQ(image.TransparentColor(), 0x123456);
    EXPECT_EQ(image.Width(), 2000);

    // No frames; movement mode 0 (no bounce tail); AutoPlay off, Enabled on,
    // Repeat off against their defaults.
    const QByteArray animation = Hex("0000") + Hex(kDefaultBorder) + Hex(kDefaultEffect) + Hex(kSilentSound)
                                 + Hex(kNoDrag) + Hex("00000000 0500 0000 FFFFFF00")
                                 + Hex("0000 FFFF E803 0400 0A00 0000 6400 1400 D007");
    // The twelve bytes after the drag fragment are the short kind 8 movement: mode 0, step 5,
    // transparency off, colour 0xFFFFFF. If mode 0 were read with a tail of numbers, AutoPlay and
    // Enabled would be swallowed and all later fields would shift.
    model::classMxObjAnimation anim;
    EXPECT_EQ(ReadInto(anim, animation), animation.size());
    EXPECT_FALSE(anim.AutoPlay());
    EXPECT_TRUE(anim.Enabled());
    EXPECT_EQ(anim.Index(), 4);
    EXPECT_FALSE(anim.Repeat());
    EXPECT_EQ(anim.Speed(), 100);
    EXPECT_EQ(Written(anim), animation);
}

TEST_F(ShapeRecord, FieldsInTableOrder)
{
    // Widths differ between fields that look alike: BackStyle takes two bytes, while Shape takes
    // four (0C000000 = 12). Negative drops are stored in two's complement, so FCFF is 0xFFFC = -4.
    const QByteArray bytes = Hex("03020100 0400 0C0B0A00 0300 0000 00FF0000 0000") + Hex(kDefaultEffect)
                             + Hex(kSilentSound) + Hex(kNoDrag) + Hex("FF000000 FFFFFF00 1000 0000")
                             + Hex("8403 0100 6400 56341200 0500 FCFF FFFF 0C000000 C800 DC05");
    model::classMxObjShape shape;
    EXPECT_EQ(ReadInto(shape, bytes), bytes.size());
    EXPECT_EQ(shape.BackColor(), 0x010203);
    EXPECT_EQ(shape.BackStyle(), 4);
    EXPECT_EQ(shape.BorderColor(), 0x0A0B0C);
    EXPECT_EQ(shape.BorderWidth(), 3);
    EXPECT_EQ(shape.FillStyle(), 0);
    EXPECT_EQ(shape.SurroundColor(), 0x00FF00);
    EXPECT_EQ(shape.Height(), 900);
    EXPECT_EQ(shape.Left(), 100);
    EXPECT_EQ(shape.ShadowColor(), 0x123456);
    EXPECT_EQ(shape.ShadowDropX(), 5);
    EXPECT_EQ(shape.ShadowDropY(), -4);
    EXPECT_TRUE(shape.ShadowVisible());
    EXPECT_EQ(shape.Shape(), 12);
    EXPECT_EQ(shape.top(), 200);
    EXPECT_EQ(shape.Width(), 1500);
    EXPECT_EQ(Written(shape), bytes);
}

TEST_F(TextRecord, FieldsInTableOrder)
{
    const QByteArray bytes = Hex("0100") + "T" + Hex("0000 FFFF 0500") + "Arial"
                             + Hex("0E00 FFFF 0000 33221100 0600 FEFF 0300 66554400 99887700 FFFF 5A00 0B00 0400")
                             + Hex(kDefaultEffect) + Hex(kSilentSound)
                             + Hex("E803 0300 0A00 1400 B80B")             // Height, Index, Left, top, Width
                             + Hex("0500 FAFF 0200 EFCDAB00 0300 0000")    // TextX .. PictureFile
                             + Hex(kDefaultBorder) + Hex("FF000000 00FF0000 2000 0700") // ForeGrad
                             + Hex("0000FF00 80808000 4000 0900") + Hex(kNoDrag);       // BackGrad, DragDrop
    // A new plain text starts with alignment 7, 16 gradient steps and a drop of 2. The record has
    // 4, 64 and -2 instead, so a field that was skipped could not pass by keeping its starting
    // value.
    model::classMxObjText text(model::SlideObject::KindText);
    EXPECT_EQ(ReadInto(text, bytes), bytes.size());
    EXPECT_EQ(text.Text(), QStringLiteral("T"));
    EXPECT_FALSE(text.FontBold());
    EXPECT_TRUE(text.FontItalic());
    EXPECT_EQ(text.FontSize(), 14);
    EXPECT_TRUE(text.FontStrikethru());
    EXPECT_FALSE(text.FontUnderline());
    EXPECT_EQ(text.FontColor(), 0x112233);
    EXPECT_EQ(text.Font3D(), 6);
    EXPECT_EQ(text.FontDropX(), -2);
    EXPECT_EQ(text.FontDropY(), 3);
    EXPECT_EQ(text.FontOutlineColor(), 0x445566);
    EXPECT_EQ(text.FontShadowColor(), 0x778899);
    EXPECT_TRUE(text.FontScale());
    EXPECT_EQ(text.FontHeight(), 90);
    EXPECT_EQ(text.FontWidth(), 11);
    EXPECT_EQ(text.Alignment(), 4);
    EXPECT_EQ(text.Index(), 3);
    EXPECT_EQ(text.top(), 20);
    EXPECT_EQ(text.TextX(), 5);
    EXPECT_EQ(text.TextY(), -6);
    EXPECT_EQ(text.BackStyle(), 2);
    EXPECT_EQ(text.BackColor(), 0xABCDEF);
    EXPECT_EQ(text.ForeStyle(), 3);
    // Colours have red in the lowest byte, which comes first in the file: FF000000 reads as 0xFF.
    // The two gradients have the same layout of start, end, steps and style, and differ in each
    // value so that they cannot be mistaken for one another.
    EXPECT_EQ(text.ForeGradStartColor(), 0xFF);
    EXPECT_EQ(text.ForeGradEndColor(), 0x00FF00);
    EXPECT_EQ(text.ForeGradSteps(), 32);
    EXPECT_EQ(text.ForeGradStyle(), 7);
    EXPECT_EQ(text.BackGradStartColor(), 0xFF0000);
    EXPECT_EQ(text.BackGradEndColor(), 0x808080);
    EXPECT_EQ(text.BackGradSteps(), 64);
    EXPECT_EQ(text.BackGradStyle(), 9);
    // The font name, Height, Left, Width and the picture file have no check of their own above.
    // This comparison is what covers them.
    EXPECT_EQ(Written(text), bytes);
}

TEST_F(MovementRecord, FlagsKeepTheirPlaces)
{
    model::classMovement rotation;
    rotation.Initialize();
    // Mode 1, 10 to 80, 2 laps, clockwise off, trace on, colour off, step 7.
    const QByteArray rotating = Hex("01000000 0A00 5000 0200 0000 FFFF 0000 0700");
    // The three flags alternate off, on, off, so neighbours trading places are noticed. The step
    // is the last field of a rotation record, while kinds 7 and 8 store the same MoveStep before
    // the transparency flag.
    EXPECT_EQ(ReadMovement(rotation, rotating, 6), rotating.size());
    EXPECT_FALSE(rotation.RotClockwise());
    EXPECT_TRUE(rotation.TraceVisible());
    EXPECT_FALSE(rotation.ColorChange());
    EXPECT_EQ(rotation.MoveStep(), 7);

    model::classMovement moving;
    moving.Initialize();
    // No picture, mode 2, trace off, colour on, step 3, transparent on,
    // colour 0x0000FF, alignment 1; start not visible, stop visible.
    const QByteArray straight = Hex("0000 02000000 0000 FFFF 0300 FFFF FF000000 0100 0000 FFFF");
    EXPECT_EQ(ReadMovement(moving, straight, 7), straight.size());
    EXPECT_FALSE(moving.TraceVisible());
    EXPECT_TRUE(moving.ColorChange());
    EXPECT_EQ(moving.MoveStep(), 3);
    EXPECT_TRUE(moving.TransparentEnabled());
    EXPECT_EQ(moving.TransparentColor(), 0xFF);
    EXPECT_EQ(moving.ImageAlignment(), 1);
    // Mode 2 has the same tail as mode 3, two visibility flags and not the two numbers of mode 10.
    // They are given opposite values so that start and stop cannot be swapped unseen.
    EXPECT_FALSE(moving.MoveStartVisible());
    EXPECT_TRUE(moving.MoveStopVisible());
}
