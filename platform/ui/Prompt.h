#pragma once

#include "platform/ui/MsgKinds.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;

// Every message box and chooser of the suite goes through one prompt
// service, so that tests can script the answers. The Qt implementation shows
// real dialogs with the Italian buttons "Sì", "No", "Annulla", "OK".
namespace platform {

class HelpIndex;

// A font as the font chooser takes and gives it.
struct FontChoice
{
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;
    quint32 color = 0; // 0x00BBGGRR
};

class PromptService
{
public:
    virtual ~PromptService() = default;

    // A message box; the text uses the character 10 as line break.
    virtual MsgResult Message(const QString& text, MsgIcon icon, MsgButtons buttons,
                              const QString& title) = 0;
    // The same box with a further "?" button that opens topic helpTopic of
    // the help file (a suite path ending ".hlp", see CommonDialog) and leaves
    // the box open. A service that has no help shows the plain box.
    virtual MsgResult MessageWithHelp(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title,
                                      const QString& helpFile, int helpTopic)
    {
        Q_UNUSED(helpFile)
        Q_UNUSED(helpTopic)
        return Message(text, icon, buttons, title);
    }
    // A one-line input; nullopt on cancel.
    virtual std::optional<QString> InputText(const QString& prompt, const QString& title,
                                             const QString& initial) = 0;
    // Colour chooser starting on a 0x00BBGGRR colour; nullopt on cancel.
    virtual std::optional<quint32> ChooseColor(quint32 initial) = 0;
    // Font chooser; withColor also offers the colour. nullopt on cancel.
    virtual std::optional<FontChoice> ChooseFont(const FontChoice& initial, bool withColor) = 0;
    // Folder chooser; the result is a suite path, nullopt on cancel.
    virtual std::optional<QString> ChooseFolder(const QString& title, const QString& startSuiteFolder) = 0;
    // Plain file chooser ("Descrizione|*.ext|..." filters); suite path or nullopt.
    virtual std::optional<QString> ChooseFile(bool save, const QString& title, const QString& filter,
                                              const QString& startSuitePath) = 0;
    // The help's key-word search ("Cerca argomento") over the topics of an
    // index: gives the page of the topic chosen (a file name of the index's
    // folder), nullopt on cancel.
    virtual std::optional<QString> SearchHelp(const HelpIndex& index) = 0;
    // A short sound for refused input.
    virtual void Beep() = 0;
};

// The service in force; the Qt one unless another was installed.
PromptService& Prompts();
// Installs a service (tests install a scripted one); nullptr restores the Qt
// one. Gives back the service it replaced, so that it can be put back.
std::unique_ptr<PromptService> SetPromptService(std::unique_ptr<PromptService> service);

// The title message boxes get when the caller gives none: the program's title.
QString DefaultPromptTitle();
void SetDefaultPromptTitle(const QString& title);

// The answer of a message box closed without a button (Esc, close box):
// Cancel, else No, else Abort or OK.
MsgResult WayOutAnswer(MsgButtons buttons);

// Convenience over Prompts().Message with the default title when title is null.
MsgResult MsgBox(const QString& text, MsgIcon icon = MsgIcon::None,
                 MsgButtons buttons = MsgButtons::Ok, const QString& title = QString());
// A message box with a Help button for the topic of the help file.
MsgResult MsgBoxHelp(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& helpFile, int helpTopic,
                     const QString& title = QString());

} // namespace platform
