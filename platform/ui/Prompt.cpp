#include "platform/ui/Prompt.h"

#include "platform/ui/PromptTitle.h"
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

std::function<QString()>& TitleSource()
{
    static std::function<QString()> source;
    return source;
}

} // namespace

PromptService& Prompts()
{
    if (Installed())
        return *Installed();
    static QtPromptService qtService;
    return qtService;
}

std::unique_ptr<PromptService> SetPromptService(std::unique_ptr<PromptService> service)
{
    std::swap(Installed(), service);
    return service;
}

QString DefaultPromptTitle()
{
    if (TitleSource()) {
        const QString title = TitleSource()();
        if (!title.isEmpty())
            return title;
    }
    if (!TitleStore().isEmpty())
        return TitleStore();
    return QCoreApplication::applicationName();
}

void SetDefaultPromptTitle(const QString& title)
{
    TitleStore() = title;
}

void SetDefaultPromptTitleSource(std::function<QString()> source)
{
    TitleSource() = std::move(source);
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
    return Prompts().Message(text, icon, buttons, title.isNull() ? DefaultPromptTitle() : title);
}

MsgResult MsgBoxHelp(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& helpFile, int helpTopic,
                     const QString& title)
{
    return Prompts().MessageWithHelp(text, icon, buttons, title.isNull() ? DefaultPromptTitle() : title, helpFile,
                                     helpTopic);
}

} // namespace platform
