#pragma once

#include <QtGlobal>

// Memory for the pictures a program draws all at once, such as the player's
// first node: the window's back buffer, the stage's composition and the looks
// of its objects, each a fresh block of megabytes. Each 4 KB page of a fresh
// block costs a page fault when it is first drawn into, and faults are dear,
// on a virtual machine most of all: the pictures of a full-screen node cost a
// start more than all its other work.
namespace platform {

// Readies the allocator for about `bytes` of pictures: blocks up to that size
// come from the heap instead of a mapping each (so that a freed picture's
// pages serve the next one), and the next `bytes` of the heap are backed by
// large pages where the system gives them on request, so that they cost a
// handful of faults. Freed memory still goes back to the system when the
// program waits (FreedMemory.h). Elsewhere nothing changes.
void ReservePictureMemory(qint64 bytes);

} // namespace platform
