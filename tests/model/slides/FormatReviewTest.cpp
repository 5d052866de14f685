/*
 * Checks the stored form of slide objects and movements: a record is typed in as hex, read into an
 * object and compared value by value, and the video, animation, shape and text objects are also
 * written out again and must give the same bytes. The reader's byte count must equal the record's
 * length, so a field of the wrong size or one left out shows. The sections for border, effect,
 * sound and drag are shared constants that put the fields after them at their right offset.
 * Movements go through a small adapter, because their reader also needs the kind of the owning
 * object.
 */
#include "../ModelTestSupport.h"

#include "model/classMovement.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"

#include <gtest/gtest.h>

// Records written byte by byte from the field tables, with a distinct value
// in every field of the same width, so that two fields trading places show.
using modeltest::Hex;
using modeltest::ReadInto;
using modeltest::Written;

namespace {

// Blanks in these strings just separate fields for the eye. A change here alters the records of
// several tests at once; the shape record does without the border section, as its border fields
// stand at its head.
const char* const kDefaultBorder = "0000 00000000 0000 0000 0100 80808000 FFFFFF00"
                                   " 0000 0000 0100 80808000 FFFFFF00";
const char* const kDefaultEffect = "0000 0500 0A00 0000";
const char* const kSilentSound = "0000 0000 0000";
const char* const kNoDrag = "0000 0000 0000 0000 0000 0000 0000";

QByteArray Flag(bool on)
{
    return Hex(on ? "FFFF" : "0000");
}

// A movement record read in the form of one kind of owner.
struct MovementOf
{
    // A reference, so the values read land in the movement the test goes on to check.
    model::classMovement& movement;
    qint32 objType;
    // ReadInto calls GetFromFile with the file alone; this form adds the owner's kind, which
    // decides the fields that follow.
    void GetFromFile(platform::BinaryReader& file) { movement.GetFromFile(file, objType); }
};

// Gives the number of bytes read, to be compared with the record's length. objType 6 selects the
// rotating form and 7 the straight one, which carries a picture and start and stop flags.
qint64 ReadMovement(model::classMovement& movement, const QByteArray& bytes, qint32 objType)
{
    MovementOf record{movement, objType};
    return ReadInto(record, bytes);
}

} // namespace

TEST(SlideFormatReview, VideoFlagsKeepTheirPlaces)
{
    // Repeat, StopSound, HideAtEnd, AutoPlay lie side by side: one at a time.
    for (int on = 0; on < 4; ++on) {
        // Built anew in each round because the four flags are appended to it; 0500 is the length
        // of v.avi, which follows.
        QByteArray bytes = Hex("0300 0500") + "v.avi" + Hex(kDefaultBorder) + Hex(kDefaultEffect)
                           + Hex(kSilentSound) + Hex("B004 0200 2C01");
        // With on at 2 this adds 0000 0000 FFFF 0000, so HideAtEnd alone must read as true; a flag
        // read from a neighbour's place fails in some round.
        for (int i = 0; i < 4; ++i)
            bytes += Flag(i == on);
        bytes += Hex("C201 FFFF 0700 C409"); // top 450, Enabled, Speed 7, Width 2500
        model::classMxObjVideo video;
        EXPECT_EQ(ReadInto(video, bytes), bytes.size());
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

TEST(SlideFormatReview, PictureAndAnimationFlags)
{
    // Flipped is off and reversed on, side by side, and the transparent colour has three different
    // bytes, so their order shows too.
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
    model::classMxObjAnimation anim;
    EXPECT_EQ(ReadInto(anim, animation), animation.size());
    EXPECT_FALSE(anim.AutoPlay());
    EXPECT_TRUE(anim.Enabled());
    EXPECT_EQ(anim.Index(), 4);
    EXPECT_FALSE(anim.Repeat());
    EXPECT_EQ(anim.Speed(), 100);
    EXPECT_EQ(Written(anim), animation);
}

TEST(SlideFormatReview, ShapeFieldsInTableOrder)
{
    // Colours are four bytes with the lowest first: 03020100 is 0x010203. A negative drop is
    // stored in two's complement, FCFF for -4.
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

TEST(SlideFormatReview, TextFieldsInTableOrder)
{
    // Two texts of free length stand in this record, each behind its 16-bit length, so a wrong
    // length would shift the fields after it. FEFF and FAFF are the negative offsets -2 and -6.
    const QByteArray bytes = Hex("0100") + "T" + Hex("0000 FFFF 0500") + "Arial"
                             + Hex("0E00 FFFF 0000 33221100 0600 FEFF 0300 66554400 99887700 FFFF 5A00 0B00 0400")
                             + Hex(kDefaultEffect) + Hex(kSilentSound)
                             + Hex("E803 0300 0A00 1400 B80B")             // Height, Index, Left, top, Width
                             + Hex("0500 FAFF 0200 EFCDAB00 0300 0000")    // TextX .. PictureFile
                             + Hex(kDefaultBorder) + Hex("FF000000 00FF0000 2000 0700") // ForeGrad
                             + Hex("0000FF00 80808000 4000 0900") + Hex(kNoDrag);       // BackGrad, DragDrop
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
    EXPECT_EQ(text.ForeGradStartColor(), 0xFF);
    EXPECT_EQ(text.ForeGradEndColor(), 0x00FF00);
    EXPECT_EQ(text.ForeGradSteps(), 32);
    EXPECT_EQ(text.ForeGradStyle(), 7);
    EXPECT_EQ(text.BackGradStartColor(), 0xFF0000);
    EXPECT_EQ(text.BackGradEndColor(), 0x808080);
    EXPECT_EQ(text.BackGradSteps(), 64);
    EXPECT_EQ(text.BackGradStyle(), 9);
    EXPECT_EQ(Written(text), bytes);
}

TEST(SlideFormatReview, MovementFlagsKeepTheirPlaces)
{
    model::classMovement rotation;
    // Initialize gives values to the fields the rotating form does not carry.
    rotation.Initialize();
    // Mode 1, 10 to 80, 2 laps, clockwise off, trace on, colour off, step 7.
    const QByteArray rotating = Hex("01000000 0A00 5000 0200 0000 FFFF 0000 0700");
    EXPECT_EQ(ReadMovement(rotation, rotating, 6), rotating.size());
    EXPECT_FALSE(rotation.RotClockwise());
    EXPECT_TRUE(rotation.TraceVisible());
    EXPECT_FALSE(rotation.ColorChange());
    EXPECT_EQ(rotation.MoveStep(), 7);

    // A fresh object, so no value left from the rotating record can pass for one read here. Trace
    // and colour are set the other way round from that record, which shows an exchange of the two
    // in either form.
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
    EXPECT_FALSE(moving.MoveStartVisible());
    EXPECT_TRUE(moving.MoveStopVisible());
}
