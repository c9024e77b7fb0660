// What the pinned segment shows: its selection, image set, view update, display mode and the
// measurement states of a section view.
#include "workspace/CSegment_Pinned.h"

// Only the measurement decides: two keys with the same measurement match, and any other field they
// carry is ignored.
bool CSegment_Pinned::PlaneMeasurementKey::Matches(const PlaneMeasurementKey& other) const
{
    return measurement == other.measurement;
}

// All arguments go on unchanged to CSegmentWithImageSet. The qualified name keeps the call from
// dispatching back to this method.
void CSegment_Pinned::SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image,
                                        PackedPosition viewPosition, const FusionSettings* fusion, bool keep,
                                        std::int32_t slabMode, double thickness, bool flag)
{
    CSegmentWithImageSet::SetImageSelection(selection, notify, image, viewPosition, fusion, keep, slabMode, thickness,
                                            flag);
}

// The base receives the caller's own image pointer by reference and can replace it.
void CSegment_Pinned::SetImageSet(const CImageSet* set, PackedPosition gridPosition, ImagePtr& image,
                                  std::int32_t slabMode, double thickness, bool firstImage)
{
    CSegmentWithImageSet::SetImageSet(set, gridPosition, image, slabMode, thickness, firstImage);
}

// The result is the base's own, so success and failure mean here what they mean there.
bool CSegment_Pinned::ShowImageInView(ISegmentView* view, const ImagePtr& image, std::int32_t frame, bool keep,
                                      bool frameFlag)
{
    return CSegmentWithImageSet::ShowImageInView(view, image, frame, keep, frameFlag);
}

// Leaves the view as it is, even when forceImage is true.
void CSegment_Pinned::UpdateView(ISegmentView&, bool) {}

void CSegment_Pinned::SetDisplayMode(std::int32_t mode)
{
    CSegmentWithImageSet::SetDisplayMode(mode);
}

// The create flag is passed through, so whether a missing state is made or reported as null is up
// to the base.
MeasurementCellState* CSegment_Pinned::GetMeasurementViewState(const ISegmentView* view, const void* measurement,
                                                               bool create)
{
    return CSegmentWithImageSet::GetMeasurementViewState(view, measurement, create);
}
