/*
 * Builds the line properties dialog and carries its settings from a shape object to the controls
 * and back. ShowLineProp fills a new dialog from the line, and UpdatePreview then redraws the
 * sample from the scroll bars, option buttons and colour labels, which hold the whole state. The
 * object itself is written only in the function handed to RunAndCopyBack. Thickness is shown in
 * pixels but stored in twips as the shorter side of the line, so orientation and thickness are
 * both worked out from width and height.
 */
#include "show/dialogs/frmLineProp.h"

#include "show/dialogs/ShowSlideDialogs.h"

#include "common/UtilityDialogs.h"
#include "model/classMxObjShape.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScrollBar.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace show::dialogs {

frmLineProp::frmLineProp(QWidget* parent)
    : ObjectDialog(parent)
{
    setObjectName(QStringLiteral("frmLineProp"));
    setWindowTitle(QStringLiteral("Proprietà - Linea"));
    SetSizeTwips(5775, 3360);

    auto* panel = Add<QFrame>(QStringLiteral("MxPanel"), QString(), 0, 0, 5775, 2790);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    // UpdatePreview reads controls that are created further down, so this may run only after the
    // constructor has made them all.
    const auto update = [this](int) {
        UpdatePreview();
        MarkModified();
    };

    auto* fraOrientation = Add<QGroupBox>(QStringLiteral("fraOrientation"), QStringLiteral("Orientamento"), 120,
                                          120, 2655, 1275, panel);
    optOrientation[0] = Add<QRadioButton>(QStringLiteral("optOrientation(0)"), QStringLiteral("Orizzontale"), 150,
                                          390, 2355, 255, fraOrientation);
    optOrientation[1] = Add<QRadioButton>(QStringLiteral("optOrientation(1)"), QStringLiteral("Verticale"), 150, 780,
                                          2355, 255, fraOrientation);
    for (QRadioButton* option : optOrientation)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // A change of choice toggles two buttons, one off and one on. Acting on the one that
            // goes on gives a single redraw.
            if (!on)
                return;
            UpdatePreview();
            MarkModified();
        });

    fraPreview = Add<QGroupBox>(QStringLiteral("fraPreview"), QStringLiteral("Anteprima"), 2895, 120, 2760, 1275,
                                panel);
    // No position is given here, because UpdatePreview works out place and size each time.
    fxsPreview = new platform::fx::FxShape(fraPreview);
    fxsPreview->setObjectName(QStringLiteral("fxsPreview"));
    fxsPreview->setBackStyle(1);

    auto* fraLine = Add<QGroupBox>(QStringLiteral("fraLine"), QStringLiteral("Linea"), 120, 1515, 2655, 1155, panel);
    Add<QLabel>(QString(), QStringLiteral("Spessore:"), 150, 345, 1035, 255, fraLine);
    txtThickness = AddNumberPair(QStringLiteral("Thickness"), vsbThickness, 1200, 300, 0, 30, 3, fraLine, update);
    // The number is changed through the bar, and the code that copies back reads the bar, not this
    // text.
    txtThickness->setReadOnly(true);
    Add<QLabel>(QString(), QStringLiteral("Colore:"), 150, 750, 1035, 255, fraLine);
    lblBackColor = AddColorField(QStringLiteral("lblBackColor"), 1200, 705, 975, 315, fraLine,
                                 [this] { UpdatePreview(); });

    auto* fraBorder = Add<QGroupBox>(QStringLiteral("fraBorder"), QStringLiteral("Contorno"), 2895, 1515, 2760, 1155,
                                     panel);
    Add<QLabel>(QString(), QStringLiteral("Spessore:"), 150, 345, 1035, 255, fraBorder);
    txtBorderWidth = AddNumberPair(QStringLiteral("BorderWidth"), vsbBorderWidth, 1200, 300, 0, 300, 3, fraBorder,
                                   update);
    txtBorderWidth->setReadOnly(true);
    Add<QLabel>(QString(), QStringLiteral("Colore:"), 150, 750, 1035, 255, fraBorder);
    lblBorderColor = AddColorField(QStringLiteral("lblBorderColor"), 1200, 705, 975, 315, fraBorder,
                                   [this] { UpdatePreview(); });

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 3195, 2880, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 4515, 2880, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);
    common::Utility::CenterForm(this);
}

// Lock and UnLock bracket the changes, and Refresh follows once they are all in place.
void frmLineProp::UpdatePreview()
{
    platform::fx::FxShape& p = *fxsPreview;
    p.Lock();
    p.setBorderColor(LabelColor(lblBorderColor));
    p.setBorderWidth(vsbBorderWidth->Value());
    // A width of 0 also switches the border style to 0, so no contour is left on the sample.
    p.setBorderStyle(vsbBorderWidth->Value() != 0 ? 1 : 0);
    p.setBackColor(LabelColor(lblBackColor));
    // One pixel is added so that the sample still shows at thickness 0; a value of 3 gives 4
    // pixels. The value copied back to the line does not include this extra pixel.
    const int thick = (vsbThickness->Value() + 1) * platform::ScreenMetrics::TwipsPerPixelX();
    const int frameWidth = fraPreview->width() * platform::ScreenMetrics::kTwipsPerPixel;
    const int frameHeight = fraPreview->height() * platform::ScreenMetrics::kTwipsPerPixel;
    const bool vertical = optOrientation[1]->isChecked();
    const int width = vertical ? thick : 915;
    const int height = vertical ? 615 : thick;
    // Half of the space left over goes before the sample. In a frame 2760 twips wide a horizontal
    // sample of 915 starts at (2760 - 915) / 2 = 922.
    p.Move((frameWidth - width) / 2, (frameHeight - height) / 2, width, height);
    p.UnLock();
    p.Refresh();
}

void frmLineProp::OnActivate()
{
    ObjectDialog::OnActivate();
    UpdatePreview();
}

bool ShowSlideDialogs::ShowLineProp(model::classMxObjShape& line)
{
    using platform::ScreenMetrics;
    QPointer<frmLineProp> form = new frmLineProp;
    editor::PropertyDialog::setLabelColor(form->lblBackColor, line.BackColor());
    editor::PropertyDialog::setLabelColor(form->lblBorderColor, line.BorderColor());
    // On these bars Min is the upper end, so this raises the limit for a wide contour. It comes
    // before setValue so that the value lies within the range.
    form->vsbBorderWidth->setMin(qMax(300, int(line.BorderWidth())));
    form->vsbBorderWidth->setValue(line.BorderWidth());
    // The shorter side is the thickness. A shape with equal sides counts as horizontal.
    const bool vertical = line.Width() < line.Height();
    // The division keeps whole pixels only: at 15 twips a pixel, a side of 50 twips reads as 3 and
    // is written back as 45.
    const int thickness = vertical ? line.Width() / ScreenMetrics::TwipsPerPixelX()
                                   : line.Height() / ScreenMetrics::TwipsPerPixelY();
    // A line made thicker on the surface keeps its thickness.
    form->vsbThickness->setMin(qMax(30, thickness));
    form->vsbThickness->setValue(thickness);
    form->optOrientation[vertical ? 1 : 0]->setChecked(true);
    form->UpdatePreview();

    return designer::RunAndCopyBack(form, [&] {
        line.setBackColor(editor::PropertyDialog::LabelColor(form->lblBackColor));
        line.setBorderColor(editor::PropertyDialog::LabelColor(form->lblBorderColor));
        line.setBorderWidth(form->vsbBorderWidth->Value());
        // The longer side is taken before either side is written, so a change of orientation turns
        // the line and keeps its length. At 15 twips a pixel, a line of 3000 by 45 set to vertical
        // becomes 45 by 3000.
        const int length = line.Width() > line.Height() ? line.Width() : line.Height();
        const double pixels = form->vsbThickness->Value();
        if (form->optOrientation[1]->isChecked()) {
            line.setWidth(int(platform::RoundHalfEven(pixels * ScreenMetrics::TwipsPerPixelX())));
            line.setHeight(length);
        } else {
            line.setWidth(length);
            line.setHeight(int(platform::RoundHalfEven(pixels * ScreenMetrics::TwipsPerPixelY())));
        }
    });
}

} // namespace show::dialogs
