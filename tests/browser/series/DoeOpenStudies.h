#pragma once
// Doe^Peter's four studies of pydicom's dicomdirtests files opened in a container of the test's
// own: each study from its files' study values, each series from its first file's series values
// (read with the DCMTK API), without images. CT of 2001-01-01 with series 4 "Scout" and 5; MR
// "Brain" with 1 and 2, "Brain-MRA" with 1, 2 and 700, "Carotids" with 1 and 2, of 2003-05-05.
#include "core/dicomtext/DicomDateTime.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/base/Utf8.h"
#include "studies/Study_C.h"
#include "tests/browser/DoeStudyFiles.h"
#include "tests/browser/OpenStudiesOfTest.h"
#include "tests/studies/LoaderTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace browsertest {

class DoeOpenStudies {
public:
    using StudyPtr = utility::intrusive_ptr<Study_C>;
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

    // Opens the studies whose descriptions are in `descriptions` ("" names the CT study); all
    // four when it is empty.
    explicit DoeOpenStudies(const std::vector<std::string>& descriptions = {})
    {
        for (const std::filesystem::path& file : DoeStudyFiles()) {
            DcmFileFormat format;
            if (format.loadFile(file.string().c_str()).bad())
                continue;
            DcmDataset& data = *format.getDataset();
            if (Text(data, DCM_PatientName) != "Doe^Peter")
                continue;
            const std::string description = Text(data, DCM_StudyDescription);
            if (!descriptions.empty() &&
                std::find(descriptions.begin(), descriptions.end(), description) == descriptions.end())
                continue;
            const std::string studyUid = Text(data, DCM_StudyInstanceUID);
            StudyPtr& study = m_studies[studyUid];
            if (study == nullptr) {
                STUDY record;
                record.studyInstanceUID = studyUid;
                record.patientName = "Doe^Peter";
                record.patientID = Text(data, DCM_PatientID);
                record.studyDate = DicomDateTime::ParseDA(Text(data, DCM_StudyDate).c_str());
                record.studyTime = DicomDateTime::ParseTM(Text(data, DCM_StudyTime).c_str());
                study = open.container.OpenStudy(record, false);
                EXPECT_TRUE(study) << studyUid;
                m_descriptions[studyUid] = description;
            }
            const std::string seriesUid = Text(data, DCM_SeriesInstanceUID);
            if (m_seriesByUid.count(seriesUid) != 0 || study == nullptr)
                continue;
            SeriesPtr series = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()));
            series->SetSeriesUID(seriesUid);
            series->SetStudyInstanceUID(studyUid);
            series->SetSeriesNumber(std::stoi(Text(data, DCM_SeriesNumber)));
            series->SetModality(Text(data, DCM_Modality));
            series->SetPatientName(platform::Utf8ToWide(Text(data, DCM_PatientName)));
            series->SetSeriesDescription(platform::Utf8ToWide(Text(data, DCM_SeriesDescription)));
            EXPECT_TRUE(study->GetSeriesDict().Insert(series));
            m_seriesByUid[seriesUid] = series;
            all.push_back(series);
        }
    }
    ~DoeOpenStudies()
    {
        for (const SeriesPtr& series : all)
            series->Clear();
    }

    // The series of the study with `description` and series number `number`.
    SeriesPtr Series(const std::string& description, std::int32_t number) const
    {
        for (const SeriesPtr& series : all) {
            const StudyPtr study = Study_C::OfSeries(series.get());
            if (study != nullptr && m_descriptions.at(study->GetStudyInstanceUID()) == description &&
                series->GetSeriesNumber() == number)
                return series;
        }
        ADD_FAILURE() << "no series " << number << " in " << description;
        return nullptr;
    }
    StudyPtr StudyOf(const std::string& description) const
    {
        for (const auto& [uid, study] : m_studies)
            if (m_descriptions.at(uid) == description)
                return study;
        return nullptr;
    }

    OpenStudiesOfTest open;
    std::vector<SeriesPtr> all;

private:
    static std::string Text(DcmDataset& data, const DcmTagKey& tag)
    {
        OFString value;
        data.findAndGetOFStringArray(tag, value);
        return value.c_str();
    }

    std::map<std::string, StudyPtr> m_studies;
    std::map<std::string, std::string> m_descriptions;
    std::map<std::string, SeriesPtr> m_seriesByUid;
};

// Gives the series the placeholder of an image not loaded yet, of instance `uid`: the series is
// a loading one until the placeholder is replaced.
inline void MakeLoading(const DoeOpenStudies::SeriesPtr& series, const std::string& uid)
{
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object(
        new loadertest::StatusObject(uid, LocalStudies::OnDemandLoadStatus::Waiting));
    series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(
        new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.4", uid, 1, series, nullptr, object)));
    ASSERT_TRUE(series->HasVirtualImages());
}
}
