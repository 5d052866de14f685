#pragma once

#include "common/DocumentClaim.h"

#include <QPointer>
#include <QWidget>
#include <QString>
#include <functional>
#include <memory>

namespace platform::startup {
class StartupPanel;
} // namespace platform::startup

namespace text {

class frmMain;

// The editor's settings in section "Text" of the suite's INI file, with the
// values a missing key gives. Numbers are as stored: the four bar keys are
// -1 (shown) or 0.
struct TextSettings
{
    quint32 BackColor = 0xFFFFFF; // 0x00BBGGRR of the document window and the text
    qint16 BackUpLevel = 0;       // backup copies kept, 0 to 3
    QString FontName = QStringLiteral("Arial");
    qint16 FontSize = 10;
    qint16 FontBold = 0;
    qint16 FontItalic = 0;
    qint16 Ruller = 0;
    qint16 ToolBar = -1;
    qint16 StatusBar = -1;
    qint16 FormatBar = -1;
};

// What the last search looked for and how; kept for the program's run.
struct FindSettings
{
    QString Text;
    bool Forward = true;
    bool FromStart = false;
    bool MatchCase = false;
};

// The names of the links between the editor and the authoring program.
struct LinkNames
{
    QString application = QStringLiteral("Brevano Text"); // this program's server
    QString topic = QStringLiteral("BrevanoText");
    QString returnTopic = QStringLiteral("Brevano Orvanto|BrevanoDoc"); // where the text goes back
};

// What the format bar showed last, so that it changes only what differs.
struct FormatBarCache
{
    QString FontName;
    double FontSize = -1;
    int FontBold = -4096;
    int FontItalic = -4096;
    int FontUnder = -4096;
    int FontShadow = -4096;
    int Alignment = -1;
};

// What the paragraph, colour and shadow, and underline dialogs leave for the
// menu commands that opened them. Each dialog clears its apply marks when it
// loads and sets them on OK; the command applies only what is marked.
struct FormatDialogResults
{
    int Border = 0; // MAKE_BORDER code
    int SpaceBefore = 0, SpaceAfter = 0, LeftIndent = 0, RightIndent = 0, FirstLineIndent = 0; // twips
    int LineSpacing = 0;
    bool ApplyBorder = false, ApplyIndents = false, ApplyLineSpacing = false;
    int Shadow = 0;      // MAKE_SHADOW code
    int ShadowColor = 0; // the text colour, 0x00BBGGRR
    bool ApplyShadow = false;
    int Underline = 0; // MAKE_UNDERLINE code
    bool ApplyUnderline = false;
};

// The print settings, kept between uses of the print window for the run.
// Pages count from 0; a last page of -1 is the end of the text.
struct PrintSettings
{
    int ExtraLeft = 0;  // left margin beyond the printable offset, twips
    int ExtraTop = 0;   // top margin beyond the printable offset, twips
    int PrintWidth = 0; // width of the printed text, twips
    int PrintPageHeight = 0;
    bool AllPages = true;
    int FirstPage = 0;
    int LastPage = -1;
    int CurrentPage = 0; // the last page the control asked about
    bool PreviewMode = false;
    bool WindowOpen = false;
    QPointer<QObject> Control; // the rich-text control handed to the print window
};

// The text editor's program-wide state: its settings, the flags the
// document commands share, the find settings, the start-up component and
// the main window. One lives in the program's context (Program()); the
// start-up creates it.
class TextProgram
{
public:
    TextProgram(std::shared_ptr<platform::startup::StartupPanel> panel, LinkNames links,
                std::function<void()> end);
    ~TextProgram();
    TextProgram(const TextProgram&) = delete;
    TextProgram& operator=(const TextProgram&) = delete;

    TextSettings& Settings() { return m_settings; }
    FindSettings& Find() { return m_find; }
    FormatBarCache& FormatBar() { return m_formatBar; }
    FormatDialogResults& Dialogs() { return m_dialogs; }
    PrintSettings& Print() { return m_print; }
    // The ruler window (frmRooll) while it is loaded.
    QPointer<QWidget>& RulerWindow() { return m_ruler; }
    const LinkNames& Links() const { return m_links; }

    // The settings must be written at quit.
    bool SettingsChanged() const { return m_settingsChanged; }
    void setSettingsChanged(bool value) { m_settingsChanged = value; }
    // The user answered Annulla to the save prompt of the last close.
    bool CloseCancelled() const { return m_closeCancelled; }
    void setCloseCancelled(bool value) { m_closeCancelled = value; }
    // A file is being loaded or saved.
    bool TextBusy() const { return m_textBusy; }
    void setTextBusy(bool value) { m_textBusy = value; }

    // The help file the help commands open ("...\Help\Text.hlp").
    const QString& HelpFile() const { return m_helpFile; }
    void setHelpFile(const QString& file) { m_helpFile = file; }

    // The path of a text started by the authoring program's "TextNewFile":
    // its first save asks before it replaces a file already there.
    const QString& NewFilePath() const { return m_newFilePath; }
    void setNewFilePath(const QString& path) { m_newFilePath = path; }

    // This program's claim on the text it has open (common/DocumentClaim.h):
    // a second program is told, and the text is not written while another
    // program has it open.
    common::DocumentClaim Claim;

    // The start-up component, from start-up to quit.
    platform::startup::StartupPanel& Panel() const { return *m_panel; }

    frmMain* MainWindow() const;
    void setMainWindow(frmMain* window);

    // The quit sequence has run.
    bool Ended() const { return m_ended; }
    // Ends the program: the event loop stops (a test's own end otherwise).
    void End();

private:
    TextSettings m_settings;
    FindSettings m_find;
    FormatBarCache m_formatBar;
    FormatDialogResults m_dialogs;
    PrintSettings m_print;
    QPointer<QWidget> m_ruler;
    LinkNames m_links;
    bool m_settingsChanged = false;
    bool m_closeCancelled = false;
    bool m_textBusy = false;
    bool m_ended = false;
    QString m_helpFile;
    QString m_newFilePath;
    std::shared_ptr<platform::startup::StartupPanel> m_panel;
    std::function<void()> m_end;
    QPointer<frmMain> m_main;
};

// The running editor's state; the program must have been started.
TextProgram& Program();

// The document name of a text that has no file yet.
inline const QString& NewTextName()
{
    static const QString name = QStringLiteral("NuovoTesto.atx");
    return name;
}

} // namespace text
