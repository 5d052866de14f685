/*
 * Turns notices into message boxes through platform::MsgBox. The presenter from MessageBoxes
 * forwards to the free functions ShowNotice and Ask, so both routes show the same box.
 */
#include "common/Notices.h"

#include "platform/ui/Prompt.h"

namespace common {

namespace {

class MessageBoxPresenter final : public NoticePresenter
{
public:
    void Show(const Notice& notice) override { ShowNotice(notice); }
    platform::MsgResult Ask(const Notice& question, platform::MsgButtons buttons) override
    {
        // The qualifier is needed: inside the class a plain Ask means this method, which hides the
        // namespace's function.
        return common::Ask(question, buttons);
    }
};

} // namespace

void NoticePresenter::Beep()
{
    platform::Prompts().Beep();
}

Notice Notice::InternalError(const QString& report)
{
    return {QStringLiteral("Errore interno:") + QChar(10) + report, platform::MsgIcon::Critical};
}

void ShowNotice(const Notice& notice)
{
    if (!notice.Empty())
        platform::MsgBox(notice.text, notice.icon, platform::MsgButtons::Ok, notice.title);
}

void ShowNotices(const Notices& notices)
{
    for (const Notice& notice : notices)
        ShowNotice(notice);
}

// An empty text is not skipped as in ShowNotice, because the caller needs an answer.
platform::MsgResult Ask(const Notice& question, platform::MsgButtons buttons)
{
    return platform::MsgBox(question.text, question.icon, buttons, question.title);
}

std::shared_ptr<NoticePresenter> MessageBoxes()
{
    // Made at the first call; later calls share the same presenter.
    static const auto boxes = std::make_shared<MessageBoxPresenter>();
    return boxes;
}

} // namespace common
