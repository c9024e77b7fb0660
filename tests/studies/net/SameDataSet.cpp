#include "tests/studies/net/SameDataSet.h"

#include "tests/studies/net/RawPdvs.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcfilefo.h"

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
    if (!EncodeDataSet(*stored.getDataset(), EXS_LittleEndianExplicit, ours) ||
        !EncodeDataSet(*original.getDataset(), EXS_LittleEndianExplicit, theirs))
        return "a data set cannot be written";
    if (ours != theirs)
        return "the data sets differ: " + std::to_string(ours.size()) + " and " + std::to_string(theirs.size()) +
               " bytes";
    return {};
}

}
