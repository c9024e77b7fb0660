/*
 * Decides whether a layout is a two-screen mammography arrangement and packs the grid codes of
 * both screens into one value. FromLayout picks the screens whose kind is not 2, orders them by
 * monitor column and classifies them in turn; the first status other than mammography ends the
 * work and is handed back. Accepted image panes are reported through the optional callback during
 * the walk, so a caller may already have been told of positions when the final status is a
 * refusal.
 */
#include "workspace/layouts/Layouts.h"

#include "app/tables/MammoPictureTable.h"

#include <algorithm>
#include <array>

namespace Layouts {

namespace {

// Arrangement codes of one screen.
constexpr std::int32_t kOneImage = 1;
constexpr std::int32_t kTwoSideBySide = 2;
constexpr std::int32_t kTwoRowsOfTwo = 4;

// -1 is the unset mark, so one set value out of the three is enough to make a node count as
// grouped.
bool CarriesGroupValues(const SEGMENT& node)
{
    return node.groupIndex != -1 || node.groupPart != -1 || node.groupExtra != -1;
}

// The status a pane's views give: one unpinned view of no particular content.
std::int32_t CheckPaneViews(const SEGMENT& node)
{
    if (node.views.size() != 1 || !node.views.front())
        return MAMMO_INFO::kNotOneView;
    if (node.views.front()->pinned != 0)
        return MAMMO_INFO::kPinnedView;
    if (node.views.front()->contentKind != 0)
        return MAMMO_INFO::kContentKindView;
    return MAMMO_INFO::kMammography;
}

std::int32_t ArrangementOfGrid(const SEGMENT& root)
{
    if (root.columns == 1 && root.rows == 1)
        return kOneImage;
    if (root.columns == 2 && root.rows == 1)
        return kTwoSideBySide;
    if (root.columns == 2 && root.rows == 2)
        return kTwoRowsOfTwo;
    // 0 is no arrangement code, which lets ClassifyScreen turn it into kUnsupportedGrid; one
    // column of two rows ends here.
    return 0;
}

struct ScreenClassification {
    std::int32_t status = MAMMO_INFO::kMammography;
    std::int32_t code = 0;
};

// `shift` places the image numbers of this screen in its nibble.
ScreenClassification ClassifyScreen(const SCREEN& screen, std::int32_t shift,
                                    const MAMMO_INFO::PositionCallback& callback)
{
    const SEGMENT* root = screen.root.get();
    if (!root)
        return {MAMMO_INFO::kScreenWithoutTree};
    if (CarriesGroupValues(*root))
        return {MAMMO_INFO::kGroupedNode};
    // A root without children is itself the pane, whatever its columns and rows say.
    if (root->children.empty()) {
        if (const std::int32_t status = CheckPaneViews(*root); status != MAMMO_INFO::kMammography)
            return {status};
        if (callback)
            callback(1 << shift, root->id, root->groupIndex, -1, -1);
        return {MAMMO_INFO::kMammography, kOneImage};
    }
    if (!root->views.empty())
        return {MAMMO_INFO::kNoLayout};
    const std::int32_t code = ArrangementOfGrid(*root);
    if (code == 0)
        return {MAMMO_INFO::kUnsupportedGrid};
    // Images are numbered from 1 in stored child order: the third gives 3 on the first screen
    // (shift 0) and 3 << 4 = 48 on the second.
    std::int32_t imageNumber = 0;
    for (const auto& child : root->children) {
        ++imageNumber;
        if (!child || !child->children.empty())
            return {MAMMO_INFO::kUnsupportedGrid};
        if (CarriesGroupValues(*child))
            return {MAMMO_INFO::kGroupedNode};
        if (const std::int32_t status = CheckPaneViews(*child); status != MAMMO_INFO::kMammography)
            return {status};
        if (callback)
            callback(imageNumber << shift, child->id, child->groupIndex, -1, -1);
    }
    return {MAMMO_INFO::kMammography, code};
}

}

MAMMO_INFO::MAMMO_INFO(std::int32_t secondCode, std::int32_t firstCode)
    : modes(MammoGridViewCode(secondCode, firstCode))
{
}

MAMMO_INFO MAMMO_INFO::FromLayout(const LAYOUTINFO* layout, const PositionCallback& callback)
{
    MAMMO_INFO info;
    if (!layout) {
        info.status = kNoLayout;
        return info;
    }
    std::vector<const SCREEN*> used;
    for (const auto& screen : layout->screens) {
        if (screen && screen->kind != SCREEN::kNoWorkingAreaKind)
            used.push_back(screen.get());
    }
    if (used.size() != 2) {
        info.status = kNotTwoScreens;
        return info;
    }
    // The order decides which nibble a screen gets; screens in the same column keep their layout
    // order.
    std::stable_sort(used.begin(), used.end(),
                     [](const SCREEN* a, const SCREEN* b) { return a->monitorColumn < b->monitorColumn; });
    std::array<std::int32_t, 2> codes{};
    for (std::size_t index = 0; index < used.size(); ++index) {
        const ScreenClassification screen =
            ClassifyScreen(*used[index], static_cast<std::int32_t>(4 * index), callback);
        if (screen.status != kMammography) {
            info.status = screen.status;
            return info;
        }
        codes[index] = screen.code;
        // Renewed after each accepted screen, so a refused second screen leaves the first one's
        // code with 0 above it. One image, then two side by side, gives codes 1 and 2 and modes
        // 0x21.
        info.modes = MammoGridViewCode(codes[1], codes[0]);
    }
    return info;
}

}
