#pragma once
// A pane as the frames' tests arrange it: the views of its cells, its selection and grid, its
// window and the working area, segment and embedded-area owner it belongs to. Every answer comes
// from a member the test sets; what the frames ask it to do is recorded, in order, in the members
// below those. A test that needs another behaviour overrides the one method.
#include "frames/roles/IFramePane.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace framestest {

class FakePane : public IFramePane {
public:
    FakePane() = default;
    explicit FakePane(std::string paneName) : name(std::move(paneName)) {}

    // --- What the test arranges
    std::string name;              // how the tests' records name the pane
    std::vector<IFrameView*> views; // the views of the cells, in cell order (null: an empty cell)
    std::vector<bool> inUse;       // the cells' in-use flags (a missing entry: not in use)
    std::vector<bool> hidden;      // the cells' hidden marks (a missing entry: shown)
    std::int32_t selected = -1;
    std::int32_t gridType = 4;
    std::int32_t columns = 1;
    std::int32_t rows = 1;
    bool multiCell = true;
    CWnd* window = nullptr;
    IFrameWorkingArea* area = nullptr;
    IFrameSegment* segment = nullptr;
    CEmbeddedWorkingAreaGenericOwner* owner = nullptr;
    IFrameView* enlargedView = nullptr;
    frames::FrameIndicator indicator;
    std::wstring synchronisationText;
    // The answer of ShowImageInView and ShowImageListInView.
    bool showsImages = true;

    // --- What the frames asked, each in order
    // The cell of each SelectView.
    std::vector<std::int32_t> selections;
    // The view and flags of each ShowObjectInView.
    std::vector<IFrameView*> shown;
    std::vector<UINT> shownFlags;
    // The view and image of each ShowImageInView, the view of each ShowImageListInView and of
    // each ShowAnalysisInView.
    std::vector<std::pair<IFrameView*, utility::intrusive_ptr<odm::Image>>> imagesShown;
    std::vector<IFrameView*> imageListsShown;
    std::vector<IFrameView*> analysesShown;
    // Each ShowTouchImage.
    struct TouchImage {
        IFrameView* view;
        bool sameSeries;
        bool keepPosition;
    };
    std::vector<TouchImage> touchImages;
    // The cell of each ClearView, and the number of ClearAllViews.
    std::vector<std::int32_t> cleared;
    int allCleared = 0;
    // The number of RedrawViews.
    int redraws = 0;
    // The study UID of each ReleaseStudy ("" for all).
    std::vector<std::string> released;
    // The columns and rows of each SetGrid.
    std::vector<std::pair<std::int32_t, std::int32_t>> grids;
    // The number of UpdateWorkingArea.
    int layouts = 0;
    // "marker <kind> <text>" for each ShowMarker, "plain" for each RefreshAll.
    std::vector<std::string> paints;
    // Each SetPinnedCellFrameColour.
    std::vector<bool> pinnedFrameColours;
    // The rectangle of each PaintPaneFrame, and the rectangle and colour of each
    // PaintFrameIndicator.
    std::vector<RECT> framesPainted;
    std::vector<std::pair<RECT, COLORREF>> indicatorsPainted;
    // Each ReplaceCellView; the view goes into its cell.
    struct Replacement {
        std::int32_t cell;
        IFrameView* view;
        bool redraw;
        bool destroyOld;
    };
    std::vector<Replacement> replacements;

    // --- The cells and their views
    IFrameView* GetCellView(std::int32_t index) const override
    {
        return index >= 0 && static_cast<std::size_t>(index) < views.size() ? views[static_cast<std::size_t>(index)]
                                                                            : nullptr;
    }
    IFrameView* GetSelectedCellView() const override { return GetCellView(selected); }
    std::vector<IFrameView*> GetCellViews() const override { return views; }
    std::int32_t GetSelectedCell() const override { return selected; }
    bool SelectView(std::int32_t cell) override
    {
        selected = cell;
        selections.push_back(cell);
        return true;
    }
    void ReplaceCellView(std::int32_t cell, IFrameView* view, bool redraw, bool destroyOld) override
    {
        replacements.push_back({cell, view, redraw, destroyOld});
        if (cell >= 0 && static_cast<std::size_t>(cell) < views.size())
            views[static_cast<std::size_t>(cell)] = view;
    }
    // The cell keeps its view object: the fake stands for the fresh view put there.
    bool ClearView(std::int32_t cell) override
    {
        cleared.push_back(cell);
        return true;
    }
    void ClearAllViews() override { ++allCleared; }
    void ReleaseStudy(const std::string& studyInstanceUid) override { released.push_back(studyInstanceUid); }
    bool ShowImageInView(IFrameView& view, const utility::intrusive_ptr<odm::Image>& image) override
    {
        imagesShown.emplace_back(&view, image);
        return showsImages;
    }
    bool IsCellInUse(std::int32_t index) const override { return Flag(inUse, index); }
    bool IsCellHidden(std::int32_t index) const override { return Flag(hidden, index); }
    IFrameView* GetEnlargedView() const override { return enlargedView; }
    void ShowObjectInView(IFrameView& view, const utility::intrusive_ptr<odm::SeriesBase_C>&, UINT flags) override
    {
        shown.push_back(&view);
        shownFlags.push_back(flags);
    }
    void ShowTouchImage(IFrameView& view, const utility::intrusive_ptr<odm::Image>&, bool sameSeries,
                        bool keepPosition) override
    {
        touchImages.push_back({&view, sameSeries, keepPosition});
    }
    bool ShowImageListInView(IFrameView& view, const utility::intrusive_ptr<odm::ImageList_C>&) override
    {
        imageListsShown.push_back(&view);
        return showsImages;
    }
    void ShowAnalysisInView(IFrameView& view, odm::QuantitativeAnalysis&) override { analysesShown.push_back(&view); }

    // --- The grid
    std::int32_t GetGridType() const override { return gridType; }
    std::int32_t GetColumns() const override { return columns; }
    std::int32_t GetRows() const override { return rows; }
    bool SetGrid(std::int32_t newColumns, std::int32_t newRows) override
    {
        columns = newColumns;
        rows = newRows;
        grids.emplace_back(newColumns, newRows);
        return true;
    }
    bool IsMultiCellAllowed() const override { return multiCell; }

    // --- The window and its drawing
    CWnd* GetPaneWindow() override { return window; }
    void RedrawViews(bool) override { ++redraws; }
    void RefreshAll() override { paints.emplace_back("plain"); }
    void ShowMarker(std::uint32_t kind, const std::wstring& text) override
    {
        paints.push_back("marker " + std::to_string(kind) + " " + std::string(text.begin(), text.end()));
    }
    std::wstring GetSynchronisationIndicatorText() const override { return synchronisationText; }
    void SetPinnedCellFrameColour(bool on) override { pinnedFrameColours.push_back(on); }
    frames::FrameIndicator GetFrameIndicator() const override { return indicator; }
    void PaintPaneFrame(HDC, const RECT& rect) override { framesPainted.push_back(rect); }
    void PaintFrameIndicator(HDC, const RECT& rect, COLORREF colour) override
    {
        indicatorsPainted.emplace_back(rect, colour);
    }

    // --- Where the pane belongs
    IFrameWorkingArea* GetFrameWorkingArea() const override { return area; }
    void UpdateWorkingArea() override { ++layouts; }
    IFrameSegment* GetFrameSegment() const override { return segment; }
    CEmbeddedWorkingAreaGenericOwner* GetEmbeddedWorkingAreaOwner() const override { return owner; }

private:
    static bool Flag(const std::vector<bool>& flags, std::int32_t index)
    {
        return index >= 0 && static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
    }
};

// The fake behind a pane the frames hand back (every pane of these tests is one).
inline FakePane* AsFake(IFramePane* pane)
{
    return static_cast<FakePane*>(pane);
}

}
