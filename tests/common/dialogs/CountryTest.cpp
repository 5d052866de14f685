/*
 * Checks how texts and file names carry their language and how the user picks one. A text or file
 * name can hold tags such as [ITA] or [ING]; the codes 1 to 5 stand for the tags and 0 for no
 * language. The first tests call the static functions of classCountry without a dialog. The later
 * ones set a current language, install a ModalHook that works on the dialog while ShowDialog is
 * running, and then read the outcome through its result and Current().
 */
#include "tests/common/dialogs/DialogTestSupport.h"

#include "common/classCountry.h"
#include "common/frmCountry.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace platform;
using namespace common;

struct FilterCase
{
    const char* name;
    const char* text;
    int code;
    const char* expected;
};

class FilterText : public ::testing::TestWithParam<FilterCase>
{
};

// The texts go through UTF-8 in both directions because the table holds plain char strings, some
// with accented letters.
TEST_P(FilterText, GivesThePartOfTheLanguage)
{
    const FilterCase& c = GetParam();
    EXPECT_EQ(classCountry::FilterText(QString::fromUtf8(c.text), c.code), QString::fromUtf8(c.expected));
}

// A part runs from just behind its tag to the next known tag or the end, blanks included:
// "[ITA]Ciao [ING]Hello" with code 1 gives "Ciao ". A bracket that is no language tag, like [x],
// is part of the text. Code 0 and untagged text give the input back whole, but a tagged text
// without the wanted language gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterText,
    ::testing::Values(FilterCase{"english", "[ITA]Ciao [ING]Hello", 2, "Hello"},
                      FilterCase{"italianKeepsItsBlank", "[ITA]Ciao [ING]Hello", 1, "Ciao "},
                      FilterCase{"missingLanguage", "[ITA]Ciao [ING]Hello", 3, ""},
                      FilterCase{"noLanguage", "[ITA]Ciao [ING]Hello", 0, "[ITA]Ciao [ING]Hello"},
                      FilterCase{"untagged", "Ciao", 2, "Ciao"},
                      FilterCase{"otherBracketsBelong", "[ita]a[x]b[ING]c", 1, "a[x]b"},
                      FilterCase{"tagsInAnyCase", "Titolo [fra]Bonjour\n[Spa]Hola", 3, "Bonjour\n"},
                      FilterCase{"textBeforeFirstTagIsNobodys", "Titolo [TED]Hallo", 4, "Hallo"},
                      FilterCase{"lastPartToTheEnd", "[ITA]uno[SPA] dos, tres ", 5, " dos, tres "},
                      FilterCase{"firstOccurrence", "[ING]one[ITA]uno[ING]two", 2, "one"},
                      FilterCase{"unknownCodeOfTaggedText", "[ITA]Ciao", 9, ""},
                      FilterCase{"accents", "[ITA]città [FRA]cité", 1, "città "}),
    [](const auto& info) { return std::string(info.param.name); });

class Country : public DialogTest
{
};

TEST_F(Country, CodeToLabel)
{
    const char* labels[] = {"###", "ITA", "ING", "FRA", "TED", "SPA"};
    for (int code = 0; code <= 5; ++code)
        EXPECT_EQ(classCountry::CodeToLabel(code), QLatin1String(labels[code]));
    // Codes on either side of 0 to 5 give an empty label, not the "###" of code 0.
    EXPECT_EQ(classCountry::CodeToLabel(6), QString());
    EXPECT_EQ(classCountry::CodeToLabel(-1), QString());
}

TEST_F(Country, FilterFileNameLooksForTheFileOfTheLanguage)
{
    // Only the English file is put on disk, so the Italian name used below is a pattern to search
    // from and not an existing file.
    Write(QStringLiteral("intro[ING].wav"), "RIFF");
    const QString italian = Suite(QStringLiteral("intro[ITA].wav"));
    EXPECT_EQ(classCountry::FilterFileName(italian, 2), Suite(QStringLiteral("intro[ING].wav")));
    EXPECT_EQ(classCountry::FilterFileName(italian, 3), QString()); // no French file
    EXPECT_EQ(classCountry::FilterFileName(italian, 0), italian);   // the disk is not asked
    // The tag is recognised in lower case too, and the result carries the label in capitals.
    EXPECT_EQ(classCountry::FilterFileName(Suite(QStringLiteral("intro[ing].wav")), 2),
              Suite(QStringLiteral("intro[ING].wav")));
    // A name without a tag comes back unchanged for each code, although no such file exists.
    const QString plain = Suite(QStringLiteral("assente.wav"));
    for (int code = 0; code <= 5; ++code)
        EXPECT_EQ(classCountry::FilterFileName(plain, code), plain);
    EXPECT_EQ(classCountry::FilterFileName(QStringLiteral("   "), 2), QString());
}

TEST_F(Country, DialogSetsTheChosenLanguage)
{
    classCountry country;
    country.setCurrent(2);
    // The hook has to be in place before ShowDialog, which returns after the dialog has closed.
    ModalHook hook([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Lingua"));
        EXPECT_EQ(Control<QGroupBox>(dialog, QStringLiteral("fmeLanguage"))->title(), QStringLiteral("Lingua da visualizzare"));
        EXPECT_EQ(Control<QRadioButton>(dialog, QStringLiteral("optCountry(1)"))->text(), QStringLiteral(" Italiano"));
        EXPECT_TRUE(Control<QRadioButton>(dialog, QStringLiteral("optCountry(2)"))->isChecked());
        EXPECT_NE(Control<QLabel>(dialog, QStringLiteral("Image1(4)")), nullptr);
        Control<QRadioButton>(dialog, QStringLiteral("optCountry(4)"))->click();
        Click(dialog, QStringLiteral("cmdOk"));
    });
    EXPECT_TRUE(country.ShowDialog(false));
    EXPECT_EQ(country.Current(), 4);
}

// The click on option 1 is dropped when Escape closes the dialog, so language 3 stays. Passing
// true to ShowDialog switches the captions to English.
TEST_F(Country, CancelKeepsTheLanguageAndReaderModeSpeaksEnglish)
{
    classCountry country;
    country.setCurrent(3);
    ModalHook hook([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Language"));
        EXPECT_EQ(Control<QGroupBox>(dialog, QStringLiteral("fmeLanguage"))->title(), QStringLiteral("Select your language:"));
        const char* options[] = {"None", "Italian", "English", "French", "German", "Spanish"};
        for (int i = 0; i <= 5; ++i)
            EXPECT_EQ(Control<QRadioButton>(dialog, QStringLiteral("optCountry(%1)").arg(i))->text(),
                      QLatin1String(options[i]));
        EXPECT_EQ(Control<QPushButton>(dialog, QStringLiteral("cmdClose"))->text(), QStringLiteral("Close"));
        Control<QRadioButton>(dialog, QStringLiteral("optCountry(1)"))->click();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(country.ShowDialog(true));
    EXPECT_EQ(country.Current(), 3);
}

// A current language of 9 has no button, so option 0 is ticked. Confirming then stores 0 in place
// of the 9.
TEST_F(Country, LanguageOutsideTheTableTicksNone)
{
    classCountry country;
    country.setCurrent(9);
    ModalHook hook([&](QDialog& dialog) {
        EXPECT_TRUE(Control<QRadioButton>(dialog, QStringLiteral("optCountry(0)"))->isChecked());
        Click(dialog, QStringLiteral("cmdOk"));
    });
    EXPECT_TRUE(country.ShowDialog(false));
    EXPECT_EQ(country.Current(), 0);
}

// With dialogs disabled, ShowDialog returns before opening anything and the current language is
// untouched.
TEST_F(Country, ProgramsWithoutDialogsAnswerFalse)
{
    App().variant().dialogsEnabled = false;
    classCountry country;
    country.setCurrent(1);
    ModalHook hook([](QDialog&) { ADD_FAILURE() << "no dialog expected"; });
    EXPECT_FALSE(country.ShowDialog(true));
    EXPECT_EQ(country.Current(), 1);
}
