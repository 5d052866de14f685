#include "common/frmFindText.h"

#include "common/UtilityDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace common {

frmFindText::frmFindText(QWidget* parent)
    : DialogForm(parent)
{
    setWindowTitle(QStringLiteral("Trova"));
    SetSizeTwips(5415, 2415);

    pnlPanel = Add<QFrame>(QStringLiteral("pnlPanel"), QString(), 60, 60, 3960, 2295);
    pnlPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    LabelWhat = Add<QLabel>(QStringLiteral("LabelWhat"), QStringLiteral("Trova:"), 120, 180, 600, 255, pnlPanel);
    TextWhat = Add<QComboBox>(QStringLiteral("TextWhat"), QString(), 780, 120, 3060, 315, pnlPanel);
    TextWhat->setEditable(true);
    TextWhat->setInsertPolicy(QComboBox::NoInsert);

    FrameDir = Add<QGroupBox>(QStringLiteral("FrameDir"), QStringLiteral("Direzione"), 120, 600, 1800, 975, pnlPanel);
    OptionFwd = Add<QRadioButton>(QStringLiteral("OptionFwd"), QStringLiteral("Avanti"), 120, 300, 1560, 255, FrameDir);
    OptionBck = Add<QRadioButton>(QStringLiteral("OptionBck"), QStringLiteral("Indietro"), 120, 600, 1560, 255, FrameDir);
    OptionFwd->setChecked(true);

    FrameStart = Add<QGroupBox>(QStringLiteral("FrameStart"), QStringLiteral("Incomincia da"), 2040, 600, 1800, 975, pnlPanel);
    OptionCur = Add<QRadioButton>(QStringLiteral("OptionCur"), QStringLiteral("Posizione corrente"), 120, 300, 1620, 255, FrameStart);
    OptionTopBot = Add<QRadioButton>(QStringLiteral("OptionTopBot"), QStringLiteral("Inizio testo"), 120, 600, 1620, 255, FrameStart);
    OptionCur->setChecked(true);

    CheckCaseSen = Add<QCheckBox>(QStringLiteral("CheckCaseSen"), QStringLiteral("Maiuscole/Minuscole"), 120, 1800, 2400, 255, pnlPanel);

    Search = Add<QPushButton>(QStringLiteral("Search"), QStringLiteral("&Cerca"), 4140, 120, 1140, 375);
    Cancel = Add<QPushButton>(QStringLiteral("Cancel"), QStringLiteral("&Annulla"), 4140, 600, 1140, 375);
    Search->setDefault(true);
    setCancelButton(Cancel);

    connect(Search, &QPushButton::clicked, this, [this] { Utility::DialogClose(this, 1); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Utility::DialogClose(this, 2); });
    connect(CheckCaseSen, &QCheckBox::clicked, this, [this] { MarkModified(); });
    for (QRadioButton* option : {OptionFwd, OptionBck, OptionCur, OptionTopBot})
        connect(option, &QRadioButton::clicked, this, [this] { MarkModified(); });
    connect(TextWhat, &QComboBox::editTextChanged, this, [this] { MarkModified(); });
    Utility::CenterForm(this);
}

QString frmFindText::FindWhat() const { return TextWhat->currentText(); }
bool frmFindText::Forward() const { return OptionFwd->isChecked(); }
bool frmFindText::FromCurrentPosition() const { return OptionCur->isChecked(); }
bool frmFindText::CaseSensitive() const { return CheckCaseSen->isChecked(); }

void frmFindText::OnActivate()
{
    DialogForm::OnActivate();
    TextWhat->setFocus();
    Utility::SelectControlText(TextWhat);
}

} // namespace common
