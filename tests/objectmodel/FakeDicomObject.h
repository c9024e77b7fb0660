/*
 * Saves a data set through the toolkit to a temporary file, keeps the file's bytes, loads the file
 * back and indexes each top-level value by its offset and length in those bytes. All of this
 * happens in the constructor, so a test checks IsReady before using the object. GetElementData
 * then hands out entries of the index, and ReadFragment copies the byte range it is asked for. The
 * data set wrapper points into the loaded file, so it must not outlive the object that made it.
 * Switches and a counter let a test refuse the data set or the reads and see how many reads were
 * tried.
 */
#pragma once
// A stored object for tests: the bytes of a DICOM file written by the toolkit, its data set as
// the toolkit reads it, element locations found by walking the file's top-level elements, and
// fragment reads from the bytes (only while reads are allowed).
#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "dicom/StoredObjectInterfaces.h"

namespace objectmodeltest {

// Wraps a borrowed data set and has neither meta information nor cursors, so code under test must
// work from GetDcmDataset alone.
class FakeDataset : public LocalStudies::IDataset {
public:
    explicit FakeDataset(DcmDataset* data) : m_data(data) {}
    DcmDataset* GetDcmDataset() const override { return m_data; }
    DcmMetaInfo* GetMetaInfo() const override { return nullptr; }
    utility::intrusive_ptr<DicomServices::DicomDataCursor> FindCursor(const DicomServices::DicomTagKey&,
                                                                      const DicomServices::DicomPath&) const override
    {
        return nullptr;
    }
    const std::vector<utility::intrusive_ptr<DicomServices::DicomDataCursor>>& Cursors() const override
    {
        return m_cursors;
    }
    bool HasDeferredValues() const override { return false; }

private:
    DcmDataset* m_data;  // Owned by the object that hands this record out.
    std::vector<utility::intrusive_ptr<DicomServices::DicomDataCursor>> m_cursors;
};

class FakeDicomObject : public LocalStudies::IDicomObject {
public:
    // Writes data (explicit VR little endian, explicit lengths) to a temporary file, keeps its
    // bytes and reads it back.
    explicit FakeDicomObject(DcmDataset& data)
    {
        // The process id and the object's own address form the name, so parallel test runs and
        // several objects alive at once do not share a file.
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("objectmodel-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".dcm");
        DcmFileFormat writer(&data);
        // WalkTopLevel relies on exactly this encoding; another transfer syntax or undefined
        // lengths would break its stepping.
        m_written = writer.saveFile(path.c_str(), EXS_LittleEndianExplicit, EET_ExplicitLength).good();
        std::ifstream in(path, std::ios::binary);
        // If the file could not be opened this yields no bytes, the walk finds nothing and IsReady
        // returns false.
        m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Large values are read lazily from the file, which is removed below.
        m_read = m_file.loadFile(path.c_str()).good() && m_file.loadAllDataIntoMemory().good();
        std::filesystem::remove(path);
        WalkTopLevel();
    }

    bool IsReady() const { return m_written && m_read && !m_locations.empty(); }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    DcmDataset& Data() { return *m_file.getDataset(); }

    // Gives an element's location a different length, as a damaged or lying record would.
    void OverrideLength(std::uint16_t group, std::uint16_t element, std::uint32_t length)
    {
        // Throws std::out_of_range for an element that is not in the index. The location is
        // shared, so pointers handed out earlier see the new length too, while the bytes stay as
        // they were.
        m_locations.at({group, element})->m_fragments[0].length = length;
    }
    void SetDatasetAvailable(bool available) { m_datasetAvailable = available; }
    void SetReadsAllowed(bool allowed) { m_readsAllowed = allowed; }
    int ReadCount() const { return m_readCount; }

    bool IsStoredObject() const override { return true; }
    void Reset() override {}
    void AdjustDatasetHold(bool) override {}
    utility::intrusive_ptr<LocalStudies::IDataset> GetDataset(bool) override
    {
        if (!m_datasetAvailable)
            return nullptr;
        return utility::intrusive_ptr<LocalStudies::IDataset>(new FakeDataset(m_file.getDataset()));
    }
    bool HasStoredStudy() override { return false; }
    void SetReplacement(utility::intrusive_ptr<IDicomObject>) override {}
    std::string GetStudySourceGUID() override { return {}; }
    std::string GetAccessUri() override { return {}; }
    std::string GetTunnelTokenPath() override { return {}; }
    void SetStudySourceGUID(const std::string&) override {}
    void SetAccessUri(const std::string&) override {}
    void SetTunnelTokenPath(const std::string&) override {}

    utility::intrusive_ptr<LocalStudies::ElementValueLocation> GetElementData(
        const DicomServices::DicomTagKey& tag, const DicomServices::DicomPath& path) override
    {
        // The index covers top-level elements, so a path into a sequence has no answer.
        if (!path.empty())
            return nullptr;
        const auto found = m_locations.find({tag.group, tag.element});
        return found == m_locations.end() ? nullptr : found->second;
    }

    bool ReadFragment(const utility::intrusive_ptr<LocalStudies::ElementValueLocation>&, std::uint64_t offset,
                      std::uint32_t length, std::uint32_t swapUnit,
                      utility::intrusive_ptr<LocalStudies::DicomDataFragment>& fragment) override
    {
        // Counted before the checks, so refused reads count as well.
        ++m_readCount;
        // The offset is tested first so that the subtraction cannot wrap. With 1000 bytes and
        // offset 990, length 10 passes and 11 is refused.
        if (!m_readsAllowed || offset > m_bytes.size() || length > m_bytes.size() - offset)
            return false;
        // A length must hold whole swap units: 7 bytes with unit 2 are refused. The bytes are
        // copied below in file order, without swapping.
        if (swapUnit > 1 && length % swapUnit != 0)
            return false;
        fragment = LocalStudies::DicomDataFragment::Create(offset, length);
        if (!fragment)
            return false;
        std::memcpy(fragment->MutableData(), m_bytes.data() + offset, length);
        return true;
    }

private:
    std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(m_bytes[at] | m_bytes[at + 1] << 8); }
    std::uint32_t U32(std::size_t at) const { return static_cast<std::uint32_t>(U16(at) | U16(at + 2) << 16); }

    // Explicit VR little endian after the 128-byte preamble and "DICM"; sequences were written
    // with explicit lengths, so every top-level value can be stepped over.
    void WalkTopLevel()
    {
        // The walk begins with the file meta group, so its elements are indexed too.
        std::size_t at = 132;
        while (at + 8 <= m_bytes.size()) {
            const std::uint16_t group = U16(at);
            const std::uint16_t element = U16(at + 2);
            const std::string vr(reinterpret_cast<const char*>(&m_bytes[at + 4]), 2);
            std::uint32_t length;
            std::size_t value;
            // These representations have two reserved bytes and a 32-bit length, which puts the
            // value 12 bytes after the tag; the other branch reads a 16-bit length and finds it
            // after 8.
            if (vr == "OB" || vr == "OW" || vr == "OF" || vr == "SQ" || vr == "UT" || vr == "UN" || vr == "OD" ||
                vr == "OL" || vr == "UC" || vr == "UR" || vr == "OV") {
                length = U32(at + 8);
                value = at + 12;
            } else {
                length = U16(at + 6);
                value = at + 8;
            }
            // An undefined length or a value past the end stops the walk; elements found before it
            // stay in the index.
            if (length == 0xFFFFFFFF || value + length > m_bytes.size())
                return;
            utility::intrusive_ptr<LocalStudies::ElementValueLocation> location(
                new LocalStudies::ElementValueLocation());
            location->m_tag = {group, element};
            // One fragment spans the whole value, and its offset counts from the start of the
            // file, as ReadFragment expects.
            location->m_fragments.push_back({value, length});
            m_locations[{group, element}] = location;
            at = value + length;
        }
    }

    DcmFileFormat m_file;
    std::vector<std::uint8_t> m_bytes;
    std::map<std::pair<std::uint16_t, std::uint16_t>, utility::intrusive_ptr<LocalStudies::ElementValueLocation>>
        m_locations;
    bool m_written = false;
    bool m_read = false;
    bool m_datasetAvailable = true;
    bool m_readsAllowed = true;
    int m_readCount = 0;
};

}
