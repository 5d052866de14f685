/*
 * Checks the WAV reader and writer and the unwrapping of MIDI files against bytes held in memory,
 * most of them built with the fixture functions. Good input is compared field by field; damaged
 * input runs through tables of cases, each with a fragment that the error text must contain, so a
 * file refused for another reason fails the test as well. The writer is compared with a header
 * spelled out in hex, and one test goes through the disk to ask for a file that isn't there.
 */
#include "SoundFixtures.h"

#include "platform/core/Error.h"
#include "platform/sound/MidiFile.h"
#include "platform/sound/SoundError.h"
#include "platform/sound/WaveFile.h"

#include <gtest/gtest.h>

using namespace platform::sound;
using namespace soundtest;

TEST(WaveFile, ReadsStereo16BitPastOtherChunksAndPadBytes)
{
    // An odd-sized "LIST" chunk with its pad byte stands before "fmt ", and a
    // "fact" chunk between "fmt " and "data".
    const QByteArray data = U16(1000) + U16(-1000) + U16(32767) + U16(-32768);
    // "abc" takes 8 + 3 + 1 bytes. A reader that forgot the pad byte would look for "fmt " one
    // byte too early.
    const QByteArray bytes = Riff("WAVE", Chunk("LIST", "abc") + FmtChunk(2, 11025, 16) + Chunk("fact", U32(2))
                                              + Chunk("data", data));
    const auto sound = WaveFile::Parse(bytes);
    EXPECT_EQ(sound->rate, 11025);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->bits, 16);
    // Frames counts sample pairs here: four values in two channels are two frames.
    EXPECT_EQ(sound->Frames(), 2);
    EXPECT_EQ(sound->samples, (std::vector<qint16>{1000, -1000, 32767, -32768}));
}

TEST(WaveFile, Widens8BitSamplesAroundTheirMiddle)
{
    const auto sound = WaveFile::Parse(Wav(8000, 1, 8, {0x00, 0x80, 0xFF}));
    // Each byte becomes (value - 128) * 256: 0x00 gives -32768, 0x80 gives 0 and 0xFF gives 127 *
    // 256 = 32512. The bits field still tells the depth of the file, not that of the widened
    // samples.
    EXPECT_EQ(sound->samples, (std::vector<qint16>{-32768, 0, 32512}));
    EXPECT_EQ(sound->bits, 8);
}

TEST(WaveFile, DropsAPartialFrameAndTakesAFileWithoutItsLastPadByte)
{
    // Stereo 16-bit: 6 data bytes are one frame and a half.
    QByteArray bytes = Riff("WAVE", FmtChunk(2, 8000, 16) + Chunk("data", U16(1) + U16(2) + U16(3)));
    // A frame takes 4 bytes, so the third value has no partner and is left out.
    EXPECT_EQ(WaveFile::Parse(bytes)->Frames(), 1);
    // 8-bit mono of 3 samples: the pad byte of "data" is missing at the end.
    bytes = Riff("WAVE", FmtChunk(1, 8000, 8) + QByteArray("data") + U32(3) + QByteArray("\x80\x80\x80", 3));
    EXPECT_EQ(WaveFile::Parse(bytes)->Frames(), 3);
}

TEST(WaveFile, RefusesDamagedAndUnsupportedFilesWithTheFormatError)
{
    const QByteArray fmt = FmtChunk(1, 22050, 16);
    const QByteArray data = Chunk("data", U16(5) + U16(6));
    const QByteArray whole = Riff("WAVE", fmt + data);
    QByteArray fmtFloat = fmt;
    // The chunk's id and size fill bytes 0 to 7, so byte 8 is the low byte of the format tag.
    fmtFloat[8] = 3; // format tag 3, floating point
    // Most cases change one thing in an otherwise good file, so that the check under test is the
    // one that refuses it. Where a chunk's size is wrong, Riff still writes a matching outer size;
    // only the truncated case breaks that one. In the last case one 16-bit channel needs a block
    // align of 2, but the field says 4, while the byte rate of 44100 is right.
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"empty", QByteArray(), "RIFF"},
        {"not RIFF", "RIFX" + whole.mid(4), "RIFF"},
        {"not a WAVE form", Riff("AVI ", fmt + data), "WAVE"},
        {"truncated: RIFF size past the end", whole.left(whole.size() - 3), "RIFF"},
        {"chunk size past the end", Riff("WAVE", fmt + "data" + U32(400) + U16(5)), "data"},
        {"chunk header cut short", Riff("WAVE", fmt + data + "LI"), "troncato"},
        {"no fmt chunk", Riff("WAVE", data), "fmt"},
        {"no data chunk", Riff("WAVE", fmt), "data"},
        {"fmt chunk too short", Riff("WAVE", Chunk("fmt ", U16(1) + U16(1)) + data), "corto"},
        {"floating point", Riff("WAVE", fmtFloat + data), "PCM"},
        {"24-bit", Riff("WAVE", FmtChunk(1, 22050, 24) + data), "24"},
        {"three channels", Riff("WAVE", FmtChunk(3, 22050, 16) + data), "canali"},
        {"rate 0", Riff("WAVE", FmtChunk(1, 0, 16) + data), "frequenza"},
        {"block align off",
         Riff("WAVE", Chunk("fmt ", U16(1) + U16(1) + U32(22050) + U32(44100) + U16(4) + U16(16)) + data),
         "allineamento"},
    };
    // The failures in this loop are not fatal, so one bad case doesn't hide those after it;
    // SCOPED_TRACE adds the case's name to each message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The second argument serves as the source of the error, checked below.
            WaveFile::Parse(c.bytes, "C:\\x.wav");
            ADD_FAILURE() << "loaded";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), SoundError::BadFormat);
            EXPECT_TRUE(e.description().startsWith("Formato di file non valido")) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(c.says)) << e.description().toStdString();
            EXPECT_EQ(e.source(), "C:\\x.wav");
        }
    }
}

TEST(WaveFile, WritesEveryFieldOfThePcmHeader)
{
    WaveSound sound;
    sound.rate = 22050;
    sound.channels = 1;
    sound.bits = 16;
    sound.samples = {1, -2, 0x1234};
    // 36 is the form (4), the whole "fmt " chunk (24) and the header of "data" (8). The samples
    // end the file in little-endian order, -2 as feff.
    const QByteArray expected = QByteArray::fromHex("52494646"  // "RIFF"
                                                    "2a000000"  // 42 = 36 + 6 data bytes
                                                    "57415645"  // "WAVE"
                                                    "666d7420"  // "fmt "
                                                    "10000000"  // 16
                                                    "0100"      // PCM
                                                    "0100"      // mono
                                                    "22560000"  // 22050 Hz
                                                    "44ac0000"  // 44100 bytes a second
                                                    "0200"      // 2 bytes a frame
                                                    "1000"      // 16 bits
                                                    "64617461"  // "data"
                                                    "06000000"  // 6 bytes
                                                    "0100feff3412");
    // Compared as hex text, so a mismatch prints readably.
    EXPECT_EQ(WaveFile::Encode(sound).toHex(), expected.toHex());
}

TEST(WaveFile, AMissingFileIsError53)
{
    Folder folder;
    try {
        // The folder itself exists, but nothing was written to it.
        WaveFile::Load(folder.Suite("none.wav"));
        ADD_FAILURE() << "loaded";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 53);
    }
}

TEST(MidiFile, UnwrapsRmiAndChecksTheMidiInside)
{
    const QByteArray smf = Smf();
    // The MIDI file has 37 bytes, so its "data" chunk is padded; equality shows that the pad byte
    // is not handed on.
    EXPECT_EQ(MidiFile::Unwrap(Rmi(smf), "a.rmi"), smf);
    EXPECT_EQ(MidiFile::Unwrap(Rmi(smf), "a.mid"), smf); // wrapped, whatever the name
    // A bare MIDI file passes unchanged under a .mid name, while the same bytes named .rmi are
    // refused in the next test.
    EXPECT_EQ(MidiFile::Unwrap(smf, "a.mid"), smf);
}

TEST(MidiFile, RefusesDamagedFilesWithTheFormatError)
{
    const QByteArray smf = Smf();
    QByteArray twoTracks = smf;
    // Bytes 10 and 11 of the header hold the track count, high byte first; the file then promises
    // two tracks and holds one.
    twoTracks[11] = 2;
    // Unlike the WAV table, each case also gives a file name, since the extension decides whether
    // a RIFF wrapping is required. "header cut" keeps 12 of the header's 14 bytes, and the case
    // after it drops the last 2 bytes of the track, whose length field still says 15.
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* file;
        const char* says;
    } cases[] = {
        {".rmi without RIFF", smf, "a.rmi", "RIFF"},
        {".rmi without RMID", Riff("WAVE", Chunk("data", smf)), "a.rmi", "RMID"},
        {"RMID without data", Riff("RMID", Chunk("LIST", "ab")), "a.rmi", "data"},
        {"RMID data past the end", Riff("RMID", "data" + U32(smf.size() + 10) + smf), "a.rmi", "data"},
        {"not MIDI", QByteArray("hello, world, hello"), "a.mid", "MThd"},
        {"header cut", smf.left(12), "a.mid", "MThd"},
        {"track past the end", smf.left(smf.size() - 2), "a.mid", "supera"},
        {"fewer tracks than the header", twoTracks, "a.mid", "tracce"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            MidiFile::Unwrap(c.bytes, c.file);
            ADD_FAILURE() << "loaded";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), SoundError::BadFormat);
            EXPECT_TRUE(e.description().contains(c.says)) << e.description().toStdString();
        }
    }
}
