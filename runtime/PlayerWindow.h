#pragma once

namespace runtime {

class MxSound;

// What the runtime asks of the full-screen player window (frmPlayer): the
// program's one sound engine MxsSound, which the viewers shown in play mode
// use. The program's player window stands behind it
// (RuntimeServices::playerWindow); NullPlayerWindow until one is installed.
class PlayerWindow
{
public:
    virtual ~PlayerWindow() = default;

    // The sound engine; null when the program has none.
    virtual MxSound* MxsSound() = 0;
};

class NullPlayerWindow : public PlayerWindow
{
public:
    MxSound* MxsSound() override { return nullptr; }
};

} // namespace runtime
