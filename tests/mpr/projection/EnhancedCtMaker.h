/*
 * Builds a multi-frame DICOM object from one single-frame CT file, writes it to disk, hands it to
 * the base fixture's store and returns the loaded series. Pixels, position, orientation and pixel
 * spacing come from the source file, while the other attributes are set here. Two members outlive
 * the call: a counter that keeps the UIDs and file names of successive objects apart, and a copy
 * of the source pixels. EnhancedSample works out expected samples from that copy, so it needs a
 * successful ImportEnhancedCt before it.
 */
#pragma once
// The 20-frame Enhanced CT of the projection tests: one multi-frame object made at test time from
// the CT volume's pixels, filed through the import. A mixin over the fixture that files it, so
// the sources' fixture and the job's scene make the same object.
#include "tests/mpr/CtVolumeFixture.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace mprtest {

// Base must offer raw.File(name) for a path, Store(path) with a result that tests false on
// failure, and LoadOnlySeries(study UID, instance UIDs).
template <class Base>
class EnhancedCtMaker : public Base {
protected:
    // One Enhanced CT object of the CT volume's first `frames` slices (CT_small's pixels, slice
    // k shifted circularly by k columns, 1.25 mm apart), filed and loaded; its series or null.
    // The import reads each frame of it as an image of its own.
    importtest::SeriesPtr ImportEnhancedCt(std::int32_t frames)
    {
        DcmFileFormat source;
        if (source.loadFile(mprtest::kCtSmall.c_str()).bad()) {
            ADD_FAILURE() << "cannot read " << mprtest::kCtSmall;
            return nullptr;
        }
        DcmDataset& original = *source.getDataset();
        // Points into the data set of `source` and owns nothing, so `source` has to live until the
        // samples have been copied.
        const Uint16* pixels = nullptr;
        unsigned long count = 0;
        const unsigned long size = mprtest::kCtSize;
        if (original.findAndGetUint16Array(DCM_PixelData, pixels, &count).bad() || count != size * size) {
            ADD_FAILURE() << "CT_small's pixel data";
            return nullptr;
        }
        double position[3] = {};
        // The results are not checked: a component the file lacks stays at 0.
        for (unsigned long i = 0; i < 3; ++i)
            original.findAndGetFloat64(DCM_ImagePositionPatient, position[i], i);
        OFString orientation;
        OFString spacing;
        original.findAndGetOFStringArray(DCM_ImageOrientationPatient, orientation);
        original.findAndGetOFStringArray(DCM_PixelSpacing, spacing);

        // The counter goes up before its first use, so the first object of a fixture gets 1. Below
        // the root, 1 is the study, 2 the series and 3 the instance.
        const std::string root = "1.2.826.0.1.3680043.9.7433.53." + std::to_string(++m_enhancedObjects) + ".";
        const std::string studyUid = root + "1";
        DcmFileFormat file;
        DcmDataset& data = *file.getDataset();
        data.putAndInsertString(DCM_SOPClassUID, UID_EnhancedCTImageStorage);
        data.putAndInsertString(DCM_SOPInstanceUID, (root + "3").c_str());
        data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, (root + "2").c_str());
        data.putAndInsertString(DCM_PatientName, "Projection^Enhanced");
        data.putAndInsertString(DCM_PatientID, ("PROJE" + std::to_string(m_enhancedObjects)).c_str());
        data.putAndInsertString(DCM_StudyDate, "20260102");
        data.putAndInsertString(DCM_Modality, "CT");
        data.putAndInsertString(DCM_SeriesNumber, "1");
        data.putAndInsertString(DCM_InstanceNumber, "1");
        data.putAndInsertString(DCM_ImageType, "ORIGINAL\\PRIMARY\\AXIAL\\NONE");
        data.putAndInsertString(DCM_NumberOfFrames, std::to_string(frames).c_str());
        data.putAndInsertUint16(DCM_Rows, static_cast<Uint16>(size));
        data.putAndInsertUint16(DCM_Columns, static_cast<Uint16>(size));
        data.putAndInsertUint16(DCM_SamplesPerPixel, 1);
        data.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
        data.putAndInsertUint16(DCM_BitsAllocated, 16);
        data.putAndInsertUint16(DCM_BitsStored, 16);
        data.putAndInsertUint16(DCM_HighBit, 15);
        data.putAndInsertUint16(DCM_PixelRepresentation, 0);
        // What holds for the whole stack goes once into the shared groups: spacing, orientation
        // and rescale. Only the position differs by frame, so it goes into the per-frame groups.
        DcmItem* shared = nullptr;
        data.findOrCreateSequenceItem(DCM_SharedFunctionalGroupsSequence, shared, 0);
        DcmItem* measures = nullptr;
        shared->findOrCreateSequenceItem(DCM_PixelMeasuresSequence, measures, 0);
        measures->putAndInsertOFStringArray(DCM_PixelSpacing, spacing);
        // This text and the next must agree with kCtSliceGap, which places the frames below.
        measures->putAndInsertString(DCM_SliceThickness, "1.25");
        measures->putAndInsertString(DCM_SpacingBetweenSlices, "1.25");
        DcmItem* plane = nullptr;
        shared->findOrCreateSequenceItem(DCM_PlaneOrientationSequence, plane, 0);
        plane->putAndInsertOFStringArray(DCM_ImageOrientationPatient, orientation);
        DcmItem* transformation = nullptr;
        shared->findOrCreateSequenceItem(DCM_PixelValueTransformationSequence, transformation, 0);
        // HU is the stored value minus 1024, so a stored 1024 reads as 0 HU.
        transformation->putAndInsertString(DCM_RescaleIntercept, "-1024");
        transformation->putAndInsertString(DCM_RescaleSlope, "1");
        transformation->putAndInsertString(DCM_RescaleType, "HU");
        std::vector<Uint16> all;
        // Item k of the per-frame groups and block k of `all` are made in the same pass, which
        // keeps each position with its own pixels.
        for (std::int32_t k = 0; k < frames; ++k) {
            DcmItem* frame = nullptr;
            data.findOrCreateSequenceItem(DCM_PerFrameFunctionalGroupsSequence, frame, k);
            DcmItem* where = nullptr;
            frame->findOrCreateSequenceItem(DCM_PlanePositionSequence, where, 0);
            // Only z moves from frame to frame; frame 0 lies at the source's own position.
            const double z = position[2] + k * mprtest::kCtSliceGap;
            where->putAndInsertString(DCM_ImagePositionPatient,
                                      (FormatEnhancedNumber(position[0]) + "\\" + FormatEnhancedNumber(position[1]) +
                                       "\\" + FormatEnhancedNumber(z))
                                          .c_str());
            for (unsigned long row = 0; row < size; ++row) {
                std::vector<Uint16> shifted(size);
                // In frame 1 source column 0 lands in column 1 and the last column wraps round to
                // column 0. EnhancedSample undoes exactly this shift, so the two must change
                // together.
                for (unsigned long column = 0; column < size; ++column)
                    shifted[(column + static_cast<unsigned long>(k)) % size] = pixels[row * size + column];
                all.insert(all.end(), shifted.begin(), shifted.end());
            }
        }
        data.putAndInsertUint16Array(DCM_PixelData, all.data(), static_cast<unsigned long>(all.size()));
        // Base is a template parameter, so its members are found only through this-> or Base::.
        const std::string path = this->raw.File("enhanced-" + std::to_string(m_enhancedObjects) + ".dcm");
        if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad()) {
            ADD_FAILURE() << "cannot write " << path;
            return nullptr;
        }
        const auto object = this->Store(path);
        if (!object) {
            ADD_FAILURE() << "the store refused " << path;
            return nullptr;
        }
        // Copied only after the store took the object; an earlier failure leaves the previous copy
        // in place.
        m_enhancedPixels.assign(pixels, pixels + count);
        return Base::LoadOnlySeries(studyUid, {object->GetSOPInstanceUID()});
    }

    // Sample (column, row) of frame k of the last Enhanced CT made.
    std::uint16_t EnhancedSample(std::int32_t k, std::int32_t column, std::int32_t row) const
    {
        const std::int32_t size = mprtest::kCtSize;
        // The remainder of a negative number is negative in C++, so size is added before the
        // second one: column 0 of frame 1 gives -1, then size - 1. The row gets no such wrapping
        // and must lie within the image.
        const std::int32_t sourceColumn = ((column - k) % size + size) % size;
        return m_enhancedPixels[static_cast<std::size_t>(row) * size + static_cast<std::size_t>(sourceColumn)];
    }

private:
    static std::string FormatEnhancedNumber(double value)
    {
        // Six decimals keep a coordinate such as -158.135803 within the 16 characters DICOM allows
        // for a decimal string.
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", value);
        return text;
    }

    int m_enhancedObjects = 0;
    std::vector<Uint16> m_enhancedPixels; // CT_small's
};

}
