// Ordering products: the customer data, the product dialog, the order list,
// the order files per company and the order summary with its kept place.
#include "OrderFixture.h"

#include "dbforms/OrderList.h"
#include "dbforms/frmListCustomer.h"
#include "dbforms/frmListOrder.h"
#include "dbforms/frmListProduct.h"

#include "common/UtilityDialogs.h"
#include "platform/ui/ScrollBar.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

namespace {

using dbforms::OrderList;
using dbforms::frmListCustomer;
using dbforms::frmListOrder;
using dbforms::frmListProduct;
using ordertest::OrderTest;
using platform::MsgIcon;
using platform::MsgResult;

const QStringList kCustomer = {
    QStringLiteral("Ottica Verdi"), QStringLiteral("Via Po 9"),  QStringLiteral("Asti"),
    QStringLiteral("AT"),           QStringLiteral("14100"),     QStringLiteral("0141 1234"),
    QStringLiteral("0141 4321"),    QStringLiteral("v@verdi.it"), QStringLiteral("01234567890"),
    QString(),                      QString(),                   QStringLiteral("20"),
    QStringLiteral("Rimessa diretta"),
};

// Sends the event straight to the box, so no real window focus is needed. sendEvent handles it
// before returning and leaves ownership with the caller, which is why the event can live on the
// stack and the box can be checked on the next line.
void LoseFocus(QWidget* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
}

// Steps for the dialogs are lined up before the call that opens them, in the order the dialogs
// will appear: for a new order ThenCustomerOk comes before ThenProduct. Swapped, a step would meet
// the wrong dialog and its reference cast would throw std::bad_cast.
class OrdersTest : public OrderTest
{
protected:
    // The customer dialog, filled and confirmed.
    void ThenCustomerOk()
    {
        Then([](QDialog& dialog) {
            auto& form = dynamic_cast<frmListCustomer&>(dialog);
            form.setFields(kCustomer);
            form.cmdOk->click();
        });
    }
    // The product dialog: the item of that row gets the quantity, then OK.
    void ThenProduct(int row, const QString& quantity, QStringList* shown = nullptr)
    {
        // The step runs later, inside the dialog, so row and quantity are captured by value. Only
        // the pointer of shown is copied: the list it points to must still exist when the dialog
        // opens.
        Then([=](QDialog& dialog) {
            auto& form = dynamic_cast<frmListProduct&>(dialog);
            // The list is read before an item is clicked, so it holds what the dialog offered on
            // opening: first the company's name, then one "code|description" entry per item.
            if (shown) {
                *shown << form.lblAzienda->text();
                for (int i = 0; i < form.lvwProd->topLevelItemCount(); ++i)
                    *shown << form.lvwProd->topLevelItem(i)->text(0) + QLatin1Char('|')
                                  + form.lvwProd->topLevelItem(i)->text(1);
            }
            // The click picks the item that the quantity goes to, so it has to come before the
            // text is set. The row must exist, as topLevelItem gives null beyond the last one.
            form.lvwProd_ItemClick(form.lvwProd->topLevelItem(row));
            form.txtQuant->setText(quantity);
            form.cmdOk->click();
        });
    }
    // Gives the five columns as displayed, then the company, which is not a column of the list but
    // a member of the line. An order form must be loaded and the index must be below Count().
    QStringList Row(int index) const
    {
        QStringList row;
        const OrderList& list = order.LoadedOrderForm()->List();
        for (int column = 0; column < OrderList::ColumnCount; ++column)
            row << list.Text(index, OrderList::Column(column));
        return row << list.At(index).company;
    }
};

// The order file of the first company, line by line as the file gives them.
const QByteArray kFileA = ordertest::Lines({
    " 7 ", "12/05/1999", "Ottica Verdi", "Via Po 9", "Asti", "AT", "14100", "0141 1234", "0141 4321", "v@verdi.it",
    "01234567890", "", "", "20", "Rimessa diretta", "AZ1", "Societ\xE0 Rossi", "Via Roma 1", "00100 Roma", "RM",
    "Banca d'Italia", "123456", "03002", "01005", "P10;Caff\xE8 macinato;12000;5", "P10B;Caff\xE8 in grani;15000;1",
});
// The same number, date and customer as the first file; the company block and the products differ.
// P10 appears here too, with this company's own description and price.
const QByteArray kFileB = ordertest::Lines({
    " 7 ", "12/05/1999", "Ottica Verdi", "Via Po 9", "Asti", "AT", "14100", "0141 1234", "0141 4321", "v@verdi.it",
    "01234567890", "", "", "20", "Rimessa diretta", "AZ2", "Bianchi & C.", "Corso Po 2", "10100 Torino", "TO",
    "Banca Sella", "654321", "30600", "03268", "P10;Tazzina;3500;4",
});

TEST_F(OrdersTest, AnOrderOfTwoCompaniesWritesAFileForEach)
{
    // The first product asks for the customer; a cancel orders nothing but
    // the number has advanced.
    Then([](QDialog& dialog) {
        // A cast to a reference throws if another dialog opened, so the cast itself checks that
        // the customer is asked for before the product.
        auto& form = dynamic_cast<frmListCustomer&>(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Nuovo ordine - Dati del cliente"));
        EXPECT_EQ(form.txtIva->text(), QStringLiteral("20")) << "a blank VAT rate shows 20";
        form.cmdCancel->click();
    });
    common::ShowNotice(order.ShowProductDialog(QStringLiteral("AZ1"), QStringLiteral("P10"), QString()));
    EXPECT_TRUE(AllShown());
    // The stored number was 5 and the cancelled attempt used up 6, so the order that follows
    // becomes 7, the number in the file names and on the first line of both files.
    EXPECT_EQ(StoredLastOrder(), QStringLiteral("6"));
    EXPECT_EQ(order.LoadedOrderForm(), nullptr);

    // Without a sub-code every product of that code of the company is offered.
    QStringList shown;
    ThenCustomerOk();
    ThenProduct(0, QStringLiteral("2"), &shown);
    common::ShowNotice(order.ShowProductDialog(QStringLiteral("AZ1"), QStringLiteral("P10"), QString()));
    // P10 without a sub-code brings both P10 and P10B. Since the customer was confirmed first,
    // this also shows that one call leads through both dialogs in turn.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Società Rossi"), QStringLiteral("P10|Caffè macinato"),
                                  QStringLiteral("P10B|Caffè in grani")}));
    EXPECT_EQ(StoredLastOrder(), QStringLiteral("7"));
    EXPECT_EQ(order.Ditta, QStringLiteral("Ottica Verdi"));

    // The same product again: asked, and Yes adds the quantities.
    prompts().AnswerMessage(MsgResult::Yes);
    ThenProduct(0, QStringLiteral("3"));
    common::ShowNotice(order.ShowProductDialog(QStringLiteral("AZ1"), QStringLiteral("P10"), QString()));
    // Stops the test here if nothing was asked, since back() on an empty list is undefined.
    ASSERT_EQ(prompts().Asked().size(), 1u);
    EXPECT_EQ(prompts().Asked().back().text,
              QStringLiteral("Il prodotto è già presente nell'ordine (quantità: 2). Vuoi modificare l'ordine ?"));
    EXPECT_EQ(prompts().Asked().back().icon, MsgIcon::Question);
    EXPECT_EQ(prompts().Asked().back().buttons, platform::MsgButtons::YesNo);

    // No keeps the order as it was.
    prompts().AnswerMessage(MsgResult::No);
    // The 9 is thrown away by the No: Row(0) below still shows 5, that is 2 + 3.
    ThenProduct(0, QStringLiteral("9"));
    common::ShowNotice(order.ShowProductDialog(QStringLiteral("AZ1"), QStringLiteral("P10"), QString()));

    // The same code of another company is a line of its own; a sub-code
    // offers that product alone; a free item stays in the list.
    ThenProduct(0, QStringLiteral("4"));
    common::ShowNotice(order.ShowProductDialog(QStringLiteral("AZ2"), QStringLiteral("P10"), QString()));
    shown.clear();
    ThenProduct(0, QStringLiteral("1"), &shown);
    common::ShowNotice(order.ShowProductDialog(QStringLiteral("AZ1"), QStringLiteral("P10"), QStringLiteral("B")));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Società Rossi"), QStringLiteral("P10B|Caffè in grani")}));
    ThenProduct(0, QStringLiteral("10"));
    common::ShowNotice(order.ShowProductDialog(QStringLiteral("AZ3"), QStringLiteral("Z1"), QString()));
    // Still the two questions from before: neither P10 of AZ2 nor P10B of AZ1 counts as already
    // present, so a line is matched by company and full code together.
    EXPECT_EQ(prompts().Asked().size(), 2u);

    ASSERT_EQ(order.LoadedOrderForm()->List().Count(), 4);
    // The amount is price times quantity: 12000 × 5 = 60000. Lines keep the order in which they
    // were first added, and the repeated product stayed in row 0.
    EXPECT_EQ(Row(0), (QStringList{"P10", "Caffè macinato", "12000", "5", "60000", "Società Rossi"}));
    EXPECT_EQ(Row(1), (QStringList{"P10", "Tazzina", "3500", "4", "14000", "Bianchi & C."}));
    EXPECT_EQ(Row(3), (QStringList{"Z1", "Calendario", "0", "10", "0", "Omaggi Srl"}));
    // 60000 + 14000 + 15000 + 0 = 89000, shown with a point between the thousands.
    EXPECT_EQ(order.LoadedOrderForm()->txtTot->text(), QStringLiteral("89.000"));

    // Two companies with something to pay get a file each; the free item's
    // only company gets none.
    EXPECT_FALSE(order.OrderSaved());
    // File name and company alternate, separated by semicolons. The name is built from the number
    // padded to three digits, a letter per company in order of appearance, and the last two digits
    // of the year: 7 and 1999 give Ordine007a-99.txt.
    EXPECT_EQ(order.SaveOrder().files,
              QStringLiteral("Ordine007a-99.txt;Società Rossi;Ordine007b-99.txt;Bianchi & C."));
    EXPECT_TRUE(order.OrderSaved());
    EXPECT_EQ(Read(OrderFile(QStringLiteral("Ordine007a-99.txt"))), kFileA);
    EXPECT_EQ(Read(OrderFile(QStringLiteral("Ordine007b-99.txt"))), kFileB);
    // Counts the folder itself, so a file written for the free item's company would be noticed
    // even if the returned list left it out.
    EXPECT_EQ(QDir(Host(QStringLiteral("inst/Ordini"))).entryList(QDir::Files).size(), 2);

    // A saved order gives way to a new one without a question.
    Then([](QDialog& dialog) { dynamic_cast<frmListCustomer&>(dialog).cmdCancel->click(); });
    dbformstest::Answers answers;
    // The asker has no answers prepared, and the checks below find it was not consulted. False
    // comes from the cancelled customer dialog, by which time the old order has already been
    // dropped.
    EXPECT_FALSE(order.NewOrder(answers.Asker()));
    EXPECT_EQ(order.LoadedOrderForm(), nullptr) << "the old order is gone";
    EXPECT_TRUE(answers.Asked().isEmpty());
    EXPECT_EQ(prompts().Asked().size(), 2u);
}

TEST_F(OrdersTest, NumbersAndFailuresOfTheOrderFiles)
{
    struct Case
    {
        int stored;
        const char* file;
    };
    // Four digits stay; past the last 16-bit number the count starts at 1.
    const Case cases[] = {{1233, "Ordine1234a-99.txt"}, {32767, "Ordine001a-99.txt"}, {-5, "Ordine001a-99.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The number goes into the settings before the environment object is made anew and before
        // NewOrder takes the next number from it, so each round starts from its own stored value.
        WriteIni(c.stored);
        common::classAppEnvirom::CreateForProgram();
        order.HideOrder();
        ThenCustomerOk();
        // The temporary Answers lives until the end of the full expression, so its asker stays
        // valid for the whole NewOrder call.
        EXPECT_TRUE(order.NewOrder(dbformstest::Answers().Asker()));
        order.OrderForm().List().Append({QStringLiteral("X"), QStringLiteral("x"), QStringLiteral("10"), 1,
                                         QStringLiteral("Società Rossi")});
        EXPECT_EQ(order.SaveOrder().files, QString::fromLatin1(c.file) + QStringLiteral(";Società Rossi"));
    }

    // A file that cannot be written is told, the old one kept, and its
    // company left out of the print list.
    Write(OrderFile(QStringLiteral("Ordine001b-99.txt")), "vecchio\r\n");
    // A folder in the file's place makes the write fail, whoever runs it.
    QFile::remove(Host(OrderFile(QStringLiteral("Ordine001a-99.txt"))));
    QDir().mkpath(Host(OrderFile(QStringLiteral("Ordine001a-99.txt"))));
    order.OrderForm().List().Append({QStringLiteral("Y"), QStringLiteral("y"), QStringLiteral("20"), 2,
                                     QStringLiteral("Bianchi & C.")});
    // Saving again keeps number 1. The second company keeps the letter b although the file for a
    // fails: letters follow the companies in the order, not the successful writes.
    const dbforms::classProdOrder::SavedOrder saved = order.SaveOrder();
    EXPECT_EQ(saved.files, QStringLiteral("Ordine001b-99.txt;Bianchi & C."));
    EXPECT_EQ(saved.failures, (common::Notices{{QStringLiteral("Errore nel tentativo di salvare l'ordine ")
                                                    + Host(OrderFile(QStringLiteral("Ordine001a-99.txt"))),
                                                MsgIcon::Exclamation}}));
    // SaveOrder hands its failures back as notices and shows nothing itself; the caller decides
    // when to display them.
    EXPECT_TRUE(prompts().Asked().empty());
    EXPECT_NE(Read(OrderFile(QStringLiteral("Ordine001b-99.txt"))), QByteArray("vecchio\r\n"));
}

TEST_F(OrdersTest, TheProductDialogTakesQuantitiesWithinItsRange)
{
    // No catalogue: nothing opens, the reader is told.
    dbforms::classProdOrder empty([this] { return Suite(QStringLiteral("vuoto")); });
    // The same condition is checked on both ways in: OrderProduct returns the notice, while the
    // result of ShowProductDialog is shown as a message by ShowNotice.
    EXPECT_EQ(empty.OrderProduct(QStringLiteral("AZ1"), QStringLiteral("P10"), QString(), dbformstest::Answers().Asker()),
              (common::Notice{QStringLiteral("Il Database dei prodotti è vuoto o mancante."), MsgIcon::Exclamation}));
    prompts().AnswerMessage(MsgResult::Ok);
    common::ShowNotice(empty.ShowProductDialog(QStringLiteral("AZ1"), QStringLiteral("P10"), QString()));
    EXPECT_EQ(prompts().Messages().value(0), QStringLiteral("Il Database dei prodotti è vuoto o mancante."));

    // With the customer already known, the product dialog is the first to open, so no customer
    // step is lined up.
    order.setCustomerFields(kCustomer);
    prompts()
        .AnswerMessage(MsgResult::Ok)  // the quantity 0 refused at OK
        .AnswerMessage(MsgResult::Ok); // 5000 out of range
    Then([this](QDialog& dialog) {
        auto& form = dynamic_cast<frmListProduct&>(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Ordine di un articolo"));
        EXPECT_EQ(form.Width(), 7260);
        QTreeWidgetItem* item = form.lvwProd->topLevelItem(1);
        form.lvwProd_ItemClick(item);

        // Keys other than digits are dropped.
        form.txtQuant->clear();
        // Typed as keys because setText does not go through an input validator. Of "1x2-" the 1
        // and the 2 remain, and box, item and bar must all agree on 12.
        QTest::keyClicks(form.txtQuant, QStringLiteral("1x2-"));
        EXPECT_EQ(form.txtQuant->text(), QStringLiteral("12"));
        EXPECT_EQ(item->text(frmListProduct::Quantita), QStringLiteral("12"));
        EXPECT_EQ(form.vsbQuant->Value(), 12);
        // The quantity's cell lies inside the list, where it shows.
        const QHeaderView* header = form.lvwProd->header();
        const QRect row = form.lvwProd->visualItemRect(item);
        // The cell's rectangle is put together from the column's position and width in the header
        // and the item's top and height, all in viewport coordinates, so it can be compared with
        // the visible area.
        const QRect cell(header->sectionViewportPosition(frmListProduct::Quantita), row.top(),
                         header->sectionSize(frmListProduct::Quantita), row.height());
        EXPECT_TRUE(form.lvwProd->viewport()->rect().contains(cell)) << "the quantity lies out of sight";

        form.txtQuant->setText(QStringLiteral("0"));
        EXPECT_EQ(item->text(frmListProduct::Quantita), QString()) << "0 clears the column";
        form.cmdOk->click();
        EXPECT_FALSE(form.isHidden()) << "OK refused without a quantity";

        // Beyond the bar's range the item keeps its quantity; leaving the box
        // puts the bar's value back.
        form.txtQuant->setText(QStringLiteral("7"));
        // The range is 0 to 1000. At 5000 the box is ahead of the item and the bar, which both
        // stay at 7, and that 7 is what losing the focus restores.
        form.txtQuant->setText(QStringLiteral("5000"));
        EXPECT_EQ(item->text(frmListProduct::Quantita), QStringLiteral("7"));
        EXPECT_EQ(form.vsbQuant->Value(), 7);
        LoseFocus(form.txtQuant);
        EXPECT_EQ(form.txtQuant->text(), QStringLiteral("7"));

        // The bar writes the box, and the box the item.
        form.vsbQuant->setValue(8);
        EXPECT_EQ(item->text(frmListProduct::Quantita), QStringLiteral("8"));
        form.cmdOk->click();
        EXPECT_TRUE(common::Utility::DialogOk(&form));
    });
    common::ShowNotice(order.ShowProductDialog(QStringLiteral("AZ1"), QStringLiteral("P10"), QString()));
    // The first message belongs to the empty catalogue above, so it is skipped. The other two are
    // the refused OK and the 5000, in that order.
    EXPECT_EQ(prompts().Messages().mid(1), (QStringList{QStringLiteral("Non è stata specificata la quantità da ordinare"),
                                                        QStringLiteral("Il valore deve essere compreso tra 0 e 1000.")}));
    // Row() uses the form without a null check, so the test must stop here if none is loaded.
    ASSERT_NE(order.LoadedOrderForm(), nullptr);
    EXPECT_EQ(Row(0), (QStringList{"P10B", "Caffè in grani", "15000", "8", "120000", "Società Rossi"}));

    // An unsaved order is lost only when the reader confirms.
    dbformstest::Answers keep{MsgResult::No};
    // The No leaves the order in place, with its one line still there afterwards.
    EXPECT_FALSE(order.NewOrder(keep.Asker()));
    EXPECT_EQ(keep.Asked(), QStringList{QStringLiteral("Attenzione ! L'ordine precedente verrà perso. Confermi ?")});
    EXPECT_EQ(keep.Questions().at(0).second, platform::MsgButtons::YesNo);
    EXPECT_EQ(order.LoadedOrderForm()->List().Count(), 1);

    // A product missing from the catalogue opens an empty list.
    prompts().AnswerMessage(MsgResult::Ok);
    Then([](QDialog& dialog) {
        auto& form = dynamic_cast<frmListProduct&>(dialog);
        EXPECT_EQ(form.lvwProd->topLevelItemCount(), 0);
        // OK has nothing to order and brings up a message, for which the answer above is prepared.
        // The dialog stays open, so Cancel is needed to leave it.
        form.cmdOk->click();
        form.cmdCancel->click();
    });
    common::ShowNotice(order.ShowProductDialog(QStringLiteral("AZ9"), QStringLiteral("Q"), QString()));
    EXPECT_TRUE(AllShown());
}

TEST_F(OrdersTest, TheCustomerDialogStoresRecallsAndResets)
{
    Then([this](QDialog& dialog) {
        auto& form = dynamic_cast<frmListCustomer&>(dialog);
        EXPECT_GE(form.Width(), 4440); // wider where its title needs it
        EXPECT_EQ(form.Height(), 5730);
        // Recalled before ever stored: the message, and the fields as they were.
        form.txtDitta->setText(QStringLiteral("prima"));
        prompts().AnswerMessage(MsgResult::Ok);
        form.cmdLoad->click();
        EXPECT_EQ(prompts().Messages().last(),
                  QStringLiteral("Errore di lettura: i dati del cliente potrebbero non essere ancora stati memorizzati."));
        EXPECT_EQ(form.txtDitta->text(), QStringLiteral("prima"));

        // Limits and digit keys.
        struct Typed
        {
            int field;
            const char* keys;
            const char* kept;
        };
        // Field number, keys typed, text kept. Letters are dropped before the length is counted:
        // "1a2b3456" has the digits 123456, cut to 12345 at five places, and "IT0123456789012" is
        // cut to its first eleven digits. Field 3 takes letters, but two at most.
        const Typed typed[] = {{3, "Torino", "To"},       {4, "1a2b3456", "12345"}, {8, "IT0123456789012", "01234567890"},
                               {9, "5%0", "50"},          {11, "22", "22"},         {0, "Rossi & C.", "Rossi & C."}};
        for (const Typed& t : typed) {
            QLineEdit* box = form.txtField[size_t(t.field)];
            // Typed keys go in at the cursor, so text left in the box would mix with them and use
            // up the length limit.
            box->clear();
            QTest::keyClicks(box, QString::fromUtf8(t.keys));
            EXPECT_EQ(box->text(), QString::fromUtf8(t.kept)) << box->objectName().toStdString();
        }

        form.setFields(kCustomer);
        prompts().AnswerMessage(MsgResult::Ok);
        form.cmdSave->click();
        EXPECT_EQ(prompts().Messages().last(), QStringLiteral("Dati memorizzati correttamente."));
        EXPECT_EQ(prompts().Asked().back().icon, MsgIcon::Information);

        // Fills all 13 fields with a different text first, so that the comparison after loading
        // proves the values came from the file. No answer is prepared, as a successful load shows
        // no message.
        form.setFields(QStringList(13, QStringLiteral("x")));
        form.cmdLoad->click();
        EXPECT_EQ(form.Fields(), kCustomer);

        // A short file changes no field.
        Write(QStringLiteral("inst/Ordini/Cliente.dat"), ordertest::Lines({"Uno", "Due"}));
        prompts().AnswerMessage(MsgResult::Ok);
        form.cmdLoad->click();
        EXPECT_EQ(form.Fields(), kCustomer);

        // A file that cannot be written keeps the stored data.
        prompts().AnswerMessage(MsgResult::Ok);
        QFile::remove(Host(QStringLiteral("inst/Ordini/Cliente.dat")));
        QDir().mkpath(Host(QStringLiteral("inst/Ordini/Cliente.dat")));
        form.cmdSave->click();
        EXPECT_EQ(prompts().Messages().last(), QStringLiteral("Errore di scrittura."));
        EXPECT_EQ(prompts().Asked().back().icon, MsgIcon::Exclamation);

        // One answer for each click: after the No the stored number is still 5, after the Yes it
        // is 0.
        prompts().AnswerMessage(MsgResult::No).AnswerMessage(MsgResult::Yes);
        form.cmdReset->click();
        EXPECT_EQ(StoredLastOrder(), QStringLiteral("5"));
        form.cmdReset->click();
        EXPECT_EQ(prompts().Messages().last(), QStringLiteral("Sei sicuro di voler azzerare tutti gli ordini?"));
        EXPECT_EQ(StoredLastOrder(), QStringLiteral("0"));
        EXPECT_EQ(form.cmdSave->toolTip(), QStringLiteral("Memorizza dati cliente"));
        form.cmdOk->click();
    });
    EXPECT_TRUE(order.ShowCustomerDialog());
    EXPECT_EQ(order.CustomerFields(), kCustomer);
}

TEST_F(OrdersTest, TheSummaryChangesDeletesAndKeepsItsPlace)
{
    OrderList& list = order.OrderForm().List();
    list.Append({QStringLiteral("P10"), QStringLiteral("Caffè"), QStringLiteral("12000"), 2,
                 QStringLiteral("Società Rossi")});
    list.Append({QStringLiteral("X7"), QStringLiteral("Tazzina"), QStringLiteral("3500"), 1,
                 QStringLiteral("Bianchi & C.")});
    // The lines were appended straight to the list, so the total box is brought up to date here: 2
    // × 12000 + 1 × 3500 = 27500.
    order.OrderForm().UpdateTotal();

    Then([this](QDialog& dialog) {
        auto& form = dynamic_cast<frmListOrder&>(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Riepilogo dell'ordine"));
        EXPECT_EQ(form.txtTot->text(), QStringLiteral("27.500"));
        form.SelectItem(1);
        EXPECT_EQ(form.lblAzienda->text(), QStringLiteral("Bianchi & C."));
        EXPECT_EQ(form.txtQuant->text(), QStringLiteral("1"));
        // 1000 is the upper limit and still accepted: 3500 × 1000 = 3500000, and with the other
        // line's 24000 the total is 3524000.
        form.txtQuant->setText(QStringLiteral("1000"));
        EXPECT_EQ(form.List().Text(1, OrderList::Importo), QStringLiteral("3500000"));
        EXPECT_EQ(form.txtTot->text(), QStringLiteral("3.524.000"));
        form.txtQuant->setText(QStringLiteral("1001"));
        EXPECT_EQ(form.List().At(1).quantity, 1000) << "beyond the range the item keeps its quantity";
        // 0 empties the quantity column but keeps the line in the order; it merely adds nothing,
        // so the total falls to 24000.
        form.txtQuant->setText(QStringLiteral("0"));
        EXPECT_EQ(form.List().Text(1, OrderList::Quantita), QString());
        EXPECT_EQ(form.txtTot->text(), QStringLiteral("24.000"));

        // Deleting asks; Yes removes the line and shows the next one.
        prompts().AnswerMessage(MsgResult::No).AnswerMessage(MsgResult::Yes).AnswerMessage(MsgResult::Yes);
        form.SelectItem(0);
        form.cmdDelete->click();
        EXPECT_EQ(form.List().Count(), 2);
        form.cmdDelete->click();
        EXPECT_EQ(prompts().Messages().last(), QStringLiteral("Confermi l'eliminazione di questa voce dall'ordine ?"));
        EXPECT_EQ(form.List().Count(), 1);
        EXPECT_EQ(form.lblAzienda->text(), QStringLiteral("Bianchi & C."));
        form.cmdDelete->click();
        EXPECT_EQ(form.lblAzienda->text(), QString());
        EXPECT_EQ(form.txtTot->text(), QStringLiteral("0"));

        // Below the least size the window snaps back.
        form.SetSizeTwips(3000, 2000);
        // Sizes are in twips, 15 to a pixel here, so the minimum is rounded up to a whole pixel:
        // 4601 becomes 307 pixels or 4605 twips, and 3201 becomes 214 pixels or 3210 twips.
        EXPECT_GE(form.Width(), 4601);
        EXPECT_LT(form.Width(), 4601 + 15);
        EXPECT_GE(form.Height(), 3201);
        EXPECT_LT(form.Height(), 3201 + 15);
        form.SetSizeTwips(6000, 4500);
        // move() takes pixels: 20 + 4 = 24 across and 60 + 42 = 102 down. The 60 and 630 twips are
        // an offset that is not stored, so the file below holds 300 and 900.
        form.move(300 / 15 + 60 / 15, 900 / 15 + 630 / 15);
        form.setColumnWidth(1, 3000);
        form.cmdClose->click();
    });
    common::ShowNotice(order.ShowOrderDialog(true, true));
    EXPECT_TRUE(AllShown());
    // The three deletion questions and nothing else: typing 1001 left the item alone without
    // raising a message.
    EXPECT_EQ(prompts().Asked().size(), 3u);

    const QByteArray written = Read(QStringLiteral("doc/lowloc.dat"));
    const QList<QByteArray> lines = written.split('\n');
    // Left, top, width, height and five column widths make nine lines, and splitting after the
    // last line break adds an empty tenth. Column 1 is therefore at index 4 + 1 = 5. Place and
    // size are written between spaces, the widths without.
    ASSERT_EQ(lines.size(), 10) << written.constData();
    EXPECT_EQ(lines.value(0), " 300 \r");
    EXPECT_EQ(lines.value(1), " 900 \r");
    EXPECT_EQ(lines.value(2), " 6000 \r");
    EXPECT_EQ(lines.value(3), " 4500 \r");
    EXPECT_EQ(lines.value(5), "3000\r");

    // Read back: the place and size, and a width equal to the present one
    // 250 twips narrower; in play mode the summary is not kept.
    Write(QStringLiteral("doc/lowloc.dat"),
          ordertest::Lines({" 150 ", " 240 ", " 7005 ", " 3600 ", "1200", "2505.0", "99", "900", "1500"}));
    Then([](QDialog& dialog) {
        auto& form = dynamic_cast<frmListOrder&>(dialog);
        // The stored place is relative, so the offset of 60 and 630 twips is added back on
        // reading.
        EXPECT_EQ(form.Left(), 60 + 150);
        EXPECT_EQ(form.Top(), 630 + 240);
        EXPECT_EQ(form.Width(), 7005);
        EXPECT_EQ(form.Height(), 3600);
        // To the pixel: 1200 and 900 equal the present widths and come 250 narrower.
        const int widths[] = {945, 2505, 90, 645, 1500};
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(form.ColumnWidth(column), widths[column]) << column;
        form.cmdClose->click();
    });
    common::ShowNotice(order.ShowOrderDialog(true, false));

    // A damaged file is passed over field by field; the window stays on the
    // screen.
    Write(QStringLiteral("doc/lowloc.dat"), ordertest::Lines({"abc", "", " 99999999999 ", "1e400"}));
    Then([](QDialog& dialog) {
        auto& form = dynamic_cast<frmListOrder&>(dialog);
        EXPECT_EQ(form.Width(), 7005);
        EXPECT_EQ(form.Height(), 3600);
        form.cmdClose->click();
    });
    common::ShowNotice(order.ShowOrderDialog(true, false));
    // Valid numbers this time, but with the offset they lie about 2000 pixels left of the origin
    // and over 6600 below it. The whole frame, title bar included, has to end up inside the
    // available screen area.
    Write(QStringLiteral("doc/lowloc.dat"), ordertest::Lines({"-30000", "99000"}));
    Then([](QDialog& dialog) {
        auto& form = dynamic_cast<frmListOrder&>(dialog);
        EXPECT_TRUE(form.screen()->availableGeometry().contains(form.frameGeometry()));
        form.cmdClose->click();
    });
    common::ShowNotice(order.ShowOrderDialog(true, false));
    EXPECT_TRUE(AllShown());
    // The window was moved onto the screen, yet closing it did not write the corrected place: with
    // false as the second argument the file stays as it was, whereas the first opening with true
    // wrote it.
    EXPECT_EQ(Read(QStringLiteral("doc/lowloc.dat")), ordertest::Lines({"-30000", "99000"})) << "only kept outside play";
}

} // namespace
