/*
 * Plays small fixture files of ten plain colours through FxVideo and tells from the colour at the
 * picture's centre which frame is showing. Player opens a file through the numbered members and
 * counts notifications, while WaitFor runs the event loop between checks so that events are
 * delivered meanwhile. The playback tests give a command, wait for a frame or an end, then check
 * mode and position. Others cover slow painting, unreadable files, a media module that does not
 * load and Windows Media files. The last test leaves FxVideo out and feeds hand-filled frames to
 * ImageOfFrame.
 */
#include "platform/fx/FxVideo.h"
#include "platform/media/VideoFrameImage.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "tests/support/BrokenModule.h"
#include "tests/support/WindowsMedia.h"
#include "tests/support/EventWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <array>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::fx;
using platform::media::ImageOfFrame;

namespace {

// The fixtures hold ten frames of plain colours.
const QRgb kFrameColours[] = {
    qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0), qRgb(0, 255, 255),
    qRgb(255, 0, 255), qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 64, 0), qRgb(0, 128, 128),
};

QString Fixture(const char* name)
{
    return QStringLiteral(VIDEO_FIXTURES "/") + QLatin1String(name);
}

// Lets events run until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& done, int ms = testsupport::kEventWaitMilliseconds)
{
    const qint64 end = MonotonicMilliseconds() + ms;
    while (!done()) {
        // The condition is checked before the clock, so one that already holds succeeds even with
        // no time left.
        if (MonotonicMilliseconds() >= end)
            return false;
        // A local loop that quits after 5 ms lets timers and queued signals run on this thread; a
        // plain sleep would hold them back and the condition might never come true.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

bool Near(QRgb a, QRgb b)
{
    // Decoded colours are not exact, as JPEG is lossy. Any two fixture colours differ by at least
    // 127 in some channel, so with a tolerance below 24 a pixel can match only one of them.
    return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 && std::abs(qBlue(a) - qBlue(b)) < 24;
}

QRgb Centre(const QImage& frame)
{
    // A missing picture gives 0, which Near() cannot tell from the black frame 7. Waiting for that
    // frame would succeed with no picture at all; the tests here wait for frames 0 and 5.
    return frame.isNull() ? 0 : frame.pixel(frame.width() / 2, frame.height() / 2);
}

// A player on a file, opened as the stage does: file, command 4, command 13.
struct Player
{
    FxVideo video;
    int notified = 0;
    int ends = 0;

    explicit Player(const QString& file)
    {
        // Positions and sizes count 15 units to a pixel, so this is an 80 x 60 pixel control, the
        // size the border test reads back.
        video.Move(0, 0, 80 * 15, 60 * 15);
        // Connected before the file is set, so notifications sent during opening are counted too.
        // The handler captures this, so a Player has to stay where it was built.
        QObject::connect(&video, &FxControl::Notify, [this] {
            ++notified;
            // An end is a notification that finds the position at the length. Without a movie the
            // length is 0, so a notification at position 0 would count as an end as well.
            if (video.Position() == video.Length())
                ++ends;
        });
        video.SetMember(35, file);
        video.SetMember(36, FxVideo::OpenCommand);
        video.SetMember(36, FxVideo::RewindCommand);
    }

    // The count runs over the Player's whole life and is not reset by a replay: to wait for a
    // second end, pass 2.
    bool WaitForEnd(int count = 1) { return WaitFor([&] { return ends >= count; }); }
    bool WaitForFrame(int frame)
    {
        // Judges by the picture and not by Position(), so it returns only once the frame itself
        // has arrived.
        return WaitFor([&] { return Near(Centre(video.CurrentFrame()), kFrameColours[frame]); });
    }
};

struct Kind
{
    const char* name;
    const char* file;
    int width;
    int height;
    double rate;
};

// The rates follow from the pace written into the fixtures: 50 ms a frame in the FLC file is 1000
// / 50 = 20 frames a second, and 7 seventieths in the FLI file is 70 / 7 = 10.
const Kind kAvi{"Avi", "colours.avi", 64, 48, 20};
const Kind kFlc{"Flc", "colours.flc", 100, 160, 20};
const Kind kFli{"Fli", "colours.fli", 100, 160, 10}; // seven seventieths of a second a frame

std::string KindName(const ::testing::TestParamInfo<Kind>& info)
{
    return info.param.name;
}

class EachFile : public ::testing::TestWithParam<Kind>
{
};

class EachKind : public ::testing::TestWithParam<Kind>
{
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Video, EachFile, ::testing::Values(kAvi, kFlc, kFli), KindName);
// The FLI file is left out here, so it is opened by the EachFile test but not played to its end.
INSTANTIATE_TEST_SUITE_P(Video, EachKind, ::testing::Values(kAvi, kFlc), KindName);

TEST_P(EachFile, OpensWithItsLengthInFramesAndNaturalSize)
{
    Player p(Fixture(GetParam().file));
    // Asked at once: the reads wait for the load.
    EXPECT_EQ(p.video.Member(13).toInt(), 10);
    EXPECT_EQ(p.video.NaturalWidth(), GetParam().width);
    EXPECT_EQ(p.video.NaturalHeight(), GetParam().height);
    EXPECT_DOUBLE_EQ(p.video.FrameRate(), GetParam().rate);
    EXPECT_EQ(p.video.Member(12).toString(), "stopped");
    EXPECT_EQ(p.video.Member(10).toInt(), 0);
    EXPECT_TRUE(p.video.ErrorText().isEmpty());
}

TEST_P(EachKind, PlaysToItsEndAndNotifiesTheEndOnce)
{
    Player p(Fixture(GetParam().file));
    p.video.SetMember(36, FxVideo::PlayCommand);
    EXPECT_EQ(p.video.Mode(), "playing");
    ASSERT_TRUE(p.WaitForEnd());
    EXPECT_GT(p.notified, 2); // frames on the way
    EXPECT_EQ(p.ends, 1);
    EXPECT_EQ(p.video.Mode(), "stopped");
    EXPECT_EQ(p.video.Position(), 10);
    // At the end the position is the length, 10, one past the last frame's index, while the
    // picture stays on frame 9.
    EXPECT_TRUE(Near(Centre(p.video.CurrentFrame()), kFrameColours[9]));
    // Playing at the end stays there; with AutoRewind it plays again.
    p.video.Play();
    EXPECT_EQ(p.video.Mode(), "stopped");
    p.video.SetMember(69, true);
    p.video.SetMember(36, FxVideo::PlayCommand);
    EXPECT_EQ(p.video.Mode(), "playing");
    EXPECT_LT(p.video.Position(), 10);
    ASSERT_TRUE(p.WaitForEnd(2));
}

TEST(Video, SeeksToAFrameAndRewinds)
{
    Player p(Fixture("colours.avi"));
    ASSERT_TRUE(p.WaitForFrame(0));
    p.video.SetMember(10, 5);
    p.video.SetMember(36, FxVideo::SeekCommand);
    ASSERT_TRUE(p.WaitForFrame(5));
    EXPECT_EQ(p.video.Position(), 5);
    EXPECT_EQ(p.video.Mode(), "stopped");
    // Seeking to the length is the end.
    p.video.setPosition(10);
    p.video.Seek();
    // There is no wait before this check: the end has to be notified before Seek() returns.
    EXPECT_EQ(p.ends, 1);
    EXPECT_EQ(p.video.Position(), 10);
    p.video.SetMember(36, FxVideo::RewindCommand);
    ASSERT_TRUE(p.WaitForFrame(0));
    EXPECT_EQ(p.video.Position(), 0);
}

TEST(Video, DrawsTheFrameInsideItsBorder)
{
    Player p(Fixture("colours.avi"));
    p.video.setBorderStyle(1);
    p.video.setBorderWidth(4);
    // The lowest byte is red and the highest blue, so 0x00FFFF is full red and green without blue.
    p.video.setBorderColor(0x00FFFF); // yellow
    ASSERT_TRUE(p.WaitForFrame(0));
    const QImage look = p.video.RenderImage();
    EXPECT_EQ(look.size(), QSize(80, 60));
    EXPECT_EQ(look.pixel(1, 30), qRgb(255, 255, 0));
    // A border of 4 leaves x 4 to 75 and y 4 to 55 for the picture. The two probes lie one pixel
    // inside opposite corners of that area, so a 64 x 48 frame drawn at its natural size would
    // miss at least one of them.
    EXPECT_TRUE(Near(look.pixel(5, 5), kFrameColours[0]));   // stretched to the inside
    EXPECT_TRUE(Near(look.pixel(74, 54), kFrameColours[0]));
}

TEST(Video, LoopsWithoutEnding)
{
    Player p(Fixture("colours.avi"));
    p.video.setLoop(true);
    p.video.Play();
    int highest = 0;
    bool wrapped = false;
    ASSERT_TRUE(WaitFor([&] {
        const int at = p.video.Position();
        // A low position counts as a new round only after 8 or more has been seen; otherwise the
        // start of the first round would pass for a loop.
        wrapped = wrapped || (highest >= 8 && at < 3);
        highest = std::max(highest, at);
        return wrapped;
    }));
    EXPECT_EQ(p.ends, 0);
    EXPECT_EQ(p.video.Mode(), "playing");
    p.video.Stop();
    EXPECT_EQ(p.video.Mode(), "stopped");
}

// A video whose pictures take long to show, as on a machine whose every
// processor is busy: the next paints each hold the program for a while.
class SlowVideo : public FxVideo
{
public:
    // How many of the coming paints are to be slow. It is mutable because PaintLayers() is const
    // and counts it down.
    mutable int slowPaints = 0;
    // The colours of the frames painted slowly, by their place in the movie.
    mutable std::vector<int> slowShown;

protected:
    void PaintLayers(QPainter& painter, const QRect& rect, int layers) const override
    {
        if (slowPaints > 0) {
            --slowPaints;
            const QRgb centre = Centre(CurrentFrame());
            for (int i = 0; i < 10; ++i)
                if (Near(centre, kFrameColours[i]))
                    slowShown.push_back(i);
            // Blocks the thread that also runs the event loop, so frames arriving meanwhile cannot
            // be handled until the paint is over.
            QThread::msleep(400);
        }
        FxVideo::PaintLayers(painter, rect, layers);
    }
};

// Frames that come while the program is still showing an older one are
// dropped; the stream neither breaks nor stops, and the movie goes on.
TEST(Video, ALoopingMovieGoesOnWhileItsPicturesAreSlowToShow)
{
    SlowVideo video;
    video.Move(0, 0, 80 * 15, 60 * 15);
    // Player never shows its video. This one is shown so that its frames get painted, which is
    // where the delay sits.
    video.show();
    video.SetMember(35, Fixture("colours.avi"));
    video.SetMember(36, FxVideo::OpenCommand);
    video.SetMember(36, FxVideo::RewindCommand);
    video.setLoop(true);
    ASSERT_TRUE(WaitFor([&] { return Near(Centre(video.CurrentFrame()), kFrameColours[0]); }));
    // Set only after the first frame has arrived, so the slow paints fall into playback and not
    // into opening.
    video.slowPaints = 4;
    video.Play();
    // Round after round through its colours once the paints are quick again.
    int changes = 0;
    QRgb last = 0;
    EXPECT_TRUE(WaitFor([&] {
        const QRgb now = Centre(video.CurrentFrame());
        // Changes count only once the slow paints are used up. Fifteen are more than one round of
        // ten frames holds, so the movie must have looped after the delays.
        changes += video.slowPaints == 0 && now != last ? 1 : 0;
        last = now;
        return changes >= 15;
    })) << "the movie stopped, " << video.Mode().toStdString() << ": " << video.ErrorText().toStdString() << " ["
        << video.ErrorDetail().toStdString() << "]";
    EXPECT_EQ(video.Mode().toStdString(), "playing");
    EXPECT_TRUE(video.ErrorText().isEmpty()) << video.ErrorDetail().toStdString();
    // Each slow paint took eight frames' time: the next one painted was the
    // newest, not the one after it.
    bool skipped = false;
    // The step is taken modulo 10 because the movie loops: from 9 to 0 is (0 - 9 + 10) % 10 = 1,
    // the next frame in turn, while from 9 to 1 is 2 and shows that a frame was dropped.
    for (size_t i = 1; i < video.slowShown.size(); ++i)
        skipped = skipped || (video.slowShown[i] - video.slowShown[i - 1] + 10) % 10 > 1;
    EXPECT_TRUE(skipped) << "frames in turn, none dropped";
}

TEST(Video, SpeedZeroPausesUntilItIsGivenSpeed)
{
    Player p(Fixture("colours.avi"));
    p.video.SetMember(31, 0);
    p.video.Play();
    EXPECT_EQ(p.video.Mode(), "paused");
    // Nothing moves for a while.
    EXPECT_FALSE(WaitFor([&] { return p.video.Position() > 0 || p.notified > 1; }, 200));
    // Giving it speed is enough to resume; Play() is not called a second time.
    p.video.setSpeed(2000);
    EXPECT_EQ(p.video.Mode(), "playing");
    ASSERT_TRUE(p.WaitForEnd());
    // Both values are out of range, one through the numbered member and one through the setter. A
    // refused value must leave the earlier speed of 2000 in place.
    EXPECT_THROW(p.video.SetMember(31, 10000), Error);
    EXPECT_THROW(p.video.setSpeed(-1), Error);
    EXPECT_EQ(p.video.Speed(), 2000);
}

TEST(Video, PauseKeepsThePlaceAndPlayGoesOn)
{
    Player p(Fixture("colours.avi"));
    p.video.Play();
    // Lets a few frames pass first, so that the pause falls in mid-run and the later end belongs
    // to the resumed run.
    ASSERT_TRUE(WaitFor([&] { return p.video.Position() >= 2; }));
    p.video.SetMember(36, FxVideo::PauseCommand);
    EXPECT_EQ(p.video.Mode(), "paused");
    const int at = p.video.Position();
    EXPECT_LT(at, 10);
    p.video.Play();
    ASSERT_TRUE(p.WaitForEnd());
    EXPECT_EQ(p.ends, 1);
}

TEST(Video, UnreadableFilesGiveTheirErrorText)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath("rotto.avi");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray damaged = QByteArray("RIFF\x00\x10\x00\x00AVI LIST", 16);
    // The filler comes from a fixed formula, so the file has the same bytes on every run. The
    // largest product, 3999 * 7919, still fits an int.
    for (int i = 0; i < 4000; ++i)
        damaged += char((i * 7919) % 251);
    f.write(damaged);
    f.close();
    // An animation header with no frames.
    const QString empty = dir.filePath("vuoto.flc");
    // Bytes 4 and 5 hold 0xAF12, low byte first, the mark that Flic() writes for an FLC file. The
    // rest stays zero, including the frame count at byte 6.
    QByteArray head(128, '\0');
    head[4] = char(0x12);
    head[5] = char(0xAF);
    QFile g(empty);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(head);
    g.close();

    const struct
    {
        QString file;
        QStringList texts; // what the text may start with
    } cases[] = {
        {broken, {"Impossibile leggere il video", "Formato del video non supportato"}},
        {dir.filePath("manca.avi"), {"File non trovato."}},
        {empty, {"Animazione non valida."}},
        {QString(), {"Nessun file video."}},
    };
    for (const auto& c : cases) {
        Player p(c.file);
        EXPECT_EQ(p.video.Length(), 0) << c.file.toStdString();
        EXPECT_EQ(p.video.Mode(), "not ready");
        const QString text = p.video.ErrorText();
        EXPECT_TRUE(std::any_of(c.texts.begin(), c.texts.end(), [&](const QString& t) { return text.startsWith(t); }))
            << text.toStdString();
        EXPECT_EQ(p.video.NaturalWidth(), 0);
        // Commands to a video that failed to open must do nothing: they do not throw, the mode
        // stays as it was and no end is notified.
        p.video.Play();
        p.video.SetMember(36, FxVideo::SeekCommand);
        EXPECT_EQ(p.video.Mode(), "not ready");
        EXPECT_EQ(p.ends, 0);
    }
}

// A program whose media module cannot be loaded (here: a broken file where
// the installed tree keeps it) plays no video, and the video says why in
// its error text; the program goes on. Run in a copy of this test program
// set beside such a module.
TEST(Video, WithoutItsModuleAVideoSaysWhyItDoesNotOpen)
{
    // With the variable set, this is the run beside the broken module. It makes its checks and
    // returns before the call below, which would otherwise start yet another run.
    if (qEnvironmentVariableIsSet("BREVANO_TEST_BROKEN_MEDIA")) {
        Player p(Fixture(kAvi.file));
        EXPECT_EQ(p.video.Mode(), "not ready");
        EXPECT_EQ(p.video.Length(), 0);
        EXPECT_EQ(p.video.ErrorText(), "Impossibile leggere il video: il modulo multimediale non si carica.");
        EXPECT_TRUE(p.video.ErrorDetail().contains("libbrevano_media.so")) << p.video.ErrorDetail().toStdString();
        return;
    }
    // The last argument spells out this test's own suite and name, and the second the variable
    // tested above; renaming either means changing it here too.
    EXPECT_TRUE(testsupport::PassesBesideABrokenModule(QStringLiteral("libbrevano_media.so"),
                                                       QStringLiteral("BREVANO_TEST_BROKEN_MEDIA"),
                                                       QStringLiteral("Video.WithoutItsModuleAVideoSaysWhyItDoesNotOpen")));
}

TEST(Video, NumberedMembersReachTheirNames)
{
    FxVideo v;
    // Reading must work for each listed number even on a fresh video that has no file.
    for (const NumberedMember& m : FxVideo::NumberedMembers())
        EXPECT_NO_THROW(v.Member(m.number)) << m.number;
    v.SetMember(5, 2);
    v.SetMember(56, "Animation");
    EXPECT_EQ(v.DeviceKind(), 2);
    EXPECT_EQ(v.ByName("DeviceType").toString(), "Animation");
    v.SetMember(4, 1);
    EXPECT_TRUE(v.Locked());
    // Member 4 is not a plain truth value: 1 locks and 2 unlocks, so converting it to bool would
    // get 2 wrong.
    v.SetMember(4, 2);
    EXPECT_FALSE(v.Locked());
    // Border members are the FX control's.
    v.SetByName("BorderWidth", 3);
    EXPECT_EQ(v.BorderWidth(), 3);
    // Three kinds of refusal: writing the length, which can only be read, giving an unknown
    // command, and using an unknown member number.
    EXPECT_THROW(v.SetMember(13, 5), Error);
    EXPECT_THROW(v.SetMember(36, 99), Error);
    EXPECT_THROW(v.SetMember(999, 1), Error);
    EXPECT_FALSE(v.Composed());
}


// Videos of the Windows Media kind, under both their names, play like the others.
TEST(Video, WindowsMediaFilesPlay)
{
    QTemporaryDir dir;
    const QString asf = dir.filePath("colori.asf");
    // An empty result means the file was written; otherwise it is the reason, and the test is
    // skipped instead of failing where such files cannot be made.
    const QString why = testsupport::WriteWindowsMedia(Fixture("colours.avi"), asf);
    if (!why.isEmpty())
        GTEST_SKIP() << "cannot write a Windows Media file here: " << why.toStdString();
    const QString wmv = dir.filePath("colori.wmv");
    ASSERT_TRUE(QFile::copy(asf, wmv));
    for (const QString& file : {asf, wmv}) {
        Player p(file);
        EXPECT_TRUE(p.video.ErrorText().isEmpty()) << file.toStdString() << ": " << p.video.ErrorText().toStdString();
        EXPECT_EQ(p.video.NaturalWidth(), 64);
        EXPECT_EQ(p.video.NaturalHeight(), 48);
        // One frame fewer than the source's ten is accepted here, unlike the exact count asked of
        // the other fixtures.
        EXPECT_GE(p.video.Length(), 9);
        ASSERT_TRUE(p.WaitForFrame(0)) << file.toStdString();
        p.video.SetMember(36, FxVideo::PlayCommand);
        ASSERT_TRUE(p.WaitForEnd()) << file.toStdString();
        EXPECT_TRUE(Near(Centre(p.video.CurrentFrame()), kFrameColours[9])) << file.toStdString();
    }
    // Frames three times as long make a film three times as long.
    const QString slower = dir.filePath("lento.wmv");
    ASSERT_EQ(testsupport::WriteWindowsMedia(Fixture("colours.avi"), slower, 3), QString());
    const int length = Player(wmv).video.Length();
    Player p(slower);
    // Allows for one frame lost in each third: with a length of 10 the slower film must have at
    // least 27 frames.
    EXPECT_GE(p.video.Length(), 3 * length - 3) << length;
}

namespace {

// A frame of one colour in a given layout, from the bytes a decoder would hand out.
struct FrameCase
{
    const char* name;
    QVideoFrameFormat::PixelFormat layout;
    QVideoFrameFormat::ColorRange range;
    QVideoFrameFormat::ColorSpace space;
    std::array<uchar, 4> planeBytes; // per plane: what fills it; interleaved planes alternate two
    QRgb expected;
};

// Fills a 6 x 4 frame with one colour. If the frame cannot be mapped it returns an invalid one,
// which the caller's isValid() check catches.
QVideoFrame PlainFrame(const FrameCase& c)
{
    QVideoFrameFormat format(QSize(6, 4), c.layout);
    format.setColorRange(c.range);
    format.setColorSpace(c.space);
    QVideoFrame frame(format);
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    const bool interleaved = c.layout == QVideoFrameFormat::Format_NV12 || c.layout == QVideoFrameFormat::Format_NV21;
    for (int plane = 0; plane < frame.planeCount(); ++plane) {
        uchar* bytes = frame.bits(plane);
        // The pattern runs on across line ends, so it stays in step only while a line's byte count
        // is a multiple of 4 for BGRX, or of 2 for an interleaved colour plane.
        for (int i = 0; i < frame.mappedBytes(plane); ++i) {
            if (c.layout == QVideoFrameFormat::Format_BGRX8888)
                bytes[i] = c.planeBytes[i % 4];
            else if (interleaved && plane == 1)
                bytes[i] = c.planeBytes[1 + i % 2];
            else
                bytes[i] = c.planeBytes[plane];
        }
    }
    // The mapping is write-only and has to end before the converter can map the frame for reading.
    frame.unmap();
    return frame;
}

} // namespace

TEST(VideoFrames, ConvertFromTheStreamsOwnColourCoding)
{
    using F = QVideoFrameFormat;
    const QRgb magenta = qRgb(255, 0, 255);
    const QRgb red = qRgb(255, 0, 0);
    // Full-range BT.601 red is Y 76, U 85, V 255. The layouts that put V first list 255 before 85;
    // taking them in the wrong order would give a strong blue instead of red. For grey in video
    // range, (126 - 16) * 255 / 219 is about 128.
    const FrameCase cases[] = {
        {"I420 full range", F::Format_YUV420P, F::ColorRange_Full, F::ColorSpace_BT601, {105, 212, 235, 0}, magenta},
        {"I420 video range", F::Format_YUV420P, F::ColorRange_Video, F::ColorSpace_BT601, {107, 202, 222, 0}, magenta},
        {"I420 video range, HD matrix", F::Format_YUV420P, F::ColorRange_Video, F::ColorSpace_BT709, {78, 214, 230, 0}, magenta},
        {"YV12 has V before U", F::Format_YV12, F::ColorRange_Full, F::ColorSpace_BT601, {76, 255, 85, 0}, red},
        {"NV12 interleaves U then V", F::Format_NV12, F::ColorRange_Full, F::ColorSpace_BT601, {76, 85, 255, 0}, red},
        {"NV21 interleaves V then U", F::Format_NV21, F::ColorRange_Full, F::ColorSpace_BT601, {76, 255, 85, 0}, red},
        {"grey keeps its level", F::Format_YUV420P, F::ColorRange_Video, F::ColorSpace_BT601, {126, 128, 128, 0}, qRgb(128, 128, 128)},
        {"BGRX bytes", F::Format_BGRX8888, F::ColorRange_Unknown, F::ColorSpace_Undefined, {0, 128, 255, 255}, qRgb(255, 128, 0)},
    };
    for (const FrameCase& c : cases) {
        const QVideoFrame frame = PlainFrame(c);
        ASSERT_TRUE(frame.isValid()) << c.name;
        const QImage image = ImageOfFrame(frame);
        ASSERT_EQ(image.size(), QSize(6, 4)) << c.name;
        for (const QPoint at : {QPoint(0, 0), QPoint(5, 3), QPoint(3, 2)}) {
            const QRgb got = image.pixel(at);
            // Much tighter than Near(): the video-range bytes 107, 202, 222 read as full range
            // would give about 239, 14, 238, which Near() would still accept as magenta.
            EXPECT_TRUE(std::abs(qRed(got) - qRed(c.expected)) <= 3 && std::abs(qGreen(got) - qGreen(c.expected)) <= 3
                        && std::abs(qBlue(got) - qBlue(c.expected)) <= 3)
                << c.name << ": " << std::hex << got;
        }
    }
}
