// Button and text-field records with a distinct value in every field, so that
// each field's place is pinned: two neighbouring Booleans hold different
// values, and no number repeats where a swap could hide.
#include "../ModelTestSupport.h"

#include "model/classFxBorder.h"
#include "model/classFxEffect.h"
#include "model/classGradient.h"
#include "model/classMxButton.h"
#include "model/classMxTextField.h"

#include <gtest/gtest.h>

using namespace model;
using modeltest::Hex;
using modeltest::ReadInto;
using modeltest::Written;

namespace {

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

const char* const kDistinctField =
    "00000000"     //  1 Align left
    "FFC00000"     //  2 BackColor 0x00C0FF
    "FFFF"         //  3 FontBold True
    "01010100"     //  4 FontColor 0x010101
    "0000"         //  5 FontItalic False
    "0000"         //  6 FontName index 0
    "1200"         //  7 FontSize 18
    "0100 FF000000 0200 0100 0300 0A0A0A00 0B0B0B00" //  8 FxBorder
    "0100 0200 0400 0C0C0C00 0D0D0D00"
    "F000"         //  9 Height 240
    "0900"         // 10 Id 9
    "0F00"         // 11 Left 15
    "FFFF"         // 12 Transparent True
    "1E00"         // 13 top 30
    "0000"         // 14 ScrollBar False
    "E001"         // 15 Width 480
    "4D000000 0100 32 0400"; // 16 Link: Action 77, Data "2", Id 4

} // namespace

TEST(FormatReview, ButtonRecordPinsEveryField)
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

TEST(FormatReview, TextFieldRecordPinsEveryField)
{
    const QByteArray bytes = Hex(kDistinctField);
    classMxTextField field;
    EXPECT_EQ(ReadInto(field, bytes), bytes.size());

    EXPECT_EQ(field.Align(), 0);
    EXPECT_EQ(field.BackColor(), 0x00C0FF);
    EXPECT_TRUE(field.FontBold());
    EXPECT_EQ(field.FontColor(), 0x010101);
    EXPECT_FALSE(field.FontItalic());
    EXPECT_EQ(field.FontNameIndex(), 0);
    EXPECT_EQ(field.FontSize(), 18);
    EXPECT_EQ(field.FxBorder()->BorderWidth(), 1);
    EXPECT_EQ(field.FxBorder()->InnerWidth(), 3);
    EXPECT_EQ(field.FxBorder()->OuterColor2(), 0x0D0D0D);
    EXPECT_EQ(field.Height(), 240);
    EXPECT_EQ(field.Id(), 9);
    EXPECT_EQ(field.Left(), 15);
    EXPECT_TRUE(field.Transparent());
    EXPECT_EQ(field.top(), 30);
    EXPECT_FALSE(field.ScrollBar());
    EXPECT_EQ(field.Width(), 480);
    EXPECT_EQ(field.Link()->Action(), 77);
    EXPECT_EQ(field.Link()->Data(), QStringLiteral("2"));
    EXPECT_EQ(field.Link()->Id(), 4);

    EXPECT_EQ(Written(field).toHex(), bytes.toHex());
}
