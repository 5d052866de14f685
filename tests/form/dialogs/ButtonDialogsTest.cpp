/*
 * Drives the button style dialog and the button library dialog with scripted clicks, against a
 * library file that holds a single button. The fixture redirects the data folder before it asks
 * for the library's path, saves the library there and prepares a form button whose place and size
 * differ from the stored one. One test takes the stored button through the style dialog, the other
 * opens the library with no form button behind it. A handler has to be registered before the call
 * or click that opens its dialog.
 */
#include "tests/form/dialogs/FormDialogsTestSupport.h"

#include "editor/dialogs/frmButtonLibrary.h"
#include "editor/dialogs/frmMxButton.h"
#include "editor/shell/classButtonSupply.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "model/classButtonLibrary.h"
#include "model/classMxButton.h"
#include "platform/core/HostPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

using editor::frmButtonLibrary;
using editor::frmMxButton;

namespace {

// The designer's button style and library dialogs, the library in a private
// data folder of each test.
class DesignerButtonDialogsTest : public formdialogstest::FormDialogsTest
{
protected:
    // The old value is read in the initializer list, before the body overwrites the variable, so
    // that the destructor can put it back.
    DesignerButtonDialogsTest() : m_dataHome(qgetenv("XDG_DATA_HOME"))
    {
        // Has to come before the first call of Folder(), whose result depends on this variable.
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
        common::Utility::CreatePath(Folder());
        library.setFileName(common::Utility::SetBackslash(Folder(), false) + QStringLiteral("btnlib.ubl"));
        // One library button of shape 7 in "Neutri", "Altri".
        auto stored = std::make_shared<model::classMxButton>();
        stored->setFileList(library.FileList());
        stored->setFontList(library.FontList());
        stored->setDocPath(Folder());
        stored->setShape(7);
        stored->setWidth(3000);
        stored->setHeight(780);
        // Inside the library, Left and Top hold keys of the library's entries and not a position.
        // The 35 here is what the tests click as "N35". Copied to a form button, these values
        // would move it to 3, 35.
        stored->setLeft(3);
        stored->setTop(35); // the sub-entry's key
        library.Coll().push_back(stored);
        // Written to disk, because a test can read the library back with Load.
        library.Save();

        button->setFileList(std::make_shared<common::classRefCntArray>());
        button->setFontList(std::make_shared<common::classRefCntArray>());
        button->setDocPath(platform::SuitePath(form.path()));
        // Place, size and number are chosen unlike the stored button's, so a value copied by
        // mistake shows at once.
        button->setLeft(1200);
        button->setTop(800);
        button->setWidth(800);
        button->setHeight(600);
        button->setId(6);
    }
    ~DesignerButtonDialogsTest() override
    {
        // An unset variable and an empty one look the same here, and both end as unset.
        if (m_dataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_dataHome);
    }
    static QString Folder() { return editor::classButtonSupply::Folder(); }
    // Placed in SetUp because an ASSERT needs a function that returns void and cannot stand in a
    // constructor. It ends the test if the library folder lies outside the temporary one.
    void SetUp() override { ASSERT_TRUE(platform::HostPath(Folder()).startsWith(dataHome.path())); }

    QTemporaryDir dataHome;
    QTemporaryDir form;
    model::classButtonLibrary library;
    std::shared_ptr<model::classMxButton> button = std::make_shared<model::classMxButton>();

private:
    QByteArray m_dataHome;
};

TEST_F(DesignerButtonDialogsTest, TheLibraryKeepsTheFormButtonsPlaceSizeAndNumber)
{
    // Set beforehand to show that the dialog displays the value although it does not let the user
    // change it.
    button->setCaptionAsPreview(true);
    OnDialog<frmMxButton>([this](frmMxButton& style) {
        EXPECT_FALSE(style.chkCaptionAsPreview->isEnabled());
        EXPECT_TRUE(style.chkCaptionAsPreview->isChecked());
        // Registered inside the outer handler, since the library dialog opens only at the click on
        // cmdLibrary below. The parameter hides the fixture member of the same name.
        OnDialog<frmButtonLibrary>([](frmButtonLibrary& library) {
            EXPECT_TRUE(library.cmdAdd->isEnabled());
            EXPECT_FALSE(library.cmdFavorite->isEnabled());
            library.ClickEntry(QStringLiteral("N35"));
            library.PressPreview(0, QPoint(5, 5));
            EXPECT_FALSE(library.cmdFavorite->isEnabled());
            library.cmdFavorite->click(); // disabled: nothing happens
            library.cmdInport->click();
        });
        style.cmdLibrary->click();
        // The chosen shape reaches the style dialog as soon as the library closes.
        EXPECT_EQ(style.cboShape->currentIndex(), 7);
        style.cmdOk->click();
    });
    button->ShowDialog();
    ASSERT_TRUE(button->Modified());
    // Only the look comes from the library: shape 7 is taken, while 800 by 600 stays and does not
    // become the stored 3000 by 780.
    EXPECT_EQ(button->Shape(), 7);
    EXPECT_EQ(button->Left(), 1200);
    EXPECT_EQ(button->top(), 800);
    EXPECT_EQ(button->Width(), 800);
    EXPECT_EQ(button->Height(), 600);
    EXPECT_EQ(button->Id(), 6);
}

TEST_F(DesignerButtonDialogsTest, WithoutAButtonTakingChangesNothingAndAddingIsOff)
{
    library.Load();
    library.setButton(nullptr);
    // Answers the one message expected, from the first click on cmdInport with nothing chosen.
    prompts().AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmButtonLibrary>([](frmButtonLibrary& form) {
        EXPECT_FALSE(form.cmdAdd->isEnabled());
        EXPECT_FALSE(form.cmdFavorite->isEnabled());
        form.cmdInport->click(); // nothing chosen
        EXPECT_TRUE(form.isVisible());
        form.ClickEntry(QStringLiteral("N35"));
        form.PressPreview(0, QPoint(5, 5));
        form.cmdInport->click();
        // The second click is accepted, which the Tag shows, even though there is no button to
        // receive the choice.
        EXPECT_EQ(form.Tag(), QStringLiteral("Ok"));
    });
    library.ShowDialog(false);
    EXPECT_EQ(prompts().Messages(), QStringList{QStringLiteral("Nessun pulsante selezionato")});
    EXPECT_EQ(library.Button(), nullptr);
    // Still the one stored button: taking it neither removes it nor adds a copy.
    EXPECT_EQ(library.Coll().size(), 1u);
}

} // namespace
