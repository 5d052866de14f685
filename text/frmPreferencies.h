#pragma once

#include "common/DialogForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
namespace platform {
class CommonDialog;
}

namespace text {

// "Preferenze": the background colour of the text, the default font of a
// new text and the backup level. OK takes the colour and the level into the
// settings and applies the colour; a default font chosen with the font
// button is taken at once, whichever way the dialog closes.
class frmPreferencies : public common::DialogForm
{
    Q_OBJECT

public:
    explicit frmPreferencies(QWidget* parent = nullptr);

    // The caption of the default-style button: the font's name (its first
    // 10 characters and "... " when longer) and its size with a leading blank.
    static QString FontCaption(const QString& name, int size);

    QGroupBox* fmeColor;
    QLabel* lblColor;
    QLabel* cmbColoreCont; // the colour swatch
    QGroupBox* fmeStyle;
    QPushButton* Command1;
    QLabel* lblBackup;
    QComboBox* Combo1;
    QPushButton* fuoco;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    platform::CommonDialog* dlgDialog;

    quint32 SwatchColor() const { return m_colour; }

protected:
    void OnActivate() override;

private:
    void SetSwatch(quint32 colour);
    void ChooseColor();
    void ChooseFont();
    void Accept();

    quint32 m_colour = 0;
};

} // namespace text
