#pragma once
// Parsing of an object file through the cached file reader (and, for an encrypted file, its
// decrypting producer and factory). Values longer than the maximum read length stay in the
// file: the toolkit loads them on first access through the reader, and a cursor records where
// each lies. An object with a deflated transfer syntax has no file positions; it is read whole.
#include "core/events/intrusive_ptr.h"
#include "dicom/CachedFileReader.h"
#include "dicom/DicomDataCursor.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DcmFileFormat;
class DcmItem;

namespace LocalStudies {

class ObjectCipher;

namespace ObjectReader {

// Values up to this many bytes are kept in the stripped data set; longer ones stay in the file.
inline constexpr std::uint32_t kMaxReadLength = 1024;
// How the store opens its object files: 1 MiB blocks, two of them.
inline constexpr std::uint32_t kBlockSize = 0x100000;
inline constexpr std::uint32_t kSlotCount = 2;

struct Parsed {
    std::unique_ptr<DcmFileFormat> file;
    std::vector<utility::intrusive_ptr<DicomServices::DicomDataCursor>> cursors;
    std::int64_t fileSize = 0;
    bool deflated = false;
};

// Parses the file; `cipher` null for a plain file. With `whole` every value is loaded into
// memory and no cursors are made. False with the reason on failure.
[[nodiscard]] bool Read(const std::filesystem::path& path, const std::shared_ptr<ObjectCipher>& cipher, bool whole,
                        Parsed& parsed, std::string& error);
// As Read, from a file already open for reading: the reader takes `descriptor` (and closes it
// on failure too); `name` names the file in errors.
[[nodiscard]] bool ReadOpened(int descriptor, const std::string& name, const std::shared_ptr<ObjectCipher>& cipher,
                              bool whole, Parsed& parsed, std::string& error);
// As Read, through a file that its owner may close between reads: the values left in the file
// are read later through it too. `descriptor` is one just taken from `file`, which the reader
// closes (on failure too).
[[nodiscard]] bool ReadReopenable(std::shared_ptr<DicomServices::ReopenableFile> file, int descriptor,
                                  const std::string& name, const std::shared_ptr<ObjectCipher>& cipher, bool whole,
                                  Parsed& parsed, std::string& error);

// Finds where the value of the first item of top-level encapsulated pixel data starts, given
// the lengths of all its items; -1 when it cannot be found.
using PixelItemLocator = std::function<std::int64_t(const std::vector<std::uint32_t>& itemLengths)>;

// Cursors of the values of `item` (and of its sequences) that were left in the file. Pixel
// data in pieces gets one range per piece; pieces short enough to have been read are placed by
// their neighbours, or, when none was left in the file, by `locator` (may be empty).
void CollectCursors(DcmItem& item, bool bigEndian, const DicomServices::DicomPath& path,
                    std::vector<utility::intrusive_ptr<DicomServices::DicomDataCursor>>& cursors,
                    const PixelItemLocator& locator = {});

// True when every range of every cursor lies inside a file of `fileSize` bytes.
bool CursorsFit(const std::vector<utility::intrusive_ptr<DicomServices::DicomDataCursor>>& cursors,
                std::int64_t fileSize);

}  // namespace ObjectReader
}  // namespace LocalStudies
