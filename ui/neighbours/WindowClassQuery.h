#pragma once
// The form of the neighbour services' type tests: whether a window object is of a class that a
// later subsystem defines. That subsystem registers the test at start-up; until then no window
// is of its class.

class CWnd;

// Called with a window object that is never null; answers whether it is of the class.
using WindowClassQuery = bool (*)(CWnd* window);
