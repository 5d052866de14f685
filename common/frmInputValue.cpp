/*
 * Asks for a single value, with a picture that tells an ordinary question from a password. The
 * caller picks the layout first, then sets the prompt and the picture, and reads txtValue after
 * the dialog closes with 1 for OK or 2 for Annulla. The height follows the prompt: it is fitted
 * when the prompt is set and again as the dialog shows, and the second pass changes nothing if the
 * first was enough.
 */
#include "common/frmInputValue.h"

#include "common/UtilityDialogs.h"

#include "platform/core/ScreenMetrics.h"
#include "platform/ui/TwipsLayout.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace common {

namespace {

// The picture of password questions: a key of our own, 32 pixels square.
QPixmap KeyPicture()
{
    QPixmap key(32, 32);
    key.fill(Qt::transparent);
    QPainter p(&key);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor gold(212, 160, 23);
    const QColor edge(120, 84, 8);
    p.setPen(QPen(edge, 1.5));
    p.setBrush(gold);
    // The shaft with its two teeth, then the bow with its hole.
    p.drawRect(QRectF(13, 13.5, 17, 5));
    p.drawRect(QRectF(22, 18.5, 3, 5));
    p.drawRect(QRectF(27, 18.5, 3, 7));
    p.drawEllipse(QRectF(2, 7, 16, 16));
    p.setBrush(Qt::transparent);
    // Painting with a transparent brush alone would leave the gold as it was. Clear mode erases
    // the pixels instead, which makes a real hole in the bow.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawEllipse(QRectF(6.5, 12.5, 5, 5));
    return key;
}

} // namespace

frmInputValue::frmInputValue(QWidget* parent)
    : DialogForm(parent)
{
    setWindowTitle(QStringLiteral("Richiesta dati"));
    SetSizeTwips(3525, 1755);
    SetFixedFrame();

    lblPrompt = Add<QLabel>(QStringLiteral("lblPrompt"), QString(), 960, 240, 2370, 435);
    lblPrompt->setWordWrap(true);
    txtValue = Add<QLineEdit>(QStringLiteral("txtValue"), QString(), 960, 825, 855, 285);
    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("OK"), 960, 1320, 1140, 360);
    cmdAnnulla = Add<QPushButton>(QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"), 2220, 1320, 1140, 360);
    cmdOk->setDefault(true);
    setCancelButton(cmdAnnulla);

    // Picture 0 for ordinary questions, 1 (a key) for passwords.
    const QPixmap pictures[] = {QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32),
                                KeyPicture()};
    // Both pictures lie on the same spot and start hidden; ShowPicture reveals the one whose index
    // it is given.
    for (int i = 0; i < 2; ++i) {
        auto* picture = imgImage.Adopt(i, Add<QLabel>(QString(), QString(), 120, 180, 480, 480));
        picture->setPixmap(pictures[i]);
        picture->hide();
    }

    SelectTextOnFocus(txtValue);
    connect(cmdOk, &QPushButton::clicked, this, [this] { Utility::DialogClose(this, 1); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { Utility::DialogClose(this, 2); });
    Utility::CenterForm(this);
}

void frmInputValue::UseWideLayout()
{
    // These are absolute places for a prompt of normal height. Called after the prompt was fitted,
    // they would undo the taller label and the moved controls while the dialog kept its added
    // height.
    platform::PlaceTwips(lblPrompt, 960, 240, 3510, 435);
    platform::PlaceTwips(txtValue, 960, 825, 3545, 285);
    platform::PlaceTwips(cmdOk, 2100, 1320, 1140, 360);
    platform::PlaceTwips(cmdAnnulla, 3360, 1320, 1140, 360);
    setWidth(4785);
}

void frmInputValue::SetPrompt(const QString& prompt)
{
    lblPrompt->setText(prompt);
    FitPrompt();
}

void frmInputValue::showEvent(QShowEvent* event)
{
    // Fitting before the base class handles the event gives the dialog its final height first,
    // also when the text was set directly on the label.
    FitPrompt();
    DialogForm::showEvent(event);
}

void frmInputValue::FitPrompt()
{
    // The label's wrapped height at its width, against the height it has.
    const int needed = lblPrompt->heightForWidth(lblPrompt->width());
    // Zero or less means the text already fits, so the label never shrinks. After one fit the
    // difference is 0, which makes repeated calls harmless.
    const int extra = needed - lblPrompt->height();
    if (extra <= 0)
        return;
    lblPrompt->resize(lblPrompt->width(), needed);
    for (QWidget* below : {static_cast<QWidget*>(txtValue), static_cast<QWidget*>(cmdOk),
                           static_cast<QWidget*>(cmdAnnulla)})
        below->move(below->x(), below->y() + extra);
    // The label and the controls are moved in pixels, but the dialog's height is kept in twips: at
    // 96 dpi, 20 extra pixels add 300 twips.
    setHeight(Height() + platform::ScreenMetrics::PixelsToTwips(extra));
}

void frmInputValue::ShowPicture(int picture)
{
    // If the array gives no label for the index, no picture appears, but the echo mode below is
    // still set.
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
