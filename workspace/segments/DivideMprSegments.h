#pragma once
// Sharing out the MPR segments pinned out of a segment when some of its panes form a new one.

class CSegment;

// Run when `copy` has copied `original` and has its panes: the copy came with the original's
// list of attached MPR segments, and each of them pointed at the copy. Afterwards each MPR
// segment either lists is listed by exactly one of them, points back at it and remembers its
// panes: the copy keeps those whose pinned view stands in one of its panes, the original keeps
// the others.
void DivideMprSegments(CSegment& original, CSegment& copy);
