// The form viewer's list forms: a chain of three lists that follows the
// selection, the designer's items (added, renamed, refused, deleted with the
// items left without parent), the last list's links, and a damaged chain
// that comes back to its first list; the database is checked with the
// sqlite3 program.
#include "ViewerTestSupport.h"

#include "dbforms/classDataBase.h"
#include "dbforms/classMxObjField.h"

#include "model/classMxObjBackg.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/TableDefs.h"
#include "tests/platform/dao/DaoTestSupport.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace viewertest;
using dbforms::classMxObjField;
using platform::MsgResult;

namespace {

const QString kDb = QStringLiteral("Catalogo.mdb");
const QString kForm = QStringLiteral("Catalogo.frl");

// The one name serves four uses: the table, its key column, the column of the table below that
// holds the parent's key, and the control on the form. T(2) gives "Table_2", whose records point
// to their parent through a column "Table_1".
QString T(int n)
{
    return QStringLiteral("Table_") + QString::number(n);
}

// Three lists (Table_1 to Table_3, each below the one before) with a detail
// field each: Field_4 of the first, Field_5 of the second, Field_6 of the
// third.
class ListForm : public ViewerTest
{
protected:
    // The form is saved first, then the tables, then the records through the virtual Fill, so a
    // derived fixture can change the records and keep the form and the columns. The database is
    // closed at the end because the viewer and the sqlite3 program open it by themselves.
    void SetUp() override
    {
        // The numbers tie the form to the database: list 2 shows Table_2, text field 5 shows the
        // column Field_5. A number changed here must be changed in the CreateList calls too.
        SaveForm(kForm, {Background(kBackColour),
                         Field(classMxObjField::KindList, 1, QStringLiteral("Reparti"), 300, 300, 2400, 1500),
                         Field(classMxObjField::KindList, 2, QStringLiteral("Prodotti"), 3000, 300, 2400, 1500),
                         Field(classMxObjField::KindList, 3, QStringLiteral("Varianti"), 5700, 300, 2400, 1500),
                         Field(classMxObjField::KindTextField, 4, QStringLiteral("Info"), 300, 2100),
                         Field(classMxObjField::KindTextField, 5, QStringLiteral("Descrizione"), 300, 2700),
                         Field(classMxObjField::KindTextField, 6, QStringLiteral("Note"), 300, 3300)});
        auto db = NewDatabase(kDb);
        // The second argument is the parent list. Empty makes the top of the chain; the other two
        // tables get a key column named after the list above.
        CreateList(*db, T(1), QString(), {QStringLiteral("Field_4")});
        CreateList(*db, T(2), T(1), {QStringLiteral("Field_5")});
        CreateList(*db, T(3), T(2), {QStringLiteral("Field_6")});
        Fill(*db);
        db->Close();
    }

    // The tree is uneven on purpose. Frutta has Mele (Fuji, Gala) and Pere (Abate), Verdura has
    // Carote (Novelle), and Pane has nothing. Only Frutta, Mele and Fuji have a detail text, so a
    // detail left over from an earlier selection shows up as text where an empty field is
    // expected.
    virtual void Fill(platform::dao::Database& db)
    {
        const qint64 frutta = Item(db, 1, "Frutta", 0, -1, "fresca");
        const qint64 verdura = Item(db, 1, "Verdura", 0);
        Item(db, 1, "Pane", 0);
        const qint64 mele = Item(db, 2, "Mele", frutta, -1, "rosse");
        const qint64 pere = Item(db, 2, "Pere", frutta);
        const qint64 carote = Item(db, 2, "Carote", verdura);
        Item(db, 3, "Fuji", mele, 7, "dolce");
        Item(db, 3, "Gala", mele);
        Item(db, 3, "Abate", pere);
        Item(db, 3, "Novelle", carote);
    }

    // An item of list n under the parent's key, with its link and detail.
    qint64 Item(platform::dao::Database& db, int n, const char* desc, qint64 parent, int link = -1,
                const char* detail = nullptr)
    {
        // Without a link given, Nodo holds -1.
        QVariantList values{QStringLiteral("Desc"), QString::fromUtf8(desc), QStringLiteral("Nodo"), link};
        // The first list has no parent column, so the 0 passed as its items' parent is dropped
        // here.
        if (n > 1)
            values << T(n - 1) << parent;
        // List n keeps its detail in Field_(n+3): an item of list 2 writes Field_5. Without a
        // detail the column is not set at all.
        if (detail)
            values << QStringLiteral("Field_") + QString::number(n + 3) << QString::fromUtf8(detail);
        return AddRecord(db, T(n), values);
    }

    // The cast gives null when the control is not a list widget, as for list 2 in the drop-down
    // fixture, so Click and DoubleClick must not be used there.
    QListWidget* List(int n) { return qobject_cast<QListWidget*>(viewer().GetControl(T(n))); }
    // The row counts from 0 and must exist, since the item's rectangle gives the point to click.
    // The click goes to the viewport because an item view takes its mouse events there and the
    // rectangle is in the viewport's coordinates.
    void Click(int n, int row)
    {
        QListWidget* list = List(n);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    void DoubleClick(int n, int row)
    {
        // A press and release, then the double click.
        QListWidget* list = List(n);
        // The point is worked out once, before the first click, so both clicks fall on the same
        // spot.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // This reads the whole table, so it also gives items that hang under parents not selected now,
    // which EntriesOf leaves out. Comparing the two tells a change in the database from a change
    // on the screen.
    QString Descs(int n) const
    {
        // The inner query sorts by rowid so that the names are joined in the order of the records;
        // group_concat alone promises no order.
        return Sql(kDb, QStringLiteral("SELECT group_concat(Desc, ',') FROM (SELECT Desc FROM %1 ORDER BY rowid)")
                            .arg(T(n)));
    }
};

} // namespace

// No click is made here: Frutta is selected on opening, which selects Mele below it, which in turn
// fills the third list with Mele's items.
TEST_F(ListForm, OpeningShowsTheFirstItemAllDownTheChain)
{
    ASSERT_TRUE(Display(kForm));
    EXPECT_EQ(EntriesOf(1), (QStringList{"Frutta", "Verdura", "Pane"}));
    EXPECT_EQ(EntriesOf(2), (QStringList{"Mele", "Pere"}));
    EXPECT_EQ(EntriesOf(3), (QStringList{"Fuji", "Gala"}));
    EXPECT_EQ(List(1)->currentRow(), 0);
    EXPECT_EQ(TextOf(4), QStringLiteral("fresca"));
    EXPECT_EQ(TextOf(5), QStringLiteral("rosse"));
    EXPECT_EQ(TextOf(6), QStringLiteral("dolce"));
    // The first list is current again after the chain was filled.
    EXPECT_EQ(viewer().Database()->CurrTable(), T(1));
    // One move is raised for each list filled. The last one reports 3, which agrees with the first
    // list's three items; the two lists below it hold two each.
    EXPECT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves.back(), std::make_pair(0, 3));
}

TEST_F(ListForm, SelectingAnItemRefillsEveryListBelowIt)
{
    ASSERT_TRUE(Display(kForm));
    Click(1, 1); // Verdura
    // Verdura has only Carote below it, and Carote only Novelle, so a single click must change two
    // lists. Neither has a detail, so the texts "fresca" and "rosse" must go.
    EXPECT_EQ(EntriesOf(2), QStringList{"Carote"});
    EXPECT_EQ(EntriesOf(3), QStringList{"Novelle"});
    EXPECT_EQ(TextOf(4), QString());
    EXPECT_EQ(TextOf(5), QString());
    // Filling the lists below goes through their tables, yet the clicked list must be the current
    // one afterwards.
    EXPECT_EQ(viewer().Database()->CurrTable(), T(1));

    Click(1, 0);
    Click(2, 1); // Pere
    // A selection works downwards only: after the click on Pere the first list and its detail stay
    // as they were.
    EXPECT_EQ(EntriesOf(1), (QStringList{"Frutta", "Verdura", "Pane"}));
    EXPECT_EQ(EntriesOf(3), QStringList{"Abate"});
    EXPECT_EQ(TextOf(4), QStringLiteral("fresca"));

    // An item without items below it empties the lists below and their
    // details, all the way down.
    Click(1, 2); // Pane
    EXPECT_EQ(EntriesOf(2), QStringList());
    EXPECT_EQ(EntriesOf(3), QStringList());
    EXPECT_EQ(TextOf(5), QString());
    EXPECT_EQ(TextOf(6), QString());
}

TEST_F(ListForm, ItemsAreAddedRenamedWithinTheirParentAndNotDeletedWhileItemsHangBelow)
{
    ASSERT_TRUE(Display(kForm));
    // The FRL_ members work on the current list, so it is chosen before them. Left out, the item
    // would go to whichever list was current.
    viewer().SetCurrentQuery(T(1));
    const qint32 latte = viewer().FRL_AddItemToList(QStringLiteral("Latte"));
    // The value returned is the new record's key: 4, after Frutta, Verdura and Pane. It is used
    // below to look for the parent of Yogurt.
    EXPECT_EQ(latte, 4);
    EXPECT_EQ(Descs(1), QStringLiteral("Frutta,Verdura,Pane,Latte"));
    EXPECT_EQ(EntriesOf(1).value(3), QStringLiteral("Latte"));
    EXPECT_EQ(List(1)->currentRow(), 3);
    // The new item becomes the selected one, and as nothing hangs below it yet the second list
    // empties.
    EXPECT_EQ(EntriesOf(2), QStringList());

    // A new item of the second list belongs to the first list's item.
    viewer().SetCurrentQuery(T(2));
    // Latte is still selected in the first list, so Yogurt must be stored with 4 in its Table_1
    // column.
    const qint32 yogurt = viewer().FRL_AddItemToList(QStringLiteral("Yogurt"));
    EXPECT_EQ(Sql(kDb, QStringLiteral("SELECT Table_1 FROM Table_2 WHERE Table_2 = %1").arg(yogurt)),
              QString::number(latte));
    EXPECT_EQ(EntriesOf(2), QStringList{"Yogurt"});

    // Renamed, the item's list shows again the items of the same parent.
    Click(1, 0);
    // The click just before made the first list current, so the second must be chosen again for
    // the renaming.
    viewer().SetCurrentQuery(T(2));
    // The 1 means Mele, the first record of Table_2, although its row in the list is 0.
    EXPECT_TRUE(viewer().FRL_UpdateItemToList(QStringLiteral("Mele rosse"), 1));
    EXPECT_EQ(EntriesOf(2), (QStringList{"Mele rosse", "Pere"}));
    // Yogurt is still in the table but not in the list, because it belongs to Latte and Frutta is
    // selected.
    EXPECT_EQ(Descs(2), QStringLiteral("Mele rosse,Pere,Carote,Yogurt"));

    // Mele has items below it: refused, nothing deleted.
    prompts().AnswerMessage(MsgResult::Ok);
    EXPECT_FALSE(viewer().FRL_DeleteItemToList(1));
    EXPECT_EQ(prompts().Messages().last(), QStringLiteral("Attenzione! Cancellare prima tutti gli elementi figli "
                                                          "legati all'elemento selezionato."));
    EXPECT_EQ(prompts().Asked().back().icon, platform::MsgIcon::Information);
    EXPECT_EQ(Descs(2), QStringLiteral("Mele rosse,Pere,Carote,Yogurt"));

    viewer().SetCurrentQuery(T(3));
    // The 2 is Gala, which has nothing below it and so can go without a question. The third list
    // then shows what is left under Mele, while Abate and Novelle stay in the table.
    EXPECT_TRUE(viewer().FRL_DeleteItemToList(2));
    EXPECT_EQ(Descs(3), QStringLiteral("Fuji,Abate,Novelle"));
    EXPECT_EQ(EntriesOf(3), QStringList{"Fuji"});
}

TEST_F(ListForm, NewListsHangBelowTheLastOneAndTakeDetailColumns)
{
    ASSERT_TRUE(Display(kForm));
    // The column names come from sqlite3 in the order of the table, so the comparisons below check
    // the order as well as the names.
    const auto columns = [this](int n) {
        return Sql(kDb, QStringLiteral("SELECT group_concat(name, ',') FROM pragma_table_info('%1')").arg(T(n)));
    };
    // The answer is the reverse of what the name suggests: true means that another list hangs
    // below. Table_1 and Table_2 give true, the last list and a number without a table give false.
    EXPECT_TRUE(viewer().IsTableALeaf(QStringLiteral("1")));
    EXPECT_TRUE(viewer().IsTableALeaf(QStringLiteral("2")));
    EXPECT_FALSE(viewer().IsTableALeaf(QStringLiteral("3")));
    EXPECT_FALSE(viewer().IsTableALeaf(QStringLiteral("9")));
    viewer().SetCurrentQuery(T(1));
    // This asks about one item, not a list: Frutta has Mele and Pere below it, Pane has none.
    EXPECT_TRUE(viewer().FRL_CheckChildExist(1));  // Frutta
    EXPECT_FALSE(viewer().FRL_CheckChildExist(3)); // Pane

    viewer().FRL_AddNewList(QStringLiteral("7"));
    // The new list hangs below Table_3, the end of the chain until now, which is why it gets a
    // Table_3 column. Table_3 then stops being the last list, so its answer turns to true.
    EXPECT_EQ(columns(7), QStringLiteral("Table_7,Desc,Nodo,Table_3"));
    EXPECT_EQ(viewer().Database()->Table(), T(7));
    EXPECT_TRUE(viewer().IsTableALeaf(QStringLiteral("3")));

    // A detail field bound to another list brings its column there.
    viewer().FRL_ChangeLinkedList(6, 7);
    EXPECT_EQ(columns(7), QStringLiteral("Table_7,Desc,Nodo,Table_3,Field_6"));
    // Fuji, Gala, Abate and Novelle must survive the change of list of their detail field.
    EXPECT_EQ(Sql(kDb, QStringLiteral("SELECT count(*) FROM Table_3")), QStringLiteral("4"));
}

TEST_F(ListForm, DeletingAnItemTakesTheItemsLeftWithoutParentDownTheChain)
{
    {
        // The damage is written and the database closed before the form is displayed, so the
        // viewer meets it already in place.
        auto db = platform::dao::Database::OpenDatabase(Suite(kDb));
        // No record of Table_1 has the key 99. Nipote does have a parent, Orfano, and loses it
        // only once Orfano is deleted, so a single pass over Table_2 would not be enough.
        const qint64 orphan = Item(*db, 2, "Orfano", 99);
        Item(*db, 3, "Nipote", orphan);
        db->Close();
    }
    ASSERT_TRUE(Display(kForm));
    viewer().SetCurrentQuery(T(1));
    // Pane has nothing below it, so the deletion is allowed. The two stray items go with it
    // although they never belonged to Pane, and items with a living parent all stay.
    EXPECT_TRUE(viewer().FRL_DeleteItemToList(3)); // Pane
    EXPECT_EQ(Descs(1), QStringLiteral("Frutta,Verdura"));
    EXPECT_EQ(Descs(2), QStringLiteral("Mele,Pere,Carote"));
    EXPECT_EQ(Descs(3), QStringLiteral("Fuji,Gala,Abate,Novelle"));
}

TEST_F(ListForm, TheLastListsDoubleClickRunsTheItemsLinkAndTheLinkIsWrittenThere)
{
    ASSERT_TRUE(Display(kForm));
    DoubleClick(1, 0);
    // Frutta carries the link -1 and stands in the first list: its double click raises nothing.
    EXPECT_TRUE(links.empty());
    DoubleClick(3, 0); // Fuji
    // Exactly one link is raised, although a plain click came before the double click.
    EXPECT_EQ(links, std::vector<int>{7});

    Click(3, 1); // Gala
    // The first list is made current on purpose. The link must still go to Gala, the selected item
    // of the last list, and that list is the current one afterwards.
    viewer().SetCurrentQuery(T(1));
    viewer().setFRL_OrvantoLink(4);
    EXPECT_EQ(Sql(kDb, QStringLiteral("SELECT Nodo FROM Table_3 WHERE Desc = 'Gala'")), QStringLiteral("4"));
    EXPECT_EQ(viewer().Database()->CurrTable(), T(3));
    EXPECT_EQ(viewer().FRL_OrvantoLink(), 4);
    EXPECT_TRUE(viewer().FRL_FindLinkIndex(4));
    EXPECT_FALSE(viewer().FRL_FindLinkIndex(8));
}

TEST_F(ListForm, LinksThatCannotBeReadAreMinusOneAndLookupsThatFailFindThem)
{
    ASSERT_TRUE(Display(kForm));
    Click(3, 1);
    viewer().SetCurrentQuery(T(3));
    // The record is changed from outside while the viewer has the form open, so the value expected
    // next can only come from reading the record again.
    Sql(kDb, QStringLiteral("UPDATE Table_3 SET Nodo = NULL WHERE Desc = 'Gala'"));
    EXPECT_EQ(viewer().FRL_OrvantoLink(), -1);
    // A number too large for a link reads as -1, just like NULL; the getter does not throw.
    Sql(kDb, QStringLiteral("UPDATE Table_3 SET Nodo = 70000 WHERE Desc = 'Gala'"));
    EXPECT_EQ(viewer().FRL_OrvantoLink(), -1);

    // An item of an empty last list has no link to take a write.
    Click(1, 2);
    // With Pane selected the third list is empty. The fingerprints taken before and after show
    // that the refused write left the file as it was.
    const QString before = daotest::Fingerprint(Host(kDb));
    EXPECT_THROW(viewer().setFRL_OrvantoLink(3), platform::Error);
    EXPECT_EQ(daotest::Fingerprint(Host(kDb)), before);

    // On a closed database the two members differ: the search for a link answers true, although no
    // record holds 8, while reading the link gives -1. A caller cannot take true as proof that the
    // link exists.
    viewer().Database()->CloseDb();
    EXPECT_TRUE(viewer().FRL_FindLinkIndex(8));
    EXPECT_EQ(viewer().FRL_OrvantoLink(), -1);
}

namespace {

// The same lists over a first list without items.
class EmptyFirstList : public ListForm
{
protected:
    // The tables are still created by the base class, so all three lists exist and are empty.
    void Fill(platform::dao::Database&) override {}
};

// The second list shown by a drop-down list.
class DropDownList : public ListForm
{
protected:
    void SetUp() override
    {
        // The base class makes the database and its own form first; saving under the same name
        // then replaces the form only. The columns Field_4 and Field_6 stay in the tables without
        // a field to show them.
        ListForm::SetUp();
        SaveForm(kForm, {Background(kBackColour),
                         Field(classMxObjField::KindList, 1, QStringLiteral("Reparti"), 300, 300, 2400, 1500),
                         Field(classMxObjField::KindDropDownList, 2, QStringLiteral("Prodotti"), 3000, 300),
                         Field(classMxObjField::KindList, 3, QStringLiteral("Varianti"), 5700, 300, 2400, 1500),
                         Field(classMxObjField::KindTextField, 5, QStringLiteral("Descrizione"), 300, 2700)});
    }
};

// A damaged chain: the first list also hangs below the third.
class LoopingLists : public ListForm
{
protected:
    void Fill(platform::dao::Database& db) override
    {
        // The records are written before the extra column is added, so no item has a value in it.
        // The loop is in the structure of the tables: 1 leads to 2, 2 to 3, and 3 back to 1.
        ListForm::Fill(db);
        platform::dao::TableDef first = db.TableDefs().Item(T(1));
        first.Append(first.CreateField(T(3), platform::dao::dbLong));
    }
};

} // namespace

TEST_F(EmptyFirstList, AnItemNeedsItsParentListToHaveItems)
{
    ASSERT_TRUE(Display(kForm));
    EXPECT_EQ(EntriesOf(1), QStringList());
    viewer().SetCurrentQuery(T(2));
    prompts().AnswerMessage(MsgResult::Ok);
    // The failure comes back as -1 in place of a key, after one message, and nothing is written.
    EXPECT_EQ(viewer().FRL_AddItemToList(QStringLiteral("Orfano")), -1);
    EXPECT_EQ(prompts().Messages().last(), QStringLiteral("Attenzione ! La lista padre è vuota. Inserimento fallito."));
    EXPECT_EQ(Sql(kDb, QStringLiteral("SELECT count(*) FROM Table_2")), QStringLiteral("0"));

    viewer().SetCurrentQuery(T(1));
    prompts().AnswerMessage(MsgResult::Ok);
    // The same emptiness is checked here for an image linked to the list, so the text of the
    // message is a different one.
    EXPECT_FALSE(viewer().CheckFatherExist(0));
    EXPECT_EQ(prompts().Messages().last(),
              QStringLiteral("Attenzione ! La lista a cui è legata l'immagine è vuota. Inserimento fallito."));
}

TEST_F(LoopingLists, AChainComingBackToAListFillsEachListOnce)
{
    ASSERT_TRUE(Display(kForm));
    EXPECT_EQ(moves.size(), 3u);
    EXPECT_EQ(EntriesOf(2), (QStringList{"Mele", "Pere"}));
    EXPECT_EQ(EntriesOf(3), (QStringList{"Fuji", "Gala"}));
    moves.clear();
    Click(2, 1);
    // Only an upper limit is checked, one move for each list: what matters is that the refill ends
    // when the chain comes round.
    EXPECT_LE(moves.size(), 3u);
    EXPECT_EQ(EntriesOf(3), QStringList{"Abate"});
    // A viewer left busy would show that the walk along the chain was broken off halfway.
    EXPECT_FALSE(viewer().Busy());
}

TEST_F(DropDownList, ChoosingAnEntryFollowsTheChainLikeAList)
{
    ASSERT_TRUE(Display(kForm));
    auto* combo = qobject_cast<QComboBox*>(viewer().GetControl(T(2)));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(EntriesOf(2), (QStringList{"Mele", "Pere"}));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(TextOf(5), QStringLiteral("rosse"));
    EXPECT_EQ(EntriesOf(3), (QStringList{"Fuji", "Gala"}));

    // The Down key on a closed combo box picks the next entry as a user would, so the change goes
    // through the same signals.
    QTest::keyClick(combo, Qt::Key_Down); // Pere
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(EntriesOf(3), QStringList{"Abate"});
    // Pere has no detail, so "rosse" must disappear from the field.
    EXPECT_EQ(TextOf(5), QString());
    EXPECT_FALSE(viewer().Busy());
}
