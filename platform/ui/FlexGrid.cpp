/*
 * Shows a grid of text over a QTableWidget, with the optional title row drawn by the table's
 * horizontal header. The grid keeps its own counts, title texts and current cell, and a grid row
 * is the table's row plus m_fixedRows. Moves made by the program reach the table late, through a
 * queued call or just before the next key, click or change of rows; moves made by the user come
 * back through the table's signal, and m_syncing tells the two apart. Colours and lines are
 * gathered into one style sheet, held back while Redraw is off.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/core/Error.h"
#include "platform/core/ScreenMetrics.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <algorithm>
#include <optional>
#include <tuple>

namespace platform {

namespace {

constexpr int kInvalidPropertyValue = 380;

int ToPixels(int twips)
{
    return ScreenMetrics::TwipsToPixels(twips);
}

// The values are bits and add up: left and right together give 3. The mouse signals pass the one
// button that changed, so they get 1, 2, 4 or, for another button, 0.
int VbButton(Qt::MouseButtons buttons)
{
    return ((buttons & Qt::LeftButton) ? 1 : 0) | ((buttons & Qt::RightButton) ? 2 : 0)
           | ((buttons & Qt::MiddleButton) ? 4 : 0);
}

int VbShift(Qt::KeyboardModifiers modifiers)
{
    return ((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0)
           | ((modifiers & Qt::AltModifier) ? 4 : 0);
}

QString Css(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

[[noreturn]] void InvalidValue(const char* member)
{
    throw Error(kInvalidPropertyValue, QStringLiteral("Valore della proprietà non valido"),
                QString::fromLatin1(member));
}

// A scroll bar that paints again only when what it shows changes: a step of
// a long grid moves the value by a row, which moves the handle by a pixel
// only now and then. It draws its whole rectangle, so it is opaque.
class RowScrollBar : public QScrollBar
{
public:
    explicit RowScrollBar(Qt::Orientation orientation)
        : QScrollBar(orientation)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    bool event(QEvent* event) override
    {
        // The base class handles the event first, because the polish done there is what clears the
        // attribute; setting it before the call would be undone.
        const bool done = QScrollBar::event(event);
        // A style sheet's polish takes the attribute away.
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange || event->type() == QEvent::Show)
            setAttribute(Qt::WA_OpaquePaintEvent);
        return done;
    }

    void sliderChange(SliderChange change) override
    {
        // Only the repaint is skipped. The slider emits valueChanged on its own after this call,
        // so the table still scrolls. Changes of range or step go on to the base class, since they
        // can alter the handle's size.
        if (change == SliderValueChange && m_painted && *m_painted == Look())
            return;
        QScrollBar::sliderChange(change);
    }

    void paintEvent(QPaintEvent* event) override
    {
        // Noted at the paint and not at the change of value, so that the next comparison is with
        // what is really on the screen, even when several changes were merged into one paint.
        m_painted = Look();
        QScrollBar::paintEvent(event);
    }

private:
    // What the value changes of the look: the handle's place, and the
    // arrows that are off at either end.
    std::tuple<QRect, bool, bool> Look() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
                value() == minimum(), value() == maximum()};
    }

    // Empty until the first paint, so that earlier changes all pass to the base class.
    std::optional<std::tuple<QRect, bool, bool>> m_painted;
};

} // namespace

FlexGrid::FlexGrid(QWidget* parent)
    : QWidget(parent)
    , m_table(new QTableWidget(this))
    , m_BackColorBkg(128, 128, 128)
    , m_GridColor(192, 192, 192)
    , m_GridColorFixed(0, 0, 0)
    , m_ForeColor(0, 0, 0)
    , m_ForeColorFixed(0, 0, 0)
    , m_BackColor(255, 255, 255)
    , m_BackColorFixed(212, 208, 200)
    , m_Font(QStringLiteral("Arial"))
{
    m_Font.setPointSizeF(8);
    m_table->setObjectName(QStringLiteral("table"));
    m_table->setVerticalScrollBar(new RowScrollBar(Qt::Vertical));
    m_table->setHorizontalScrollBar(new RowScrollBar(Qt::Horizontal));
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->hide();
    m_table->horizontalHeader()->setSectionsClickable(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    // Needs the table's model and header in place, and must be done again for each header put in
    // later, as setTitleRow does.
    KeepTitlesApart();
    // Any size set is kept, however small.
    m_table->horizontalHeader()->setMinimumSectionSize(0);
    m_table->verticalHeader()->setMinimumSectionSize(0);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setWordWrap(false);
    // Keys arrive at the table itself and mouse events at its viewport, so both are watched.
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);
    // Fires for the user's moves and for the grid's own alike; TakeCurrentCell drops the latter
    // while m_syncing is set.
    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { TakeCurrentCell(row, col); });
    connect(m_table, &QTableWidget::cellClicked, this, [this](int, int) { emit Click(); });
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int, int) { emit DblClick(); });
    ApplyLook();
}

int FlexGrid::Left() const { return m_Left; }
// Each of these setters changes one value and hands the other three to Move as they were.
void FlexGrid::setLeft(int twips) { Move(twips, m_top, m_Width, m_Height); }
int FlexGrid::top() const { return m_top; }
void FlexGrid::setTop(int twips) { Move(m_Left, twips, m_Width, m_Height); }
int FlexGrid::Width() const { return m_Width; }
void FlexGrid::setWidth(int twips) { Move(m_Left, m_top, twips, m_Height); }
int FlexGrid::Height() const { return m_Height; }
void FlexGrid::setHeight(int twips) { Move(m_Left, m_top, m_Width, twips); }

void FlexGrid::Move(int left, int top, int width, int height)
{
    // The twips are stored as given and turned into pixels only for the widget, so reading a place
    // back returns the value set, without rounding. A negative width or height becomes 0.
    m_Left = left;
    m_top = top;
    m_Width = std::max(0, width);
    m_Height = std::max(0, height);
    ApplyGeometry();
}

void FlexGrid::ApplyGeometry()
{
    setGeometry(ToPixels(m_Left), ToPixels(m_top), ToPixels(m_Width), ToPixels(m_Height));
}

void FlexGrid::resizeEvent(QResizeEvent*)
{
    m_table->setGeometry(rect());
}

// --- rows and cells -----------------------------------------------------

void FlexGrid::Clear()
{
    ApplyCurrentCell();
    for (QString& title : m_titles)
        title.clear();
    ShowTitles();
    m_table->clearContents();
}

void FlexGrid::setRows(int rows)
{
    ApplyCurrentCell();
    if (rows < 0)
        InvalidValue("Rows");
    // Within the allowed values this happens only when Rows becomes 0 with a title row: the title
    // row goes too, which keeps m_fixedRows no larger than m_rows.
    if (rows < m_fixedRows) {
        m_fixedRows = 0;
        ShowTitles();
    }
    // Stored before the table shrinks, because removing rows can move the table's current cell and
    // raise RowColChange from inside setRowCount; a listener then already reads the new Rows.
    m_rows = rows;
    m_table->setRowCount(rows - m_fixedRows);
    // From 5 rows to 3 with Row at 4, Row becomes 2; with no rows left it becomes -1, which the
    // table shows as no current cell.
    if (m_row >= m_rows) {
        m_row = m_rows - 1;
        SyncCurrentCell();
    }
}

void FlexGrid::setCols(int cols)
{
    ApplyCurrentCell();
    if (cols < 0)
        InvalidValue("Cols");
    m_cols = cols;
    m_table->setColumnCount(cols);
    // Grows or cuts the titles to exactly one for each column. Other code relies on this:
    // setTextMatrix indexes m_titles after checking the column against m_cols only.
    while (m_titles.size() < cols)
        m_titles.append(QString());
    m_titles = m_titles.mid(0, cols);
    ShowTitles();
    if (m_col >= cols)
        m_col = cols - 1;
}

void FlexGrid::setFixedRows(int rows)
{
    ApplyCurrentCell();
    if (rows < 0 || rows > 1 || rows > m_rows)
        InvalidValue("FixedRows");
    if (rows == m_fixedRows)
        return;
    // Taking a row out of the table or putting one in may move its current cell; m_syncing keeps
    // that from being taken as a move by the user. The former value is put back, not false, so
    // that nested uses work.
    const bool syncing = m_syncing;
    m_syncing = true;
    if (rows == 1) {
        // The first row becomes the title row above the others.
        m_titles = RowTexts(0);
        m_table->removeRow(0);
    } else {
        // The title goes back to being the table's first row, and its texts are written there
        // before they are cleared from m_titles.
        m_table->insertRow(0);
        SetRowTexts(0, m_titles);
        for (QString& title : m_titles)
            title.clear();
    }
    // Rows and Row keep their values, as the title counts as a row: with 5 rows, fixing one leaves
    // 4 in the table. The table's numbers do shift by one, so the current cell has to be applied
    // again below.
    m_fixedRows = rows;
    ShowTitles();
    m_syncing = syncing;
    SyncCurrentCell();
}

void FlexGrid::AddItem(const QString& text, int index)
{
    ApplyCurrentCell();
    // An index equal to Rows is allowed and means the end, as -1 does; anything beyond raises the
    // error before the grid is changed.
    if (index < -1 || index > m_rows)
        InvalidValue("AddItem");
    const QStringList texts = text.split(QLatin1Char('\t'));
    const bool syncing = m_syncing;
    m_syncing = true;
    if (index < 0)
        index = m_rows;
    // Only index 0 of a grid with a title row gets here.
    if (index < m_fixedRows) {
        // A new title row: the old one becomes the first row below it.
        m_table->insertRow(0);
        SetRowTexts(0, m_titles);
        m_titles = texts.mid(0, m_cols);
        while (m_titles.size() < m_cols)
            m_titles.append(QString());
        ShowTitles();
    } else {
        // With one fixed row and 4 rows in all, adding at the end gives index 4 and table row 3,
        // just past the table's last row.
        const int tableRow = TableRow(index);
        m_table->insertRow(tableRow);
        SetRowTexts(tableRow, texts);
    }
    ++m_rows;
    m_syncing = syncing;
}

void FlexGrid::AddRows(const QList<QStringList>& rows)
{
    ApplyCurrentCell();
    if (rows.isEmpty())
        return;
    const bool syncing = m_syncing;
    m_syncing = true;
    // One change of the row count, not one a row; and one change of the
    // cells for the table to show, not one a cell (each costs the table a
    // look at what it shows).
    const int first = m_table->rowCount();
    // These are rows of the table, not of the grid: first does not count the title row.
    m_table->setRowCount(first + int(rows.size()));
    QAbstractItemModel* cells = m_table->model();
    {
        // The blocker lives only inside these braces. It must be gone before dataChanged is
        // emitted below, or the table would never learn of the new texts.
        const QSignalBlocker quiet(cells);
        for (qsizetype i = 0; i < rows.size(); ++i)
            SetRowTexts(first + int(i), rows[i]);
    }
    // One signal covers the whole block: 2 rows added after 3 report table rows 3 to 4. Without
    // columns there is no last cell to name, so nothing is sent.
    if (m_cols > 0)
        emit cells->dataChanged(cells->index(first, 0), cells->index(first + int(rows.size()) - 1, m_cols - 1));
    m_rows += int(rows.size());
    m_syncing = syncing;
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        InvalidValue("TextMatrix");
    if (row < m_fixedRows)
        return m_titles.value(col);
    // A cell that was never given a text has no item and reads as an empty string.
    const QTableWidgetItem* item = m_table->item(TableRow(row), col);
    return item ? item->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        InvalidValue("TextMatrix");
    if (row < m_fixedRows) {
        m_titles[col] = text;
        ShowTitles();
        return;
    }
    // The table takes over the new item and deletes the one it replaces, so a pointer to the old
    // item must not be kept.
    m_table->setItem(TableRow(row), col, new QTableWidgetItem(text));
}

void FlexGrid::SetRowTexts(int tableRow, const QStringList& texts)
{
    // Texts beyond the last column are dropped, and columns beyond the last text stay empty.
    const int count = std::min<int>(m_cols, int(texts.size()));
    for (int col = 0; col < count; ++col) {
        // Empty texts are skipped to save an item for each, which is right only for a row that has
        // just been inserted: in a used row the old text would stay. The callers pass only new
        // rows.
        if (!texts[col].isEmpty())
            m_table->setItem(tableRow, col, new QTableWidgetItem(texts[col]));
    }
}

QStringList FlexGrid::RowTexts(int tableRow) const
{
    QStringList texts;
    for (int col = 0; col < m_cols; ++col) {
        const QTableWidgetItem* item = m_table->item(tableRow, col);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

void FlexGrid::ShowTitles()
{
    QHeaderView* header = m_table->horizontalHeader();
    // Reads m_fixedRows, so callers change that field first and call this afterwards.
    if (m_fixedRows == 0) {
        header->hide();
        return;
    }
    m_table->setHorizontalHeaderLabels(m_titles);
    header->setVisible(true);
    // The height is set again at every showing; m_titleHeight starts at -1, which lets the title
    // row take the default height of the rows.
    header->setFixedHeight(m_titleHeight > 0 ? m_titleHeight : m_table->verticalHeader()->defaultSectionSize());
}

void FlexGrid::setTitleRow(QHeaderView* header)
{
    // The table deletes the header it had and gives the new one its own selection, so the separate
    // selection has to be made again.
    m_table->setHorizontalHeader(header);
    KeepTitlesApart();
}

// The title row shows no selection: with a selection of its own, a move of
// the current row leaves it unpainted.
void FlexGrid::KeepTitlesApart()
{
    QHeaderView* header = m_table->horizontalHeader();
    // The selection belongs to the header and goes with it when another header takes its place. It
    // has to be over the table's own model, the one the header shows.
    header->setSelectionModel(new QItemSelectionModel(m_table->model(), header));
}

// --- the current cell -----------------------------------------------------

void FlexGrid::setRow(int row)
{
    if (row < 0 || row >= m_rows)
        InvalidValue("Row");
    // A grid that had no current column takes the first one, as the table needs both numbers to
    // have a current cell.
    if (m_col < 0 && m_cols > 0)
        m_col = 0;
    const bool changed = row != m_row;
    m_row = row;
    // Called even when the row is the same, so that a table which lost its current cell gets it
    // back. RowColChange goes out at once, before the table has followed; a listener that asks for
    // Table gets it up to date.
    SyncCurrentCell();
    if (changed)
        emit RowColChange();
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= m_cols)
        InvalidValue("Col");
    const bool changed = col != m_col;
    m_col = col;
    SyncCurrentCell();
    if (changed)
        emit RowColChange();
}

void FlexGrid::SyncCurrentCell()
{
    // Two flags, because the table may catch up before the queued call runs: m_syncPending says
    // that it lags behind, m_syncPosted that a call is on its way. Setting Row to 1, 2 and 3 in a
    // row queues one call, which selects row 3 only.
    m_syncPending = true;
    if (m_syncPosted)
        return;
    m_syncPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that a move made while the cell is applied can queue a call of its
            // own. If the cell was applied in the meantime, the next line finds nothing to do.
            m_syncPosted = false;
            ApplyCurrentCell();
        },
        Qt::QueuedConnection);
}

void FlexGrid::ApplyCurrentCell() const
{
    if (!m_syncPending)
        return;
    // Cleared before the table is touched, so that a call coming back in from the table's signals
    // returns at once.
    m_syncPending = false;
    const bool syncing = m_syncing;
    m_syncing = true;
    // With one fixed row, Row 3 is table row 2. Row 0, the title, gives -1 and leaves the table
    // without a current cell, while Row itself stays 0.
    const int tableRow = TableRow(m_row);
    if (tableRow >= 0 && tableRow < m_table->rowCount() && m_col >= 0)
        m_table->setCurrentCell(tableRow, m_col);
    else
        m_table->setCurrentCell(-1, -1);
    m_syncing = syncing;
}

void FlexGrid::TakeCurrentCell(int tableRow, int col)
{
    // A negative row means that the table has lost its current cell, as when its rows are removed;
    // Row is kept then, and setRows brings it into range where needed.
    if (m_syncing || tableRow < 0)
        return;
    const int row = tableRow + m_fixedRows;
    const bool changed = row != m_row || col != m_col;
    m_row = row;
    m_col = col;
    if (changed)
        emit RowColChange();
}

// --- sizes ------------------------------------------------------------------

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= m_cols)
        InvalidValue("ColWidth");
    // Goes through whole pixels, so the value read may differ a little from the one set.
    return ScreenMetrics::PixelsToTwips(m_table->columnWidth(col));
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= m_cols || twips < -1)
        InvalidValue("ColWidth");
    // -1 asks for the header's default width; 0 is a real width and makes the column vanish from
    // view.
    const int pixels = twips < 0 ? m_table->horizontalHeader()->defaultSectionSize() : ToPixels(twips);
    m_table->setColumnWidth(col, pixels);
}

int FlexGrid::DefaultColWidth() const
{
    return ScreenMetrics::PixelsToTwips(m_table->horizontalHeader()->defaultSectionSize());
}

int FlexGrid::DefaultRowHeight() const
{
    return ScreenMetrics::PixelsToTwips(m_table->verticalHeader()->defaultSectionSize());
}

int FlexGrid::RowHeight(int row) const
{
    if (row < 0 || row >= m_rows)
        InvalidValue("RowHeight");
    if (row < m_fixedRows)
        return ScreenMetrics::PixelsToTwips(m_table->horizontalHeader()->height());
    return ScreenMetrics::PixelsToTwips(m_table->rowHeight(TableRow(row)));
}

void FlexGrid::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= m_rows || twips < -1)
        InvalidValue("RowHeight");
    const int pixels = twips < 0 ? m_table->verticalHeader()->defaultSectionSize() : ToPixels(twips);
    if (row < m_fixedRows) {
        // Kept as well as set, because ShowTitles fixes the height again whenever a title changes
        // and would otherwise return to the default.
        m_titleHeight = pixels;
        m_table->horizontalHeader()->setFixedHeight(pixels);
        return;
    }
    m_table->setRowHeight(TableRow(row), pixels);
}

// --- look ------------------------------------------------------------------

void FlexGrid::setGridLineWidth(int pixels)
{
    if (pixels < 1)
        InvalidValue("GridLineWidth");
    // Acts on the border of the title sections only; the lines between the cells are drawn by the
    // table and take no width from here.
    m_GridLineWidth = pixels;
    ApplyLook();
}

// Each of these setters builds the whole look again, so a caller with several to set does better
// to turn Redraw off around them.
void FlexGrid::setBackColorBkg(const QColor& colour) { m_BackColorBkg = colour; ApplyLook(); }
void FlexGrid::setGridColor(const QColor& colour) { m_GridColor = colour; ApplyLook(); }
void FlexGrid::setGridColorFixed(const QColor& colour) { m_GridColorFixed = colour; ApplyLook(); }
void FlexGrid::setForeColor(const QColor& colour) { m_ForeColor = colour; ApplyLook(); }
void FlexGrid::setForeColorFixed(const QColor& colour) { m_ForeColorFixed = colour; ApplyLook(); }
void FlexGrid::setBackColor(const QColor& colour) { m_BackColor = colour; ApplyLook(); }
void FlexGrid::setBackColorFixed(const QColor& colour) { m_BackColorFixed = colour; ApplyLook(); }
void FlexGrid::setGridLines(int kind) { m_GridLines = kind; ApplyLook(); }
void FlexGrid::setGridLinesFixed(int kind) { m_GridLinesFixed = kind; ApplyLook(); }

void FlexGrid::setFont(const QFont& font)
{
    m_Font = font;
    m_table->setFont(font);
    m_table->horizontalHeader()->setFont(font);
}

void FlexGrid::setScrollBars(int bars)
{
    if (bars < 0 || bars > 3)
        InvalidValue("ScrollBars");
    m_ScrollBars = bars;
    // Bit 1 stands for the horizontal bar and bit 2 for the vertical: 2 shows only the vertical
    // one, and only when the rows do not fit.
    m_table->setHorizontalScrollBarPolicy((bars & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy((bars & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::setRedraw(bool redraw)
{
    m_Redraw = redraw;
    m_table->setUpdatesEnabled(redraw);
    if (!redraw)
        return;
    // m_Redraw is already true here, so ApplyLook does its work; called before that it would only
    // mark the look as pending again.
    if (m_lookPending)
        ApplyLook();
    m_table->viewport()->update();
}

void FlexGrid::Refresh()
{
    if (m_Redraw)
        m_table->viewport()->update();
}

// Each style sheet set styles the table and all its parts again, the
// dearest step of a form's showing: while the grid does not redraw (a form
// sets its colours and lines one by one) the look waits for the redraw, and
// a sheet the table has already is not set again.
void FlexGrid::ApplyLook()
{
    if (!m_Redraw) {
        m_lookPending = true;
        return;
    }
    // Cleared here, since whatever was held back is covered: the sheet is built from the current
    // fields, not from a list of changes.
    m_lookPending = false;
    m_table->setShowGrid(m_GridLines != 0);
    // A width of 1 and black give "1px solid #000000". Any kind of line other than 0 is drawn
    // solid.
    const QString fixedBorder = m_GridLinesFixed == 0
                                    ? QStringLiteral("none")
                                    : QStringLiteral("%1px solid %2").arg(m_GridLineWidth).arg(Css(m_GridColorFixed));
    // The area behind the cells and the cells have separate colours, %1 and %4. The selected row
    // takes its colours from the palette and not from the grid's fields.
    const QString sheet = QStringLiteral("QTableView { background-color: %1; gridline-color: %2; color: %3; }"
                                         " QTableView::item { background-color: %4; }"
                                         " QTableView::item:selected { background-color: palette(highlight);"
                                         " color: palette(highlighted-text); }"
                                         " QHeaderView::section { background-color: %5; color: %6; border: %7; }")
                              .arg(Css(m_BackColorBkg), Css(m_GridColor), Css(m_ForeColor), Css(m_BackColor),
                                   Css(m_BackColorFixed), Css(m_ForeColorFixed), fixedBorder);
    if (m_table->styleSheet() != sheet)
        m_table->setStyleSheet(sheet);
    // Called even when the sheet was the same, as the viewport's palette may have changed apart
    // from it.
    FillViewport();
}

// The style sheet draws the area behind the cells, which leaves the table
// looking transparent: each scroll or change of the current row would paint
// again whatever lies under the grid. Filled with the same colour, the
// table is known to be opaque and scrolls by moving what it shows.
void FlexGrid::FillViewport()
{
    QWidget* viewport = m_table->viewport();
    QPalette palette = viewport->palette();
    // This runs at every look and at every polish of the viewport, so the palette is set only when
    // it differs.
    if (!viewport->autoFillBackground() || palette.color(QPalette::Base) != m_BackColorBkg) {
        palette.setColor(QPalette::Base, m_BackColorBkg);
        viewport->setPalette(palette);
        viewport->setAutoFillBackground(true);
    }
    // So are the scroll bars' places.
    for (QScrollBar* bar : {m_table->horizontalScrollBar(), m_table->verticalScrollBar()})
        if (bar->parentWidget() && bar->parentWidget() != m_table)
            bar->parentWidget()->setAutoFillBackground(true);
}

// --- mouse and keys -------------------------------------------------------------

bool FlexGrid::TakesInput(QEvent::Type type)
{
    // Moves of the mouse are left out, so a pending move of Row is still put off while the pointer
    // only passes over the grid.
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A key or a click acts on the current cell the table shows: a move of
    // Row not yet applied (or a refill that left the table without one)
    // would have it start from a row the grid has left.
    if ((watched == m_table || watched == m_table->viewport()) && TakesInput(event->type()))
        ApplyCurrentCell();
    // Polishing can reset the palette and the fill of the viewport, so they are checked again
    // here.
    if (watched == m_table->viewport() && (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange))
        FillViewport();
    if (watched == m_table->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Measured from the grid's corner and not the viewport's, so the height of a visible title
        // row is part of y. Rounding to whole pixels comes before the change to twips.
        const QPointF at = m_table->viewport()->mapTo(this, mouse->position().toPoint());
        const double x = at.x() * ScreenMetrics::kTwipsPerPixel;
        const double y = at.y() * ScreenMetrics::kTwipsPerPixel;
        // Sent before the table handles the press: a listener of MouseDown still reads the old
        // Row, and RowColChange follows when the table moves its current cell.
        if (event->type() == QEvent::MouseButtonPress)
            emit MouseDown(VbButton(mouse->button()), VbShift(mouse->modifiers()), x, y);
        else
            emit MouseUp(VbButton(mouse->button()), VbShift(mouse->modifiers()), x, y);
    }
    // The filter does not swallow the event, so the table goes on to select, scroll and report
    // clicks as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
