#pragma once

#include "platform/ui/Prompt.h"

#include <QVariant>
#include <deque>
#include <memory>
#include <vector>

// A prompt service for tests: it gives the scripted answers in order,
// records every prompt, and notes each prompt it had no answer for. Creating
// one installs it; destroying it puts back the service it replaced.
//
//   platform::ScriptedPrompts prompts;
//   prompts.AnswerMessage(platform::MsgResult::Yes);
//   ... code under test ...
//   EXPECT_TRUE(prompts.AllAnswered());
//   EXPECT_EQ(prompts.Unexpected(), QStringList());
//   EXPECT_EQ(prompts.Asked().at(0).text, "Salvare le modifiche?");
namespace platform {

class ScriptedPrompts : public PromptService
{
public:
    enum class Kind { Message, Input, Color, Font, Folder, File, HelpSearch };

    // One prompt as it was asked.
    struct Prompt
    {
        Kind kind = Kind::Message;
        QString text;   // message text, input prompt, chooser start (path, or colour in hex), help folder
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::Ok;
        QString title;
        QString initial; // input: the initial text; file: the filter
        FontChoice font; // font: the starting font
        bool withColor = false;
        bool save = false;
        QString helpFile; // message with a Help button: the help file and topic
        int helpTopic = 0; // 0 for a box without one
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // The answers, in the order the prompts will come. nullopt is a cancel.
    ScriptedPrompts& AnswerMessage(MsgResult answer);
    ScriptedPrompts& AnswerInput(std::optional<QString> answer);
    ScriptedPrompts& AnswerColor(std::optional<quint32> answer);
    ScriptedPrompts& AnswerFont(std::optional<FontChoice> answer);
    ScriptedPrompts& AnswerFolder(std::optional<QString> answer);
    ScriptedPrompts& AnswerFile(std::optional<QString> answer);
    // The help search: the words typed; the first topic found is chosen,
    // none (a cancel) when nothing matches or for nullopt.
    ScriptedPrompts& AnswerHelpSearch(std::optional<QString> typed);

    const std::vector<Prompt>& Asked() const { return m_asked; }
    // The message texts asked, in order.
    QStringList Messages() const;
    // True when every scripted answer was used.
    bool AllAnswered() const { return m_answers.empty(); }
    // One line for each prompt that came without a matching answer.
    const QStringList& Unexpected() const { return m_unexpected; }
    int Beeps() const { return m_beeps; }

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
    void Beep() override { ++m_beeps; }

private:
    struct Answer
    {
        Kind kind;
        QVariant value; // null for a cancel
        MsgResult message = MsgResult::Ok;
        FontChoice font;
    };
    // Records the prompt and takes the next answer when it is of its kind.
    std::optional<Answer> Next(Prompt prompt);
    ScriptedPrompts& Push(Answer answer);
    std::optional<QString> TextAnswer(Prompt prompt);

    std::deque<Answer> m_answers;
    std::vector<Prompt> m_asked;
    QStringList m_unexpected;
    int m_beeps = 0;
    PromptService* m_installed = nullptr;
    std::unique_ptr<PromptService> m_previous;
};

} // namespace platform
