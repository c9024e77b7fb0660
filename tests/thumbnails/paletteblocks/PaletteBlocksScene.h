#pragma once
// What the tests of the palette's blocks share: the palette scene's window, made, with studies
// of the scene's store that are loaded (their first object a stored copy of pydicom's CT_small)
// and series of CT_small copies, handed to the palette as an open-studies list.
#include "tests/thumbnails/palette/PaletteScene.h"

#include "studies/StudiesList.h"
#include "dicom/IStudyJob.h"

#include <cstdint>
#include <string>
#include <vector>

namespace paletteblockstest {

using itemstest::SeriesPtr;
using itemstest::StudyPtr;
using StudyListPtr = utility::intrusive_ptr<StudiesList::_Container>;

// The job a study finished loading with: it asks for nothing more.
class FinishedJob final : public IStudyJob {};

class PaletteBlocksScene : public palettetest::PaletteScene {
protected:
    void SetUp() override { ASSERT_TRUE(palette->Create(&parent)); }

    // A study kept open for the test, with the record's patient, ID and date (a Julian day) and
    // time; not loaded and without objects.
    StudyPtr Study(const std::string& suffix, const std::string& patientName = "Doe^Jane",
                   const std::string& patientId = "P1", std::int32_t date = -1, std::int32_t time = -1)
    {
        return closer.Keep(Study_C::Create(
            studytest::MakeRecord(itemstest::kRoot + "9." + suffix, patientName, patientId, date, time), false));
    }

    // A study whose loading has finished and whose first object lies in the store: ready for
    // its block's grids; with the record's date (a Julian day) and time when given.
    StudyPtr LoadedStudy(const std::string& suffix, std::int32_t date = -1, std::int32_t time = -1)
    {
        const StudyPtr loaded = Study(suffix, "Doe^Jane", "P1", date, time);
        const studytest::ObjectPtr object = Copy(loaded, loaded->GetStudyInstanceUID() + ".0", 0);
        EXPECT_TRUE(object != nullptr && loaded->AddObject(object, false));
        loaded->BeginLoading({}, true);
        loaded->FinishLoading(utility::intrusive_ptr<IStudyJob>(new FinishedJob()));
        return loaded;
    }

    // A series of the study with `images` CT_small copies.
    SeriesPtr AddSeries(const StudyPtr& of, int number, int images = 1)
    {
        const std::string uid = of->GetStudyInstanceUID() + "." + std::to_string(number);
        const SeriesPtr made = studytest::SampleStore::MakeSeries(of, uid, number);
        for (int index = 0; index < images; ++index) {
            if (const studytest::ObjectPtr object = Copy(of, uid, index + 1))
                studytest::SampleStore::AddImage(made, object);
        }
        return made;
    }

    // Blocks of loaded studies named by `suffixes`, each with `series` series of `images` images,
    // handed to the palette and laid out; in the studies' order.
    std::vector<CThmbStudyInfo*> LaidOutBlocks(const std::vector<std::string>& suffixes, int series = 1, int images = 1)
    {
        std::vector<StudyPtr> studies;
        for (const std::string& suffix : suffixes) {
            studies.push_back(LoadedStudy(suffix));
            for (int number = 1; number <= series; ++number)
                AddSeries(studies.back(), number, images);
        }
        palette->SyncBlocks(Listed(studies), false);
        std::vector<CThmbStudyInfo*> blocks;
        for (const StudyPtr& study : studies)
            blocks.push_back(palette->FindBlock(study));
        palette->RecalcLayout();
        return blocks;
    }

    static StudyListPtr Listed(std::vector<StudyPtr> studies)
    {
        return StudyListPtr(new StudiesList::_Container(std::move(studies)));
    }

    // The expanded flags of the palette's blocks, in display order.
    std::vector<bool> Expanded() const
    {
        std::vector<bool> expanded;
        for (const CThmbStudyInfo* block : palette->m_blocks)
            expanded.push_back(block->m_expanded);
        return expanded;
    }

private:
    studytest::ObjectPtr Copy(const StudyPtr& of, const std::string& seriesUid, int index)
    {
        studytest::CopySpec copy;
        copy.studyUid = of->GetStudyInstanceUID();
        copy.seriesUid = seriesUid;
        copy.sopUid = seriesUid + ".9" + std::to_string(index);
        return store.Add(copy);
    }
};

}
