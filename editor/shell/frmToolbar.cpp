/*
 * Builds the insert palette from a table of positions and turns a click on one into the matching
 * command. The position number ties the parts together: it indexes kPositionTable and m_buttons
 * and is what tlbInsertBar_ButtonClick switches on, so table and switch must be changed together.
 * The palette is held in a slot of the program's context: Toolbar creates it when needed,
 * LoadedToolbar only looks, and ShowPalette uses the first to show and the second to hide. The
 * main window is its parent and gives it its start place.
 */
#include "editor/shell/frmToolbar.h"

#include "editor/shell/Global.h"
#include "editor/shell/frmMain.h"

#include "runtime/RuntimeServices.h"
#include "runtime/TextNote.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "common/UtilityDialogs.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/ScreenPointer.h"

#include <QAction>
#include <QActionGroup>
#include <QPainter>
#include <QPointer>
#include <QFrame>
#include <QGridLayout>
#include <QToolButton>

namespace editor {

namespace {

// One place on the bar; the text is UTF-8 and serves as both the action's text and its tool tip.
struct Position
{
    const char* text;
    int picture; // 0 for a separator
};

// Texts and pictures by position.
constexpr Position kPositionTable[frmToolbar::kPositions + 1] = {
    {"", 0},
    {"Modalità Lavoro", 13},
    {"Modalità Spostamento", 14},
    {"Inserisci Sfondo", 1},
    {"Inserisci Immagine", 2},
    {"Inserisci Testo", 3},
    {"Inserisci Video", 4},
    {"Inserisci Oggetto OLE", 5},
    {"Inserisci Database", 6},
    {"Inserisci Internet", 7},
    {"", 8},
    {"", 0},
    {"Inserisci Tasto Scelta", 9},
    {"Inserisci Campo testo", 10},
    {"", 0},
    {"Inserisci Suono", 11},
    {"Inserisci Collegamento", 12},
};

// The palette as the program's context keeps it.
struct ToolbarSlot
{
    // Turns null by itself when the form is deleted, for instance together with the main window,
    // its parent.
    QPointer<frmToolbar> form;
};

std::shared_ptr<ToolbarSlot> Slot()
{
    common::AppContext& app = common::App();
    auto slot = app.Get<ToolbarSlot>();
    if (!slot) {
        slot = std::make_shared<ToolbarSlot>();
        app.Set(slot);
    }
    return slot;
}

} // namespace

frmToolbar::frmToolbar() : platform::Form(&MainForm())
{
    setObjectName(QStringLiteral("frmToolbar"));
    setWindowTitle(QStringLiteral("Tool"));
    // A tool window of the main window: above it, minimised and closed with it,
    // not in the task bar, without minimise and maximise boxes.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(colours);

    // The bar's buttons stand two to a row, as many rows as the palette's
    // height takes, so that every one shows; a separator is a line across.
    tlbInsertBar = Add<QWidget>(QStringLiteral("tlbInsertBar"), QString(), 45, 45, 735, 2800);
    auto* grid = new QGridLayout(tlbInsertBar);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    common::Utility::FlatToolbar(tlbInsertBar, 0, nullptr);
    // Exclusive, so checking one mode releases the other; work mode starts pressed.
    auto* modes = new QActionGroup(this);
    modes->setExclusive(true);
    int row = 0;
    int column = 0;
    for (int position = 1; position <= kPositions; ++position) {
        const Position& entry = kPositionTable[position];
        if (entry.picture == 0) {
            QAction* separator = new QAction(this);
            separator->setSeparator(true);
            m_buttons[position] = separator;
            auto* line = new QFrame(tlbInsertBar);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            line->setFixedHeight(6);
            // A half-filled row is closed first: at column 1 the line goes one row down, at column
            // 0 the current row is still empty and is used. After position 10 the row is 5, so the
            // line takes row 5 and position 12 starts row 6.
            row += column == 0 ? 0 : 1;
            grid->addWidget(line, row++, 0, 1, 2);
            column = 0;
            continue;
        }
        QAction* button = new QAction(Picture(entry.picture), QString::fromUtf8(entry.text), this);
        button->setToolTip(QString::fromUtf8(entry.text));
        if (position <= 2) {
            button->setCheckable(true);
            button->setChecked(position == 1);
            modes->addAction(button);
        }
        connect(button, &QAction::triggered, this, [this, position] { tlbInsertBar_ButtonClick(position); });
        m_buttons[position] = button;
        auto* tool = new QToolButton(tlbInsertBar);
        tool->setObjectName(QStringLiteral("tlbInsertBar(%1)").arg(position));
        // The tool button follows its action, so enabling or checking the entry in m_buttons
        // changes what the bar shows.
        tool->setDefaultAction(button);
        tool->setAutoRaise(true);
        tool->setIconSize(QSize(16, 16));
        tool->setFixedSize(23, 22);
        grid->addWidget(tool, row, column);
        if (++column == 2) {
            column = 0;
            ++row;
        }
    }
    // An empty row below the last one takes the spare height, which keeps the buttons together at
    // the top.
    grid->setRowStretch(row + 1, 1);
    // The picture browser is not complete: its button stays off.
    m_buttons[10]->setEnabled(false);

    const frmMain& main = MainForm();
    const int tx = platform::ScreenMetrics::TwipsPerPixelX();
    const int ty = platform::ScreenMetrics::TwipsPerPixelY();
    // x() and y() are pixels, the form's place is in twips: at 15 twips to the pixel, x = 100
    // gives 1500 + 200 = 1700.
    setLeft(main.x() * tx + 200);
    setTop(main.y() * ty + 1200);
    SetSizeTwips(900, 2950);
    // Its buttons fill it: the user does not size it.
    SetFixedFrame();
}

QAction* frmToolbar::Button(int position) const
{
    return position >= 1 && position <= kPositions ? m_buttons[position] : nullptr;
}

void frmToolbar::ShowPositionMode(bool on)
{
    // setChecked does not emit triggered, so the button changes without running the mode's
    // command.
    m_buttons[on ? 2 : 1]->setChecked(true);
}

void frmToolbar::tlbInsertBar_ButtonClick(int position)
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    if (runtime::frmBuilder* stage = runtime::LoadedBuilder())
        stage->txnTextNote->hide();
    // Positions above 2 leave position mode before their command runs.
    if (position > 2)
        Global::SetWinPositionMode(false);
    QString none;
    frmMain& main = MainForm();
    switch (position) {
    case 1: Global::SetWinPositionMode(false); break;
    case 2: Global::SetWinPositionMode(true); break;
    case 3: Global::InsertBackground(none); break;
    case 4: Global::InsertImageWindow(none, true); break;
    case 5: Global::InsertTextWindow(none, true); break;
    case 6: Global::InsertMovieWindow(none, true); break;
    case 7: Global::InsertOleWindow(none, true); break;
    case 8: Global::InsertDatabaseWindow(none, true); break;
    case 9: Global::InsertInternetWindow(none, true); break;
    case 10: Global::InsertBrowserWindow(QString(), true); break;
    case 12: Global::InsertCheckButton(); break;
    // The text field here and the link below go through the main window's menu actions, so palette
    // and menu share one handler.
    case 13: main.mnuInsertTestField->trigger(); break;
    case 15: Global::InsertNodeSound(); break;
    case 16: main.mnuInsertLink->trigger(); break;
    default: break;
    }
    platform::SetScreenPointer(platform::MousePointer::Default);
}

QPixmap frmToolbar::Picture(int picture)
{
    // Pictures of this program's own: a coloured tile with the kind's mark.
    static const char* const marks[] = {"", "S", "I", "T", "V", "O", "D", "W", "B", "K", "C", "♪", "L", "⇧", "✥"};
    // Indexed like marks, with entry 0 unused: picture 13, work mode, is a white ⇧ on dark green.
    // Both arrays need an entry for each number the range check below lets through.
    static const QColor colours[] = {Qt::white,  Qt::darkCyan, Qt::darkGreen, Qt::darkBlue,  Qt::darkRed,
                                     Qt::darkMagenta, Qt::darkYellow, Qt::blue, Qt::gray,   Qt::darkGray,
                                     Qt::black,  Qt::red,      Qt::darkBlue,  Qt::darkGreen, Qt::darkRed};
    if (picture < 1 || picture > 14)
        return QPixmap();
    QPixmap tile(16, 16);
    tile.fill(colours[picture]);
    QPainter painter(&tile);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(tile.rect(), Qt::AlignCenter, QString::fromUtf8(marks[picture]));
    return tile;
}

void frmToolbar::OnUnload()
{
    platform::Form::OnUnload();
    // Puts back the pointer in case a command had set the hourglass.
    platform::SetScreenPointer(platform::MousePointer::Default);
    MainForm().mnuViewToolbar->setChecked(false);
}

frmToolbar& Toolbar()
{
    const auto slot = Slot();
    // A form can be unloaded but not yet deleted; it counts as gone and a new one takes its place
    // in the slot.
    if (!slot->form || slot->form->IsUnloaded())
        slot->form = new frmToolbar();
    return *slot->form;
}

frmToolbar* LoadedToolbar()
{
    // Get instead of Slot(), so that asking does not create the slot.
    const auto slot = common::App().Get<ToolbarSlot>();
    if (!slot || !slot->form || slot->form->IsUnloaded())
        return nullptr;
    return slot->form.data();
}

void ShowPalette(bool show)
{
    if (show) {
        frmToolbar& palette = Toolbar();
        palette.show();
        palette.raise();
    } else if (frmToolbar* palette = LoadedToolbar()) {
        // Hidden rather than unloaded, so the next show can use the same form.
        palette->hide();
    }
}

} // namespace editor
