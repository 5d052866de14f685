/*
 * Runs the dialog for a picture's rotation, mirroring and transparent colour, with a live preview.
 * A change of rotation or mirroring is noted in m_rotation, m_flipped or m_reversed, turned into
 * the preview's settings by ApplyTurns and shown by ReloadPreview. The transparent colour is kept
 * in fxiPreview itself, where ShowImageProp reads it for storing. UpdatePointer switches colour
 * picking on and off, and the mouse handlers go by the pointer it has set.
 */
#include "show/dialogs/frmImageProp.h"

#include "show/dialogs/ShowSlideDialogs.h"

#include "common/UtilityDialogs.h"
#include "model/classMxObjImage.h"
#include "platform/core/Error.h"
#include "platform/fx/FxPicture.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>

namespace show::dialogs {

frmImageProp::frmImageProp(QWidget* parent)
    : ObjectDialog(parent)
{
    setObjectName(QStringLiteral("frmImageProp"));
    setWindowTitle(QStringLiteral("Proprietà - Immagine"));
    SetSizeTwips(6615, 4170);

    tabProperties = AddPages(QStringLiteral("tabProperties"),
                             {QStringLiteral("Immagine"), QStringLiteral("Trasparenza")}, 120, 120, 3615, 3420);
    QWidget* picture = Page(tabProperties, 0);
    auto* fraRotation = Add<QGroupBox>(QStringLiteral("fraRotation"), QStringLiteral("Rotazione"), 120, 120, 3255,
                                       1155, picture);
    const QStringList turns = {QStringLiteral("0 gradi"), QStringLiteral("90 gradi"), QStringLiteral("180 gradi"),
                               QStringLiteral("270 gradi")};
    // The index is the number of quarter turns: 3 is 270 degrees, placed in the second column of
    // the second row.
    for (int i = 0; i < 4; ++i) {
        optRotation[size_t(i)] = Add<QRadioButton>(QStringLiteral("optRotation(%1)").arg(i), turns[i],
                                                   150 + (i % 2) * 1575, 345 + (i / 2) * 420, 1455, 255, fraRotation);
        // The option being left fires too, with on false, and is ignored. An option that already
        // matches m_rotation needs no reload and is no change.
        connect(optRotation[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || m_rotation == i)
                return;
            m_rotation = i;
            ApplyTurns();
            ReloadPreview();
            MarkModified();
        });
    }
    auto* fraFlip = Add<QGroupBox>(QStringLiteral("fraFlip"), QStringLiteral("Capovolgi"), 120, 1395, 3255, 1035,
                                   picture);
    chkFlipHoriz = Add<QCheckBox>(QStringLiteral("chkFlipHoriz"), QStringLiteral("Orizzontalmente"), 150, 345, 2955,
                                  255, fraFlip);
    chkFlipVert = Add<QCheckBox>(QStringLiteral("chkFlipVert"), QStringLiteral("Verticalmente"), 150, 675, 2955, 255,
                                 fraFlip);
    connect(chkFlipHoriz, &QCheckBox::toggled, this, [this](bool on) {
        if (m_flipped == on)
            return;
        m_flipped = on;
        ApplyTurns();
        ReloadPreview();
        MarkModified();
    });
    connect(chkFlipVert, &QCheckBox::toggled, this, [this](bool on) {
        if (m_reversed == on)
            return;
        m_reversed = on;
        ApplyTurns();
        ReloadPreview();
        MarkModified();
    });

    QWidget* transparency = Page(tabProperties, 1);
    auto* fraTransparent = Add<QGroupBox>(QStringLiteral("fraTransparent"), QStringLiteral("Trasparenza"), 120, 120,
                                          3255, 675, transparency);
    chkTransparent = Add<QCheckBox>(QStringLiteral("chkTransparent"), QStringLiteral(" Effetto abilitato"), 150, 300,
                                    2955, 255, fraTransparent);
    // The pointer is updated before the early return, because it depends on the box even when the
    // preview already has the same setting.
    connect(chkTransparent, &QCheckBox::toggled, this, [this](bool on) {
        UpdatePointer();
        if (fxiPreview->Transparent() == on)
            return;
        fxiPreview->setTransparent(on);
        ReloadPreview();
        MarkModified();
    });
    auto* fraColour = Add<QGroupBox>(QStringLiteral("fraColour"), QStringLiteral("Colore trasparente"), 120, 870,
                                     3255, 675, transparency);
    Add<QLabel>(QString(), QStringLiteral("Colore:"), 150, 345, 1035, 255, fraColour);
    lblTransparentColor = AddColorField(QStringLiteral("lblTransparentColor"), 1200, 300, 975, 255, fraColour, [this] {
        fxiPreview->setTransparentColor(LabelColor(lblTransparentColor));
        ReloadPreview();
    });
    auto* fraNote = Add<QGroupBox>(QStringLiteral("fraNote"), QStringLiteral("Nota"), 120, 1620, 3255, 1155,
                                   transparency);
    auto* icon = Add<QLabel>(QStringLiteral("imgInfo"), QString(), 150, 300, 480, 480, fraNote);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
    auto* note = Add<QLabel>(QStringLiteral("lblNote"),
                             QStringLiteral("E' possibile scegliere il colore trasparente anche facendo clic "
                                            "sull'immagine di anteprima."),
                             690, 240, 2475, 855, fraNote);
    note->setWordWrap(true);
    connect(tabProperties, &QTabWidget::currentChanged, this, [this] { UpdatePointer(); });

    auto* panel = Add<QFrame>(QStringLiteral("MxPanel"), QString(), 3855, 120, 2640, 3420);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // The handlers connected above use fxiPreview, so nothing before this line may toggle a box or
    // change the page.
    fxiPreview = new platform::fx::FxPicture(panel);
    fxiPreview->setObjectName(QStringLiteral("fxiPreview"));
    fxiPreview->Move(60, 60, 2520, 3300);
    fxiPreview->setAutosize(4);
    fxiPreview->setMouseIcon(PickPointer());
    // While picking, the label follows the colour under the pointer without a click. Passing the
    // colour on to the preview is left to MouseUp.
    connect(fxiPreview, &platform::fx::FxControl::MouseMove, this, [this] {
        if (fxiPreview->MousePointer() != 99 || fxiPreview->MouseColor() == -1)
            return; // no picture under the pointer: the colour stays
        setLabelColor(lblTransparentColor, fxiPreview->MouseColor());
    });
    // Takes the colour from the label, where the last MouseMove put it, so a release off the
    // picture uses the last colour shown.
    connect(fxiPreview, &platform::fx::FxControl::MouseUp, this, [this] {
        if (fxiPreview->MousePointer() != 99)
            return;
        fxiPreview->setTransparentColor(LabelColor(lblTransparentColor));
        fxiPreview->Refresh();
        MarkModified();
    });

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 3855, 3675, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 5355, 3675, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);
    common::Utility::CenterForm(this);
}

QImage frmImageProp::PickPointer()
{
    // A cross of two colours, visible on light and dark pictures alike.
    QImage pointer(17, 17, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before the lines are drawn.
    pointer.fill(Qt::transparent);
    QPainter painter(&pointer);
    painter.setPen(Qt::white);
    painter.drawLine(8, 0, 8, 16);
    painter.drawLine(0, 8, 16, 8);
    painter.setPen(Qt::black);
    painter.drawLine(7, 0, 7, 6);
    painter.drawLine(7, 10, 7, 16);
    painter.drawLine(0, 7, 6, 7);
    painter.drawLine(10, 7, 16, 7);
    return pointer;
}

// A half turn equals mirroring both ways, so it inverts both mirror settings, and the odd quarter
// comes from setRotated. With rotation 3, m_flipped on and m_reversed off, half is true: the
// preview gets Flipped false, Reversed true and Rotated true.
void frmImageProp::ApplyTurns()
{
    // One quarter turn is the control's own; two mirror both ways.
    const bool half = m_rotation >= 2;
    fxiPreview->Lock();
    fxiPreview->setFlipped(m_flipped != half);
    fxiPreview->setReversed(m_reversed != half);
    fxiPreview->setRotated(m_rotation % 2 == 1);
    fxiPreview->UnLock();
}

// Pointer 99 doubles as the sign that picking is on, which both mouse handlers test. It needs the
// transparency page in front and the effect enabled.
void frmImageProp::UpdatePointer()
{
    const bool picking = tabProperties->currentIndex() == 1 && chkTransparent->isChecked();
    fxiPreview->setMousePointer(picking ? 99 : 0);
}

// Setting the name to empty and back makes the control take the file again. The name must be saved
// first, because emptying loses it. A platform::Error is shown and goes no further, so UnLock and
// Refresh still run.
void frmImageProp::ReloadPreview()
{
    platform::fx::FxPicture& p = *fxiPreview;
    p.Lock();
    const QString file = p.PictureFile();
    try {
        p.setPictureFile(QString());
        p.setPictureFile(file);
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Errore nella visualizzazione dell'anteprima. Errore ")
                             + QString::number(error.number()) + QStringLiteral(" (") + error.description()
                             + QStringLiteral(")."),
                         platform::MsgIcon::Critical);
    }
    p.UnLock();
    p.Refresh();
}

void frmImageProp::OnActivate()
{
    ObjectDialog::OnActivate();
    AfterPendingEvents([this] { fxiPreview->Refresh(); });
}

bool ShowSlideDialogs::ShowImageProp(model::classMxObjImage& object)
{
    QPointer<frmImageProp> form = new frmImageProp;
    platform::fx::FxPicture& preview = *form->fxiPreview;
    // Loaded before the boxes are set, because their handlers call ReloadPreview, which takes the
    // file name from the preview.
    designer::LoadPreviewPicture(preview, object.FileName());
    // The object's colour stays in the preview while the effect is off.
    preview.setTransparentColor(object.TransparentColor());
    editor::PropertyDialog::setLabelColor(form->lblTransparentColor, object.TransparentColor());
    form->chkTransparent->setChecked(object.Transparent());
    form->chkFlipHoriz->setChecked(object.ShowFlipped());
    form->chkFlipVert->setChecked(object.ShowReversed());
    // Brings any stored number into 0 to 3. In C++ the remainder keeps the sign, so -1 stays -1,
    // gets 4 added and ends as 3; 5 gives 1.
    const int turns = ((object.ShowRotated() % 4) + 4) % 4;
    form->optRotation[size_t(turns)]->setChecked(true);

    return designer::RunAndCopyBack(form, [&] {
        object.setTransparent(form->chkTransparent->isChecked());
        object.setShowFlipped(form->chkFlipHoriz->isChecked());
        object.setShowReversed(form->chkFlipVert->isChecked());
        // Read from the preview, not from the label, which MouseMove changes while the pointer
        // merely passes over the picture.
        object.setTransparentColor(preview.TransparentColor());
        const int before = object.ShowRotated();
        object.setShowRotated(qint16(form->Rotation()));
        // An odd number of quarter turns between old and new swaps the sides: from 0 to 1 an
        // object of 300 by 200 becomes 200 by 300, while from 1 to 3 it keeps its size. Testing
        // against 0 also covers negative differences, whose remainder is -1.
        if ((before - form->Rotation()) % 2 != 0) {
            const int width = object.Width();
            object.setWidth(object.Height());
            object.setHeight(width);
        }
    });
}

} // namespace show::dialogs
