#pragma once
// Whether a stored object holds what a file of the test holds: both data sets written in
// explicit little endian and compared byte for byte, so that the transfer syntax a retrieval
// agreed on does not matter and a value cut short or changed does.
#include "dicom/StoredObjectInterfaces.h"

#include <filesystem>
#include <string>

namespace netpeers {

// Empty when the object reads whole and its data set is the file's; otherwise what differs.
std::string DataSetDifference(LocalStudies::IDicomObject& object, const std::filesystem::path& file);

// The data set of a DICOM file's bytes: what follows its preamble and meta header. Empty when
// the text is no file with a meta header whose group length comes first.
std::string DataSetBytes(const std::string& file);
}
