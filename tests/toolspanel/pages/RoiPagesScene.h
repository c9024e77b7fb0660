#pragma once
// The ROI page's list and properties sub-dialogs on a headless screen: the page's frame, the
// frames' fake structures as the application's structures (their current structure included),
// open studies whose structure containers hold the structures a test files there, series made
// in those studies or entered from pydicom's files (Doe^Peter's five-slice CT series 5 of
// dicomdirtests), and the page made from its template in the English pack, shown in a popup that
// stands for the ROI page.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/neighbours/Rois.h"
#include "objectmodel/SeriesBaseInfo_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/dialogs/CColorDialog.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyContainerFactory.h"
#include "studies/Study_C.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/fakes/FakeStructures.h"
#include "tests/studies/StudyTestSupport.h"
#include "tests/toolspanel/pages/CineTabScene.h"
#include "tests/views/frames/FramePhantom.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace roitest {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using StudyPtr = utility::intrusive_ptr<Study_C>;
using StructurePtr = utility::intrusive_ptr<IStructure>;
using FakePtr = utility::intrusive_ptr<framefakes::FakeStructure>;

// A study's structures as the scene files them, in filing order.
class FiledStructures final : public IStructuresContainer {
public:
    void Clear() override { filed.clear(); }
    bool IsChanged() override { return false; }
    StructureList GetAll() override { return StructureList(filed); }
    std::uint64_t GetCount() override { return filed.size(); }
    bool HasStructureWithName(const std::wstring&) override { return false; }
    void SetModified(bool modified) override { m_modified = modified; }
    bool IsModified() override { return m_modified; }

    std::vector<StructurePtr> filed;

private:
    bool m_modified = false;
};

// The fake structures in the structure order the structures subsystem keeps: those with a series
// first; of one series by creation (the fake's rank), of one study by series number, of two
// studies by the order they were opened in; two without a series, and a study missing, by
// address. With `ranksAlone` the ranks alone give the order, so that a list can be shown to
// keep the services' order rather than one of its own.
class OrderedStructures final : public framefakes::FakeStructures {
public:
    bool ranksAlone = false;

    bool StructureOrderLess(IStructure& first, IStructure& second) override
    {
        if (ranksAlone)
            return FakeStructures::StructureOrderLess(first, second);
        const auto* a = static_cast<framefakes::FakeStructure*>(&first);
        const auto* b = static_cast<framefakes::FakeStructure*>(&second);
        if (!a->series || !b->series) {
            if (a->series || b->series)
                return static_cast<bool>(a->series);
            return a < b;
        }
        if (a->series == b->series)
            return a->rank != b->rank ? a->rank < b->rank : a < b;
        const auto seriesA = utility::downcast<odm::SeriesBase_C>(a->series);
        const auto seriesB = utility::downcast<odm::SeriesBase_C>(b->series);
        const auto studyA = seriesA->GetStudy();
        const auto studyB = seriesB->GetStudy();
        if (!studyA || !studyB)
            return a < b;
        if (studyA == studyB)
            return seriesA->GetSeriesNumber() < seriesB->GetSeriesNumber();
        return studyA->GetStudyNumber() < studyB->GetStudyNumber();
    }
};

template <class Page>
class RoiPageScene : public cinetest::PageScene<Page, cinetest::ShownView> {
    using Base = cinetest::PageScene<Page, cinetest::ShownView>;

protected:
    void SetUp() override
    {
        Base::SetUp();
        StudyContainerFactory factory;
        factory.structures = [this](Study_C& study) {
            auto container = std::make_unique<FiledStructures>();
            m_containers[&study] = container.get();
            return container;
        };
        StudyContainerFactory::Register(std::move(factory));
    }
    void TearDown() override
    {
        CloseStudies();
        Global_C::Destroy();
        StudyContainerFactory::Register({});
        m_structures.current = nullptr;
        Base::TearDown();
        m_containers.clear();
    }

    // Every open study closed, its structures unfiled first (which breaks the study - structure
    // - series cycle).
    void CloseStudies()
    {
        for (const auto& entry : m_containers)
            entry.second->filed.clear();
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        m_containers.clear();
    }
    StudyPtr OpenStudy(const std::string& uid)
    {
        StudyPtr study = Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(uid), false);
        EXPECT_TRUE(study);
        return study;
    }
    // A series of the study with the modality and Series Number, without images.
    static SeriesPtr MakeSeries(const StudyPtr& study, std::int32_t number, const std::string& modality = "CT")
    {
        odm::SeriesBaseInfo_C information;
        information.SetModality(modality);
        information.SetSeriesNumber(number);
        return odm::SeriesBase_C::Create(study, information);
    }
    // Doe^Peter's CT series 5: five slices; a failure is the test's.
    SeriesPtr DoeFiveSlices()
    {
        SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
        series->SetModality("CT");
        for (const char* file : {"2062", "2392", "2693", "3023", "3353"})
            EXPECT_TRUE(framestest::EnterImage(this->m_store,
                                               cinetest::kPydicomFiles + "dicomdirtests/98892001/CT5N/" + file, series))
                << file;
        return series;
    }
    // A structure of the series with the name, colour and creation rank, filed in `study`'s
    // container (in no container for a null study).
    FakePtr File(const StudyPtr& study, const SeriesPtr& series, const std::wstring& name, std::uint32_t rgb,
                 int rank = 0)
    {
        FakePtr structure = m_structures.Add(series, name, rgb, 0, rank);
        if (study)
            Filed(study).push_back(structure);
        return structure;
    }
    // The structures filed in the open study's container.
    std::vector<StructurePtr>& Filed(const StudyPtr& study) { return m_containers.at(study.get())->filed; }
    // The structure made current as the structures do it: notification 93 when it changes.
    void MakeCurrent(const StructurePtr& structure)
    {
        m_structures.onCurrentChanged = [] {
            NotificationManagerHolder::Get().Send(NotificationCode::CurrentStructureChanged);
        };
        m_structures.SetCurrentStructure(structure);
    }

    OrderedStructures m_structures;
    app::ServiceOverride<RoiServices> m_structuresInPlace = OverrideRoiServices(m_structures);
    // The open studies' containers; a study's container goes with the study, which the scene
    // closes in TearDown (clearing the containers breaks the study - structure - series cycle).
    std::map<const Study_C*, FiledStructures*> m_containers;
};

// The index of the first of the colour dialog's basic colours whose red, green and blue are all
// different, so that a swap of two of them gone wrong shows; -1 for none.
inline int BasicColourOfDistinctChannels()
{
    const auto& basics = CColorDialog::BasicColours();
    for (std::size_t i = 0; i < basics.size(); ++i) {
        const COLORREF colour = basics[i];
        if (GetRValue(colour) != GetBValue(colour) && GetRValue(colour) != GetGValue(colour) &&
            GetGValue(colour) != GetBValue(colour))
            return static_cast<int>(i);
    }
    return -1;
}
}
