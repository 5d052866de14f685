#include "editor/dialogs/frmZoom.h"

#include "editor/dialogs/ModelDialogs.h"

#include "common/UtilityDialogs.h"

#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScrollBar.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>

namespace editor {

frmZoom::frmZoom(QWidget* parent)
    : PropertyDialog(parent)
{
    setObjectName(QStringLiteral("frmZoom"));
    setWindowTitle(QStringLiteral("Zoom"));
    RemoveCloseBox();
    SetSizeTwips(5790, 4425);

    tabZoom = Add<QTabWidget>(QStringLiteral("tabZoom"), QString(), 120, 120, 5550, 3630);
    QWidget* tabs[3];
    const char* const captions[] = {"Generale", "Zoom", "Spostamento"};
    for (int i = 0; i < 3; ++i) {
        tabs[i] = new QWidget;
        tabZoom->addTab(tabs[i], QString::fromUtf8(captions[i]));
    }

    // "Generale".
    auto* fraMode = Add<QGroupBox>(QStringLiteral("fraMode"), QStringLiteral("      Modalità"), 120, 120, 5190, 1695,
                                   tabs[0]);
    auto* picMode = Add<QLabel>(QStringLiteral("picMode"), QString(), 120, 0, 270, 240, fraMode);
    // The picture stands in the blanks that open the frame's title.
    QStyleOptionGroupBox title;
    title.initFrom(fraMode);
    title.text = fraMode->title();
    title.subControls = QStyle::SC_GroupBoxLabel;
    const QRect titleRect =
        fraMode->style()->subControlRect(QStyle::CC_GroupBox, &title, QStyle::SC_GroupBoxLabel, fraMode);
    // No taller than the title, so that it never reaches the frame's border.
    const int side = std::min(16, titleRect.height());
    picMode->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(side, side));
    picMode->setGeometry(titleRect.left(), titleRect.top() + (titleRect.height() - side) / 2, side, side);
    const char* const actions[] = {"Nessuna operazione permessa", "Attiva lo zoom dell'immagine",
                                   "Attiva lo spostamento dell'immagine", "Attiva entrambi"};
    for (int i = 0; i < 4; ++i) {
        optActionMode.Adopt(i, Add<QRadioButton>(QString(), QString::fromUtf8(actions[i]), 180, 300 + i * 330, 4875,
                                                 255, fraMode));
        connect(optActionMode(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                ActionModeChosen(i);
        });
    }
    auto* fraInitial = Add<QGroupBox>(QStringLiteral("fraInitial"), QStringLiteral("Zoom iniziale"), 120, 1935, 5190,
                                      855, tabs[0]);
    chkActive = Add<QCheckBox>(QStringLiteral("chkActive"), QStringLiteral("Zoom iniziale del                    %"),
                               180, 360, 4455, 255, fraInitial);
    // The factor stands in the gap of the check box's caption.
    txtFactor = AddNumber(QStringLiteral("Factor"), fraInitial, 1770, 315, 1, 1000, 5, vsbFactor);
    PlaceInGap(chkActive, QStringLiteral("Zoom iniziale del "), txtFactor, vsbFactor);
    txtFactor->raise();
    vsbFactor->raise();
    connect(chkActive, &QCheckBox::toggled, this, [this] { ActiveClicked(); });

    // "Zoom".
    auto* fraType = Add<QGroupBox>(QStringLiteral("fraType"), QStringLiteral("Tipo di zoom"), 120, 120, 5190, 3000,
                                   tabs[1]);
    const char* const zooms[] = {"Selezione dell'area", "Click del mouse manuale", "Click del mouse automatico",
                                 "Lente di ingrandimento"};
    for (int i = 0; i < 4; ++i) {
        OptZoomMode.Adopt(i, Add<QRadioButton>(QString(), QString::fromUtf8(zooms[i]), 180, 300 + i * 330, 4875, 255,
                                               fraType));
        connect(OptZoomMode(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                ZoomModeChosen(i);
        });
    }
    Add<QLabel>(QStringLiteral("lblGlassesSize"), QStringLiteral("b:                      h:"), 480, 1725, 2700, 255,
                fraType);
    txtWidth = AddNumber(QStringLiteral("Width"), fraType, 780, 1680, 20, 200, 1, vsbWidth);
    txtHeight = AddNumber(QStringLiteral("Height"), fraType, 2100, 1680, 20, 200, 1, vsbHeight);
    Add<QLabel>(QStringLiteral("lblGlassesFactor"), QStringLiteral("Fattore di scala:"), 480, 2220, 1560, 255,
                fraType);
    txtGlassesFactor = AddNumber(QStringLiteral("GlassesFactor"), fraType, 2100, 2175, 10, 1000, 5, vsbGlassesFactor);

    // "Spostamento".
    auto* fraMove = Add<QGroupBox>(QStringLiteral("fraMove"), QStringLiteral("Tipo di spostamento"), 120, 120, 5190,
                                   1695, tabs[2]);
    const char* const moves[] = {"Spostamento manuale", "Spostamento automatico"};
    for (int i = 0; i < 2; ++i) {
        optMoveMode.Adopt(i, Add<QRadioButton>(QString(), QString::fromUtf8(moves[i]), 180, 300 + i * 330, 4875, 255,
                                               fraMove));
        connect(optMoveMode(i), &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                MoveModeChosen();
        });
    }
    Add<QLabel>(QString(), QStringLiteral("Velocità movimento:"), 180, 1110, 1860, 255, fraMove);
    txtMoveStep = AddNumber(QStringLiteral("MoveStep"), fraMove, 2100, 1065, 1, 10, 1, vsbMoveStep);

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 3210, 3900, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 4530, 3900, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);

    // The bars' own handlers: the factor shows at once, the magnifier's
    // values count when their fields are left, the speed at once.
    connect(vsbFactor, &platform::ScrollBar::Change, this, [this] {
        ApplyInitialZoom();
        MarkModified();
    });
    connect(vsbMoveStep, &platform::ScrollBar::Change, this, [this] { MarkModified(); });
    for (QLineEdit* box : {txtWidth, txtHeight, txtGlassesFactor})
        OnLostFocus(box, [this] { MarkModified(); });
    connect(txtMoveStep, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.trimmed().isEmpty())
            CheckNumberBox(txtMoveStep, vsbMoveStep);
    });
    tabZoom->setCurrentIndex(0);
    ClearModified();
    common::Utility::CenterForm(this);
}

void frmZoom::PlaceInGap(QCheckBox* check, const QString& before, QLineEdit* box, QWidget* bar)
{
    // The gap is the caption's run of blanks after before; box and bar take
    // it less a blank on each side, whatever the font.
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    const QRect text = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    const QFontMetrics metrics = check->fontMetrics();
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    const qsizetype blanks = check->text().size() - before.size() - 1; // the caption ends with "%"
    const int left = check->x() + text.left() + metrics.horizontalAdvance(before);
    const int width = qMax(int(blanks) * blank - bar->width(), metrics.horizontalAdvance(QStringLiteral("00000")));
    box->setGeometry(left, box->y(), width, box->height());
    bar->move(left + width, bar->y());
}

QLineEdit* frmZoom::AddNumber(const QString& name, QWidget* frame, int left, int top, int lowest, int highest,
                              int step, platform::ScrollBar*& bar)
{
    auto* box = Add<QLineEdit>(QStringLiteral("txt") + name, QString(), left, top, 720, 315, frame);
    box->setMaxLength(4);
    bar = AddVScrollBar(QStringLiteral("vsb") + name, left + 720, top, 255, 315, frame);
    bar->setMin(highest); // the top end is the largest value
    bar->setMax(lowest);
    bar->setSmallChange(step);
    platform::ScrollBar* scroll = bar;
    connect(scroll, &platform::ScrollBar::Change, this,
            [box, scroll] { box->setText(QString::number(scroll->Value())); });
    box->setText(QString::number(scroll->Value()));
    AddNumberBox(box, [box, scroll] { return CheckNumberBox(box, scroll); });
    return box;
}

int frmZoom::Checked(const platform::ControlArray<QRadioButton>& options)
{
    for (int i = 0; i < 4; ++i)
        if (options.IsLoaded(i) && options(i)->isChecked())
            return i;
    return 0;
}

void frmZoom::ActionModeChosen(int mode)
{
    tabZoom->setTabEnabled(1, mode == 1 || mode == 3);
    tabZoom->setTabEnabled(2, mode == 2 || mode == 3);
    const int zoom = Checked(OptZoomMode);
    if ((mode == 1 && (zoom == 1 || zoom == 2)) || mode == 2 || mode == 3)
        chkActive->setChecked(true);
    MarkModified();
}

void frmZoom::ZoomModeChosen(int mode)
{
    if (mode == 1 || mode == 2)
        chkActive->setChecked(true);
    for (QWidget* control : std::initializer_list<QWidget*>{txtWidth, vsbWidth, txtHeight, vsbHeight,
                                                            txtGlassesFactor, vsbGlassesFactor})
        control->setEnabled(mode == 3);
    MarkModified();
}

void frmZoom::MoveModeChosen()
{
    if (Checked(optActionMode) == 2)
        chkActive->setChecked(true);
    MarkModified();
}

void frmZoom::ActiveClicked()
{
    const int action = Checked(optActionMode);
    const int zoom = Checked(OptZoomMode);
    if (!chkActive->isChecked() && action == 1 && (zoom == 1 || zoom == 2)) {
        platform::MsgBox(QStringLiteral("Per attivare lo zoom con il mouse è necessario impostare uno zoom iniziale"),
                         platform::MsgIcon::Information);
        chkActive->setChecked(true);
    } else if (!chkActive->isChecked() && (action == 2 || action == 3)) {
        platform::MsgBox(QStringLiteral("Per attivare lo spostamento è necessario impostare uno zoom iniziale"),
                         platform::MsgIcon::Information);
        chkActive->setChecked(true);
    }
    txtFactor->setEnabled(chkActive->isChecked());
    vsbFactor->setEnabled(chkActive->isChecked());
    ApplyInitialZoom();
    MarkModified();
}

void frmZoom::ApplyInitialZoom()
{
    if (!isVisible() || !m_WinImage)
        return;
    if (chkActive->isChecked()) {
        m_WinImage->setProperty("ZoomActive", true);
        m_WinImage->setProperty("ZoomFactor", vsbFactor->Value());
    } else {
        m_WinImage->setProperty("ZoomActive", false);
    }
}

bool ModelDialogs::ShowZoom(model::ZoomDialog& dialog)
{
    QPointer<frmZoom> form = new frmZoom;
    form->setWinImage(dialog.WinImage);
    form->optActionMode(qBound(0, dialog.optActionMode, 3))->setChecked(true);
    form->optMoveMode(qBound(0, dialog.optMoveMode, 1))->setChecked(true);
    form->OptZoomMode(qBound(0, dialog.OptZoomMode, 3))->setChecked(true);
    form->chkActive->setChecked(dialog.chkActive);
    // A factor of 0 stands for none: the bar starts at 1.
    form->vsbFactor->setValue(dialog.vsbFactor);
    form->vsbHeight->setValue(dialog.vsbHeight);
    form->vsbWidth->setValue(dialog.vsbWidth);
    form->vsbGlassesFactor->setValue(dialog.vsbGlassesFactor);
    form->vsbMoveStep->setValue(dialog.vsbMoveStep);
    // The enabling of the factor follows the box even where filling did not click it.
    form->txtFactor->setEnabled(form->chkActive->isChecked());
    form->vsbFactor->setEnabled(form->chkActive->isChecked());
    platform::RunModal(form);
    if (!form)
        return false;
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed) {
        dialog.optActionMode = frmZoom::Checked(form->optActionMode);
        dialog.optMoveMode = frmZoom::Checked(form->optMoveMode);
        dialog.OptZoomMode = frmZoom::Checked(form->OptZoomMode);
        dialog.vsbFactor = form->vsbFactor->Value();
        dialog.vsbHeight = form->vsbHeight->Value();
        dialog.vsbWidth = form->vsbWidth->Value();
        dialog.vsbGlassesFactor = form->vsbGlassesFactor->Value();
        dialog.vsbMoveStep = form->vsbMoveStep->Value();
        dialog.chkActive = form->chkActive->isChecked();
    }
    form->Unload();
    return confirmed;
}

} // namespace editor
