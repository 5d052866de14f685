// Writes the few-frame videos of the video tests: an AVI of JPEG frames and
// FLC and FLI animations, each frame a plain colour of its own so that a test
// can tell which frame is shown.
//   fx_video_fixture <folder>
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QtEndian>
#include <cstdio>
#include <vector>

namespace {

// Colours of the frames, in order; the tests read them back.
const std::vector<QColor> kColours = {
    Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan,
    Qt::magenta, Qt::white, Qt::black, QColor(128, 64, 0), QColor(0, 128, 128),
};

void Put16(QByteArray& b, quint16 v)
{
    char d[2];
    qToLittleEndian(v, d);
    b.append(d, 2);
}

void Put32(QByteArray& b, quint32 v)
{
    char d[4];
    qToLittleEndian(v, d);
    b.append(d, 4);
}

void Set32(QByteArray& b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

QByteArray Chunk(const char* id, const QByteArray& data)
{
    QByteArray c(id, 4);
    Put32(c, quint32(data.size()));
    c += data;
    if (data.size() % 2)
        c += '\0';
    return c;
}

QByteArray List(const char* type, const QByteArray& body)
{
    return Chunk("LIST", QByteArray(type, 4) + body);
}

// AVI with a Motion-JPEG video stream of `frames` frames at `fps` and a
// sound stream of a quiet 8 kHz tone, one sound chunk beside each frame.
QByteArray Avi(int width, int height, int frames, int fps)
{
    constexpr int kRate = 8000;
    const int soundPerFrame = kRate / fps;
    std::vector<QByteArray> jpegs;
    quint32 largest = 0;
    for (int i = 0; i < frames; ++i) {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(kColours[size_t(i) % kColours.size()]);
        QByteArray jpeg;
        QBuffer buf(&jpeg);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPG", 95);
        largest = std::max(largest, quint32(jpeg.size()));
        jpegs.push_back(jpeg);
    }

    QByteArray avih;
    Put32(avih, quint32(1000000 / fps)); // microseconds per frame
    Put32(avih, largest * quint32(fps));
    Put32(avih, 0);                        // padding granularity
    Put32(avih, 0x10);                     // has an index
    Put32(avih, quint32(frames));
    Put32(avih, 0);                        // initial frames
    Put32(avih, 2);                        // streams
    Put32(avih, largest);
    Put32(avih, quint32(width));
    Put32(avih, quint32(height));
    for (int i = 0; i < 4; ++i)
        Put32(avih, 0);

    QByteArray strh("vidsMJPG", 8);
    Put32(strh, 0);                        // flags
    Put16(strh, 0);                        // priority
    Put16(strh, 0);                        // language
    Put32(strh, 0);                        // initial frames
    Put32(strh, 1);                        // scale
    Put32(strh, quint32(fps));             // rate: fps frames a second
    Put32(strh, 0);                        // start
    Put32(strh, quint32(frames));          // length
    Put32(strh, largest);
    Put32(strh, 0xFFFFFFFF);               // quality
    Put32(strh, 0);                        // sample size
    Put16(strh, 0); Put16(strh, 0); Put16(strh, quint16(width)); Put16(strh, quint16(height));

    QByteArray strf;
    Put32(strf, 40);
    Put32(strf, quint32(width));
    Put32(strf, quint32(height));
    Put16(strf, 1);
    Put16(strf, 24);
    strf += "MJPG";
    Put32(strf, quint32(width * height * 3));
    for (int i = 0; i < 4; ++i)
        Put32(strf, 0);

    QByteArray auds("auds\0\0\0\0", 8);
    Put32(auds, 0);                        // flags
    Put16(auds, 0);
    Put16(auds, 0);
    Put32(auds, 0);                        // initial frames
    Put32(auds, 1);                        // scale
    Put32(auds, kRate);                    // rate: bytes a second
    Put32(auds, 0);                        // start
    Put32(auds, quint32(soundPerFrame * frames));
    Put32(auds, quint32(soundPerFrame));
    Put32(auds, 0xFFFFFFFF);
    Put32(auds, 1);                        // sample size
    Put16(auds, 0); Put16(auds, 0); Put16(auds, 0); Put16(auds, 0);

    QByteArray wave;
    Put16(wave, 1);                        // PCM
    Put16(wave, 1);                        // mono
    Put32(wave, kRate);
    Put32(wave, kRate);                    // bytes a second
    Put16(wave, 1);                        // block align
    Put16(wave, 8);                        // bits
    Put16(wave, 0);                        // extra size

    QByteArray tone;
    for (int i = 0; i < soundPerFrame; ++i)
        tone += char(128 + ((i / 8) % 2 ? 16 : -16)); // 500 Hz square wave

    const QByteArray hdrl = List("hdrl", Chunk("avih", avih)
                                             + List("strl", Chunk("strh", strh) + Chunk("strf", strf))
                                             + List("strl", Chunk("strh", auds) + Chunk("strf", wave)));

    QByteArray movi("movi", 4);
    QByteArray idx1;
    for (const QByteArray& jpeg : jpegs) {
        idx1 += "00dc";
        Put32(idx1, 0x10);                 // key frame
        Put32(idx1, quint32(movi.size())); // from the "movi" word
        Put32(idx1, quint32(jpeg.size()));
        movi += Chunk("00dc", jpeg);
        idx1 += "01wb";
        Put32(idx1, 0x10);
        Put32(idx1, quint32(movi.size()));
        Put32(idx1, quint32(tone.size()));
        movi += Chunk("01wb", tone);
    }

    QByteArray riff("AVI ", 4);
    riff += hdrl + Chunk("LIST", movi) + Chunk("idx1", idx1);
    return Chunk("RIFF", riff);
}

// FLC animation of `frames` full frames, `pace` milliseconds each, 8-bit
// pixels over a palette holding the frame colours; width below 128. The
// older FLI kind counts its pace in seventieths of a second and its palette
// in levels of 0 to 63.
QByteArray Flic(bool fli, int width, int height, int frames, int pace)
{
    QByteArray file(128, '\0');
    Set32(file, 0, 0); // file size, below
    qToLittleEndian(quint16(fli ? 0xAF11 : 0xAF12), file.data() + 4);
    qToLittleEndian(quint16(frames), file.data() + 6);
    qToLittleEndian(quint16(width), file.data() + 8);
    qToLittleEndian(quint16(height), file.data() + 10);
    qToLittleEndian(quint16(8), file.data() + 12);  // depth
    qToLittleEndian(quint16(3), file.data() + 14);  // flags
    Set32(file, 16, quint32(pace));                 // speed
    qToLittleEndian(quint16(1), file.data() + 38);  // aspect
    qToLittleEndian(quint16(1), file.data() + 40);

    QByteArray palette;
    Put16(palette, 1);                             // one packet
    palette += char(0);                            // skip
    palette += char(0);                            // 256 colours
    const int shift = fli ? 2 : 0;
    for (int i = 0; i < 256; ++i) {
        const QColor c = i < int(kColours.size()) ? kColours[size_t(i)] : QColor(Qt::black);
        palette += char(c.red() >> shift);
        palette += char(c.green() >> shift);
        palette += char(c.blue() >> shift);
    }

    auto subchunk = [](quint16 type, const QByteArray& data) {
        QByteArray c;
        Put32(c, quint32(6 + data.size() + (data.size() % 2)));
        Put16(c, type);
        c += data;
        if (data.size() % 2)
            c += '\0';
        return c;
    };

    for (int i = 0; i < frames; ++i) {
        QByteArray body;
        quint16 count = 0;
        if (i == 0) {
            body += subchunk(fli ? 11 : 4, palette); // 64 or 256 levels a colour
            ++count;
        }
        // The whole frame in byte runs: each line one packet of one colour.
        QByteArray runs;
        for (int y = 0; y < height; ++y) {
            runs += char(1);
            runs += char(width);
            runs += char(i % int(kColours.size()));
        }
        body += subchunk(15, runs);
        ++count;
        QByteArray frame;
        Put32(frame, quint32(16 + body.size()));
        Put16(frame, 0xF1FA);
        Put16(frame, count);
        for (int r = 0; r < 8; ++r)
            frame += '\0';
        if (i == 0)
            Set32(file, 80, quint32(file.size())); // first frame's offset
        if (i == 1)
            Set32(file, 84, quint32(file.size()));
        file += frame + body;
    }
    Set32(file, 0, quint32(file.size()));
    return file;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const bool ok = Write(folder.filePath(QStringLiteral("colours.avi")), Avi(64, 48, 10, 20))
                    && Write(folder.filePath(QStringLiteral("colours.flc")), Flic(false, 100, 160, 10, 50))
                    && Write(folder.filePath(QStringLiteral("colours.fli")), Flic(true, 100, 160, 10, 7));
    std::printf("%s\n", ok ? "written" : "not written");
    return ok ? 0 : 1;
}
