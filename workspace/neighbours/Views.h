#pragma once
// What the segments use of the views: the views made in a pane's cells, the way between the
// frames' view objects and their segment side, the views given up, and what a view offers of its
// selection, its data and its view mode. The stand-in answers until views/ registers its
// services: a cell gets the stand-in cell view, a pane the stand-in palette, no frame view has a
// segment side, and every selection is the series alone.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "objectmodel/SeriesSubset.h"
#include "workspace/Forward.h"
#include "workspace/segments/IColorPaletteView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBaseView;
class CMultipleViewPane;
class IFramePane;
class IFrameView;

namespace ImageData {
class ViewSettings;
}

namespace odm {
class Image;
class SeriesBase_C;
}

namespace workspace {

class ViewServices {
public:
    virtual ~ViewServices() = default;

    // --- Views made in a pane (null when none can be made) ----------------------------------------
    // An image view as a child window of the pane.
    [[nodiscard]] virtual ISegmentView* CreateImageViewInPane(ISegmentPane& pane,
                                                              const ImageData::ViewSettings* settings) = 0;
    // A print-composer view for a cell of a pane of kind 1.
    [[nodiscard]] virtual ISegmentView* CreatePrintViewInPane(ISegmentPane& pane) = 0;
    // A view made for a cell that the pane refused: its folder destroys it.
    virtual void DestroyView(ISegmentView& view) = 0;
    // The colour palette beside a multiple-view pane, its window not made yet; null leaves the
    // pane the plain stand-in palette.
    virtual std::unique_ptr<IColorPaletteView> CreateColorPaletteView(CMultipleViewPane& pane) = 0;

    // --- The frames' view objects as segments see them ---------------------------------------------
    virtual ISegmentView* AsSegmentView(IFrameView& view) = 0;
    virtual IFrameView* AsFrameView(ISegmentView& view) = 0;
    // The view's class as the interfaces of the application state name it.
    virtual CBaseView* AsBaseView(ISegmentView& view) = 0;
    virtual ISegmentPane* AsSegmentPane(IFramePane& pane) = 0;
    virtual IFramePane* AsFramePane(ISegmentPane& pane) = 0;

    // --- What a view offers of its selection and data ------------------------------------------
    // A selection of the series with an empty dimension key, built for a view kind.
    virtual ImageSelection BuildImageSelection(std::int32_t kind,
                                               const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                               const std::vector<utility::intrusive_ptr<odm::Image>>& images) = 0;
    // The view's current series object: its view context's, else (when asked) its segment's.
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetViewSeriesObject(const ISegmentView& view,
                                                                          bool askSegment) = 0;
    // Whether the fusion view holds a correlation with the image's series (the view's own answer
    // when it has a fusion side).
    virtual bool HasCorrelationWithImage(const ISegmentView& view, const utility::intrusive_ptr<odm::Image>& image) = 0;
    // What the view shows, compared with a content's selection by series and key (empty when the
    // view shows nothing).
    virtual ImageSelection GetViewImageSelection(const ISegmentView& view) = 0;
    // The selection a tool of that purpose works on for the view (the view's own, its embedded
    // working area's or the objects an image view loaded).
    virtual ImageSelection GetVolumeSelectionForView(std::int32_t purpose, const ISegmentView& view) = 0;
    // Two counted objects a view's data provider keeps for one series, each with the kind of
    // object it is (0: none).
    struct SeriesKeyData {
        std::shared_ptr<void> first;
        std::int32_t firstKind = 0;
        std::shared_ptr<void> second;
        std::int32_t secondKind = 0;
    };
    // What the view's data provider keeps for the series of that key.
    virtual SeriesKeyData GetDataForSeriesKey(const ISegmentView& view, const std::string& key) = 0;
    // The view's view mode (0 the ordinary one, 18 while a manual registration is edited in it).
    virtual std::int32_t GetViewMode(const ISegmentView& view) = 0;
    virtual void SetViewMode(ISegmentView& view, std::int32_t mode) = 0;
};

// The answers the segments can give without the views.
class ViewStandIn : public ViewServices {
public:
    // The stand-in cell view (none for a pane that is no multiple-view pane).
    ISegmentView* CreateImageViewInPane(ISegmentPane& pane, const ImageData::ViewSettings* settings) override;
    ISegmentView* CreatePrintViewInPane(ISegmentPane& pane) override;
    void DestroyView(ISegmentView&) override {}
    std::unique_ptr<IColorPaletteView> CreateColorPaletteView(CMultipleViewPane&) override { return nullptr; }
    // The frames' view objects as segments see them: none, both ways.
    ISegmentView* AsSegmentView(IFrameView&) override { return nullptr; }
    IFrameView* AsFrameView(ISegmentView&) override { return nullptr; }
    CBaseView* AsBaseView(ISegmentView&) override { return nullptr; }
    ISegmentPane* AsSegmentPane(IFramePane&) override { return nullptr; }
    IFramePane* AsFramePane(ISegmentPane&) override { return nullptr; }
    // The series alone; the view context's or the segment's series; the fusion side's answer.
    ImageSelection BuildImageSelection(std::int32_t kind, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                       const std::vector<utility::intrusive_ptr<odm::Image>>& images) override;
    utility::intrusive_ptr<odm::SeriesBase_C> GetViewSeriesObject(const ISegmentView& view, bool askSegment) override;
    bool HasCorrelationWithImage(const ISegmentView& view, const utility::intrusive_ptr<odm::Image>& image) override;
    // Nothing shown, nothing to work on, nothing kept; the ordinary view mode.
    ImageSelection GetViewImageSelection(const ISegmentView& view) override;
    ImageSelection GetVolumeSelectionForView(std::int32_t purpose, const ISegmentView& view) override;
    SeriesKeyData GetDataForSeriesKey(const ISegmentView&, const std::string&) override { return {}; }
    std::int32_t GetViewMode(const ISegmentView&) override { return 0; }
    void SetViewMode(ISegmentView&, std::int32_t) override {}
};

// Null returns to the stand-in.
void SetViewServices(std::unique_ptr<ViewServices> services);
ViewServices& GetViewServices();
// A test's answers while the override lives.
app::ServiceOverride<ViewServices> OverrideViewServices(ViewServices& services);

// The segments' side of a frame view; null while the views give none.
ISegmentView* SegmentViewOf(IFrameView& view);

// What the segments read of a view themselves, for the stand-in and the views' answers alike: the
// view context's series, else (when asked) the segment's; whether the view's fusion side holds a
// correlation with the image's series.
utility::intrusive_ptr<odm::SeriesBase_C> SeriesOfContextOrSegment(const ISegmentView& view, bool askSegment);
bool FusionSideCorrelatesWith(const ISegmentView& view, const utility::intrusive_ptr<odm::Image>& image);
}
