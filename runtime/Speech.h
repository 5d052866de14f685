#pragma once

#include "runtime/ServiceResult.h"

#include "model/classMxWindow.h"

#include <QString>
#include <QtGlobal>

namespace runtime {

// What the navigator and the links ask of speech (classSpeak). The program's
// speech stands behind it (RuntimeServices::speech); NullSpeech until one
// is installed. What the user is to read about a failure comes back to the
// caller, which shows it.
class Speech
{
public:
    virtual ~Speech() = default;

    virtual void setPit(qint16 pitch) = 0;
    virtual void setRate(qint16 rate) = 0;
    // Reaches the speech program; not done, with the warning to show, when
    // it cannot be reached.
    virtual ServiceResult OpenSpeak() = 0;
    // Reads aloud the text field of the stage set up for speech; the warning
    // when the fields have none.
    virtual common::Notice PlayFromTextField(const model::MxTextFields& fields) = 0;
    // Reads aloud a text file; the warning when it is missing.
    virtual common::Notice PlayFromFile(const QString& file) = 0;
    // Forgets the text being spoken.
    virtual void Reset() = 0;
    // Tells the speech program to end (the program's end); it is never
    // started for that.
    virtual void Unload() {}
};

// Cannot be reached: OpenSpeak is not done and tells nothing.
class NullSpeech : public Speech
{
public:
    void setPit(qint16) override {}
    void setRate(qint16) override {}
    ServiceResult OpenSpeak() override { return ServiceResult::Failed(); }
    common::Notice PlayFromTextField(const model::MxTextFields&) override { return {}; }
    common::Notice PlayFromFile(const QString&) override { return {}; }
    void Reset() override {}
};

} // namespace runtime
