// The support of the whole-program tests on its simplest run: the player
// without a document asks for one in its file dialog, whose place and
// buttons the window trace gives; a real click on "Annulla" ends it.
#include "tests/support/ProgramScreen.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramScreenTest, PlayerWithoutDocumentAsksForOneAndEndsOnCancel)
{
    testsupport::ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    ASSERT_TRUE(screen.Start(QStringLiteral("OrvPlayer")));

    const auto dialog = screen.WaitForWindow([](const testsupport::TracedWindow& w) {
        return w.modal && w.Find(QStringLiteral("button"), QStringLiteral("Annulla"));
    });
    ASSERT_TRUE(dialog) << screen.Output().toStdString();
    // Under a window manager the dialog lies on the screen, inside its frame.
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(dialog->client)) << dialog->title.toStdString();
    EXPECT_TRUE(dialog->rect.contains(dialog->client));

    ASSERT_TRUE(screen.Click(*dialog, QStringLiteral("button"), QStringLiteral("Annulla")));
    EXPECT_TRUE(screen.WaitForEnd()) << "the player did not end after Annulla";
}

} // namespace
