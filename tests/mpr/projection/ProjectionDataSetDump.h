#pragma once
// Data sets of stored projections as DCMTK's dcmdump reads them: a data set written to a file in
// explicit VR little endian, and the values of one tag wherever it occurs in it, nested
// sequence items included, in file order.
#include "tests/CommandOutput.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace mprtest {

class DumpFolder {
public:
    DumpFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/qv-projection-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~DumpFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    DumpFolder(const DumpFolder&) = delete;
    DumpFolder& operator=(const DumpFolder&) = delete;

    // The data set written as a file of its own (a copy: the caller keeps it).
    std::string Write(const DcmDataset& dataset, const std::string& name)
    {
        DcmFileFormat file{new DcmDataset(dataset)};
        std::string path = (m_path / name).string();
        EXPECT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good()) << path;
        return path;
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Every value of the tag ("gggg,eeee") as dcmdump prints it in full: the text between the
// brackets, or empty for an element without value. No entry where the file has none.
inline std::vector<std::string> DumpedValues(const std::string& path, const std::string& tag)
{
    const std::string dump = qvtest::CommandOutput("dcmdump -Un +L +P " + tag + " '" + path + "' 2>/dev/null");
    std::vector<std::string> values;
    const std::string prefix = "(" + tag + ")";
    std::size_t start = 0;
    while (start < dump.size()) {
        std::size_t end = dump.find('\n', start);
        if (end == std::string::npos)
            end = dump.size();
        const std::string line = dump.substr(start, end - start);
        start = end + 1;
        // A sequence ends with a delimiter line of its own.
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        // "(gggg,eeee) VR value  # length, multiplicity name": texts in brackets, numbers bare.
        const std::size_t comment = line.rfind('#');
        std::string value = line.substr(prefix.size() + 4,
                                        comment == std::string::npos ? std::string::npos : comment - prefix.size() - 4);
        const std::size_t close = value.rfind(']');
        if (!value.empty() && value[0] == '[' && close != std::string::npos)
            value = value.substr(1, close - 1);
        else if (value.rfind("(no value available)", 0) == 0)
            value.clear();
        else
            value.erase(value.find_last_not_of(' ') + 1);
        values.push_back(value);
    }
    return values;
}

}
