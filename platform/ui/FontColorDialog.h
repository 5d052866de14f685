#pragma once

#include "platform/ui/Prompt.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The font chooser "Carattere": the font's name, style and size, each typed
// or picked from its list, strikethrough and underline, and, when asked, a
// colour button. The name box shows the font a text asks for, installed or
// not; where the system draws another font in its place, only the sample
// uses that one, and says so under it.
namespace platform {

class FontColorDialog : public QDialog
{
    Q_OBJECT

public:
    FontColorDialog(const FontChoice& initial, bool withColor, QWidget* parent = nullptr);

    // The font and colour as chosen so far; the name as the box shows it.
    FontChoice Choice() const;
    void setChoice(const FontChoice& choice);
    // The colour button "cmdColor"; hidden when no colour was asked for.
    QPushButton* ColorButton() const { return m_colorButton; }
    // The font the system draws the sample with ("" before one is shown).
    QString SampleFamily() const;

private:
    void NameTyped(const QString& text);
    void NamePicked();
    void StylePicked();
    void SizeTyped(const QString& text);
    void SizePicked();
    void PickColor();
    void ShowColor();
    void ShowSample();

    QLineEdit* m_name;
    QListWidget* m_names;
    QLineEdit* m_style;
    QListWidget* m_styles;
    QLineEdit* m_size;
    QListWidget* m_sizes;
    QCheckBox* m_strikethrough;
    QCheckBox* m_underline;
    QPushButton* m_colorButton;
    QLabel* m_sample;
    QLabel* m_substitute;
    quint32 m_color = 0;
    bool m_bold = false;
    bool m_italic = false;
    // While the program fills the boxes, their signals change nothing.
    bool m_filling = false;
};

} // namespace platform
