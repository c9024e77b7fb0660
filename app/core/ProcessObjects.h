#pragma once
// What the program prepares while its static objects are made, before its entry runs: the
// counts of the processors, cached for every later reader, and the starting thread's objects of
// the events library. Every other process-wide object is constant data or made on first use,
// so nothing here depends on the order in which the program's units are initialised.

// Safe to call more than once. Answers 1, so that a namespace-scope constant can hold the call.
int SetUpProcessObjects();
