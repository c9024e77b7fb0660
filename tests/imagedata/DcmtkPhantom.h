#pragma once
// Ramp phantoms holding every value of their depth once, and their rendering to 8 bits by the
// toolkit's own grey-scale pipeline, as an oracle for the pipeline's tables.
#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qvtest {

// 16 bits: 256 x 256 pixels holding 0 to 65535; 8 bits: 16 x 16 pixels holding 0 to 255.
inline std::unique_ptr<DcmDataset> MakeRampPhantom(int bits)
{
    auto dataset = std::make_unique<DcmDataset>();
    const Uint16 side = bits == 16 ? 256 : 16;
    dataset->putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
    dataset->putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
    dataset->putAndInsertUint16(DCM_SamplesPerPixel, 1);
    dataset->putAndInsertUint16(DCM_Rows, side);
    dataset->putAndInsertUint16(DCM_Columns, side);
    dataset->putAndInsertUint16(DCM_BitsAllocated, static_cast<Uint16>(bits));
    dataset->putAndInsertUint16(DCM_BitsStored, static_cast<Uint16>(bits));
    dataset->putAndInsertUint16(DCM_HighBit, static_cast<Uint16>(bits - 1));
    dataset->putAndInsertUint16(DCM_PixelRepresentation, 0);
    const std::size_t count = std::size_t{side} * side;
    if (bits == 16) {
        std::vector<Uint16> pixels(count);
        for (std::size_t i = 0; i < count; ++i)
            pixels[i] = static_cast<Uint16>(i);
        dataset->putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(count));
    } else {
        std::vector<Uint8> pixels(count);
        for (std::size_t i = 0; i < count; ++i)
            pixels[i] = static_cast<Uint8>(i);
        dataset->putAndInsertUint8Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(count));
    }
    return dataset;
}

// The 8-bit rendering of every pixel (pixel i holds value i), after `configure` set the window
// or VOI LUT; empty when the toolkit refuses.
inline std::vector<std::uint8_t> RenderPhantom(DcmDataset& dataset, const std::function<bool(DicomImage&)>& configure)
{
    DicomImage image(&dataset, EXS_LittleEndianExplicit);
    if (image.getStatus() != EIS_Normal || !configure(image))
        return {};
    const auto* output = static_cast<const std::uint8_t*>(image.getOutputData(8));
    if (output == nullptr)
        return {};
    return std::vector<std::uint8_t>(output, output + image.getWidth() * image.getHeight());
}

}
