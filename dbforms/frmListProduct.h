#pragma once

#include "common/DialogForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class ScrollBar;
} // namespace platform

namespace dbforms {

class classProdOrder;

// "Ordine di un articolo": the products of one company and code (filled by
// the order), of which the reader picks one and gives its quantity. The
// quantity typed is kept per item in the list's fourth column. OK is
// refused while the quantity is 0.
class frmListProduct : public common::DialogForm
{
    Q_OBJECT

public:
    enum Column { Codice, Descrizione, Prezzo, Quantita };

    explicit frmListProduct(classProdOrder& order, QWidget* parent = nullptr);

    // Appends an item: code and sub-code joined, description, price.
    void AddItem(const QString& code, const QString& description, const QString& price);
    // The item chosen, null for none.
    QTreeWidgetItem* SelectedItem() const;
    // Shows the item as a click on it does.
    void lvwProd_ItemClick(QTreeWidgetItem* item);

    QTreeWidget* lvwProd;
    QLabel* lblAzienda;
    QLineEdit* txtQuant;
    platform::ScrollBar* vsbQuant;
    QPushButton* cmdNewOrder;
    QPushButton* cmdCustomer;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    void cmdOk_Click();
    void txtQuant_Change();

    classProdOrder& m_order;
    bool m_barWriting = false;
};

} // namespace dbforms
