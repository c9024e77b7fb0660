// The main frame hands the thumbnail display values of notifications 110 and 111, and the new
// study and series orders of 134 and 135, to every palette of its thumbnails bars, as the bars'
// stand-in makes them.
#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "platform/window/PaintFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/MainFrameTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Every palette call, with the palette and its value.
struct PaletteCall {
    std::string operation;
    CThumbnailPaletteWnd* palette;
    UINT_PTR value;
    bool operator==(const PaletteCall&) const = default;
};

class RecordingPalettes final : public ThumbnailPaletteStandIn {
public:
    explicit RecordingPalettes(std::vector<PaletteCall>& calls) : m_calls(calls) {}
    void ApplyDisplayValue(CThumbnailPaletteWnd& palette, UINT_PTR value) override
    {
        m_calls.push_back({"display", &palette, value});
    }
    void InvalidateFrom(CThumbnailPaletteWnd& palette, int block) override
    {
        m_calls.push_back({"layout", &palette, static_cast<UINT_PTR>(block)});
    }
    void ApplySecondDisplayValue(CThumbnailPaletteWnd& palette, UINT_PTR value) override
    {
        m_calls.push_back({"second", &palette, value});
    }
    void Resort(CThumbnailPaletteWnd& palette) override { m_calls.push_back({"resort", &palette, 0}); }
    void RefreshBlocks(CThumbnailPaletteWnd& palette) override { m_calls.push_back({"refresh", &palette, 0}); }

private:
    std::vector<PaletteCall>& m_calls;
};

class MainFramePaletteNotifications : public framestest::MainFrameTest {};

TEST_F(MainFramePaletteNotifications, EveryPaletteTakesTheDisplayValuesOfTheNotification)
{
    std::vector<PaletteCall> calls;
    SetThumbnailPaletteServices(std::make_unique<RecordingPalettes>(calls));
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    // The frame makes its main bar while it is created.
    CImageThumbnailsBar* main = frame->GetMainThumbnailsBar();
    CImageThumbnailsBar* further = frame->CreateThumbnailsBar(true, false);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(further, nullptr);
    CThumbnailPaletteWnd* first = GetBarsPaneServices().GetPaletteOf(*main);
    CThumbnailPaletteWnd* second = GetBarsPaneServices().GetPaletteOf(*further);
    ASSERT_NE(first, second);
    ::RedrawWindow(frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(frame->GetSafeHwnd(),
                                             qvtest::BesideThisProgram("main-frame-with-thumbnails-bars.png"), error))
        << error;
    CNotificationManager& manager = NotificationManagerHolder::Get();
    ASSERT_TRUE(manager.Register(*frame));

    struct Case {
        const char* name;
        std::uint32_t code;
        UINT_PTR first;
        UINT_PTR second;
        std::string operation;
        UINT_PTR value;
    };
    const Case cases[] = {
        {"110 applies the second argument", 110, 0, 42, "display", 42},
        {"111 with a first argument lays out from the first block", 111, 1, 42, "layout", 0},
        {"111 without one sets the second display value", 111, 0, 7, "second", 7},
        {"134 sorts every palette again", 134, 5, 6, "resort", 0},
        {"135 refreshes every palette's blocks", 135, 5, 6, "refresh", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        manager.Send(c.code, c.first, c.second);
        const std::vector<PaletteCall> expected{{c.operation, first, c.value}, {c.operation, second, c.value}};
        EXPECT_EQ(calls, expected);
    }
    manager.Unregister(*frame);
    SetThumbnailPaletteServices(nullptr);
}

}
