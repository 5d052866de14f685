#pragma once

#include "platform/ui/Form.h"

#include <QPixmap>

class QAction;

namespace editor {

// The insert palette: a small tool window owned by the main window, with one
// vertical bar of sixteen positions (1 and 2 the work and position modes, a
// group of which one is pressed; 3 to 10 the window kinds, 10 the picture
// browser, dead; 11 and 14 separators; 12 choice key, 13 text field, 15 node
// sound, 16 link). Closing it unchecks the View menu's entry.
class frmToolbar : public platform::Form
{
    Q_OBJECT

public:
    static constexpr int kPositions = 16;

    frmToolbar();

    // The bar: a button for each position but the separators, two to a row.
    QWidget* tlbInsertBar;
    // The bar's positions 1 to 16 (index 0 unused).
    QAction* Button(int position) const;

    // Presses 1 (work mode) or 2 (position mode).
    void ShowPositionMode(bool on);
    // Runs the command of a position, as a click on it.
    void tlbInsertBar_ButtonClick(int position);

    // The picture of a position of the bar (1 to 12): the window kinds'
    // pictures also stand in the status bar.
    static QPixmap Picture(int picture);

protected:
    void OnUnload() override;

private:
    QAction* m_buttons[kPositions + 1] = {};
};

// The palette, loaded on first use at its start place; null while not loaded.
frmToolbar& Toolbar();
frmToolbar* LoadedToolbar();
// Shows the palette (loading it) or hides it when loaded.
void ShowPalette(bool show);

} // namespace editor
