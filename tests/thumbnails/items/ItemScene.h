#pragma once
// What the thumbnail item tests share: a temporary local store that is the application state's
// store, one open study with a series of images made from pydicom's CT_small and MR_small (copies
// under new UIDs, made with the DCMTK API), stand-ins for the reports, waveforms, selections and
// other objects that later subsystems make, and measurements drawn on the series.
#include "localstudies/DicomObject.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/StudyContainerFactory.h"
#include "studies/StudyContainers.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/studies/LoaderTestSupport.h"
#include "tests/studies/StudyTestSupport.h"
#include "thumbnails/model/CThumbItemInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace itemstest {

using studytest::ImagePtr;
using studytest::ObjectPtr;
using studytest::SeriesPtr;
using studytest::StudyPtr;
using MeasurementPtr = utility::intrusive_ptr<CMeasurement>;
using VirtualImagePtr = utility::intrusive_ptr<odm::VirtualImage_C>;
using SelectionPtr = utility::intrusive_ptr<kos::ObjectSelection>;

inline const std::string kRoot = "1.2.826.0.1.3680043.10.543.71.";

// An object of another kind than an image, whose status the test sets; its destruction tells
// the test on which thread it ran.
class StandInObject : public loadertest::StatusObject {
public:
    explicit StandInObject(LocalStudies::OnDemandLoadStatus status = LocalStudies::OnDemandLoadStatus::Loaded)
        : StatusObject({}, status)
    {
    }
    ~StandInObject() override
    {
        if (onDestroyed)
            onDestroyed();
    }

    std::function<void()> onDestroyed;
};

class StandInReport final : public IReport {
public:
    explicit StandInReport(ObjectPtr object) : m_object(std::move(object)) {}
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override { return m_object; }
    utility::intrusive_ptr<Study_C> GetStudy() override { return nullptr; }

private:
    ObjectPtr m_object;
};

class StandInWaveform final : public IWaveform {
public:
    StandInWaveform(ObjectPtr object, std::wstring title) : m_object(std::move(object)), m_title(std::move(title)) {}
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override { return m_object; }
    std::wstring GetTitle() const override { return m_title; }

private:
    ObjectPtr m_object;
    std::wstring m_title;
};

class StandInSelection final : public kos::ObjectSelection {};

// The presentation-state objects that apply to every image of the study.
class StatesForEveryImage final : public IPresentationStatesContainer {
public:
    explicit StatesForEveryImage(std::vector<ObjectPtr>& states) : m_states(states) {}
    void Clear() override {}
    void ApplyToImage(const utility::intrusive_ptr<odm::Image>&) override {}
    void ApplyToAllSeries(Study_C&) override {}
    std::vector<ObjectPtr> GetStatesForImage(const utility::intrusive_ptr<odm::Image>&) override { return m_states; }

private:
    std::vector<ObjectPtr>& m_states;
};

class ItemScene : public ::testing::Test {
protected:
    ItemScene()
    {
        guard.state->localStudies = store.GetStore();
        // The program makes its state at start-up; items only look for one that exists.
        EXPECT_TRUE(IGlobalState::Instance());
        StudyContainerFactory::RegisterPresentationStates(
            [this](Study_C&) { return std::make_unique<StatesForEveryImage>(presentationStates); });
        study = closer.Keep(Study_C::Create(studytest::MakeRecord(kRoot + "1"), false));
        series = studytest::SampleStore::MakeSeries(study, kRoot + "1.1", 1);
    }
    ~ItemScene() override { StudyContainerFactory::RegisterPresentationStates(nullptr); }

    // A stored copy of a pydicom sample under a new instance UID, its SOP Class UID replaced when
    // one is given; null when a step failed.
    ObjectPtr StoreCopy(const std::string& sample, const std::string& sopUid, const std::string& sopClass = {})
    {
        ++m_copies;
        studytest::CopySpec copy;
        copy.sample = sample;
        copy.studyUid = study->GetStudyInstanceUID();
        copy.seriesUid = kRoot + "1.1";
        copy.sopUid = sopUid;
        copy.sopClass = sopClass;
        return store.Add(copy);
    }

    // An image of the series from a stored copy of the sample.
    ImagePtr AddImage(const std::string& sample = "CT_small.dcm", const std::string& sopClass = {})
    {
        const ObjectPtr object = StoreCopy(sample, kRoot + "2." + std::to_string(m_copies + 1), sopClass);
        return object ? studytest::SampleStore::AddImage(series, object) : nullptr;
    }

    static LocalStudies::DicomObject& StoredOf(const ImagePtr& image)
    {
        return static_cast<LocalStudies::DicomObject&>(*image->GetDicomObject());
    }

    // A placeholder of the series for an object not read yet.
    VirtualImagePtr MakeVirtualImage(std::int32_t number, ObjectPtr source = nullptr)
    {
        return VirtualImagePtr(new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2",
                                                       kRoot + "3." + std::to_string(++m_placeholders), number, series,
                                                       nullptr, std::move(source)));
    }

    // A measurement whose first point group lies on the series (or on `image` of it, or on
    // `onSeries` in its place) in `plane`.
    MeasurementPtr MakeSectionMeasurement(const zolib::Plane& plane, const ImagePtr& image = nullptr,
                                          const SeriesPtr& onSeries = nullptr)
    {
        MeasurementPtr measurement(new grouptest::GroupOwner());
        measurement->AddGroup(std::make_unique<CMeasurementPointGroup>(0));
        CMeasurementPointGroup& group = *measurement->GetGroup(0);
        const zolib::Point3 point(1.0, 2.0, 3.0);
        if (image)
            EXPECT_EQ(group.AttachToImage(point, image, 0, *measurement), 1);
        else
            EXPECT_EQ(group.AttachToSeries(point, onSeries ? onSeries : series, *measurement), 1);
        group.TakePlane(plane);
        return measurement;
    }

    studytest::GlobalStateGuard guard;
    studytest::SampleStore store;
    studytest::StudyCloser closer;
    std::vector<ObjectPtr> presentationStates;
    StudyPtr study;
    SeriesPtr series;

private:
    int m_copies = 0;
    int m_placeholders = 0;
};

}
