/*
 * Asks for a search text and how to search for it, and leaves the searching to the caller. The
 * constructor builds the controls with "forward" and "from the current position" chosen; the read
 * methods take their answers straight from the controls, so they are valid only while the dialog
 * object lives. Search closes with result 1 and Cancel with 2, without checking the text, so it
 * may be empty.
 */
#include "common/frmFindText.h"

#include "common/UtilityDialogs.h"

#include "controls/MxPanel.h"

#include <QCheckBox>
#include <QComboBox>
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
    SetSizeTwips(5955, 2415);
    SetFixedFrame();

    // The contents stand on the raised double frame of a dialog panel.
    pnlPanel = Add<mx3d::MxPanel>(QStringLiteral("pnlPanel"), QString(), 60, 60, 4500, 2295);
    pnlPanel->setStyle(mx3d::PnlPanel);
    pnlPanel->setCaption(QString());
    LabelWhat = Add<QLabel>(QStringLiteral("LabelWhat"), QStringLiteral("Trova:"), 120, 180, 600, 255, pnlPanel);
    TextWhat = Add<QComboBox>(QStringLiteral("TextWhat"), QString(), 780, 120, 3600, 315, pnlPanel);
    TextWhat->setEditable(true);
    // Without this, pressing Enter in the editable box would add the typed text to its list; the
    // list is left to the code that fills it.
    TextWhat->setInsertPolicy(QComboBox::NoInsert);

    // "Posizione corrente" takes about 124 pixels in the installed fonts.
    FrameDir = Add<QGroupBox>(QStringLiteral("FrameDir"), QStringLiteral("Direzione"), 120, 600, 1800, 975, pnlPanel);
    OptionFwd = Add<QRadioButton>(QStringLiteral("OptionFwd"), QStringLiteral("Avanti"), 120, 300, 1560, 255, FrameDir);
    OptionBck = Add<QRadioButton>(QStringLiteral("OptionBck"), QStringLiteral("Indietro"), 120, 600, 1560, 255, FrameDir);
    // Radio buttons exclude each other within one parent, so each group box holds its own choice.
    // Checking one in each makes sure that both questions have an answer from the start.
    OptionFwd->setChecked(true);

    FrameStart = Add<QGroupBox>(QStringLiteral("FrameStart"), QStringLiteral("Incomincia da"), 2040, 600, 2340, 975, pnlPanel);
    OptionCur = Add<QRadioButton>(QStringLiteral("OptionCur"), QStringLiteral("Posizione corrente"), 120, 300, 2160, 255, FrameStart);
    OptionTopBot = Add<QRadioButton>(QStringLiteral("OptionTopBot"), QStringLiteral("Inizio testo"), 120, 600, 2160, 255, FrameStart);
    OptionCur->setChecked(true);

    CheckCaseSen = Add<QCheckBox>(QStringLiteral("CheckCaseSen"), QStringLiteral("Maiuscole/Minuscole"), 120, 1800, 2700, 255, pnlPanel);

    // The buttons are children of the dialog and not of the panel: they start at 4680, past the
    // panel's right edge at 60 + 4500 = 4560.
    Search = Add<QPushButton>(QStringLiteral("Search"), QStringLiteral("&Cerca"), 4680, 120, 1140, 375);
    Cancel = Add<QPushButton>(QStringLiteral("Cancel"), QStringLiteral("&Annulla"), 4680, 600, 1140, 375);
    Search->setDefault(true);
    setCancelButton(Cancel);

    connect(Search, &QPushButton::clicked, this, [this] { Utility::DialogClose(this, 1); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Utility::DialogClose(this, 2); });
    // The clicked signal comes only from the user, so setting these options from code does not
    // mark the dialog as modified.
    connect(CheckCaseSen, &QCheckBox::clicked, this, [this] { MarkModified(); });
    for (QRadioButton* option : {OptionFwd, OptionBck, OptionCur, OptionTopBot})
        connect(option, &QRadioButton::clicked, this, [this] { MarkModified(); });
    // Unlike clicked, this signal also follows changes made by code, so filling the box in advance
    // marks the dialog as modified too.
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
    // With the old text selected, the first key typed replaces it.
    Utility::SelectControlText(TextWhat);
}

} // namespace common
