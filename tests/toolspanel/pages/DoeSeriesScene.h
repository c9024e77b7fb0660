#pragma once
// What the tools pages' scenes over Doe^Peter's studies (pydicom's dicomdirtests) share: the
// series of a folder of those files filed in a store made at test time and loaded into the open
// studies, and the application state's correlations as the test lists them.
#include "app/state/StateMembers.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/CDICOMServices.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/studies/StudyTestSupport.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace toolstest {

using DoeSeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

inline const std::string kDoeFolder = "/usr/lib/python3/dist-packages/pydicom/data/test_files/dicomdirtests/";

// The files `names` of the folder `folder` of Doe^Peter's studies filed in `store` and loaded;
// their one series, or null.
inline DoeSeriesPtr ImportDoeSeries(studytest::SampleStore& store, const std::string& folder,
                                    const std::vector<std::string>& names)
{
    std::vector<std::string> uids;
    std::string studyUid;
    std::string seriesUid;
    for (const std::string& name : names) {
        const auto object = store.Raw().Add(kDoeFolder + folder + name);
        if (!object)
            return nullptr;
        uids.push_back(object->GetSOPInstanceUID());
        studyUid = object->GetStudyInstanceUID();
        seriesUid = object->GetSeriesInstanceUID();
    }
    CDICOMServices services(nullptr, nullptr);
    services.LoadStudyObjects(studyUid, uids, nullptr);
    const auto study = OpenStudies().FindStudy(studyUid);
    if (!study)
        return nullptr;
    for (const DoeSeriesPtr& series : study->GetSeriesDict().GetSeriesList(false)) {
        if (series->GetSeriesUID() == seriesUid)
            return series;
    }
    return nullptr;
}

// The application state's correlations as the test lists them, each from one series to another.
class ListedCorrelations final : public state::Registrations {
public:
    using CorrelationPtr = utility::intrusive_ptr<odm::CorrelationBase_C>;
    void Clear() override {}
    void RemoveStudy(const std::string&) override {}
    void ResetManualParameters() override {}
    void ResetSecondParameters() override {}
    CorrelationPtr FindCorrelation(const odm::Series* from, const odm::Series* to) override
    {
        for (const auto& [source, target] : known) {
            if (source.get() == from && target.get() == to)
                return correlationtest::Correlate(source->GetSeriesUID(), target->GetSeriesUID());
        }
        return nullptr;
    }
    bool HasCorrelation(const odm::Series* series) override { return !GetCorrelatedSeries(series).empty(); }
    std::vector<utility::intrusive_ptr<odm::Series>> GetCorrelatedSeries(const odm::Series* series) override
    {
        std::vector<utility::intrusive_ptr<odm::Series>> others;
        for (const auto& [source, target] : known) {
            if (source.get() == series)
                others.emplace_back(target.get());
            else if (target.get() == series)
                others.emplace_back(source.get());
        }
        return others;
    }
    bool IsActiveCorrelation(std::uint32_t, std::uint32_t, const odm::CorrelationBase_C*) override { return false; }

    static inline std::vector<std::pair<DoeSeriesPtr, DoeSeriesPtr>> known;
};

}
