#pragma once

#include <QObject>
#include <QString>

// The common dialog control that forms carry for the colour and font
// choosers. It keeps the choosers' settings between uses, as the control did,
// and shows them through the prompt service. A cancelled chooser raises
// platform::Error (CancelError), which callers trap.
class CommonDialog : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCancelError = 32755;

    explicit CommonDialog(QObject* parent = nullptr);

    qint32 Flags = 0;
    quint32 Color = 0; // 0x00BBGGRR
    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontStrikethru = false;
    bool FontUnderline = false;

    // The colour chooser, started on Color.
    void ShowColor();
    // The font chooser, started on the font settings; with the effects flag
    // (&H100) it also offers the colour, strikethrough and underline.
    void ShowFont();
};
