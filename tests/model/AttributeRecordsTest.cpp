// The attribute records against bytes written from their field tables, the
// setters' range checks and copying with Initialize.
#include "ModelTestSupport.h"

#include "model/classFxBorder.h"
#include "model/classFxEffect.h"
#include "model/classGradient.h"
#include "model/classMxEffect.h"
#include "model/classMxLink.h"
#include "model/classZoom.h"

#include <gtest/gtest.h>

using namespace model;
using modeltest::Hex;
using modeltest::ReadInto;
using modeltest::Written;
using GradientRecord = modeltest::ProgramTest;
using FxBorderRecord = modeltest::ProgramTest;
using FxEffectRecord = modeltest::ProgramTest;
using MxEffectRecord = modeltest::ProgramTest;
using ZoomRecord = modeltest::ProgramTest;
using LinkRecord = modeltest::ProgramTest;
using Setters = modeltest::ProgramTest;
using Initialize = modeltest::ProgramTest;
using EntranceEffect = modeltest::ProgramTest;

namespace {

// Gives a record with its defaults set. Initialize is called explicitly because the tests compare
// against the defaults it sets, not against whatever the constructor leaves.
template<typename T>
std::shared_ptr<T> Fresh()
{
    auto record = std::make_shared<T>();
    record->Initialize();
    return record;
}

} // namespace

TEST_F(GradientRecord, TwelveBytesInTableOrder)
{
    auto gradient = Fresh<classGradient>();
    // Numbers are stored with the low byte first: 0000FF00 is the colour 0xFF0000 and 1000 is 16
    // steps. Two colours of four bytes and two numbers of two make the twelve.
    EXPECT_EQ(Written(*gradient), Hex("0000FF00 00000000 1000 0000"));

    const QByteArray stored = Hex("56341200 EFCDAB00 0001 1300");
    classGradient read;
    // ReadInto gives the number of bytes consumed. It has to be exact, since a following record
    // would start right there.
    EXPECT_EQ(ReadInto(read, stored), 12);
    EXPECT_EQ(read.StartColor(), 0x123456);
    EXPECT_EQ(read.EndColor(), 0xABCDEF);
    // 0001 is 0x0100, or 256, the highest step count the setter takes. Reading it as 1 would mean
    // the bytes were swapped.
    EXPECT_EQ(read.Steps(), 256);
    EXPECT_EQ(read.Style(), 19);
    EXPECT_EQ(Written(read), stored);
}

TEST_F(FxBorderRecord, ThirtyFourBytesInTableOrder)
{
    const QByteArray stored = Hex("0300 FF000000 0100 0200 0500 80808000 FFFFFF00"
                                  "0200 0100 1E00 33221100 66554400");
    // Checks the test's own bytes first, so that a slip in the hex text does not look like a fault
    // of the record. The sum is 2 + 4 for the border line and 14 each for the inner and outer
    // part.
    ASSERT_EQ(stored.size(), 34);
    classFxBorder border;
    EXPECT_EQ(ReadInto(border, stored), 34);
    EXPECT_EQ(border.BorderWidth(), 3);
    EXPECT_EQ(border.BorderColor(), 0xFF);
    EXPECT_EQ(border.InnerStyle(), 1);
    EXPECT_EQ(border.InnerGrad(), 2);
    EXPECT_EQ(border.InnerWidth(), 5);
    EXPECT_EQ(border.InnerColor1(), 0x808080);
    EXPECT_EQ(border.InnerColor2(), 0xFFFFFF);
    EXPECT_EQ(border.OuterStyle(), 2);
    EXPECT_EQ(border.OuterGrad(), 1);
    EXPECT_EQ(border.OuterWidth(), 30);
    EXPECT_EQ(border.OuterColor1(), 0x112233);
    EXPECT_EQ(border.OuterColor2(), 0x445566);
    EXPECT_EQ(Written(border), stored);

    // The defaults: both widths are 1 rather than 0, which fits the setters, as setInnerWidth
    // refuses 0.
    EXPECT_EQ(Written(*Fresh<classFxBorder>()),
              Hex("0000 00000000 0000 0000 0100 80808000 FFFFFF00 0000 0000 0100 80808000 FFFFFF00"));
}

// The record has three possible lengths. The main settings take 8 bytes, the further settings add
// 24, and a TStyle other than 0 puts a 12-byte gradient ahead of the wand: 8, 32 and 44.
TEST_F(FxEffectRecord, LengthFollowsTheFlagAndTheBackgroundStyle)
{
    // Main settings only.
    const QByteArray plain = Hex("1600 0500 0A00 0000");
    // Further settings with a plain starting background.
    const QByteArray more = Hex("1600 0500 0A00 FFFF"
                                "0200 0100 0200 0300 0700 0400 0900 0000"
                                "FFFF 0300 FF000000");
    // The same with a gradient background (style 2).
    const QByteArray gradient = Hex("1600 0500 0A00 FFFF"
                                    "0200 0100 0200 0300 0700 0400 0900 0200"
                                    "00000000 0000FF00 2000 0500"
                                    "FFFF 0300 FF000000");
    struct Case
    {
        const char* name;
        QByteArray bytes;
        qint64 size;
    } cases[] = {{"plain", plain, 8}, {"more", more, 32}, {"gradient", gradient, 44}};
    // Each form is read and written back. The writer must choose the same length as the reader, or
    // a file with several records would no longer line up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.bytes.size(), c.size);
        auto effect = Fresh<classFxEffect>();
        EXPECT_EQ(ReadInto(*effect, c.bytes), c.size);
        EXPECT_EQ(effect->MEffect(), 22);
        EXPECT_EQ(Written(*effect), c.bytes);
    }

    // The longest form is read once more for its single values, since equal bytes in and out would
    // not notice two fields swapped in both directions.
    auto effect = Fresh<classFxEffect>();
    ReadInto(*effect, gradient);
    EXPECT_EQ(effect->DMode(), 2);
    EXPECT_EQ(effect->DEffect3(), 3);
    EXPECT_EQ(effect->TEffect(), 7);
    EXPECT_EQ(effect->TGrain(), 4);
    EXPECT_EQ(effect->TDelay(), 9);
    EXPECT_EQ(effect->TGColor2(), 0xFF0000);
    // 2000 is 0x0020, or 32 steps. The gradient stands between TStyle and the wand, so the wand
    // checks below also fail if its 12 bytes are miscounted.
    EXPECT_EQ(effect->TGSteps(), 32);
    EXPECT_EQ(effect->TGStyle(), 5);
    // True is stored as FFFF, which is -1 in two bytes.
    EXPECT_TRUE(effect->WandEnabled());
    EXPECT_EQ(effect->WandWidth(), 3);
    EXPECT_EQ(effect->WandColor(), 255);
}

TEST_F(FxEffectRecord, AnyNonZeroFlagReadsTheFurtherSettings)
{
    // A flag stored as 1 instead of -1 still announces the further settings;
    // reading only 8 bytes would put the next record out of step.
    const QByteArray stored = Hex("0100 0500 0A00 0100"
                                  "0000 0000 0000 0000 0000 0100 0000 0000"
                                  "0000 0100 FF000000"
                                  "AA");
    auto effect = Fresh<classFxEffect>();
    // The input has 33 bytes. The last one, AA, stands for the start of the next record and must
    // be left unread.
    EXPECT_EQ(ReadInto(*effect, stored), 32);
    EXPECT_TRUE(effect->EffectMoreEnabled());
}

TEST_F(FxEffectRecord, FieldsTheRecordLeavesOutKeepTheirValues)
{
    auto effect = Fresh<classFxEffect>();
    // The three values differ from the defaults, so a read that reset the missing fields would be
    // noticed.
    effect->setDMode(3);
    effect->setWandColor(0x00FF00);
    effect->setTGSteps(64);
    // The flag is 0, so the read ends after 8 bytes and leaves DMode, the wand and the gradient
    // alone.
    ReadInto(*effect, Hex("0100 0500 0A00 0000"));
    EXPECT_EQ(effect->DMode(), 3);
    EXPECT_EQ(effect->WandColor(), 0x00FF00);

    // TStyle 0: the gradient is not in the record and keeps its steps.
    ReadInto(*effect, Hex("0100 0500 0A00 FFFF 0000 0000 0000 0000 0000 0100 0000 0000 0000 0100 FF000000"));
    // This record does carry the further settings, so DMode takes the stored 0 in place of the
    // earlier 3.
    EXPECT_EQ(effect->DMode(), 0);
    EXPECT_EQ(effect->TGSteps(), 64);
}

// The effect's own gradient runs from 0 to 0xFF0000, while a classGradient runs from 0xFF0000 to
// 0. The two sets of defaults must not be shared.
TEST_F(FxEffectRecord, OwnGradientDefaultsRunTheOtherWay)
{
    auto effect = Fresh<classFxEffect>();
    auto gradient = Fresh<classGradient>();
    EXPECT_EQ(effect->TGColor1(), 0);
    EXPECT_EQ(effect->TGColor2(), 0xFF0000);
    EXPECT_EQ(gradient->StartColor(), 0xFF0000);
    EXPECT_EQ(gradient->EndColor(), 0);
    EXPECT_EQ(effect->MGrain(), 5);
    EXPECT_EQ(effect->MDelay(), 10);
    // The two grains have separate defaults: 5 for MGrain, 1 for TGrain.
    EXPECT_EQ(effect->TGrain(), 1);
    EXPECT_EQ(effect->WandWidth(), 1);
    EXPECT_EQ(effect->WandColor(), 255);
}

TEST_F(MxEffectRecord, SixBytes)
{
    classMxEffect effect;
    effect.Initialize();
    EXPECT_EQ(Written(effect), Hex("00000000 0A00"));
    // The mode takes four bytes and the time two: 19000000 is 25 and 0300 is 3.
    EXPECT_EQ(ReadInto(effect, Hex("19000000 0300")), 6);
    EXPECT_EQ(effect.Mode(), 25);
    EXPECT_EQ(effect.Time(), 3);
}

TEST_F(ZoomRecord, TwentyFourBytesInTableOrder)
{
    // A new image window's settings: 0, 0, 0, 0, 100, 50, 60, 200, 1.
    classZoom zoom;
    zoom.Initialize();
    // Three modes of four bytes and six values of two make 24. In the second half 6400 is the
    // factor 100, 3200 the height 50, 3C00 the width 60 and C800 the glasses factor 200.
    EXPECT_EQ(Written(zoom), Hex("00000000 00000000 00000000 0000 6400 3200 3C00 C800 0100"));

    // Read without range checks: a factor of 0 and modes beyond the options.
    const QByteArray stored = Hex("03000000 01000000 07000000 FFFF 0000 1400 C800 0A00 0A00");
    ASSERT_EQ(stored.size(), 24);
    EXPECT_EQ(ReadInto(zoom, stored), 24);
    EXPECT_EQ(zoom.ActionMode(), 3);
    EXPECT_EQ(zoom.MoveMode(), 1);
    EXPECT_EQ(zoom.ZoomMode(), 7);
    EXPECT_TRUE(zoom.Active());
    // setFactor refuses 0, but a stored 0 is kept as read. Correcting it here would make the
    // written record differ from the one that was read.
    EXPECT_EQ(zoom.Factor(), 0);
    EXPECT_EQ(zoom.GlassesHeight(), 20);
    EXPECT_EQ(zoom.GlassesWidth(), 200);
    EXPECT_EQ(zoom.GlassesFactor(), 10);
    EXPECT_EQ(zoom.MoveStep(), 10);
    EXPECT_EQ(Written(zoom), stored);
}

TEST_F(LinkRecord, ActionCountedDataAndId)
{
    classMxLink link;
    link.setAction(6);
    link.setData(QStringLiteral("2|finestra è|a.bmp"));
    link.setId(2);
    // 1200 is the count 18. The accented letter is the single byte E8, so bytes and characters
    // agree; in UTF-8 it would take two bytes and the count would be 19. The bar after E8 is no
    // hex digit and therefore ends the escape.
    const QByteArray stored = Hex("06000000 1200") + QByteArray("2|finestra \xE8|a.bmp") + Hex("0200");
    EXPECT_EQ(Written(link), stored);

    classMxLink read;
    EXPECT_EQ(ReadInto(read, stored), stored.size());
    EXPECT_EQ(read.Action(), 6);
    EXPECT_EQ(read.Data(), QStringLiteral("2|finestra è|a.bmp"));
    EXPECT_EQ(read.Id(), 2);
}

TEST_F(LinkRecord, TruncatedDataFailsTheRead)
{
    classMxLink link;
    // The count announces 10 bytes but only two follow. The read must throw instead of handing
    // back a shortened text.
    EXPECT_THROW(ReadInto(link, Hex("06000000 0A00 6162")), platform::Error);
}

TEST_F(Setters, RefuseOutOfRangeValuesWithTheirMessage)
{
    auto gradient = Fresh<classGradient>();
    auto border = Fresh<classFxBorder>();
    auto effect = Fresh<classFxEffect>();
    classZoom zoom;
    zoom.Initialize();
    classMxEffect entrance;
    entrance.Initialize();
    classMxLink link;

    // A case pairs the setter call with the getter of the same property and the exact message
    // expected. The lambdas capture by reference, so the records are declared before the table.
    struct Case
    {
        const char* message;
        std::function<void()> set;
        std::function<int()> get;
    } cases[] = {
        {"classGradient.Steps: valore non corretto", [&] { gradient->setSteps(1); }, [&] { return gradient->Steps(); }},
        {"classGradient.Steps: valore non corretto", [&] { gradient->setSteps(257); }, [&] { return gradient->Steps(); }},
        {"classGradient.Style: valore non corretto", [&] { gradient->setStyle(20); }, [&] { return gradient->Style(); }},
        {"classGradient.StartColor: valore non corretto", [&] { gradient->setStartColor(-1); }, [&] { return gradient->StartColor(); }},
        {"classFxBorder.InnerWidth: valore non corretto", [&] { border->setInnerWidth(0); }, [&] { return border->InnerWidth(); }},
        {"classFxBorder.OuterWidth: valore non corretto", [&] { border->setOuterWidth(31); }, [&] { return border->OuterWidth(); }},
        {"classFxBorder.BorderWidth: valore non corretto", [&] { border->setBorderWidth(256); }, [&] { return border->BorderWidth(); }},
        {"classFxBorder.InnerStyle: valore non corretto", [&] { border->setInnerStyle(3); }, [&] { return border->InnerStyle(); }},
        {"classFxEffect.MEffect: valore non corretto", [&] { effect->setMEffect(114); }, [&] { return effect->MEffect(); }},
        {"classFxEffect.MGrain: valore non corretto", [&] { effect->setMGrain(0); }, [&] { return effect->MGrain(); }},
        {"classFxEffect.TStyle: valore non corretto", [&] { effect->setTStyle(9); }, [&] { return effect->TStyle(); }},
        {"classFxEffect.TGSteps: valore non corretto", [&] { effect->setTGSteps(1); }, [&] { return effect->TGSteps(); }},
        {"classFxEffect.TGStyle: valore non corretto", [&] { effect->setTGStyle(20); }, [&] { return effect->TGStyle(); }},
        {"classFxEffect.TGColor1: valore non corretto", [&] { effect->setTGColor1(-5); }, [&] { return effect->TGColor1(); }},
        {"classFxEffect.WandWidth: valore non corretto", [&] { effect->setWandWidth(257); }, [&] { return effect->WandWidth(); }},
        {"classZoom.Factor: valore non corretto", [&] { zoom.setFactor(0); }, [&] { return zoom.Factor(); }},
        {"classZoom.Factor: valore non corretto", [&] { zoom.setFactor(1001); }, [&] { return zoom.Factor(); }},
        {"classMxEffect.Time: invalid time", [&] { entrance.setTime(-1); }, [&] { return entrance.Time(); }},
        {"classMxLink.Id: valore non ammesso", [&] { link.setId(0); }, [&] { return link.Id(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new collector for each case, so its list holds just the message of this one setter.
        modeltest::Reports reports;
        // The value is taken now rather than written in the table, because the records start with
        // different defaults.
        const int before = c.get();
        c.set();
        EXPECT_EQ(c.get(), before);
        // The list must hold the message exactly once, in the wording of that class: the texts are
        // not uniform, as Time and Id show.
        EXPECT_EQ(reports.Texts(), QStringList{QString::fromUtf8(c.message)});
    }
}

TEST_F(Setters, AcceptTheEndsOfTheirRanges)
{
    // A single collector watches the whole test, so the check at the end covers every setter
    // called here.
    modeltest::Reports reports;
    auto gradient = Fresh<classGradient>();
    // 2 and 256 are the neighbours of the refused 1 and 257, which pins down both ends of the
    // range.
    gradient->setSteps(2);
    EXPECT_EQ(gradient->Steps(), 2);
    gradient->setSteps(256);
    EXPECT_EQ(gradient->Steps(), 256);
    auto border = Fresh<classFxBorder>();
    border->setBorderWidth(0);
    EXPECT_EQ(border->BorderWidth(), 0);
    classZoom zoom;
    zoom.setFactor(1000);
    EXPECT_EQ(zoom.Factor(), 1000);
    classMxEffect entrance;
    entrance.setTime(0);
    EXPECT_EQ(entrance.Time(), 0);
    entrance.setMode(99); // any mode is taken
    EXPECT_EQ(entrance.Mode(), 99);
    EXPECT_TRUE(reports.Texts().isEmpty());
}

// Initialize takes a source object and has to find out at run time whether it is of its own class.
// If not, it reports and leaves the target untouched, without falling back to a reset.
TEST_F(Initialize, FromAnObjectOfAnotherClassChangesNothing)
{
    auto gradient = Fresh<classGradient>();
    // Each record gets a value that is not its default, so an unwanted reset would show in the
    // bytes.
    gradient->setSteps(99);
    auto border = Fresh<classFxBorder>();
    border->setBorderWidth(7);
    auto effect = Fresh<classFxEffect>();
    effect->setMEffect(12);
    classMxLink link;
    link.setAction(4);
    const QByteArray gradientBefore = Written(*gradient);
    const QByteArray borderBefore = Written(*border);
    const QByteArray effectBefore = Written(*effect);
    const QByteArray linkBefore = Written(link);

    modeltest::Reports reports;
    gradient->Initialize(border.get());
    border->Initialize(gradient.get());
    effect->Initialize(&link);
    link.Initialize(effect.get());
    EXPECT_EQ(Written(*gradient), gradientBefore);
    EXPECT_EQ(Written(*border), borderBefore);
    EXPECT_EQ(Written(*effect), effectBefore);
    EXPECT_EQ(Written(link), linkBefore);
    // The messages come in the order of the four calls. The extra parentheses are needed because
    // the macro would otherwise split the braced list at its commas.
    EXPECT_EQ(reports.Texts(), (QStringList{
        QStringLiteral("classGradient.Initialize: oggetto sorgente non valido"),
        QStringLiteral("classFxBorder.Initialize: oggetto sorgente non valido"),
        QStringLiteral("classFxEffect.Initialize: oggetto sorgente non valido"),
        QStringLiteral("classMxLink.Initialize: oggetto sorgente non valido")}));
}

TEST_F(Initialize, CopiesRecordsAsTheirOwnersExpect)
{
    auto source = Fresh<classFxBorder>();
    // Twelve stored values, mostly not the defaults, so that fields left out of the copy show up
    // in the comparison.
    ReadInto(*source, Hex("0300 FF000000 0100 0200 0500 80808000 FFFFFF00 0200 0100 1E00 33221100 66554400"));
    auto copy = Fresh<classFxBorder>();
    copy->Initialize(source.get());
    EXPECT_EQ(Written(*copy), Written(*source));

    // An effect without further settings copies only the main four.
    auto plain = Fresh<classFxEffect>();
    plain->setMEffect(9);
    plain->setDMode(2);
    auto target = Fresh<classFxEffect>();
    target->setDMode(1);
    target->setTEffectEnabled(true);
    target->Initialize(plain.get());
    EXPECT_EQ(target->MEffect(), 9);
    // The source holds DMode 2, but its further settings are off, so the target keeps its own 1.
    EXPECT_EQ(target->DMode(), 1);
    EXPECT_TRUE(target->TEffectEnabled());

    // The gradient travels only with a TStyle above 0.
    auto rich = Fresh<classFxEffect>();
    rich->setEffectMoreEnabled(true);
    rich->setTStyle(0);
    rich->setTGSteps(200);
    target->Initialize(rich.get());
    // The source has 200 steps, yet with TStyle 0 they are not copied and the target stays at 16.
    // With TStyle 3 below, the same 200 arrives.
    EXPECT_EQ(target->TGSteps(), 16);
    rich->setTStyle(3);
    target->Initialize(rich.get());
    EXPECT_EQ(target->TGSteps(), 200);
    EXPECT_EQ(target->TStyle(), 3);

    // A link copy takes the number too; a reset keeps it.
    classMxLink link;
    link.setAction(5);
    link.setData(QStringLiteral("x"));
    link.setId(4);
    classMxLink other;
    other.Initialize(&link);
    EXPECT_EQ(other.Id(), 4);
    EXPECT_EQ(other.Data(), QStringLiteral("x"));
    // Initialize without a source clears the action and the data but leaves the number at 4.
    other.Initialize();
    EXPECT_EQ(other.Action(), 0);
    EXPECT_EQ(other.Data(), QString());
    EXPECT_EQ(other.Id(), 4);
}

TEST_F(EntranceEffect, ThirtyOneNamedEffects)
{
    const QStringList& names = classMxEffect::EffectNames();
    // Modes 0 to 30 make 31 names, and the position in the list is the mode. The size is asserted
    // first because the lines below index into the list.
    ASSERT_EQ(names.size(), 31);
    EXPECT_EQ(names.first(), QStringLiteral(" 0 - Nessun effetto"));
    EXPECT_EQ(names.at(4), QStringLiteral(" 4 - Traslazione dall'alto"));
    EXPECT_EQ(names.last(), QStringLiteral("30 - Rimbalzo verso l'alto"));
    // Twenty names for the styles 0 to 19, in line with setStyle, which refuses 20.
    EXPECT_EQ(classGradient::StyleNames().size(), 20);
}
