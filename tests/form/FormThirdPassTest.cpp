// Every object the Insert menu offers, on a table form of one text field
// and two records, in every mode: data entry shows and takes the record,
// the search finds and lets go, a new record is written, and all of it
// again after saving and reopening the form.
#include "DataEntrySupport.h"

#include "controls/MxTextField.h"
#include "dbforms/classFrxDocument.h"
#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/MxForm.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"

#include "form/frmAddItem.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <functional>

using namespace formtest;

namespace {

class EditorsThirdPass : public DataEntryTest
{
protected:
    // Whether the data control is what a click at its centre reaches: no
    // frame or other object drawn over it.
    static ::testing::AssertionResult OnTop(QWidget* control)
    {
        if (!control || !control->isVisible())
            return ::testing::AssertionFailure() << "not shown";
        QWidget* window = control->window();
        QWidget* hit = window->childAt(control->mapTo(window, control->rect().center()));
        if (hit != control && !control->isAncestorOf(hit))
            return ::testing::AssertionFailure() << control->objectName().toStdString() << " lies under "
                                                 << (hit ? hit->objectName().toStdString() : "nothing");
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult OnTop(int n) const { return OnTop(Text(n)); }

    // What data entry shows: the first field's value and the counter.
    QString Shown() const { return (Text(1) ? Text(1)->Text() : QStringLiteral("<none>")) + " " + Counter(); }

    // The search through the form's own "Cerca": pressed it takes the
    // values, Enter in a field finds, pressed again it lets go.
    void SearchWithTheButton()
    {
        PressButton(6);
        EXPECT_EQ(Shown().section(' ', 0, 0), QString());
        EXPECT_TRUE(OnTop(1));
        Text(1)->setText(QStringLiteral("Da"));
        qint16 enter = 13;
        emit Text(1)->KeyPress(enter);
        EXPECT_EQ(Shown(), QStringLiteral("Dario 1/1"));
        PressButton(6);
        EXPECT_EQ(Shown(), QStringLiteral("Dario 1/2"));
        EXPECT_TRUE(OnTop(1));
    }

    // The record walk, the search and a new record, with what reaches the
    // database; the records at the start are "Dario" and "Napoli". The
    // form's own button of that Id works too.
    void Work(const QString& database, const QString& table, int button)
    {
        EXPECT_EQ(Shown(), QStringLiteral("Dario 1/2"));
        EXPECT_TRUE(OnTop(1));
        Main().mnuRecordNext->trigger();
        EXPECT_EQ(Shown(), QStringLiteral("Napoli 2/2"));
        Main().mnuRecordFirst->trigger();
        // The search takes what is typed into the field and finds by it.
        Control().FRT_FindRecord(0);
        EXPECT_EQ(Shown().section(' ', 0, 0), QString());
        EXPECT_TRUE(OnTop(1));
        Text(1)->setText(QStringLiteral("Nap"));
        Main().mnuRecordNext->trigger();
        EXPECT_EQ(Shown(), QStringLiteral("Napoli 1/1"));
        Control().FRT_FindRecord(-1);
        EXPECT_EQ(Shown(), QStringLiteral("Dario 1/2"));
        EXPECT_TRUE(OnTop(1));
        // A new record, typed and written by the walk.
        Main().mnuRecordNew->trigger();
        EXPECT_EQ(Shown(), QStringLiteral(" 3/3"));
        Type(1, QStringLiteral("Zeno"));
        Main().mnuRecordFirst->trigger();
        EXPECT_EQ(Rows(database, "select Field_1 from " + table + " order by Field_1"),
                  QStringLiteral("Dario\nNapoli\nZeno"));
        Prompts().AnswerMessage(platform::MsgResult::Yes);
        Main().mnuRecordLast->trigger();
        Main().mnuRecordDel->trigger();
        EXPECT_EQ(Rows(database, "select count(*) from " + table), QStringLiteral("2"));
        Main().mnuRecordFirst->trigger();
        switch (button) {
        case 2:
        case 3:
            PressButton(button);
            EXPECT_EQ(Shown(), QStringLiteral("Napoli 2/2"));
            break;
        case 0:
        case 1:
            Main().mnuRecordLast->trigger();
            PressButton(button);
            EXPECT_EQ(Shown(), QStringLiteral("Dario 1/2"));
            break;
        case 6:
            SearchWithTheButton();
            break;
        case 7:
            Prompts().AnswerMessage(platform::MsgResult::Ok);
            PressButton(7);
            EXPECT_EQ(Shown(), QStringLiteral("Dario 1/2"));
            break;
        default:
            break;
        }
    }
};

struct ObjectRow
{
    const char* name;
    std::function<void(form::frmMain&)> insert;
    // The Id of the button the row inserts; -1 for none.
    int button = -1;
};

} // namespace

TEST_F(EditorsThirdPass, EveryObjectOfATableFormInEveryMode)
{
    const std::vector<ObjectRow> rows = {
        {"text field", [](form::frmMain& m) { m.mnuInsertTextField->trigger(); }},
        {"image field", [](form::frmMain& m) { m.mnuInsertImageField->trigger(); }},
        {"grid", [](form::frmMain& m) { m.mnuInsertGrid->trigger(); }},
        {"text", [](form::frmMain& m) { m.mnuInsertText->trigger(); }},
        {"shape", [](form::frmMain& m) { m.mnuInsertShapes[2]->trigger(); }},
        {"line", [](form::frmMain& m) { m.mnuInsertLine->trigger(); }},
        {"first record button", [](form::frmMain& m) { m.mnuInsertButton[1]->trigger(); }, 0},
        {"previous button", [](form::frmMain& m) { m.mnuInsertButton[2]->trigger(); }, 1},
        {"next button", [](form::frmMain& m) { m.mnuInsertButton[3]->trigger(); }, 2},
        {"last record button", [](form::frmMain& m) { m.mnuInsertButton[4]->trigger(); }, 3},
        {"search button", [](form::frmMain& m) { m.mnuInsertButton[7]->trigger(); }, 6},
        {"link button", [](form::frmMain& m) { m.mnuInsertButton[8]->trigger(); }, 7},
    };
    Start();
    int n = 0;
    for (const ObjectRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QString table = QStringLiteral("Scheda%1").arg(++n);
        const QString name = QStringLiteral("t/") + table;
        NewForm(name + ".frt");
        Main().mnuInsertTextField->trigger();
        Compile();
        Type(1, QStringLiteral("Dario"));
        Main().mnuRecordNew->trigger();
        Type(1, QStringLiteral("Napoli"));
        Main().mnuRecordFirst->trigger();
        Compile();
        row.insert(Main());
        // The new object is the one selected.
        EXPECT_EQ(form::Program().SelectedObject, int(Document()->Doc().size()));
        Compile();
        ASSERT_TRUE(form::Program().DataEntryMode);
        Work(name + ".mdb", table, row.button);
        Compile();
        ASSERT_FALSE(form::Program().DataEntryMode);
        ASSERT_TRUE(form::Global::SaveFormDocument());
        form::Global::OpenFormDocument(Suite(name + ".frt"));
        ASSERT_TRUE(Document());
        Compile();
        ASSERT_TRUE(form::Program().DataEntryMode);
        Work(name + ".mdb", table, row.button);
        Compile();
    }
}

// The objects of a list form beside a list (Table_1) and a text field on
// its items: items typed through the list items window, a detail typed
// for an item, all of it again after saving and reopening.
TEST_F(EditorsThirdPass, EveryObjectOfAListFormInEveryMode)
{
    const std::vector<ObjectRow> rows = {
        {"image field", [](form::frmMain& m) { m.mnuInsertImageField->trigger(); }},
        {"drop-down list", [](form::frmMain& m) { m.mnuInsertDropDownList->trigger(); }},
        {"text", [](form::frmMain& m) { m.mnuInsertText->trigger(); }},
        {"shape", [](form::frmMain& m) { m.mnuInsertShapes[0]->trigger(); }},
        {"line", [](form::frmMain& m) { m.mnuInsertLine->trigger(); }},
    };
    Start();
    int n = 0;
    for (const ObjectRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QStringLiteral("l/Lista%1").arg(++n);
        NewForm(name + ".frl", 1);
        Main().mnuInsertListBox->trigger();
        Main().mnuInsertTextField->trigger();
        row.insert(Main());
        EXPECT_EQ(form::Program().SelectedObject, int(Document()->Doc().size()));
        const auto list = [&] { return qobject_cast<QListWidget*>(Control().GetControl(QStringLiteral("Table_1"))); };
        Compile();
        ASSERT_TRUE(form::Program().DataEntryMode);
        form::frmAddItem& items = *Main().AddItemWindow();
        for (const char* item : {"Dario", "Napoli"}) {
            items.txtDesc->setText(QString::fromLatin1(item));
            items.cmdApply->click();
        }
        ASSERT_TRUE(list());
        EXPECT_EQ(list()->count(), 2);
        EXPECT_TRUE(OnTop(list()));
        list()->setCurrentRow(0);
        EXPECT_TRUE(OnTop(2));
        Type(2, QStringLiteral("Roma"));
        list()->setCurrentRow(1);
        EXPECT_EQ(Text(2)->Text(), QString());
        EXPECT_EQ(Rows(name + ".mdb", "select Desc, coalesce(Field_2, '') from Table_1"),
                  QStringLiteral("Dario|Roma\nNapoli|"));
        Compile();
        ASSERT_TRUE(form::Global::SaveFormDocument());
        form::Global::OpenFormDocument(Suite(name + ".frl"));
        Compile();
        ASSERT_TRUE(form::Program().DataEntryMode);
        ASSERT_TRUE(list());
        EXPECT_EQ(list()->count(), 2);
        EXPECT_TRUE(OnTop(list()));
        list()->setCurrentRow(0);
        EXPECT_EQ(Text(2)->Text(), QStringLiteral("Roma"));
        EXPECT_TRUE(OnTop(2));
        Compile();
    }
}
