/*
 * Checks a button library that lives in three files: the .ubl with a 32-bit count and the button
 * records, and the .fil and .fol side files with the picture and font names. A helper builds the
 * records from real button objects, so the tests hold no record layout of their own. The tests
 * then take a library object through Load, Save and ShowDialog, comparing files byte for byte and
 * watching the messages reported on the way. The dialog is replaced by a scripted opener that
 * keeps what it was shown and answers with a prepared choice.
 */
#include "../ModelTestSupport.h"
#include "ConversionTestSupport.h"
#include "tests/support/StubModelDialogs.h"

#include "common/AppContext.h"
#include "model/classButtonLibrary.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"

#include <gtest/gtest.h>

using ButtonLibrary = modeltest::ProgramTest;

namespace {

// Two button records as the button writes them, with one picture and one
// font of the library's lists.
QByteArray TwoButtonRecords(const QString& folder)
{
    // Both buttons get the same two lists, as buttons of one library do, so the picture and the
    // font are entered by two users of one list. Lists made inside the loop would give records
    // that don't match the side files with a single name each.
    auto files = std::make_shared<common::classRefCntArray>();
    auto fonts = std::make_shared<common::classRefCntArray>();
    QByteArray records;
    for (const char* caption : {"Avanti", "Indietro"}) {
        model::classMxButton button;
        button.setFileList(files);
        button.setFontList(fonts);
        button.setDocPath(folder);
        button.setCaption(QString::fromLatin1(caption));
        button.setUpImage(folder + QStringLiteral("\\stella.bmp"));
        button.setFontName(QStringLiteral("Arial"));
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(1);
        link->setData(QStringLiteral("2"));
        button.AddLink(link, true);
        // Records follow each other with no count in front; the caller puts the 4-byte count
        // before them.
        records += modeltest::Written(button);
    }
    return records;
}

// Stands in for the dialog. With no button in choose it returns false, like a dialog closed
// without a choice; otherwise it hands the chosen button back through the dialog record and
// returns true.
class ScriptedLibraryDialog : public testsupport::StubButtonLibraryDialogOpener
{
public:
    model::ButtonLibraryDialog shown;
    std::shared_ptr<model::classMxButton> choose;
    bool ShowButtonLibrary(model::ButtonLibraryDialog& dialog) override
    {
        // The copy has to be taken before Button is replaced, so that shown.Button is still the
        // button the library offered.
        shown = dialog;
        if (!choose)
            return false;
        dialog.Button = choose;
        return true;
    }
};

TEST_F(ButtonLibrary, LoadsBrowsesAndSavesBackByteForByte)
{
    conversiontest::Folder folder;
    // The count is little-endian: 02 00 00 00 is 2, matching the two records that follow.
    const QByteArray library = modeltest::Hex("02 00 00 00") + TwoButtonRecords(folder.Suite());
    // One name with a 2 before it, although the list has a single entry: both buttons use
    // stella.bmp. The font file has the same form.
    const QByteArray pictures = "2\r\nstella.bmp\r\n";
    const QByteArray fontNames = "2\r\nArial\r\n";
    folder.Write(QStringLiteral("btnlib.ubl"), library);
    folder.Write(QStringLiteral("btnlib.fil"), pictures);
    folder.Write(QStringLiteral("btnlib.fol"), fontNames);

    modeltest::Reports reports;
    model::classButtonLibrary lib;
    // The blanks around the name must be gone when it is read back, or the three files would not
    // be found.
    lib.setFileName(QStringLiteral("  ") + folder.Suite(QStringLiteral("btnlib.ubl")) + QStringLiteral(" "));
    EXPECT_EQ(lib.FileName(), folder.Suite(QStringLiteral("btnlib.ubl")));
    lib.Load();
    EXPECT_EQ(reports.Texts(), QStringList());
    ASSERT_EQ(lib.Coll().size(), 2u);
    EXPECT_EQ(lib.Coll()[0]->Caption(), QStringLiteral("Avanti"));
    EXPECT_EQ(lib.Coll()[1]->Caption(), QStringLiteral("Indietro"));
    for (const auto& button : lib.Coll()) {
        EXPECT_EQ(button->UpImage(), folder.Suite(QStringLiteral("stella.bmp")));
        EXPECT_EQ(button->FontName(), QStringLiteral("Arial"));
        // A loaded button shares the library's own list and has no copy of it.
        EXPECT_EQ(button->FileList(), lib.FileList());
        ASSERT_EQ(button->Lnk()->size(), 1u);
        EXPECT_EQ(button->Lnk()->front()->Data(), QStringLiteral("2"));
    }

    lib.Save();
    EXPECT_EQ(reports.Texts(), QStringList());
    EXPECT_EQ(folder.Read(QStringLiteral("btnlib.ubl")), library);
    EXPECT_EQ(folder.Read(QStringLiteral("btnlib.fil")), pictures);
    EXPECT_EQ(folder.Read(QStringLiteral("btnlib.fol")), fontNames);
}

TEST_F(ButtonLibrary, EmptyMissingAndDamagedLibraries)
{
    conversiontest::Folder folder;
    const QString name = folder.Suite(QStringLiteral("btnlib.ubl"));
    // left(0) cuts the records down to nothing, so the file is the count alone, 4 bytes that
    // promise one button.
    folder.Write(QStringLiteral("btnlib.ubl"), modeltest::Hex("01 00 00 00") + TwoButtonRecords(folder.Suite()).left(0));
    folder.Write(QStringLiteral("btnlib.fil"), "1\r\nstella.bmp\r\n");
    modeltest::Reports reports;

    // Count 1 but no record: the read stops with the message, and the file
    // that could not be read is not saved over.
    model::classButtonLibrary lib;
    lib.setFileName(name);
    lib.Load();
    EXPECT_EQ(reports.Texts(), QStringList{QStringLiteral("Errore di lettura dalla libreria di pulsanti")});
    EXPECT_TRUE(lib.Coll().empty());
    lib.Save();
    // The list of messages keeps growing: the first came from Load, the second from the refused
    // Save. It must still hold two at the end of the test.
    EXPECT_EQ(reports.Texts().size(), 2);
    EXPECT_EQ(reports.Texts().last(), QStringLiteral("Errore di scrittura dalla libreria di pulsanti"));
    EXPECT_EQ(folder.Read(QStringLiteral("btnlib.ubl")), modeltest::Hex("01 00 00 00"));

    // A count of 0 is an empty library; its names come from its own side
    // files. Saved, it is the 4-byte count and no side files.
    folder.Write(QStringLiteral("btnlib.ubl"), modeltest::Hex("00 00 00 00"));
    // The same object is used again on purpose: a failed Load must not stop a later one from
    // working.
    lib.Load();
    EXPECT_TRUE(lib.Coll().empty());
    EXPECT_EQ(lib.FileList()->GetItem(0), QStringLiteral("stella.bmp"));
    QFile::remove(folder.Host(QStringLiteral("btnlib.fil")));
    lib.Load();
    EXPECT_TRUE(lib.FileList()->IsEmpty()); // nothing kept from the library before
    // Save was refused after the failed read, but the good Load since then lifts that, so the file
    // is written and no third message appears.
    lib.Save();
    EXPECT_EQ(folder.Read(QStringLiteral("btnlib.ubl")), modeltest::Hex("00 00 00 00"));
    EXPECT_FALSE(folder.Exists(QStringLiteral("btnlib.fil")));
    EXPECT_FALSE(folder.Exists(QStringLiteral("btnlib.fol")));

    // No file at all: an empty library, no message.
    lib.setFileName(folder.Suite(QStringLiteral("altro.ubl")));
    lib.Load();
    EXPECT_TRUE(lib.Coll().empty());
    EXPECT_EQ(reports.Texts().size(), 2);
}

TEST_F(ButtonLibrary, ShowDialogOffersTheButtonAndTakesTheChosenOne)
{
    auto opener = std::make_shared<ScriptedLibraryDialog>();
    testsupport::InstalledServices().buttonLibraryDialog = opener;
    model::classButtonLibrary lib;

    // No choice is prepared yet, so the opener returns false and the library must stay unmodified.
    lib.ShowDialog(false);
    EXPECT_FALSE(opener->shown.cmdAddEnabled);
    EXPECT_EQ(opener->shown.LeftOfCentre, 0);
    EXPECT_EQ(opener->shown.Library, &lib);
    EXPECT_EQ(opener->shown.FileList, lib.FileList());
    EXPECT_FALSE(lib.Modified());

    auto offered = std::make_shared<model::classMxButton>();
    auto chosen = std::make_shared<model::classMxButton>();
    // The button set here is what the dialog receives; the one chosen there ends up in Selected,
    // so two different objects are needed to tell them apart.
    lib.setButton(offered);
    opener->choose = chosen;
    lib.ShowDialog(true);
    EXPECT_TRUE(opener->shown.cmdAddEnabled);
    // The argument of ShowDialog decides both values: false gave a disabled add command and 0,
    // true gives an enabled one and 2730.
    EXPECT_EQ(opener->shown.LeftOfCentre, 2730);
    EXPECT_EQ(opener->shown.Button, offered);
    EXPECT_TRUE(lib.Modified());
    EXPECT_EQ(lib.Selected(), chosen);
}

} // namespace
