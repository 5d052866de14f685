/*
 * Builds the preview, the colour swatches and the spinners that a derived dialog places on its
 * form, and keeps linked controls in step. A swatch carries its own state in two dynamic
 * properties, "Color" for what it shows and "Tag" for its base colour index, so no member mirrors
 * it. AddPreview has to run before OnWholePreview, which works on the atxPreview created there.
 */
#include "text/PreviewDialog.h"

#include "common/UtilityDialogs.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/TextAttributes.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"
#include "text/frmColor16.h"

#include "controls/MxPanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>

using platform::richtext::ATX32;

namespace text {

PreviewDialog::PreviewDialog(QWidget* parent)
    : common::DialogForm(parent)
{
}

void PreviewDialog::AddPreview(int left, int top, int width, int height, QWidget* container)
{
    fraPreview = Add<QGroupBox>(QStringLiteral("fraPreview"), QStringLiteral("Anteprima"), left, top, width, height,
                                container);
    // The sizes nest, in twips: a frame 3000 wide gets a panel of 2760 and a preview of 2700,
    // which leaves 120 at each side of the panel and 30 round the preview.
    mxpPreview = Add<mx3d::MxPanel>(QStringLiteral("mxpPreview"), QString(), 120, 240, width - 240, height - 360,
                                    fraPreview);
    mxpPreview->setCaption(QString());
    atxPreview = new ATX32(mxpPreview);
    atxPreview->setObjectName(QStringLiteral("atxPreview"));
    atxPreview->setBorderStyle(0);
    atxPreview->setScrollBarHorz(1);
    atxPreview->setScrollBarVert(1);
    atxPreview->setFocusPolicy(Qt::NoFocus);
    // The panel's frame stays visible round the preview.
    platform::PlaceTwips(atxPreview, 30, 30, width - 300, height - 420);
}

QLabel* PreviewDialog::AddSwatch(const QString& name, int left, int top, int width, int height, QWidget* container)
{
    auto* swatch = Add<QLabel>(name, QString(), left, top, width, height, container);
    swatch->setFrameShape(QFrame::Panel);
    swatch->setFrameShadow(QFrame::Sunken);
    swatch->setAutoFillBackground(true);
    return swatch;
}

int PreviewDialog::SwatchIndex(const QLabel* swatch) { return swatch->property("Tag").toInt(); }

// Leaves the Tag alone: after a free colour SwatchIndex still answers the index set before, or 0
// when none was.
void PreviewDialog::PaintSwatch(QLabel* swatch, quint32 bgr)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, platform::richtext::ColorFromBgr(bgr));
    swatch->setPalette(palette);
    swatch->setProperty("Color", bgr);
}

void PreviewDialog::SetSwatchIndex(QLabel* swatch, int index)
{
    // Keeps the lookup below inside indices 0 to 15: 20 becomes 15, -1 becomes 0.
    index = std::clamp(index, 0, 15);
    PaintSwatch(swatch, platform::richtext::BaseColors()[std::size_t(index)]);
    swatch->setProperty("Tag", index);
}

quint32 PreviewDialog::SwatchColor(const QLabel* swatch) { return swatch->property("Color").toUInt(); }

void PreviewDialog::BindSpinner(QLineEdit* box, platform::ScrollBar* spinner, int highest, int step,
                                const std::function<void()>& changed)
{
    // Upwards for larger values: the top end is the highest.
    spinner->setMin(highest);
    spinner->setMax(0);
    spinner->setSmallChange(step);
    spinner->setLargeChange(step);
    // Filled by hand, because Change is connected only on the next line.
    box->setText(QString::number(spinner->Value()));
    connect(spinner, &platform::ScrollBar::Change, this, [box, spinner, changed] {
        box->setText(QString::number(spinner->Value()));
        if (changed)
            changed();
    });
    SelectTextOnFocus(box);
    OnLostFocus(box, [box, spinner] { common::UpdateUpdown(box, spinner); });
}

void PreviewDialog::OnWholePreview(const std::function<void()>& work)
{
    atxPreview->setSelStart(0);
    atxPreview->SetProperty(90, 32000);
    atxPreview->SetProperty(89, 32000);
    work();
    atxPreview->setSelStart(0);
}

bool PreviewDialog::PickBaseColor(QLabel* swatch)
{
    // The QPointer turns null if the picker is destroyed while it runs; that counts as no choice.
    QPointer<frmColor16> picker = new frmColor16(this);
    picker->setTag(QString::number(SwatchIndex(swatch)));
    platform::RunModal(picker);
    if (!picker)
        return false;
    // The Tag carries the index in and the answer out. It is read before Unload, after which the
    // picker is not touched; "16", one past the last index, means nothing was chosen.
    const QString tag = picker->Tag();
    picker->Unload();
    if (tag == QLatin1String("16"))
        return false;
    SetSwatchIndex(swatch, tag.toInt());
    return true;
}

} // namespace text
