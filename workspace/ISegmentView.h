#pragma once
// What a segment asks of a view that shows one of its cells. The views of later folders
// implement it; a view's capabilities beyond it are asked for with a dynamic_cast to their
// interface (ISegmentImageView).
#include <cstdint>

class CSegment;
class ISegmentPane;

class ISegmentView {
public:
    // View kinds that take no part in showing a segment's images.
    static constexpr std::int32_t kCprViewKind = 0x803;
    static constexpr std::int32_t kCprTransversalViewKind = 0x1003;
    static constexpr std::int32_t k3DViewKind = 0x5;
    static constexpr std::int32_t kReprojectionViewKind = 0x203;
    // Pin states.
    static constexpr std::int32_t kNotPinned = 0;

    virtual ~ISegmentView() = default;

    // The pane that holds the view; null when none.
    [[nodiscard]] virtual ISegmentPane* GetPane() const = 0;
    // 0 shown by its pane's segment, 1 pinned by the user, 2 pinned by a view of another class.
    [[nodiscard]] virtual std::int32_t GetPinState() const = 0;
    [[nodiscard]] virtual bool IsSelectedInPane() const = 0;
    [[nodiscard]] virtual std::int32_t GetViewKind() const = 0;
    // The view this one is nested in (a magnifier's host), or null.
    [[nodiscard]] virtual ISegmentView* GetHostView() const = 0;
    // Whether the view shows nothing.
    [[nodiscard]] virtual bool IsEmpty() const = 0;
    [[nodiscard]] virtual bool HasWindow() const = 0;
    [[nodiscard]] virtual bool IsVisible() const = 0;
    virtual void Invalidate() = 0;
    // The segment the view belongs to (a pinned view's own segment); null when none.
    [[nodiscard]] virtual CSegment* GetSegment() const = 0;
};

// Whether the view takes part in showing a segment's images.
[[nodiscard]] inline bool ShowsSegmentImages(const ISegmentView* view)
{
    return view != nullptr && view->GetViewKind() != ISegmentView::kCprViewKind &&
           view->GetViewKind() != ISegmentView::kCprTransversalViewKind;
}
