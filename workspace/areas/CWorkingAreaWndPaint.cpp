// What the working area paints itself: the raised frames in the splitter gaps around every cell
// of the layout tree, or the dark margin around the maximised pane. The panes paint the rest.
#include "app/core/CQuenryApp.h"
#include "frames/generic/LumaScaling.h"
#include "platform/mfc/core/CDC.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"
#include "settings/PaneFrameSettings.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/panes/PaneDrawing.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The look whose maximised pane sits on black.
constexpr int kBlackMarginLook = 5;

// Draw3dRect takes the first colour for the left and top edges and the second for the right and
// bottom ones; fill is for the plain rings further out.
struct SplitterColours {
    COLORREF shadow = 0;
    COLORREF light = 0;
    COLORREF fill = 0;
};

SplitterColours ChooseSplitterColours()
{
    // A style other than 0 gives all three roles one colour, which makes the frames flat.
    if (Settings::GetSplitterStyle() != 0) {
        const COLORREF colour = Settings::GetSplitterColor();
        return {colour, colour, colour};
    }
    const COLORREF face = GetGlobalData().clrBarFace;
    return {ScaleLuma(face, 0.75), ScaleLuma(face, 1.25), face};
}

// Works on its own copy and moves each edge out by one pixel, so a ring drawn with the result lies
// just outside the rectangle passed in.
RECT Grown(RECT rect)
{
    --rect.left;
    --rect.top;
    ++rect.right;
    ++rect.bottom;
    return rect;
}

}

void CWorkingAreaWnd::PaintBackground(CDC& dc)
{
    // The client rectangle less the edge strips.
    RECT r{};
    GetClientRect(&r);
    GetLayoutRect(r);
    if (m_maximizedPaneId != -1) {
        if (!m_panes.contains(m_maximizedPaneId))
            return;
        const COLORREF margin = CQuenryApp::GetThreadLook() == kBlackMarginLook
                                    ? RGB(0, 0, 0)
                                    : ScaleLuma(::GetSysColor(COLOR_APPWORKSPACE), 0.8);
        // Capped at half the size, so that the inner rectangle never turns inside out: 6 pixels of
        // width allow a dx of at most 3.
        const std::int32_t dx = std::min<std::int32_t>(kMaximizedMargin, (r.right - r.left) / 2);
        const std::int32_t dy = std::min<std::int32_t>(kMaximizedMargin, (r.bottom - r.top) / 2);
        const RECT m{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
        // The left and right strips take the full height and the other two only the span between
        // them, so no corner is filled twice.
        FillWhenNotEmpty(dc, RECT{r.left, r.top, m.left, r.bottom}, margin);
        FillWhenNotEmpty(dc, RECT{m.left, r.top, m.right, m.top}, margin);
        FillWhenNotEmpty(dc, RECT{m.right, r.top, r.right, r.bottom}, margin);
        FillWhenNotEmpty(dc, RECT{m.left, m.bottom, m.right, r.bottom}, margin);
        return;
    }

    const SplitterColours colours = ChooseSplitterColours();
    const auto g = static_cast<std::int32_t>(GetSplitterWidth());
    // Plain rings outside the shaded one: a width of 4 gives 1, so two pixels are drawn on each
    // side of a cell.
    const std::int32_t rings = (g - 1) / 2;
    std::vector<std::pair<std::int32_t, RECT>> stack{{m_rootNodeId, r}};
    while (!stack.empty()) {
        const auto [id, rect] = stack.back();
        stack.pop_back();
        const auto node = m_nodes.find(id);
        if (node == m_nodes.end())
            continue;
        const std::vector<ChildRect> children = ComputeChildRects(node->second, rect);
        // Frames belong to children, so the root itself gets none. Pushing in reverse makes the
        // first child the next node taken from the stack.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            stack.emplace_back(child->id, child->rect);
            RECT ring = Grown(child->rect);
            dc.Draw3dRect(&ring, colours.shadow, colours.light);
            for (std::int32_t i = 0; i < rings; ++i) {
                ring = Grown(ring);
                dc.Draw3dRect(&ring, colours.fill, colours.fill);
            }
        }
    }
}
