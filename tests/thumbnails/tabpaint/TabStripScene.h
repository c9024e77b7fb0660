#pragma once
// A study of three series, each of one CT_small copy, with a block on a palette window of the
// headless screen and the block's tab strip as a visible child of the palette, level (tabs left
// to right, base line at the bottom) or turned (top to bottom, base line on the right).
#include "objectmodel/SeriesBase_C.h"
#include "platform/controls/TabMessages.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/window/PaintFunctions.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "thumbnails/windows/CThumbnailsTabCtrl.h"

#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowScreenshot.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tabpainttest {

using RecordPtr = CThumbnailsTabCtrl::RecordPtr;
using studytest::SeriesPtr;
using studytest::StudyPtr;

inline const std::string kRoot = studytest::kRoot + "23.";
// The block makes its strip with this identifier among the palette's children.
inline constexpr UINT kStripId = 110;

// The strip's pixels as the screen shows them, and the box of one colour's pixels in a rectangle.
struct InkBox {
    int count = 0;
    RECT box{};
};

class TabStripScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_screen);
        CMFCToolBar::ResetAllImages();
        study = closer.Keep(Study_C::Create(studytest::MakeRecord(kRoot + "1"), false));
        ASSERT_TRUE(palette.CreateEx(0, nullptr, L"palette", WS_POPUP | WS_VISIBLE, RECT{0, 0, 420, 420}, nullptr, 0));
        block = CThmbStudyInfo::CreateBlock(study, &palette, nullptr);
        ASSERT_NE(block, nullptr);
        for (int number = 1; number <= 3; ++number)
            series.push_back(Series(number));
    }
    void TearDown() override
    {
        if (block != nullptr) {
            block->DestroyGrids();
            block->DestroyBlock();
        }
        palette.DestroyWindow();
        qvtest::DrainQueue();
        CMFCVisualManager::SetDefaultManager(nullptr);
        CMFCVisualManagerOffice2007::CleanStyle();
        CMFCToolBar::ResetAllImages();
    }

    SeriesPtr Series(int number)
    {
        const std::string seriesUid = kRoot + "1." + std::to_string(number);
        SeriesPtr made = studytest::SampleStore::MakeSeries(study, seriesUid, number);
        studytest::CopySpec copy;
        copy.studyUid = study->GetStudyInstanceUID();
        copy.seriesUid = seriesUid;
        copy.sopUid = seriesUid + ".1";
        const studytest::ObjectPtr object = store.Add(copy);
        EXPECT_TRUE(object);
        if (object)
            studytest::SampleStore::AddImage(made, object);
        return made;
    }
    RecordPtr SeriesRecord(int index) const
    {
        RecordPtr record(new CThumbGridInfo(study, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
        record->SetSeries(series[static_cast<std::size_t>(index)]);
        return record;
    }
    RecordPtr KeyObjectRecord()
    {
        if (!selection) {
            selection = new kos::KeyObjectSelection();
            EXPECT_TRUE(study->AddObjectSelection(selection));
        }
        RecordPtr record(new CThumbGridInfo(study, CThumbGridInfo::kKeyObjectGrid, CThumbGridInfo::kNoSubKind));
        record->SetKeyObjectSelection(selection);
        return record;
    }

    // The strip across the palette's top (level) or down its left side (turned), with a tab for
    // each of the three series records, the middle one selected.
    void MakeStrip(bool turned)
    {
        CThumbnailsTabCtrl& strip = block->m_tabs;
        const int thickness = CThumbnailsTabCtrl::TabThickness();
        const RECT place = turned ? RECT{10, 10, 10 + thickness, 410} : RECT{10, 10, 410, 10 + thickness};
        ASSERT_TRUE(strip.Create(WS_CHILD | WS_VISIBLE | (turned ? TCS_VERTICAL : 0), place, &palette, kStripId));
        for (int index = 0; index < 3; ++index) {
            records.push_back(SeriesRecord(index));
            ASSERT_EQ(strip.AddGrid(records.back()), index);
        }
        ASSERT_EQ(strip.SendMessage(TCM_SETCURSEL, 1, 0), 0);
    }

    void Paint()
    {
        ::RedrawWindow(block->m_tabs.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        qvtest::DrainQueue();
    }
    RECT TabRect(int index)
    {
        RECT rect{};
        EXPECT_TRUE(block->m_tabs.GetTabRect(index, &rect));
        return rect;
    }
    COLORREF At(int x, int y) const { return qvtest::ScreenPixel(block->m_tabs.m_hWnd, POINT{x, y}); }
    // The pixels of `colour` in `area` of the strip and the smallest box holding them.
    InkBox Ink(const RECT& area, COLORREF colour) const
    {
        InkBox ink;
        ink.box = RECT{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (At(x, y) == colour) {
                    ++ink.count;
                    ink.box.left = std::min<LONG>(ink.box.left, x);
                    ink.box.top = std::min<LONG>(ink.box.top, y);
                    ink.box.right = std::max<LONG>(ink.box.right, x + 1);
                    ink.box.bottom = std::max<LONG>(ink.box.bottom, y + 1);
                }
        return ink;
    }
    void Save(const std::string& name)
    {
        std::string error;
        EXPECT_TRUE(m_screen->SaveWindowScreenshot(palette.m_hWnd, qvtest::BesideThisProgram(name.c_str()), error))
            << error;
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    studytest::StudyCloser closer;
    studytest::GlobalStateGuard guard;
    qvtest::SourceBudgets budgets;
    studytest::SampleStore store;
    StudyPtr study;
    std::vector<SeriesPtr> series;
    std::vector<RecordPtr> records;
    utility::intrusive_ptr<kos::KeyObjectSelection> selection;
    CThumbnailPaletteWnd palette;
    CThmbStudyInfo* block = nullptr;
};

}
