// Records checked against bytes written out by hand from their field tables,
// with a value in every field that a swap of two fields would show.
#include "DocumentTestSupport.h"

#include "model/classMxWindow.h"
#include "model/classOvdProperties.h"
#include "model/classSoundTrack.h"

#include "platform/core/BinaryRecord.h"

#include <gtest/gtest.h>

using namespace model;
using doctest::Rec;

namespace {

QByteArray Written(const classMxWindow& window)
{
    QByteArray bytes;
    platform::BinaryWriter writer(&bytes);
    window.PutInFile(writer);
    return bytes;
}

} // namespace

TEST(FormatReview, PropertiesRecordWithPasswordAndSoundTrack)
{
    const QByteArray record = Rec()
                                  .Hex("FF FF 00 00")                // KeepSoundTrack, KeepLanguage
                                  .Hex("04 00 41 62 63 E8")          // Password "Abcè"
                                  .Hex("00 04 00 03")                // DocResX 1024, DocResY 768
                                  .Hex("02 00 05 00 FF FF")          // DefaultPointer, ButtonPointer, OnClickSound
                                  .Hex("33 22 11 00")                // BackgColor
                                  .Hex("05 00 61 2E 77 61 76 00 00") // slots 0 and 1
                                  .Hex("00 00 05 00 7A 2E 6D 69 64") // slots 2 and 3
                                  .Hex("FF FF 46 00 1E 00");         // LoopList, WaveVolume, MidiVolume

    classOvdProperties prop;
    platform::BinaryReader reader(record);
    prop.GetFromFile(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_TRUE(prop.KeepSoundTrack());
    EXPECT_FALSE(prop.KeepLanguage());
    EXPECT_EQ(prop.Password(), QString::fromUtf8("Abcè"));
    EXPECT_EQ(prop.DocResX(), 1024);
    EXPECT_EQ(prop.DocResY(), 768);
    EXPECT_EQ(prop.DefaultPointerIndex(), 2);
    EXPECT_EQ(prop.ButtonPointerIndex(), 5);
    EXPECT_EQ(prop.OnClickSoundIndex(), -1);
    EXPECT_EQ(prop.BackgColor(), 0x112233);
    const classSoundTrack& track = *prop.SoundTrack();
    EXPECT_EQ(track.GetFileName(0), "a.wav");
    EXPECT_EQ(track.GetFileName(1), "");
    EXPECT_EQ(track.GetFileName(3), "z.mid");
    EXPECT_TRUE(track.LoopList());
    EXPECT_EQ(track.WaveVolume(), 70);
    EXPECT_EQ(track.MidiVolume(), 30);

    QByteArray bytes;
    platform::BinaryWriter writer(&bytes);
    prop.PutInFile(writer);
    EXPECT_EQ(bytes.toHex(' '), record.toHex(' '));
}

// The shared geometry fields of the kinds whose read values no other test
// looks at: each has its own value, so a field read into the wrong member
// shows.
TEST(FormatReview, InternetAndMovieRecordsByField)
{
    const QByteArray border = doctest::BorderRecord(0);
    const QByteArray entrance = doctest::EntranceRecord(1);
    const QByteArray internet = Rec()
                                    .Raw(border)
                                    .Hex("FF FF 02 01 03 00") // file none, Height 258, Id 3
                                    .Raw(entrance)
                                    .Hex("EC FF 00 00 FF FF") // Left -20, OptLock, Primary
                                    .Hex("02 00 00 00")       // ScrollBars
                                    .Hex("04 03 06 05");      // top 772, Width 1286
    const QByteArray movie = Rec()
                                 .Hex("00 00 FF FF") // AutoPlay, Enabled
                                 .Raw(border)
                                 .Hex("FF FF 02 01 03 00") // file none, Height, Id
                                 .Raw(entrance)
                                 .Hex("EC FF FF FF 00 00 FF FF 00 00") // Left, OptLoop, OptLock, Primary, OptToolBar
                                 .Hex("9C FF FF FF")                   // Speed -100, StopSound
                                 .Hex("04 03 06 05");                  // top, Width

    for (const auto& [kind, record] : {std::pair{4, internet}, std::pair{5, movie}}) {
        SCOPED_TRACE(kind);
        const auto window = classMxWindow::NewOfKind(kind);
        ASSERT_TRUE(window);
        platform::BinaryReader reader(record);
        window->GetFromFile(reader);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(window->FileIndex(), -1);
        EXPECT_EQ(window->Height(), 258);
        EXPECT_EQ(window->Id(), 3);
        EXPECT_EQ(window->Left(), -20);
        EXPECT_FALSE(window->OptLock());
        EXPECT_TRUE(window->Primary());
        EXPECT_EQ(window->top(), 772);
        EXPECT_EQ(window->Width(), 1286);
        if (kind == 4) {
            EXPECT_EQ(window->ScrollBars(), 2);
        } else {
            EXPECT_FALSE(window->AutoPlay());
            EXPECT_TRUE(window->Enabled());
            EXPECT_TRUE(window->OptLoop());
            EXPECT_FALSE(window->OptToolBar());
            EXPECT_EQ(window->Speed(), -100);
            EXPECT_TRUE(window->StopSound());
        }
        EXPECT_EQ(Written(*window).toHex(' '), record.toHex(' '));
    }
}
