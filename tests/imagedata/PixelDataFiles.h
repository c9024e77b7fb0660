/*
 * Reads a data set into a DicomPixels, from which DecodeFrame makes the output frame under test
 * and NativeOracle an expected one made without the decoders. The steps agree through the format
 * field: encodingKind picks the decoder, rowStride sizes both outputs, and multiItem tells bare
 * item values from runs with headers. The frame bytes are copied out of the toolkit's objects, so
 * a result stays usable after its file is closed. DecodeFrame and NativeOracle take a DicomPixels
 * that was read successfully. A file that can't be split into frames gives no result at all, while
 * a frame that fails to decode gives zeros and a false flag.
 */
#pragma once
// Pixel data of DICOM files read with the toolkit, as the frame source hands it to the decoders:
// the description, and per frame the encoded bytes (one item's value, or a run of items with
// their headers). Also the toolkit's command-line tools run on a file, and a scratch folder.
#include "imagedata/PaletteTable.h"
#include "imagedata/PixelDecodeFormat.h"
#include "imagedata/PixelDecoding.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcpixel.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace qvtest {

// The folder comes from a macro that the build must define as a string literal. Whether the file
// exists shows only when it is read.
inline std::string PydicomFile(const std::string& name)
{
    return std::string(QV_PYDICOM_TEST_FILES) + "/" + name;
}

// A folder of its own under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag)
    {
        // The process id keeps test programs that run side by side apart, and the counter keeps
        // several objects with the same tag within one process apart.
        static int counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("qv-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder()
    {
        // The overload with an error code doesn't throw when the removal fails. An exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would name the same folder, and the first of the two to be destroyed would remove it
    // under the other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Runs a toolkit tool; true when it exits with 0.
inline bool RunTool(const std::string& commandLine)
{
    // The line goes through the shell, so a path with spaces or shell characters has to arrive
    // already quoted. Output is discarded, which leaves the exit status as the only sign of
    // failure; a tool that isn't installed also gives false.
    const std::string quiet = commandLine + " >/dev/null 2>&1";
    return std::system(quiet.c_str()) == 0;
}

struct DicomPixels {
    ImageData::PixelDecodeFormat format;
    std::vector<std::vector<std::uint8_t>> frames;
    // Owns the table that format.palette points to. Moving the struct keeps that pointer valid,
    // because the table itself stays where it is. Null when the file isn't PALETTE COLOR or its
    // palette can't be read.
    std::unique_ptr<ImageData::PaletteTable> palette;
    std::vector<std::int16_t> signedStored;  // native 16-bit data read as signed, for oracles
};

inline int PhotometricCode(const std::string& text)
{
    if (text == "MONOCHROME1")
        return 0;
    if (text == "MONOCHROME2")
        return 1;
    if (text == "RGB")
        return 2;
    if (text == "PALETTE COLOR")
        return 4;
    if (text == "YBR_FULL_422")
        return 5;
    // Takes the remaining YBR forms, such as YBR_FULL, YBR_ICT and YBR_RCT. YBR_FULL_422 has to be
    // tested before this prefix, since it would match here too and lose its own code, on which the
    // native frame size depends.
    if (text.rfind("YBR", 0) == 0)
        return 3;
    return -1;
}

// Sorts transfer syntaxes by prefix: 5 for JPEG-LS, 3 for JPEG 2000, 1 for other JPEG, 2 for RLE
// and 0 for whatever is left, which is read as native data. The narrow prefixes must come first: a
// UID ending in 4.90 also begins with the general JPEG prefix and would get 1 instead of 3 if that
// were tested earlier.
inline int EncodingKind(const std::string& uid)
{
    if (uid.rfind("1.2.840.10008.1.2.4.8", 0) == 0)
        return 5;
    if (uid.rfind("1.2.840.10008.1.2.4.9", 0) == 0)
        return 3;
    if (uid.rfind("1.2.840.10008.1.2.4.", 0) == 0)
        return 1;
    if (uid == "1.2.840.10008.1.2.5")
        return 2;
    return 0;
}

inline void AppendItem(std::vector<std::uint8_t>& run, const Uint8* value, std::size_t length)
{
    // The item tag (FFFE,E000) and a 32-bit length, both little-endian whatever the host. A value
    // of 300 bytes has the length bytes 2C 01 00 00.
    const std::uint8_t header[8] = {0xFE, 0xFF, 0x00, 0xE0, std::uint8_t(length), std::uint8_t(length >> 8),
                                    std::uint8_t(length >> 16), std::uint8_t(length >> 24)};
    run.insert(run.end(), header, header + 8);
    run.insert(run.end(), value, value + length);
}

// The palette of a PALETTE COLOR data set, 8-bit colour from the high bytes of 16-bit entries.
inline std::unique_ptr<ImageData::PaletteTable> ReadPalette(DcmItem& dataset)
{
    const DcmTagKey descriptors[3] = {DCM_RedPaletteColorLookupTableDescriptor,
                                      DCM_GreenPaletteColorLookupTableDescriptor,
                                      DCM_BluePaletteColorLookupTableDescriptor};
    const DcmTagKey data[3] = {DCM_RedPaletteColorLookupTableData, DCM_GreenPaletteColorLookupTableData,
                               DCM_BluePaletteColorLookupTableData};
    auto palette = std::make_unique<ImageData::PaletteTable>();
    for (int channel = 0; channel < 3; ++channel) {
        Uint16 count = 0;
        Uint16 first = 0;
        Uint16 bits = 0;
        if (dataset.findAndGetUint16(descriptors[channel], count, 0).bad() ||
            dataset.findAndGetUint16(descriptors[channel], first, 1).bad() ||
            dataset.findAndGetUint16(descriptors[channel], bits, 2).bad())
            return nullptr;
        // The descriptor holds 16 bits, so the standard writes a full table of 65536 entries as 0.
        const std::size_t entries = count == 0 ? 65536 : count;
        const Uint16* words = nullptr;
        unsigned long wordCount = 0;
        if (dataset.findAndGetUint16Array(data[channel], words, &wordCount).bad())
            return nullptr;
        // 8-bit entries come one per word or two per word.
        const bool packedBytes = bits == 8 && wordCount < entries && 2 * wordCount >= entries;
        // With 256 entries of 8 bits, 256 words hold one entry each and 128 words hold two each.
        // 100 words are too few either way, and the palette is given up.
        if (wordCount < entries && !packedBytes)
            return nullptr;
        // Packed entries are read through this byte view, which on a little-endian host meets the
        // low byte of each word first, the order in which the entries are stored.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(words);
        // Each channel sets the start and the size again, so the blue descriptor's values are the
        // ones that remain. When the three counts are equal, the later resizes keep the colours
        // already filled in.
        palette->firstMapped = first;
        palette->entries.resize(entries);
        for (std::size_t i = 0; i < entries; ++i) {
            // A 16-bit entry of 0xAB12 gives 0xAB; an unpacked entry of other depth gives the low
            // byte of its word.
            const auto value = static_cast<std::uint8_t>(packedBytes ? bytes[i] : bits == 16 ? words[i] >> 8 : words[i]);
            auto& entry = palette->entries[i];
            (channel == 0 ? entry.red : channel == 1 ? entry.green : entry.blue) = value;
        }
    }
    return palette;
}

// Gives no value when the file can't be loaded, has no pixel data, or has fragments that can't be
// assigned to frames. A missing attribute isn't a failure, as it takes a default, and neither is
// an unreadable palette, which leaves format.palette null.
inline std::optional<DicomPixels> ReadDicomPixels(const std::string& path)
{
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        return std::nullopt;
    DcmDataset& dataset = *file.getDataset();
    DicomPixels pixels;
    auto& format = pixels.format;
    Uint16 value = 0;
    OFString text;
    const auto get = [&](const DcmTagKey& key, int fallback) {
        return dataset.findAndGetUint16(key, value).good() ? int(value) : fallback;
    };
    // The order matters, because later defaults use earlier results. With only BitsAllocated 16
    // present, bitsStored becomes 16 and highBit 15.
    format.columns = get(DCM_Columns, 0);
    format.rows = get(DCM_Rows, 0);
    format.samplesPerPixel = get(DCM_SamplesPerPixel, 1);
    format.bitsAllocated = get(DCM_BitsAllocated, 0);
    format.bitsStored = get(DCM_BitsStored, format.bitsAllocated);
    format.highBit = get(DCM_HighBit, format.bitsStored - 1);
    format.pixelRepresentation = get(DCM_PixelRepresentation, 0);
    format.planarConfiguration = get(DCM_PlanarConfiguration, 0);
    dataset.findAndGetOFString(DCM_PhotometricInterpretation, text);
    format.photometric = PhotometricCode(text.c_str());
    OFString transferSyntax;
    file.getMetaInfo()->findAndGetOFString(DCM_TransferSyntaxUID, transferSyntax);
    format.encodingKind = EncodingKind(transferSyntax.c_str());
    Sint32 frameCount = 1;
    // A count that is absent, unreadable or below 1 is taken as a single frame.
    if (dataset.findAndGetSint32(DCM_NumberOfFrames, frameCount).bad() || frameCount < 1)
        frameCount = 1;
    const int outputSampleBytes = format.bitsAllocated == 8 ? 1 : 2;
    if (format.photometric == 4) {
        pixels.palette = ReadPalette(dataset);
        format.palette = pixels.palette.get();
        // Palette frames come out as three colour bytes per pixel, with rows padded to a multiple
        // of 4: 5 columns need 15 bytes and get 16. Other frames have no row padding.
        format.rowStride = std::uint32_t((3 * format.columns + 3) & ~3);
    } else {
        format.rowStride = std::uint32_t(format.columns * format.samplesPerPixel * outputSampleBytes);
    }

    DcmElement* element = nullptr;
    if (dataset.findAndGetElement(DCM_PixelData, element).bad())
        return std::nullopt;
    auto* pixelData = static_cast<DcmPixelData*>(element);
    if (format.encodingKind == 0) {
        // At 12 bits two samples share three bytes, so 4 × 2 single-sample pixels take 12 bytes.
        // YBR_FULL_422 keeps two thirds of its samples, so 10 × 10 pixels with 3 samples take 200
        // bytes rather than 300.
        const std::size_t frameBytes = format.bitsAllocated == 12
                                           ? std::size_t(format.columns) * format.rows * format.samplesPerPixel * 3 / 2
                                           : std::size_t(format.columns) * format.rows * format.samplesPerPixel *
                                                 (format.photometric == 5 ? 2 : format.bitsAllocated / 8) /
                                                 (format.photometric == 5 ? 3 : 1);
        const Uint8* bytes = nullptr;
        // The toolkit hands out words in the host's byte order, so a big-endian file yields the
        // same bytes as a little-endian one.
        if (format.bitsAllocated == 16 || format.bitsAllocated == 12) {
            Uint16* words = nullptr;
            if (pixelData->getUint16Array(words).bad())
                return std::nullopt;
            bytes = reinterpret_cast<const Uint8*>(words);
        } else {
            Uint8* raw = nullptr;
            if (pixelData->getUint8Array(raw).bad())
                return std::nullopt;
            bytes = raw;
        }
        const std::size_t available = pixelData->getLength();
        for (Sint32 f = 0; f < frameCount; ++f) {
            const std::size_t start = std::size_t(f) * frameBytes;
            // Both ends are held within the data, so a truncated element gives short or empty
            // frames instead of a read past its end. With 250 bytes and frames of 100, the third
            // frame gets 50 bytes and a fourth none.
            const std::size_t end = std::min(available, start + frameBytes);
            pixels.frames.emplace_back(bytes + std::min(start, available), bytes + end);
        }
        // Covers the whole element, that is all frames in a row and any bytes after the last one.
        if (format.bitsAllocated == 16) {
            const auto* words = reinterpret_cast<const std::int16_t*>(bytes);
            pixels.signedStored.assign(words, words + available / 2);
        }
        return pixels;
    }

    DcmPixelSequence* sequence = nullptr;
    const DcmRepresentationParameter* parameter = nullptr;
    if (pixelData->getEncapsulatedRepresentation(dataset.getOriginalXfer(), parameter, sequence).bad() ||
        sequence == nullptr)
        return std::nullopt;
    // Item 0 is the offset table, so the fragments with pixel data are items 1 to card() - 1.
    const unsigned long fragments = sequence->card() - 1;
    // The pointers are borrowed from the data set and hold only while the file object lives, so
    // the bytes are copied into frames before the function returns.
    std::vector<std::pair<const Uint8*, std::size_t>> values;
    for (unsigned long i = 1; i <= fragments; ++i) {
        DcmPixelItem* item = nullptr;
        Uint8* data = nullptr;
        if (sequence->getItem(item, i).bad() || item->getUint8Array(data).bad())
            return std::nullopt;
        values.emplace_back(data, item->getLength());
    }
    // One fragment per frame needs no headers, and each value becomes a frame as it stands. This
    // also covers a single frame in a single fragment.
    if (fragments == static_cast<unsigned long>(frameCount)) {
        for (const auto& [data, length] : values)
            pixels.frames.emplace_back(data, data + length);
    } else if (frameCount == 1) {
        // A single frame split over several items keeps their boundaries: each value is appended
        // behind its header, and multiItem tells the decoder to expect that form.
        format.multiItem = true;
        pixels.frames.emplace_back();
        for (const auto& [data, length] : values)
            AppendItem(pixels.frames.back(), data, length);
    } else {
        // Several frames with another number of fragments, say 2 frames in 5, can't be grouped by
        // counting alone.
        return std::nullopt;
    }
    return pixels;
}

// One frame through the decoder of its kind and the final conversion, as the frame source does
// it: a failing decoder leaves a zero frame.
inline std::vector<std::uint8_t> DecodeFrame(DicomPixels& pixels, std::size_t frame, bool* decoded = nullptr)
{
    auto& format = pixels.format;
    std::vector<std::uint8_t> output(std::size_t(format.rowStride) * std::size_t(format.rows));
    const auto& bytes = pixels.frames.at(frame);
    // Native frames need only the conversion, which reports no failure here, so the flag is set to
    // true without a check.
    if (format.encodingKind == 0) {
        ImageData::ConvertPixels(bytes.data(), bytes.size(), output.data(), output.size(),
                                 ImageData::PixelSource::Stored, format);
        if (decoded != nullptr)
            *decoded = true;
        return output;
    }
    bool ok = false;
    switch (format.encodingKind) {
    case 1:
        ok = ImageData::DecodeJpeg(bytes.data(), bytes.size(), format, output.data(), output.size());
        break;
    case 2:
        ok = ImageData::DecodeRle(bytes.data(), bytes.size(), format, output.data(), output.size());
        break;
    case 3:
        ok = ImageData::DecodeJpeg2000(bytes.data(), bytes.size(), format, output.data(), output.size());
        break;
    case 5:
        ok = ImageData::DecodeJpegLs(bytes.data(), bytes.size(), format, output.data(), output.size());
        break;
    default:
        break;
    }
    if (decoded != nullptr)
        *decoded = ok;
    // Whatever a failing decoder left in the buffer is cleared. A decoded frame is converted in
    // place, with the same buffer as input and output, except for palette frames, which stay as
    // the decoder wrote them.
    if (!ok)
        std::fill(output.begin(), output.end(), 0);
    else if (format.photometric != 4)
        ImageData::ConvertPixels(output.data(), output.size(), output.data(), output.size(),
                                 ImageData::PixelSource::Decoded, format);
    return output;
}

// A native frame brought to the output form independently of the conversion under test:
// stored bits kept in place, signed values offset by 2^highBit, colour reversed to blue, green,
// red and planes interleaved.
inline std::vector<std::uint8_t> NativeOracle(const DicomPixels& pixels, std::size_t frame)
{
    const auto& format = pixels.format;
    const auto& bytes = pixels.frames.at(frame);
    const std::size_t count = std::size_t(format.columns) * std::size_t(format.rows);
    const int samples = format.samplesPerPixel;
    const int sampleBytes = format.bitsAllocated / 8;
    std::vector<std::uint8_t> output(std::size_t(format.rowStride) * std::size_t(format.rows));
    // Mask of the stored bits at their place in the sample: 12 bits stored give 0x0FFF with high
    // bit 11 and 0xFFF0 with high bit 15.
    const std::uint32_t stored = ((1u << format.bitsStored) - 1) << (format.highBit - format.bitsStored + 1);
    for (std::size_t pixel = 0; pixel < count; ++pixel) {
        for (int s = 0; s < samples; ++s) {
            // In a frame of 100 pixels, the green sample of pixel 7 is at index 107 when the
            // planes are separate and at 22 when interleaved. The checked access below throws on a
            // frame that is too short.
            const std::size_t index = format.planarConfiguration == 1 ? std::size_t(s) * count + pixel
                                                                      : pixel * std::size_t(samples) + std::size_t(s);
            std::uint32_t value = sampleBytes == 1 ? bytes.at(index)
                                                   : std::uint32_t(bytes.at(2 * index)) | (std::uint32_t(bytes.at(2 * index + 1)) << 8);
            // The mask must come after this addition, since it removes the carry. With high bit
            // 15, -1 is stored as 0xFFFF, becomes 0x17FFF and ends as 0x7FFF, just below the
            // 0x8000 that stands for zero.
            if (format.pixelRepresentation == 1)
                value += 1u << format.highBit;
            value &= stored;
            const int target = samples == 3 ? 2 - s : s;
            // The row is found through rowStride and the column through the remainder, so the
            // result doesn't depend on rows being unpadded.
            const std::size_t at = (pixel / std::size_t(format.columns)) * format.rowStride +
                                   ((pixel % std::size_t(format.columns)) * std::size_t(samples) + std::size_t(target)) *
                                       std::size_t(sampleBytes);
            output[at] = std::uint8_t(value);
            if (sampleBytes == 2)
                output[at + 1] = std::uint8_t(value >> 8);
        }
    }
    return output;
}

}
