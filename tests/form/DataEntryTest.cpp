// Data entry: records of table forms typed through the form, list items
// typed through the list items window, and what reaches the database,
// read back with the sqlite3 program.
#include "DataEntrySupport.h"

#include "controls/MxPanel.h"
#include "controls/MxTextField.h"
#include "dbforms/classFrxDocument.h"
#include "dbforms/classMxObjField.h"
#include "form/FormProgram.h"
#include "form/Global.h"
#include "dbforms/ImageButtonPanel.h"
#include "form/MxForm.h"
#include "form/frmAddItem.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"
#include "platform/fx/FxControl.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRect>
#include <QSignalSpy>

using namespace formtest;

namespace {

class DataEntry : public DataEntryTest
{
protected:
    form::frmAddItem& Items() const { return *Main().AddItemWindow(); }
    static void Focus(QWidget* control)
    {
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(control, &focus);
    }
    QListWidget* List(int n) const
    {
        return qobject_cast<QListWidget*>(Control().GetControl(QStringLiteral("Table_") + QString::number(n)));
    }
    QComboBox* DropDown(int n) const
    {
        return qobject_cast<QComboBox*>(Control().GetControl(QStringLiteral("Table_") + QString::number(n)));
    }
    QStringList Entries() const
    {
        QStringList texts;
        for (int i = 0; i < Items().lstTable->count(); ++i)
            texts << Items().lstTable->item(i)->text();
        return texts;
    }
    // An item typed into the list items window and applied.
    void AddItem(const QString& text) const
    {
        Items().txtDesc->setText(text);
        Items().cmdApply->click();
    }
    // A list form from the start dialog, with a list (Table_1), a drop-down
    // list hanging from it (Table_2), and a text field (Field_3) and an image
    // field (Field_4) on the drop-down's items.
    void ListForm(const QString& name)
    {
        OnStartDialogs([&](QDialog& dialog) { FillNewDocument(dialog, Suite(name)); });
        Start(QString(), QStringLiteral("-4"));
        ASSERT_TRUE(Document());
        Main().mnuInsertListBox->trigger();
        Main().mnuInsertDropDownList->trigger();
        Main().mnuInsertTextField->trigger();
        Main().mnuInsertImageField->trigger();
    }
};

const QString kAlreadyThere = QStringLiteral("Attenzione !\nL'elemento %1 è già presente nella tabella.");

} // namespace

TEST_F(DataEntry, NeedsAFieldObject)
{
    Start();
    NewForm("t/Tabella.frt");
    Main().mnuInsertText->trigger();
    Main().mnuInsertShapes[3]->trigger();
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Main().ToolButtons[20]->trigger();
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("Non è possibile accedere alla modalità di compilazione "
                                                               "senza aver inserito almeno un oggetto campo.")});
    EXPECT_FALSE(form::Program().DataEntryMode);
    EXPECT_FALSE(Main().ToolButtons[20]->isChecked());
    EXPECT_EQ(Main().Mode(), 1);
    EXPECT_FALSE(Main().pnlCompileBar->isVisibleTo(&Main()));
}

TEST_F(DataEntry, TableRecordsTypedMovedAddedAndSaved)
{
    Start();
    NewForm("t/Tabella.frt");
    Main().mnuInsertTextField->trigger();
    Main().mnuInsertTextField->trigger();
    Compile();
    ASSERT_TRUE(form::Program().DataEntryMode);
    EXPECT_TRUE(Main().ToolButtons[20]->isChecked());
    EXPECT_TRUE(Text(1)->isVisible());
    EXPECT_TRUE(Text(1)->isEnabled());
    // The empty table begins a record at once.
    EXPECT_EQ(Counter(), QStringLiteral("1/1"));

    const QStringList names{QStringLiteral("Anna"), QStringLiteral("Bruno"), QStringLiteral("Dell'Acqua"),
                            QStringLiteral("Dario")};
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0) {
            Main().mnuRecordNew->trigger();
            EXPECT_EQ(Counter(), QStringLiteral("%1/%1").arg(i + 1));
        }
        Type(1, names[i]);
        Type(2, QString::number(i));
        Main().mnuRecordNext->trigger();
        EXPECT_EQ(Counter(), QStringLiteral("%1/%1").arg(i + 1));
    }
    EXPECT_EQ(Rows("t/Tabella.mdb", "select Field_1, Field_2, Nodo from Tabella"),
              QStringLiteral("Anna|0|-1\nBruno|1|-1\nDell'Acqua|2|-1\nDario|3|-1"));
    // A record being added to four counts one more.
    Main().mnuRecordNew->trigger();
    EXPECT_EQ(Counter(), QStringLiteral("5/5"));
    EXPECT_EQ(Text(1)->Text(), QString());
    // Moving away from it untouched writes nothing.
    Main().mnuRecordFirst->trigger();
    EXPECT_EQ(Counter(), QStringLiteral("1/4"));
    EXPECT_EQ(Text(1)->Text(), QStringLiteral("Anna"));
    Main().CompileButtons[8]->trigger();
    EXPECT_EQ(Text(1)->Text(), QStringLiteral("Bruno"));
    Main().mnuRecordLast->trigger();
    EXPECT_EQ(Counter(), QStringLiteral("4/4"));

    // A changed record is written before the move, the shown one kept open.
    Type(2, QStringLiteral("tre"));
    Main().mnuRecordPrev->trigger();
    EXPECT_EQ(Text(1)->Text(), QStringLiteral("Dell'Acqua"));
    EXPECT_EQ(Rows("t/Tabella.mdb", "select Field_2 from Tabella where Field_1 = 'Dario'"), QStringLiteral("tre"));

    // Deleting asks; Yes deletes the shown record.
    Prompts().AnswerMessage(platform::MsgResult::Yes);
    Main().mnuRecordDel->trigger();
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Confermi la cancellazione del record attuale ?."));
    EXPECT_EQ(Rows("t/Tabella.mdb", "select count(*) from Tabella"), QStringLiteral("3"));
    EXPECT_EQ(Counter(), QStringLiteral("3/3"));

    // A search with an apostrophe finds the one record; the fields stay
    // enabled once the search ends.
    Control().FRT_FindRecord(0);
    Text(1)->setText(QStringLiteral("dar"));
    Main().mnuRecordNext->trigger();
    EXPECT_EQ(Text(1)->Text(), QStringLiteral("Dario"));
    EXPECT_EQ(Counter(), QStringLiteral("1/1"));
    Control().FRT_FindRecord(-1);
    EXPECT_TRUE(Text(1)->isEnabled());
    EXPECT_EQ(Counter(), QStringLiteral("1/3"));

    // A position past the end is the engine's error; the record shown
    // still takes what is typed.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Control().FRT_MoveToRecord(10);
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Argomento non valido."));
    EXPECT_EQ(Text(1)->Text(), QStringLiteral("Anna"));
    Type(1, QStringLiteral("Anna Maria"));
    Main().mnuRecordLast->trigger();
    EXPECT_EQ(Rows("t/Tabella.mdb", "select Field_1 from Tabella where Field_2 = '0'"), QStringLiteral("Anna Maria"));

    // Leaving with a value typed stores it.
    Type(1, QStringLiteral("Dario Rossi"));
    Compile();
    EXPECT_FALSE(form::Program().DataEntryMode);
    EXPECT_FALSE(Main().ToolButtons[20]->isChecked());
    EXPECT_FALSE(Main().pnlCompileBar->isVisibleTo(&Main()));
    EXPECT_FALSE(Text(1)->isVisible());
    EXPECT_EQ(Rows("t/Tabella.mdb", "select Field_1 from Tabella"), QStringLiteral("Anna Maria\nBruno\nDario Rossi"));
    EXPECT_EQ(Prompts().Messages().size(), 2);
}

TEST_F(DataEntry, ExitWritesWhatWasTypedAndAsksNothing)
{
    TableFormInEntry("t/Tabella.frt");
    Type(1, QStringLiteral("Anna"));
    Main().mnuRecordNext->trigger();
    Type(1, QStringLiteral("Anna Bianchi"));
    Main().mnuFileExit->trigger();
    EXPECT_EQ(Ends(), 1);
    EXPECT_TRUE(Prompts().Asked().empty());
    EXPECT_EQ(Rows("t/Tabella.mdb", "select Field_1 from Tabella"), QStringLiteral("Anna Bianchi"));
}

TEST_F(DataEntry, ClosingTheWindowWritesWhatWasTyped)
{
    TableFormInEntry("t/Tabella.frt");
    Type(1, QStringLiteral("Carla"));
    Main().close();
    EXPECT_EQ(Ends(), 1);
    EXPECT_TRUE(Prompts().Asked().empty());
    EXPECT_EQ(Rows("t/Tabella.mdb", "select Field_1 from Tabella"), QStringLiteral("Carla"));
}

TEST_F(DataEntry, NewAndOpenLeaveDataEntryFirst)
{
    TableFormInEntry("t/Tabella.frt");
    Type(1, QStringLiteral("Anna"));
    NewForm("t/Altra.frt");
    EXPECT_FALSE(form::Program().DataEntryMode);
    EXPECT_EQ(Rows("t/Tabella.mdb", "select Field_1 from Tabella"), QStringLiteral("Anna"));

    Main().mnuInsertTextField->trigger();
    Compile();
    Type(1, QStringLiteral("Bruno"));
    AnswerFileDialog(Suite("t/Tabella.frt"), [&] { Main().mnuFileOpen->trigger(); });
    EXPECT_FALSE(form::Program().DataEntryMode);
    EXPECT_EQ(Rows("t/Altra.mdb", "select Field_1 from Altra"), QStringLiteral("Bruno"));
    EXPECT_TRUE(Prompts().Asked().empty());
}

TEST_F(DataEntry, LinkButtonOnlyInforms)
{
    Start();
    NewForm("t/Tabella.frt");
    Main().mnuInsertTextField->trigger();
    Main().mnuInsertButton[8]->trigger();
    Compile();
    Type(1, QStringLiteral("Anna"));
    Main().mnuRecordNext->trigger();
    QSignalSpy links(&Control(), &dbforms::MxForm::ExecuteLink);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    PressButton(7);
    EXPECT_EQ(Prompts().Messages(),
              QStringList{QStringLiteral("Questo pulsante serve per attivare il collegamento impostato in Brevano Orvanto")});
    EXPECT_EQ(links.count(), 0);
    EXPECT_EQ(Rows("t/Tabella.mdb", "select Field_1, Nodo from Tabella"), QStringLiteral("Anna|-1"));
}

TEST_F(DataEntry, ListItemsTypedRenamedAndDeleted)
{
    ListForm("Lista.frl");
    Compile();
    ASSERT_TRUE(form::Program().DataEntryMode);
    ASSERT_TRUE(Items().isVisible());
    EXPECT_EQ(Items().windowTitle(), QStringLiteral("Inserimento voci"));
    // A tool window without a close box, at the main window's right.
    EXPECT_TRUE(Items().windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(Items().windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(Items().parentWidget(), &Main());
    const QRect main = Main().frameGeometry();
    EXPECT_EQ(Items().frameGeometry().topLeft(),
              QPoint(main.right() + 1 - Items().frameGeometry().width() - 20, main.top() + 100));
    EXPECT_EQ(Items().lblInfo->text(), QStringLiteral("Voci della lista: Lista 1"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("< Nuovo >")});
    EXPECT_FALSE(Main().pnlCompileBar->isVisibleTo(&Main()));

    AddItem(QStringLiteral("Frutta"));
    AddItem(QStringLiteral("Verdura"));
    // Back to "< Nuovo >", ready for the next item.
    EXPECT_EQ(Items().lstTable->currentRow(), 0);
    EXPECT_EQ(Items().EditedEntry(), 0);
    EXPECT_EQ(Items().txtDesc->text(), QString());
    // A text differing only in case is another item; the same text is not.
    AddItem(QStringLiteral("frutta"));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    AddItem(QStringLiteral("Verdura"));
    EXPECT_EQ(Prompts().Messages().last(), kAlreadyThere.arg(QStringLiteral("Verdura")));
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("< Nuovo >"), QStringLiteral("Frutta"), QStringLiteral("Verdura"),
                                      QStringLiteral("frutta")}));
    EXPECT_EQ(List(1)->count(), 3);
    EXPECT_EQ(Rows("Lista.mdb", "select Table_1, Desc, Nodo from Table_1"),
              QStringLiteral("1|Frutta|-1\n2|Verdura|-1\n3|frutta|-1"));

    // "Cancella" stands disabled on "< Nuovo >", and its command only beeps.
    EXPECT_FALSE(Items().cmdCancel->isEnabled());
    Items().Cancel();
    EXPECT_EQ(Prompts().Beeps(), 1);

    // Renaming without a change is a duplicate; a new text renames.
    Items().lstTable->setCurrentRow(3);
    EXPECT_EQ(Items().txtDesc->text(), QStringLiteral("frutta"));
    EXPECT_EQ(Items().EditedEntry(), 3);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Items().cmdApply->click();
    EXPECT_EQ(Prompts().Messages().last(), kAlreadyThere.arg(QStringLiteral("frutta")));
    Items().txtDesc->setText(QStringLiteral("Legumi"));
    Items().cmdApply->click();
    EXPECT_EQ(Entries().last(), QStringLiteral("Legumi"));
    EXPECT_EQ(Rows("Lista.mdb", "select Desc from Table_1 where Table_1 = 3"), QStringLiteral("Legumi"));

    // Children under the first item, typed with the drop-down list focused.
    List(1)->setCurrentRow(1);
    EXPECT_EQ(Items().lstTable->currentRow(), 2);
    List(1)->setCurrentRow(0);
    EXPECT_EQ(Items().lstTable->currentRow(), 1);
    Focus(DropDown(2));
    const auto* dropDown = dynamic_cast<const dbforms::classMxObjField*>(Object(3).get());
    ASSERT_TRUE(dropDown);
    EXPECT_EQ(Items().lblInfo->text(), QStringLiteral("Voci della lista: ") + dropDown->FieldName());
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("< Nuovo >")});
    AddItem(QStringLiteral("Mela"));
    AddItem(QStringLiteral("Pera"));
    EXPECT_EQ(DropDown(2)->count(), 2);
    EXPECT_EQ(Rows("Lista.mdb", "select Desc, Table_1 from Table_2"), QStringLiteral("Mela|1\nPera|1"));

    // The entry being renamed belongs to the list shown: another list's
    // items make it "< Nuovo >" again.
    Items().lstTable->setCurrentRow(1);
    EXPECT_EQ(Items().EditedEntry(), 1);
    Focus(List(1));
    EXPECT_EQ(Items().EditedEntry(), 0);
    EXPECT_EQ(Items().txtDesc->text(), QString());
    Focus(DropDown(2));
    EXPECT_EQ(Entries().size(), 3);

    // A detail typed for the shown child is written when the list moves.
    Type(3, QStringLiteral("rossa"));
    DropDown(2)->setCurrentIndex(0);
    emit DropDown(2)->activated(0);
    EXPECT_EQ(Rows("Lista.mdb", "select Field_3 from Table_2 where Desc = 'Pera'"), QStringLiteral("rossa"));

    // Turning to another list writes it too.
    Type(3, QStringLiteral("gialla"));
    Focus(List(1));
    EXPECT_EQ(Rows("Lista.mdb", "select Field_3 from Table_2 where Desc = 'Mela'"), QStringLiteral("gialla"));

    // An item with children is not deleted.
    EXPECT_EQ(Entries().size(), 4);
    Items().lstTable->setCurrentRow(1);
    Prompts().AnswerMessage(platform::MsgResult::Yes).AnswerMessage(platform::MsgResult::Ok);
    Items().cmdCancel->click();
    EXPECT_EQ(Prompts().Messages().last(),
              QStringLiteral("Attenzione! Cancellare prima tutti gli elementi figli legati all'elemento selezionato."));
    EXPECT_EQ(Entries().size(), 4);
    EXPECT_EQ(Rows("Lista.mdb", "select count(*) from Table_1"), QStringLiteral("3"));
    // One without children goes, after Yes.
    Items().lstTable->setCurrentRow(2);
    Prompts().AnswerMessage(platform::MsgResult::Yes);
    Items().cmdCancel->click();
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Confermi la cancellazione dell'elemento ?."));
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("< Nuovo >"), QStringLiteral("Frutta"), QStringLiteral("Legumi")}));
    EXPECT_EQ(Rows("Lista.mdb", "select Desc from Table_1"), QStringLiteral("Frutta\nLegumi"));
    EXPECT_FALSE(Items().txtDesc->isEnabled());
    EXPECT_EQ(Items().EditedEntry(), 0);
    // Nothing is edited any more: a second "Cancella" beeps and asks nothing.
    Items().cmdCancel->click();
    EXPECT_EQ(Prompts().Beeps(), 2);

    // A double click runs no link here.
    QSignalSpy links(&Control(), &dbforms::MxForm::ExecuteLink);
    emit List(1)->itemDoubleClicked(List(1)->item(0));
    EXPECT_EQ(links.count(), 0);

    // Leaving writes a pending detail and hides the window.
    Focus(DropDown(2));
    Type(3, QStringLiteral("verde"));
    Compile();
    EXPECT_FALSE(Items().isVisible());
    EXPECT_EQ(Rows("Lista.mdb", "select Desc, Field_3 from Table_2"), QStringLiteral("Mela|verde\nPera|rossa"));
    EXPECT_EQ(Rows("Lista.mdb", "select Table_1 from Table_2"), QStringLiteral("1\n1"));
}

TEST_F(DataEntry, ItemUnderAnEmptyParentListIsRefused)
{
    ListForm("Lista.frl");
    Compile();
    Focus(DropDown(2));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    AddItem(QStringLiteral("Mela"));
    EXPECT_EQ(Prompts().Messages(),
              QStringList{QStringLiteral("Attenzione ! La lista padre è vuota. Inserimento fallito.")});
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("< Nuovo >")});
    EXPECT_EQ(Rows("Lista.mdb", "select count(*) from Table_2"), QStringLiteral("0"));

    // Nor does a picture go into an item that is not there.
    auto* image = qobject_cast<platform::fx::FxControl*>(Control().GetControl(QStringLiteral("Field_4")));
    ASSERT_TRUE(image);
    Focus(image);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    emit image->Click();
    EXPECT_EQ(Prompts().Messages().last(),
              QStringLiteral("Attenzione ! La lista a cui è legata l'immagine è vuota. Inserimento fallito."));
    EXPECT_FALSE(Control().picImageButtons->isVisible());
}

TEST_F(DataEntry, DatabaseMadeReadOnlyMeanwhile)
{
    TableFormInEntry("t/Tabella.frt");
    Type(1, QStringLiteral("Anna"));
    Main().mnuRecordNext->trigger();
    // Another program marks the file as one that must not be written: its
    // write version above 2, and its change counter moved on.
    {
        QFile file(Host("t/Tabella.mdb"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes[18] = 3;
        bytes[27] = char(bytes[27] + 1);
        file.seek(0);
        file.write(bytes);
    }
    const QByteArray before = Read("t/Tabella.mdb");
    Type(1, QStringLiteral("Bruno"));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Main().mnuRecordNext->trigger();
    ASSERT_EQ(Prompts().Messages().size(), 1);
    EXPECT_FALSE(Prompts().Messages().front().isEmpty());
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Compile();
    EXPECT_FALSE(form::Program().DataEntryMode);
    EXPECT_EQ(Read("t/Tabella.mdb"), before);
}
