#pragma once
// A study block of a study whose series are CT_small copies in a temporary store, on a palette
// window that records the notifications its tab strip sends it, with the palette's tooltip
// control, on the headless screen. The records of the strip's tests are made from that study.
#include "platform/controls/TabMessages.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "thumbnails/windows/CThumbnailsTabCtrl.h"

#include "tests/HeadlessScreen.h"
#include "tests/studies/StudyTestSupport.h"
#include "tests/thumbnails/StudyBlockPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tabstest {

using RecordPtr = CThumbnailsTabCtrl::RecordPtr;

inline const std::string kRoot = studytest::kRoot + "27.";

// The palette as its tab strips see it, keeping each WM_NOTIFY it gets and answering
// TCN_SELCHANGING with `changingAnswer`.
class RecordingPalette final : public CThumbnailPaletteWnd {
public:
    struct Note {
        HWND from;
        UINT_PTR id;
        UINT code;
    };

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && lParam != 0) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            notes.push_back({header->hwndFrom, header->idFrom, header->code});
            return header->code == TCN_SELCHANGING ? changingAnswer : 0;
        }
        return CThumbnailPaletteWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<Note> notes;
    LRESULT changingAnswer = 0;
};

class TabStripScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        study = closer.Keep(Study_C::Create(studytest::MakeRecord(kRoot + "1"), false));
        // As the palette makes its own window: its painting leaves the tab strip alone.
        ASSERT_TRUE(palette.CreateEx(0, nullptr, L"palette", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                     RECT{0, 0, 600, 300}, nullptr, 0));
        ASSERT_TRUE(tooltip.Create(&palette, TTS_ALWAYSTIP | TTS_NOPREFIX));
        palette.m_tooltipCtrl = &tooltip;
        block.reset(CThmbStudyInfo::CreateBlock(study, &palette, &tooltip));
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(::IsWindow(Tabs().GetSafeHwnd()));
        Tabs().MoveWindow(0, 0, 600, 40);
        // The cursor stays off the strip unless a test moves it there.
        ::SetCursorPos(790, 590);
    }
    void TearDown() override
    {
        block.reset();
        if (::IsWindow(tooltip.m_hWnd) != FALSE)
            tooltip.DestroyWindow();
        if (::IsWindow(palette.m_hWnd) != FALSE)
            palette.DestroyWindow();
    }

    CThumbnailsTabCtrl& Tabs() { return block->m_tabs; }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessageW(Tabs().GetSafeHwnd(), message, wParam, lParam);
    }

    // A series of the study numbered `number` with `images` CT_small copies.
    studytest::SeriesPtr Series(int number, int images = 1, const std::wstring& description = L"")
    {
        const std::string seriesUid = kRoot + "1." + std::to_string(number);
        studytest::SeriesPtr series = studytest::SampleStore::MakeSeries(study, seriesUid, number);
        series->SetSeriesDescription(description);
        for (int index = 0; index < images; ++index) {
            studytest::CopySpec copy;
            copy.studyUid = study->GetStudyInstanceUID();
            copy.seriesUid = seriesUid;
            copy.sopUid = seriesUid + "." + std::to_string(index + 1);
            if (const studytest::ObjectPtr object = store.Add(copy))
                studytest::SampleStore::AddImage(series, object);
        }
        return series;
    }
    RecordPtr SeriesRecord(const studytest::SeriesPtr& series, std::int32_t subKind = CThumbGridInfo::kNoSubKind)
    {
        RecordPtr record(new CThumbGridInfo(study, CThumbGridInfo::kSeriesGrid, subKind));
        record->SetSeries(series);
        return record;
    }
    RecordPtr WaveformsRecord() { return RecordPtr(new CThumbGridInfo(study, CThumbGridInfo::kWaveformsGrid, -1)); }
    RecordPtr KeyObjectRecord(std::int32_t contentDate)
    {
        utility::intrusive_ptr<kos::KeyObjectSelection> selection(new kos::KeyObjectSelection());
        kos::KeyObjectSelection::Contents contents;
        contents.contentDate = contentDate;
        selection->StoreContents(std::move(contents));
        RecordPtr record(new CThumbGridInfo(study, CThumbGridInfo::kKeyObjectGrid, -1));
        record->SetKeyObjectSelection(selection);
        return record;
    }

    std::vector<std::wstring> Texts()
    {
        std::vector<std::wstring> texts;
        const int count = static_cast<int>(Send(TCM_GETITEMCOUNT));
        for (int i = 0; i < count; ++i) {
            wchar_t text[64] = L"";
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = 64;
            EXPECT_TRUE(Send(TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)));
            texts.emplace_back(text);
        }
        return texts;
    }
    // Gives tab `index` the text `text` through TCM_SETITEMW; the strip's answer.
    LRESULT SetText(int index, std::wstring text)
    {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        return Send(TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }
    std::vector<int> Params()
    {
        std::vector<int> params;
        for (const CThumbnailsTabCtrl::TabItem& tab : Tabs().m_items)
            params.push_back(tab.param);
        return params;
    }
    // The client point at the centre of tab `index`, which no neighbour covers in either
    // orientation: a tab is longer than twice the overlap.
    POINT TabPoint(int index)
    {
        RECT rect{};
        EXPECT_TRUE(Tabs().GetTabRect(index, &rect));
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    static LPARAM Packed(POINT point) { return static_cast<LPARAM>((point.y << 16) | (point.x & 0xFFFF)); }

    std::shared_ptr<platform::DisplayHeadless> display = qvtest::UseHeadlessScreen();
    studytest::StudyCloser closer;
    studytest::GlobalStateGuard guard;
    qvtest::SourceBudgets budgets;
    studytest::SampleStore store;
    utility::intrusive_ptr<Study_C> study;
    RecordingPalette palette;
    CToolTipCtrl tooltip;
    thumbnailstest::BlockPtr block;
};

}
