// The designer tried from its start to the database: a table form built,
// saved, opened again and filled, read back with the sqlite3 program.
#include "DataEntrySupport.h"

#include "controls/MxPanel.h"
#include "controls/MxTextField.h"
#include "dbforms/FormObject.h"
#include "dbforms/ImageButtonPanel.h"
#include "dbforms/classFrxDocument.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjGrid.h"
#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/MxForm.h"
#include "form/dialogs/frmFieldProp.h"
#include "form/dialogs/frmGridProp.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"
#include "model/classMxButton.h"
#include "platform/fx/FxControl.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/ScrollBar.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QToolButton>

using namespace formtest;

namespace {

// Gives the test a typed look into the open document on top of what DataEntryTest offers. Objects
// are found by class and position rather than by name, so the same lookup serves fields, grid and
// buttons.
class FormFlow : public DataEntryTest
{
protected:
    // The type test comes first in the condition, so skip is counted down only on objects that
    // cast to T. Find<model::classMxButton>(2) passes two buttons while skip falls from 2 to 0 and
    // returns the third, whatever fields lie between. With too few matches the result is null.
    template <class T>
    std::shared_ptr<T> Find(int skip = 0) const
    {
        for (const auto& object : Document()->Doc())
            if (auto typed = std::dynamic_pointer_cast<T>(object); typed && skip-- == 0)
                return typed;
        return nullptr;
    }
};

} // namespace

TEST_F(FormFlow, TableFormBuiltSavedOpenedAndFilled)
{
    // The handler is set before Start, so that it is in place when the start dialogs open and wait
    // for an answer.
    OnStartDialogs([&](QDialog& dialog) { FillNewDocument(dialog, Suite("Clienti.frt"), 640, 480); });
    Start(QString(), QStringLiteral("-3"));
    ASSERT_TRUE(Document());
    // The first run's window; the second run has its own.
    auto& main = Main();
    // Insertion order fixes the positions used below: after the background, object 1, come the
    // text fields at 2 and 3, the image field at 4, the grid at 5 and the eight buttons at 6 to
    // 13.
    main.mnuInsertTextField->trigger();
    main.mnuInsertTextField->trigger();
    main.mnuInsertImageField->trigger();
    main.mnuInsertGrid->trigger();
    for (int id = 1; id <= 8; ++id)
        main.mnuInsertButton[size_t(id)]->trigger();
    // Two text fields, an image field, a grid and eight buttons make 12; the form's own background
    // is the thirteenth.
    ASSERT_EQ(Document()->Doc().size(), 13u);

    // The first field named, with its font and colours; the grid's styles,
    // each through its dialog.
    form::Global::SelectFormObject(2);
    // The answers are queued in the order in which the dialog will ask: text colour, background
    // colour, font. The clicks below must keep that order, or the values read back after reopening
    // would be exchanged.
    platform::FontChoice font;
    font.name = QStringLiteral("DejaVu Serif");
    font.size = 12;
    font.bold = true;
    Prompts().AnswerColor(0x0000FF).AnswerColor(0xE0FFFF).AnswerFont(font);
    Fill<form::frmFieldProp>(main.mnuObjectsTextField, [](form::frmFieldProp& form) {
        form.txtFieldName->setText(QStringLiteral("Cognome"));
        QTest::mouseClick(form.lblForeColor, Qt::LeftButton);
        QTest::mouseClick(form.lblBackColor, Qt::LeftButton);
        form.cmdFont->click();
        form.cmdOk->click();
    });
    form::Global::SelectFormObject(5);
    Fill<form::frmGridProp>(main.mnuObjectsGrid, [](form::frmGridProp& form) {
        // Each property gets a different value (2, 4, 3, 1, 5), so two of them exchanged in saving
        // or loading would show when the form is read back.
        form.cboTextStyle->setCurrentIndex(2);
        form.cboTextStyleFixed->setCurrentIndex(4);
        form.cboGridLines->setCurrentIndex(3);
        form.cboGridLinesFixed->setCurrentIndex(1);
        form.vsbBorderWidth->setValue(5);
        form.cmdOk->click();
    });
    main.mnuFileSave->trigger();
    // Saved: Exit asks nothing (the choosers were the dialogs' colours and font).
    main.mnuFileExit->trigger();
    EXPECT_EQ(Ends(), 1);
    // Two colours and one font make three; a question about saving at Exit would be a fourth.
    EXPECT_EQ(Prompts().Asked().size(), 3u);
    EXPECT_TRUE(Prompts().Messages().isEmpty());
    Stop();

    // From here everything is read from the saved file. The list of prompts starts empty again, so
    // the count at the end covers this run alone.
    Start(Suite("Clienti.frt"));
    ASSERT_TRUE(Document());
    EXPECT_FALSE(Document()->Modified());
    EXPECT_TRUE(Prompts().Asked().empty());
    ASSERT_EQ(Document()->Doc().size(), 13u);
    auto named = Find<dbforms::classMxObjField>();
    EXPECT_EQ(named->FieldName(), QStringLiteral("Cognome"));
    EXPECT_EQ(named->FontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(named->FontSize(), 12);
    EXPECT_TRUE(named->FontBold());
    EXPECT_EQ(named->FontColor(), 0x0000FF);
    EXPECT_EQ(named->BackColor(), 0xE0FFFF);
    auto grid = Find<dbforms::classMxObjGrid>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->TextStyle(), 2);
    EXPECT_EQ(grid->TextStyleFixed(), 4);
    EXPECT_EQ(grid->GridLines(), 3);
    EXPECT_EQ(grid->GridLinesFixed(), 1);
    EXPECT_EQ(grid->BorderWidth(), 5);
    // Menu entries 1 to 8 gave the buttons Ids 0 to 7. Find with skip i walks them in document
    // order, so this checks both the numbers and the order kept by the file.
    QList<int> ids;
    for (int i = 0; i < 8; ++i)
        ids << Find<model::classMxButton>(i)->Id();
    EXPECT_EQ(ids, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // Data entry: three records typed, one with a picture.
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(Host("ritratto.png")));
    // The size of the file on disk, not of the decoded image: the database must hold the picture's
    // bytes as they are, and length(Field_3) is compared with this number below.
    const qint64 pictureSize = QFileInfo(Host("ritratto.png")).size();
    Main().mnuFileCompile->trigger();
    ASSERT_TRUE(form::Program().DataEntryMode);
    // A table with nothing typed into it yet already counts one record, the blank one being
    // filled.
    EXPECT_EQ(Counter(), QStringLiteral("1/1"));
    Type(1, QStringLiteral("Rossi"));
    Type(2, QStringLiteral("Milano"));
    QWidget* image = Control().GetControl(QStringLiteral("Field_3"));
    ASSERT_TRUE(image);
    auto* imageControl = qobject_cast<platform::fx::FxControl*>(image);
    ASSERT_TRUE(imageControl);
    emit imageControl->Click();
    ASSERT_TRUE(Control().picImageButtons->isVisible());
    // QRect's right() and bottom() name the last pixel inside, hence the added ones. For an image
    // at (100, 50) of 80 by 60, bottomRight() is (179, 109), so the panel must have its right edge
    // at 179 and its top at 110: directly below the image, flush right.
    EXPECT_EQ(Control().picImageButtons->geometry().topRight() + QPoint(1, 0), image->geometry().bottomRight() + QPoint(1, 1));
    AnswerFileDialog(Suite("ritratto.png"), [&] { Control().picImageButtons->cmdAddImage->click(); });
    Main().mnuRecordNew->trigger();
    EXPECT_EQ(Counter(), QStringLiteral("2/2"));
    Type(1, QStringLiteral("Dell'Acqua"));
    Type(2, QStringLiteral("Roma"));
    // On the last record there is nowhere further to go, so the count does not grow; the same move
    // after "Bianchi" leaves the counter at 3/3.
    Main().mnuRecordNext->trigger();
    Main().mnuRecordNew->trigger();
    Type(1, QStringLiteral("Bianchi"));
    Main().mnuRecordNext->trigger();
    EXPECT_EQ(Counter(), QStringLiteral("3/3"));
    Prompts().AnswerMessage(platform::MsgResult::Yes);
    Main().mnuRecordDel->trigger();
    // The record deleted is the current one, "Bianchi", which is why the rows read at the end hold
    // only the other two.
    EXPECT_EQ(Counter(), QStringLiteral("2/2"));

    // The search button: "dell'a" finds one record.
    PressButton(6);
    // The text differs from the stored "Dell'Acqua" in case, is only its beginning and holds an
    // apostrophe, so the search has to match loosely and to carry a quote into its query.
    Text(1)->setText(QStringLiteral("dell'a"));
    Main().mnuRecordNext->trigger();
    EXPECT_EQ(Counter(), QStringLiteral("1/1"));
    EXPECT_EQ(Text(2)->Text(), QStringLiteral("Roma"));
    // The second press ends the search: both records count again, starting from the first.
    PressButton(6);
    EXPECT_EQ(Counter(), QStringLiteral("1/2"));
    EXPECT_TRUE(Text(1)->isEnabled());
    // The link button informs only.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    PressButton(7);

    // Left with a value typed.
    Type(2, QStringLiteral("Napoli"));
    // The same action that began data entry ends it. No record move follows the typing, so leaving
    // must itself store "Napoli" over "Milano" in the first record.
    Main().mnuFileCompile->trigger();
    EXPECT_FALSE(form::Program().DataEntryMode);
    EXPECT_EQ(Prompts().Messages(),
              (QStringList{QStringLiteral("Confermi la cancellazione del record attuale ?."),
                           QStringLiteral("Questo pulsante serve per attivare il collegamento impostato in Brevano Orvanto")}));

    const QString schema = Schema("Clienti.mdb");
    EXPECT_TRUE(schema.contains(QStringLiteral("Clienti"))) << schema.toStdString();
    // The first field was named Cognome, yet its column is still Field_1. The name filter leaves
    // out the table's other columns, such as Nodo.
    EXPECT_EQ(Rows("Clienti.mdb", "select name, type from pragma_table_info('Clienti') where name like 'Field_%'"),
              QStringLiteral("Field_1|TEXT\nField_2|TEXT\nField_3|BLOB"));
    // The second row ends in a bare bar because length() of NULL is NULL, which sqlite3 prints as
    // nothing; an empty value stored there would print 0.
    EXPECT_EQ(Rows("Clienti.mdb", "select Nodo, Field_1, Field_2, length(Field_3) from Clienti"),
              QStringLiteral("-1|Rossi|Napoli|%1\n-1|Dell'Acqua|Roma|").arg(pictureSize));
    // SQLite's hex() writes capitals and Qt's toHex() small letters, hence toUpper().
    EXPECT_EQ(Rows("Clienti.mdb", "select hex(Field_3) from Clienti where Field_1 = 'Rossi'"),
              QString::fromLatin1(Read("ritratto.png").toHex().toUpper()));
    Main().mnuFileExit->trigger();
    // Both are the messages compared above; the picture's file dialog was answered apart and is
    // not counted here.
    EXPECT_EQ(Prompts().Asked().size(), 2u);
}
