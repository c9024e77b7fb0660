#pragma once
// Thread priorities as the program states them (the platform's relative priority values), and
// applying one to the calling thread. Linux has no per-thread priority for ordinary threads
// but each thread's nice value; a lower priority maps to a higher nice value. Raising above
// normal needs rights a user normally lacks, and then the thread keeps its priority.

namespace core {

inline constexpr int kThreadPriorityLowest = -2;
inline constexpr int kThreadPriorityBelowNormal = -1;
inline constexpr int kThreadPriorityNormal = 0;
inline constexpr int kThreadPriorityAboveNormal = 1;
inline constexpr int kThreadPriorityHighest = 2;

void ApplyPriorityToCurrentThread(int priority);

}
