#pragma once
// Two open studies for the thumbnails' own palette to show: stored copies of pydicom's CT_small
// and MR_small, one series each, loaded and in the open studies. The global state and the store
// are made first, so a frame made after this object reads the store; the studies close with it.
#include "app/state/Global_C.h"
#include "dicom/IStudyJob.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/studies/StudyTestSupport.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolstest {

class OpenSampleStudies {
public:
    OpenSampleStudies() { m_guard.state->localStudies = m_store.GetStore(); }
    ~OpenSampleStudies() { Global_C::Instance().GetOpenStudies().RemoveAllStudies(); }
    OpenSampleStudies(const OpenSampleStudies&) = delete;
    OpenSampleStudies& operator=(const OpenSampleStudies&) = delete;

    // Opens both studies (a failure is the test's).
    void Open() { m_studies = {OpenStudy("1", "CT_small.dcm", "CT"), OpenStudy("2", "MR_small.dcm", "MR")}; }

    // Whether the palette shows a block of each open study.
    ::testing::AssertionResult ShownBy(CThumbnailPaletteWnd& palette) const
    {
        if (m_studies.empty())
            return ::testing::AssertionFailure() << "no study open";
        for (const studytest::StudyPtr& study : m_studies) {
            if (palette.FindBlock(study) == nullptr)
                return ::testing::AssertionFailure() << "no block of " << study->GetStudyInstanceUID();
        }
        return ::testing::AssertionSuccess();
    }

private:
    // The job a study finished loading with: it asks for nothing more.
    class FinishedJob final : public IStudyJob {};

    // A loaded open study of one series holding a stored copy of the sample.
    studytest::StudyPtr OpenStudy(const std::string& suffix, const std::string& sample, const std::string& modality)
    {
        const std::string uid = studytest::kRoot + "64." + suffix;
        studytest::StudyPtr study = m_closer.Keep(Study_C::Create(studytest::MakeRecord(uid), false));
        studytest::CopySpec first;
        first.sample = sample;
        first.studyUid = uid;
        first.seriesUid = uid + ".1";
        first.sopUid = uid + ".1.1";
        const studytest::ObjectPtr object = m_store.Add(first);
        EXPECT_TRUE(object != nullptr && study->AddObject(object, false));
        const studytest::SeriesPtr series = studytest::SampleStore::MakeSeries(study, uid + ".1", 1, modality);
        if (object != nullptr)
            studytest::SampleStore::AddImage(series, object);
        study->BeginLoading({}, true);
        study->FinishLoading(utility::intrusive_ptr<IStudyJob>(new FinishedJob()));
        EXPECT_TRUE(Global_C::Instance().GetOpenStudies().InsertStudy(study));
        return study;
    }

    studytest::GlobalStateGuard m_guard;
    studytest::SampleStore m_store;
    studytest::StudyCloser m_closer;
    std::vector<studytest::StudyPtr> m_studies;
};

}
