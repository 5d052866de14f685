#pragma once

#include <vector>

// The members of the FX sound control that the programs reach by number,
// with the named member each number stands for. Numbers live here and
// nowhere else.
namespace platform::sound {

enum class SoundPart { Wave, Midi };

struct SoundMember
{
    SoundPart part; // which part of the control the number serves
    int number;
    const char* member; // a member name of FxSound
    const char* role;
};

const std::vector<SoundMember>& SoundMembers();
// The member of a number; null when the control has none.
const SoundMember* FindSoundMember(int number);

} // namespace platform::sound
