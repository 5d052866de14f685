/*
 * Lets the reader pick one product from a list and give the quantity to order. The list keeps a
 * quantity per product in its last column, while the box and the scroll bar show that of the
 * current item. A click on an item loads its quantity into the box; a change of the box runs
 * txtQuant_Change, which writes the number back to the item and moves the bar. OK tests the bar,
 * so the quantity has to arrive there before the dialog can close.
 */
#include "dbforms/frmListProduct.h"

#include "dbforms/OrderSupport.h"
#include "dbforms/classProdOrder.h"

#include "common/UtilityDialogs.h"
#include "controls/MxPanel.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/ScrollBar.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace dbforms {

// The order is kept by reference for the two buttons that call it, so it has to outlive the
// dialog.
frmListProduct::frmListProduct(classProdOrder& order, QWidget* parent) : DialogForm(parent), m_order(order)
{
    setWindowTitle(QStringLiteral("Ordine di un articolo"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetSizeTwips(7260, 3615);

    auto* panel = Add<mx3d::MxPanel>(QStringLiteral("pnlProduct"), QString(), 60, 60, 5640, 3495);
    panel->setStyle(mx3d::PnlPanel);
    panel->setCaption(QString());
    Add<QLabel>(QString(), QStringLiteral("Scegli un articolo e specifica la quantità da ordinare:"), 120, 120, 5400,
                255, panel);
    lvwProd = Add<QTreeWidget>(QStringLiteral("lvwProd"), QString(), 120, 405, 5400, 2055, panel);
    lvwProd->setHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Prezzo"),
                              QStringLiteral("Quantità")});
    lvwProd->setRootIsDecorated(false);
    // Widths in twips turned into pixels at 15 twips each: 1050 gives 70 pixels and 900 gives 60.
    lvwProd->setColumnWidth(Codice, 1050 / 15);
    lvwProd->setColumnWidth(Prezzo, 900 / 15);
    // Every column stays in sight: "Quantità" as wide as its title, the
    // description takes the rest, so the quantity never lies past the list's
    // right edge.
    QHeaderView* header = lvwProd->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(Descrizione, QHeaderView::Stretch);
    // The size hint measures the column's title, so the header labels must be set before this
    // line.
    header->resizeSection(Quantita, header->sectionSizeHint(Quantita));
    Add<QLabel>(QString(), QStringLiteral("Azienda:"), 120, 2610, 795, 255, panel);
    lblAzienda = Add<QLabel>(QStringLiteral("lblAzienda"), QString(), 960, 2610, 4560, 255, panel);
    Add<QLabel>(QString(), QStringLiteral("Quantità:"), 120, 3030, 795, 255, panel);
    txtQuant = Add<QLineEdit>(QStringLiteral("txtQuant"), QStringLiteral("0"), 960, 3000, 855, 315, panel);
    vsbQuant = AddVScrollBar(QStringLiteral("vsbQuant"), 1815, 3000, 255, 315, panel);

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("OK"), 5880, 120, 1260, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("Annulla"), 5880, 555, 1260, 375);
    cmdNewOrder = Add<QPushButton>(QStringLiteral("cmdNewOrder"), QStringLiteral("Nuovo Ordine"), 5880, 2700, 1260,
                                   375);
    cmdCustomer = Add<QPushButton>(QStringLiteral("cmdCustomer"), QStringLiteral("Dati Cliente..."), 5880, 3135,
                                   1260, 375);
    cmdOk->setDefault(true);
    setCancelButton(cmdCancel);

    PairQuantity(txtQuant, vsbQuant, m_barWriting);
    SelectTextOnFocus(txtQuant);

    connect(lvwProd, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { lvwProd_ItemClick(item); });
    connect(txtQuant, &QLineEdit::textChanged, this, [this] { txtQuant_Change(); });
    OnLostFocus(txtQuant, [this] { common::UpdateUpdown(txtQuant, vsbQuant); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 2); });
    connect(cmdNewOrder, &QPushButton::clicked, this, [this] {
        // The hourglass lasts as long as this object, that is until the lambda returns.
        platform::ScopedScreenPointer busy(platform::MousePointer::Hourglass);
        m_order.NewOrder(common::AskInBox);
    });
    connect(cmdCustomer, &QPushButton::clicked, this, [this] {
        platform::ScopedScreenPointer busy(platform::MousePointer::Hourglass);
        m_order.ShowCustomerDialog();
    });

    // The reader types the quantity first.
    txtQuant->setFocus();
    common::Utility::CenterForm(this);
}

void frmListProduct::AddItem(const QString& code, const QString& description, const QString& price)
{
    // Passing the list as parent appends the item and gives the list its ownership. The quantity
    // starts blank, which stands for 0.
    auto* item = new QTreeWidgetItem(lvwProd, {code, description, price, QString()});
    item->setTextAlignment(Prezzo, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(Quantita, Qt::AlignRight | Qt::AlignVCenter);
}

QTreeWidgetItem* frmListProduct::SelectedItem() const
{
    return lvwProd->currentItem();
}

void frmListProduct::lvwProd_ItemClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The item must be current before the text changes: setText runs txtQuant_Change, which writes
    // to the current item and would otherwise put this item's quantity on the one chosen before.
    lvwProd->setCurrentItem(item);
    txtQuant->setText(QString::number(int(platform::Val(item->text(Quantita)))));
}

void frmListProduct::txtQuant_Change()
{
    QTreeWidgetItem* item = SelectedItem();
    if (!item)
        return;
    common::Notice refusal;
    const std::optional<int> quantity = QuantityToTake(txtQuant, refusal);
    // A refused quantity goes no further: from here neither the item's cell nor the bar is
    // changed.
    if (!quantity) {
        common::ShowNotice(refusal);
        return;
    }
    item->setText(Quantita, *quantity == 0 ? QString() : QString::number(*quantity));
    // The flag, also handed to PairQuantity, marks a text that comes from the bar; the bar is then
    // not set again.
    if (!m_barWriting)
        vsbQuant->setValue(*quantity);
}

void frmListProduct::cmdOk_Click()
{
    // What counts is the current item's quantity: with 3 on one item and a click on another that
    // is still blank, the box and the bar go to 0 and OK is refused.
    if (vsbQuant->Value() == 0) {
        platform::MsgBox(QStringLiteral("Non è stata specificata la quantità da ordinare"),
                         platform::MsgIcon::Exclamation);
        return;
    }
    common::Utility::DialogClose(this, 1);
}

} // namespace dbforms
