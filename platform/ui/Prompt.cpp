/*
 * Keeps the prompt service and the default title in function statics and sends message boxes
 * through them. Prompts() gives the installed service or falls back to the Qt one; MsgBox and
 * MsgBoxHelp fill in a missing title and forward the call. WayOutAnswer uses neither static: it
 * maps a set of buttons to an answer.
 */
#include "platform/ui/Prompt.h"

#include "platform/ui/QtPromptService.h"

#include <QCoreApplication>

namespace platform {

namespace {

std::unique_ptr<PromptService>& Installed()
{
    static std::unique_ptr<PromptService> service;
    return service;
}

QString& TitleStore()
{
    static QString title;
    return title;
}

} // namespace

PromptService& Prompts()
{
    if (Installed())
        return *Installed();
    // Built at the first call that finds nothing installed, so a service installed before that
    // keeps it from being made.
    static QtPromptService qtService;
    return qtService;
}

std::unique_ptr<PromptService> SetPromptService(std::unique_ptr<PromptService> service)
{
    // After the swap service holds the replaced one, null if the Qt service was in force.
    std::swap(Installed(), service);
    return service;
}

QString DefaultPromptTitle()
{
    if (!TitleStore().isEmpty())
        return TitleStore();
    return QCoreApplication::applicationName();
}

void SetDefaultPromptTitle(const QString& title)
{
    TitleStore() = title;
}

MsgResult WayOutAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return MsgResult::Ok;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo: return MsgResult::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel: return MsgResult::Cancel;
    }
    return MsgResult::Cancel;
}

MsgResult MsgBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title)
{
    // Only a null title is replaced here; an empty one is passed on as it is.
    return Prompts().Message(text, icon, buttons, title.isNull() ? DefaultPromptTitle() : title);
}

MsgResult MsgBoxHelp(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& helpFile, int helpTopic,
                     const QString& title)
{
    return Prompts().MessageWithHelp(text, icon, buttons, title.isNull() ? DefaultPromptTitle() : title, helpFile,
                                     helpTopic);
}

} // namespace platform
