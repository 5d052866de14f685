#pragma once

// The icons, buttons and answers of a message box, apart from the prompt
// service that shows it, so that a layer which only describes a box (a
// result it returns) need not know how boxes are shown.
namespace platform {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// YesNoDefaultNo: "Sì" and "No" with "No" the button Return presses, for a
// question whose yes would run what a stranger's document names.
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel, YesNoDefaultNo };
// The values the old platform gave its answers.
enum class MsgResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

} // namespace platform
