#pragma once

#include "platform/core/Error.h"

#include <QString>
#include <exception>
#include <optional>

namespace editor {

// The error of a start-up step that ran, kept until the next checkpoint
// writes it silently to the error log: a failing step never stops the
// start-up of a program.
class PendingError
{
public:
    template<typename Step>
    void Run(Step&& step)
    {
        try {
            step();
        } catch (const platform::Error& error) {
            m_error = error;
        } catch (const std::exception& error) {
            Keep(error);
        }
    }

    // Logs the pending error under the label; with none nothing is written.
    // With clear False the error stays pending.
    void Checkpoint(const QString& label, bool clear = true);

    bool Pending() const { return m_error.has_value(); }

private:
    void Keep(const std::exception& error);

    std::optional<platform::Error> m_error;
};

} // namespace editor
