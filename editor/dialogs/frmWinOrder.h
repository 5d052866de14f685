#pragma once

#include "editor/dialogs/OrderListForm.h"

#include "model/classMxNode.h"

class QListWidget;

namespace editor {

// "Ordine di visualizzazione finestre": the primary windows of the node in
// the order they are drawn (a later one over an earlier one), reordered by
// dragging rows; row 1 never moves by itself, and nothing goes before a
// background in row 1. The windows that links show are listed apart and
// keep their order.
class frmWinOrder : public OrderListForm
{
    Q_OBJECT

public:
    explicit frmWinOrder(QWidget* parent = nullptr);
    ~frmWinOrder() override;

    // The row text of a window: its kind, " (", its file's bare name and ")"
    // or "...)"; empty for a kind the list does not know.
    static QString RowText(const model::classMxWindow& window);

    // Takes the node's windows: the primary ones to reorder, the others apart.
    void setOrder(const model::classMxNode::WindowList& windows);
    // The primary windows in their new order, then the others as they came.
    model::classMxNode::WindowList Order() const;
    void UpdateItemList();

    QListWidget* lstNotPrimary = nullptr;

protected:
    int EntryCount() const override { return int(m_order.size()); }
    QString RowCaption(int row) const override;
    bool MayDrag(int row) const override;
    bool MoveEntry(int source, int target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    model::classMxNode::WindowList m_order;
    model::classMxNode::WindowList m_others;
    bool m_hasBackground = false;
    bool m_toldAboutOthers = false;
};

} // namespace editor
