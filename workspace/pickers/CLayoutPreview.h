#pragma once
// The schematic picture of one layout: each shown screen a framed rectangle with its monitor's
// proportions, placed as the monitors stand, each screen's split tree as nested segment frames and
// each segment's view grid as black cells with a view-kind label or criteria flags. A mix-in
// without a window: the window class derives from its window base first and passes itself as the
// owner. The layout pickers, the layout buttons and the screen editor all draw through it, with
// GDI on the calling thread.
#include "platform/base/Types.h"
#include "workspace/pickers/CHPSequenceID.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDC;
class CFont;
class CWnd;

namespace Layouts {
struct LAYOUTINFO;
struct SCREEN;
struct SEGMENT;
}

class CLayoutPreview {
public:
    // Item types.
    static constexpr std::int32_t kHiddenItem = 0;
    static constexpr std::int32_t kScreenItem = 1;
    static constexpr std::int32_t kSegmentItem = 2;
    static constexpr std::int32_t kViewCellItem = 3;

    // One rectangle of the picture and the protocol slot it stands for.
    struct ITEM_S {
        RECT rect{};
        std::int32_t type = kHiddenItem;
        CHPSequenceID slot;
        std::int32_t viewKind = 0; // the view's content kind for a cell; 0 otherwise
    };

    // One drawn screen; the screen editor moves `rect` and swaps `position` while dragging.
    struct SCREEN_S {
        SCREEN_S() = default;
        SCREEN_S(std::int32_t itemId, std::int32_t screenIndex, const RECT& rect, std::int32_t position)
            : itemId(itemId), screenIndex(screenIndex), rect(rect), position(position)
        {
        }
        SCREEN_S(const SCREEN_S&) = default;
        SCREEN_S& operator=(const SCREEN_S&) = default;
        virtual ~SCREEN_S() = default;

        std::int32_t itemId = 0;
        std::int32_t screenIndex = 0;
        RECT rect{};
        std::int32_t position = 0;
    };

    // A grid place of a view: ordered by column, then row.
    struct C2D {
        C2D() = default;
        C2D(std::int32_t column, std::int32_t row) : column(column), row(row) {}
        C2D(const C2D&) = default;
        C2D& operator=(const C2D&) = default;
        virtual ~C2D() = default;
        friend bool operator<(const C2D& a, const C2D& b)
        {
            return a.column != b.column ? a.column < b.column : a.row < b.row;
        }

        std::int32_t column = 0;
        std::int32_t row = 0;
    };

    // Asked whether a view cell of `slot` shows the criteria flag `flagBit`.
    using FlagCallback = bool (*)(std::int32_t flagBit, const CHPSequenceID& slot, void* userData);

    // One criteria flag of a cell while it is drawn.
    struct FlagEntry {
        std::int32_t flagBit = 0;
        RECT rect{};
        COLORREF colour = 0;
    };

    // Copies `layout` (may be null); `owner` is the window whose rectangle SetRectsFromOwner
    // takes and must outlive the preview (it is the derived object itself).
    CLayoutPreview(const Layouts::LAYOUTINFO* layout, CWnd* owner);
    CLayoutPreview(const CLayoutPreview&) = delete;
    CLayoutPreview& operator=(const CLayoutPreview&) = delete;

    // Stores an item under the next id (ids rise in creation order) and answers that id.
    virtual std::int32_t AddItem(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                 std::int32_t type, std::int32_t index, std::int32_t number, std::int32_t firstPosition,
                                 std::int32_t secondPosition, bool hasPosition, std::int32_t viewKind);
    // No items, no screens, no drag; dirty.
    virtual void Reset();
    virtual ~CLayoutPreview();
    // `callback` null: no flags are drawn.
    virtual void SetFlagCallback(void* userData, FlagCallback callback);

    // Lays the caption strip, the margins and the screen arrangement out in `bounds` and answers
    // through it the bounds actually used. `margins` holds the left, top, right and bottom
    // widths; `alignment` 0 left, 1 centre, 2 right. Without a layout nothing changes.
    void CalcRects(RECT& bounds, const RECT& margins, CDC* dc, const wchar_t* text, std::int32_t alignment);
    // Outer and preview rectangles from the owner window's client area.
    void SetRectsFromOwner();
    // Rebuilds the items and the screens list when dirty.
    void RecalcItems();
    // The size of the screen arrangement in an available `availableWidth` x `availableHeight`;
    // with `lists`, each screen's rectangle at [position][monitor row], origin at 0, 0.
    void ArrangeScreens(std::int32_t& width, std::int32_t& height, std::int32_t availableWidth,
                        std::int32_t availableHeight, std::vector<std::vector<RECT>>* lists) const;
    // The preview column of every screen of the layout.
    std::map<const Layouts::SCREEN*, std::int32_t> GetScreenPositions() const;
    // Recalculates when dirty and draws every item; nothing without a DC.
    void Draw(CDC* dc);
    void DrawCaption(CDC* dc, COLORREF textColour);
    // Made on first use from the small interface font; null while it cannot be made.
    CFont* GetCaptionFont();
    // 0 without a DC or a font.
    std::int32_t GetCaptionHeight(CDC* dc);
    // Places the flags of one cell inside `cellRect` (deflated by the flag margin); true when
    // any was placed.
    bool DrawFlags(std::vector<FlagEntry>& entries, RECT& cellRect, const CHPSequenceID& slot) const;
    static POINT NextFlagPosition(POINT position, std::int32_t step, std::int32_t flagSize, const RECT& area);

    // The shown layout copy; null when there is none.
    const Layouts::LAYOUTINFO* GetLayout() const { return m_layout.get(); }
    // Replaces the layout copy with a copy of `layout` (null: none) and marks the picture dirty.
    void SetLayout(const Layouts::LAYOUTINFO* layout);
    const std::map<std::int32_t, ITEM_S>& GetItems() const { return m_items; }
    const std::vector<SCREEN_S>& GetScreens() const { return m_screens; }
    const RECT& GetPreviewRect() const { return m_previewRect; }
    const RECT& GetOuterRect() const { return m_outerRect; }
    const std::wstring& GetCaption() const { return m_caption; }
    bool IsDirty() const { return m_dirty; }
    void SetDirty() { m_dirty = true; }

protected:
    using ScreenPositions = std::map<const Layouts::SCREEN*, std::int32_t>;
    // ArrangeScreens over `positions` already taken from GetScreenPositions: building them asks
    // the monitors, which RecalcItems does once for the arrangement and its own walk.
    void ArrangeScreens(std::int32_t& width, std::int32_t& height, std::int32_t availableWidth,
                        std::int32_t availableHeight, std::vector<std::vector<RECT>>* lists,
                        const ScreenPositions& positions) const;
    // The cells of a segment's view grid.
    void AddViewCells(const Layouts::SEGMENT& segment, const RECT& area);
    void DrawViewKindLabel(CDC& dc, const RECT& cell, std::int32_t viewKind);

    std::unique_ptr<Layouts::LAYOUTINFO> m_layout;
    CWnd* m_owner; // the derived window itself
    std::map<std::int32_t, ITEM_S> m_items;
    std::int32_t m_nextItemId = 1;
    RECT m_previewRect{};
    RECT m_outerRect{};
    bool m_dirty = true;
    std::wstring m_caption;
    std::unique_ptr<CFont> m_captionFont;
    std::int32_t m_draggedScreenId = -1; // above 0 only while the screen editor drags a screen
    bool m_dragOutside = false;
    std::vector<SCREEN_S> m_screens; // ordered by left edge; empty when they cannot be reordered
    FlagCallback m_flagCallback = nullptr;
    void* m_flagUserData = nullptr;
};

// The setting "LayoutButtonSize" at the interface scale, truncated.
std::int32_t GetScaledLayoutButtonSize();
// The setting "LayoutMarginInButton" at the interface scale, truncated: the margin of the layout
// buttons and of the preview entries.
std::int32_t GetScaledLayoutButtonMargin();
// Rescales `weights` so that they sum to `total`, carrying each rounding forward; weights that
// sum to 0 share the total evenly.
void DistributeProportionally(std::vector<std::int32_t>& weights, std::int32_t total);
