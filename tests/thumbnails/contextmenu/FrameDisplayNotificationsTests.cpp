// The display notifications as the viewer's main frame receives them: each changes the palette
// of its thumbnails bar as the palette's own operation does, and a choice in one palette's
// context menu gives every palette of the frame the same modes; its close entry closes the
// block's study.
#include "tests/thumbnails/contextmenu/ContextMenuScene.h"
#include "tests/thumbnails/services/MainFramePaletteScene.h"

#include <algorithm>
#include <functional>

namespace contextmenutest {
namespace {

// Drives a main frame's palettes from two sides: by notification codes sent through the manager,
// and by commands chosen with injected keys in the context menu. Each test opens its studies first
// and then calls ShowTwoStudies, because blocks, header rectangles and modes are read from the
// palette's m_blocks afterwards. ImagesModes and SeriesModes list one mode per block in block
// order, so a single comparison checks both the number of blocks and their values.
class FrameDisplayNotifications : public servicestest::MainFramePaletteScene {
protected:
    // Expects exactly two open studies. The layout must be recalculated before a test reads a
    // block's header rectangle.
    void ShowTwoStudies(CThumbnailPaletteWnd& palette)
    {
        Services().UpdateStudies(palette, true);
        ASSERT_EQ(palette.m_blocks.size(), 2u);
        palette.RecalcLayout();
        palette.UpdateWindow();
    }
    static std::vector<int> ImagesModes(const CThumbnailPaletteWnd& palette)
    {
        std::vector<int> modes;
        for (const CThmbStudyInfo* block : palette.m_blocks)
            modes.push_back(block->m_imagesDisplayMode);
        return modes;
    }
    static std::vector<int> SeriesModes(const CThumbnailPaletteWnd& palette)
    {
        std::vector<int> modes;
        for (const CThmbStudyInfo* block : palette.m_blocks)
            modes.push_back(block->m_seriesDisplayMode);
        return modes;
    }

    // A fixture member, so the settings are cleared before SetUp runs and once more after
    // TearDown.
    ThumbnailSettingsKept kept;
};

TEST_F(FrameDisplayNotifications, EachNotificationChangesThePaletteAsItsOwnOperation)
{
    // With grouping, date sorting and reversal all off, the blocks come in opening order, which
    // lets index 0 stand for the first study.
    ASSERT_TRUE(Settings::SetThumbnailsStudiesGroupByPatientID(false));
    ASSERT_TRUE(Settings::SetThumbnailsStudiesSortingByDate(false));
    ASSERT_TRUE(Settings::SetThumbnailsStudiesReverseSorting(false));
    const StudyPtr first = OpenLoadedStudy("41", 2);
    const StudyPtr second = OpenLoadedStudy("42", 2);
    ShowTwoStudies(*shown);
    CThmbStudyInfo* firstBlock = shown->m_blocks[0];
    CThmbStudyInfo* secondBlock = shown->m_blocks[1];
    ASSERT_EQ(firstBlock->m_study, first);
    const std::string uid = first->GetStudyInstanceUID();
    const int order = firstBlock->m_imagesSortMode;
    const int secondOrder = secondBlock->m_imagesSortMode;
    // Taken before any row reverses the grids; the last row compares against this order.
    const CThmbStudyInfo::GridList series = firstBlock->BaseGrids();
    ASSERT_EQ(series.size(), 2u);

    struct Case {
        const char* name;
        NotificationCode code;
        // For 109 this carries the address of a std::string, so the string must outlive the send;
        // uid lives until the test ends.
        UINT_PTR first;
        UINT_PTR second;
        // The row's own starting state, whatever the rows before it left.
        std::function<void()> before;
        std::function<void()> check;
    };
    // Gives both blocks starting modes that differ from what the row expects, so a notification
    // that did nothing would fail: images mode 1 must become 3 in the first row.
    const auto modes = [&](int images, int seriesMode) {
        shown->SetImagesMode(images);
        shown->SetDisplayMode(seriesMode);
        shown->RecalcLayout();
    };
    const Case cases[] = {
        {"110: the images display mode", NotificationCode::ThumbnailImageModeChanged, 0, 3, [&] { modes(1, 0); },
         [&] {
             EXPECT_EQ(ImagesModes(*shown), (std::vector<int>{3, 3}));
         }},
        {"110 with a mode beyond 32 bits: the low bits", NotificationCode::ThumbnailImageModeChanged, 0,
         static_cast<UINT_PTR>(0x100000005), [&] { modes(1, 0); },
         [&] {
             // 0x100000005 is 2^32 + 5, so keeping the low 32 bits leaves 5.
             EXPECT_EQ(ImagesModes(*shown), (std::vector<int>{5, 5}));
         }},
        {"111: the series display mode", NotificationCode::ThumbnailSeriesModeChanged, 0, 1, [&] { modes(1, 0); },
         [&] {
             EXPECT_EQ(SeriesModes(*shown), (std::vector<int>{1, 1}));
         }},
        // The caption setting is read at each layout: the blocks show it once laid out again.
        {"111 for the captions: laid out again at once, the modes kept", NotificationCode::ThumbnailSeriesModeChanged,
         1, static_cast<UINT_PTR>(-1),
         [&] {
             // The layout runs while the setting is off and the setting is turned on afterwards,
             // so the blocks still hold the old value until the notification causes another
             // layout.
             ASSERT_TRUE(Settings::SetThumbnailsShowSeriesInfo(false));
             modes(4, 1);
             ASSERT_TRUE(Settings::SetThumbnailsShowSeriesInfo(true));
             // Drops any painting still pending from the setup.
             shown->ValidateRect(nullptr);
         },
         [&] {
             for (const CThmbStudyInfo* block : shown->m_blocks)
                 EXPECT_TRUE(block->m_showSeriesInfo);
             EXPECT_FALSE(shown->m_layoutStale) << "painted at once";
             // The payload's -1 must not be stored as a mode: 1 and 4 from the setup remain.
             EXPECT_EQ(SeriesModes(*shown), (std::vector<int>{1, 1}));
             EXPECT_EQ(ImagesModes(*shown), (std::vector<int>{4, 4}));
         }},
        {"109: the image order of one study", NotificationCode::ImageSortOrderChanged, reinterpret_cast<UINT_PTR>(&uid),
         static_cast<UINT_PTR>(order ^ 1), [&] { shown->SetImagesSortMode(uid, order); },
         [&] {
             // Flipping the lowest bit always gives a different order, such as 4 to 5 or 5 to 4.
             EXPECT_EQ(firstBlock->m_imagesSortMode, order ^ 1);
             EXPECT_EQ(secondBlock->m_imagesSortMode, secondOrder);
         }},
        {"134: the blocks in study order", NotificationCode::StudySortOrderChanged, 0, 0,
         [&] {
             ASSERT_TRUE(Settings::SetThumbnailsStudiesReverseSorting(false));
             shown->SortStudies();
             ASSERT_EQ(shown->m_blocks, (std::vector<CThmbStudyInfo*>{firstBlock, secondBlock}));
             // Changed only after the sort, so the blocks stay in the old order until the
             // notification arrives.
             ASSERT_TRUE(Settings::SetThumbnailsStudiesReverseSorting(true));
         },
         [&] {
             EXPECT_EQ(shown->m_blocks, (std::vector<CThmbStudyInfo*>{secondBlock, firstBlock}));
         }},
        {"135: the grids in series order", NotificationCode::SeriesSortOrderChanged, 0, 0,
         [&] {
             shown->ResortSeries();
             // Two grids are enough for a reversal to show; the assertion below confirms the order
             // really changed.
             std::reverse(firstBlock->m_grids.begin(), firstBlock->m_grids.end());
             ASSERT_NE(firstBlock->BaseGrids(), series);
         },
         [&] { EXPECT_EQ(firstBlock->BaseGrids(), series); }},
    };
    // Rows share one palette, and the 134 row leaves the blocks reversed, so later rows reach a
    // block by pointer and not by index.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        NotificationManagerHolder::Get().Send(c.code, c.first, c.second);
        // Handles messages still queued after the send before the row is checked.
        qvtest::DrainQueue();
        c.check();
    }
}

TEST_F(FrameDisplayNotifications, AChoiceInOnePalettesMenuGivesEveryPaletteOfTheFrameTheSameModes)
{
    OpenLoadedStudy("43");
    OpenLoadedStudy("44");
    CImageThumbnailsBar* further = frame->CreateThumbnailsBar(true, false);
    ASSERT_NE(further, nullptr);
    CThumbnailPaletteWnd* other = further->GetPaletteWnd();
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(frame->GetThumbnailPalettes().size(), 2u);
    ShowTwoStudies(*shown);
    // The second palette needs blocks of its own before the menu is used, or there would be no
    // modes to compare.
    ShowTwoStudies(*other);

    const RECT header = shown->m_blocks[0]->GetHeaderRectInPalette(false, true);
    const CPoint point((header.left + header.right) / 2, (header.top + header.bottom) / 2);
    // OpenMenu returns once the menu has closed and the queue is drained, so the modes can be read
    // at once. A command missing from the menu fails inside OpenMenu.
    ASSERT_TRUE(OpenMenu(*shown, point, ID_DISPLAYITEMS_FIRST).shown);
    EXPECT_EQ(ImagesModes(*shown), (std::vector<int>{-1, -1}));
    EXPECT_EQ(ImagesModes(*other), (std::vector<int>{-1, -1}));
    // The choice must reach the stored setting as well as the blocks.
    EXPECT_EQ(Settings::GetThumbnailsImageMode(), -1);

    ASSERT_TRUE(OpenMenu(*shown, point, ID_SHOWSERIES_SEPARATED).shown);
    EXPECT_EQ(SeriesModes(*shown), (std::vector<int>{1, 1}));
    EXPECT_EQ(SeriesModes(*other), (std::vector<int>{1, 1}));
    EXPECT_EQ(Settings::GetThumbnailsMode(), 1);
}

using FramePaletteMenu = FrameDisplayNotifications;

TEST_F(FramePaletteMenu, CloseStudyClosesTheBlocksStudy)
{
    const StudyPtr first = OpenLoadedStudy("45");
    const StudyPtr second = OpenLoadedStudy("46");
    ShowTwoStudies(*shown);
    // Looked up by study, since this test does not fix the sort settings and so cannot rely on an
    // index.
    CThmbStudyInfo* block = shown->FindBlock(second);
    ASSERT_NE(block, nullptr);
    const RECT header = block->GetHeaderRectInPalette(false, true);
    const CPoint point((header.left + header.right) / 2, (header.top + header.bottom) / 2);
    ASSERT_TRUE(OpenMenu(*shown, point, ID_CLOSE_STUDY).shown);
    qvtest::DrainQueue();
    EXPECT_EQ(Global_C::Instance().GetOpenStudies().FindStudy(second->GetStudyInstanceUID()), nullptr);
    // The other study must stay open, which shows that the command acts on the block under the
    // point alone.
    EXPECT_NE(Global_C::Instance().GetOpenStudies().FindStudy(first->GetStudyInstanceUID()), nullptr);
}
}
}
