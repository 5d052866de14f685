/*
 * Checks how slides stored in the old ":-)bs20" format become current model objects. The tests
 * build a file from fixed-length records, a header first and then one record per object, write it
 * to a test folder and read it back through classPlyDocument::Load or by calling conv::ReadSlide20
 * directly. They then compare the converted objects with the bytes put in, and the collected
 * reports with the messages expected. The same offset can mean different things for different
 * object types, so a value has to be followed from its record to the expectation for that type.
 */
#include "../ModelTestSupport.h"
#include "ConversionTestSupport.h"

#include "model/ReadSlide20.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classPlyDocument.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

using conversiontest::Bytes;
using model::SlideObject;
using ReadSlide20 = modeltest::ProgramTest;
namespace conv = model::modPLYConversion;

namespace {

// The header and the object records share this length, so object n, counted from 1, starts at byte
// n * kLen.
constexpr int kLen = conv::kRecordLength20;

// The identifier sits in bytes 14 to 25 of the header record, not at the start of the file. The id
// parameter lets a test write a header of the right length with another identifier in it.
QByteArray Header(const QByteArray& id = QByteArrayLiteral(":-)bs20"))
{
    return *Bytes(kLen).Text(14, 12, id);
}

// An object record whose effect, border and gradient hold values the
// setters accept, so that only the fields a test sets stand out.
Bytes Object(int type, int left, int top, int width, int height)
{
    // Type is at offset 0 and the place at 4, 6, 8 and 10, the same for every object type used
    // here. These 12 bytes are also the ones that follow directly on the end of the record before.
    Bytes r(kLen);
    r.I16(0, type).I16(4, left).I16(6, top).I16(8, width).I16(10, height);
    // The values land on the two effect grains (62 and 78), the transition gradient steps (86),
    // the inner and outer border widths (38 and 58) and the fill gradient steps (112).
    r.I16(62, 1).I16(78, 1).I16(86, 2).I16(38, 1).I16(58, 1).I16(112, 2);
    return r;
}

// The stored types are 4, 1, 2, 3, 5, 6, 7, 3 in file order and come out with ObjType 1, 2, 5, 3,
// 4, 7, 6, 3. Objects keep their file order, so the first record is Item(1). Insert a record here
// and the Item numbers in the test below shift.
QByteArray HandWrittenSlide()
{
    // Left 500 and top 700 are there to be dropped: the converted background starts at 0, 0 and
    // keeps just its size.
    Bytes background = Object(4, 500, 700, 9000, 6750);
    background.I16(12, 3).Text(14, 12, "DING.WAV").I16(136, 2).I32(1244, 0x112233).Text(138, 12, "SFONDO.BMP");
    // Offsets 60 to 72 hold the entrance effect. The -4 at offset 70 is deliberate, because a
    // negative value for DEffect2 has to arrive as 0.
    background.I16(60, 7).I16(62, 3).I16(64, 20).I16(66, 2).I16(68, 5).I16(70, -4).I16(72, 9);
    background.I16(76, 11).I16(78, 2).I16(80, 30).I16(82, 1).I16(84, 3).I16(86, 16);
    // The flag at 96 switches the wand on while the width at 98 is 0, a combination that must be
    // raised to a width of 1.
    background.I32(88, 0xFF).I32(92, 0xFF00).I16(96, 1).I16(98, 0).I32(100, 0x00FFFF);
    background.I32(104, 0x0000FF).I32(108, 0xFF0000).I16(112, 32).I16(114, 4);

    Bytes picture = Object(1, 150, 300, 2000, 1500);
    // The wait at offset 12 is -2 here. Negative waits pass through unchanged, unlike the
    // background's 3, which is multiplied by ten.
    picture.I16(12, -2).I16(136, 3).Text(138, 12, "FOTO.JPG");
    picture.I32(28, 0x111111).I32(32, 0x222222).I16(36, 1).I16(38, 3).I32(40, 0x333333).I16(44, 2);
    picture.I32(48, 0x444444).I32(52, 0x555555).I16(56, 2).I16(58, 4);
    // Flags are stored as 16-bit numbers, with -1 for true and 0 for false. The flipped flag at
    // 150 is set and the reversed flag at 152 is not, so swapping the two offsets would show.
    picture.I16(150, -1).I16(152, 0).I16(154, 2).I16(128, -1).I32(132, 0xFFFFFF);

    Bytes text = Object(2, 100, 200, 4000, 800);
    // For a plain text offset 1238 is the alignment. The rotating text below uses the same offset
    // for its start angle.
    text.I16(1238, 4).I32(232, 0x800000).I32(216, 0x00FFFF).I32(220, 0x808080).I32(160, 0xEEEEEE);
    text.I16(164, 2).I16(168, -1).I16(174, 0).Text(176, 40, "Arial").I16(224, 18).I16(226, 0).I16(228, -1);
    text.I16(236, 4).I16(156, 1).I16(170, 3).I16(172, -2).Text(116, 12, "CARTA.BMP");
    text.Text(238, 1000, "Ciao a tutti").I16(1240, 10).I16(1242, -20).I16(60, 12);

    Bytes shape = Object(3, 10, 20, 3000, 2000);
    // Back style 5 at offset 1248 makes this a shape that keeps the picture name at offset 116.
    shape.I32(1244, 0x00FF00).I16(1248, 5).Text(116, 12, "TRAMA.BMP").I32(40, 0x0000FF).I16(44, 3);
    shape.I16(1264, 4).I16(1268, 0x1234);

    Bytes line = Object(5, 0, 0, 5000, 15);
    // Back style 0 with a picture name still in the record: the name is left over and must not
    // reach the converted line.
    line.I16(1264, 100).I16(1248, 0).Text(116, 12, "NONVALE.BMP");

    Bytes moving = Object(6, 0, 0, 6000, 600);
    // In a moving text offsets 60 to 74 describe the movement and not an entrance effect. 68 and
    // 72 are the start and end places, 70 and 74 tell whether the text shows there, and 64 is the
    // step. The 50 at offset 60 would turn up as MEffect if the record were read like a plain
    // text.
    moving.I16(68, 1).I16(72, 3).I16(70, -1).I16(74, 0).I16(64, 7).I16(60, 50).Text(238, 1000, "Benvenuti");

    Bytes rotating = Object(7, 0, 0, 3000, 3000);
    // Relief 7 at offset 164 takes its drop from the block size at 166. The 9 at offset 170, where
    // the plain text has its horizontal drop, must therefore be ignored.
    rotating.I16(1238, 450).I16(164, 7).I16(166, 5).I16(170, 9).Text(238, 1000, "Giro");

    // A second shape at the end shows that numbering goes on past the line between them.
    Bytes shape2 = Object(3, 0, 0, 100, 100);
    return Header() + *background + *picture + *text + *shape + *line + *moving + *rotating + *shape2;
}

// Goes through Load, which recognises the old identifier and converts the file, so the test covers
// the way a program opens such a slide as well as the field mapping.
TEST_F(ReadSlide20, HandWrittenSlideConvertsFieldByFieldAndSavesAsACurrentSlide)
{
    conversiontest::Folder folder;
    folder.Write(QStringLiteral("vecchia.ply"), HandWrittenSlide());
    modeltest::Reports reports;
    model::classPlyDocument slide;
    slide.setFileName(folder.Suite(QStringLiteral("vecchia.ply")));
    ASSERT_TRUE(slide.Load());
    EXPECT_EQ(reports.Texts(), QStringList());
    ASSERT_EQ(slide.Count(), 8);

    // The cast is to a reference, so an object converted to the wrong class throws std::bad_cast
    // and fails the test here, before any field is compared.
    const auto& background = dynamic_cast<const model::classMxObjBackg&>(*slide.Item(1));
    EXPECT_EQ(background.ObjType(), 1);
    EXPECT_EQ(background.Left(), 0);
    EXPECT_EQ(background.top(), 0);
    EXPECT_EQ(background.Width(), 9000);
    EXPECT_EQ(background.Height(), 6750);
    EXPECT_EQ(background.Autosize(), 2);
    EXPECT_EQ(background.BackColor(), 0x112233);
    EXPECT_EQ(background.FileName(), QStringLiteral("SFONDO.BMP"));
    EXPECT_EQ(background.FXSound().SndFile(), QStringLiteral("DING.WAV"));
    // The stored wait of 3 becomes 30.
    EXPECT_EQ(background.FXSound().Delay(), 30);
    EXPECT_EQ(background.FXSound().Volume(), 100);
    EXPECT_EQ(background.FXSound().Frequency(), 0);
    const model::classFxEffect& effect = background.FxEffect();
    EXPECT_EQ(effect.MEffect(), 7);
    EXPECT_EQ(effect.MGrain(), 3);
    EXPECT_EQ(effect.MDelay(), 20);
    EXPECT_TRUE(effect.EffectMoreEnabled());
    EXPECT_EQ(effect.DMode(), 2);
    EXPECT_EQ(effect.DEffect1(), 5);
    EXPECT_EQ(effect.DEffect2(), 0); // negative in the file
    EXPECT_EQ(effect.DEffect3(), 9);
    EXPECT_EQ(effect.TEffect(), 11);
    EXPECT_EQ(effect.TGrain(), 2);
    EXPECT_EQ(effect.TDelay(), 30);
    EXPECT_EQ(effect.TStyle(), 1);
    EXPECT_EQ(effect.TGStyle(), 3);
    EXPECT_EQ(effect.TGSteps(), 16);
    EXPECT_EQ(effect.TGColor1(), 0xFF);
    EXPECT_EQ(effect.TGColor2(), 0xFF00);
    EXPECT_TRUE(effect.WandEnabled());
    EXPECT_EQ(effect.WandWidth(), 1); // 0 in the file
    EXPECT_EQ(effect.WandColor(), 0x00FFFF);
    EXPECT_EQ(background.Gradient().StartColor(), 0x0000FF);
    EXPECT_EQ(background.Gradient().EndColor(), 0xFF0000);
    EXPECT_EQ(background.Gradient().Steps(), 32);
    EXPECT_EQ(background.Gradient().Style(), 4);

    const auto& picture = dynamic_cast<const model::classMxObjImage&>(*slide.Item(2));
    EXPECT_EQ(picture.ObjType(), 2);
    EXPECT_EQ(picture.Index(), 1);
    EXPECT_EQ(picture.Left(), 150);
    EXPECT_EQ(picture.top(), 300);
    EXPECT_EQ(picture.Width(), 2000);
    EXPECT_EQ(picture.Height(), 1500);
    EXPECT_EQ(picture.Autosize(), 3);
    EXPECT_EQ(picture.FileName(), QStringLiteral("FOTO.JPG"));
    EXPECT_EQ(picture.FXSound().Delay(), -2);
    EXPECT_TRUE(picture.ShowFlipped());
    EXPECT_FALSE(picture.ShowReversed());
    EXPECT_EQ(picture.ShowRotated(), 2);
    EXPECT_TRUE(picture.Transparent());
    EXPECT_EQ(picture.TransparentColor(), 0xFFFFFF);
    const model::classFxBorder& border = picture.FxBorder();
    EXPECT_EQ(border.InnerColor1(), 0x111111);
    EXPECT_EQ(border.InnerColor2(), 0x222222);
    EXPECT_EQ(border.InnerStyle(), 1);
    EXPECT_EQ(border.InnerWidth(), 3);
    EXPECT_EQ(border.BorderColor(), 0x333333);
    EXPECT_EQ(border.BorderWidth(), 2);
    EXPECT_EQ(border.OuterColor1(), 0x444444);
    EXPECT_EQ(border.OuterColor2(), 0x555555);
    EXPECT_EQ(border.OuterStyle(), 2);
    EXPECT_EQ(border.OuterWidth(), 4);
    EXPECT_EQ(border.InnerGrad(), 0);
    EXPECT_EQ(border.OuterGrad(), 0);

    const auto& text = dynamic_cast<const model::classMxObjText&>(*slide.Item(3));
    EXPECT_EQ(text.ObjType(), 5);
    EXPECT_EQ(text.Index(), 1);
    EXPECT_EQ(text.Alignment(), 4);
    EXPECT_EQ(text.FontColor(), 0x800000);
    EXPECT_EQ(text.FontOutlineColor(), 0x00FFFF);
    EXPECT_EQ(text.FontShadowColor(), 0x808080);
    EXPECT_EQ(text.BackColor(), 0xEEEEEE);
    EXPECT_EQ(text.Font3D(), 2);
    EXPECT_TRUE(text.FontBold());
    EXPECT_FALSE(text.FontItalic());
    EXPECT_EQ(text.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(text.FontSize(), 18);
    EXPECT_TRUE(text.FontUnderline());
    EXPECT_FALSE(text.FontScale());
    EXPECT_EQ(text.ForeStyle(), 4);
    EXPECT_EQ(text.BackStyle(), 1);
    EXPECT_EQ(text.FontDropX(), 3);
    EXPECT_EQ(text.FontDropY(), -2);
    EXPECT_EQ(text.PictureFile(), QStringLiteral("CARTA.BMP"));
    EXPECT_EQ(text.Text(), QStringLiteral("Ciao a tutti"));
    EXPECT_EQ(text.TextX(), 10);
    EXPECT_EQ(text.TextY(), -20);
    EXPECT_EQ(text.FxEffect().MEffect(), 12);
    // The 2 comes from Object, which writes it to offset 112 in every record.
    EXPECT_EQ(text.ForeGrad().Steps(), 2);
    EXPECT_FALSE(text.MoveEffect().TraceVisible());

    const auto& shape = dynamic_cast<const model::classMxObjShape&>(*slide.Item(4));
    EXPECT_EQ(shape.ObjType(), 3);
    EXPECT_EQ(shape.Index(), 1);
    EXPECT_EQ(shape.BackColor(), 0x00FF00);
    EXPECT_EQ(shape.BackStyle(), 5);
    EXPECT_EQ(shape.PictureFile(), QStringLiteral("TRAMA.BMP"));
    EXPECT_EQ(shape.BorderColor(), 0x0000FF);
    EXPECT_EQ(shape.BorderWidth(), 3);
    EXPECT_EQ(shape.FillStyle(), 1);
    EXPECT_EQ(shape.SurroundColor(), 0xFF0000);
    EXPECT_EQ(shape.Shape(), 4);

    const auto& line = dynamic_cast<const model::classMxObjShape&>(*slide.Item(5));
    EXPECT_EQ(line.ObjType(), 4);
    EXPECT_EQ(line.Index(), 2); // shapes and lines are counted together
    EXPECT_EQ(line.Shape(), 100);
    EXPECT_EQ(line.PictureFile(), QString()); // only a picture fill names one

    const auto& moving = dynamic_cast<const model::classMxObjText&>(*slide.Item(6));
    // A newly made moving text supplies the expected defaults, so the checks below still hold if
    // those defaults change.
    const model::classMxObjText fresh(SlideObject::KindMovingText);
    EXPECT_EQ(moving.ObjType(), 7);
    EXPECT_EQ(moving.Index(), 1);
    // Start place 1 and end place 3 give mode 8, as in the table of moves in the last test.
    EXPECT_EQ(moving.MoveEffect().MoveMode(), 8);
    EXPECT_TRUE(moving.MoveEffect().MoveStartVisible());
    EXPECT_FALSE(moving.MoveEffect().MoveStopVisible());
    EXPECT_EQ(moving.MoveEffect().MoveStep(), 7);
    EXPECT_FALSE(moving.MoveEffect().TransparentEnabled());
    EXPECT_EQ(moving.MoveEffect().TransparentColor(), 0xFFFFFF);
    EXPECT_EQ(moving.MoveEffect().JumpText(), 1);
    EXPECT_EQ(moving.MoveEffect().JumpImage(), 1);
    EXPECT_EQ(moving.FxEffect().MEffect(), fresh.FxEffect().MEffect()); // the fields were its movement
    EXPECT_EQ(moving.Alignment(), fresh.Alignment());
    EXPECT_EQ(moving.Text(), QStringLiteral("Benvenuti"));

    const auto& rotating = dynamic_cast<const model::classMxObjText&>(*slide.Item(7));
    EXPECT_EQ(rotating.ObjType(), 6);
    EXPECT_EQ(rotating.Index(), 1);
    // The 450 at offset 1238 must go to the start angle alone. Read as an alignment it would show
    // up here.
    EXPECT_EQ(rotating.Alignment(), 2);
    EXPECT_EQ(rotating.MoveEffect().RotationMode(), 0);
    EXPECT_EQ(rotating.MoveEffect().RotStart(), 450);
    EXPECT_EQ(rotating.MoveEffect().RotStop(), 0);
    EXPECT_EQ(rotating.MoveEffect().RotLaps(), 0);
    EXPECT_FALSE(rotating.MoveEffect().RotClockwise());
    EXPECT_EQ(rotating.MoveEffect().MoveStep(), 5);
    EXPECT_EQ(rotating.Font3D(), 7);
    EXPECT_EQ(rotating.FontDropX(), 5); // the block size of relief 7

    // The shape, the line and this shape share one count, which gives 1, 2 and 3.
    EXPECT_EQ(slide.Item(8)->Index(), 3);

    // Saved in the current format, the slide loads back the same.
    slide.setFileName(folder.Suite(QStringLiteral("nuova.ply")));
    ASSERT_TRUE(slide.Save(false));
    EXPECT_EQ(folder.Read(QStringLiteral("nuova.ply")).left(8), model::classPlyDocument::msID_Normal());
    model::classPlyDocument again;
    again.setFileName(folder.Suite(QStringLiteral("nuova.ply")));
    ASSERT_TRUE(again.Load());
    ASSERT_EQ(again.Count(), slide.Count());
    for (int i = 1; i <= slide.Count(); ++i) {
        EXPECT_EQ(again.Item(i)->ObjType(), slide.Item(i)->ObjType()) << i;
        // Comparing what each object writes covers the fields that have no expectation of their
        // own above.
        EXPECT_EQ(modeltest::Written(*again.Item(i)), modeltest::Written(*slide.Item(i))) << i;
    }
    EXPECT_EQ(reports.Texts(), QStringList());
}

// The old record image reaches 12 bytes into the next record. Those bytes
// are the next object's type and place: read as the shadow flag and the hide
// flag they would turn both on.
TEST_F(ReadSlide20, FieldsPastTheRecordStrideTakeDefaultsNotTheNextRecord)
{
    // Two objects are needed: the first has a record behind it and the second ends the file. Both
    // must get the same defaults.
    conversiontest::Folder folder;
    Bytes first = Object(3, 10, 20, 3000, 2000);
    first.I16(1264, 2);
    // Type 3, left -1 and top -1 are all non-zero, so any of them read as a flag of the first
    // object would count as true. The height, -1 & 0x7FFF, is 32767, the largest value the 16-bit
    // field holds.
    const Bytes second = Object(3, -1, -1, 1234, -1 & 0x7FFF);
    folder.Write(QStringLiteral("due.ply"), Header() + *first + *second);
    modeltest::Reports reports;
    model::classPlyDocument::Objects objects;
    ASSERT_TRUE(conv::ReadSlide20(folder.Suite(QStringLiteral("due.ply")), objects));
    EXPECT_EQ(reports.Texts(), QStringList());
    ASSERT_EQ(objects.size(), 2u);
    const model::classMxObjShape defaults;
    for (const auto& object : objects) {
        const auto& shape = dynamic_cast<const model::classMxObjShape&>(*object);
        EXPECT_FALSE(shape.ShadowVisible());
        EXPECT_FALSE(shape.FXSound().HidePrevObj());
        EXPECT_EQ(shape.ShadowColor(), defaults.ShadowColor());
        EXPECT_EQ(shape.ShadowDropX(), defaults.ShadowDropX());
        EXPECT_EQ(shape.ShadowDropY(), defaults.ShadowDropY());
    }
    // The width is checked for both objects because it shows that the second record was read from
    // its own start and not from 12 bytes further on.
    EXPECT_EQ(objects[0]->Width(), 3000);
    EXPECT_EQ(objects[1]->Width(), 1234);
    EXPECT_EQ(objects[1]->Left(), -1);
}

// The return value, the objects delivered and the message are separate results. A file that ends
// inside its header returns false without a message, while an unknown identifier returns false
// with one.
TEST_F(ReadSlide20, EdgesOfTheFile)
{
    // Types 1 to 7 occur in the hand-written slide; 8 is the first number beyond them.
    const QByteArray shape = *Object(3, 0, 0, 100, 100);
    const QByteArray unknown = *Object(8, 0, 0, 100, 100);
    const QString unknownFormat = QStringLiteral("Il formato del file è sconosciuto.");
    const QString unknownType = QStringLiteral("modConversion.ReadSlide20: tipo di oggetto non riconosciuto");
    struct Case
    {
        const char* name;
        QByteArray content;
        bool result;
        size_t objects;
        QString message; // the end of the one message shown, "" for none
    } cases[] = {
        {"an empty file is an empty slide", QByteArray(), true, 0, QString()},
        {"a header alone is an empty slide", Header(), true, 0, QString()},
        {"a file ending inside its header", Header().left(100), false, 0, QString()},
        {"another identifier", Header(":-)bs21"), false, 0, unknownFormat},
        {"too short to hold an identifier", QByteArrayLiteral("abc"), false, 0, unknownFormat},
        {"an unknown type stops, keeping what was read", Header() + shape + unknown + shape, false, 1, unknownType},
        {"a second background adds nothing", Header() + *Object(4, 0, 0, 9000, 6000) + *Object(4, 0, 0, 10, 10),
         true, 1, QString()},
    };
    // Folder, reports and object list are made anew for each case, so no count carries over from
    // the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conversiontest::Folder folder;
        folder.Write(QStringLiteral("a.ply"), c.content);
        modeltest::Reports reports;
        model::classPlyDocument::Objects objects;
        EXPECT_EQ(conv::ReadSlide20(folder.Suite(QStringLiteral("a.ply")), objects), c.result);
        EXPECT_EQ(objects.size(), c.objects);
        const QStringList texts = reports.Texts();
        if (c.message.isEmpty()) {
            EXPECT_EQ(texts, QStringList());
        } else {
            ASSERT_EQ(texts.size(), 1);
            // Just the end is compared, since a report may put other text in front of the message.
            EXPECT_TRUE(texts[0].endsWith(c.message)) << texts[0].toStdString();
        }
    }

    // Two backgrounds: the first one is kept.
    conversiontest::Folder folder;
    folder.Write(QStringLiteral("b.ply"), Header() + *Object(4, 0, 0, 9000, 6000) + *Object(4, 0, 0, 10, 10));
    model::classPlyDocument::Objects objects;
    ASSERT_TRUE(conv::ReadSlide20(folder.Suite(QStringLiteral("b.ply")), objects));
    EXPECT_EQ(objects.at(0)->Width(), 9000);
}

// A record cut short behaves differently from a header cut short: ReadSlide20 throws here, and
// Load turns the exception into one report and a false result. A direct caller has to be ready for
// the exception.
TEST_F(ReadSlide20, ATruncatedObjectRecordFailsTheSlidesLoadWithTheReadError)
{
    conversiontest::Folder folder;
    // One whole shape comes first, so the reader is already past a valid object when it meets the
    // 100 bytes that are too few for a record.
    folder.Write(QStringLiteral("rotta.ply"), Header() + *Object(3, 0, 0, 100, 100) + QByteArray(100, '\0'));
    model::classPlyDocument::Objects objects;
    EXPECT_THROW(conv::ReadSlide20(folder.Suite(QStringLiteral("rotta.ply")), objects), platform::Error);

    model::classPlyDocument slide;
    slide.AddObj(std::make_shared<model::classMxObjBackg>());
    slide.setFileName(folder.Suite(QStringLiteral("rotta.ply")));
    modeltest::Reports reports;
    EXPECT_FALSE(slide.Load());
    ASSERT_EQ(reports.Texts().size(), 1);
    EXPECT_TRUE(reports.Texts()[0].startsWith(QStringLiteral("Errore di lettura nel file ")));
    EXPECT_EQ(slide.Count(), 1); // the slide in memory stays
}

TEST_F(ReadSlide20, WaitsAndMovesOfTheOldPlaces)
{
    // Positive waits are multiplied by ten and capped at the 16-bit maximum: 3 gives 30, and 5000
    // would give 50000 but stops at 32767. Negative waits are kept as they are, so -3 does not
    // become -30.
    struct Wait { int stored; int delay; } waits[] = {{0, 0}, {3, 30}, {-1, -1}, {-2, -2}, {-3, -3}, {5000, 32767}};
    for (const Wait& w : waits) {
        conversiontest::Folder folder;
        Bytes picture = Object(1, 0, 0, 100, 100);
        picture.I16(12, w.stored);
        folder.Write(QStringLiteral("w.ply"), Header() + *picture);
        model::classPlyDocument::Objects objects;
        ASSERT_TRUE(conv::ReadSlide20(folder.Suite(QStringLiteral("w.ply")), objects));
        EXPECT_EQ(objects.at(0)->FXSound().Delay(), w.delay) << w.stored;
    }

    // Neither place decides the mode alone: 1 to 3 is mode 8 but 1 to 5 is mode 5, and 0 to 3 is
    // mode 1. Equal places, or a start of -1, give mode 0.
    struct Move { int start, end, mode; } moves[] = {
        {0, 3, 1}, {5, 2, 2}, {6, 7, 3}, {4, 3, 4}, {1, 5, 5}, {4, 0, 6}, {3, 2, 7}, {1, 3, 8},
        {0, 0, 0}, {7, 7, 0}, {-1, 3, 0},
    };
    for (const Move& m : moves)
        EXPECT_EQ(conv::MoveModeOfPlaces(m.start, m.end), m.mode) << m.start << "," << m.end;
}

} // namespace
