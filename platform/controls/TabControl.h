#pragma once
// The "SysTabControl32" control: a row of tabs (or rows, or columns beside the pages) above a
// framed page area; a click or a key selects a tab, the parent may refuse it first. A single row
// that does not fit scrolls with an up-down child at its end; TCS_TOOLTIPS gives each tab a tip
// whose text the parent gives.
#include "platform/controls/Control.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/controls/TabMessages.h"

#include <string>
#include <vector>

namespace platform {

// The frame around the page area and the space before the first tab.
inline constexpr int kTabFrame = 2;
inline constexpr int kTabIndent = 2;
// The width of a TCS_FIXEDWIDTH tab until TCM_SETITEMSIZE gives one.
inline constexpr int kTabFixedWidth = 96;

class TabControl : public Control {
public:
    explicit TabControl(HWND window) : Control(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Tab {
        std::wstring text;
        int image = -1;
        LPARAM param = 0;
        DWORD state = 0;
    };
    // Where each tab lies, in the horizontal form: along the row is x, across it y; rows are
    // counted from the edge away from the pages, the first standing off it by the selected tab's
    // raise.
    struct Placement {
        std::vector<RECT> tabs;
        int rows = 1;
        int rowHeight = 0;
        int overflowFirst = 0;   // the last first tab a single row that does not fit scrolls to
    };

    int Count() const { return static_cast<int>(m_tabs.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    bool Vertical() const { return (Style() & TCS_VERTICAL) != 0; }
    bool Multiline() const { return (Style() & (TCS_MULTILINE | TCS_VERTICAL)) != 0; }
    SIZE ImageSize() const;
    int TextHeight() const;
    int TabLength(const Tab& tab) const;
    Placement Place() const;
    // A rectangle of the horizontal form in client coordinates.
    RECT Shown(const RECT& horizontal, int rows, int rowHeight) const;
    RECT TabRect(int index) const;
    int HitTest(POINT point, UINT* flags) const;
    // The image's and the label's places in a tab's rectangle.
    void ContentRects(int index, const RECT& tab, RECT& image, RECT& label) const;
    void AdjustRect(bool larger, RECT& rect) const;

    LRESULT Insert(int index, const TCITEMW* item);
    LRESULT Delete(int index);
    LRESULT Get(int index, TCITEMW* item) const;
    LRESULT Set(int index, const TCITEMW* item);
    // A selection by the user's hand, which the parent may refuse; whether it changed.
    bool SelectByUser(int index);
    LRESULT Notify(UINT code) const;
    // After anything that moves the tabs: the scroll arrows, the tips and the look.
    void Changed();
    void UpdateScroller(const Placement& placement);
    void UpdateTips();
    void Relay(UINT message, WPARAM wParam, LPARAM lParam) const;
    bool Key(WPARAM key);
    void Paint(HDC dc) const;
    void PaintTab(HDC dc, int index, RECT rect) const;

    std::vector<Tab> m_tabs;
    int m_selected = -1;
    int m_focused = -1;
    int m_firstShown = 0;   // the first tab of a scrolled single row
    int m_hot = -1;
    HIMAGELIST m_images = nullptr;
    SIZE m_itemSize{0, 0};
    SIZE m_padding{6, 3};
    HWND m_scroller = nullptr;   // the up-down child of a row that does not fit
    HWND m_tooltip = nullptr;
    bool m_ownsTooltip = false;
    int m_tipCount = 0;          // tools the tooltip holds, one per tab
};

LRESULT TabWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}
