#pragma once

#include <QObject>
#include <QString>

// The common dialog control that forms carry for the colour and font
// choosers. It keeps the choosers' settings between uses, as the control did,
// and shows them through the prompt service. A cancelled chooser raises
// platform::Error (CancelError), which callers trap.
namespace platform {

class CommonDialog : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCancelError = 32755;

    explicit CommonDialog(QObject* parent = nullptr);

    qint32 Flags() const { return m_Flags; }
    void setFlags(qint32 value) { m_Flags = value; }
    quint32 Color() const { return m_Color; } // 0x00BBGGRR
    void setColor(quint32 value) { m_Color = value; }
    const QString& FontName() const { return m_FontName; }
    void setFontName(const QString& value) { m_FontName = value; }
    double FontSize() const { return m_FontSize; }
    void setFontSize(double value) { m_FontSize = value; }
    bool FontBold() const { return m_FontBold; }
    void setFontBold(bool value) { m_FontBold = value; }
    bool FontItalic() const { return m_FontItalic; }
    void setFontItalic(bool value) { m_FontItalic = value; }
    bool FontStrikethru() const { return m_FontStrikethru; }
    void setFontStrikethru(bool value) { m_FontStrikethru = value; }
    bool FontUnderline() const { return m_FontUnderline; }
    void setFontUnderline(bool value) { m_FontUnderline = value; }

    // The colour chooser, started on Color.
    void ShowColor();
    // The font chooser, started on the font settings; with the effects flag
    // (&H100) it also offers the colour, strikethrough and underline.
    void ShowFont();

private:
    qint32 m_Flags = 0;
    quint32 m_Color = 0;
    QString m_FontName;
    double m_FontSize = 0;
    bool m_FontBold = false;
    bool m_FontItalic = false;
    bool m_FontStrikethru = false;
    bool m_FontUnderline = false;
};

} // namespace platform
