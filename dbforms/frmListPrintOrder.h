#pragma once

#include "dbforms/OrderSheet.h"

#include "common/DialogForm.h"

#include <QImage>
#include <QStringList>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPagedPaintDevice;
class QPushButton;
class QWheelEvent;

namespace mx3d {
class MxCoolButton;
class MxPanel;
} // namespace mx3d
namespace platform {
class ScrollBar;
} // namespace platform

namespace dbforms {

class classProdOrder;

// The print window of the orders: a full-screen page preview of the order
// form of each company, one company and one page at a time, with a print
// menu (the order shown, every order, the printer set-up). Its Tag is the
// list of order files, each file's name and its company's name, joined by
// ";". The window sees every key first: Up and Down scroll the page, Esc
// closes. An order with an amount that the form cannot show says so the
// first time the preview draws one. The mouse wheel scrolls the page as the
// arrows do.
class frmListPrintOrder : public common::DialogForm
{
    Q_OBJECT

public:
    explicit frmListPrintOrder(classProdOrder& order, QWidget* parent = nullptr);

    // Draws the page of txtPage of the order shown, on the page picture or
    // on the printer (whose painter is given); false when an amount was
    // drawn as asterisks.
    bool StampaDati(QPainter& painter, bool printer);
    // Prints every page of the order shown, each on a sheet of its own.
    void StampaCorrente(QPagedPaintDevice& printer, QPainter& painter);
    // The print menu's entries: 0 the order shown, 1 every order, 2 the
    // printer set-up.
    void lblMenuItem_Click(int index);

    const OrderSheet& Sheet() const { return m_sheet; }
    qint16 PageCount() const { return m_sheet.PageCount(); }
    float PreviewScale() const { return m_PreviewScale; }
    // The page picture as drawn.
    const QImage& PagePicture() const { return m_picture; }

    mx3d::MxPanel* pnlBar;
    mx3d::MxCoolButton* cmdPrint;
    QPushButton* cmdClose;
    QComboBox* cboAzienda;
    QLineEdit* txtPage;
    platform::ScrollBar* vsbPage;
    QLabel* AntStampa0;
    platform::ScrollBar* VScroll1;
    mx3d::MxPanel* pnlMenu;
    std::array<QLabel*, 3> lblMenuItem;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool ReadOrderFile(const QString& name);
    void FillCompanies();
    // Reads the company's file again and draws the page of txtPage.
    void ShowPreview();
    void Arrange();
    void KeyDown(int key);
    // Scrolls the page by small steps, up for a positive number.
    void ScrollPage(int steps);
    bool Wheel(const QWheelEvent& event);
    void ShowMenu();
    void HideMenu();
    // The menu's entry in the panel's colours, or highlighted.
    void PaintMenuItem(int index, bool highlighted);
    void Highlight(int index);

    classProdOrder& m_order;
    OrderSheet m_sheet;
    QStringList m_files;
    // The order files whose amounts beyond what can be shown were said.
    QStringList m_toldBeyond;
    QImage m_picture;
    float m_PreviewScale = 1.0f;
    int m_highlighted = -1;
    // What the wheel turned short of a whole step.
    int m_wheel = 0;
};

} // namespace dbforms
