#pragma once

#include "platform/ui/Prompt.h"

// The prompt service every test program starts with: any message box or
// chooser that no test scripted fails the running test at once, with its
// text, and gets the answer of a box closed without a button, so that no
// test ever waits on a dialog nobody will answer.
namespace testsupport {

class StrictPrompts : public platform::PromptService
{
public:
    platform::MsgResult Message(const QString& text, platform::MsgIcon icon, platform::MsgButtons buttons,
                                const QString& title) override;
    platform::MsgResult MessageWithHelp(const QString& text, platform::MsgIcon icon, platform::MsgButtons buttons,
                                        const QString& title, const QString& helpFile, int helpTopic) override;
    std::optional<QString> InputText(const QString& prompt, const QString& title, const QString& initial) override;
    std::optional<quint32> ChooseColor(quint32 initial) override;
    std::optional<platform::FontChoice> ChooseFont(const platform::FontChoice& initial, bool withColor) override;
    std::optional<QString> ChooseFolder(const QString& title, const QString& startSuiteFolder) override;
    std::optional<QString> ChooseFile(bool save, const QString& title, const QString& filter,
                                      const QString& startSuitePath) override;
    std::optional<QString> SearchHelp(const platform::HelpIndex& index) override;
    void Beep() override {}
};

} // namespace testsupport
