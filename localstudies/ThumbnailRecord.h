#pragma once
// The stored form of a thumbnail in the study's objects database: a version byte, the picture's
// numbers, the mask description and the packed rows, all little endian.
#include "core/events/intrusive_ptr.h"
#include "dicom/DicomThumbnail.h"

#include <string>

namespace LocalStudies::ThumbnailRecord {

std::string Encode(const DicomThumbnail& thumbnail);
// Null when the bytes are not a whole record or describe pixels they do not hold.
utility::intrusive_ptr<DicomThumbnail> Decode(const std::string& bytes);
}
