#pragma once
// A recording study with concrete series for the stack, subset and reference tests. Images and
// their series hold each other, so the holder empties every series it made when it goes; the
// study's records are dropped as well.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "tests/objectmodel/SigTemporaryConfig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace dimensiontest {

using ImagePtr = utility::intrusive_ptr<Slice_C>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using Key = std::vector<std::int32_t>;

// A recording study and the series made of it. Images and their series hold each other, so it
// empties every series it made when it goes; the study's records are dropped as well.
class StudySeries {
public:
    StudySeries() = default;
    StudySeries(const StudySeries&) = delete;
    StudySeries& operator=(const StudySeries&) = delete;
    ~StudySeries()
    {
        for (const SeriesPtr& series : m_series)
            series->Clear();
        study->DropRecords();
    }

    // A new series of the study, appended to its series list.
    SeriesPtr AddSeries()
    {
        SeriesPtr series = odm::SeriesBase_C::Create(study);
        m_series.push_back(series);
        const std::lock_guard guard(study->lock);
        study->seriesList.push_back(series);
        return series;
    }
    // A series that belongs to no study.
    SeriesPtr AddSeriesWithoutStudy()
    {
        SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
        m_series.push_back(series);
        return series;
    }

    utility::intrusive_ptr<seriesstandin::RecordingStudy> study = seriesstandin::RecordingStudy::Make();

private:
    std::vector<SeriesPtr> m_series;
};

// The study series of a test process whose settings live in a temporary folder: the folder is
// chosen first, so that nothing the series read comes from the user's folder.
class StudyHolder : private qvtest::TemporaryConfigFolder, public StudySeries {};

// Adds every image through the series' building operation.
inline void AddAll(const SeriesPtr& series, const std::vector<ImagePtr>& images)
{
    for (const ImagePtr& image : images)
        ASSERT_GE(series->AddImage(seriesstandin::AsImage(image), false), 0) << image->GetInstanceKey().uid;
}

// The UIDs of a list's images, in list order.
inline std::vector<std::string> UidsOf(const utility::intrusive_ptr<odm::ImageList_C>& list)
{
    std::vector<std::string> uids;
    if (list) {
        for (const auto& image : *list)
            uids.push_back(image ? image->GetInstanceKey().uid : std::string("(null)"));
    }
    return uids;
}

inline std::vector<std::string> UidsOf(const std::vector<ImagePtr>& images)
{
    std::vector<std::string> uids;
    for (const ImagePtr& image : images)
        uids.push_back(image->GetInstanceKey().uid);
    return uids;
}

}
