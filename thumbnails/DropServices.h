#pragma once
// What the frames show of a thumbnail dropped on a view or clicked in a grid: the image, the
// slice of a key object selection, or a series with one of its images, each in the view through
// its pane and the pane's segment manager. A view that lies in an embedded waveform working area
// takes no image: that area is closed first and the view its closing selects takes it instead.
// A saved reformation opens nothing: no frame operation opens one, and the stand-in's answer
// stays.
#include "workspace/neighbours/ThumbnailDrops.h"

namespace thumbnails {

class DropServices : public workspace::ThumbnailDropStandIn {
public:
    // `flag` goes to the view as the frame flag of the frame number.
    void ShowImageInView(CFrameWnd& frame, ISegmentView& view, const utility::intrusive_ptr<odm::Image>& image,
                         std::int32_t frameNumber, bool flag) override;
    // The view's segment shows the selection's images of the study, at the slice's image; the
    // selection as a whole (an empty slice) starts at its first image there. A slice whose image
    // is not read yet shows its placeholder.
    void ShowSelectionInView(CFrameWnd& frame, ISegmentView& view,
                             const utility::intrusive_ptr<kos::ObjectSelection>& selection,
                             const utility::intrusive_ptr<odm::IStudy>& study, const odm::VirtualSlice& slice) override;
    // The series at the image, or, without an image of it, the series from its start.
    void ShowSelectionInView(CFrameWnd& frame, ISegmentView& view,
                             const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                             const utility::intrusive_ptr<odm::Image>& image) override;

private:
    // The view that shows what the frame is asked to show: the view itself, or, when it lies in
    // an embedded waveform working area, the view that closing the area selects; null when the
    // closing gives none.
    ISegmentView* ViewForImages(ISegmentView& view);
};

}
