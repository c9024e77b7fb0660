#pragma once
// A stored object standing in for the local store's: it serves byte ranges of a file image held
// in memory, can refuse reads (bytes not loaded yet), and counts the reads.
#include "dicom/DicomDataFragment.h"
#include "dicom/StoredObjectInterfaces.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qvtest {

class FakeDicomObject final : public LocalStudies::IDicomObject {
public:
    explicit FakeDicomObject(std::vector<std::uint8_t> file) : m_file(std::move(file)) {}

    bool ReadFragment(const utility::intrusive_ptr<LocalStudies::ElementValueLocation>& /*location*/,
                      std::uint64_t offset, std::uint32_t length, std::uint32_t swapUnit,
                      utility::intrusive_ptr<LocalStudies::DicomDataFragment>& fragment) override
    {
        ++reads;
        if (!loaded || offset + length > m_file.size() || (swapUnit > 1 && length % swapUnit != 0))
            return false;
        fragment = LocalStudies::DicomDataFragment::Create(offset, length);
        if (!fragment)
            return false;
        std::memcpy(fragment->MutableData(), m_file.data() + offset, length);
        if (swapUnit == 2) {
            for (std::uint32_t i = 0; i + 1 < length; i += 2)
                std::swap(fragment->MutableData()[i], fragment->MutableData()[i + 1]);
        }
        return true;
    }

    bool IsStoredObject() const override { return true; }
    void Reset() override {}
    void AdjustDatasetHold(bool) override {}
    utility::intrusive_ptr<LocalStudies::IDataset> GetDataset(bool) override { return nullptr; }
    bool HasStoredStudy() override { return true; }
    void SetReplacement(utility::intrusive_ptr<LocalStudies::IDicomObject>) override {}
    std::string GetStudySourceGUID() override { return {}; }
    std::string GetAccessUri() override { return {}; }
    std::string GetTunnelTokenPath() override { return {}; }
    void SetStudySourceGUID(const std::string&) override {}
    void SetAccessUri(const std::string&) override {}
    void SetTunnelTokenPath(const std::string&) override {}

    std::atomic<bool> loaded{true}; // false: every read fails, as for bytes still to come
    std::atomic<int> reads{0};

private:
    std::vector<std::uint8_t> m_file;
};

// A cursor over the given byte ranges of the object file.
inline utility::intrusive_ptr<LocalStudies::ElementValueLocation> MakeLocation(
    std::vector<DicomServices::DicomFragment> ranges, std::uint32_t swapUnit = 1)
{
    utility::intrusive_ptr<LocalStudies::ElementValueLocation> location(new LocalStudies::ElementValueLocation());
    location->m_tag = {0x0028, 0x3006};
    location->m_fragments = std::move(ranges);
    location->m_unit = swapUnit;
    return location;
}

}
