#pragma once

#include "model/classMxWindow.h"

#include <QString>
#include <QtGlobal>

namespace runtime {

// What the navigator and the links ask of speech (classSpeak). The program's
// speech stands behind it (RuntimeServices::speech); NullSpeech until one
// is installed.
class Speech
{
public:
    virtual ~Speech() = default;

    virtual void setPit(qint16 pitch) = 0;
    virtual void setRate(qint16 rate) = 0;
    // Reaches the speech program; False when it cannot be reached.
    virtual bool OpenSpeak() = 0;
    // Reads aloud the text field of the stage set up for speech.
    virtual void PlayFromTextField(const model::MxTextFields& fields) = 0;
    // Reads aloud a text file.
    virtual void PlayFromFile(const QString& file) = 0;
    // Forgets the text being spoken.
    virtual void Reset() = 0;
    // Tells the speech program to end (the program's end); it is never
    // started for that.
    virtual void Unload() {}
};

// Cannot be reached: OpenSpeak gives False.
class NullSpeech : public Speech
{
public:
    void setPit(qint16) override {}
    void setRate(qint16) override {}
    bool OpenSpeak() override { return false; }
    void PlayFromTextField(const model::MxTextFields&) override {}
    void PlayFromFile(const QString&) override {}
    void Reset() override {}
};

} // namespace runtime
