#pragma once

// Memory a program let go of goes back to the system once the program waits.
// The allocator keeps freed blocks for the next allocation; after a node is
// shown, the pictures of the steps before it are such blocks, and a player
// that waits on its node for hours need not hold them.
namespace platform {

// The next time the event loop of the main thread is about to wait for
// events, freed memory is given back to the system, once. Calls before that
// moment come to the same one. Without an event loop nothing happens.
void ReturnFreedMemoryWhenIdle();

} // namespace platform
