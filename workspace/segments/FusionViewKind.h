#pragma once
// Which kind of fusion view a view is: a fusion section view shows a section of its base series
// (it is a section view), a fusion image view shows an image. A view that only carries fusion
// settings (IsFusionView false) is neither.
class IFusionView;
class ISegmentView;

namespace fusionviewkind {

// Whether the view is a fusion view that is a section view too; false for null.
bool IsFusionSectionView(const IFusionView* view);
bool IsFusionSectionView(const ISegmentView* view);

}
