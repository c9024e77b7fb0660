#pragma once
// The listed segment a pane belongs to.

class CSegment;
class CSegmentManager;
class ISegmentPane;

// The listed segment whose pane list holds the pane; null for a null pane or one no listed
// segment holds.
CSegment* SegmentOfPane(const CSegmentManager& manager, const ISegmentPane* pane);
