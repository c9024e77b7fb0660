#pragma once
// A block of a loaded study in the main frame's palette, with the palette's own tooltip control:
// two series grids (the first with a description) and a key-object grid shown separated with
// their header strips, a
// reports row and a signatures row. The pointer moves reach the palette as its message loop
// hands them over, and the texts are read back from the control as it shows them, so that they
// come through the palette's forward of the control's request.
#include "tests/thumbnails/SignatureDoubles.h"
#include "tests/thumbnails/StudyBlockPtr.h"
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"
#include "tests/workspace/ProfileSettingScope.h"

#include "core/dicomtext/DicomDateTime.h"
#include "frames/main/CMainFrame.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CRect.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/GridMatch.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace tooltipstest {

using paletteblockstest::SeriesPtr;
using paletteblockstest::StudyPtr;
using GridPtr = CThmbStudyInfo::GridPtr;
using Zone = CThmbStudyInfo::CToolTipInfo;

inline POINT CentreOf(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class BlockTooltipScene : public paletteblockstest::PaletteBlocksScene {
public:
    static constexpr const wchar_t* kSeriesDescription = L"Chest";
    static constexpr const wchar_t* kSelectionDescription = L"For surgery";
    static constexpr const wchar_t* kObserver = L"Who^Dr";

protected:
    void SetUp() override
    {
        PaletteBlocksScene::SetUp();
        march5 = DicomDateTime::DateToJulian(2024, 3, 5);
        study = LoadedStudy("1", march5);
        first = AddSeries(study, 1, 2);
        first->SetSeriesDescription(kSeriesDescription);
        second = AddSeries(study, 2, 1);
        index.study = study->GetStudyInstanceUID();
        index.signatures = {utility::intrusive_ptr<sig::Signature>(new thumbnailstest::FilterSignature()),
                            utility::intrusive_ptr<sig::Signature>(new thumbnailstest::FilterSignature())};
        palette->m_frame = &mainFrame;
        palette->SyncBlocks(Listed({study}), false);
        block = palette->FindBlock(study);
        ASSERT_NE(block, nullptr);
        block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
        block->m_reportsCount = 3;
        AddKeyObjectGrid();
        palette->RecalcLayout();
        ASSERT_TRUE(block->HasReportsRow());
        ASSERT_TRUE(block->HasSignaturesRow());
        ASSERT_NE(palette->m_tooltipCtrl, nullptr);
        ASSERT_NE(palette->m_tooltipCtrl->GetSafeHwnd(), nullptr);
        otherTools = palette->m_tooltipCtrl->GetToolCount();
    }
    void TearDown() override
    {
        palette->RemoveStudy();
        palette->DestroyWindow();
        palette->m_frame = nullptr;
    }

    // The pointer moves to `point` of the palette's client area, as the message loop hands the
    // move to the palette.
    void MoveTo(POINT point)
    {
        MSG move{};
        move.hwnd = palette->m_hWnd;
        move.message = WM_MOUSEMOVE;
        move.lParam = static_cast<LPARAM>((static_cast<DWORD>(point.x) & 0xFFFFu) |
                                          ((static_cast<DWORD>(point.y) & 0xFFFFu) << 16));
        (void)palette->PreTranslateMessage(&move);
    }

    // The text the control shows for the block's tool, asked for as the control asks for it.
    std::wstring ShownText() const
    {
        std::wstring text;
        palette->m_tooltipCtrl->GetText(text, palette.get(), static_cast<UINT_PTR>(block->m_toolTip.m_toolId));
        return text;
    }
    // The tools of the control beside those it had before the first move.
    int ToolCount() const { return palette->m_tooltipCtrl->GetToolCount() - otherTools; }

    GridPtr SeriesGrid(const SeriesPtr& of) const { return block->FindGrid(GridMatch(of, CThumbGridInfo::kNoSubKind)); }
    RECT StripOf(const GridPtr& grid) const { return block->GetGridHeaderRectInPalette(grid, false); }

    // The short date of the study record, as the header writes it.
    std::wstring StudyDateText() const
    {
        wchar_t text[50] = {};
        const std::size_t length = DicomDateTime::FormatDateW(march5, L"%x", std::size(text), text);
        return std::wstring(text, length);
    }

    // Series grids show their header strips.
    workspacetest::ProfileSettingScope seriesInfo{L"ThumbnailsShowSeriesInfo", true};
    std::int32_t march5 = 0;
    StudyPtr study;
    SeriesPtr first;
    SeriesPtr second;
    utility::intrusive_ptr<kos::KeyObjectSelection> selection{new kos::KeyObjectSelection()};
    GridPtr keyObjectGrid;
    CMainFrame mainFrame;
    thumbnailstest::StudySignatures index;
    app::ServiceOverride<sig::SignatureIndex> indexOverride = sig::OverrideSignatureIndex(index);
    CThmbStudyInfo* block = nullptr;
    int otherTools = 0;

private:
    // A key-object grid of a selection with a description, an observer and a content date,
    // showing the first series' images.
    void AddKeyObjectGrid()
    {
        kos::KeyObjectSelection::Contents contents;
        contents.description = kSelectionDescription;
        contents.observerName = kObserver;
        contents.contentDate = march5;
        selection->StoreContents(std::move(contents));
        const CThmbStudyInfo::RecordPtr record(
            new CThumbGridInfo(study, CThumbGridInfo::kKeyObjectGrid, CThumbGridInfo::kNoSubKind));
        record->SetKeyObjectSelection(selection);
        keyObjectGrid = CThumbGrid::CreateThumbGrid(block, record, CThumbGrid::kImageModeAll);
        CThmbStudyInfo::ItemList items;
        for (const auto& image : first->GetImageList()->GetImages())
            items.emplace_back(image);
        CThmbStudyInfo::GroupEnds groupEnds{static_cast<int>(items.size()) - 1};
        keyObjectGrid->SetItems(items, groupEnds);
        block->InsertGrid(keyObjectGrid);
        block->AddGridTab(record);
    }
};

}
