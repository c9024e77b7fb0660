#pragma once
// The OpenMP runtime's idle workers spin by default, which slows every other thread of a loaded
// machine down many times. The runtime reads its wait policy once, when it is loaded, before any
// initialiser of the program runs; so the program starts itself again with a passive policy
// when none was given. A policy the user set is kept.

// Called from the program's earliest initialiser: when OMP_WAIT_POLICY is unset, sets it to
// PASSIVE and replaces the process by the same program with the same arguments. Returns when the
// policy was set already, or when the program cannot be started again (the process then runs on
// with the runtime's default).
void EnsurePassiveOpenMpWait();
