/*
 * Ties each member number to its name and role in one fixed table, and finds an entry by its
 * number with a plain search from the top.
 */
#include "platform/backdrop/BackdropMemberTable.h"

namespace platform::backdrop {

const std::vector<BackdropMember>& BackdropMembers()
{
    // Static, so the pointers FindBackdropMember gives stay valid between calls.
    static const std::vector<BackdropMember> table = {
        {2, "Composition", "the picture follows the objects (on) or stays as it is (off)"},
        {101, "Redraw", "brings the picture up to date and redraws the backdrop with its objects"},
        {102, "UpdatePicture", "brings the picture up to date"},
        {112, "hDib", "the composed picture; a set keeps the given picture as the base"},
    };
    return table;
}

const BackdropMember* FindBackdropMember(int number)
{
    for (const BackdropMember& m : BackdropMembers())
        if (m.number == number)
            return &m;
    return nullptr;
}

} // namespace platform::backdrop
