/*
 * Builds a picker of sixteen colour swatches that talks to its caller through the form's Tag. A
 * click on a swatch frames it and writes its index there at once, so OK only has to hide the form.
 * Cancel first overwrites the Tag with 16, one past the last index. On activation the incoming Tag
 * is read back to frame the starting colour.
 */
#include "text/frmColor16.h"

#include "common/UtilityDialogs.h"
#include "platform/richtext/TextAttributes.h"
#include "platform/ui/TwipsLayout.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace text {

frmColor16::frmColor16(QWidget* parent)
    : common::DialogForm(parent)
{
    setObjectName(QStringLiteral("frmColor16"));
    setWindowTitle(QStringLiteral("Colore"));
    // A fixed window without control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetSizeTwips(2625, 2820);
    Frame1 = Add<QGroupBox>(QStringLiteral("Frame1"), QString(), 60, 0, 2505, 2040);
    Label1 = Add<QLabel>(QStringLiteral("Label1"), QStringLiteral("Colori di base:"), 285, 240, 1815, 255, Frame1);
    ColSel = Add<QFrame>(QStringLiteral("ColSel"), QString(), 0, 0, 0, 0, Frame1);
    ColSel->setFrameShape(QFrame::Box);
    ColSel->setLineWidth(2);
    ColSel->hide();
    for (int i = 0; i < 16; ++i) {
        const QRect r = SwatchTwips(i);
        auto* swatch = Add<QLabel>(QString(), QString(), r.x(), r.y(), r.width(), r.height(), Frame1);
        swatch->setFrameShape(QFrame::Panel);
        swatch->setFrameShadow(QFrame::Sunken);
        swatch->setAutoFillBackground(true);
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window,
                         platform::richtext::ColorFromBgr(platform::richtext::BaseColors()[std::size_t(i)]));
        swatch->setPalette(palette);
        lblColor.Adopt(i, swatch);
        // The index is captured by value because the loop variable is gone by the time of a click.
        OnClick(swatch, [this, i] {
            MoveSelection(i);
            setTag(QString::number(i));
        });
    }
    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 120, 2220, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 1365, 2220, 1140, 375);
    cmdOk->setDefault(true);
    setCancelButton(cmdCancel);
    connect(cmdOk, &QPushButton::clicked, this, [this] { hide(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        setTag(QStringLiteral("16"));
        hide();
    });
    common::Utility::CenterForm(this);
}

QRect frmColor16::SwatchTwips(int index)
{
    // Columns come from the remainder and rows from the quotient: index 6 gives column 2 and row
    // 1, so x 1245 and y 885.
    static constexpr int kColumns[] = {285, 765, 1245, 1725};
    static constexpr int kRows[] = {525, 885, 1245, 1605};
    return QRect(kColumns[index % 4], kRows[(index / 4) % 4], 375, 255);
}

void frmColor16::OnActivate()
{
    common::DialogForm::OnActivate();
    bool ok = false;
    // An empty or non-numeric Tag leaves ok false, and then no swatch is framed.
    const int index = Tag().toInt(&ok);
    // Index 0 starts without the frame.
    if (ok && index > 0 && index < 16)
        MoveSelection(index);
}

void frmColor16::MoveSelection(int index)
{
    // Swatch and frame are both children of Frame1, so the geometry carries over unconverted.
    // Lowering the frame keeps it behind the swatches, which stay visible and clickable.
    const QRect swatch = lblColor(index)->geometry();
    ColSel->setGeometry(swatch.adjusted(-3, -3, 3, 3));
    ColSel->show();
    ColSel->lower();
}

} // namespace text
