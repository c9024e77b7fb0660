#pragma once
// A stored object that is only a record: a SOP class text, an on-demand load status, the object
// that replaced it and the loaded byte ranges with their counter, all set by the test. Counts how often its ranges are
// read, so that a test sees when an image computes its missing ranges again.
#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/DICOM.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace imagecoretest {

class RecordObject : public LocalStudies::IDicomObject {
public:
    explicit RecordObject(std::string sopClass = "1.2.840.10008.5.1.4.1.1.7") : m_sopClass(std::move(sopClass)) {}
    explicit RecordObject(LocalStudies::OnDemandLoadStatus status,
                          utility::intrusive_ptr<IDicomObject> replacement = nullptr)
        : m_sopClass("1.2.840.10008.5.1.4.1.1.7"), m_status(status), m_replacement(std::move(replacement))
    {
    }

    bool IsStoredObject() const override { return true; }
    void Reset() override {}
    void AdjustDatasetHold(bool) override {}
    utility::intrusive_ptr<LocalStudies::IDataset> GetDataset(bool) override { return nullptr; }
    bool HasStoredStudy() override { return false; }
    void SetReplacement(utility::intrusive_ptr<IDicomObject> replacement) override
    {
        std::lock_guard guard(m_lock);
        m_replacement = std::move(replacement);
    }
    utility::intrusive_ptr<IDicomObject> GetReplacement() override
    {
        std::lock_guard guard(m_lock);
        return m_replacement;
    }
    std::string GetStudySourceGUID() override { return {}; }
    std::string GetAccessUri() override { return {}; }
    std::string GetTunnelTokenPath() override { return {}; }
    void SetStudySourceGUID(const std::string&) override {}
    void SetAccessUri(const std::string&) override {}
    void SetTunnelTokenPath(const std::string&) override {}
    std::string GetSOPClassUID() override { return m_sopClass; }

    LocalStudies::OnDemandLoadStatus GetOnDemandLoadStatus() override
    {
        std::lock_guard guard(m_lock);
        return m_status;
    }
    // Emits on the calling thread when the status changed, as the store's objects do.
    void SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus status) override
    {
        {
            std::lock_guard guard(m_lock);
            if (m_status == status)
                return;
            m_status = status;
        }
        OnDemandLoadStatusChanged.Emit(utility::intrusive_ptr<IDicomObject>(this), status);
    }
    void GetLoadedRanges(std::vector<LocalStudies::ByteRangeRecord>& ranges, std::uint64_t& counter) override
    {
        ++rangeReads;
        std::lock_guard guard(m_lock);
        ranges = m_loaded;
        counter = m_counter;
    }
    std::uint64_t GetLoadedRangeCounter() override
    {
        std::lock_guard guard(m_lock);
        return m_counter;
    }
    // Adds a range and moves the counter, as a delivery does.
    void AddLoadedRange(const LocalStudies::ByteRangeRecord& range) override
    {
        std::lock_guard guard(m_lock);
        m_loaded.push_back(range);
        ++m_counter;
    }
    // Moves the counter alone, as a delivery that adds nothing new does.
    void MoveCounter()
    {
        std::lock_guard guard(m_lock);
        ++m_counter;
    }
    // Replaces the ranges without moving the counter.
    void ReplaceRangesQuietly(std::vector<LocalStudies::ByteRangeRecord> ranges)
    {
        std::lock_guard guard(m_lock);
        m_loaded = std::move(ranges);
    }

    std::atomic<int> rangeReads{0};

private:
    const std::string m_sopClass;
    std::mutex m_lock; // Guards the members below.
    LocalStudies::OnDemandLoadStatus m_status = LocalStudies::OnDemandLoadStatus::Loaded;
    utility::intrusive_ptr<IDicomObject> m_replacement;
    std::vector<LocalStudies::ByteRangeRecord> m_loaded;
    std::uint64_t m_counter = 0;
};

inline utility::intrusive_ptr<RecordObject> MakeRecordObject(std::string sopClass = "1.2.840.10008.5.1.4.1.1.7")
{
    return utility::intrusive_ptr<RecordObject>(new RecordObject(std::move(sopClass)));
}

// A native 8-bit source over the object of `frameCount` 16 x 16 frames, one after the other from
// offset 1000 of the object file (256 bytes each).
inline utility::intrusive_ptr<ImageData::DICOM> MakeFrameSource(const utility::intrusive_ptr<RecordObject>& object,
                                                                std::int32_t frameCount)
{
    ImageData::DicomPixelDescription description;
    description.columns = 16;
    description.rows = 16;
    description.rowStride = 16;
    description.frameCount = frameCount;
    std::vector<ImageData::DicomFrameTableEntry> frames;
    for (std::int32_t frame = 0; frame < frameCount; ++frame)
        frames.push_back({1000 + 256 * static_cast<std::uint64_t>(frame), 256});
    return ImageData::DICOM::Create(object, nullptr, description, frames.data(), frames.size(), nullptr, true);
}
}
