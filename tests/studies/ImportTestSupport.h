#pragma once
// What the import tests share: a temporary local store that is the application state's store,
// the open studies emptied and the request registry cleared around each test, and the images an
// import filed into a study.
#include "localstudies/Studies.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/CDICOMServices.h"
#include "studies/OpenStudies.h"
#include "studies/RequestedSeries.h"
#include "core/events/Event.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace importtest {

using studytest::ImagePtr;
using studytest::ObjectPtr;
using studytest::SeriesPtr;
using studytest::StudyPtr;

// The open studies and the request registry emptied before and after.
class CleanImportState {
public:
    CleanImportState() { Reset(); }
    ~CleanImportState() { Reset(); }
    CleanImportState(const CleanImportState&) = delete;
    CleanImportState& operator=(const CleanImportState&) = delete;

private:
    static void Reset()
    {
        OpenStudies().RemoveAllStudies();
        RequestedSeries::Instance().Clear();
    }
};

// The studies the open studies announced as inserted, in order.
class InsertedStudies {
public:
    InsertedStudies()
        : m_handler([this](StudyPtr study) {
              std::lock_guard guard(m_lock);
              m_studies.push_back(std::move(study));
          },
          nullptr)
    {
        OpenStudies().StudyInserted.Subscribe(m_handler);
    }
    std::vector<StudyPtr> Studies()
    {
        std::lock_guard guard(m_lock);
        return m_studies;
    }

private:
    std::mutex m_lock;
    std::vector<StudyPtr> m_studies;
    events::handler<decltype(StudiesContainer_C::StudyInserted)> m_handler;
};

class ImportFixture : public ::testing::Test {
protected:
    ImportFixture() { guard.state->localStudies = store.GetStore(); }
    ~ImportFixture() override { OpenStudies().RemoveAllStudies(); }

    // Copies the file into the store; null when the store refuses it.
    ObjectPtr Store(const std::string& path)
    {
        auto object = raw.Add(path);
        return object ? ObjectPtr(object.get()) : nullptr;
    }

    // The images of the open study in dictionary order, each series' images in its order.
    static std::vector<ImagePtr> ImagesOf(const std::string& studyUid)
    {
        std::vector<ImagePtr> images;
        const StudyPtr study = OpenStudies().FindStudy(studyUid);
        if (!study)
            return images;
        for (const SeriesPtr& series : study->GetSeriesDict().GetSeriesList(false)) {
            const auto list = series ? series->GetImageList() : nullptr;
            if (list)
                for (const auto& image : *list)
                    images.push_back(image);
        }
        return images;
    }

    CleanImportState clean;
    studytest::GlobalStateGuard guard;
    qvtest::SourceBudgets budgets;
    studytest::SampleStore store;
    qvtest::TemporaryStore& raw = store.Raw();
};

}
