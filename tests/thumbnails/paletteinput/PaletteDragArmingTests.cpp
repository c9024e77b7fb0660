// A press on a series caption or a tab change arms a drag of the series, with the item a view's
// drop reads; a screen capture's caption arms nothing; and a move within the threshold shows no
// drop cursor, so that the release is no more than a click.
#include "tests/thumbnails/paletteinput/PaletteInputScene.h"
#include "tests/ui/controls/ControlInput.h"

#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/controls/TabMessages.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "thumbnails/ThumbnailServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace paletteinputtest {
namespace {

class DragArming : public PaletteInputScene {
protected:
    // The block of a loaded study with series 1 (a CT_small copy) and series 2 (a screen
    // capture), shown separated so that each grid has its caption.
    CThmbStudyInfo* SeparatedBlock()
    {
        study = LoadedStudy("1");
        shownSeries = AddSeries(study, 1);
        captureSeries = AddPrivateClassSeries(study, 2);
        CThmbStudyInfo* block = Blocks({study}).front();
        block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
        LayOut();
        return block;
    }
    static bool PayloadEmpty()
    {
        Global_C& state = Global_C::Instance();
        return state.GetDragSeries() == nullptr && state.GetDragThumbItem() == nullptr &&
               state.GetDragKeyObjectSelection() == nullptr && state.GetDragStudy() == nullptr;
    }

    StudyPtr study;
    SeriesPtr shownSeries;
    SeriesPtr captureSeries;
};

TEST_F(DragArming, ACaptionPressArmsItsSeriesWithASeriesOnlyItem)
{
    CThmbStudyInfo* block = SeparatedBlock();
    const CThmbStudyInfo::GridPtr grid = GridOf(*block, shownSeries);
    ASSERT_NE(grid, nullptr);
    const POINT caption = CaptionOf(*block, grid);
    mouse.Press(caption);
    EXPECT_TRUE(palette->m_buttonDown);
    EXPECT_EQ(palette->m_buttonDownPoint, CPoint(caption));
    EXPECT_EQ(::GetCapture(), palette->m_hWnd);
    Global_C& state = Global_C::Instance();
    EXPECT_EQ(state.GetDragSeries(), shownSeries);
    const std::unique_ptr<DragThumbItem> item = state.GetDragThumbItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetType(), DragThumbItem::kNoObject);
    EXPECT_EQ(item->GetSeries(), shownSeries);
    EXPECT_EQ(state.GetDragItemSeries(), shownSeries);

    mouse.Release(caption);
    EXPECT_FALSE(palette->m_buttonDown);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(PayloadEmpty());
}

TEST_F(DragArming, TheCaptionOfAScreenCaptureArmsNothing)
{
    CThmbStudyInfo* block = SeparatedBlock();
    const CThmbStudyInfo::GridPtr grid = GridOf(*block, captureSeries);
    ASSERT_NE(grid, nullptr);
    mouse.Press(CaptionOf(*block, grid));
    EXPECT_FALSE(palette->m_buttonDown);
    EXPECT_NE(::GetCapture(), palette->m_hWnd);
    EXPECT_TRUE(PayloadEmpty());
}

TEST_F(DragArming, APressOutsideEveryCaptionDisarms)
{
    CThmbStudyInfo* block = SeparatedBlock();
    // A press on a header leaves an armed drag as it is; a press on no header disarms it, so that
    // moving on starts no drag. The payload stays until the release clears it.
    mouse.Press(CaptionOf(*block, GridOf(*block, shownSeries)));
    ASSERT_TRUE(palette->m_buttonDown);
    mouse.Press(StudyLinesOf(*block));
    EXPECT_TRUE(palette->m_buttonDown);
    const POINT nowhere = uitest::ClientOnScreen(palette->m_hWnd, POINT{20, kParentHeight - 5});
    mouse.Press(nowhere);
    EXPECT_FALSE(palette->m_buttonDown);
    mouse.Move(POINT{nowhere.x + 20, nowhere.y - 20});
    EXPECT_FALSE(palette->m_dragging);
    EXPECT_EQ(Global_C::Instance().GetDragSeries(), shownSeries);
    mouse.Release(POINT{nowhere.x + 20, nowhere.y - 20});
    EXPECT_TRUE(PayloadEmpty());
}

// At the interface scale 1.0 the threshold is 2 pixels: a move of 2 shows nothing, and the
// release clears the payload as a click's would; a move of 3 starts the drag, whose cursor over
// no view refuses the drop.
TEST_F(DragArming, AMoveWithinTwiceTheScaleShowsNoDropCursor)
{
    ASSERT_NE(PaletteCursor(CThumbnailPaletteWnd::kNoDropCursor), nullptr);
    CThmbStudyInfo* block = SeparatedBlock();
    const POINT caption = CaptionOf(*block, GridOf(*block, shownSeries));
    const HCURSOR drop = PaletteCursor(CThumbnailPaletteWnd::kDropCursor);
    const HCURSOR noDrop = PaletteCursor(CThumbnailPaletteWnd::kNoDropCursor);
    thumbnails::PaletteServices answers;
    mouse.Press(caption);
    mouse.Move(POINT{caption.x + 2, caption.y - 2});
    EXPECT_FALSE(palette->m_dragging);
    EXPECT_FALSE(answers.IsDragging(*palette)) << "the views' cine runs on";
    EXPECT_NE(::GetCursor(), drop);
    EXPECT_NE(::GetCursor(), noDrop);
    mouse.Release(POINT{caption.x + 2, caption.y - 2});
    EXPECT_FALSE(palette->m_dragging);
    EXPECT_TRUE(PayloadEmpty());
    EXPECT_TRUE(block->m_expanded);

    mouse.Press(caption);
    mouse.Move(POINT{caption.x, caption.y + 3});
    EXPECT_TRUE(palette->m_dragging);
    EXPECT_TRUE(answers.IsDragging(*palette)) << "the views of the frame hold their cine";
    EXPECT_EQ(::GetCursor(), noDrop);
    mouse.Release(POINT{caption.x, caption.y + 3});
    EXPECT_FALSE(palette->m_dragging);
    EXPECT_FALSE(palette->m_buttonDown);
    EXPECT_TRUE(PayloadEmpty());
}

// A drag whose capture another window takes (as a popup menu's loop or a dialog does) never sees
// its release: from then on it holds no view's cine, though the palette still counts itself as
// dragging.
TEST_F(DragArming, ADragThatLostTheCaptureHoldsNoCine)
{
    CThmbStudyInfo* block = SeparatedBlock();
    const POINT caption = CaptionOf(*block, GridOf(*block, shownSeries));
    thumbnails::PaletteServices answers;
    mouse.Press(caption);
    mouse.Move(POINT{caption.x + 10, caption.y});
    ASSERT_TRUE(palette->m_dragging);
    ASSERT_EQ(::GetCapture(), palette->m_hWnd);
    EXPECT_TRUE(answers.IsDragging(*palette));

    ::SetCapture(parent.m_hWnd);
    EXPECT_TRUE(palette->m_dragging);
    EXPECT_FALSE(answers.IsDragging(*palette)) << "the views' cine plays on";
    ::ReleaseCapture();
    EXPECT_FALSE(answers.IsDragging(*palette)) << "nobody holds the mouse";
}

// A tab change of a block arms a drag of the new tab's series at the cursor; a notification from
// any other window arms nothing.
TEST_F(DragArming, ATabChangeArmsTheSeriesOfTheNewTab)
{
    study = LoadedStudy("1");
    AddSeries(study, 1);
    const SeriesPtr second = AddSeries(study, 2);
    CThmbStudyInfo* block = Blocks({study}).front();
    ASSERT_NE(block->m_tabs.m_hWnd, nullptr);
    ASSERT_EQ(block->m_tabs.GetItemCount(), 2);
    block->m_tabs.SetCurSel(1);
    ASSERT_EQ(block->GetCurrentTabSeries(), second);

    NMHDR other{palette->m_hWnd, 0, TCN_SELCHANGE};
    palette->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&other));
    EXPECT_FALSE(palette->m_buttonDown);

    POINT cursor{};
    ASSERT_TRUE(::GetCursorPos(&cursor));
    NMHDR change{block->m_tabs.m_hWnd, static_cast<UINT_PTR>(block->m_tabs.GetDlgCtrlID()), TCN_SELCHANGE};
    palette->SendMessage(WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
    EXPECT_TRUE(palette->m_buttonDown);
    EXPECT_EQ(palette->m_buttonDownPoint, CPoint(cursor));
    EXPECT_EQ(::GetCapture(), palette->m_hWnd);
    EXPECT_EQ(Global_C::Instance().GetDragSeries(), second);
    EXPECT_EQ(Global_C::Instance().GetDragItemSeries(), second);
}

// A tab change drags a series with images whose first is no screen capture, or one without
// images whose placeholders are still to come: its own, or those of the series it delegates to,
// which then answers for it alone.
TEST_F(DragArming, ATabChangeArmsOnlyASeriesWithImagesOrPlaceholders)
{
    study = LoadedStudy("1");
    const auto placeholderOf = [](const SeriesPtr& into, const std::string& uid) {
        into->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(
            new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", uid, 1, into, nullptr, nullptr)));
    };
    const std::string root = study->GetStudyInstanceUID();
    const SeriesPtr withImages = AddSeries(study, 1);
    const SeriesPtr capture = AddPrivateClassSeries(study, 2);
    const SeriesPtr pending = AddSeries(study, 3, 0);
    placeholderOf(pending, root + ".3.1");
    const SeriesPtr empty = AddSeries(study, 4, 0);
    const SeriesPtr delegating = AddSeries(study, 5, 0);
    const SeriesPtr holder = odm::SeriesBase_C::Create(nullptr);
    placeholderOf(holder, root + ".5.1");
    delegating->SetDelegate(holder);
    const SeriesPtr delegatingToNone = AddSeries(study, 6, 0);
    placeholderOf(delegatingToNone, root + ".6.1");
    delegatingToNone->SetDelegate(odm::SeriesBase_C::Create(nullptr));

    struct Case {
        const char* name;
        SeriesPtr series;
        bool arms;
    };
    const Case cases[] = {
        {"images", withImages, true},
        {"a screen capture first", capture, false},
        {"placeholders, no images", pending, true},
        {"neither images nor placeholders", empty, false},
        {"no images, its delegate's placeholders", delegating, true},
        {"its own placeholders, a delegate without", delegatingToNone, false},
    };
    CThmbStudyInfo* block = Blocks({study}).front();
    ASSERT_NE(block->m_tabs.m_hWnd, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int tab = 0;
        for (; tab < block->m_tabs.GetItemCount(); ++tab) {
            block->m_tabs.SetCurSel(tab);
            if (block->GetCurrentTabSeries() == c.series)
                break;
        }
        ASSERT_EQ(block->GetCurrentTabSeries(), c.series) << "the series has a tab";
        NMHDR change{block->m_tabs.m_hWnd, static_cast<UINT_PTR>(block->m_tabs.GetDlgCtrlID()), TCN_SELCHANGE};
        palette->SendMessage(WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
        EXPECT_EQ(palette->m_buttonDown, c.arms);
        EXPECT_EQ(Global_C::Instance().GetDragSeries(), c.arms ? c.series : nullptr);
        POINT cursor{};
        ASSERT_TRUE(::GetCursorPos(&cursor));
        mouse.Release(cursor);
        ASSERT_TRUE(PayloadEmpty());
    }
}
}
}
