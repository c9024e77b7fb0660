#pragma once
// What the import reads of an object's pixel data before it builds an image's frame source:
// the class of the transfer syntax, the pixel module with its colour model, the stored value
// range, the representative frame, the palette and the table of frames inside the Pixel Data
// element. Every count, offset and length comes from the file and is checked before use.
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/DicomFrameTableEntry.h"
#include "imagedata/DicomPixelDescription.h"
#include "imagedata/PaletteTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DcmItem;

namespace StudyImport {

// The transfer-syntax classes the system shows; every other syntax is refused.
enum class TransferSyntaxClass : std::int32_t {
    Unsupported = -1,
    Native = 0,
    Jpeg = 1,
    Rle = 2,
    Jpeg2000 = 3,
    Mpeg2 = 4,
    JpegLs = 5,
    Mpeg4 = 6, // MPEG-4 AVC and HEVC
};

// The class of a transfer syntax UID (whole-text comparison).
TransferSyntaxClass ClassifyTransferSyntax(std::string_view transferSyntaxUid) noexcept;
// The codec kind the frame source is told: the class's own number.
std::int32_t CodecKindOf(TransferSyntaxClass syntaxClass) noexcept;

// The colour model of a Photometric Interpretation text (case ignored), with its samples per
// pixel; false for a text outside the ten known ones.
bool ColourModelOf(std::string_view photometric, std::int32_t& colourModel, std::int32_t& samplesPerPixel) noexcept;

// The pixel module as read from the data set that holds the pixels (the object's own, or the
// icon image that stands in for a video). Absent values take their defaults.
struct PixelModule {
    std::optional<std::int32_t> samplesPerPixel; // as stored; the colour model decides the one used
    std::string photometric;                     // trimmed, as stored
    std::int32_t planarConfiguration = 0;
    std::int32_t numberOfFrames = 1;             // at least 1
    std::int32_t bitsAllocated = -1;
    std::int32_t bitsStored = -1;
    std::int32_t highBit = -1;
    std::int32_t pixelRepresentation = 0;
    std::int32_t paddingValue = -1;
    std::int32_t paddingRangeLimit = -1;
    std::optional<std::int32_t> columns;
    std::optional<std::int32_t> rows;
};

// Why the pixel data of an image cannot be shown.
enum class PixelRefusal : std::int32_t {
    None = 0,
    TransferSyntax,   // a syntax outside the classes
    Photometric,      // absent, unknown, or not allowed with the native class
    Bits,             // bits allocated, stored or high bit outside what is shown
    MissingSize,      // no Columns or Rows
    NoPalette,        // a palette-colour image without a usable palette
    FrameTable,       // the frame table does not match the Pixel Data element
    NoPixelData,      // the Pixel Data element cannot be had
};

// Everything the import hands the frame source of one object, read once per object; the
// frame loop then sets the first frame and frame count of each image.
struct PixelSource {
    TransferSyntaxClass syntaxClass = TransferSyntaxClass::Unsupported;
    bool iconStandsIn = false;       // an MPEG object shown by its icon image
    DcmItem* pixelItem = nullptr;    // the data set the pixel module was read from (not owned)
    PixelModule module;
    ImageData::DicomPixelDescription description;
    std::optional<ImageData::PaletteTable> palette;
    // Where the Pixel Data element's value lies (the icon's when it stands in); null for a
    // stored image whose object is not complete yet.
    utility::intrusive_ptr<LocalStudies::ElementValueLocation> pixelData;
};

// Reads the pixel module of `item` (steps 1 to 4 of the reading).
PixelModule ReadPixelModule(DcmItem& item);

// Checks the module against the class and fills the description's sample layout, colour model,
// codec kind, padding and stored value range. Returns the refusal, None when accepted.
PixelRefusal DescribePixels(const PixelModule& module, TransferSyntaxClass syntaxClass, bool iconStandsIn,
                            DcmItem& item, ImageData::DicomPixelDescription& description);

// The smallest and largest stored value of `item` clamped to the stored bits; (-65536, 65536)
// when they are absent or the smallest is not below the largest.
void ReadStoredValueRange(DcmItem& item, std::int32_t bitsStored, bool isSigned, std::int32_t& smallest,
                          std::int32_t& largest);

// The representative frame: 0 when frames are split; else Representative Frame Number - 1
// limited to the frames.
std::int32_t ReadRepresentativeFrame(DcmItem& item, bool framesSplit, std::int32_t numberOfFrames);

// The combined palette of the three Palette Color Lookup Tables; none when any descriptor value
// or data element is missing, a data element is shorter than its descriptor's count, or bits
// per entry are not 8 or 16.
[[nodiscard]] std::optional<ImageData::PaletteTable> ReadPalette(DcmItem& item);
// The palette in the image's form: blue in bits 0-7, green 8-15, red 16-23.
std::vector<std::uint32_t> PaletteEntries(const ImageData::PaletteTable& palette);

// Inputs of the frame table of one image.
struct FrameTableRequest {
    TransferSyntaxClass syntaxClass = TransferSyntaxClass::Native;
    bool framesSplit = false;
    bool storedImage = false;            // a stored image whose pixels come later
    bool complete = true;                // the stored object is complete
    std::int32_t firstFrame = 0;
    std::int32_t frameCount = 1;         // frames of this image
    std::int32_t objectFrames = 1;       // frames of the object
};

// Builds the frame table of one image from where the Pixel Data value lies. May change the
// description's colour model (a 4:2:2 value of full length is RGB) and sets its joined
// fragments flag. Returns the refusal, None when the table was built.
PixelRefusal BuildFrameTable(const FrameTableRequest& request, const LocalStudies::ElementValueLocation* pixelData,
                             ImageData::DicomPixelDescription& description,
                             std::vector<ImageData::DicomFrameTableEntry>& table);

// The store keeps values of up to 1 KiB in its data set without their place in the object file.
// For such a native Pixel Data value of a little-endian object this finds the place: the
// element's header followed by exactly the value the data set holds, near the end of the
// object. Null when it is not found.
utility::intrusive_ptr<LocalStudies::ElementValueLocation> LocateKeptPixelData(LocalStudies::IDicomObject& object,
                                                                               DcmItem& item);

// Frame time in milliseconds from Frame Time, Recommended Display Frame Rate or Cine Rate; none
// when none gives a positive value.
[[nodiscard]] std::optional<double> ReadFrameTime(DcmItem& item, TransferSyntaxClass syntaxClass);

}
