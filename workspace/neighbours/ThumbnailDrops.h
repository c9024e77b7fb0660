#pragma once
// What a thumbnail dropped on a view asks of the frame of the target view (the owner frame of its
// pane) and of the embedded working areas: the frame shows the dropped image, reformation, key
// object selection or series in the view, the main frame opens a waveform or takes a series into
// its fusion choice, and the drop closes an embedded area or waits for an incomplete series. The
// stand-in answers until thumbnails/ registers the answers of its items: the frames show no image,
// reformation or selection yet; the placeholder, the main frame's answers, the embedded areas and
// the wait are the workspace's own.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "workspace/Forward.h"

#include <cstdint>
#include <memory>

class CFrameWnd;
class CMultipleViewPane;
class IWaveform;
class ThumbMPRObject;
struct SeriesWaitSteps;

namespace kos {
class ObjectSelection;
}

namespace odm {
class IStudy;
class Image;
class SeriesBase_C;
class VirtualImage_C;
class VirtualSlice;
}

namespace workspace {

class ThumbnailDropServices {
public:
    virtual ~ThumbnailDropServices() = default;

    // --- The frame of the target view --------------------------------------------------------------
    // The frame shows the image in the view (`frameNumber` the frame number).
    virtual void ShowImageInView(CFrameWnd& frame, ISegmentView& view, const utility::intrusive_ptr<odm::Image>& image,
                                 std::int32_t frameNumber, bool flag) = 0;
    // The frame opens the saved reformation.
    virtual void OpenMPR(CFrameWnd& frame, const utility::intrusive_ptr<ThumbMPRObject>& mpr) = 0;
    // The frame shows a key object selection with the study of its series, or a series with one
    // of its images, in the view.
    virtual void ShowSelectionInView(CFrameWnd& frame, ISegmentView& view,
                                     const utility::intrusive_ptr<kos::ObjectSelection>& selection,
                                     const utility::intrusive_ptr<odm::IStudy>& study,
                                     const odm::VirtualSlice& slice) = 0;
    virtual void ShowSelectionInView(CFrameWnd& frame, ISegmentView& view,
                                     const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                     const utility::intrusive_ptr<odm::Image>& image) = 0;
    // The generic frame shows the placeholder of the series in the view.
    virtual void DisplayImage(CFrameWnd& frame, ISegmentView& view,
                              const utility::intrusive_ptr<odm::VirtualImage_C>& virtualImage,
                              const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    // Whether the frame is the application's main frame.
    virtual bool IsMainFrame(const CFrameWnd& frame) = 0;
    // The main frame opens the waveform in its waveform working area.
    virtual void OpenSeries(CFrameWnd& mainFrame, const utility::intrusive_ptr<IWaveform>& waveform) = 0;
    // The main frame's fusion series choice is offered the series; true when it took it.
    virtual bool OnFusionSeriesDropped(CFrameWnd& mainFrame,
                                       const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;

    // --- The embedded working areas and the wait ---------------------------------------------------
    // The kind (1 to 5) of the embedded working area whose inner working area holds the view's
    // pane; 0 when it lies in none.
    virtual std::int32_t GetEmbeddedAreaKindOfView(const ISegmentView& view) = 0;
    // The kind of the embedded working area the pane's owner frame holds now; 0 when the frame is
    // no embedded-working-area owner or holds none.
    virtual std::int32_t GetOwnerEmbeddedAreaKind(const CMultipleViewPane& pane) = 0;
    // Closes and destroys that embedded working area: the view of the main working area that is
    // selected again, or null.
    virtual ISegmentView* CloseOwnerEmbeddedArea(CMultipleViewPane& pane) = 0;
    // How the wait for an incomplete dropped series loads, pauses and tells completion.
    virtual SeriesWaitSteps GetSeriesWaitSteps() = 0;
};

class ThumbnailDropStandIn : public ThumbnailDropServices {
public:
    // The frame of the target view.
    void ShowImageInView(CFrameWnd&, ISegmentView&, const utility::intrusive_ptr<odm::Image>&, std::int32_t,
                         bool) override
    {
    }
    void OpenMPR(CFrameWnd&, const utility::intrusive_ptr<ThumbMPRObject>&) override {}
    void ShowSelectionInView(CFrameWnd&, ISegmentView&, const utility::intrusive_ptr<kos::ObjectSelection>&,
                             const utility::intrusive_ptr<odm::IStudy>&, const odm::VirtualSlice&) override
    {
    }
    void ShowSelectionInView(CFrameWnd&, ISegmentView&, const utility::intrusive_ptr<odm::SeriesBase_C>&,
                             const utility::intrusive_ptr<odm::Image>&) override
    {
    }
    void DisplayImage(CFrameWnd& frame, ISegmentView& view,
                      const utility::intrusive_ptr<odm::VirtualImage_C>& virtualImage,
                      const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    bool IsMainFrame(const CFrameWnd& frame) override;
    void OpenSeries(CFrameWnd& mainFrame, const utility::intrusive_ptr<IWaveform>& waveform) override;
    bool OnFusionSeriesDropped(CFrameWnd& mainFrame, const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    // The embedded working areas and the wait.
    std::int32_t GetEmbeddedAreaKindOfView(const ISegmentView& view) override;
    std::int32_t GetOwnerEmbeddedAreaKind(const CMultipleViewPane& pane) override;
    ISegmentView* CloseOwnerEmbeddedArea(CMultipleViewPane& pane) override;
    SeriesWaitSteps GetSeriesWaitSteps() override;
};

// Null returns to the stand-in.
void SetThumbnailDropServices(std::unique_ptr<ThumbnailDropServices> services);
ThumbnailDropServices& GetThumbnailDropServices();
// A test's answers while the override lives.
app::ServiceOverride<ThumbnailDropServices> OverrideThumbnailDropServices(ThumbnailDropServices& services);
}
