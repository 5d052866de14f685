#pragma once

#include "platform/ui/Prompt.h"

class QMessageBox;

// The prompt service that shows real dialogs. Every dialog opens through the
// modal runner, so a test hook can also answer these.
namespace platform {

class QtPromptService : public PromptService
{
public:
    MsgResult Message(const QString& text, MsgIcon icon, MsgButtons buttons,
                      const QString& title) override;
    MsgResult MessageWithHelp(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title,
                              const QString& helpFile, int helpTopic) override;
    std::optional<QString> InputText(const QString& prompt, const QString& title,
                                     const QString& initial) override;
    std::optional<quint32> ChooseColor(quint32 initial) override;
    std::optional<FontChoice> ChooseFont(const FontChoice& initial, bool withColor) override;
    std::optional<QString> ChooseFolder(const QString& title, const QString& startSuiteFolder) override;
    std::optional<QString> ChooseFile(bool save, const QString& title, const QString& filter,
                                      const QString& startSuitePath) override;
    std::optional<QString> SearchHelp(const HelpIndex& index) override;
    void Beep() override;

    // The message box Message would show, not yet shown (its buttons carry
    // the Italian texts). Message maps the clicked button back.
    static QMessageBox* MakeMessageBox(const QString& text, MsgIcon icon, MsgButtons buttons,
                                       const QString& title);
    // "Descrizione|*.a;*.b|Tutti|*.*" as Qt name filters ("Descrizione (*.a *.b)").
    static QStringList QtNameFilters(const QString& filter);
};

} // namespace platform
