#pragma once
// What the tests of a block's description and accessibility share: the palette of real blocks,
// its window moved off the screen's origin so that screen and client coordinates differ, and the
// block's description read as an accessibility client reads it, parsed.
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"

#include "app/automation/CompactJson.h"
#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CRect.h"
#include "views/drawers/RectJson.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <string>

namespace blockstatetest {

using paletteblockstest::StudyPtr;

// Where the palette's parent lies on the screen.
inline constexpr int kParentLeft = 40;
inline constexpr int kParentTop = 30;

// A description text parsed; null (with a failure) when it is no JSON object.
inline Json::Value ParsedState(const std::string& text)
{
    Json::Value state;
    EXPECT_TRUE(automation::ReadLenientJson(text, state)) << text;
    EXPECT_TRUE(state.isObject()) << text;
    return state;
}

class BlockStateScene : public paletteblockstest::PaletteBlocksScene {
protected:
    void SetUp() override
    {
        PaletteBlocksScene::SetUp();
        parent.MoveWindow(kParentLeft, kParentTop, kParentWidth, kParentHeight);
    }

    // The block's description text through get_accDescription, as UTF-8.
    static std::string DescriptionText(CThmbStudyInfo& block)
    {
        BSTR text = nullptr;
        EXPECT_EQ(block.get_accDescription(platform::VariantOfLong(CHILDID_SELF), &text), S_OK);
        const std::wstring wide = text != nullptr ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
        ::SysFreeString(text);
        return platform::WideToUtf8(wide);
    }
    static Json::Value Described(CThmbStudyInfo& block) { return ParsedState(DescriptionText(block)); }
    // A grid's description, read the same way.
    static Json::Value DescribedGrid(CThumbGrid& grid)
    {
        BSTR text = nullptr;
        EXPECT_EQ(grid.get_accDescription(platform::VariantOfLong(CHILDID_SELF), &text), S_OK);
        const std::wstring wide = text != nullptr ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
        ::SysFreeString(text);
        return ParsedState(platform::WideToUtf8(wide));
    }

    // A rectangle of the block (relative to its origin) in screen coordinates, scrolled and moved
    // by `shift` along with it.
    RECT OnScreen(const CThmbStudyInfo& block, RECT rect, POINT shift = {}) const
    {
        CRect moved = rect;
        moved.OffsetRect(block.m_origin);
        moved.OffsetRect(shift);
        moved.OffsetRect(palette->GetScrollOffset());
        POINT corner{0, 0};
        palette->ClientToScreen(&corner);
        moved.OffsetRect(corner);
        return moved;
    }
};

}
