#pragma once
// The test stored object of FakeDicomObject.h, which also knows its SOP class and hands out its
// whole file: read into a file format, or copied byte for byte to a path, counting the uses the
// store is asked to record.
#include "tests/objectmodel/FakeDicomObject.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace objectmodeltest {

class SuvTagsStoredObject : public FakeDicomObject {
public:
    explicit SuvTagsStoredObject(DcmDataset& data) : FakeDicomObject(data) {}

    std::string GetSOPClassUID() override
    {
        OFString text;
        if (Data().findAndGetOFString(DCM_SOPClassUID, text).bad())
            return {};
        return text.c_str();
    }

    bool ReadFileFormat(DcmFileFormat& file) override
    {
        if (!readable)
            return false;
        const std::filesystem::path path = TemporaryPath("read");
        if (!WriteBytes(path))
            return false;
        const bool read = file.loadFile(path.c_str()).good() && file.loadAllDataIntoMemory().good();
        std::filesystem::remove(path);
        return read;
    }

    bool SaveToFile(const std::filesystem::path& path) override { return WriteBytes(path); }

    void RecordUse(bool flag) override
    {
        if (flag)
            ++recordedUses;
    }

    bool readable = true;
    std::atomic<int> recordedUses{0};

private:
    std::filesystem::path TemporaryPath(const char* purpose) const
    {
        return std::filesystem::temp_directory_path() /
               ("suvtags-" + std::string(purpose) + "-" + std::to_string(::getpid()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".dcm");
    }

    bool WriteBytes(const std::filesystem::path& path) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(Bytes().data()), static_cast<std::streamsize>(Bytes().size()));
        return static_cast<bool>(out.flush());
    }
};

}
