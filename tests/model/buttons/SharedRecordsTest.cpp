// Sub-records that many owners hold as a new record has them (gradients,
// effects, borders) and the lists and folder that a document hands to its
// buttons are held once: a change through one owner never reaches another,
// and a record handed out to be changed stays the owner's own.
#include "../ModelTestSupport.h"

#include "model/classFxBorder.h"
#include "model/classFxEffect.h"
#include "model/classGradient.h"
#include "model/classMxButton.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinText.h"

#include "common/classRefCntArray.h"
#include "platform/core/BinaryRecord.h"

#include <gtest/gtest.h>

#include <utility>

using namespace model;
using modeltest::ReadInto;
using modeltest::Written;
using SharedRecords = modeltest::ProgramTest;

namespace {

TEST_F(SharedRecords, ButtonsReadWithNewValuesShareThemUntilOneIsChanged)
{
    const QByteArray fresh = Written(classMxButton());
    classMxButton a;
    classMxButton b;
    platform::BinaryReader first(fresh);
    a.ReadNew(first);
    ReadInto(b, fresh);
    EXPECT_EQ(std::as_const(a).UpGradient(), std::as_const(b).UpGradient());
    EXPECT_EQ(std::as_const(a).DownGradient(), std::as_const(b).DownGradient());
    EXPECT_EQ(std::as_const(a).FxEffect(), std::as_const(b).FxEffect());

    // A record handed out to change is the button's own, and stays so.
    const std::shared_ptr<classGradient> up = a.UpGradient();
    up->setStyle(3);
    a.FxEffect()->setMEffect(12);
    EXPECT_EQ(std::as_const(a).UpGradient()->Style(), 3);
    EXPECT_EQ(std::as_const(b).UpGradient()->Style(), 0);
    EXPECT_EQ(std::as_const(b).FxEffect()->MEffect(), 0);
    EXPECT_EQ(Written(b), fresh);
    EXPECT_NE(Written(a), fresh);
    up->setSteps(40);
    EXPECT_EQ(std::as_const(a).UpGradient()->Steps(), 40);

    // New values again: the handed-out record still reaches the button.
    a.Initialize();
    EXPECT_EQ(up->Steps(), 16);
    EXPECT_EQ(up->Style(), 0);
    EXPECT_EQ(Written(a), fresh);
    up->setStyle(5);
    EXPECT_EQ(std::as_const(a).UpGradient()->Style(), 5);

    // A copy takes the values, never the record.
    classMxButton c;
    c.Initialize(&a);
    EXPECT_EQ(std::as_const(c).UpGradient()->Style(), 5);
    c.UpGradient()->setStyle(7);
    EXPECT_EQ(std::as_const(a).UpGradient()->Style(), 5);
}

TEST_F(SharedRecords, ButtonsReadInTurnThatLookAlikeKeepTheirChangesApart)
{
    classMxButton model;
    model.setBorderColor(0x123456);
    model.setFontSize(14);
    model.setShape(2);
    model.setCheckButton(true);
    model.setCaption(QStringLiteral("Avanti"));
    const QByteArray bytes = Written(model);
    platform::BinaryReader reader(bytes + bytes + bytes);
    classMxButton a;
    classMxButton b;
    classMxButton c;
    a.ReadNew(reader, nullptr);
    b.ReadNew(reader, &a);
    c.ReadNew(reader, &b);
    for (const classMxButton* read : {&a, &b, &c})
        EXPECT_EQ(Written(*read), bytes);

    // A plain value, a checked one and a caption changed through one button.
    b.setBorderColor(1);
    b.setFontSize(20);
    b.setCaption(QStringLiteral("Indietro"));
    EXPECT_EQ(b.BorderColor(), 1);
    EXPECT_EQ(b.FontSize(), 20);
    EXPECT_EQ(Written(a), bytes);
    EXPECT_EQ(Written(c), bytes);

    // A record handed out reaches its own button only, and a button read
    // after it takes the values, never the record.
    const std::shared_ptr<classGradient> up = c.UpGradient();
    up->setStyle(3);
    EXPECT_EQ(Written(a), bytes);
    const QByteArray changed = Written(c);
    EXPECT_NE(changed, bytes);
    platform::BinaryReader again(changed);
    classMxButton d;
    d.ReadNew(again, &c);
    up->setSteps(40);
    EXPECT_EQ(std::as_const(d).UpGradient()->Steps(), 16);
    EXPECT_EQ(Written(d), changed);

    // A copy, and the button copied changed afterwards.
    classMxButton e;
    e.Initialize(&a);
    a.setShape(3);
    a.FxEffect()->setMEffect(12);
    EXPECT_EQ(e.Shape(), 2);
    EXPECT_EQ(std::as_const(e).FxEffect()->MEffect(), 0);
    EXPECT_EQ(Written(e), bytes);
    // Back to a new button's look.
    e.Initialize();
    EXPECT_EQ(Written(e), Written(classMxButton()));
}

TEST_F(SharedRecords, FieldsAndWindowsChangeTheirOwnBorderOnly)
{
    const QByteArray fresh = Written(classMxTextField());
    classMxTextField a;
    classMxTextField b;
    ReadInto(a, fresh);
    ReadInto(b, fresh);
    EXPECT_EQ(std::as_const(a).FxBorder(), std::as_const(b).FxBorder());
    a.FxBorder()->setBorderWidth(3);
    EXPECT_EQ(std::as_const(b).FxBorder()->BorderWidth(), classMxTextField().FxBorder()->BorderWidth());
    EXPECT_EQ(Written(b), fresh);
    // The field's link is its own from the start.
    EXPECT_NE(a.Link(), b.Link());

    auto first = std::make_shared<classMxWinText>();
    auto second = std::make_shared<classMxWinText>();
    first->Initialize();
    second->Initialize();
    const QByteArray window = Written(*second);
    first->FxBorder()->setBorderWidth(4);
    first->MxEffect()->setMode(2);
    EXPECT_EQ(std::as_const(*second).FxBorder()->BorderWidth(), 0);
    EXPECT_EQ(std::as_const(*second).MxEffect()->Mode(), 0);
    EXPECT_EQ(Written(*second), window);
    ReadInto(*second, Written(*first));
    EXPECT_EQ(std::as_const(*second).FxBorder()->BorderWidth(), 4);
    EXPECT_EQ(Written(*second), Written(*first));
}

// A window starts from a blank effect and its record stores only part of
// it: windows read from a new window's record share what a blank effect
// becomes with a new one's stored values, and the fields left out keep the
// blank values as before.
TEST_F(SharedRecords, WindowsReadWithANewWindowsEffectShareIt)
{
    auto made = std::make_shared<classMxWinBackg>();
    made->Initialize();
    const QByteArray bytes = Written(*made);
    classMxWinBackg blank;
    classMxWinBackg a;
    classMxWinBackg b;
    ReadInto(a, bytes);
    ReadInto(b, bytes);
    EXPECT_EQ(std::as_const(a).FxEffect(), std::as_const(b).FxEffect());
    EXPECT_EQ(std::as_const(a).FxEffect()->MGrain(), std::as_const(*made).FxEffect()->MGrain());
    EXPECT_EQ(std::as_const(a).FxEffect()->TGrain(), std::as_const(blank).FxEffect()->TGrain());
    EXPECT_EQ(Written(a), bytes);

    a.FxEffect()->setMEffect(3);
    EXPECT_EQ(std::as_const(b).FxEffect()->MEffect(), 0);
    EXPECT_EQ(Written(b), bytes);
    EXPECT_NE(Written(a), bytes);
}

TEST_F(SharedRecords, ButtonsGivenTheSameListsKeepTheirOwnWhenOneChanges)
{
    const auto files = std::make_shared<common::classRefCntArray>();
    const auto fonts = std::make_shared<common::classRefCntArray>();
    const auto others = std::make_shared<common::classRefCntArray>();
    classMxButton a;
    classMxButton b;
    a.setNames(files, fonts, QStringLiteral("C:\\corso"));
    b.setNames(files, fonts, QStringLiteral("C:\\corso"));

    a.setDocPath(QStringLiteral("C:\\altro"));
    a.setFileList(others);
    EXPECT_EQ(a.DocPath(), QStringLiteral("C:\\altro"));
    EXPECT_EQ(a.FileList(), others);
    EXPECT_EQ(a.FontList(), fonts);
    EXPECT_EQ(b.DocPath(), QStringLiteral("C:\\corso"));
    EXPECT_EQ(b.FileList(), files);

    b.setUpImage(QStringLiteral("C:\\corso\\img\\su.bmp"));
    EXPECT_EQ(b.UpImage(), QStringLiteral("C:\\corso\\img\\su.bmp"));
    EXPECT_EQ(files->GetItem(b.UpImageIndex()), QStringLiteral("img\\su.bmp"));
    EXPECT_TRUE(others->IsEmpty());
}

TEST_F(SharedRecords, AnOwnRecordEndsWithItsOwnerUnlessHandedOut)
{
    std::weak_ptr<classGradient> gone;
    std::shared_ptr<classFxEffect> kept;
    {
        classMxButton button;
        gone = button.UpGradient();
        kept = button.FxEffect();
        kept->setMEffect(12);
        EXPECT_EQ(std::as_const(button).FxEffect()->MEffect(), 12);
        // Back to a new button's values: the record handed out stays the
        // button's own, and is changed in place.
        button.Initialize();
        EXPECT_EQ(kept->MEffect(), 0);
        EXPECT_FALSE(gone.expired());
    }
    EXPECT_TRUE(gone.expired());
    kept->setMEffect(3);
    EXPECT_EQ(kept->MEffect(), 3);
    EXPECT_EQ(kept.use_count(), 1);

    // A window whose kind has no record hands out none.
    auto window = std::make_shared<classMxWinText>();
    EXPECT_FALSE(std::as_const(*window).FxEffect());
    EXPECT_FALSE(window->FxEffect());
}

} // namespace
