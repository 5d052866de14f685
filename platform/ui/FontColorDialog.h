#pragma once

#include "platform/ui/Prompt.h"

#include <QDialog>

class QFontDialog;
class QPushButton;

// The font chooser: Qt's font picker with, when asked, a colour button that
// QFontDialog lacks, and the suite's Italian OK and Annulla buttons.
namespace platform {

class FontColorDialog : public QDialog
{
    Q_OBJECT

public:
    FontColorDialog(const FontChoice& initial, bool withColor, QWidget* parent = nullptr);

    // The font and colour as chosen so far.
    FontChoice Choice() const;
    void setChoice(const FontChoice& choice);
    // The colour button "cmdColor"; hidden when no colour was asked for.
    QPushButton* ColorButton() const { return m_colorButton; }
    QFontDialog* FontPicker() const { return m_picker; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PickColor();
    void ShowColor();

    QFontDialog* m_picker;
    QPushButton* m_colorButton;
    quint32 m_color = 0;
};

} // namespace platform
