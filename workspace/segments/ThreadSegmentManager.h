#pragma once
// The segment manager of the frame the calling interface thread belongs to.

class CSegmentManager;

// Null while the thread has no frame (or its frame keeps no segments).
CSegmentManager* GetThreadSegmentManager();
