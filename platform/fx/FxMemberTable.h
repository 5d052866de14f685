#pragma once

#include <vector>

// The members that the programs reach by number, per kind of FX control, with
// the named member each number stands for. Numbers live here and nowhere else,
// but for the video's, which name FxVideo's own members (FxVideo::NumberedMembers).
namespace platform::fx {

enum class FxKind { Picture, Shape, Label, RotText, Video };

struct NumberedMember
{
    FxKind kind;
    int number;
    const char* member; // a member name of FxControl, or "Paint", "Lock", "UnLock"
    const char* role;
};

const std::vector<NumberedMember>& NumberedMembers();
const NumberedMember* FindNumberedMember(FxKind kind, int number);

} // namespace platform::fx
