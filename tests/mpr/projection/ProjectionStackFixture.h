#pragma once
// Stacks made at test time with DCMTK and filed through the import into the open studies: small
// CT slices whose every sample the test knows, at chosen positions along z, optionally drifting
// sideways (a tilted stack), with chosen sizes, sample widths or colour per image, or as one
// multi-frame object. Samples: value(image, column, row) = 100 x (image + 1) + 3 x row + column,
// unique within an image and across images.
#include "objectmodel/Image.h"
#include "objectmodel/SeriesSubset.h"
#include "tests/mpr/CtVolumeFixture.h"
#include "tests/mpr/projection/EnhancedCtMaker.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace projectiontest {

// How one image of a stack lies, where it differs from the others.
enum class ImageFacing : std::int32_t {
    AsTheStack,    // columns down, its normal along the stack
    ColumnsUp,     // columns run up instead of down: its normal points the other way
    ColumnsRising, // columns rise towards +z: its plane is not parallel to the others
};

struct StackSpec {
    std::vector<double> positions; // z of each image, mm
    std::int32_t columns = 16;
    std::int32_t rows = 16;
    double pixelSpacing = 1.0;
    double sidewaysDrift = 0.0; // mm along y per image: a gantry-tilted stack
    double driftAlongX = 0.0;   // mm along x per image
    // Per image, where it differs from the stack: 0 keeps the stack's value.
    std::vector<std::int32_t> imageColumns;
    std::vector<std::int32_t> imageBits;    // 8 or 16
    std::vector<std::int32_t> imageSamples; // 3 for an RGB image
    std::vector<ImageFacing> imageOrientations;
    std::vector<bool> imageWithoutPosition;         // true: no Image Position is recorded
    std::vector<double> imagePixelSpacings;         // mm
    // Instead of single images: one object holding a frame per position, with this Spacing
    // Between Slices (negative: none recorded).
    bool multiFrame = false;
    double frameSpacing = -1.0;
};

inline std::uint16_t SampleValue(std::int32_t image, std::int32_t column, std::int32_t row)
{
    return static_cast<std::uint16_t>(100 * (image + 1) + 3 * row + column);
}

class ProjectionStackFixture : public mprtest::EnhancedCtMaker<mprtest::CtVolumeFixture> {
protected:
    // The stack written, stored and loaded; its one series, or null when a step failed. Each call
    // makes a study of its own.
    importtest::SeriesPtr ImportStack(const StackSpec& spec)
    {
        const std::string root = "1.2.826.0.1.3680043.9.7433.52." + std::to_string(++m_stacks) + ".";
        const std::string studyUid = root + "1";
        std::vector<std::string> uids;
        const std::size_t objects = spec.multiFrame ? 1 : spec.positions.size();
        for (std::size_t k = 0; k < objects; ++k) {
            const auto at = [&spec, k](const std::vector<std::int32_t>& values, std::int32_t fallback) {
                return k < values.size() && values[k] != 0 ? values[k] : fallback;
            };
            const std::int32_t columns = at(spec.imageColumns, spec.columns);
            const std::int32_t bits = at(spec.imageBits, 16);
            const std::int32_t samples = at(spec.imageSamples, 1);
            const std::int32_t frames = spec.multiFrame ? static_cast<std::int32_t>(spec.positions.size()) : 1;
            DcmFileFormat file;
            DcmDataset& data = *file.getDataset();
            const std::string sopUid = root + "3." + std::to_string(k + 1);
            data.putAndInsertString(DCM_SOPClassUID, UID_CTImageStorage);
            data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str());
            data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, (root + "2").c_str());
            data.putAndInsertString(DCM_PatientName, "Projection^Stack");
            data.putAndInsertString(DCM_PatientID, ("PROJ" + std::to_string(m_stacks)).c_str());
            data.putAndInsertString(DCM_StudyDate, "20260102");
            data.putAndInsertString(DCM_Modality, "CT");
            data.putAndInsertString(DCM_SeriesNumber, "1");
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(k + 1).c_str());
            data.putAndInsertString(DCM_ImageType, "ORIGINAL\\PRIMARY\\AXIAL");
            const double z = spec.positions[k];
            const double y = spec.sidewaysDrift * static_cast<double>(k);
            if (k >= spec.imageWithoutPosition.size() || !spec.imageWithoutPosition[k])
                data.putAndInsertString(
                    DCM_ImagePositionPatient,
                    (Number(spec.driftAlongX * static_cast<double>(k)) + "\\" + Number(y) + "\\" + Number(z)).c_str());
            const char* const orientations[] = {"1\\0\\0\\0\\1\\0", "1\\0\\0\\0\\-1\\0", "1\\0\\0\\0\\0.8\\0.6"};
            const ImageFacing facing =
                k < spec.imageOrientations.size() ? spec.imageOrientations[k] : ImageFacing::AsTheStack;
            data.putAndInsertString(DCM_ImageOrientationPatient, orientations[static_cast<std::int32_t>(facing)]);
            const double pixelSpacing = k < spec.imagePixelSpacings.size() && spec.imagePixelSpacings[k] != 0.0
                                            ? spec.imagePixelSpacings[k]
                                            : spec.pixelSpacing;
            data.putAndInsertString(DCM_PixelSpacing, (Number(pixelSpacing) + "\\" + Number(pixelSpacing)).c_str());
            data.putAndInsertString(DCM_SliceThickness, "1");
            data.putAndInsertUint16(DCM_Rows, static_cast<Uint16>(spec.rows));
            data.putAndInsertUint16(DCM_Columns, static_cast<Uint16>(columns));
            data.putAndInsertUint16(DCM_SamplesPerPixel, static_cast<Uint16>(samples));
            data.putAndInsertString(DCM_PhotometricInterpretation, samples == 3 ? "RGB" : "MONOCHROME2");
            if (samples == 3)
                data.putAndInsertUint16(DCM_PlanarConfiguration, 0);
            data.putAndInsertUint16(DCM_BitsAllocated, static_cast<Uint16>(bits));
            data.putAndInsertUint16(DCM_BitsStored, static_cast<Uint16>(bits));
            data.putAndInsertUint16(DCM_HighBit, static_cast<Uint16>(bits - 1));
            data.putAndInsertUint16(DCM_PixelRepresentation, 0);
            data.putAndInsertString(DCM_RescaleIntercept, "-1024");
            data.putAndInsertString(DCM_RescaleSlope, "1");
            data.putAndInsertString(DCM_RescaleType, "HU");
            if (spec.multiFrame) {
                data.putAndInsertString(DCM_NumberOfFrames, std::to_string(frames).c_str());
                if (spec.frameSpacing >= 0.0)
                    data.putAndInsertString(DCM_SpacingBetweenSlices, Number(spec.frameSpacing).c_str());
            }
            const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(spec.rows) *
                                      static_cast<std::size_t>(samples) * static_cast<std::size_t>(frames);
            if (bits == 16) {
                std::vector<Uint16> pixels(count);
                Fill(pixels, static_cast<std::int32_t>(k), columns, spec.rows, samples, frames);
                data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
            } else {
                std::vector<Uint8> pixels(count);
                Fill(pixels, static_cast<std::int32_t>(k), columns, spec.rows, samples, frames);
                data.putAndInsertUint8Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
            }
            const std::string path = raw.File("stack-" + std::to_string(m_stacks) + "-" + std::to_string(k) + ".dcm");
            const auto object = WriteAndStore(file, path);
            if (!object)
                return nullptr;
            uids.push_back(object->GetSOPInstanceUID());
        }
        return LoadOnlySeries(studyUid, uids);
    }

    // The series' images in list order.
    static std::vector<utility::intrusive_ptr<odm::Image>> ImagesOf(const importtest::SeriesPtr& series)
    {
        std::vector<utility::intrusive_ptr<odm::Image>> images;
        for (const auto& image : *series->GetImageList())
            images.push_back(image);
        return images;
    }

private:
    template <typename T>
    static void Fill(std::vector<T>& pixels, std::int32_t image, std::int32_t columns, std::int32_t rows,
                     std::int32_t samples, std::int32_t frames)
    {
        std::size_t i = 0;
        for (std::int32_t f = 0; f < frames; ++f)
            for (std::int32_t r = 0; r < rows; ++r)
                for (std::int32_t c = 0; c < columns; ++c)
                    for (std::int32_t s = 0; s < samples; ++s)
                        pixels[i++] = static_cast<T>(SampleValue(image + f, c, r));
    }

    static std::string Number(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", value);
        return text;
    }

    int m_stacks = 0;
};
}
