#pragma once
// The test-only JPEG 2000 oracle: pydicom's decoding (through its Pillow handler) of a file's
// frames, brought to the output form of the DICOM frame source.
#include "PixelDataFiles.h"
#include "imagedata/DICOM.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

// pydicom's JPEG 2000 decoding: its Pillow handler's frame decoding and its corrections for the
// precision and sign of the code stream, written out as little-endian 32-bit values per sample
// (grey) or as the decoded bytes (8-bit colour).
inline const char kPydicomJpeg2000Script[] = R"PY(
import sys, struct
import pydicom
from pydicom.encaps import defragment_data, decode_data_sequence
from pydicom.pixel_data_handlers.pillow_handler import _decompress_single_frame
from pydicom.pixel_data_handlers.util import get_j2k_parameters
ds = pydicom.dcmread(sys.argv[1])
frames = int(getattr(ds, 'NumberOfFrames', 1) or 1)
data = [defragment_data(ds.PixelData)] if frames == 1 else list(decode_data_sequence(ds.PixelData))
out = open(sys.argv[2], 'wb')
pr = ds.PixelRepresentation
def s16(x):
    x &= 0xFFFF
    return x - 65536 if x >= 32768 else x
for frame in data:
    im = _decompress_single_frame(frame, ds.file_meta.TransferSyntaxUID, ds.PhotometricInterpretation)
    raw = im.tobytes()
    if ds.BitsAllocated == 8:
        out.write(raw)
        continue
    params = get_j2k_parameters(frame)
    precision = params.setdefault('precision', ds.BitsStored)
    sign = params.setdefault('is_signed', None)
    shift = ds.BitsAllocated - precision
    values = struct.unpack('<%dH' % (len(raw) // 2), raw)
    result = []
    for p in values:
        v = s16(p) if pr == 1 else p
        if not sign and sign != pr:
            v = v >> shift
        else:
            if pr == 1:
                v = s16(v - 32768)
            if shift:
                v = v >> shift
        result.append(v)
    out.write(struct.pack('<%di' % len(result), *result))
)PY";

inline std::vector<std::uint8_t> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The frames of a JPEG 2000 file as pydicom decodes them, brought to the output form of `source`;
// `script` and `output` are scratch files. Empty when the oracle fails.
inline std::vector<std::vector<std::uint8_t>> PydicomJpeg2000Frames(const std::string& path, const ImageData::DICOM& source,
                                                                   const std::string& script, const std::string& output)
{
    std::ofstream(script) << kPydicomJpeg2000Script;
    if (!RunTool("/usr/bin/python3 " + script + " '" + path + "' " + output))
        return {};
    const std::vector<std::uint8_t> bytes = ReadWholeFile(output);
    const auto& g = source.geometry;
    const std::size_t frameBytes = std::size_t(g.rowStride) * g.height;
    std::vector<std::vector<std::uint8_t>> frames;
    if (g.bitsAllocated == 8) {
        for (std::size_t at = 0; at + frameBytes <= bytes.size(); at += frameBytes) {
            std::vector<std::uint8_t> frame(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + frameBytes));
            for (std::size_t i = 0; i + 2 < frame.size(); i += 3)
                std::swap(frame[i], frame[i + 2]);
            frames.push_back(std::move(frame));
        }
        return frames;
    }
    // Signed values are offset by 2^highBit into unsigned form and kept to the stored bits
    // (these files have their high bit at bits stored - 1).
    const auto stored = ReadDicomPixels(path);
    if (!stored)
        return {};
    const int highBit = stored->format.highBit;
    const std::uint32_t mask = (1u << stored->format.bitsStored) - 1;
    const std::int32_t offset = stored->format.pixelRepresentation == 1 ? (1 << highBit) : 0;
    const std::size_t samples = frameBytes / 2;
    for (std::size_t at = 0; at + samples * 4 <= bytes.size(); at += samples * 4) {
        std::vector<std::uint8_t> frame(frameBytes);
        for (std::size_t i = 0; i < samples; ++i) {
            std::int32_t value = 0;
            std::memcpy(&value, bytes.data() + at + 4 * i, 4);
            const auto sample = static_cast<std::uint32_t>(value + offset) & mask;
            frame[2 * i] = std::uint8_t(sample);
            frame[2 * i + 1] = std::uint8_t(sample >> 8);
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

}
