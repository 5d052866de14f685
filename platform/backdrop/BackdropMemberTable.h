#pragma once

#include <vector>

// The members of the composing backdrop that the programs reach by number,
// with the named member of Backdrop each number stands for.
namespace platform::backdrop {

struct BackdropMember
{
    int number;
    const char* member; // a member name of Backdrop
    const char* role;
};

const std::vector<BackdropMember>& BackdropMembers();
const BackdropMember* FindBackdropMember(int number);

} // namespace platform::backdrop
