#include "designer/Frame.h"

#include "common/AppContext.h"
#include "common/classAppEnvirom.h"
#include "controls/MxPanel.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/OpenAddress.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolBar>
#include <QUrl>
#include <QWidget>

namespace designer::Frame {

namespace {

constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;

} // namespace

QAction* MenuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        item->setShortcut(key);
    return item;
}

QAction* CheckedItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = MenuItem(menu, name, caption);
    item->setCheckable(true);
    item->setChecked(true);
    return item;
}

mx3d::MxPanel* StatusCell(QWidget* parent, const char* name, const QString& tip, int widthTwips)
{
    auto* cell = new mx3d::MxPanel(parent);
    cell->setObjectName(QLatin1String(name));
    cell->setCaption(QString());
    cell->setToolTip(tip);
    cell->setFixedWidth(widthTwips / kTpp);
    return cell;
}

QMenu* AddShapeMenu(QMenu* insert, std::array<QAction*, 16>& shapes, QMenu*& triangle)
{
    QMenu* shape = insert->addMenu(QStringLiteral("&Figura"));
    shape->setObjectName(QStringLiteral("mnuInsertShape"));
    struct ShapeEntry
    {
        int number;
        const char* name;
        const char* caption;
    };
    // The triangles' submenu stands where the row without a number is.
    static const ShapeEntry entries[] = {
        {0, "mnuInsertShapeRectangle", "&Rettangolo"},        {1, "mnuInsertShapeSquare", "&Quadrato"},
        {2, "mnuInsertShapeEllipse", "&Ovale"},               {3, "mnuInsertShapeCircle", "&Cerchio"},
        {4, "mnuInsertShapeRoundedrect", "Rettangolo &smussato"},
        {5, "mnuInsertShapeRoundedsquare", "Quadrato sm&ussato"},
        {15, "mnuInsertShapeHexagon", "Esa&gono"},            {7, "mnuInsertShapeStar", "Ste&lla"},
        {-1, nullptr, nullptr},
        {13, "mnuInsertShapeDiamond", "Ro&mbo"},              {14, "mnuInsertShapePentagon", "&Pentagono"},
        {6, "mnuInsertShapeOctagon", "&Ottagono"},
    };
    static const ShapeEntry triangles[] = {
        {8, "mnuInsertShapeTriangequilat", "&Equilatero"},
        {9, "mnuInsertShapeTriangright", "Con punta a &destra"},
        {10, "mnuInsertShapeTriangup", "Con punta in &alto"},
        {11, "mnuInsertShapeTriangleft", "Con punta a &sinistra"},
        {12, "mnuInsertShapeTriangdown", "Con punta in &basso"},
    };
    for (const ShapeEntry& entry : entries) {
        if (entry.number >= 0) {
            shapes[size_t(entry.number)] = MenuItem(shape, entry.name, QString::fromUtf8(entry.caption));
            continue;
        }
        triangle = shape->addMenu(QStringLiteral("&Triangolo"));
        triangle->setObjectName(QStringLiteral("mnuInsertShapeTriangle"));
        for (const ShapeEntry& row : triangles)
            shapes[size_t(row.number)] = MenuItem(triangle, row.name, QString::fromUtf8(row.caption));
    }
    return shape;
}

void AddMenuRows(QMenu* menu, std::initializer_list<MenuRow> rows)
{
    for (const MenuRow& row : rows) {
        QAction* item = row.caption ? MenuItem(menu, row.name, QString::fromUtf8(row.caption),
                                               row.key ? QKeySequence(QString::fromLatin1(row.key)) : QKeySequence())
                                    : menu->addSeparator();
        if (!row.caption && row.name)
            item->setObjectName(QLatin1String(row.name));
        if (row.flags & MenuRow::Checkable)
            item->setCheckable(true);
        if ((row.flags & MenuRow::Checked) == MenuRow::Checked)
            item->setChecked(true);
        if (row.flags & MenuRow::Disabled)
            item->setEnabled(false);
        if (row.flags & MenuRow::Hidden)
            item->setVisible(false);
        if (row.item)
            *row.item = item;
    }
}

void AddHelpMenu(QMenuBar* bar, const QString& aboutCaption, const HelpItems& items)
{
    items.menu = bar->addMenu(QStringLiteral("&?"));
    items.menu->setObjectName(QStringLiteral("mnuHelp"));
    items.contents = MenuItem(items.menu, "mnuHelpContents", QStringLiteral("&Sommario   "), QKeySequence(Qt::Key_F1));
    items.search = MenuItem(items.menu, "mnuHelpSearch", QStringLiteral("&Cerca argomento"));
    items.menu->addSeparator();
    items.web = MenuItem(items.menu, "mnuHelpWeb", QStringLiteral("Brevano sul &Web..."));
    items.mailTo = MenuItem(items.menu, "mnuHelpMailTo", QStringLiteral("&Supporto tecnico..."));
    items.menu->addSeparator();
    items.about = MenuItem(items.menu, "mnuHelpAbout", aboutCaption);
}

std::vector<QAction*> AddToolButtons(QToolBar* bar, const ToolButton* buttons, std::size_t count,
                                     Separators separators)
{
    std::vector<QAction*> list(1, nullptr);
    for (std::size_t i = 0; i < count; ++i) {
        const ToolButton& button = buttons[i];
        QAction* action = nullptr;
        if (!button.tip) {
            action = bar->addSeparator();
            if (separators == Separators::Null) {
                list.push_back(nullptr);
                continue;
            }
        } else {
            action = bar->addAction(ToolIcon(button.picture), QString());
            action->setToolTip(QString::fromUtf8(button.tip));
        }
        action->setObjectName(bar->objectName() + QStringLiteral("(%1)").arg(list.size()));
        list.push_back(action);
    }
    return list;
}

void AddStatusCells(QWidget* statusBar, const StatusCells& cells)
{
    statusBar->setFixedHeight(24);
    auto* row = new QHBoxLayout(statusBar);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    cells.order = StatusCell(statusBar, "pnlStatusOrder", QStringLiteral("Ordine oggetto"), 600);
    cells.order->setAlignment(mx3d::PnlCenter);
    cells.object = StatusCell(statusBar, "pnlStatusObject", QStringLiteral("Tipo oggetto"), 2400);
    cells.message = StatusCell(statusBar, "pnlStatusMsg", QStringLiteral("Barra informazioni"), 100);
    cells.message->setMinimumWidth(100 / kTpp);
    cells.message->setMaximumWidth(QWIDGETSIZE_MAX);
    row->addWidget(cells.order);
    row->addWidget(cells.object);
    row->addWidget(cells.message, 1);
    cells.picPuls = new QWidget(statusBar);
    cells.picPuls->setObjectName(QStringLiteral("PicPuls"));
    auto* right = new QHBoxLayout(cells.picPuls);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(2);
    cells.position = StatusCell(cells.picPuls, "pnlStatusPosition", QStringLiteral("Posizione oggetto"), 1200);
    cells.dimension = StatusCell(cells.picPuls, "pnlStatusDimension", QStringLiteral("Dimensioni oggetto"), 1200);
    cells.bottomBar = new QToolBar(cells.picPuls);
    cells.bottomBar->setObjectName(QStringLiteral("tlbBottomBar"));
    cells.bottomBar->setIconSize(QSize(16, 16));
    cells.shiftArea = cells.bottomBar->addAction(ToolIcon(ToolPicture::Shift), QString());
    cells.shiftArea->setObjectName(QStringLiteral("tlbBottomBar(1)"));
    cells.shiftArea->setToolTip(QStringLiteral("Spostamento area"));
    cells.shiftArea->setCheckable(true);
    cells.shiftArea->setEnabled(false);
    cells.help = cells.bottomBar->addAction(ToolIcon(ToolPicture::Help), QString());
    cells.help->setObjectName(QStringLiteral("tlbBottomBar(2)"));
    cells.help->setToolTip(QStringLiteral("Help"));
    right->addWidget(cells.position);
    right->addWidget(cells.dimension);
    right->addWidget(cells.bottomBar);
    row->addWidget(cells.picPuls);
}

void ConnectHelpMenu(QObject* receiver, const HelpItems& items, const QString& helpFile,
                     const std::function<void()>& about)
{
    const auto on = [receiver](QAction* item, auto command) {
        QObject::connect(item, &QAction::triggered, receiver, command);
    };
    on(items.contents, [helpFile] { ShowHelp(helpFile, platform::CommonDialog::kHelpContents); });
    on(items.search, [helpFile] { ShowHelp(helpFile, platform::CommonDialog::kHelpPartialKey); });
    on(items.web, [] {
        platform::OpenAddressOrTell(QUrl(QStringLiteral("https://www.brevano.it/")),
                                    QStringLiteral("Impossibile avviare il browser per Internet."));
    });
    on(items.mailTo, [] {
        platform::OpenAddressOrTell(QUrl(QStringLiteral("mailto:supporto@brevano.it")),
                                    QStringLiteral("Impossibile avviare il programma per scrivere messaggi di posta "
                                                   "elettronica."));
    });
    on(items.about, about);
}

void ShowHelp(const QString& helpFile, int command)
{
    platform::CommonDialog dlgCommon;
    const auto settings = common::App().Get<common::classAppEnvirom>();
    dlgCommon.setHelpFile((settings ? settings->InstallPath() : QString()) + helpFile);
    dlgCommon.setHelpCommand(command);
    dlgCommon.ShowHelp();
}

void ForwardButtons(const std::vector<QAction*>& buttons, std::initializer_list<std::pair<int, QAction*>> commands)
{
    for (const auto& [button, item] : commands)
        QObject::connect(buttons[size_t(button)], &QAction::triggered, item, &QAction::trigger);
}

QString Caption(const QString& title, const QString& fileName)
{
    QString caption = title;
    if (!fileName.isEmpty())
        caption += QStringLiteral(" - ") + platform::ShownPath(fileName);
    return caption;
}

void WritePlaceCells(mx3d::MxPanel* position, mx3d::MxPanel* dimension, int left, int top, int width, int height)
{
    position->setCaption(QString::number(left) + QLatin1Char(',') + QString::number(top));
    dimension->setCaption(QString::number(width) + QLatin1Char('x') + QString::number(height));
}

void ShowProgress(QWidget* panel, QProgressBar* bar, int percentage)
{
    if (percentage > 98) {
        bar->setValue(0);
        panel->hide();
    } else {
        bar->setValue(percentage);
    }
}

} // namespace designer::Frame
