// The folder, colour and font choosers over the prompt service.
#include "tests/common/dialogs/DialogTestSupport.h"

#include "common/UtilityDialogs.h"

#include "platform/ui/CommonDialog.h"

#include <QFont>

using namespace platform;
using namespace common;

using Choosers = DialogTest;

// The given title goes to the prompt service with a line break put in front, and a cancelled
// choice comes back as an empty string.
TEST_F(Choosers, BrowseFolderTitleStartsWithALineBreak)
{
    m_prompts.AnswerFolder(QStringLiteral("C:\\Lavori")).AnswerFolder(std::nullopt);
    EXPECT_EQ(Utility::BrowseFolder(QStringLiteral("Scegli la cartella"), nullptr), QStringLiteral("C:\\Lavori"));
    EXPECT_EQ(Utility::BrowseFolder(QStringLiteral("Scegli la cartella"), nullptr), QString());
    EXPECT_EQ(m_prompts.Asked().at(0).title, QStringLiteral("\nScegli la cartella"));
}

// The colour is passed by reference: a choice replaces it and gives true, while a cancel gives
// false and leaves it as it was, here 0x00FF00 from the first call.
TEST_F(Choosers, ColourChooserGivesFalseSilentlyOnCancel)
{
    CommonDialog dialog;
    quint32 colour = 0x123456;
    m_prompts.AnswerColor(0x00FF00).AnswerColor(std::nullopt);
    EXPECT_TRUE(Utility::InputColor(&dialog, colour));
    EXPECT_EQ(colour, 0x00FF00u);
    EXPECT_EQ(dialog.Flags(), 1);
    EXPECT_FALSE(InputColor(&dialog, colour));
    EXPECT_EQ(colour, 0x00FF00u);
    EXPECT_EQ(m_prompts.Asked().at(1).text, QStringLiteral("00FF00")); // started on the given colour

    // An object that is not a CommonDialog is answered with one message box and false, unlike a
    // cancel, which stays silent.
    ExpectBoxes(1);
    QObject plain;
    EXPECT_FALSE(InputColor(&plain, colour));
    EXPECT_EQ(m_prompts.Messages(), QStringList(InternalError(QStringLiteral("InputColor: oggetto non valido"))));
}

// The three queued answers are used up in order: a choice, a cancel, then the same choice for a
// caller that wants no colour.
TEST_F(Choosers, FontChooserOffersTheColourAndKeepsTheFontOnCancel)
{
    CommonDialog dialog;
    QFont font(QStringLiteral("Arial"), 12);
    qint32 colour = 0xFF;
    FontChoice chosen;
    chosen.name = QStringLiteral("Times");
    chosen.size = 20;
    chosen.bold = true;
    chosen.underline = true;
    chosen.color = 0xFF0000;
    m_prompts.AnswerFont(chosen).AnswerFont(std::nullopt).AnswerFont(chosen);
    EXPECT_TRUE(InputFont(&dialog, font, colour));
    // These flags differ from the 0x40001 further down in the bit 0x100, which goes with offering
    // a colour.
    EXPECT_EQ(dialog.Flags(), 0x40101);
    EXPECT_TRUE(m_prompts.Asked().at(0).withColor);
    EXPECT_EQ(m_prompts.Asked().at(0).font.color, 0xFFu);
    EXPECT_EQ(font.family(), QStringLiteral("Times"));
    EXPECT_EQ(font.pointSizeF(), 20);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.underline());
    EXPECT_EQ(colour, 0xFF0000);

    EXPECT_FALSE(InputFont(&dialog, font, colour)); // cancelled: no message
    EXPECT_EQ(font.family(), QStringLiteral("Times"));

    // A colour of -1 asks for a chooser without colour. The queued answer still carries 0xFF0000,
    // yet the variable must stay -1.
    qint32 none = -1;
    EXPECT_TRUE(InputFont(&dialog, font, none));
    EXPECT_EQ(dialog.Flags(), 0x40001);
    EXPECT_FALSE(m_prompts.Asked().at(2).withColor);
    EXPECT_EQ(none, -1);
}
