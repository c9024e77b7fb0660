#pragma once
// What the study-model tests share: study records, recording stand-ins of the application
// state, the key-object registry, the signature registry and the notification manager, and
// studies whose series and images are made from objects of a temporary local store (pydicom's
// CT_small and MR_small, and copies of them made at test time with the DCMTK API under new
// study, series and instance UIDs, dates and times).
#include "core/dicomtext/DicomDateTime.h"
#include "dicom/STUDY.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "studies/GlobalState.h"
#include "studies/StudyContainers.h"
#include "studies/Study_C.h"
#include "tests/imagedata/DicomSourceFixture.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace studytest {

inline const std::string kPydicom = "/usr/lib/python3/dist-packages/pydicom/data/test_files/";
inline const std::string kRoot = "1.2.826.0.1.3680043.10.543.33.";

using StudyPtr = utility::intrusive_ptr<Study_C>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using ImagePtr = utility::intrusive_ptr<odm::Image>;
using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;

// A study record; -1 leaves a date or time unset.
inline STUDY MakeRecord(const std::string& uid, const std::string& patientName = "Doe^Jane",
                        const std::string& patientID = "P1", std::int32_t date = -1, std::int32_t time = -1)
{
    STUDY record;
    record.studyInstanceUID = uid;
    record.patientName = patientName;
    record.patientID = patientID;
    record.studyDate = date;
    record.studyTime = time;
    return record;
}

// A structure that only has its name.
class NamedStructure final : public IStructure {
public:
    explicit NamedStructure(std::wstring name) : m_name(std::move(name)) {}
    std::wstring GetName() override { return m_name; }

private:
    std::wstring m_name;
};

// A structures container that holds the given structures.
class HeldStructures final : public IStructuresContainer {
public:
    explicit HeldStructures(std::vector<utility::intrusive_ptr<IStructure>> held) : m_list(std::move(held)) {}
    void Clear() override {}
    bool IsChanged() override { return false; }
    StructureList GetAll() override { return m_list; }
    std::uint64_t GetCount() override { return m_list.size(); }
    bool HasStructureWithName(const std::wstring& name) override
    {
        for (const auto& structure : m_list)
            if (structure->GetName() == name)
                return true;
        return false;
    }
    void SetModified(bool) override {}
    bool IsModified() override { return false; }

private:
    StructureList m_list;
};

// ------------------------------------------------------------------ recording application state

class RecordingSignatureRegistry final : public SignatureRegistry {
public:
    std::uint32_t GetRevision() override
    {
        std::lock_guard guard(lock);
        return revision;
    }
    std::uint32_t GetStudyStatuses(const std::string& studyInstanceUid, std::map<std::string, std::int32_t>& out) override
    {
        std::lock_guard guard(lock);
        ++queries;
        const auto found = statuses.find(studyInstanceUid);
        if (found != statuses.end())
            out = found->second;
        return revision;
    }

    std::mutex lock;
    std::uint32_t revision = 7;
    std::map<std::string, std::map<std::string, std::int32_t>> statuses; // study UID to (SOP UID to status)
    int queries = 0;
};

// A key object selection made from an object, naming it.
class TestSelection final : public kos::ObjectSelection {
public:
    explicit TestSelection(std::string uid) : sopUid(std::move(uid)) {}
    const std::string sopUid;
};

class RecordingGlobalState final : public IGlobalState, public KeyObjectRegistry {
public:
    struct Call {
        std::string what;
        std::string studyUid;
        std::string sopUid;
        friend bool operator==(const Call&, const Call&) = default;
    };

    utility::intrusive_ptr<LocalStudies::Studies> GetLocalStudies() override { return localStudies; }
    bool DeleteStoredObject(const std::string& studyUid, const std::string& sopUid) override
    {
        Record({"delete", studyUid, sopUid});
        return true;
    }
    KeyObjectRegistry* GetKeyObjectRegistry() override { return this; }
    utility::intrusive_ptr<SignatureRegistry> GetSignatureRegistry() override { return signatures; }
    void ResetStructureHandler() override { Record({"reset structures", {}, {}}); }
    void ObjectAdded(const std::string& studyUid, const std::string& sopUid) override { Record({"added", studyUid, sopUid}); }
    void ObjectRemoved(const std::string& studyUid, const std::string& sopUid) override
    {
        Record({"removed", studyUid, sopUid});
    }

    utility::intrusive_ptr<kos::ObjectSelection> MakeSelection(const ObjectPtr& object) override
    {
        return object ? utility::intrusive_ptr<kos::ObjectSelection>(new TestSelection(object->GetSOPInstanceUID()))
                      : nullptr;
    }
    bool RegisterSelection(const utility::intrusive_ptr<kos::ObjectSelection>& selection, Study_C& study,
                           StudiesContainer_C&) override
    {
        const auto* made = dynamic_cast<const TestSelection*>(selection.get());
        Record({"register", study.GetStudyInstanceUID(), made != nullptr ? made->sopUid : std::string()});
        return true;
    }

    std::vector<Call> Calls(const std::string& what)
    {
        std::lock_guard guard(m_lock);
        std::vector<Call> found;
        for (const Call& call : m_calls)
            if (call.what == what)
                found.push_back(call);
        return found;
    }

    utility::intrusive_ptr<RecordingSignatureRegistry> signatures{new RecordingSignatureRegistry()};
    // The local store the state answers with; none unless a test sets one.
    utility::intrusive_ptr<LocalStudies::Studies> localStudies;

private:
    void Record(Call call)
    {
        std::lock_guard guard(m_lock);
        m_calls.push_back(std::move(call));
    }
    std::mutex m_lock;
    std::vector<Call> m_calls;
};

// Makes the recording state the application state for one test.
class GlobalStateGuard {
public:
    GlobalStateGuard()
    {
        IGlobalState::Shutdown();
        IGlobalState::RegisterMaker([state = state] { return std::shared_ptr<IGlobalState>(state); });
    }
    ~GlobalStateGuard()
    {
        IGlobalState::RegisterMaker(nullptr);
        IGlobalState::Shutdown();
    }
    GlobalStateGuard(const GlobalStateGuard&) = delete;
    GlobalStateGuard& operator=(const GlobalStateGuard&) = delete;

    std::shared_ptr<RecordingGlobalState> state = std::make_shared<RecordingGlobalState>();
};

class RecordingSender final : public NotificationSender {
public:
    struct Sent {
        std::int32_t code = 0;
        std::string text;
        std::int64_t value = 0;
    };
    void Send(std::int32_t code, const std::string& text, std::int64_t value) override
    {
        std::lock_guard guard(lock);
        sent.push_back({code, text, value});
    }
    void RegisterReceiver(std::int32_t, Receiver) override {}

    std::mutex lock;
    std::vector<Sent> sent;
};

// ------------------------------------------------------------------ stored objects

// What a copy of a sample changes; empty texts and -1 numbers keep the sample's value.
struct CopySpec {
    std::string sample = "CT_small.dcm";
    std::string studyUid;
    std::string seriesUid;
    std::string sopUid;
    std::int32_t seriesNumber = -1;
    std::int32_t instanceNumber = -1;
    std::string sopClass; // the SOP Class UID, in the data set and the file's meta information
    std::string studyDate;
    std::string studyTime;
    std::int32_t frames = 0; // a multi-frame copy of that many frames (repeats the one frame)
    std::string patientID;
    std::string birthDate;
    std::string sex;
    std::string modality;
};

// A local store in a temporary folder whose objects are pydicom samples and copies of them.
class SampleStore {
public:
    SampleStore() { EXPECT_TRUE(m_store.IsOpen()); }

    // The copy written with the DCMTK API and filed in the store; null when a step failed.
    ObjectPtr Add(const CopySpec& spec)
    {
        DcmFileFormat file;
        const OFCondition loaded = file.loadFile((kPydicom + spec.sample).c_str());
        EXPECT_TRUE(loaded.good()) << spec.sample << ": " << loaded.text();
        if (loaded.bad())
            return nullptr;
        DcmDataset& data = *file.getDataset();
        if (!spec.studyUid.empty())
            data.putAndInsertString(DCM_StudyInstanceUID, spec.studyUid.c_str());
        if (!spec.seriesUid.empty())
            data.putAndInsertString(DCM_SeriesInstanceUID, spec.seriesUid.c_str());
        if (!spec.sopUid.empty()) {
            data.putAndInsertString(DCM_SOPInstanceUID, spec.sopUid.c_str());
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, spec.sopUid.c_str());
        }
        if (spec.seriesNumber >= 0)
            data.putAndInsertString(DCM_SeriesNumber, std::to_string(spec.seriesNumber).c_str());
        if (spec.instanceNumber >= 0)
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(spec.instanceNumber).c_str());
        if (!spec.sopClass.empty()) {
            data.putAndInsertString(DCM_SOPClassUID, spec.sopClass.c_str());
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPClassUID, spec.sopClass.c_str());
        }
        if (!spec.studyDate.empty())
            data.putAndInsertString(DCM_StudyDate, spec.studyDate.c_str());
        if (!spec.studyTime.empty())
            data.putAndInsertString(DCM_StudyTime, spec.studyTime.c_str());
        if (!spec.patientID.empty())
            data.putAndInsertString(DCM_PatientID, spec.patientID.c_str());
        if (!spec.birthDate.empty())
            data.putAndInsertString(DCM_PatientBirthDate, spec.birthDate.c_str());
        if (!spec.sex.empty())
            data.putAndInsertString(DCM_PatientSex, spec.sex.c_str());
        if (!spec.modality.empty())
            data.putAndInsertString(DCM_Modality, spec.modality.c_str());
        if (spec.frames > 1) {
            const Uint8* pixels = nullptr;
            unsigned long count = 0;
            if (data.findAndGetUint8Array(DCM_PixelData, pixels, &count).bad())
                return nullptr;
            std::vector<Uint8> frames;
            for (std::int32_t i = 0; i < spec.frames; ++i)
                frames.insert(frames.end(), pixels, pixels + count);
            data.putAndInsertUint8Array(DCM_PixelData, frames.data(), frames.size());
            data.putAndInsertString(DCM_NumberOfFrames, std::to_string(spec.frames).c_str());
        }
        const std::string path = m_store.File("copy-" + std::to_string(++m_copies) + ".dcm");
        const OFCondition saved = file.saveFile(path.c_str(), EXS_LittleEndianExplicit);
        EXPECT_TRUE(saved.good()) << saved.text();
        if (saved.bad())
            return nullptr;
        ObjectPtr object(m_store.Add(path).get());
        EXPECT_TRUE(object) << "stored";
        return object;
    }

    // A series of `study` with the object's series information, registered in the study's
    // dictionary.
    static SeriesPtr MakeSeries(const StudyPtr& study, const std::string& seriesUid, std::int32_t number = -1,
                                const std::string& modality = "CT")
    {
        SeriesPtr series = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()));
        series->SetSeriesUID(seriesUid);
        series->SetSeriesNumber(number);
        series->SetModality(modality);
        series->SetStudyInstanceUID(study->GetStudyInstanceUID());
        EXPECT_TRUE(study->GetSeriesDict().Insert(series));
        return series;
    }

    // An image of the stored object (frame -1: the whole object) with its frame source, added to
    // the series.
    static ImagePtr AddImage(const SeriesPtr& series, const ObjectPtr& object, std::int32_t frame = -1)
    {
        const std::string uid = object->GetSOPInstanceUID();
        const utility::intrusive_ptr<Slice_C> slice = Slice_C::Create(object, nullptr);
        slice->SetInstanceKey({uid, frame, 1});
        slice->SetSopInstanceKey({uid, frame, 1});
        slice->SetFrameIndex(frame < 0 ? 0 : frame);
        if (const auto input = qvtest::DescribeStoredObject(*object))
            slice->SetFrameSource(qvtest::CreateSource(*object, *input));
        const ImagePtr image(slice);
        EXPECT_GE(series->AddImage(image, false), 0);
        return image;
    }

    const utility::intrusive_ptr<LocalStudies::Studies>& GetStore() const { return m_store.GetStore(); }
    // The store itself, for files filed as they are.
    qvtest::TemporaryStore& Raw() { return m_store; }

private:
    qvtest::TemporaryStore m_store;
    int m_copies = 0;
};

// Clears the studies a test opened, so that their series and images go.
class StudyCloser {
public:
    ~StudyCloser()
    {
        for (const StudyPtr& study : m_studies)
            study->Clear();
    }
    StudyPtr Keep(StudyPtr study)
    {
        m_studies.push_back(study);
        return study;
    }

private:
    std::vector<StudyPtr> m_studies;
};

}
