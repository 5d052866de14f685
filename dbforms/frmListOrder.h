#pragma once

#include "common/DialogForm.h"

#include <QPoint>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeView;

namespace mx3d {
class MxPanel;
} // namespace mx3d
namespace platform {
class ScrollBar;
} // namespace platform

namespace dbforms {

class OrderList;
class classProdOrder;

// The order summary "Riepilogo dell'ordine": a sizeable tool window that
// holds the current order (its list is the order; unloading the window
// discards it). The reader changes quantities, deletes items and starts the
// printouts here. "Chiudi" hides the window and keeps the order; outside
// play mode it first writes the window's place beside the stage and the
// widths of the list's columns into the position file.
class frmListOrder : public common::DialogForm
{
    Q_OBJECT

public:
    // The window's least size, twips; a smaller one snaps to one twip more.
    static constexpr int kMinWidth = 4600;
    static constexpr int kMinHeight = 3200;

    explicit frmListOrder(classProdOrder& order, QWidget* parent = nullptr);
    ~frmListOrder() override;

    OrderList& List() { return *m_list; }
    const OrderList& List() const { return *m_list; }

    void setSaveWinPos(bool save) { m_SaveWinPos = save; }
    // The position file, a full suite path.
    void setFileName(const QString& path) { m_FileName = path; }
    // txtTot shows the sum of the amounts; a sum beyond kMaxAmount, or wider
    // than the box, shows asterisks, said once each time the sum passes
    // beyond what can be shown.
    void UpdateTotal();
    // Shows the item as a click on it does (company and quantity); -1 none.
    void SelectItem(int index);
    int SelectedItem() const;
    // Column widths in twips.
    int ColumnWidth(int column) const;
    void setColumnWidth(int column, int twips);
    // Prints the plain list of every ordered item on the program's printer;
    // an amount wider than its columns prints as asterisks.
    void PrintItemList();

    // Where stored places count from outside play mode: the main window's
    // place, its frame and bars, and the stage form's place in it (twips);
    // the visible stage form's inner corner when the editor tells none.
    static QPoint EditOrigin();

    mx3d::MxPanel* pnlOrder;
    QLabel* lblAzienda;
    QTreeView* lvwProd;
    QLineEdit* txtQuant;
    platform::ScrollBar* vsbQuant;
    QLabel* txtTot;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;
    QMenu* mnuPrint;
    QAction* mnuPrintList;
    QAction* mnuPrintOrders;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SaveWindowPosition();
    void cmdDelete_Click();
    void cmdClose_Click();
    void txtQuant_Change();
    void Arrange();

    classProdOrder& m_order;
    OrderList* m_list;
    bool m_SaveWinPos = false;
    QString m_FileName;
    bool m_barWriting = false;
    bool m_totalShown = true;
    QLabel* m_lblTitle;
    QLabel* m_lblAziendaCaption;
    QLabel* m_lblQuant;
    QLabel* m_lblTot;
};

} // namespace dbforms
