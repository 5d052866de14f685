// The build of the main window: menus, tool bars and the status bar.
#include "text/frmMain.h"

#include "common/UtilityDialogs.h"
#include "controls/MxPanel.h"
#include "platform/ipc/LinkClient.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/TwipsLayout.h"
#include "text/TextProgram.h"
#include "text/ToolBar.h"
#include "text/ToolBarPictures.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace text {

namespace {

// Builds the main window's menus, tool bars and status bar and keeps the pointers in frmMain's
// members, where the command handlers find them. Small helpers create one item each and give it
// its object name; the Make methods call them in display order. Sizes are handed to MakeControl as
// design measures, and FitStatusCells then widens the status cells to suit the real font. Only
// event filters are installed here, not commands, so ConnectCommands has to run after the three
// Make methods. The last two methods put a font name into the format bar's box.
QMenu* AddMenu(QMenuBar* bar, const QString& name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

// Like AddMenu, but hangs the new menu under an entry of another menu. Both the QMenu and the
// QAction that opens it get the same object name, so a lookup by name has to ask for the type it
// wants.
QMenu* AddSubmenu(QMenu* parent, const QString& name, const QString& caption)
{
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

// Appends at the end of the menu, so the order of the calls is the order on screen. An empty key
// sequence, the default, leaves the entry without a shortcut.
QAction* AddEntry(QMenu* menu, const QString& name, const QString& caption,
                  const QKeySequence& shortcut = QKeySequence())
{
    QAction* entry = menu->addAction(caption);
    entry->setObjectName(name);
    entry->setShortcut(shortcut);
    return entry;
}

QAction* AddSeparator(QMenu* menu, const QString& name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

// Qt flips the check of such an entry before it emits triggered, so a handler that reads
// isChecked() sees the new state, as ToggleBar does.
QAction* AddCheck(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* entry = AddEntry(menu, name, caption);
    entry->setCheckable(true);
    return entry;
}

// A bar of the top: a raised panel with the grip at its left.
mx3d::MxPanel* AddBarPanel(QWidget* parent, const QString& name)
{
    // Both top bars are made at the same place, 0 by 15, just under the 15 high line LinBar.
    // Nothing here stacks one below the other.
    auto* panel = platform::MakeControl<mx3d::MxPanel>(parent, name, QString(), 0, 15, 9600, frmMain::kBarHeight);
    panel->setStyle(mx3d::PnlBar);
    panel->setCaption(QString());
    panel->setPicture(ToolBarPicture(QStringLiteral("maniglia")));
    return panel;
}

// The left edge is relative to the parent cell, not to the status bar, so a label moves along when
// FitStatusCells moves its cell.
QLabel* AddCellLabel(QWidget* parent, const QString& name, int left, int width)
{
    auto* label = platform::MakeControl<QLabel>(parent, name, QString(), left, 30, width, 225);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

mx3d::MxPanel* AddCell(QWidget* parent, const QString& name, int left, int width)
{
    auto* cell = platform::MakeControl<mx3d::MxPanel>(parent, name, QString(), left, 45, width, 285);
    cell->setStyle(mx3d::PnlLabel);
    cell->setCaption(QString());
    return cell;
}

} // namespace

// Creates the entries with their first state only; what a click does is bound in ConnectCommands.
// The pointers are kept because other methods enable, check or hide the entries later.
void frmMain::MakeMenus()
{
    QMenuBar* bar = menuBar();
    const auto key = [](const char* text) { return QKeySequence(QString::fromLatin1(text)); };

    mfile = AddMenu(bar, QStringLiteral("mfile"), QStringLiteral("&File"));
    mfnew = AddEntry(mfile, QStringLiteral("mfnew"), QStringLiteral("&Nuovo..."), key("Ctrl+N"));
    mfoa = AddEntry(mfile, QStringLiteral("mfoa"), QStringLiteral("&Apri..."), key("Ctrl+F12"));
    mfb3 = AddSeparator(mfile, QStringLiteral("mfb3"));
    mfsave = AddEntry(mfile, QStringLiteral("mfsave"), QStringLiteral("&Salva"), key("Ctrl+S"));
    mfsaa = AddEntry(mfile, QStringLiteral("mfsaa"), QStringLiteral("Sal&va con nome..."));
    mfb1 = AddSeparator(mfile, QStringLiteral("mfb1"));
    mfprints = AddEntry(mfile, QStringLiteral("mfprints"), QStringLiteral("&Imposta stampante"));
    mfprint = AddEntry(mfile, QStringLiteral("mfprint"), QStringLiteral("Stam&pa"), key("Ctrl+P"));
    mfb2 = AddSeparator(mfile, QStringLiteral("mfb2"));
    mfOrvanto = AddEntry(mfile, QStringLiteral("mfOrvanto"), QStringLiteral("&Ritorna ad Brevano Orvanto"),
                         key("Ctrl+I"));
    // The way back to the authoring program starts hidden, and mfOrvanto_Click hides it again once
    // it has been taken.
    mfOrvanto->setVisible(false);
    mfexit = AddEntry(mfile, QStringLiteral("mfexit"), QStringLiteral("&Esci"));

    medit = AddMenu(bar, QStringLiteral("medit"), QStringLiteral("&Modifica"));
    meundo = AddEntry(medit, QStringLiteral("meundo"), QStringLiteral("&Annulla"), key("Ctrl+Z"));
    mb0 = AddSeparator(medit, QStringLiteral("mb0"));
    // The two names run against their captions: mecopy is the entry Taglia and ConnectCommands
    // binds it to cut(), while mecut is Copia and is bound to copy(). Go by the caption when
    // changing either. Both start disabled, like buttons 5 and 6 of the tool bar, which do the
    // same work.
    mecopy = AddEntry(medit, QStringLiteral("mecopy"), QStringLiteral("&Taglia"));
    mecopy->setEnabled(false);
    mecut = AddEntry(medit, QStringLiteral("mecut"), QStringLiteral("&Copia"));
    mecut->setEnabled(false);
    mepaste = AddEntry(medit, QStringLiteral("mepaste"), QStringLiteral("&Incolla"));
    // Selects the whole text, whatever the name suggests; see meclear_Click.
    meclear = AddEntry(medit, QStringLiteral("meclear"), QStringLiteral("Sele&ziona tutto"));
    meb1 = AddSeparator(medit, QStringLiteral("meb1"));
    meSearch = AddEntry(medit, QStringLiteral("meSearch"), QStringLiteral("T&rova"), key("Ctrl+F"));
    meSearchAgain = AddEntry(medit, QStringLiteral("meSearchAgain"), QStringLiteral("Tro&va successivo"), key("F3"));

    mVisualizza = AddMenu(bar, QStringLiteral("mVisualizza"), QStringLiteral("&Visualizza"));
    mofile = AddEntry(mVisualizza, QStringLiteral("mofile"), QStringLiteral("&Preferenze..."));
    meb4 = AddSeparator(mVisualizza, QStringLiteral("meb4"));
    // These four checks share one handler, ToggleBar, which tells them apart by comparing the
    // action pointer. A fifth check bound to it would fall into its last branch, the ruler's.
    mToolbar = AddCheck(mVisualizza, QStringLiteral("mToolbar"), QStringLiteral("&Barra degli strumenti"));
    mFormatBar = AddCheck(mVisualizza, QStringLiteral("mFormatBar"), QStringLiteral("Barra di &formattazione"));
    mToolTab = AddCheck(mVisualizza, QStringLiteral("mToolTab"), QStringLiteral("&Righello"));
    mToolStato = AddCheck(mVisualizza, QStringLiteral("mToolStato"), QStringLiteral("Barra di &Stato"));
    meb6 = AddSeparator(mVisualizza, QStringLiteral("meb6"));
    mPageParts = AddCheck(mVisualizza, QStringLiteral("mPageParts"), QStringLiteral("&Intestazione e piè di pagina"));

    mInserisci = AddMenu(bar, QStringLiteral("mInserisci"), QStringLiteral("Inseris&ci"));
    mInter = AddEntry(mInserisci, QStringLiteral("mInter"), QStringLiteral("&Interruzione di pagina  "));
    medate = AddEntry(mInserisci, QStringLiteral("medate"), QStringLiteral("&Data e ora..."));
    mfppic = AddEntry(mInserisci, QStringLiteral("mfppic"), QStringLiteral("Imma&gine"));
    meText = AddEntry(mInserisci, QStringLiteral("meText"), QStringLiteral("&Testo"));
    mfpoo = AddEntry(mInserisci, QStringLiteral("mfpoo"), QStringLiteral("&Oggetto OLE..."));
    mfEquat = AddEntry(mInserisci, QStringLiteral("mfEquat"), QStringLiteral("&Formula..."));

    mcharacter = AddMenu(bar, QStringLiteral("mcharacter"), QStringLiteral("F&ormato"));
    mcfonts = AddEntry(mcharacter, QStringLiteral("mcfonts"), QStringLiteral("&Carattere..."), key("F2"));
    mpborder = AddEntry(mcharacter, QStringLiteral("mpborder"), QStringLiteral("Paragra&fo..."));
    mcAlignement = AddSubmenu(mcharacter, QStringLiteral("mcAlignement"), QStringLiteral("&Allineamento"));
    mcAlignLeft = AddCheck(mcAlignement, QStringLiteral("mcAlignLeft"), QStringLiteral("&Sinistra"));
    mcAlignCenter = AddCheck(mcAlignement, QStringLiteral("mcAlignCenter"), QStringLiteral("&Centrato"));
    mcAlignRight = AddCheck(mcAlignement, QStringLiteral("mcAlignRight"), QStringLiteral("&Destra"));
    mcAlignJustified = AddCheck(mcAlignement, QStringLiteral("mcAlignJustified"), QStringLiteral("&Giustificato"));
    mcb0 = AddSeparator(mcharacter, QStringLiteral("mcb0"));
    mcshadow = AddEntry(mcharacter, QStringLiteral("mcshadow"), QStringLiteral("Colore/&Ombra..."));
    mcunderline = AddEntry(mcharacter, QStringLiteral("mcunderline"), QStringLiteral("&Sottolineatura..."));
    mcb1 = AddSeparator(mcharacter, QStringLiteral("mcb1"));
    mcenlarge = AddEntry(mcharacter, QStringLiteral("mcenlarge"), QStringLiteral("&Ingrandisci font"));
    mcreduce = AddEntry(mcharacter, QStringLiteral("mcreduce"), QStringLiteral("&Riduci font"));
    // Enabled afresh by mcharacter_Show each time the Formato menu opens, because it needs a
    // selection.
    meswitchC = AddEntry(mcharacter, QStringLiteral("meswitchC"), QStringLiteral("&Maiuscole/minuscole"));
    mcb2 = AddSeparator(mcharacter, QStringLiteral("mcb2"));
    mccleara = AddEntry(mcharacter, QStringLiteral("mccleara"), QStringLiteral("&Togli attributi"));

    mhelp = AddMenu(bar, QStringLiteral("mhelp"), QStringLiteral("&?"));
    mhContents = AddEntry(mhelp, QStringLiteral("mhContents"), QStringLiteral("&Sommario"), key("F1"));
    mhSearch = AddEntry(mhelp, QStringLiteral("mhSearch"), QStringLiteral("&Cerca argomento..."));
    meb5 = AddSeparator(mhelp, QStringLiteral("meb5"));
    mneWWW = AddEntry(mhelp, QStringLiteral("mneWWW"), QStringLiteral("Brevano sul &Web..."));
    meMailTo = AddEntry(mhelp, QStringLiteral("meMailTo"), QStringLiteral("&Supporto tecnico..."));
    me6 = AddSeparator(mhelp, QStringLiteral("me6"));
    mhabout = AddEntry(mhelp, QStringLiteral("mhabout"), QStringLiteral("&Informazioni su Brevano Text"));
}

// Parents come before their children: picToolBars holds both bar panels, and each panel holds its
// combos, its ToolBar and the thin frame that FlatToolbar receives. The buttons must be added
// before the event filters at the end, since that loop walks the buttons that exist by then.
void frmMain::MakeToolBars()
{
    picToolBars = new QWidget(centralWidget());
    picToolBars->setObjectName(QStringLiteral("picToolBars"));
    picToolBars->hide();
    LinBar = platform::MakeControl<QFrame>(picToolBars, QStringLiteral("LinBar"), QString(), 0, 0, 9600, 15);
    // A plain QFrame does not paint its palette's Window colour by itself; without this the grey
    // line would not show.
    LinBar->setAutoFillBackground(true);
    QPalette line = LinBar->palette();
    line.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    LinBar->setPalette(line);

    mxpToolBar = AddBarPanel(picToolBars, QStringLiteral("mxpToolBar"));
    mxpToolBar->setFocusPolicy(Qt::StrongFocus);
    mxpToolBar->installEventFilter(this);
    fmeToolBar = platform::MakeControl<QFrame>(mxpToolBar, QStringLiteral("fmeToolBar"), QString(), 150, 375, 6000, 30);
    tlbToolBar = new ToolBar(mxpToolBar);
    tlbToolBar->setObjectName(QStringLiteral("tlbToolBar"));
    tlbToolBar->move(platform::ScreenMetrics::TwipsToPixels(150), 0);
    struct Button
    {
        ToolBarButton::Kind kind;
        const char* toolTip;
        const char* picture;
    };
    using K = ToolBarButton::Kind;
    // The order of this table is a contract: tlbToolBar_ButtonClick switches on the position,
    // counted from 1 with the separators included. Nuovo is 1, the first separator 4, Taglia 5 and
    // Formula 16. A row put in or taken out shifts all the later cases there, and the two
    // Buttons() calls below.
    static const Button tools[] = {
        {K::Default, "Nuovo", "nuovo"},       {K::Default, "Apri", "apri"},
        {K::Default, "Salva", "salva"},       {K::Separator, "", ""},
        {K::Default, "Taglia", "taglia"},     {K::Default, "Copia", "copia"},
        {K::Default, "Incolla", "incolla"},   {K::Default, "Annulla", "annulla"},
        {K::Separator, "", ""},               {K::Default, "Trova", "trova"},
        {K::Separator, "", ""},               {K::Default, "Data/Ora", "dataora"},
        {K::Default, "Immagine", "immagine"}, {K::Default, "Testo", "testo"},
        {K::Default, "Oggetto OLE", "oggetto"}, {K::Default, "Formula", "formula"},
    };
    for (const Button& b : tools)
        tlbToolBar->AddButton(b.kind, QString::fromUtf8(b.toolTip), ToolBarPicture(QString::fromLatin1(b.picture)));
    // Taglia and Copia start disabled, as their menu entries do.
    tlbToolBar->Buttons(5)->setEnabled(false);
    tlbToolBar->Buttons(6)->setEnabled(false);

    mxpFormatBar = AddBarPanel(picToolBars, QStringLiteral("mxpFormatBar"));
    fmeFormatBar = platform::MakeControl<QFrame>(mxpFormatBar, QStringLiteral("fmeFormatBar"), QString(), 150, 375,
                                                 9000, 30);
    CboFontName = platform::MakeControl<QComboBox>(mxpFormatBar, QStringLiteral("CboFontName"), QString(), 150, 45,
                                                   2700, 330);
    // Editable so that a font not in the list can still be shown as text, which ShowFontName
    // relies on. NoInsert keeps typed names from being added to the list.
    CboFontName->setEditable(true);
    CboFontName->setInsertPolicy(QComboBox::NoInsert);
    CboFontDim = platform::MakeControl<QComboBox>(mxpFormatBar, QStringLiteral("CboFontDim"), QString(), 2910, 45,
                                                  810, 330);
    // ConnectCommands uses this box's lineEdit(), which is null in a combo that is not editable,
    // so this has to be set before it runs.
    CboFontDim->setEditable(true);
    CboFontDim->setInsertPolicy(QComboBox::NoInsert);
    tlbFormatBar = new ToolBar(mxpFormatBar);
    tlbFormatBar->setObjectName(QStringLiteral("tlbFormatBar"));
    tlbFormatBar->move(platform::ScreenMetrics::TwipsToPixels(3780), 0);
    // Positions count here as in the table above, and tlbFormatBar_ButtonClick depends on them.
    // The list opens with a separator, so Grassetto is 2, not 1; Apice is 8 and the four
    // alignments are 11 to 14.
    static const Button formats[] = {
        {K::Separator, "", ""},
        {K::Check, "Grassetto", "grassetto"},
        {K::Check, "Corsivo", "corsivo"},
        {K::Check, "Sottolineato", "sottolineato"},
        {K::Check, "Ombreggiato", "ombreggiato"},
        {K::Default, "Colore carattere", "colore"},
        {K::Separator, "", ""},
        {K::Default, "Apice", "apice"},
        {K::Default, "Pedice", "pedice"},
        {K::Separator, "", ""},
        {K::ButtonGroup, "Allinea a sinistra", "sinistra"},
        {K::ButtonGroup, "Centra", "centro"},
        {K::ButtonGroup, "Allinea a destra", "destra"},
        {K::ButtonGroup, "Giustifica", "giustifica"},
    };
    for (const Button& b : formats)
        tlbFormatBar->AddButton(b.kind, QString::fromUtf8(b.toolTip), ToolBarPicture(QString::fromLatin1(b.picture)));

    // One dialog object serves the whole window: the font choice, the colour choice and the help
    // all go through it. Each user sets the properties it needs before showing it, because the
    // values of the last use may still be there.
    dlgDialog = new platform::CommonDialog(this);
    dlgDialog->setObjectName(QStringLiteral("dlgDialog"));
    lblDDE = platform::MakeControl<QLabel>(picToolBars, QStringLiteral("lblDDE"), QStringLiteral("per il DDE"), 0, 0,
                                           1200, 255);
    lblDDE->hide();
    // The link that mfOrvanto_Click talks through. It is built on the label lblDDE, which stays
    // hidden and exists for this purpose.
    m_link = new platform::ipc::LinkClient(lblDDE);

    common::Utility::FlatToolbar(tlbToolBar, 30, fmeToolBar);
    common::Utility::FlatToolbar(tlbFormatBar, 30, fmeFormatBar);

    // The filters let frmMain see the events of the bars before the bars do. A Qt event filter
    // covers only the object it is installed on, not its children, hence the separate loop over
    // the buttons.
    for (QWidget* watched : {static_cast<QWidget*>(picToolBars), static_cast<QWidget*>(tlbToolBar),
                             static_cast<QWidget*>(tlbFormatBar)})
        watched->installEventFilter(this);
    for (ToolBar* bar : {tlbToolBar, tlbFormatBar})
        for (int position = 1; position <= bar->Count(); ++position)
            bar->Buttons(position)->installEventFilter(this);
}

// Makes the bar hidden, fills it from left to right, then lets FitStatusCells widen what the font
// needs. The cells have to exist with their design sizes before the fitting, as it only adds to
// them.
void frmMain::MakeStatusBar()
{
    pnlStatusBar = platform::MakeControl<QFrame>(centralWidget(), QStringLiteral("pnlStatusBar"), QString(), 0, 0,
                                                 9600, kStatusBarHeight);
    pnlStatusBar->hide();
    pnlStatusBar->setAutoFillBackground(true);
    QPalette grey = pnlStatusBar->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    pnlStatusBar->setPalette(grey);
    // Set on the bar so that the cells and labels inherit it. It has to be in place before
    // FitStatusCells measures the texts, or the widths would be those of another font.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    pnlStatusBar->setFont(font);
    pnlStatusBar->installEventFilter(this);

    MxpPanel1 = AddCell(pnlStatusBar, QStringLiteral("MxpPanel1"), 60, 1800);
    LblPag = AddCellLabel(MxpPanel1, QStringLiteral("LblPag"), 60, 780);
    LblSez = AddCellLabel(MxpPanel1, QStringLiteral("LblSez"), 900, 840);
    MxpPanel2 = AddCell(pnlStatusBar, QStringLiteral("MxpPanel2"), 1920, 3480);
    LblRi = AddCellLabel(MxpPanel2, QStringLiteral("LblRi"), 60, 780);
    LblCc = AddCellLabel(MxpPanel2, QStringLiteral("LblCc"), 900, 780);
    LblSel = AddCellLabel(MxpPanel2, QStringLiteral("LblSel"), 1740, 1200);
    LblLinea = AddCellLabel(MxpPanel2, QStringLiteral("LblLinea"), 2980, 440);
    MxpDescr = AddCell(pnlStatusBar, QStringLiteral("MxpDescr"), 5460, 3000);
    for (QLabel* label : {LblPag, LblSez, LblRi, LblCc, LblSel, LblLinea})
        label->installEventFilter(this);
    // Numbers of five digits (a selection gives two) show whole in the
    // bar's font, whatever it measures.
    const QString number = platform::Str(99999);
    // The cells are listed from left to right, and so are the labels in each; the shift is carried
    // along in that order. LblLinea has an empty sample text, so it may move but keeps its width.
    // MxpDescr comes last and is only moved.
    FitStatusCells({{MxpPanel1, {{LblPag, QStringLiteral("Pg ") + number}, {LblSez, QStringLiteral("Par ") + number}}},
                    {MxpPanel2,
                     {{LblRi, QStringLiteral("Ri ") + number},
                      {LblCc, QStringLiteral("Cc ") + number},
                      {LblSel, QStringLiteral("Sel ") + number + QStringLiteral(" :") + number},
                      {LblLinea, QString()}}}},
                   MxpDescr);

    // Not handed to FitStatusCells, so the help button keeps its place here even when the cells
    // grow.
    PicPuls = platform::MakeControl<QWidget>(pnlStatusBar, QStringLiteral("PicPuls"), QString(), 9000, 0, 480,
                                             kStatusBarHeight);
    tlbBottomBar = new ToolBar(PicPuls);
    tlbBottomBar->setObjectName(QStringLiteral("tlbBottomBar"));
    tlbBottomBar->AddButton(ToolBarButton::Default, QStringLiteral("Help"), ToolBarPicture(QStringLiteral("aiuto")));
    tlbBottomBar->installEventFilter(this);
    tlbBottomBar->Buttons(1)->installEventFilter(this);
    common::Utility::FlatToolbar(tlbBottomBar, -15, nullptr);
}

// Works in pixels on widgets already placed and never narrows anything. Example: a label 52 wide
// that needs 60 adds 8, so a next label at 60 moves to 68, its panel of 120 becomes 128, and the
// following panels and the last widget start 8 further right. A second call with the same texts
// and font finds every width sufficient and changes nothing.
void frmMain::FitStatusCells(const QList<StatusCell>& cells, QWidget* after)
{
    // A label narrower than its widest text widens; what stands to its
    // right, in its cell and after it, moves along.
    int shift = 0;
    for (const StatusCell& cell : cells) {
        // The shift here is the growth of the panels before this one; its own growth is added only
        // after its labels are done.
        cell.panel->move(cell.panel->x() + shift, cell.panel->y());
        int grown = 0;
        for (const auto& [label, widest] : cell.labels) {
            // Moved before the test for an empty sample, so a label without one still makes room
            // for its widened neighbours.
            label->move(label->x() + grown, label->y());
            if (widest.isEmpty())
                continue;
            const QMargins margins = label->contentsMargins();
            // The text's own width is not enough: QLabel draws it inside its margin on both sides
            // and inside the contents margins.
            const int needed = label->fontMetrics().horizontalAdvance(widest) + 2 * label->margin() + margins.left()
                               + margins.right();
            if (needed > label->width()) {
                grown += needed - label->width();
                label->resize(needed, label->height());
            }
        }
        cell.panel->resize(cell.panel->width() + grown, cell.panel->height());
        shift += grown;
    }
    after->move(after->x() + shift, after->y());
}

void frmMain::ShowFontName(const QString& name)
{
    // MatchFixedString compares the whole name without regard to case, so "arial" finds "Arial".
    // An unknown name goes into the edit field as it is, and an empty one clears it. Neither way
    // emits activated, so showing a name does not run CboFontName_Click and set the font in the
    // text.
    const int index = name.isEmpty() ? -1 : CboFontName->findText(name, Qt::MatchFixedString);
    if (index >= 0)
        CboFontName->setCurrentIndex(index);
    else
        CboFontName->setEditText(name);
}

void frmMain::ShowDefaultFontName()
{
    ShowFontName(Program().Settings().FontName);
    // The next text shows its own font even when it is the cached one.
    FormatBarCache& cache = Program().FormatBar();
    // An empty name and a size of -1 match no real font, so the next comparison with the cache
    // finds a difference.
    cache.FontName.clear();
    cache.FontSize = -1;
}

} // namespace text
