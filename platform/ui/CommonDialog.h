#pragma once

#include <QObject>
#include <QString>

// The common dialog control that forms carry for the colour and font
// choosers and the help. It keeps the choosers' settings between uses, as the
// control did, and shows them through the prompt service. A cancelled
// chooser raises platform::Error (CancelError), which callers trap.
//
// Help is a set of HTML pages of ours, one per topic, in a folder named after
// the help file the programs set, without its extension: the help file
// "C:\Brevano\Help\Text.hlp" has its pages in "C:\Brevano\Help\Text\".
// The contents ("index.html") answer the contents command, topic n is
// "n.html", and the key-word command searches the words of the pages
// ("Cerca argomento") and opens the topic chosen. Pages show in the suite's
// own help window (platform/ui/HelpWindow.h), as the help engine showed its
// topics in a window of its own.
namespace platform {

class CommonDialog : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCancelError = 32755;

    // Help commands, the numbers the programs set.
    static constexpr int kHelpContext = 1;     // the topic HelpContext
    static constexpr int kHelpQuit = 2;        // nothing to close: pages live in the browser
    static constexpr int kHelpContents = 3;    // the contents page
    static constexpr int kHelpPartialKey = 261; // the key-word search over the words of every page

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

    // The help file as the programs name it (a suite path ending ".hlp").
    const QString& HelpFile() const { return m_HelpFile; }
    void setHelpFile(const QString& value) { m_HelpFile = value; }
    qint32 HelpCommand() const { return m_HelpCommand; }
    void setHelpCommand(qint32 value) { m_HelpCommand = value; }
    qint32 HelpContext() const { return m_HelpContext; }
    void setHelpContext(qint32 value) { m_HelpContext = value; }
    // The page of the help that HelpFile, HelpCommand and HelpContext name,
    // a suite path (the contents for the key-word search, which starts
    // there); "" for the quit command or without a help file.
    QString HelpPage() const;

    // The colour chooser, started on Color.
    void ShowColor();
    // The font chooser, started on the font settings; with the effects flag
    // (&H100) it also offers the colour, strikethrough and underline.
    void ShowFont();
    // Shows the help page in the suite's help window; a page that is missing
    // is told in a message box, as the help engine did.
    void ShowHelp();

private:
    qint32 m_Flags = 0;
    quint32 m_Color = 0;
    QString m_FontName;
    double m_FontSize = 0;
    bool m_FontBold = false;
    bool m_FontItalic = false;
    bool m_FontStrikethru = false;
    bool m_FontUnderline = false;
    QString m_HelpFile;
    qint32 m_HelpCommand = 0;
    qint32 m_HelpContext = 0;
};

} // namespace platform
