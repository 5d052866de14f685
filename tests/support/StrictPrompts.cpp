/*
 * Turns a prompt into a non-fatal GoogleTest failure that carries the prompt's own words, then
 * returns at once. Because ADD_FAILURE does not leave the method, the calling code carries on with
 * an answer and the test runs on to its end. The two message boxes take that answer from
 * platform::WayOutAnswer, which is given the buttons on offer; the input box and the choosers
 * return an empty optional. No state is kept between calls.
 */
#include "tests/support/StrictPrompts.h"

#include "platform/ui/HelpIndex.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// The quotes show where the text begins and ends, so an empty text or a trailing blank can be seen
// in the failure.
std::string Quoted(const QString& text)
{
    return '"' + text.toStdString() + '"';
}

} // namespace

platform::MsgResult StrictPrompts::Message(const QString& text, platform::MsgIcon, platform::MsgButtons buttons,
                                           const QString& title)
{
    ADD_FAILURE() << "Unexpected message box " << Quoted(text) << " titled " << Quoted(title);
    return platform::WayOutAnswer(buttons);
}

platform::MsgResult StrictPrompts::MessageWithHelp(const QString& text, platform::MsgIcon, platform::MsgButtons buttons,
                                                   const QString& title, const QString& helpFile, int helpTopic)
{
    ADD_FAILURE() << "Unexpected message box " << Quoted(text) << " titled " << Quoted(title) << " with help topic "
                  << helpTopic << " of " << Quoted(helpFile);
    return platform::WayOutAnswer(buttons);
}

std::optional<QString> StrictPrompts::InputText(const QString& prompt, const QString& title, const QString&)
{
    ADD_FAILURE() << "Unexpected input box " << Quoted(prompt) << " titled " << Quoted(title);
    // An empty optional rather than an empty QString: the caller can tell "no answer" from "an
    // empty text was entered".
    return std::nullopt;
}

std::optional<quint32> StrictPrompts::ChooseColor(quint32 initial)
{
    // Printed in hex without a prefix, so 255 reads ff; the setting ends with this message's own
    // stream.
    ADD_FAILURE() << "Unexpected colour chooser starting on " << std::hex << initial;
    return std::nullopt;
}

std::optional<platform::FontChoice> StrictPrompts::ChooseFont(const platform::FontChoice& initial, bool)
{
    ADD_FAILURE() << "Unexpected font chooser starting on " << Quoted(initial.name);
    return std::nullopt;
}

std::optional<QString> StrictPrompts::ChooseFolder(const QString& title, const QString& startSuiteFolder)
{
    ADD_FAILURE() << "Unexpected folder chooser " << Quoted(title) << " starting in " << Quoted(startSuiteFolder);
    return std::nullopt;
}

std::optional<QString> StrictPrompts::ChooseFile(bool save, const QString& title, const QString&,
                                                 const QString& startSuitePath)
{
    ADD_FAILURE() << "Unexpected " << (save ? "save" : "open") << " file chooser " << Quoted(title)
                  << " starting on " << Quoted(startSuitePath);
    return std::nullopt;
}

std::optional<QString> StrictPrompts::SearchHelp(const platform::HelpIndex& index)
{
    ADD_FAILURE() << "Unexpected help search in " << Quoted(index.Folder());
    return std::nullopt;
}

} // namespace testsupport
