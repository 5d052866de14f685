/*
 * Builds a dialog of six exclusive radio buttons, five of them beside a flag painted in code
 * rather than loaded from a file. A button's index is the language code throughout: the
 * constructor lays the buttons out by it, TickOption sets the choice by it and TickedOption reads
 * it back. The captions can be switched to English after construction without touching the choice.
 */
#include "common/frmCountry.h"

#include "common/UtilityDialogs.h"

#include "controls/MxPanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace common {

namespace {

// A small flag of three bands, vertical or horizontal.
QPixmap Bands(Qt::Orientation orientation, QColor a, QColor b, QColor c)
{
    QPixmap flag(30, 20);
    QPainter painter(&flag);
    const QColor colours[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        // Twenty rows do not divide by three, so horizontal bands start at rows 0, 6 and 13 and
        // are 7 high. The extra row closes the gaps: with a height of 6, rows 12 and 19 would stay
        // unpainted, and a new QPixmap holds undefined pixels.
        if (orientation == Qt::Vertical)
            painter.fillRect(i * 10, 0, 10, 20, colours[i]);
        else
            painter.fillRect(0, i * 20 / 3, 30, 20 / 3 + 1, colours[i]);
    }
    return flag;
}

QPixmap Cross()
{
    QPixmap flag(30, 20);
    flag.fill(Qt::white);
    QPainter painter(&flag);
    // Both bars are centred: 13 + 4 + 13 = 30 across and 8 + 4 + 8 = 20 down.
    painter.fillRect(13, 0, 4, 20, QColor(200, 16, 46));
    painter.fillRect(0, 8, 30, 4, QColor(200, 16, 46));
    return flag;
}

} // namespace

frmCountry::frmCountry(QWidget* parent)
    : DialogForm(parent)
{
    setWindowTitle(QStringLiteral("Lingua"));
    SetSizeTwips(3615, 3570);
    SetFixedFrame();

    // The choices stand on the raised double frame of a dialog panel.
    pnlPanel = Add<mx3d::MxPanel>(QStringLiteral("pnlPanel"), QString(), 60, 60, 3495, 2910);
    pnlPanel->setStyle(mx3d::PnlPanel);
    pnlPanel->setCaption(QString());
    fmeLanguage = Add<QGroupBox>(QStringLiteral("fmeLanguage"), QStringLiteral("Lingua da visualizzare"), 120, 120, 3255, 2670, pnlPanel);

    // The order fixes the codes 0 to 5; flags and the English captions must follow it.
    const QString captions[] = {QStringLiteral("Nessuna"), QStringLiteral(" Italiano"), QStringLiteral("Inglese"),
                                QStringLiteral("Francese"), QStringLiteral("Tedesco"), QStringLiteral("Spagnolo")};
    const QPixmap flags[] = {
        Bands(Qt::Vertical, QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)),
        Cross(),
        Bands(Qt::Vertical, QColor(0, 35, 149), Qt::white, QColor(237, 41, 57)),
        Bands(Qt::Horizontal, Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)),
        Bands(Qt::Horizontal, QColor(170, 21, 27), QColor(241, 191, 0), QColor(170, 21, 27)),
    };
    for (int i = 0; i <= 5; ++i) {
        const int top = 360 + i * 360;
        optCountry.Adopt(i, Add<QRadioButton>(QString(), captions[i], 900, top, 2160, 300, fmeLanguage));
        // Code 0 has no flag, so images and flags run one behind the options: option 3 takes
        // flags[2].
        if (i > 0)
            Image1.Adopt(i - 1, Add<QLabel>(QString(), QString(), 300, top, 480, 300, fmeLanguage))
                ->setPixmap(flags[i - 1]);
    }
    optCountry(0)->setChecked(true);

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 960, 3075, 1140, 375);
    cmdClose = Add<QPushButton>(QStringLiteral("cmdClose"), QStringLiteral("&Annulla"), 2220, 3075, 1140, 375);
    cmdOk->setDefault(true);
    setCancelButton(cmdClose);

    // In Qt, clicked is not emitted by setChecked, so ticking an option from code does not mark
    // the dialog modified.
    for (int i = 0; i <= 5; ++i)
        connect(optCountry(i), &QRadioButton::clicked, this, [this] { MarkModified(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { Utility::DialogClose(this, 1); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Utility::DialogClose(this, 2); });
    Utility::CenterForm(this);
}

void frmCountry::UseEnglishCaptions()
{
    setWindowTitle(QStringLiteral("Language"));
    fmeLanguage->setTitle(QStringLiteral("Select your language:"));
    const QString captions[] = {QStringLiteral("None"), QStringLiteral("Italian"), QStringLiteral("English"),
                                QStringLiteral("French"), QStringLiteral("German"), QStringLiteral("Spanish")};
    for (int i = 0; i <= 5; ++i)
        optCountry(i)->setText(captions[i]);
    cmdClose->setText(QStringLiteral("Close"));
}

void frmCountry::TickOption(int code)
{
    // Codes such as -1 or 6 fall back to option 0.
    optCountry(code >= 0 && code <= 5 ? code : 0)->setChecked(true);
}

int frmCountry::TickedOption() const
{
    for (int i = 0; i <= 5; ++i)
        if (optCountry(i)->isChecked())
            return i;
    // With no button ticked the result is the same as for option 0.
    return 0;
}

} // namespace common
