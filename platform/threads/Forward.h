#pragma once
// Types of the thread layer that the window manager and the other modules pass around.

namespace platform {
class Waker;
class ThreadState;
class KernelObject;
class ThreadObject;
struct WaitCondition;
}
