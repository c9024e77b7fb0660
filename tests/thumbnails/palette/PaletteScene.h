#pragma once
// What the palette tests share: the item scene's store, study and series, a popup window the
// palette is made in, and blocks placed in the palette's content by hand, as its layout will
// place them.
#include "tests/MessageQueue.h"
#include "tests/thumbnails/grid/GridTestItems.h"
#include "tests/thumbnails/items/ItemScene.h"

#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "ui/controls/CScrollBarEx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace palettetest {

// All the scroll information the bar tells.
inline SCROLLINFO ScrollInfoOf(const CScrollBarEx& bar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(bar.GetScrollInfo(&info, SIF_ALL));
    return info;
}

class PaletteScene : public itemstest::ItemScene {
public:
    // The client size of the window the palette is made in.
    static constexpr int kParentWidth = 300;
    static constexpr int kParentHeight = 400;

protected:
    PaletteScene()
    {
        EXPECT_TRUE(parent.CreateEx(0, nullptr, L"Thumbnails", WS_POPUP | WS_VISIBLE,
                                    RECT{0, 0, kParentWidth, kParentHeight}, nullptr, 0));
    }
    ~PaletteScene() override
    {
        palette.reset();
        parent.DestroyWindow();
        qvtest::DrainQueue();
    }

    // A block of `blockStudy` at `origin` along the palette's arrangement axis, `extent` long,
    // 200 pixels across; the palette owns it from now on.
    CThmbStudyInfo* AddBlock(const itemstest::StudyPtr& blockStudy, int origin, int extent)
    {
        CThmbStudyInfo* block = CThmbStudyInfo::CreateBlock(blockStudy, palette.get(), palette->m_tooltipCtrl);
        block->m_rcBlock = palette->m_vertical ? RECT{0, 0, 200, extent} : RECT{0, 0, extent, 200};
        block->m_origin = palette->m_vertical ? POINT{0, origin} : POINT{origin, 0};
        palette->m_blocks.push_back(block);
        return block;
    }
    // Another study of the store, kept open for the test.
    itemstest::StudyPtr OtherStudy(const std::string& suffix)
    {
        return closer.Keep(Study_C::Create(studytest::MakeRecord(itemstest::kRoot + suffix), false));
    }

    gridtest::UnitScale scale;
    CWnd parent;
    std::unique_ptr<CThumbnailPaletteWnd> palette = std::make_unique<CThumbnailPaletteWnd>(true);
};

}
