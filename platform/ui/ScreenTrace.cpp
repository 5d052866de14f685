#include "platform/ui/ScreenTrace.h"

#include "platform/ui/DialogFrame.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTextLayout>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <optional>
#include <QtMath>

namespace platform::screentrace {

namespace {

constexpr int kMaxItems = 600;
constexpr int kMaxText = 4000;

QJsonArray Rect(const QRect& r)
{
    return QJsonArray{r.x(), r.y(), r.width(), r.height()};
}

QRect OnScreen(const QWidget& w, const QRect& local)
{
    return QRect(w.mapToGlobal(local.topLeft()), local.size());
}

// The text as it reads: the word joiners that keep a word on one line are
// not shown.
QString Cut(const QString& text)
{
    QString shown = text;
    shown.remove(QChar(0x2060));
    return shown.size() > kMaxText ? shown.left(kMaxText) : shown;
}

// The lines a word-wrapped plain label lays its text out in, and the
// rectangle they take in it, as the label's style draws them.
struct WrappedText
{
    QStringList lines;
    QRect rect;
};

std::optional<WrappedText> WrappedLayout(const QLabel& label)
{
    if (!label.wordWrap() || label.text().isEmpty() || !label.pixmap().isNull()
        || label.textFormat() == Qt::RichText
        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text())))
        return std::nullopt;
    const int margin = label.margin();
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    QTextOption option(label.alignment());
    option.setWrapMode(QTextOption::WordWrap);
    QTextLayout layout(label.text(), label.font());
    layout.setTextOption(option);
    WrappedText wrapped;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
        wrapped.lines.append(Cut(label.text().mid(line.textStart(), line.textLength())));
    }
    layout.endLayout();
    const QSize size(room.width(), qCeil(height));
    wrapped.rect = QStyle::alignedRect(label.layoutDirection(), label.alignment(), size, room);
    return wrapped;
}

// Whether the widget shows on its window: visible up to it, of some size,
// not covered whole; a scroll area without a frame shows through its view.
bool Showing(const QWidget& w)
{
    if (!w.isVisible() || w.width() <= 0 || w.height() <= 0)
        return false;
    if (!w.visibleRegion().isEmpty())
        return true;
    const auto* area = qobject_cast<const QAbstractScrollArea*>(&w);
    return area && !area->viewport()->visibleRegion().isEmpty();
}

// Whether a push button's caption (and picture) needs more room than the
// part of the button the style draws them in. The button's size hint is no
// measure: styles give buttons with a caption a least width of their own.
bool PushButtonCut(const QPushButton& button)
{
    if (button.text().isEmpty())
        return false;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    if (button.autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button.isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button.menu())
        option.features |= QStyleOptionButton::HasMenu;
    // The caption as drawn: "&&" shows one "&", a single "&" marks the key.
    QString caption = button.text();
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    int needed = button.fontMetrics().horizontalAdvance(caption);
    if (!button.icon().isNull())
        needed += button.iconSize().width() + 4;
    const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    return needed > room.width();
}

// Whether the control's own text does not fit it, as the control's font and
// style measure it: a label on one line, a button or box with its mark, the
// chosen entry of a list beside its arrow.
bool TextCut(const QWidget& w)
{
    if (const auto* label = qobject_cast<const QLabel*>(&w))
        return !label->wordWrap() && label->pixmap().isNull() && label->sizeHint().width() > label->width();
    // A tool button that shows only its picture: the picture must fit.
    if (const auto* tool = qobject_cast<const QToolButton*>(&w);
        tool && !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) {
        const QSize picture = tool->icon().actualSize(tool->iconSize());
        return picture.width() > tool->width() || picture.height() > tool->height();
    }
    if (const auto* push = qobject_cast<const QPushButton*>(&w))
        return PushButtonCut(*push);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w))
        return !button->text().isEmpty() && button->sizeHint().width() > button->width();
    if (const auto* combo = qobject_cast<const QComboBox*>(&w)) {
        if (combo->isEditable() || combo->currentText().isEmpty())
            return false;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.currentText = combo->currentText();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        return combo->fontMetrics().horizontalAdvance(combo->currentText()) > field.width();
    }
    return false;
}

// Whether a text box's line is longer than the room the box gives it (its
// text scrolls): the box less its frame, its text margins and the line
// edit's own two pixels a side.
bool LineScrolls(const QLineEdit& line)
{
    if (line.text().isEmpty() || line.echoMode() != QLineEdit::Normal)
        return false;
    QStyleOptionFrame option;
    option.initFrom(&line);
    option.lineWidth = line.hasFrame() ? line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &line) : 0;
    const QRect room =
        line.style()->subElementRect(QStyle::SE_LineEditContents, &option, &line).marginsRemoved(line.textMargins());
    return line.fontMetrics().horizontalAdvance(line.text()) > room.width() - 4;
}

// Whether a row of a tree needs more room than the part of it in sight:
// its picture and text as the tree's own delegate measures them.
bool TreeRowCut(const QTreeWidget& tree, const QModelIndex& index, const QRect& inSight)
{
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.font = tree.font();
    option.decorationSize = tree.iconSize().isValid() ? tree.iconSize() : option.decorationSize;
    return tree.itemDelegateForIndex(index)->sizeHint(option, index).width() > inSight.width();
}

void AddItem(QJsonArray& items, const QWidget& w, const QString& kind, const QString& text, const QRect& local,
             bool cut = false, bool enabled = true)
{
    if (items.size() >= kMaxItems)
        return;
    QJsonObject item{{QStringLiteral("kind"), kind},
                     {QStringLiteral("class"), QString::fromLatin1(w.metaObject()->className())},
                     {QStringLiteral("name"), w.objectName()},
                     {QStringLiteral("text"), Cut(text)},
                     {QStringLiteral("rect"), Rect(OnScreen(w, local))},
                     {QStringLiteral("enabled"), enabled && w.isEnabled()}};
    if (!w.toolTip().isEmpty())
        item.insert(QStringLiteral("tip"), w.toolTip());
    if (cut || TextCut(w))
        item.insert(QStringLiteral("cut"), true);
    if (const auto* line = qobject_cast<const QLineEdit*>(&w); line && LineScrolls(*line))
        item.insert(QStringLiteral("scrolls"), true);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        if (button->isCheckable())
            item.insert(QStringLiteral("checked"), button->isChecked());
        item.insert(QStringLiteral("icon"), !button->icon().isNull());
    }
    items.append(item);
}

// The item or items of the control itself.
void DescribeItself(const QWidget& w, QJsonArray& items)
{
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        if (!label->text().isEmpty()) {
            AddItem(items, w, QStringLiteral("label"), label->text(), w.rect());
            if (const auto wrapped = WrappedLayout(*label); wrapped && !items.isEmpty()) {
                QJsonObject item = items.last().toObject();
                item.insert(QStringLiteral("lines"), QJsonArray::fromStringList(wrapped->lines));
                item.insert(QStringLiteral("textRect"), Rect(OnScreen(w, wrapped->rect)));
                items.replace(items.size() - 1, item);
            }
        }
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        QString text = button->text();
        if (text.isEmpty())
            if (const auto* tool = qobject_cast<const QToolButton*>(&w); tool && tool->defaultAction())
                text = tool->defaultAction()->text();
        AddItem(items, w, QStringLiteral("button"), text, w.rect());
    } else if (const auto* line = qobject_cast<const QLineEdit*>(&w)) {
        AddItem(items, w, QStringLiteral("field"), line->text(), w.rect());
    } else if (const auto* edit = qobject_cast<const QTextEdit*>(&w)) {
        AddItem(items, w, QStringLiteral("field"), edit->toPlainText(), w.rect());
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&w)) {
        AddItem(items, w, QStringLiteral("field"), plain->toPlainText(), w.rect());
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&w)) {
        AddItem(items, w, QStringLiteral("field"), combo->currentText(), w.rect());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&w)) {
        AddItem(items, w, QStringLiteral("group"), group->title(), w.rect());
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(&w)) {
        for (int i = 0; i < tabs->count(); ++i)
            AddItem(items, w, QStringLiteral("tab"), tabs->tabText(i), tabs->tabRect(i));
    } else if (const auto* menu = qobject_cast<const QMenu*>(&w)) {
        for (QAction* action : menu->actions())
            if (action->isVisible() && !action->isSeparator())
                AddItem(items, w, QStringLiteral("menuitem"), action->text(), menu->actionGeometry(action), false,
                        action->isEnabled());
    } else if (const auto* bar = qobject_cast<const QMenuBar*>(&w)) {
        for (QAction* action : bar->actions())
            if (action->isVisible() && !action->isSeparator() && !bar->actionGeometry(action).isEmpty())
                AddItem(items, w, QStringLiteral("menuitem"), action->text(), bar->actionGeometry(action), false,
                        action->isEnabled());
    } else if (const auto* list = qobject_cast<const QListWidget*>(&w)) {
        // The entries in sight, where they show.
        const QWidget* view = list->viewport();
        for (int i = 0; i < list->count(); ++i) {
            const QRect at = list->visualItemRect(list->item(i));
            if (at.intersects(view->rect()))
                AddItem(items, w, QStringLiteral("listitem"), list->item(i)->text(),
                        at.translated(view->pos()) & list->rect());
        }
    } else if (const auto* rows = qobject_cast<const QListView*>(&w); rows && rows->model()) {
        // A list over a model (the open list of a combo box): the rows in
        // sight, where they show.
        const QWidget* view = rows->viewport();
        const QAbstractItemModel* model = rows->model();
        for (int i = 0; i < model->rowCount(rows->rootIndex()); ++i) {
            const QModelIndex index = model->index(i, rows->modelColumn(), rows->rootIndex());
            const QRect at = rows->visualRect(index);
            if (!rows->isRowHidden(i) && at.intersects(view->rect()))
                AddItem(items, w, QStringLiteral("listitem"), index.data(Qt::DisplayRole).toString(),
                        at.translated(view->pos()) & rows->rect());
        }
    } else if (const auto* table = qobject_cast<const QTableWidget*>(&w)) {
        // The rows in sight, each with its cells' texts apart by tabs, and
        // whether it shows selected.
        const QWidget* view = table->viewport();
        const int first = std::max(0, table->rowAt(0));
        const int last = table->rowAt(view->height() - 1);
        for (int row = first; row < table->rowCount() && (last < 0 || row <= last); ++row) {
            QStringList cells;
            for (int col = 0; col < table->columnCount(); ++col) {
                const QTableWidgetItem* cell = table->item(row, col);
                cells << (cell ? cell->text() : QString());
            }
            const QRect at(0, table->rowViewportPosition(row), view->width(), table->rowHeight(row));
            AddItem(items, w, QStringLiteral("tablerow"), cells.join(QLatin1Char('\t')),
                    (at & view->rect()).translated(view->pos()) & table->rect());
            if (table->selectionModel() && table->selectionModel()->isRowSelected(row, QModelIndex())
                && !items.isEmpty()) {
                QJsonObject item = items.last().toObject();
                item.insert(QStringLiteral("checked"), true);
                items[items.size() - 1] = item;
            }
        }
    } else if (qobject_cast<const QScrollBar*>(&w)) {
        // A scroll bar in sight, without text: where it stands tells which.
        AddItem(items, w, QStringLiteral("scrollbar"), QString(), w.rect());
    } else if (const auto* tree = qobject_cast<const QTreeWidget*>(&w)) {
        // The rows in sight, where they show; a row whose picture and text
        // need more than the part of it in sight is cut.
        const QWidget* view = tree->viewport();
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree), QTreeWidgetItemIterator::NotHidden); *it; ++it) {
            const QModelIndex index = tree->indexFromItem(*it);
            const QRect at = tree->visualRect(index) & view->rect();
            if (at.isEmpty())
                continue;
            AddItem(items, w, QStringLiteral("treeitem"), (*it)->text(0), at.translated(view->pos()) & tree->rect(),
                    TreeRowCut(*tree, index, at));
        }
    } else {
        // The suite's own controls name their text "Caption" or "Text".
        for (const char* property : {"Caption", "Text"}) {
            const QVariant value = w.property(property);
            if (value.typeId() == QMetaType::QString && !value.toString().isEmpty()) {
                AddItem(items, w, QStringLiteral("control"), value.toString(), w.rect());
                break;
            }
        }
    }
}

void Describe(const QWidget& w, QJsonArray& items)
{
    if (!w.isVisible() || w.width() <= 0 || w.height() <= 0)
        return;
    // A container that its children cover whole shows nothing of its own,
    // but its children show.
    if (Showing(w))
        DescribeItself(w, items);
    for (QObject* child : w.children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            Describe(*widget, items);
}

// A window's id in the trace, which the programs a test starts share: the
// process goes with the address, as two processes may place their windows
// at the same address (an allocator without randomness does).
QString WindowId(const QWidget* window)
{
    return QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') + QString::number(quintptr(window), 16);
}

QJsonObject Line(const QWidget& window)
{
    QJsonArray items;
    Describe(window, items);
    // A menu describes its entries itself; a top-level label (a tooltip) too.
    QJsonObject line{{QStringLiteral("id"), WindowId(&window)},
                       {QStringLiteral("title"), window.windowTitle()},
                       {QStringLiteral("class"), QString::fromLatin1(window.metaObject()->className())},
                       {QStringLiteral("name"), window.objectName()},
                       {QStringLiteral("modal"), window.isModal() || window.windowModality() != Qt::NonModal},
                       {QStringLiteral("active"), window.isActiveWindow()},
                       {QStringLiteral("rect"), Rect(window.frameGeometry())},
                       {QStringLiteral("client"), Rect(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()))},
                       {QStringLiteral("items"), items}};
    // A dialog's or tool window's title the window manager cannot write
    // whole.
    const Qt::WindowFlags flags = window.windowFlags();
    const bool framedTool = (flags & Qt::WindowType_Mask) == Qt::Tool && !(flags & Qt::FramelessWindowHint);
    if ((IsFramedDialog(flags) || framedTool) && !window.windowTitle().isEmpty() && window.width() < TitleWidth(window))
        line.insert(QStringLiteral("titleCut"), true);
    return line;
}

// Watches every top-level window of the application and writes its lines.
class Tracer : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit Tracer(const QString& file) : m_file(file)
    {
        m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
        m_flush.setSingleShot(true);
        m_flush.setInterval(0);
        connect(&m_flush, &QTimer::timeout, this, [this] { Flush(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Expose:
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed())
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->windowHandle() == window && top->isVisible())
                        Mark(top);
            break;
        case QEvent::Hide:
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow() && m_last.contains(w)) {
                m_last.remove(w);
                m_dirty.remove(w);
                Write(QJsonObject{{QStringLiteral("event"), QStringLiteral("hide")},
                                  {QStringLiteral("id"), WindowId(w)},
                                  {QStringLiteral("title"), w->windowTitle()}});
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowTitleChange:
        case QEvent::ActivationChange:
            if (auto* w = qobject_cast<QWidget*>(watched))
                if (QWidget* top = w->window(); m_last.contains(top))
                    Mark(top);
            break;
        default: break;
        }
        return false;
    }

    // The window manager frames and places a window through X events that
    // reach no widget (its frame's extents may come after the window shows
    // and is described): a shown window is described again after each.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t window = XCB_WINDOW_NONE;
        switch (event->response_type & ~0x80) {
        case XCB_PROPERTY_NOTIFY: window = reinterpret_cast<const xcb_property_notify_event_t*>(event)->window; break;
        case XCB_REPARENT_NOTIFY: window = reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window; break;
        case XCB_CONFIGURE_NOTIFY: window = reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window; break;
        default: return false;
        }
        for (QWidget* top : QApplication::topLevelWidgets())
            if (m_last.contains(top) && top->internalWinId() == window)
                Mark(top);
        return false;
    }

private:
    void Mark(QWidget* top)
    {
        m_dirty.insert(top, top);
        if (!m_flush.isActive())
            m_flush.start();
    }

    void Flush()
    {
        const auto dirty = m_dirty;
        m_dirty.clear();
        for (const QPointer<QWidget>& w : dirty) {
            if (!w || !w->isVisible())
                continue;
            QJsonObject line = Line(*w);
            const QByteArray state = QJsonDocument(line).toJson(QJsonDocument::Compact);
            auto last = m_last.find(w.data());
            if (last != m_last.end() && last.value() == state)
                continue;
            line.insert(QStringLiteral("event"), last == m_last.end() ? QStringLiteral("show") : QStringLiteral("update"));
            m_last.insert(w.data(), state);
            Write(line);
        }
    }

    void Write(const QJsonObject& line)
    {
        m_file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    }

    QFile m_file;
    QTimer m_flush;
    QHash<QWidget*, QPointer<QWidget>> m_dirty;
    QHash<QWidget*, QByteArray> m_last;
};

bool g_active = false;

} // namespace

void InstallFromEnvironment()
{
    const QString file = qEnvironmentVariable("BREVANO_SCREEN_TRACE");
    if (file.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    auto* tracer = new Tracer(file);
    tracer->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(tracer);
    QCoreApplication::instance()->installNativeEventFilter(tracer);
    g_active = true;
}

bool Active()
{
    return g_active;
}

QString Describe(const QWidget& window)
{
    return QString::fromUtf8(QJsonDocument(Line(window)).toJson(QJsonDocument::Compact));
}

} // namespace platform::screentrace
