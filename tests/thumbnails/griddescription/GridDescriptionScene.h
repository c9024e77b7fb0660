#pragma once
// What the grid description tests share: the item list scene's study and block, with a palette
// that notes every object it is asked to show, and the descriptions of a grid and its cells read
// as an accessibility client reads them and parsed.
#include "tests/thumbnails/grid/GridTestItems.h"
#include "tests/thumbnails/itemlists/ItemListScene.h"

#include "platform/access/AutomationJson.h"
#include "platform/access/Variant.h"
#include "platform/base/Utf8.h"

#include <json/value.h>

#include <string>

namespace griddescriptiontest {

using namespace itemliststest;

// A reply as the client gets it: the call's result and the text, which is freed. The text is
// read by reference, after the call has written it.
struct TextReply {
    HRESULT result = E_FAIL;
    std::wstring text;
    bool null = true;
};

inline TextReply TakeText(HRESULT result, BSTR& text)
{
    TextReply reply;
    reply.result = result;
    reply.null = text == nullptr;
    if (text != nullptr) {
        reply.text.assign(text, SysStringLen(text));
        SysFreeString(text);
        text = nullptr;
    }
    return reply;
}

// The description of child `child` of the grid, parsed; null when the grid refuses it or the
// text is no JSON object.
inline Json::Value Describe(CThumbGrid& grid, LONG child = CHILDID_SELF)
{
    BSTR text = nullptr;
    const TextReply reply = TakeText(grid.get_accDescription(platform::VariantOfLong(child), &text), text);
    EXPECT_EQ(reply.result, S_OK) << "child " << child;
    Json::Value parsed;
    std::string error;
    if (reply.result != S_OK || !platform::ParseJsonObject(platform::WideToUtf8(reply.text), parsed, error))
        return Json::nullValue;
    return parsed;
}

inline std::vector<std::string> KeysOf(const Json::Value& object)
{
    return object.isObject() ? object.getMemberNames() : std::vector<std::string>{};
}

// A palette that notes each object it is asked to show before it shows it.
class ShowingPalette final : public CThumbnailPaletteWnd {
public:
    struct Shown {
        RecordPtr record;
        bool collapseOthers = true;
        bool scroll = false;
        int index = -2;
    };
    void ShowObject(const RecordPtr& record, bool collapseOthers, bool scroll, int index) override
    {
        shown.push_back({record, collapseOthers, scroll, index});
        CThumbnailPaletteWnd::ShowObject(record, collapseOthers, scroll, index);
    }
    std::vector<Shown> shown;
};

// Where the palette lies on the screen: off the origin, so that screen and client coordinates
// differ.
inline constexpr int kPaletteLeft = 40;
inline constexpr int kPaletteTop = 30;

class GridDescriptionScene : public ItemListSceneOf<ShowingPalette> {
protected:
    GridDescriptionScene() { palette.MoveWindow(kPaletteLeft, kPaletteTop, 300, 600); }

    // A grid's header strip on the screen, worked out from the block's layout: the strip moved
    // by the block's origin, the palette's scroll and the palette's place on the screen.
    Json::Value StripOnScreen(const GridPtr& grid) const
    {
        std::int32_t cut = 0;
        RECT strip = block->GetGridHeaderRect(grid, cut);
        const POINT scroll = palette.GetScrollOffset();
        const int dx = block->m_origin.x + scroll.x + kPaletteLeft;
        const int dy = block->m_origin.y + scroll.y + kPaletteTop;
        Json::Value rect(Json::objectValue);
        rect["left"] = static_cast<int>(strip.left + dx);
        rect["top"] = static_cast<int>(strip.top + dy);
        rect["right"] = static_cast<int>(strip.right + dx);
        rect["bottom"] = static_cast<int>(strip.bottom + dy);
        return rect;
    }
    // A grid of the block over `items` in one group, laid out row by row 200 pixels wide.
    GridPtr FilledGrid(std::int32_t kind, CThumbGrid::ItemList items, const SeriesPtr& of = nullptr,
                       std::int32_t subKind = CThumbGridInfo::kNoSubKind, const SelectionPtr& selection = nullptr,
                       int imageMode = CThumbGrid::kImageModeAll)
    {
        GridPtr grid = Grid(kind, of, selection, subKind);
        grid->SetImageMode(imageMode);
        const int count = static_cast<int>(items.size());
        gridtest::Fill(*grid, std::move(items), count > 0 ? gridtest::GroupsOf({count}) : CThumbGrid::GroupEnds{});
        RECT strip{0, 0, 200, 0};
        grid->Layout(strip, true);
        return grid;
    }

    gridtest::UnitScale scale;
};

}
