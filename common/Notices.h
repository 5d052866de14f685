#pragma once

#include "platform/ui/MsgKinds.h"

#include <QString>
#include <memory>
#include <vector>

// What a layer below the windows has to tell the user, as values. The model,
// the runtime's route and link actions and the form library's data layer
// return notices (or results that carry them) instead of showing boxes; the
// window that called shows them here, the one place where they become
// message boxes, with the program's title.
namespace common {

struct Notice
{
    QString text; // empty: nothing to tell
    platform::MsgIcon icon = platform::MsgIcon::None;
    QString title{}; // the box's; empty: the program's title

    bool Empty() const { return text.isEmpty(); }
    bool operator==(const Notice&) const = default;

    // An internal error as the program's error report shows it
    // ("Errore interno:" and the report on the next line).
    static Notice InternalError(const QString& report);
};

using Notices = std::vector<Notice>;

// A notice in a message box with an OK button and the notice's title; an
// empty one shows nothing.
void ShowNotice(const Notice& notice);
// Each notice in a box of its own, in order.
void ShowNotices(const Notices& notices);
// A question in a message box with those buttons and its title; the answer.
platform::MsgResult Ask(const Notice& question, platform::MsgButtons buttons);

// Where code that keeps a prompting convenience over its results (a
// document's Load and Save) puts what they tell and asks its question: the
// message boxes above unless a program or a test installs another.
class NoticePresenter
{
public:
    virtual ~NoticePresenter() = default;
    virtual void Show(const Notice& notice) = 0;
    virtual platform::MsgResult Ask(const Notice& question, platform::MsgButtons buttons) = 0;
    // Show for a notice that tells something; nothing for an empty one.
    void Tell(const Notice& notice)
    {
        if (!notice.Empty())
            Show(notice);
    }
    // The short sound of a command refused without a word (going back with
    // nowhere to go); the prompt service's beep unless a presenter has its
    // own.
    virtual void Beep();
};

// The presenter that shows message boxes.
std::shared_ptr<NoticePresenter> MessageBoxes();

} // namespace common
