/*
 * Compares a stored object with a file by encoding both data sets alike, and cuts the data set out
 * of a DICOM file's raw bytes by offset.
 */
#include "tests/studies/net/SameDataSet.h"

#include "tests/studies/net/RawPdvs.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcfilefo.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace netpeers {

std::string DataSetDifference(LocalStudies::IDicomObject& object, const std::filesystem::path& file)
{
    DcmFileFormat stored;
    if (!object.ReadFileFormat(stored))
        return "the stored object does not read whole";
    DcmFileFormat original;
    if (original.loadFile(file.c_str()).bad())
        return "the file " + file.string() + " does not read";
    std::vector<char> ours;
    std::vector<char> theirs;
    // Both sides go through one transfer syntax, so unequal bytes mean unequal content.
    if (!EncodeDataSet(*stored.getDataset(), EXS_LittleEndianExplicit, ours) ||
        !EncodeDataSet(*original.getDataset(), EXS_LittleEndianExplicit, theirs))
        return "a data set cannot be written";
    if (ours != theirs)
        return "the data sets differ: " + std::to_string(ours.size()) + " and " + std::to_string(theirs.size()) +
               " bytes";
    return {};
}

std::string DataSetBytes(const std::string& file)
{
    if (file.size() < 144 || file.compare(128, 4, "DICM") != 0 ||
        file.compare(132, 4, std::string("\x02\x00\x00\x00", 4)) != 0)
        return {};
    std::uint32_t groupLength = 0;
    std::memcpy(&groupLength, file.data() + 140, 4);
    // The group length element ends at byte 144 and its value counts the meta header bytes after
    // it: a value of 200 puts the data set at byte 344. A start past the end yields an empty
    // string.
    const std::size_t start = 144 + groupLength;
    return start <= file.size() ? file.substr(start) : std::string();
}
}
