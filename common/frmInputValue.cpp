#include "common/frmInputValue.h"

#include "common/UtilityDialogs.h"

#include "platform/ui/TwipsLayout.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace common {

frmInputValue::frmInputValue(QWidget* parent)
    : DialogForm(parent)
{
    setWindowTitle(QStringLiteral("Richiesta dati"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    SetSizeTwips(3525, 1755);

    lblPrompt = Add<QLabel>(QStringLiteral("lblPrompt"), QString(), 960, 240, 2370, 435);
    lblPrompt->setWordWrap(true);
    txtValue = Add<QLineEdit>(QStringLiteral("txtValue"), QString(), 960, 825, 855, 285);
    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("OK"), 960, 1320, 1140, 360);
    cmdAnnulla = Add<QPushButton>(QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"), 2220, 1320, 1140, 360);
    cmdOk->setDefault(true);
    setCancelButton(cmdAnnulla);

    const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxQuestion, QStyle::SP_DialogYesButton};
    for (int i = 0; i < 2; ++i) {
        auto* picture = imgImage.Adopt(i, Add<QLabel>(QString(), QString(), 120, 180, 480, 480));
        picture->setPixmap(QApplication::style()->standardIcon(icons[i]).pixmap(32, 32));
        picture->hide();
    }

    SelectTextOnFocus(txtValue);
    connect(cmdOk, &QPushButton::clicked, this, [this] { Utility::DialogClose(this, 1); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { Utility::DialogClose(this, 2); });
    Utility::CenterForm(this);
}

void frmInputValue::UseWideLayout()
{
    platform::PlaceTwips(lblPrompt, 960, 240, 3510, 435);
    platform::PlaceTwips(txtValue, 960, 825, 3545, 285);
    platform::PlaceTwips(cmdOk, 2100, 1320, 1140, 360);
    platform::PlaceTwips(cmdAnnulla, 3360, 1320, 1140, 360);
    setWidth(4785);
}

void frmInputValue::ShowPicture(int picture)
{
    if (QLabel* image = imgImage(picture))
        image->show();
    // A password is never shown on the screen.
    txtValue->setEchoMode(picture == 1 ? QLineEdit::Password : QLineEdit::Normal);
}

void frmInputValue::OnActivate()
{
    DialogForm::OnActivate();
    txtValue->setFocus();
    Utility::SelectControlText(txtValue);
}

} // namespace common
