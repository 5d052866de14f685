/*
 * Builds the preferences dialog for the graphic editor, the grid, three working options and the
 * hypertext colour. The constructor lays out and connects the controls, Fill puts the current
 * settings in, and the getters read the choices back from the controls. The scroll bars hold the
 * grid steps; their boxes follow each change and are passed through UpdateUpdown when they lose
 * the focus and again on OK. The editor's full path and the colour's number are kept apart from
 * what is shown, since the box holds a shortened path and the swatch only paints.
 */
#include "common/frmAppEnvirom.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"

#include "platform/core/Numbers.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/BgrColor.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/ScrollBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <limits>

namespace common {

namespace {
const int kEditorShown = 25; // characters of the editor's path shown

QLabel* FramePicture(QWidget* frame, const QString& name, QStyle::StandardPixmap icon)
{
    // 480 twips are 32 pixels at 96 dots per inch, the size asked of the icon below.
    auto* picture = platform::MakeControl<QLabel>(frame, name, QString(), 120, 300, 480, 480);
    picture->setPixmap(QApplication::style()->standardIcon(icon).pixmap(32, 32));
    return picture;
}
} // namespace

frmAppEnvirom::frmAppEnvirom(QWidget* parent)
    : DialogForm(parent)
{
    setWindowTitle(QStringLiteral("Preferenze"));
    SetSizeTwips(3765, 5025);
    SetFixedFrame();

    auto* editor = fmeFrame.Adopt(0, Add<QGroupBox>(QString(), QStringLiteral("Editor grafico"), 120, 120, 3525, 1335));
    FramePicture(editor, QStringLiteral("imgFrame(0)"), QStyle::SP_DesktopIcon);
    Add<QLabel>(QStringLiteral("lblGraphEditor"), QStringLiteral("Programma da utilizzare:"), 720, 270, 2685, 255, editor);
    txtGraphEditor = Add<QLineEdit>(QStringLiteral("txtGraphEditor"), QString(), 720, 540, 2685, 285, editor);
    // Read-only because the text is a shortened path; a new one comes in through
    // ChooseGraphEditor, which sets text and "Tag" together.
    txtGraphEditor->setReadOnly(true);
    cmbGraphEditor = Add<QPushButton>(QStringLiteral("cmbGraphEditor"), QStringLiteral("Scegli..."), 2205, 900, 1200, 330, editor);

    auto* grid = fmeFrame.Adopt(1, Add<QGroupBox>(QString(), QStringLiteral("Griglia"), 120, 1560, 3525, 1335));
    FramePicture(grid, QStringLiteral("imgFrame(1)"), QStyle::SP_FileDialogDetailedView);
    Add<QLabel>(QStringLiteral("lblGrid"), QStringLiteral("Passo x:                    y:"), 720, 300, 2685, 255, grid);
    txtGridX = Add<QLineEdit>(QStringLiteral("txtGridX"), QString(), 720, 600, 495, 285, grid);
    // Starts at 720 + 495 = 1215, the right edge of the box, so the two look like one control.
    vsbGridX = AddVScrollBar(QStringLiteral("vsbGridX"), 1215, 600, 240, 285, grid);
    txtGridY = Add<QLineEdit>(QStringLiteral("txtGridY"), QString(), 1935, 600, 495, 285, grid);
    vsbGridY = AddVScrollBar(QStringLiteral("vsbGridY"), 2430, 600, 240, 285, grid);
    chkGrid = Add<QCheckBox>(QStringLiteral("chkGrid"), QStringLiteral("Allinea gli oggetti alla griglia"), 720, 960, 2760, 255, grid);
    for (platform::ScrollBar* bar : {vsbGridX, vsbGridY}) {
        // Counts upwards: the top end is the larger number.
        bar->setMin(100);
        bar->setMax(0);
    }

    auto* work = fmeFrame.Adopt(2, Add<QGroupBox>(QString(), QStringLiteral("Ambiente di lavoro"), 120, 3000, 3525, 1335));
    // Positions count from the frame's corner: 300 here, in a frame at 3000, is 3300 on the form.
    chkShowNavigatorBar = Add<QCheckBox>(QStringLiteral("chkShowNavigatorBar"), QStringLiteral("Pulsantiera in modalità Lettore"), 240, 300, 3165, 255, work);
    chkDoBackup = Add<QCheckBox>(QStringLiteral("chkDoBackup"), QStringLiteral("Crea una copia di backup"), 240, 615, 3165, 255, work);
    chkHtxLinkColor = Add<QCheckBox>(QStringLiteral("chkHtxLinkColor"), QStringLiteral("Colora ipertesti di"), 240, 930, 2055, 255, work);
    lblHtxLinkColor = Add<QLabel>(QStringLiteral("lblHtxLinkColor"), QString(), 2400, 930, 735, 255, work);
    // A label does not normally fill its background; without this the colour that SetSwatch puts
    // in the palette would not show.
    lblHtxLinkColor->setAutoFillBackground(true);
    lblHtxLinkColor->setFrameShape(QFrame::Box);

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 1200, 4500, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 2505, 4500, 1140, 375);
    cmdOk->setDefault(true);
    setCancelButton(cmdCancel);
    dlgColor = new platform::CommonDialog(this);
    dlgColor->setObjectName(QStringLiteral("dlgColor"));

    // clicked comes from the user's clicks and not from setChecked, so Fill does not mark the
    // dialog as modified through these boxes.
    for (QCheckBox* box : {chkGrid, chkShowNavigatorBar, chkDoBackup, chkHtxLinkColor})
        connect(box, &QCheckBox::clicked, this, [this] { MarkModified(); });
    const std::pair<platform::ScrollBar*, QLineEdit*> pairs[] = {{vsbGridX, txtGridX}, {vsbGridY, txtGridY}};
    for (const auto& [bar, box] : pairs) {
        // The copies named in the capture list are needed: bar and box are structured bindings,
        // which C++17 does not let a lambda capture by plain name, and references would dangle
        // after the loop.
        connect(bar, &platform::ScrollBar::Change, this, [this, bar = bar, box = box] {
            box->setText(QString::number(bar->Value()));
            MarkModified();
        });
        SelectTextOnFocus(box);
        OnLostFocus(box, [box = box, bar = bar] { UpdateUpdown(box, bar); });
    }
    OnClick(lblHtxLinkColor, [this] { ChooseColor(); });
    connect(cmbGraphEditor, &QPushButton::clicked, this, [this] { ChooseGraphEditor(); });
    // Enter presses the default button without taking the focus from the box, so the lost-focus
    // handler has not run yet, and the getters read the bars. If either box is refused the dialog
    // stays open; when x is refused, y is not looked at.
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // A number typed just before Enter counts.
        if (!UpdateUpdown(txtGridX, vsbGridX) || !UpdateUpdown(txtGridY, vsbGridY))
            return;
        Utility::DialogClose(this, 1);
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Utility::DialogClose(this, 2); });

    Utility::CenterForm(this);
}

void frmAppEnvirom::Fill(const QString& graphEditor, const QString& gridProp, bool showNavigatorBar,
                         bool doBackup, bool autoHtxLinkColor, quint32 htxLinkColor)
{
    if (!graphEditor.isEmpty())
        txtGraphEditor->setText(Utility::ShortenPath(platform::ShownPath(graphEditor), kEditorShown));
    // GraphEditorPath returns this value, never the shown text, which may have been cut to fit.
    txtGraphEditor->setProperty("Tag", graphEditor);
    // Reads one comma-separated entry of gridProp: 1 is the x step, 2 the y step and 3 the
    // alignment switch. The range is checked before the cast because converting a double too large
    // for int is undefined; without a usable value the entry counts as 0.
    const auto field = [&gridProp](int n) {
        const double value = platform::Val(Utility::GetToken(gridProp, n, QLatin1Char(',')));
        return int(Utility::RoundInRange(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
                       .value_or(0));
    };
    vsbGridX->setValue(field(1));
    vsbGridY->setValue(field(2));
    // Taken from the bar and not from gridProp, so box and bar agree from the start.
    txtGridX->setText(QString::number(vsbGridX->Value()));
    txtGridY->setText(QString::number(vsbGridY->Value()));
    // Only 1 ticks the box; 0, 2 or a missing entry leave it clear.
    chkGrid->setChecked(field(3) == 1);
    chkShowNavigatorBar->setChecked(showNavigatorBar);
    chkDoBackup->setChecked(doBackup);
    chkHtxLinkColor->setChecked(autoHtxLinkColor);
    SetSwatch(htxLinkColor);
    // Must come last: a Change raised while the bars are set above would mark the dialog as
    // modified before the user touched it.
    ClearModified();
}

QString frmAppEnvirom::GraphEditorPath() const
{
    // Empty until Fill or ChooseGraphEditor has set the property.
    return txtGraphEditor->property("Tag").toString();
}

int frmAppEnvirom::GridX() const { return vsbGridX->Value(); }
int frmAppEnvirom::GridY() const { return vsbGridY->Value(); }
bool frmAppEnvirom::GridOn() const { return chkGrid->isChecked(); }
bool frmAppEnvirom::ShowNavigatorBarTicked() const { return chkShowNavigatorBar->isChecked(); }
bool frmAppEnvirom::DoBackupTicked() const { return chkDoBackup->isChecked(); }
bool frmAppEnvirom::HtxLinkColorTicked() const { return chkHtxLinkColor->isChecked(); }

void frmAppEnvirom::SetSwatch(quint32 colour)
{
    // The number is kept beside the palette so that ChooseColor can offer the present colour as
    // its starting point.
    m_htxLinkColor = colour;
    QPalette palette = lblHtxLinkColor->palette();
    palette.setColor(QPalette::Window, platform::ColorFromBgr(colour));
    lblHtxLinkColor->setPalette(palette);
}

void frmAppEnvirom::ChooseColor()
{
    // InputColor works on a copy, so the kept colour and the swatch change only when it returns
    // true.
    quint32 colour = m_htxLinkColor;
    if (InputColor(dlgColor, colour)) {
        SetSwatch(colour);
        MarkModified();
    }
}

void frmAppEnvirom::ChooseGraphEditor()
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    // Programs here rarely end in ".exe": every file is offered too.
    const auto chosen = platform::Prompts().ChooseFile(
        false, QStringLiteral("Scegli il programma da usare come editor grafico"),
        QStringLiteral("Programma (*.exe)|*.exe|Tutti i file (*.*)|*.*|"), QString());
    // A cancelled prompt or a blank name leaves the earlier editor in place and the dialog
    // unmarked.
    if (chosen && !chosen->trimmed().isEmpty()) {
        const QString path = chosen->trimmed();
        txtGraphEditor->setText(Utility::ShortenPath(platform::ShownPath(path), kEditorShown));
        txtGraphEditor->setProperty("Tag", path);
        MarkModified();
    }
    // Reached after a choice and after a cancel alike; a return added above it would leave the
    // hourglass showing.
    platform::SetScreenPointer(platform::MousePointer::Arrow);
}

} // namespace common
