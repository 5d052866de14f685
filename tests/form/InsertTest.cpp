// Inserting and deleting form objects with the database in step, checked
// with the sqlite3 program's ".schema".
#include "FormTestSupport.h"

#include "dbforms/FieldObject.h"
#include "dbforms/FormObject.h"
#include "dbforms/classFrxDocument.h"
#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/frmMain.h"
#include "model/classMxButton.h"
#include "model/classMxObjText.h"

#include <QAction>
#include <QRect>
#include <QRegularExpression>

using namespace formtest;

namespace {

// Positions in these helpers and tests count from 1. A new form already holds one object at
// position 1, so the first inserted object sits at 2 and the document size is one more than the
// number of insertions.
class Inserts : public FormTest
{
protected:
    // The columns of one table as ".schema" gives them: "name type" pairs.
    QString Table(const QString& database, const QString& table) const
    {
        const QString schema = Schema(database);
        // Group 2 is the column list. The lazy match stops at the first ");", so it doesn't run on
        // into the next table's statement, and the dot stops at a line break, so the list has to
        // be on one line. The name goes into the pattern unescaped, so it must hold no regular
        // expression characters.
        const QRegularExpression create(QStringLiteral("CREATE TABLE (IF NOT EXISTS )?\"?") + table
                                        + QStringLiteral("\"? \\((.*?)\\);"));
        const auto match = create.match(schema);
        // A missing table yields a marker with its name, which the tests that stream the result
        // then print on failure.
        return match.hasMatch() ? match.captured(2) : QStringLiteral("<no table ") + table + QStringLiteral(">");
    }
    int IdOf(int position) const
    {
        // The cast gives null both for an empty position and for an object that is not a field, so
        // both return -1, which no field number expected here equals.
        const auto* field = dynamic_cast<const dbforms::FieldObject*>(Object(position).get());
        return field ? field->IdNumber() : -1;
    }
    qint32 KindOf(int position) const
    {
        const auto object = Object(position);
        return object ? dbforms::FormObject::ObjType(*object) : 0;
    }
    void SelectAndDelete(int position, bool answer)
    {
        form::Global::SelectFormObject(position);
        // The answer is queued before the trigger because the question comes up while the delete
        // action runs. The action works on the selected object, hence the selection first.
        Prompts().AnswerMessage(answer ? platform::MsgResult::Yes : platform::MsgResult::No);
        Main().mnuEditDelete->trigger();
    }
};

} // namespace

TEST_F(Inserts, TableFormFieldsAndColumns)
{
    Start();
    NewForm("t/Tabella.frt");
    auto& main = Main();
    main.mnuInsertTextField->trigger();
    main.mnuInsertImageField->trigger();
    main.mnuInsertTextField->trigger();
    // Three insertions plus the object the form starts with.
    ASSERT_EQ(Document()->Doc().size(), 4u);
    EXPECT_EQ(IdOf(2), 1);
    EXPECT_EQ(IdOf(3), 2);
    EXPECT_EQ(IdOf(4), 3);
    EXPECT_TRUE(Document()->Modified());
    const QString table = Table("t/Tabella.mdb", "Tabella");
    EXPECT_TRUE(table.contains(QRegularExpression("\"?Field_1\"? TEXT"))) << table.toStdString();
    EXPECT_TRUE(table.contains(QRegularExpression("\"?Field_2\"? BLOB"))) << table.toStdString();
    EXPECT_TRUE(table.contains(QRegularExpression("\"?Field_3\"? TEXT"))) << table.toStdString();
    EXPECT_TRUE(table.contains(QStringLiteral("Nodo"))) << table.toStdString();

    // Deleting Field_1 asks, drops its column and turns Undo off; the next
    // text field takes number 1 again.
    SelectAndDelete(2, true);
    EXPECT_FALSE(main.mnuEditUndo->isEnabled());
    EXPECT_FALSE(Table("t/Tabella.mdb", "Tabella").contains(QStringLiteral("Field_1")));
    main.mnuInsertTextField->trigger();
    // The deletion moved the later objects down: fields 2 and 3 are now at positions 2 and 3, and
    // the new field is appended at 4. Its number is the lowest free one, not one past the highest.
    EXPECT_EQ(IdOf(4), 1);
    EXPECT_TRUE(Table("t/Tabella.mdb", "Tabella").contains(QStringLiteral("Field_1")));
    // Numbers 2, 3 and 1 are in use, so the next free one is 4.
    EXPECT_EQ(form::Global::NextFieldId(), 4);

    // No to the question keeps field and column.
    SelectAndDelete(2, false);
    // Position 2 now holds the image field, number 2, so the refused deletion concerns Field_2.
    EXPECT_EQ(IdOf(2), 2);
    EXPECT_TRUE(Table("t/Tabella.mdb", "Tabella").contains(QStringLiteral("Field_2")));
}

TEST_F(Inserts, TableFormRefusals)
{
    Start();
    NewForm("t/Tabella.frt");
    auto& main = Main();
    const QString noField = QStringLiteral("Non è possibile inserire la griglia senza aver inserito un oggetto campo testo.");
    // One answer is queued ahead of each insertion expected to be refused. The accepted ones
    // between them get none, and the messages are compared together at the end, in order.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    main.mnuInsertGrid->trigger();
    main.mnuInsertTextField->trigger();
    main.mnuInsertGrid->trigger();
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    main.mnuInsertGrid->trigger();
    main.mnuInsertButton[7]->trigger();
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    main.mnuInsertButton[7]->trigger();
    EXPECT_EQ(Prompts().Messages(),
              (QStringList{noField, QStringLiteral("Non è possibile inserire più di un oggetto Griglia in una tabella"),
                           QStringLiteral("Questo tipo di pulsante è già stato inserito")}));
    // The starting object, the text field, one grid and one button: the three refused insertions
    // added nothing.
    ASSERT_EQ(Document()->Doc().size(), 4u);
    EXPECT_EQ(KindOf(3), 12);
    const auto* button = dynamic_cast<const model::classMxButton*>(Object(4).get());
    ASSERT_TRUE(button);
    // The button's Id is one less than its menu index, so entry 7 inserts Id 6.
    EXPECT_EQ(button->Id(), 6);
    EXPECT_EQ(button->Caption(), QStringLiteral("Cerca"));
    EXPECT_TRUE(button->CheckButton());
    EXPECT_EQ(form::Global::ButtonCaption(0), QStringLiteral("Inizio"));
    EXPECT_EQ(form::Global::ButtonCaption(7), QStringLiteral("Esegui"));
    EXPECT_EQ(form::Global::ButtonCaption(8), QString());
}

TEST_F(Inserts, ListFormTablesChainAndFieldsFollowTheLastList)
{
    Start();
    NewForm("l/Lista.frl", 1);
    auto& main = Main();
    // Without a list neither a text field nor an image field goes in.
    Prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    main.mnuInsertTextField->trigger();
    main.mnuInsertImageField->trigger();
    EXPECT_EQ(Prompts().Messages(),
              (QStringList{QStringLiteral("Non è possibile inserire un oggetto campo testo senza aver prima inserito una lista."),
                           QStringLiteral("Non è possibile inserire un oggetto immagine senza aver prima inserito una lista.")}));
    EXPECT_EQ(Document()->Doc().size(), 1u);
    // An empty schema shows that the refused insertions created no table either.
    EXPECT_EQ(Schema("l/Lista.mdb"), QString());

    main.mnuInsertListBox->trigger();
    main.mnuInsertDropDownList->trigger();
    main.mnuInsertTextField->trigger();
    ASSERT_EQ(Document()->Doc().size(), 4u);
    const QString first = Table("l/Lista.mdb", "Table_1");
    const QString second = Table("l/Lista.mdb", "Table_2");
    // The captured text leaves out the table's own name, so Table_1 has to appear among the
    // columns.
    EXPECT_TRUE(first.contains(QStringLiteral("Table_1")) && first.contains(QStringLiteral("Desc"))
                && first.contains(QStringLiteral("Nodo")))
        << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("Field_3")));
    // The second list's table carries a column named after the first, which ties its items to that
    // list.
    EXPECT_TRUE(second.contains(QStringLiteral("Table_1"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QRegularExpression("\"?Field_3\"? TEXT"))) << second.toStdString();
    const auto* text = dynamic_cast<const dbforms::FieldObject*>(Object(4).get());
    ASSERT_TRUE(text);
    // Lists and fields share one number sequence: Table_1 and Table_2 took 1 and 2, so this field
    // is 3 although it sits at position 4.
    EXPECT_EQ(text->IdNumber(), 3);
    // The link holds the list's number, 2, not its position, which is 3.
    EXPECT_EQ(text->LinkedList(), 2);

    // Table_1 has Table_2 hanging from it.
    form::Global::SelectFormObject(2);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    main.mnuEditDelete->trigger();
    EXPECT_EQ(Prompts().Messages().last(),
              QStringLiteral("E' necessario cancellare prima tutte le liste collegate a quella selezionata"));
    EXPECT_EQ(Document()->Doc().size(), 4u);
    EXPECT_TRUE(Schema("l/Lista.mdb").contains(QStringLiteral("Table_1")));

    // Table_2 goes with the text field on it.
    SelectAndDelete(3, true);
    // Positions 3 and 4 are both gone after one deletion, leaving the starting object and the
    // first list.
    EXPECT_EQ(Document()->Doc().size(), 2u);
    EXPECT_EQ(KindOf(2), 13);
    EXPECT_FALSE(Schema("l/Lista.mdb").contains(QStringLiteral("Table_2")));
    EXPECT_FALSE(Schema("l/Lista.mdb").contains(QStringLiteral("Field_3")));
}

TEST_F(Inserts, TextsShapesAndLines)
{
    Start();
    NewForm("t/Tabella.frt");
    auto& main = Main();
    main.mnuInsertText->trigger();
    main.mnuInsertShapes[7]->trigger();
    main.mnuInsertLine->trigger();
    ASSERT_EQ(Document()->Doc().size(), 4u);
    const auto* text = dynamic_cast<const model::classMxObjText*>(Object(2).get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), QStringLiteral("Testo 1"));
    const auto shape = dbforms::FormObject::Geometry(*Object(3));
    // Here 3 is both the position and the kind of the shape; the line below has 4 for both.
    EXPECT_EQ(KindOf(3), 3);
    EXPECT_EQ(shape.Width, 1500);
    EXPECT_EQ(shape.Height, 1500);
    const auto line = dbforms::FormObject::Geometry(*Object(4));
    EXPECT_EQ(KindOf(4), 4);
    EXPECT_EQ(line.Width, 4000);
    EXPECT_EQ(line.Height, 150);
    // No database part for any of them.
    EXPECT_FALSE(Table("t/Tabella.mdb", "Tabella").contains(QStringLiteral("Field_")));
}

TEST_F(Inserts, NewObjectsStandClearOfTheOnesThere)
{
    // Fields, a text, a shape and a pasted copy: each new object keeps
    // clear of every object inserted before it.
    Start();
    NewForm("t/Tabella.frt");
    auto& main = Main();
    main.mnuInsertTextField->trigger();
    main.mnuInsertTextField->trigger();
    main.mnuInsertText->trigger();
    main.mnuInsertShapes[3]->trigger();
    main.mnuInsertTextField->trigger();
    // Position 4 is the text, after the two fields at 2 and 3. Its pasted copy is appended at 7.
    form::Global::SelectFormObject(4);
    main.mnuEditCopy->trigger();
    main.mnuEditPaste->trigger();
    const auto& objects = Document()->Doc();
    ASSERT_EQ(objects.size(), 7u);
    // Position 1, the object the form starts with, is left out of the comparison.
    for (int i = 2; i <= 7; ++i) {
        const auto a = dbforms::FormObject::Geometry(*Object(i));
        // Stopping before i compares each pair once and no object with itself: 15 pairs for the
        // six objects.
        for (int j = 2; j < i; ++j) {
            const auto b = dbforms::FormObject::Geometry(*Object(j));
            // Rectangles that merely touch pass: one with left 0 and width 10 covers 0 to 9, so a
            // neighbour starting at 10 does not intersect it.
            EXPECT_FALSE(QRect(a.Left, a.top, a.Width, a.Height).intersects(QRect(b.Left, b.top, b.Width, b.Height)))
                << i << " covers " << j;
        }
    }
}
