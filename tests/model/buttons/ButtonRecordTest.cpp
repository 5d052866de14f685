// The button record against bytes written from its field table, copies
// with Initialize, links, names in the lists and the range checks.
#include "../ModelTestSupport.h"
#include "ButtonTestSupport.h"

#include "model/classFxEffect.h"
#include "model/LinkActions.h"
#include "model/classGradient.h"
#include "model/classMxButton.h"

#include "common/classRefCntArray.h"
#include "platform/core/BinaryRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace model;
using modeltest::Hex;
using modeltest::ReadInto;
using modeltest::Written;
using ButtonRecord = modeltest::ProgramTest;
using ButtonCopy = modeltest::ProgramTest;
using ButtonLinks = modeltest::ProgramTest;
using ButtonNames = modeltest::ProgramTest;
using ButtonSetters = modeltest::ProgramTest;

namespace {

// A button with a shadow border, a gradient pressed face, pictures for both
// states, a font, a multilingual caption, a looped mouse-over effect, an
// entrance effect with further settings, and four links.
const char* const kButtonWithLinks =
    "FF000000"     //  1 BorderColor red
    "80808000"     //  2 BorderColor1
    "FFFFFF00"     //  3 BorderColor2
    "40404000"     //  4 BorderShadowColor
    "0400"         //  5 BorderShadowDistance 4
    "06000000"     //  6 BorderStyle 6, shadow bottom right
    "0200"         //  7 BorderWidth 2
    "0E00 5B4954415D53EC 5B494E475D476F" //  8 Caption "[ITA]Sì[ING]Go" (cp1252)
    "0000"         //  9 CaptionAsPreview
    "0000"         // 10 CaptionAsTip
    "0100"         // 11 DownImage 1
    "C0C0C000"     // 12 DownColor
    "FFFF"         // 13 DownEnabled
    "FF000000 FFFF0000 2000 0300" // 14 DownGradient red to yellow, 32 steps, style 3
    "02000000"     // 15 DownStyle gradient
    "0500"         // 16 EffectOnMouseMove 5
    "FF000000"     // 17 EffectColor
    "0100"         // 18 Font3D raised
    "0700"         // 19 FontAlign
    "FFFF"         // 20 FontBold
    "00008000"     // 21 FontColor RGB(0, 0, 128)
    "0000"         // 22 FontItalic
    "0000"         // 23 FontName index 0
    "FFFF0000"     // 24 FontOutlineColor
    "80808000"     // 25 FontShadowColor
    "0C00"         // 26 FontSize 12
    "FDFF"         // 27 FontTextX -3
    "0100"         // 28 FontTextY 1
    "0C00 0500 0A00 FFFF"                          // 29 FxEffect: 12, grain 5, 10, more
    "0100 0300 0000 0000 0000 0100 0000 0000"      //    DMode 1, DEffect1 3, ..., TStyle 0
    "0000 0100 FF000000"                           //    wand off, width 1, red
    "C201"         // 30 Height 450
    "0200"         // 31 Id 2
    "0100"         // 32 ImageAlign
    "0000"         // 33 ImageStyle
    "FFFF"         // 34 ImageTransparent
    "FF00FF00"     // 35 ImageTransparentColor magenta
    "0400"         // 36 ImageX
    "0000"         // 37 ImageY
    "5802"         // 38 Left 600
    "0400"         // 39 Shape rounded rectangle
    "2C01"         // 40 top 300
    "0000"         // 41 UpImage index 0
    "E0E0E000"     // 42 upColor
    "0000FF00 00000000 1000 0000" // 43 UpGradient
    "00000000"     // 44 UpStyle
    "DC05"         // 45 Width 1500
    "0000"         // 46 CheckButton
    "04000000"     // 47 link count
    "01000000 0100 35 0100"       // 48 Action 1, Data "5", Id 1
    "14000000 0000 0100"          //    Action 20, Data "", Id 1
    "07000000 0300 617C62 0100"   //    Action 7, Data "a|b", Id 1
    "03000000 0000 0100";         //    Action 3, Data "", Id 1

// A new button as Initialize leaves it: the defaults of every field.
const char* const kNewButton =
    "00000000 80808000 FFFFFF00 80808000 0300 01000000 0000" //  1-7
    "0000 0000 0000"                 //  8-10 Caption "", no preview, no tip
    "FFFF E0E0E000 0000"             // 11-13 no pressed picture
    "0000FF00 00000000 1000 0000"    // 14 DownGradient reset
    "00000000 0000 FF000000 0000 0700 0000 00008000 0000 FFFF" // 15-23
    "FFFF0000 80808000 0900 0000 0000" // 24-28
    "0000 0500 0A00 0000"            // 29 FxEffect reset
    "0000 0000 0700 0000 0000 FFFFFF00 0000 0000 5802 0000 0000" // 30-40
    "FFFF E0E0E000 0000FF00 00000000 1000 0000 00000000 0000 0000" // 41-46
    "00000000";                      // 47 no links

// A distinct value in every field, so that each field's place is pinned:
// two neighbouring Booleans hold different values, and no number repeats
// where a swap could hide.
const char* const kDistinctButton =
    "03020100"     //  1 BorderColor 0x010203
    "06050400"     //  2 BorderColor1 0x040506
    "09080700"     //  3 BorderColor2 0x070809
    "0C0B0A00"     //  4 BorderShadowColor 0x0A0B0C
    "0500"         //  5 BorderShadowDistance 5
    "08000000"     //  6 BorderStyle 8
    "0900"         //  7 BorderWidth 9
    "0200 4F6B"    //  8 Caption "Ok"
    "FFFF"         //  9 CaptionAsPreview True
    "0000"         // 10 CaptionAsTip False
    "FFFF"         // 11 DownImage none
    "0F0E0D00"     // 12 DownColor 0x0D0E0F
    "FFFF"         // 13 DownEnabled True
    "30201000 60504000 0200 1300" // 14 DownGradient
    "03000000"     // 15 DownStyle 3
    "0B00"         // 16 EffectOnMouseMove 11
    "00FF0000"     // 17 EffectColor 0x00FF00
    "0700"         // 18 Font3D 7
    "0800"         // 19 FontAlign 8
    "0000"         // 20 FontBold False
    "56341200"     // 21 FontColor 0x123456
    "FFFF"         // 22 FontItalic True
    "FFFF"         // 23 FontName none
    "11111100"     // 24 FontOutlineColor
    "22222200"     // 25 FontShadowColor
    "0E00"         // 26 FontSize 14
    "0A00"         // 27 FontTextX 10
    "FBFF"         // 28 FontTextY -5
    "7100 0001 FF00 0000" // 29 FxEffect: 113, grain 256, 255, no further settings
    "C800"         // 30 Height 200
    "0700"         // 31 Id 7
    "0400"         // 32 ImageAlign 4
    "0100"         // 33 ImageStyle multiply
    "0000"         // 34 ImageTransparent False
    "33333300"     // 35 ImageTransparentColor
    "0C00"         // 36 ImageX 12
    "0D00"         // 37 ImageY 13
    "6400"         // 38 Left 100
    "0F00"         // 39 Shape 15
    "3200"         // 40 top 50
    "FFFF"         // 41 UpImage none
    "44444400"     // 42 upColor
    "55555500 66666600 0001 1200" // 43 UpGradient
    "04000000"     // 44 UpStyle 4
    "2C01"         // 45 Width 300
    "FFFF"         // 46 CheckButton True
    "01000000"     // 47 link count
    "05000000 0000 0200"; // 48 Action 5, Data "", Id 2

} // namespace

TEST_F(ButtonRecord, ReadsTheFieldTableAndWritesItBackByteForByte)
{
    const QByteArray bytes = Hex(kButtonWithLinks);
    auto files = std::make_shared<common::classRefCntArray>();
    files->AddItem(QStringLiteral("su.bmp"));
    files->AddItem(QStringLiteral("giu.bmp"));
    auto fonts = std::make_shared<common::classRefCntArray>();
    fonts->AddItem(QStringLiteral("Times New Roman"));

    classMxButton button;
    button.setFileList(files);
    button.setFontList(fonts);
    button.setDocPath(QStringLiteral("C:\\Lavori"));
    button.setCountry(1);
    button.setEffectOnMouseMove(9); // a read overwrites it
    EXPECT_EQ(ReadInto(button, bytes), bytes.size());

    EXPECT_EQ(button.BorderStyle(), 6);
    EXPECT_EQ(button.BorderShadowDistance(), 4);
    EXPECT_EQ(button.Caption(), QStringLiteral("[ITA]Sì[ING]Go"));
    EXPECT_EQ(button.CaptionShown(), QStringLiteral("Sì"));
    EXPECT_EQ(button.UpImage(), QStringLiteral("C:\\Lavori\\su.bmp"));
    EXPECT_EQ(button.DownImage(), QStringLiteral("C:\\Lavori\\giu.bmp"));
    EXPECT_EQ(button.FontName(), QStringLiteral("Times New Roman"));
    EXPECT_TRUE(button.DownEnabled());
    EXPECT_EQ(button.DownGradient()->Steps(), 32);
    EXPECT_EQ(button.DownGradient()->Style(), 3);
    EXPECT_EQ(button.EffectOnMouseMove(), 5);
    EXPECT_EQ(button.FontTextX(), -3);
    EXPECT_EQ(button.FxEffect()->MEffect(), 12);
    EXPECT_TRUE(button.FxEffect()->EffectMoreEnabled());
    EXPECT_EQ(button.FxEffect()->DEffect1(), 3);
    EXPECT_EQ(button.Left(), 600);
    EXPECT_EQ(button.top(), 300);
    EXPECT_EQ(button.Width(), 1500);
    EXPECT_EQ(button.Height(), 450);
    EXPECT_EQ(button.ImageTransparentColor(), 0xFF00FF);
    ASSERT_EQ(button.Lnk()->size(), 4u);
    EXPECT_EQ(button.Lnk()->at(0)->Data(), QStringLiteral("5"));
    EXPECT_EQ(button.Lnk()->at(1)->Action(), 20);
    EXPECT_EQ(button.Lnk()->at(2)->Data(), QStringLiteral("a|b"));
    EXPECT_EQ(button.Lnk()->at(3)->Action(), 3);

    EXPECT_EQ(Written(button).toHex(), bytes.toHex());
}

TEST_F(ButtonRecord, NewButtonWritesTheDefaults)
{
    classMxButton button;
    EXPECT_EQ(Written(button).toHex(), Hex(kNewButton).toHex());

    // Initialize with no source puts a changed button back to the same.
    button.setLeft(10);
    button.setCaption(QStringLiteral("x"));
    button.UpGradient()->setSteps(40);
    button.AddLink(std::make_shared<classMxLink>(), true);
    button.Initialize();
    EXPECT_EQ(Written(button).toHex(), Hex(kNewButton).toHex());
    EXPECT_EQ(button.ObjType(), 15);
}

TEST_F(ButtonRecord, ReadingAppendsLinksAndADamagedRecordChangesNothing)
{
    classMxButton button;
    auto own = std::make_shared<classMxLink>();
    own->setAction(9);
    button.AddLink(own, true);
    ReadInto(button, Hex(kButtonWithLinks));
    ASSERT_EQ(button.Lnk()->size(), 5u);
    EXPECT_EQ(button.Lnk()->at(0), own);

    classMxButton fresh;
    QByteArray cut = Hex(kButtonWithLinks);
    cut.chop(3); // the last link's Id is incomplete
    EXPECT_THROW(ReadInto(fresh, cut), platform::Error);
    EXPECT_EQ(Written(fresh).toHex(), Hex(kNewButton).toHex());
}

// A window reads each button in place; the gradients and the effect that a
// caller keeps stay valid after the button has gone.
TEST_F(ButtonRecord, ReadingInPlaceGivesTheSameAndSubRecordsOutliveTheButton)
{
    const QByteArray bytes = Hex(kButtonWithLinks);
    auto button = std::make_unique<classMxButton>();
    platform::BinaryReader reader(bytes);
    button->ReadNew(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(button->Lnk()->size(), 4u);
    EXPECT_EQ(Written(*button).toHex(), bytes.toHex());

    const std::shared_ptr<classGradient> down = button->DownGradient();
    const std::shared_ptr<classFxEffect> effect = button->FxEffect();
    button.reset();
    EXPECT_EQ(down->Steps(), 32);
    EXPECT_EQ(effect->MEffect(), 12);
    effect->setMEffect(13);
    EXPECT_EQ(effect->MEffect(), 13);
}

TEST_F(ButtonRecord, LinkCountIsNeverCapped)
{
    classMxButton button;
    for (int i = 0; i < 40000; ++i)
        button.AddLink(std::make_shared<classMxLink>(), false);
    const QByteArray bytes = Written(button);
    classMxButton back;
    ReadInto(back, bytes);
    EXPECT_EQ(back.Lnk()->size(), 40000u);
}

TEST_F(ButtonCopy, SharesLinksAndKeepsOrDropsTheNames)
{
    buttontest::Lists lists;
    auto source = lists.NewButton();
    source->setUpImage(QStringLiteral("C:\\Lavori\\su.bmp"));
    source->setFontName(QStringLiteral("  Verdana "));
    source->setFontSize(14);
    auto link = std::make_shared<classMxLink>();
    source->AddLink(link, true);

    auto kept = lists.NewButton();
    kept->Initialize(source.get(), true);
    EXPECT_EQ(kept->UpImage(), QStringLiteral("C:\\Lavori\\su.bmp"));
    EXPECT_EQ(kept->FontName(), QStringLiteral("Verdana"));
    EXPECT_EQ(kept->FontSize(), 14);
    // The copy holds a use of each name: releasing both frees the slots,
    // releasing one does not.
    const int slot = kept->UpImageIndex();
    EXPECT_EQ(lists.files->ItemCount(slot), 2);
    source->ReleaseNames();
    EXPECT_EQ(lists.files->GetItem(slot), QStringLiteral("su.bmp"));
    EXPECT_EQ(lists.fonts->ItemCount(kept->FontNameIndex()), 1);
    kept->ReleaseNames();
    EXPECT_EQ(lists.files->ItemCount(slot), 0);

    // Links are the same collection both ways.
    kept->AddLink(std::make_shared<classMxLink>(), true);
    EXPECT_EQ(source->Lnk()->size(), 2u);
    EXPECT_EQ(source->Lnk()->at(1)->Id(), 2);

    auto bare = lists.NewButton();
    bare->Initialize(source.get());
    EXPECT_EQ(bare->UpImage(), QString());
    EXPECT_EQ(bare->FontName(), QString());
    EXPECT_EQ(bare->Lnk(), source->Lnk());
}

TEST_F(ButtonCopy, RefusesAnotherClass)
{
    modeltest::Reports reports;
    classMxButton button;
    button.setWidth(99);
    classGradient gradient;
    button.Initialize(&gradient);
    EXPECT_EQ(reports.Texts(), QStringList{QStringLiteral("classMxButton.Initialize: oggetto sorgente non valido")});
    EXPECT_EQ(button.Width(), 99);
}

TEST_F(ButtonLinks, NewIdIsOneAboveTheHighestAndRemovingAMissingOneReports)
{
    modeltest::Reports reports;
    classMxButton button;
    for (int id : {1, 3}) {
        auto link = std::make_shared<classMxLink>();
        link->setId(id);
        button.AddLink(link, false);
    }
    auto added = std::make_shared<classMxLink>();
    button.AddLink(added, true);
    EXPECT_EQ(added->Id(), 4);

    button.RemoveLink(3);
    EXPECT_EQ(button.Lnk()->size(), 2u);
    button.RemoveLink(3);
    EXPECT_EQ(reports.Texts(),
              QStringList{QStringLiteral("classMxButton.RemoveButton: collegamento non trovata nel pulsante")});
}

// A button keeps its one link without a collection until a caller asks
// for it. Each run of changes gives the same links, the same link objects
// and the same bytes whether the collection was first asked for before the
// first change, between two or never until the end; a collection once
// handed out sees every later change, and a copy shares it.
TEST_F(ButtonLinks, EveryChangeGivesTheSameWhenTheCollectionIsAskedForLate)
{
    classMxButton model;
    auto stored = std::make_shared<classMxLink>();
    stored->setAction(ActJumpToNode);
    stored->setData(QStringLiteral("7"));
    model.AddLink(stored, true);
    const QByteArray oneLink = Written(model);
    auto second = std::make_shared<classMxLink>();
    second->setAction(20);
    model.AddLink(second, true);
    const QByteArray twoLinks = Written(model);

    using Links = std::vector<std::shared_ptr<classMxLink>>;
    const Links pool = {std::make_shared<classMxLink>(), std::make_shared<classMxLink>(),
                        std::make_shared<classMxLink>()};
    const auto ids = [](const classMxButton& button) {
        std::vector<qint16> all;
        for (const auto& link : *button.Lnk())
            all.push_back(link->Id());
        return all;
    };
    struct Step
    {
        const char* name;
        std::function<void(classMxButton&)> run;
        // The button takes a new collection, leaving the one handed out:
        // an empty one read into while another holds it, or back to new.
        bool renews = false;
    };
    const std::vector<Step> steps = {
        {"read with one link", [&](classMxButton& b) { platform::BinaryReader r(oneLink); b.ReadNew(r); }, true},
        {"remove the one link", [](classMxButton& b) { b.RemoveLink(1); }},
        {"add one", [&](classMxButton& b) { b.AddLink(pool[0], true); }},
        {"add a second", [&](classMxButton& b) { b.AddLink(pool[1], true); }},
        {"remove the first", [](classMxButton& b) { b.RemoveLink(1); }},
        {"back to new", [](classMxButton& b) { b.Initialize(); }, true},
        {"read two links, appended", [&](classMxButton& b) { ReadInto(b, twoLinks); }},
        {"back to new again", [](classMxButton& b) { b.Initialize(); }, true},
        {"read one link, appended", [&](classMxButton& b) { ReadInto(b, oneLink); }},
        {"add after it", [&](classMxButton& b) { b.AddLink(pool[2], true); }},
    };

    // Asked for before the whole run: the collection from the start.
    std::vector<QByteArray> bytes;
    std::vector<std::vector<qint16>> expectedIds;
    size_t expectedCount = 0;
    {
        classMxButton early;
        early.Lnk();
        for (const Step& step : steps) {
            step.run(early);
            bytes.push_back(Written(early));
            expectedIds.push_back(ids(early));
        }
        expectedCount = early.Lnk()->size();
    }
    EXPECT_EQ(bytes.front(), oneLink);
    EXPECT_EQ(expectedIds.back(), (std::vector<qint16>{1, 2}));

    for (size_t asked = 0; asked <= steps.size(); ++asked) {
        SCOPED_TRACE(asked);
        classMxButton button;
        MxLinks handedOut;
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(steps[i].name);
            if (i == asked)
                handedOut = button.Lnk();
            steps[i].run(button);
            EXPECT_EQ(Written(button), bytes[i]);
            if (handedOut && steps[i].renews) {
                EXPECT_NE(button.Lnk(), handedOut);
                handedOut = button.Lnk();
            }
            if (handedOut) {
                EXPECT_EQ(button.Lnk(), handedOut);
                EXPECT_EQ(ids(button), expectedIds[i]);
            }
        }
        const MxLinkCollection& links = *button.Lnk();
        ASSERT_EQ(links.size(), expectedCount);
        EXPECT_EQ(links[1], pool[2]);
        EXPECT_EQ(links[0]->Data(), QStringLiteral("7"));
        // A copy holds the very collection.
        classMxButton copy;
        copy.Initialize(&button);
        copy.RemoveLink(2);
        EXPECT_EQ(button.Lnk()->size(), 1u);
    }

    // Removing a link that is not there reports it, with or without one link
    // held alone.
    modeltest::Reports reports;
    classMxButton alone;
    alone.RemoveLink(1);
    alone.AddLink(pool[0], true);
    alone.RemoveLink(2);
    EXPECT_EQ(reports.Texts().size(), 2);
    ASSERT_EQ(alone.Lnk()->size(), 1u);
    EXPECT_EQ(alone.Lnk()->front(), pool[0]);
}

TEST_F(ButtonNames, PicturesAndFontNeedTheirLists)
{
    modeltest::Reports reports;
    classMxButton button;
    button.setDocPath(QStringLiteral("C:\\Lavori"));
    button.setUpImage(QStringLiteral("C:\\Lavori\\a.bmp"));
    button.setDownImage(QStringLiteral("C:\\Lavori\\b.bmp"));
    button.setFontName(QStringLiteral("Arial"));
    button.setUpImage(QString()); // none needs no list
    EXPECT_EQ(reports.Texts(), (QStringList{QStringLiteral("classMxWindow.UpImage: oggetto FileList non assegnato"),
                                            QStringLiteral("classMxWindow.DownImage: oggetto FileList non assegnato"),
                                            QStringLiteral("classMxButton.FontName: oggetto FontList non assegnato")}));

    buttontest::Lists lists;
    auto listed = lists.NewButton();
    listed->setUpImage(QStringLiteral("C:\\Lavori\\img\\a.bmp"));
    EXPECT_EQ(lists.files->GetItem(listed->UpImageIndex()), QStringLiteral("img\\a.bmp"));
    EXPECT_EQ(listed->UpImage(), QStringLiteral("C:\\Lavori\\img\\a.bmp"));
    listed->setUpImage(QString());
    EXPECT_EQ(listed->UpImageIndex(), -1);
}

struct BadValue
{
    const char* name;
    std::function<void(classMxButton&)> set;
    std::function<int(const classMxButton&)> get;
    const char* report;
};

TEST_F(ButtonSetters, RefuseValuesOutOfRangeAndKeepTheOldValue)
{
    const std::vector<BadValue> cases = {
        {"Shape 18", [](auto& b) { b.setShape(18); }, [](auto& b) { return b.Shape(); }, "classMxButton.Shape"},
        {"UpStyle 6", [](auto& b) { b.setUpStyle(6); }, [](auto& b) { return b.UpStyle(); }, "classMxButton.UpStyle"},
        {"DownStyle -1", [](auto& b) { b.setDownStyle(-1); }, [](auto& b) { return b.DownStyle(); }, "classMxButton.DownStyle"},
        {"BorderWidth 256", [](auto& b) { b.setBorderWidth(256); }, [](auto& b) { return b.BorderWidth(); }, "classMxButton.BorderWidth"},
        {"FontSize 0", [](auto& b) { b.setFontSize(0); }, [](auto& b) { return b.FontSize(); }, "classMxButton.FontSize"},
        {"FontAlign 9", [](auto& b) { b.setFontAlign(9); }, [](auto& b) { return b.FontAlign(); }, "classMxButton.FontAlign"},
        {"ImageAlign -1", [](auto& b) { b.setImageAlign(-1); }, [](auto& b) { return b.ImageAlign(); }, "classMxButton.ImageAlign"},
        {"Width -1", [](auto& b) { b.setWidth(-1); }, [](auto& b) { return b.Width(); }, "classMxButtin.Width"},
        {"Height -1", [](auto& b) { b.setHeight(-1); }, [](auto& b) { return b.Height(); }, "classMxButtin.Height"},
    };
    for (const auto& c : cases) {
        modeltest::Reports reports;
        classMxButton button;
        const int before = c.get(button);
        c.set(button);
        EXPECT_EQ(c.get(button), before) << c.name;
        EXPECT_EQ(reports.Texts(), QStringList{QString::fromLatin1(c.report) + QStringLiteral(": valore non corretto")})
            << c.name;
    }
    classMxButton button;
    button.setShape(17);
    button.setBorderWidth(255);
    button.setWidth(0);
    EXPECT_EQ(button.Shape(), 17);
    EXPECT_EQ(button.BorderWidth(), 255);
}

TEST_F(ButtonRecord, EveryFieldHasAPlaceOfItsOwn)
{
    const QByteArray bytes = Hex(kDistinctButton);
    classMxButton button;
    EXPECT_EQ(ReadInto(button, bytes), bytes.size());

    EXPECT_EQ(button.BorderColor(), 0x010203);
    EXPECT_EQ(button.BorderColor1(), 0x040506);
    EXPECT_EQ(button.BorderColor2(), 0x070809);
    EXPECT_EQ(button.BorderShadowColor(), 0x0A0B0C);
    EXPECT_EQ(button.BorderShadowDistance(), 5);
    EXPECT_EQ(button.BorderStyle(), 8);
    EXPECT_EQ(button.BorderWidth(), 9);
    EXPECT_EQ(button.Caption(), QStringLiteral("Ok"));
    EXPECT_TRUE(button.CaptionAsPreview());
    EXPECT_FALSE(button.CaptionAsTip());
    EXPECT_EQ(button.DownImageIndex(), -1);
    EXPECT_EQ(button.DownColor(), 0x0D0E0F);
    EXPECT_TRUE(button.DownEnabled());
    EXPECT_EQ(button.DownGradient()->StartColor(), 0x102030);
    EXPECT_EQ(button.DownGradient()->EndColor(), 0x405060);
    EXPECT_EQ(button.DownGradient()->Steps(), 2);
    EXPECT_EQ(button.DownGradient()->Style(), 19);
    EXPECT_EQ(button.DownStyle(), 3);
    EXPECT_EQ(button.EffectOnMouseMove(), 11);
    EXPECT_EQ(button.EffectColor(), 0x00FF00);
    EXPECT_EQ(button.Font3D(), 7);
    EXPECT_EQ(button.FontAlign(), 8);
    EXPECT_FALSE(button.FontBold());
    EXPECT_EQ(button.FontColor(), 0x123456);
    EXPECT_TRUE(button.FontItalic());
    EXPECT_EQ(button.FontNameIndex(), -1);
    EXPECT_EQ(button.FontOutlineColor(), 0x111111);
    EXPECT_EQ(button.FontShadowColor(), 0x222222);
    EXPECT_EQ(button.FontSize(), 14);
    EXPECT_EQ(button.FontTextX(), 10);
    EXPECT_EQ(button.FontTextY(), -5);
    EXPECT_EQ(button.FxEffect()->MEffect(), 113);
    EXPECT_EQ(button.FxEffect()->MGrain(), 256);
    EXPECT_EQ(button.FxEffect()->MDelay(), 255);
    EXPECT_FALSE(button.FxEffect()->EffectMoreEnabled());
    EXPECT_EQ(button.Height(), 200);
    EXPECT_EQ(button.Id(), 7);
    EXPECT_EQ(button.ImageAlign(), 4);
    EXPECT_EQ(button.ImageStyle(), 1);
    EXPECT_FALSE(button.ImageTransparent());
    EXPECT_EQ(button.ImageTransparentColor(), 0x333333);
    EXPECT_EQ(button.ImageX(), 12);
    EXPECT_EQ(button.ImageY(), 13);
    EXPECT_EQ(button.Left(), 100);
    EXPECT_EQ(button.Shape(), 15);
    EXPECT_EQ(button.top(), 50);
    EXPECT_EQ(button.UpImageIndex(), -1);
    EXPECT_EQ(button.upColor(), 0x444444);
    EXPECT_EQ(button.UpGradient()->StartColor(), 0x555555);
    EXPECT_EQ(button.UpGradient()->EndColor(), 0x666666);
    EXPECT_EQ(button.UpGradient()->Steps(), 256);
    EXPECT_EQ(button.UpGradient()->Style(), 18);
    EXPECT_EQ(button.UpStyle(), 4);
    EXPECT_EQ(button.Width(), 300);
    EXPECT_TRUE(button.CheckButton());
    ASSERT_EQ(button.Lnk()->size(), 1u);
    EXPECT_EQ(button.Lnk()->front()->Action(), 5);
    EXPECT_EQ(button.Lnk()->front()->Id(), 2);

    EXPECT_EQ(Written(button).toHex(), bytes.toHex());
}
