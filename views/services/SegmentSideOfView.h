#pragma once
// A view as the segments, panes and scope manager of the working areas see it: the segments'
// view interface answered by the view object it stands for. Each view has at most one side; the
// sides live in a table keyed by their view, because the view classes do not derive from the
// segments' interface and the view must not be changed for every new question a segment asks.
// The side is made when first asked for (the image-view factory asks at once) and goes when its
// view goes: the view's destructor forgets it, so that no side outlives its view and no later
// view made at the same address finds a stale one.
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"

#include <cstdint>
#include <memory>

class CBaseView;

namespace views {

// The segments number the pan and zoom marks the other way round from the views (0x01 pan,
// 0x02 zoom there; 0x01 zoom, 0x02 pan here); every other bit means the same on both sides.
// Swapping is its own inverse, so one function serves both directions.
[[nodiscard]] constexpr std::uint32_t SwapPanAndZoomMarks(std::uint32_t bits)
{
    return (bits & ~std::uint32_t{0x03}) | ((bits & 0x01) << 1) | ((bits & 0x02) >> 1);
}

class SegmentSideOfView : public ISegmentView, public IViewContext {
public:
    // Made by Of, which keeps it.
    explicit SegmentSideOfView(CBaseView& view);
    SegmentSideOfView(const SegmentSideOfView&) = delete;
    SegmentSideOfView& operator=(const SegmentSideOfView&) = delete;
    ~SegmentSideOfView() override;

    // The view's side, made on first ask: an image view gets one with the image-view side too.
    [[nodiscard]] static SegmentSideOfView& Of(CBaseView& view);
    // The side of the view at that address when it has one; null otherwise (also after the view
    // went: the address is only compared).
    [[nodiscard]] static SegmentSideOfView* Find(const CBaseView* view);
    // The view that stands behind a segments' view, or null when it is no side of a view.
    [[nodiscard]] static CBaseView* ViewOf(const ISegmentView& side);
    // Drops the view's side; the view calls it as it goes.
    static void Forget(const CBaseView& view);

    [[nodiscard]] CBaseView& GetView() const { return m_view; }

    // --- What every segment asks
    [[nodiscard]] ISegmentPane* GetPane() const override;
    [[nodiscard]] PinState GetPinState() const override;
    [[nodiscard]] bool IsSelectedInPane() const override;
    [[nodiscard]] std::int32_t GetViewKind() const override;
    // No view of the program is nested in another one.
    [[nodiscard]] ISegmentView* GetHostView() const override { return nullptr; }
    [[nodiscard]] bool IsEmpty() const override;
    [[nodiscard]] bool HasWindow() const override;
    [[nodiscard]] bool IsVisible() const override;
    void Invalidate() override;
    [[nodiscard]] CSegment* GetSegment() const override;
    // A segment shares one view's cut-line state with its other views.
    void CopyCutLineState(const ISegmentView& other) override;

    // --- Pin state, settings and marks
    void SetPinState(PinState state, CSegment* pinnedSegment) override;
    void ApplyViewSettings(const ImageData::ViewSettings& settings, bool fit) override;
    void ClearSettingMarks(std::uint32_t bits) override;
    void MarkSettingsSet(std::uint32_t bits) override;
    void ClearChangedMarks(std::uint32_t bits) override;
    void MarkSettingsChanged(std::uint32_t bits) override;
    void ResetDisplayParts(std::uint32_t flags) override;
    void Redraw(std::uint32_t flags) override;
    [[nodiscard]] std::int32_t GetOrientation() const override;
    void SetOrientation(std::int32_t code, bool redraw) override;
    void ShowVirtualSlice(const odm::VirtualSlice& slice, PackedPosition position, std::uint32_t flags) override;
    [[nodiscard]] ISegmentViewLoader* GetOnDemandLoader() override;
    [[nodiscard]] bool GetZoomAndPan(double& zoom, double& panX, double& panY) const override;
    void SetInverted(bool inverted) override;
    void ResetWindowLevel() override;
    void MarkFullReset(bool on) override;
    void MarkWindowLevel(bool on) override;
    void MarkInvert(bool on) override;
    void MarkZoomAndPan(bool on) override;
    [[nodiscard]] std::int32_t GetZoomMode() const override;

    // --- The pane's cells
    [[nodiscard]] CWnd* GetWnd() const override;
    void SetPane(ISegmentPane* pane) override;
    void OnActivate() override;
    void OnDeactivate() override;
    // A view that takes another one's cell keeps its input state (mouse, alignment, zoom mode).
    void CopyViewValues(const ISegmentView& other) override;
    // The layout node the view was built from; the side keeps it for the view.
    void SetLayoutSegment(std::int32_t id, std::int32_t group) override;
    [[nodiscard]] std::int32_t GetLayoutSegmentId() const override { return m_layoutId; }
    [[nodiscard]] std::int32_t GetLayoutSegmentGroup() const override { return m_layoutGroup; }
    // Whether a view of this view's mode can show the selection, as the view itself says.
    [[nodiscard]] bool CanShowSelection(const ImageSelection& selection) const override;
    void OnSettingsChanged() override;
    [[nodiscard]] ImageData::Graph* GetImageGraph() const override;

    // --- The series objects the view shows (null for a view of no series objects)
    [[nodiscard]] utility::intrusive_ptr<odm::Image> GetCurrentImage() const override;
    [[nodiscard]] utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const override;

private:
    class Loader;

    CBaseView& m_view;                // The view forgets its side before it goes.
    std::unique_ptr<Loader> m_loader; // Made on first ask, over the view's loading element.
    std::int32_t m_layoutId = -1;
    std::int32_t m_layoutGroup = -1;
};

}
