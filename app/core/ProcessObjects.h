#pragma once
// What the program prepares first thing in its entry, on its starting thread: the counts of the
// processors, cached for every later reader, and the starting thread's objects of the events
// library. It runs once every static object exists: the events library's per-thread variables
// take their places in the thread's block while the program's units are initialised, so a use
// from another unit's initialiser could come before its variable has a place.

// Safe to call more than once.
void SetUpProcessObjects();
