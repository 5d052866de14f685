#pragma once

#include "editor/dialogs/OrderListForm.h"

#include "model/classMxWindow.h"

class QGroupBox;

namespace platform::fx {
class FxShape;
} // namespace platform::fx

namespace editor {

// "Ordine di visualizzazione pulsanti": the buttons of a window in their
// drawing order, each row its number and what its links do, reordered by
// dragging rows, with the selected button drawn in "Anteprima". A drag held
// at the edge of the visible rows scrolls the list every fifth move.
class frmButtonOrder : public OrderListForm
{
    Q_OBJECT

public:
    // Descriptions longer than this are cut and followed by "...".
    static constexpr int kShownDescription = 40;

    explicit frmButtonOrder(QWidget* parent = nullptr);

    // Takes the window's buttons, the same objects, in order.
    void setOrder(const model::MxButtons& buttons);
    model::MxButtons Order() const;
    void setCountry(int code) { m_country = code; }
    void UpdateItemList();
    // Draws the selected button released in the preview, or hides it.
    void ShowPreview();

    QGroupBox* fmePreview = nullptr;
    platform::fx::FxShape* fxsButton = nullptr;

protected:
    int EntryCount() const override { return int(m_order.size()); }
    QString RowCaption(int row) const override;
    void DecorateRow(int row, QLabel* label) override;
    bool MoveEntry(int source, int target) override;
    void RowSelected() override { ShowPreview(); }
    void OnDragOver(int target) override;

private:
    QString Description(int row) const;

    model::MxButtonCollection m_order;
    int m_dragOvers = 0;
    int m_country = 0;
};

} // namespace editor
