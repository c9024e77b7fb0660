#include "workspace/layouts/Layouts.h"

#include "workspace/layouts/OwnedRecordCopies.h"

#include <algorithm>
#include <new>
#include <set>
#include <utility>

namespace Layouts {

namespace {

struct FlattenStep {
    const SEGMENT* node = nullptr;
    RelativeRect rect;
};

// The rectangles of a node's children in stored order: each child continues the row of the one
// before it unless its right edge does not pass that one's, in which case it opens the next row.
std::vector<FlattenStep> PlaceChildren(const SEGMENT& node, const RelativeRect& area)
{
    const double width = area.right - area.left;
    const double height = area.bottom - area.top;
    std::vector<FlattenStep> placed;
    placed.reserve(node.children.size());
    for (const auto& child : node.children) {
        if (!child)
            continue;
        RelativeRect rect;
        rect.right = area.left + width * child->splitX;
        rect.bottom = area.top + height * child->splitY;
        if (placed.empty()) {
            rect.left = area.left;
            rect.top = area.top;
        } else if (const RelativeRect& previous = placed.back().rect; rect.right > previous.right) {
            rect.left = previous.right;
            rect.top = previous.top;
        } else {
            rect.left = area.left;
            rect.top = previous.bottom;
        }
        placed.push_back({child.get(), rect});
    }
    return placed;
}

bool OverlapVertically(const RelativeRect& a, const RelativeRect& b)
{
    return a.bottom > b.top && b.bottom > a.top;
}

// Leaves side by side go by their left edges, all others by their top edges.
bool ComesBeforeInFlatOrder(const std::unique_ptr<SEGMENT>& a, const std::unique_ptr<SEGMENT>& b)
{
    if (OverlapVertically(a->rect, b->rect))
        return a->rect.left < b->rect.left;
    return a->rect.top < b->rect.top;
}

// A leaf's grid position is the number of distinct edges of the layout above and left of it; the
// left cursor starts over on each new row.
void NumberGridPositions(SEGMENT& flatRoot, std::set<double>& lefts, std::set<double>& tops)
{
    lefts.insert(1.0);
    tops.insert(1.0);
    auto top = tops.begin();
    auto left = lefts.begin();
    std::int32_t rowNumber = 0;
    std::int32_t columnNumber = 0;
    for (const auto& leaf : flatRoot.children) {
        // Each leaf's own edges are in the sets, so the cursors stop at them at the latest.
        while (std::next(top) != tops.end() && leaf->rect.top > *top) {
            ++top;
            ++rowNumber;
            left = lefts.begin();
            columnNumber = 0;
        }
        while (std::next(left) != lefts.end() && leaf->rect.left > *left) {
            ++left;
            ++columnNumber;
        }
        leaf->columns = columnNumber;
        leaf->rows = rowNumber;
    }
}

std::unique_ptr<SEGMENT> FlattenTree(const SEGMENT* root)
{
    auto flatRoot = std::make_unique<SEGMENT>();
    if (!root)
        return flatRoot;
    std::set<double> lefts;
    std::set<double> tops;
    // An explicit stack: the tree's depth is whatever the record holds.
    std::vector<FlattenStep> pending{{root, RelativeRect{}}};
    while (!pending.empty()) {
        const FlattenStep step = pending.back();
        pending.pop_back();
        const SEGMENT& node = *step.node;
        if (node.views.empty()) {
            std::vector<FlattenStep> placed = PlaceChildren(node, step.rect);
            // Reversed, so that the children come off the stack in stored order.
            pending.insert(pending.end(), placed.rbegin(), placed.rend());
            continue;
        }
        auto leaf = std::make_unique<SEGMENT>();
        leaf->rect = step.rect;
        leaf->splitX = step.rect.right;
        leaf->splitY = step.rect.bottom;
        leaf->id = node.id;
        leaf->groupIndex = node.groupIndex;
        leaf->views = CopyOwned(node.views);
        lefts.insert(step.rect.left);
        tops.insert(step.rect.top);
        flatRoot->children.push_back(std::move(leaf));
    }
    // Stable, and safe with an order that crafted rectangles can make inconsistent.
    std::stable_sort(flatRoot->children.begin(), flatRoot->children.end(), ComesBeforeInFlatOrder);
    NumberGridPositions(*flatRoot, lefts, tops);
    return flatRoot;
}

}

std::unique_ptr<LAYOUTINFO> LAYOUTINFO::Flatten() const
{
    try {
        std::vector<const SCREEN*> shown;
        shown.reserve(screens.size());
        for (const auto& screen : screens) {
            if (screen && screen->kind != SCREEN::kNoWorkingAreaKind)
                shown.push_back(screen.get());
        }
        std::stable_sort(shown.begin(), shown.end(), [](const SCREEN* a, const SCREEN* b) {
            if (a->monitorRow != b->monitorRow)
                return a->monitorRow < b->monitorRow;
            return a->monitorColumn < b->monitorColumn;
        });
        auto flat = std::make_unique<LAYOUTINFO>();
        flat->screens.reserve(shown.size());
        for (const SCREEN* screen : shown) {
            flat->screens.push_back(std::make_unique<SCREEN>(screen->kind, screen->monitorColumn, screen->monitorRow,
                                                             screen->aspectX, screen->aspectY,
                                                             FlattenTree(screen->root.get())));
        }
        return flat;
    } catch (const std::bad_alloc&) {
        // Whatever was built is released on the way out; callers read null as out of memory.
        return nullptr;
    }
}

}
