// The button library that comes with the suite, written by the generator and
// read back by the library's own reader: buttons in every shape family of
// the coloured, gradient and neutral categories, each with its caption and
// font, and no pictures to look for.
#include "demo/DemoButtons.h"

#include "tests/support/ScopedModelProgram.h"

#include "model/classButtonLibrary.h"
#include "model/classMxButton.h"
#include "platform/core/HostPaths.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DemoButtonsTest, EveryFamilyOfTheColouredGradientAndNeutralCategoriesHoldsButtons)
{
    testsupport::ScopedModelProgram program;
    QTemporaryDir dir;
    demo::WriteButtonLibrary(dir.path());
    EXPECT_TRUE(program.prompts().Asked().empty());

    model::classButtonLibrary library;
    library.setFileName(platform::SuitePath(dir.filePath(QStringLiteral("btnlib.ubl"))));
    library.Load();
    EXPECT_TRUE(program.prompts().Asked().empty()) << "the library does not read back";
    QSet<int> places;
    for (const auto& button : library.Coll()) {
        const int category = button->Left();
        const int family = button->top() - 10 * category;
        EXPECT_TRUE(category == 0 || category == 2 || category == 3) << category;
        EXPECT_TRUE(family >= 1 && family <= 5) << button->top();
        places.insert(button->top());
        EXPECT_EQ(button->Caption(), QStringLiteral("Pulsante"));
        EXPECT_EQ(button->FontName(), QStringLiteral("Arial"));
        EXPECT_TRUE(button->UpImage().isEmpty());
        EXPECT_GT(button->Width(), 0);
        EXPECT_GT(button->Height(), 0);
    }
    EXPECT_EQ(places, (QSet<int>{1, 2, 3, 4, 5, 21, 22, 23, 24, 25, 31, 32, 33, 34, 35}));
}

} // namespace
