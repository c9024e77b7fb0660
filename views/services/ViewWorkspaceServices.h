#pragma once
// The segments' questions to the views, as the views answer them: the views made in a pane's
// cells, the way between a view object and the segments' view it is, views given up, and what a
// view offers of its selection and data. Installed by the views' registration.
#include "workspace/neighbours/Views.h"

namespace views {

class ViewWorkspaceServices : public workspace::ViewServices {
public:
    // An image view in a cell of a multiple-view pane, with the settings applied; null when none
    // can be made. Other panes get the stand-in cell view.
    [[nodiscard]] ISegmentView* CreateImageViewInPane(ISegmentPane& pane,
                                                      const ImageData::ViewSettings* settings) override;
    // A print cell in a cell of a multiple-view pane; null when none can be made. Other panes get
    // the stand-in cell view.
    [[nodiscard]] ISegmentView* CreatePrintViewInPane(ISegmentPane& pane) override;
    // The view's window goes and, with it, the view.
    void DestroyView(ISegmentView& view) override;
    // The colour palette view that follows the pane's views.
    std::unique_ptr<IColorPaletteView> CreateColorPaletteView(CMultipleViewPane& pane) override;

    // The views of these folders are the segments' views; a segments' view of another folder is
    // no view object (null).
    ISegmentView* AsSegmentView(IFrameView& view) override;
    IFrameView* AsFrameView(ISegmentView& view) override;
    CBaseView* AsBaseView(ISegmentView& view) override;
    ISegmentPane* AsSegmentPane(IFramePane& pane) override;
    IFramePane* AsFramePane(ISegmentPane& pane) override;

    // A selection is the series alone, for every view kind; a view's series is its context's,
    // else its segment's; a fusion view answers for its correlations itself.
    ImageSelection BuildImageSelection(std::int32_t kind, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                       const std::vector<utility::intrusive_ptr<odm::Image>>& images) override;
    utility::intrusive_ptr<odm::SeriesBase_C> GetViewSeriesObject(const ISegmentView& view, bool askSegment) override;
    bool HasCorrelationWithImage(const ISegmentView& view, const utility::intrusive_ptr<odm::Image>& image) override;
    // The views offer no selection, volume or series data of their own yet, and every view is in
    // the ordinary view mode.
    ImageSelection GetViewImageSelection(const ISegmentView& view) override;
    ImageSelection GetVolumeSelectionForView(std::int32_t purpose, const ISegmentView& view) override;
    SeriesKeyData GetDataForSeriesKey(const ISegmentView& view, const std::string& key) override;
    std::int32_t GetViewMode(const ISegmentView& view) override;
    void SetViewMode(ISegmentView& view, std::int32_t mode) override;
};

// Installs the views' answers to the segments.
void RegisterViewWorkspaceServices();

}
