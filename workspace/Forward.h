#pragma once
// The types of the screen segments that other folders pass around.
namespace odm {
struct SeriesSubset;
}

// A series, or one stack of it, as segments and views hand it to each other.
using ImageSelection = odm::SeriesSubset;

class CImageSet;
class CSegment;
class CSegmentSyncGroup;
class ISegmentImageView;
class ISegmentPane;
class ISegmentView;
class IObjectSelectionImageSet;
struct PackedPosition;
struct PointDistance;
struct PositionCell;
struct SyncLink;
struct SyncSliceFilter;
