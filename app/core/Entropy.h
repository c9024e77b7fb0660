#pragma once
// Extra mixing for the crypto library's random generator. The library seeds itself from the
// kernel; these inputs can be guessed by an observer, so they are added with no entropy credited
// and never stand in for the kernel's.

// Adds the time-stamp counter, the monotonic clock, the tick count, the memory status and the
// process id to the generator's pool. Answers 1.
int GatherEntropy();
