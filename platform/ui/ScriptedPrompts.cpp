/*
 * Replaces dialogs with answers queued in advance, so that code which prompts runs on without
 * anyone at the screen. The Answer methods append to one queue through Push, and the prompt
 * methods describe what was asked and hand it to Next, which records it and takes the front answer
 * if the kinds match. Answers must therefore be queued before the code under test prompts, and in
 * the order of its prompts. A prompt with no matching answer is noted as unexpected and ends as a
 * cancel, or for a message box as WayOutAnswer gives for its buttons.
 */
#include "platform/ui/ScriptedPrompts.h"

#include "platform/ui/HelpIndex.h"

namespace platform {

namespace {

// What the registry owns while a script is installed: it passes every
// prompt on to the script, which the test owns.
class Forwarder : public PromptService
{
public:
    // Holds only a reference, so the script has to outlive the time this object is installed; its
    // destructor swaps the forwarder out.
    explicit Forwarder(PromptService& to) : m_to(to) {}
    MsgResult Message(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) override
    {
        return m_to.Message(text, icon, buttons, title);
    }
    MsgResult MessageWithHelp(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title,
                              const QString& helpFile, int helpTopic) override
    {
        return m_to.MessageWithHelp(text, icon, buttons, title, helpFile, helpTopic);
    }
    std::optional<QString> InputText(const QString& prompt, const QString& title, const QString& initial) override
    {
        return m_to.InputText(prompt, title, initial);
    }
    std::optional<quint32> ChooseColor(quint32 initial) override { return m_to.ChooseColor(initial); }
    std::optional<FontChoice> ChooseFont(const FontChoice& initial, bool withColor) override
    {
        return m_to.ChooseFont(initial, withColor);
    }
    std::optional<QString> ChooseFolder(const QString& title, const QString& start) override
    {
        return m_to.ChooseFolder(title, start);
    }
    std::optional<QString> ChooseFile(bool save, const QString& title, const QString& filter,
                                      const QString& start) override
    {
        return m_to.ChooseFile(save, title, filter, start);
    }
    std::optional<QString> SearchHelp(const HelpIndex& index) override { return m_to.SearchHelp(index); }
    void Beep() override { m_to.Beep(); }

private:
    PromptService& m_to;
};

const char* KindName(ScriptedPrompts::Kind kind)
{
    // There is no default case, so a compiler that checks switches over enums can point out a Kind
    // added without a name.
    switch (kind) {
    case ScriptedPrompts::Kind::Message: return "message";
    case ScriptedPrompts::Kind::Input: return "input";
    case ScriptedPrompts::Kind::Color: return "colour chooser";
    case ScriptedPrompts::Kind::Font: return "font chooser";
    case ScriptedPrompts::Kind::Folder: return "folder chooser";
    case ScriptedPrompts::Kind::File: return "file chooser";
    case ScriptedPrompts::Kind::HelpSearch: return "help search";
    }
    return "?";
}

ScriptedPrompts::Prompt Asking(ScriptedPrompts::Kind kind, const QString& text)
{
    ScriptedPrompts::Prompt p;
    p.kind = kind;
    p.text = text;
    return p;
}

} // namespace

ScriptedPrompts::ScriptedPrompts()
{
    auto forwarder = std::make_unique<Forwarder>(*this);
    // The plain pointer is taken before the move, which leaves forwarder empty. The destructor
    // compares it with the address of the current service to tell whether this script is still the
    // one installed.
    m_installed = forwarder.get();
    m_previous = SetPromptService(std::move(forwarder));
}

// Scripts may nest: an inner one holds the outer one's forwarder in m_previous and puts it back
// when it goes first.
ScriptedPrompts::~ScriptedPrompts()
{
    // The service this script replaced comes back, unless another took over
    // meanwhile.
    if (&Prompts() == m_installed)
        SetPromptService(std::move(m_previous));
}

ScriptedPrompts& ScriptedPrompts::Push(Answer answer)
{
    m_answers.push_back(std::move(answer));
    return *this;
}

ScriptedPrompts& ScriptedPrompts::AnswerMessage(MsgResult answer)
{
    // The null value does not mean a cancel here, since the message prompts read only the message
    // field.
    return Push({Kind::Message, QVariant(), answer, {}});
}

ScriptedPrompts& ScriptedPrompts::AnswerInput(std::optional<QString> answer)
{
    return Push({Kind::Input, answer ? QVariant(*answer) : QVariant(), {}, {}});
}

ScriptedPrompts& ScriptedPrompts::AnswerColor(std::optional<quint32> answer)
{
    return Push({Kind::Color, answer ? QVariant(*answer) : QVariant(), {}, {}});
}

ScriptedPrompts& ScriptedPrompts::AnswerFont(std::optional<FontChoice> answer)
{
    // The true is just a mark that a font was chosen; the font itself travels in its own field.
    // For a cancel the default font is a filler that ChooseFont never returns.
    return Push({Kind::Font, answer ? QVariant(true) : QVariant(), {}, answer.value_or(FontChoice())});
}

ScriptedPrompts& ScriptedPrompts::AnswerFolder(std::optional<QString> answer)
{
    return Push({Kind::Folder, answer ? QVariant(*answer) : QVariant(), {}, {}});
}

ScriptedPrompts& ScriptedPrompts::AnswerFile(std::optional<QString> answer)
{
    return Push({Kind::File, answer ? QVariant(*answer) : QVariant(), {}, {}});
}

ScriptedPrompts& ScriptedPrompts::AnswerHelpSearch(std::optional<QString> typed)
{
    return Push({Kind::HelpSearch, typed ? QVariant(*typed) : QVariant(), {}, {}});
}

// Includes the boxes with a Help button, which are recorded under the same kind.
QStringList ScriptedPrompts::Messages() const
{
    QStringList texts;
    for (const Prompt& p : m_asked)
        if (p.kind == Kind::Message)
            texts << p.text;
    return texts;
}

std::optional<ScriptedPrompts::Answer> ScriptedPrompts::Next(Prompt prompt)
{
    // Kind and text are copied first because the push below moves the prompt away, and both are
    // still needed for the comparison and the unexpected line.
    const Kind kind = prompt.kind;
    const QString text = prompt.text;
    m_asked.push_back(std::move(prompt));
    // Only the front answer is considered, never a later one. With Input then Message queued, a
    // message prompt takes nothing, and both answers wait until an input prompt comes.
    if (!m_answers.empty() && m_answers.front().kind == kind) {
        Answer answer = std::move(m_answers.front());
        m_answers.pop_front();
        return answer;
    }
    // The scripted answer (if any) stays for the prompt it was meant for.
    QString line = QStringLiteral("unexpected %1: \"%2\"").arg(QLatin1String(KindName(kind)), text);
    if (!m_answers.empty())
        line += QStringLiteral(" (next answer is for a %1)").arg(QLatin1String(KindName(m_answers.front().kind)));
    m_unexpected << line;
    return std::nullopt;
}

// A scripted cancel and a missing answer both come back as nullopt; only the missing one also
// leaves a line in Unexpected().
std::optional<QString> ScriptedPrompts::TextAnswer(Prompt prompt)
{
    const auto answer = Next(std::move(prompt));
    if (!answer || answer->value.isNull())
        return std::nullopt;
    return answer->value.toString();
}

MsgResult ScriptedPrompts::Message(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title)
{
    Prompt p = Asking(Kind::Message, text);
    p.icon = icon;
    p.buttons = buttons;
    p.title = title;
    const auto answer = Next(std::move(p));
    return answer ? answer->message : WayOutAnswer(buttons);
}

MsgResult ScriptedPrompts::MessageWithHelp(const QString& text, MsgIcon icon, MsgButtons buttons,
                                           const QString& title, const QString& helpFile, int helpTopic)
{
    // Asked as a plain Message, so AnswerMessage serves both sorts of box; the help file and topic
    // in the record tell them apart.
    Prompt p = Asking(Kind::Message, text);
    p.icon = icon;
    p.buttons = buttons;
    p.title = title;
    p.helpFile = helpFile;
    p.helpTopic = helpTopic;
    const auto answer = Next(std::move(p));
    return answer ? answer->message : WayOutAnswer(buttons);
}

std::optional<QString> ScriptedPrompts::InputText(const QString& prompt, const QString& title,
                                                  const QString& initial)
{
    Prompt p = Asking(Kind::Input, prompt);
    p.title = title;
    p.initial = initial;
    return TextAnswer(std::move(p));
}

std::optional<quint32> ScriptedPrompts::ChooseColor(quint32 initial)
{
    // Written as at least six hexadecimal digits, padded with zeros: 255 is recorded as 0000FF,
    // while 0x8000000F keeps all eight digits.
    Prompt p = Asking(Kind::Color, QStringLiteral("%1").arg(initial, 6, 16, QLatin1Char('0')).toUpper());
    const auto answer = Next(std::move(p));
    // A scripted colour of 0 is a QVariant holding a number and so not null, which keeps it
    // distinct from a cancel.
    if (!answer || answer->value.isNull())
        return std::nullopt;
    return answer->value.toUInt();
}

std::optional<FontChoice> ScriptedPrompts::ChooseFont(const FontChoice& initial, bool withColor)
{
    Prompt p = Asking(Kind::Font, initial.name);
    p.font = initial;
    p.withColor = withColor;
    const auto answer = Next(std::move(p));
    if (!answer || answer->value.isNull())
        return std::nullopt;
    return answer->font;
}

std::optional<QString> ScriptedPrompts::ChooseFolder(const QString& title, const QString& startSuiteFolder)
{
    Prompt p = Asking(Kind::Folder, startSuiteFolder);
    p.title = title;
    return TextAnswer(std::move(p));
}

std::optional<QString> ScriptedPrompts::ChooseFile(bool save, const QString& title, const QString& filter,
                                                   const QString& startSuitePath)
{
    Prompt p = Asking(Kind::File, startSuitePath);
    p.title = title;
    p.initial = filter;
    p.save = save;
    return TextAnswer(std::move(p));
}

// The scripted answer is what a user would type, not the page: it is looked up in the real index,
// so a test also exercises the search. When nothing matches, the answer is used up all the same
// and no unexpected line is written.
std::optional<QString> ScriptedPrompts::SearchHelp(const HelpIndex& index)
{
    const auto typed = TextAnswer(Asking(Kind::HelpSearch, index.Folder()));
    if (!typed)
        return std::nullopt;
    const auto found = index.Find(*typed);
    if (found.empty())
        return std::nullopt;
    return found.front()->page;
}

} // namespace platform
