/*
 * Builds the grid properties dialog and carries values between it and a table form's grid. The
 * constructor lays out three pages and a small sample grid, and ties the controls to handlers that
 * restyle the sample, so the user sees a choice before the grid has it. ShowGridProp first loads
 * the grid's sizes, font, colours and styles into the controls and the sample. It then runs the
 * dialog and hands over one function that holds all the writes back to the grid. The font has no
 * control of its own that stores it, so the sample grid is where the chosen font is kept until
 * copy-back.
 */
#include "form/dialogs/frmGridProp.h"

#include "form/dialogs/FormObjectDialogs.h"

#include "common/UtilityDialogs.h"
#include "dbforms/GridLook.h"
#include "dbforms/classMxObjGrid.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxColor.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace form {

namespace {

// List position is the stored value: ShowGridProp passes the grid's style straight to
// setCurrentIndex and writes currentIndex back. The number in the text is one higher, so "3 -
// Altorilievo neretto" stands for style 2. Reordering or inserting entries would change the
// meaning of styles that grids already hold.
const QStringList kTextStyles = {QStringLiteral("1 - Normale"), QStringLiteral("2 - Altorilievo"),
                                 QStringLiteral("3 - Altorilievo neretto"), QStringLiteral("4 - Bassorilievo"),
                                 QStringLiteral("5 - Bassorilievo neretto")};
// Position is the stored value here too: "1 - Senza linee" is 0 and "4 - Bassorilievo" is 3.
const QStringList kCellStyles = {QStringLiteral("1 - Senza linee"), QStringLiteral("2 - Normale"),
                                 QStringLiteral("3 - Altorilievo"), QStringLiteral("4 - Bassorilievo")};

// System colours included.
QColor Colour(qint32 colour)
{
    return platform::fx::ColorFromRef(colour);
}

} // namespace

frmGridProp::frmGridProp(QWidget* parent)
    : ObjectDialog(parent)
{
    setObjectName(QStringLiteral("frmGridProp"));
    setWindowTitle(QStringLiteral("Proprietà - Griglia"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetSizeTwips(8460, 4860);

    tabProp = AddPages(QStringLiteral("tabProp"),
                       {QStringLiteral("Generale "), QStringLiteral("Intestazione "), QStringLiteral("Celle ")}, 120,
                       120, 4860, 4020);
    QWidget* general = Page(tabProp, 0);
    auto* fraSize =
        platform::MakeControl<QGroupBox>(general, QString(), QStringLiteral("Dimensione celle"), 120, 120, 2280, 1560);
    // Makes one captioned row: the edit box is the return value, while the scroll bar comes back
    // through the reference bar, which is bound to a member. The top offset places both the
    // caption and the pair. Each reported change first runs the row's own action on the preview
    // and then Touch.
    const auto number = [this, fraSize](const QString& caption, const QString& name, platform::ScrollBar*& bar,
                                        int top, int lowest, int highest, std::function<void(int)> changed) {
        platform::MakeControl<QLabel>(fraSize, QString(), caption, 150, top + 45, 900, 255);
        return AddNumberPair(name, bar, 1080, top, lowest, highest, 4, fraSize,
                             [this, changed = std::move(changed)](int value) {
            changed(value);
            Touch();
        });
    };
    // The value is in pixels while the preview takes twips, hence the conversion: at 15 twips per
    // pixel, 80 becomes 1200. Zero is passed on as -1 instead of as a width of nothing. The loop
    // sets the columns that exist when the value changes, so a column added to the preview later
    // would not have this width.
    txtWidth = number(QStringLiteral("Base:"), QStringLiteral("Width"), vsbWidth, 285, 0, 500, [this](int value) {
        const int twips = value > 0 ? int(platform::RoundHalfEven(value * platform::ScreenMetrics::TwipsPerPixelX())) : -1;
        for (int col = 0; col < msgPreview->Cols(); ++col)
            msgPreview->setColWidth(col, twips);
    });
    // Works as the width does, but with the vertical scale and over every row, the header
    // included.
    txtHeight = number(QStringLiteral("Altezza:"), QStringLiteral("Height"), vsbHeight, 690, 0, 500, [this](int value) {
        const int twips = value > 0 ? int(platform::RoundHalfEven(value * platform::ScreenMetrics::TwipsPerPixelY())) : -1;
        for (int row = 0; row < msgPreview->Rows(); ++row)
            msgPreview->setRowHeight(row, twips);
    });
    // The bar starts at 1, and qMax repeats that lower limit for the preview, so a line width
    // below 1 does not reach it.
    txtBorderWidth = number(QStringLiteral("Bordo:"), QStringLiteral("BorderWidth"), vsbBorderWidth, 1095, 1, 30,
                            [this](int value) { msgPreview->setGridLineWidth(qMax(1, value)); });

    auto* fraGridColors =
        platform::MakeControl<QGroupBox>(general, QString(), QStringLiteral("Colori griglia"), 2520, 120, 2160, 1560);
    // Makes a caption with a colour swatch 900 twips to its right and returns the swatch label.
    // The apply function passes a newly picked colour on to one part of the preview.
    const auto swatch = [this](QWidget* frame, const QString& caption, const QString& name, int left, int top,
                               std::function<void(const QColor&)> apply) {
        platform::MakeControl<QLabel>(frame, QString(), caption, left, top + 45, 900, 255);
        // The callback needs the label that AddColorField returns only after the callback has been
        // handed over. The shared pointer bridges this: it is captured while still null and filled
        // by the assignment, and the callback keeps it alive after swatch returns. Capturing a
        // plain local by reference would leave it dangling.
        auto made = std::make_shared<QLabel*>(nullptr);
        *made = AddColorField(name, left + 900, top, 900, 315, frame,
                              [made, apply = std::move(apply)] { apply(Colour(LabelColor(*made))); });
        return *made;
    };
    lblBackColorBkg = swatch(fraGridColors, QStringLiteral("Sfondo:"), QStringLiteral("lblBackColorBkg"), 150, 285,
                             [this](const QColor& c) { msgPreview->setBackColorBkg(c); });
    lblGridColor = swatch(fraGridColors, QStringLiteral("Interna:"), QStringLiteral("lblGridColor"), 150, 690,
                          [this](const QColor& c) { msgPreview->setGridColor(c); });
    lblGridColorFixed = swatch(fraGridColors, QStringLiteral("Esterna:"), QStringLiteral("lblGridColorFixed"), 150,
                               1095, [this](const QColor& c) { msgPreview->setGridColorFixed(c); });
    auto* fraOptions =
        platform::MakeControl<QGroupBox>(general, QString(), QStringLiteral("Opzioni"), 120, 1800, 2280, 900);
    cmdFont = platform::MakeControl<QPushButton>(fraOptions, QStringLiteral("cmdFont"), QStringLiteral("Carattere..."),
                                                 150, 330, 1500, 375);

    // Builds the header page and the cell page with the same layout. The suffix completes the
    // object names, and the reference parameters are the members that receive the new controls, so
    // each call must be given the four members of its own page.
    const auto stylePage = [this, swatch](int page, const QString& suffix, QComboBox*& textStyle,
                                          QComboBox*& gridLines, QLabel*& fore, QLabel*& back) {
        QWidget* container = Page(tabProp, page);
        auto* fraText =
            platform::MakeControl<QGroupBox>(container, QString(), QStringLiteral("Stile testo"), 120, 120, 4560, 780);
        textStyle = platform::MakeControl<QComboBox>(fraText, QStringLiteral("cboTextStyle") + suffix, QString(), 150,
                                                     300, 4200, 315);
        // Filling an empty combo box selects its first entry and emits currentIndexChanged. The
        // handlers are connected further down, after both lists are filled, because msgPreview is
        // still null here and they would use it.
        textStyle->addItems(kTextStyles);
        auto* fraCell =
            platform::MakeControl<QGroupBox>(container, QString(), QStringLiteral("Stile cella"), 120, 1020, 4560, 780);
        gridLines = platform::MakeControl<QComboBox>(fraCell, QStringLiteral("cboGridLines") + suffix, QString(), 150,
                                                     300, 4200, 315);
        gridLines->addItems(kCellStyles);
        auto* fraColors =
            platform::MakeControl<QGroupBox>(container, QString(), QStringLiteral("Colori"), 120, 1920, 4560, 780);
        // A suffix means the header page. The handlers below capture this flag by value to choose
        // between the Fixed setters and the plain ones, as the suffix itself is gone when they
        // run.
        const bool fixed = !suffix.isEmpty();
        fore = swatch(fraColors, QStringLiteral("Testo:"), QStringLiteral("lblForeColor") + suffix, 150, 300,
                      [this, fixed](const QColor& c) {
            fixed ? msgPreview->setForeColorFixed(c) : msgPreview->setForeColor(c);
        });
        back = swatch(fraColors, QStringLiteral("Sfondo:"), QStringLiteral("lblBackColor") + suffix, 2400, 300,
                      [this, fixed](const QColor& c) {
            fixed ? msgPreview->setBackColorFixed(c) : msgPreview->setBackColor(c);
        });
        connect(textStyle, &QComboBox::currentIndexChanged, this, [this, fixed](int index) {
            fixed ? msgPreview->setTextStyleFixed(index) : msgPreview->setTextStyle(index);
            msgPreview->Refresh();
            Touch();
        });
        connect(gridLines, &QComboBox::currentIndexChanged, this, [this, fixed](int index) {
            fixed ? msgPreview->setGridLinesFixed(index) : msgPreview->setGridLines(index);
            Touch();
        });
    };
    // The page numbers follow the order of the titles given to AddPages: 1 is "Intestazione", 2 is
    // "Celle". Moving a title means changing the number here as well.
    stylePage(1, QStringLiteral("Fixed"), cboTextStyleFixed, cboGridLinesFixed, lblForeColorFixed, lblBackColorFixed);
    stylePage(2, QString(), cboTextStyle, cboGridLines, lblForeColor, lblBackColor);

    auto* fraPreview = Add<QGroupBox>(QString(), QStringLiteral("Anteprima"), 5100, 120, 3240, 4020);
    // The preview is created after the controls whose handlers use it. Nothing may change those
    // controls through a connected handler before this point.
    msgPreview = platform::MakeControl<platform::FlexGrid>(fraPreview, QStringLiteral("msgPreview"), QString(), 120,
                                                           300, 3000, 3570);
    dbforms::GridLook::Install(*msgPreview);
    msgPreview->setCols(2);
    // Sample rows with a tab between the two columns. The first one holds the headings.
    for (const char* row : {"Colore\tFrutto", "Giallo\tLimone", "Arancia\tArancione", "Verde\tMela",
                            "Rosso\tFragola", "Marrone\tKiwi"})
        msgPreview->AddItem(QString::fromUtf8(row));
    // Turns the headings row into the fixed row, so that the settings of the "Intestazione" page
    // have something to show on, while the five rows below show those of "Celle".
    msgPreview->setFixedRows(1);

    connect(cmdFont, &QPushButton::clicked, this, [this] {
        QFont font = msgPreview->Font();
        // Handed over because InputFont takes a colour along with the font. It is not read
        // afterwards, since text colours are set through the swatches.
        qint32 noColour = -1;
        if (!common::InputFont(dlgCommon, font, noColour))
            return;
        // The preview now holds the chosen font, and ShowGridProp reads it from there. Cancelling
        // the font dialog returns earlier and leaves both the preview and the changed state as
        // they were.
        msgPreview->setFont(font);
        Touch();
    });

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 5880, 4290, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 7200, 4290, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel, {});
    tabProp->setCurrentIndex(0);
    FillDone();
    common::Utility::CenterForm(this);
}

void frmGridProp::OnActivate()
{
    ObjectDialog::OnActivate();
    platform::SetScreenPointer(platform::MousePointer::Default);
}

// Shows the hourglass while the dialog closes. This class puts the default pointer back only in
// OnActivate, when the dialog itself becomes active.
void frmGridProp::OnUnload()
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    ObjectDialog::OnUnload();
}

// ---- the opener -------------------------------------------------------------------

bool FormObjectDialogs::ShowGridProp(dbforms::classMxObjGrid& grid)
{
    QPointer<frmGridProp> form = new frmGridProp;
    // A negative size is shown as 0, the lowest value of the bar. Sizes pass between grid and bar
    // without conversion in both directions; only the preview needs twips.
    form->vsbWidth->setValue(qMax<int>(0, grid.ColWidth()));
    form->vsbHeight->setValue(qMax<int>(0, grid.RowHeight()));
    form->vsbBorderWidth->setValue(grid.BorderWidth());

    // A reference into the font the grid holds, used again at copy-back. It must be read before
    // setFont replaces that font.
    const auto& gridFont = *grid.Font();
    QFont font(gridFont.Name);
    // Qt accepts only point sizes above zero, so a stored size of 0 becomes 1, while 8.25 passes
    // unchanged.
    font.setPointSizeF(qMax(1.0, gridFont.Size));
    font.setBold(gridFont.Bold);
    font.setItalic(gridFont.Italic);
    form->msgPreview->setFont(font);

    // Loads one colour into its swatch and, through apply, into the matching part of the preview,
    // so that both agree before the dialog is shown. System colours have the top bit set and are
    // therefore negative as qint32: 0x8000000F is -2147483633. For these the style sheet is
    // replaced with the resolved colour.
    const auto colour = [](QLabel* label, qint32 value, const std::function<void(const QColor&)>& apply) {
        frmGridProp::setLabelColor(label, value);
        // A system colour shows as the colour it stands for.
        if (value < 0)
            label->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: 1px solid black; }")
                                     .arg(Colour(value).name()));
        apply(Colour(value));
    };
    platform::FlexGrid* preview = form->msgPreview;
    colour(form->lblBackColorBkg, grid.BackColorBkg(), [preview](const QColor& c) { preview->setBackColorBkg(c); });
    colour(form->lblGridColor, grid.GridColor(), [preview](const QColor& c) { preview->setGridColor(c); });
    colour(form->lblGridColorFixed, grid.GridColorFixed(),
           [preview](const QColor& c) { preview->setGridColorFixed(c); });
    colour(form->lblForeColorFixed, grid.ForeColorFixed(),
           [preview](const QColor& c) { preview->setForeColorFixed(c); });
    colour(form->lblBackColorFixed, grid.BackColorFixed(),
           [preview](const QColor& c) { preview->setBackColorFixed(c); });
    colour(form->lblForeColor, grid.ForeColor(), [preview](const QColor& c) { preview->setForeColor(c); });
    colour(form->lblBackColor, grid.BackColor(), [preview](const QColor& c) { preview->setBackColor(c); });
    // The grid's style values serve as list positions. An index that differs from the current one
    // reaches the preview through the handlers connected in the constructor.
    form->cboTextStyleFixed->setCurrentIndex(grid.TextStyleFixed());
    form->cboGridLinesFixed->setCurrentIndex(grid.GridLinesFixed());
    form->cboTextStyle->setCurrentIndex(grid.TextStyle());
    form->cboGridLines->setCurrentIndex(grid.GridLines());

    // The function captures the locals by reference, so it can be used only while ShowGridProp is
    // still running and must not be stored for later.
    return designer::RunAndCopyBack(form, [&] {
        dbforms::GridDialogAccess::SetCellSize(grid, form->vsbWidth->Value(), form->vsbHeight->Value());
        grid.setBorderWidth(form->vsbBorderWidth->Value());
        const QFont chosen = form->msgPreview->Font();
        // Works on a copy of the present font, so whatever GridFont holds besides these four
        // values is kept. The grid gets a new font object, and the old one is not altered in
        // place.
        auto taken = std::make_shared<dbforms::GridFont>(gridFont);
        taken->Name = chosen.family();
        taken->Size = chosen.pointSizeF();
        taken->Bold = chosen.bold();
        taken->Italic = chosen.italic();
        grid.setFont(taken);
        // Swatches of system colours keep them (the setters refuse them).
        const auto take = [](QLabel* label, qint32 before, const std::function<void(qint32)>& set) {
            // Compares the swatch with the grid's present colour and calls the setter only on a
            // difference. An untouched -2147483633 is left alone, while a swatch changed to white
            // writes 16777215.
            const qint32 value = frmGridProp::LabelColor(label);
            if (value != before)
                set(value);
        };
        take(form->lblBackColorBkg, grid.BackColorBkg(), [&](qint32 v) { grid.setBackColorBkg(v); });
        take(form->lblGridColor, grid.GridColor(), [&](qint32 v) { grid.setGridColor(v); });
        take(form->lblGridColorFixed, grid.GridColorFixed(), [&](qint32 v) { grid.setGridColorFixed(v); });
        take(form->lblForeColorFixed, grid.ForeColorFixed(), [&](qint32 v) { grid.setForeColorFixed(v); });
        take(form->lblBackColorFixed, grid.BackColorFixed(), [&](qint32 v) { grid.setBackColorFixed(v); });
        take(form->lblForeColor, grid.ForeColor(), [&](qint32 v) { grid.setForeColor(v); });
        take(form->lblBackColor, grid.BackColor(), [&](qint32 v) { grid.setBackColor(v); });
        // The lists have five and four entries, so the positions fit easily in qint16.
        grid.setTextStyleFixed(qint16(form->cboTextStyleFixed->currentIndex()));
        grid.setGridLinesFixed(qint16(form->cboGridLinesFixed->currentIndex()));
        grid.setTextStyle(qint16(form->cboTextStyle->currentIndex()));
        grid.setGridLines(qint16(form->cboGridLines->currentIndex()));
    });
}

} // namespace form
