/*
 * Builds a hidden strip of 44 by 22 pixels with two flat tool buttons, the add button at x 0 and
 * the delete button at x 22. The buttons do nothing by themselves: they are public members, and
 * the form viewer that creates the panel connects their clicks.
 */
#include "dbforms/ImageButtonPanel.h"

#include <QStyle>
#include <QToolButton>

namespace dbforms {

namespace {

constexpr int kButtonPixels = 22;

QToolButton* PictureButton(QWidget* panel, const QString& name, const QString& tip, QStyle::StandardPixmap icon,
                           int left)
{
    // The panel is the button's parent and so deletes it.
    auto* button = new QToolButton(panel);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setIcon(panel->style()->standardIcon(icon));
    button->setAutoRaise(true);
    button->setGeometry(left, 0, kButtonPixels, kButtonPixels);
    return button;
}

} // namespace

ImageButtonPanel::ImageButtonPanel(QWidget* parent)
    : QFrame(parent)
    , cmdAddImage(PictureButton(this, QStringLiteral("cmdAddImage"), QStringLiteral("Inserisci immagine"),
                                QStyle::SP_DialogOpenButton, 0))
    , cmdDelImage(PictureButton(this, QStringLiteral("cmdDelImage"), QStringLiteral("Cancella immagine"),
                                QStyle::SP_TrashIcon, kButtonPixels))
{
    setObjectName(QStringLiteral("picImageButtons"));
    setFrameShape(QFrame::NoFrame);
    resize(2 * kButtonPixels, kButtonPixels);
    hide();
}

} // namespace dbforms
