#pragma once

#include "platform/ui/Form.h"

#include <QString>
#include <array>
#include <functional>

class QAction;
class QDrag;
class QLabel;
class QMenu;
class QMimeData;
class QPushButton;

namespace platform::backdrop {
class Backdrop;
} // namespace platform::backdrop

namespace platform::fx {
class FxShape;
} // namespace platform::fx

namespace editor {

class classButtonSupply;

// The favourites palette "Preferiti": a tool window of the main window with
// six slots from top to bottom, each a shape on which a favourite draws
// itself, covered by a transparent label that takes the mouse. A filled slot
// is dragged onto another slot (the favourite moves there) or onto the
// stage (a copy is inserted at the drop point); the right button offers
// "&Elimina"; "&Altri..." opens the button library. Unloading it unchecks
// the View menu's favourites item.
class frmButtonSupply : public platform::Form
{
    Q_OBJECT

public:
    static constexpr int kSlots = 6;

    frmButtonSupply();
    ~frmButtonSupply() override;

    // The store whose favourites the slots show; setting draws them.
    void setBtnSupply(classButtonSupply* supply);
    // Draws every slot from the store.
    void ShowButtons();

    platform::backdrop::Backdrop* pgsContainer;
    std::array<platform::fx::FxShape*, kSlots> fxsButton{};
    std::array<QLabel*, kSlots> Label1{};
    QPushButton* cmdOthers;
    QMenu* mnuButton;
    QAction* mnuButtonDelete;

    // The slot a drag starts from: the last one the mouse moved over.
    int CurrentSlot() const { return m_current; }

    // How a drag is carried out; the default runs the system's drag. Tests
    // put their own in place and deliver the drop themselves. Gives back the
    // one replaced; empty restores the default.
    using DragRunner = std::function<void(QDrag& drag)>;
    static DragRunner setDragRunner(DragRunner runner);
    // What a drag of a slot carries: the stage reads the slot from it.
    static QMimeData* DragData(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnUnload() override;

private:
    bool Filled(int slot) const;
    void StartDrag(int slot);
    void DropOnSlot(int from, int to);
    void DeleteFavourite();
    void cmdOthers_Click();

    classButtonSupply* m_supply = nullptr;
    int m_current = -1;
    int m_pressed = -1;
    QPoint m_pressAt;
};

} // namespace editor
