#pragma once
// What the palette input tests share: the palette blocks' scene laid out for real with series
// captions shown, the screen points of a block's header zones and a grid's caption, the mouse,
// and series whose first image is of the program's private screen-capture class.
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"
#include "tests/thumbnails/paletteinput/PaletteInput.h"
#include "tests/workspace/ProfileSettingScope.h"

#include "app/state/Global_C.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"

#include <string>
#include <vector>

namespace paletteinputtest {

using paletteblockstest::SeriesPtr;
using paletteblockstest::StudyPtr;

// The palette's drag cursors as the language resources hold them.
inline HCURSOR PaletteCursor(UINT id)
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(id)));
}

inline POINT CentreOf(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class PaletteInputScene : public paletteblockstest::PaletteBlocksScene {
protected:
    void SetUp() override
    {
        platform::ResetInputState();
        PaletteBlocksScene::SetUp();
    }
    void TearDown() override
    {
        Global_C::Instance().ClearDragData();
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        platform::ResetInputState();
    }

    // The blocks of the studies, laid out.
    std::vector<CThmbStudyInfo*> Blocks(const std::vector<StudyPtr>& studies)
    {
        palette->SyncBlocks(Listed(studies), false);
        palette->RecalcLayout();
        return palette->m_blocks;
    }
    // The laid out blocks of `count` loaded studies of one series each.
    std::vector<CThmbStudyInfo*> BlocksWithOneSeries(int count)
    {
        std::vector<StudyPtr> studies;
        for (int index = 1; index <= count; ++index) {
            studies.push_back(LoadedStudy(std::to_string(index)));
            AddSeries(studies.back(), 1);
        }
        return Blocks(studies);
    }
    // The palette laid out again before the next point is read.
    void LayOut()
    {
        palette->InvalidateFrom(0);
        palette->RecalcLayout();
    }

    static POINT StudyLinesOf(const CThmbStudyInfo& block)
    {
        return CentreOf(block.GetHeaderRectInPalette(true, true));
    }
    static POINT ReportsRowOf(const CThmbStudyInfo& block)
    {
        return CentreOf(block.GetReportsRowInPalette(true, true));
    }
    static POINT CaptionOf(const CThmbStudyInfo& block, const CThmbStudyInfo::GridPtr& grid)
    {
        return CentreOf(block.GetGridHeaderRectInPalette(grid, true));
    }
    // The block's grid of the series; null when none.
    static CThmbStudyInfo::GridPtr GridOf(const CThmbStudyInfo& block, const SeriesPtr& series)
    {
        for (const CThmbStudyInfo::GridPtr& grid : block.m_grids) {
            if (grid->GetGridInfo() != nullptr && grid->GetGridInfo()->GetSeries() == series)
                return grid;
        }
        return nullptr;
    }

    // A series of the study whose one image is a copy of CT_small of the program's private
    // screen-capture class.
    SeriesPtr AddPrivateClassSeries(const StudyPtr& of, int number)
    {
        const std::string uid = of->GetStudyInstanceUID() + "." + std::to_string(number);
        const SeriesPtr made = studytest::SampleStore::MakeSeries(of, uid, number);
        studytest::CopySpec copy;
        copy.studyUid = of->GetStudyInstanceUID();
        copy.seriesUid = uid;
        copy.sopUid = uid + ".91";
        copy.sopClass = "1.3.6.1.4.1.32473.1.13";
        if (const studytest::ObjectPtr object = store.Add(copy))
            studytest::SampleStore::AddImage(made, object);
        return made;
    }

    // A key object selection of one image reference of the study: to an instance of the series
    // (linked to the open study's image), or, without a series UID, to an instance no open
    // object resolves, so that it has no slices. Linking makes it one of the study's selections.
    static utility::intrusive_ptr<kos::KeyObjectSelection> KeyObjects(const StudyPtr& of, const std::string& seriesUid,
                                                                      const std::string& sopInstanceUid)
    {
        const utility::intrusive_ptr<kos::KeyObjectSelection> selection(new kos::KeyObjectSelection());
        kos::KeyObjectSelection::Contents contents;
        kos::KeyObjectSelection::Reference reference;
        reference.studyUid = of->GetStudyInstanceUID();
        reference.seriesUid = seriesUid;
        reference.sopInstanceUid = sopInstanceUid;
        reference.valueType = "IMAGE";
        contents.references.emplace(kos::KeyObjectSelection::KeyOf(reference), reference);
        selection->StoreContents(std::move(contents));
        if (!seriesUid.empty()) {
            EXPECT_TRUE(selection->LinkStudies({of}));
        }
        return selection;
    }

    // Series captions are shown in the blocks' tabbed and separated modes.
    const workspacetest::ProfileSettingScope seriesInfo{L"ThumbnailsShowSeriesInfo", true};
    Mouse mouse;
};

}
