#pragma once
// What the tests of a block's background work share: the palette's blocks scene with a block
// made by the palette for a loaded study, placeholders of series, images that fill them, and
// the order of the block's series grids.
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"

#include "objectmodel/SeriesBase_C.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <string>
#include <vector>

namespace backgroundtest {

using paletteblockstest::SeriesPtr;
using paletteblockstest::StudyPtr;
using GridPtr = CThmbStudyInfo::GridPtr;

class BackgroundScene : public paletteblockstest::PaletteBlocksScene {
protected:
    // The palette's block of the study, made by a synchronisation with it.
    CThmbStudyInfo* BlockOf(const StudyPtr& of)
    {
        palette->SyncBlocks(Listed({of}), false);
        CThmbStudyInfo* block = palette->FindBlock(of);
        EXPECT_NE(block, nullptr);
        return block;
    }

    // A series of the study that holds `count` placeholders and no image yet.
    SeriesPtr PlaceholderSeries(const StudyPtr& of, int number, int count)
    {
        const SeriesPtr made = studytest::SampleStore::MakeSeries(of, SeriesUid(of, number), number);
        for (int index = 0; index < count; ++index)
            Placeholder(made);
        return made;
    }

    // A pending placeholder of the series without a stored object: it is read from nowhere.
    itemstest::VirtualImagePtr Placeholder(const SeriesPtr& into)
    {
        const std::string uid = into->GetSeriesUID() + ".7" + std::to_string(++m_placeholders);
        itemstest::VirtualImagePtr placeholder(
            new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", uid, m_placeholders, into, nullptr, nullptr));
        into->AddVirtualImage(placeholder);
        return placeholder;
    }

    // The image that the placeholder waits for arrives in its series; the series raises the
    // study's new-image event.
    void Fill(const itemstest::VirtualImagePtr& placeholder)
    {
        const SeriesPtr into = placeholder->GetSeries();
        ASSERT_NE(into, nullptr);
        studytest::CopySpec copy;
        copy.studyUid = into->GetStudyInstanceUID();
        copy.seriesUid = into->GetSeriesUID();
        copy.sopUid = placeholder->GetSopInstanceUid();
        const studytest::ObjectPtr object = store.Add(copy);
        ASSERT_NE(object, nullptr);
        studytest::SampleStore::AddImage(into, object);
    }

    static std::string SeriesUid(const StudyPtr& of, int number)
    {
        return of->GetStudyInstanceUID() + "." + std::to_string(number);
    }

    // The series numbers of the block's series grids, in list order.
    static std::vector<int> GridNumbers(const CThmbStudyInfo& block)
    {
        std::vector<int> numbers;
        for (const GridPtr& grid : block.m_grids) {
            if (CThmbStudyInfo::IsGridOfKind(grid, CThumbGridInfo::kSeriesGrid))
                numbers.push_back(grid->GetGridInfo()->GetSeries()->GetSeriesNumber());
        }
        return numbers;
    }

    static GridPtr GridOf(const CThmbStudyInfo& block, const SeriesPtr& series)
    {
        for (const GridPtr& grid : block.m_grids) {
            if (CThmbStudyInfo::IsGridOfKind(grid, CThumbGridInfo::kSeriesGrid) &&
                grid->GetGridInfo()->GetSeries() == series)
                return grid;
        }
        return nullptr;
    }

private:
    int m_placeholders = 0;
};

}
