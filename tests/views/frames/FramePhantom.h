#pragma once
// Multi-frame 16-bit (or 8-bit) grey phantoms written with the DCMTK API, filed in a temporary local store
// and entered into a series of their own as one image with its frame source, the way the import
// enters an object: the frame count, the size and a rule for the value of each pixel are the
// caller's. Free of test-framework macros, so that benchmarks use it too.
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "tests/imagedata/DicomSourceFixture.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace framestest {

struct PhantomSpec {
    int frames = 4;
    int columns = 8;
    int rows = 8;
    // The stored value of a pixel of a frame.
    std::function<std::uint16_t(int frame, int x, int y)> value = [](int frame, int, int) {
        return static_cast<std::uint16_t>(100 * frame);
    };
    // Written when not empty; "0" makes the hostile slope-0 file.
    std::string rescaleSlope;
    std::string rescaleIntercept;
    std::string numberOfFrames; // overrides the count written, e.g. "0"
    bool planeGeometry = true;
    // Row spacing, then column spacing, in millimetres.
    std::string pixelSpacing = "1\\1";
    std::string windowCentre;
    std::string windowWidth;
    // 16, or 8: one byte a sample, the values cut to their low byte.
    int bits = 16;
};

// The phantom's file in the store's scratch folder, written with the DCMTK API; empty when that
// failed.
inline std::string WritePhantom(const qvtest::TemporaryStore& store, const std::string& name, const PhantomSpec& spec)
{
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    char uid[100];
    const std::string sop = dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT);
    const std::string series = dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT);
    const std::string study = dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT);
    const bool bytes = spec.bits == 8;
    data.putAndInsertString(DCM_SOPClassUID, bytes ? UID_MultiframeGrayscaleByteSecondaryCaptureImageStorage
                                                   : UID_MultiframeGrayscaleWordSecondaryCaptureImageStorage);
    data.putAndInsertString(DCM_SOPInstanceUID, sop.c_str());
    data.putAndInsertString(DCM_StudyInstanceUID, study.c_str());
    data.putAndInsertString(DCM_SeriesInstanceUID, series.c_str());
    data.putAndInsertString(DCM_Modality, "OT");
    data.putAndInsertString(DCM_PatientName, "Phantom^Frames");
    data.putAndInsertString(DCM_PatientID, "PHANTOM");
    data.putAndInsertUint16(DCM_SamplesPerPixel, 1);
    data.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
    data.putAndInsertUint16(DCM_Rows, static_cast<Uint16>(spec.rows));
    data.putAndInsertUint16(DCM_Columns, static_cast<Uint16>(spec.columns));
    data.putAndInsertUint16(DCM_BitsAllocated, bytes ? 8 : 16);
    data.putAndInsertUint16(DCM_BitsStored, bytes ? 8 : 16);
    data.putAndInsertUint16(DCM_HighBit, bytes ? 7 : 15);
    data.putAndInsertUint16(DCM_PixelRepresentation, 0);
    data.putAndInsertString(DCM_NumberOfFrames,
                            (spec.numberOfFrames.empty() ? std::to_string(spec.frames) : spec.numberOfFrames).c_str());
    if (!spec.rescaleSlope.empty())
        data.putAndInsertString(DCM_RescaleSlope, spec.rescaleSlope.c_str());
    if (!spec.rescaleIntercept.empty())
        data.putAndInsertString(DCM_RescaleIntercept, spec.rescaleIntercept.c_str());
    if (!spec.windowCentre.empty() && !spec.windowWidth.empty()) {
        data.putAndInsertString(DCM_WindowCenter, spec.windowCentre.c_str());
        data.putAndInsertString(DCM_WindowWidth, spec.windowWidth.c_str());
    }
    if (spec.planeGeometry) {
        data.putAndInsertString(DCM_ImagePositionPatient, "0\\0\\0");
        data.putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
        data.putAndInsertString(DCM_PixelSpacing, spec.pixelSpacing.c_str());
    }
    std::vector<Uint16> pixels;
    pixels.reserve(std::size_t(spec.frames) * std::size_t(spec.columns) * std::size_t(spec.rows));
    for (int f = 0; f < spec.frames; ++f)
        for (int y = 0; y < spec.rows; ++y)
            for (int x = 0; x < spec.columns; ++x)
                pixels.push_back(spec.value(f, x, y));
    if (bytes) {
        std::vector<Uint8> low(pixels.begin(), pixels.end());
        if (data.putAndInsertUint8Array(DCM_PixelData, low.data(), static_cast<unsigned long>(low.size())).bad())
            return {};
    } else if (data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()))
                   .bad()) {
        return {};
    }
    std::string path = store.File(name);
    if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
        return {};
    return path;
}

// The filed object entered as one image (with its frame source) into a new series.
struct PhantomImage {
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    utility::intrusive_ptr<odm::Image> image;
};

// The filed object entered as one image (with its frame source) at the end of `series`; null
// when it cannot be filed or entered. `datasetPresets`, when given, are the presets the import
// would read from the data set, given to the image before its computed one.
inline utility::intrusive_ptr<odm::Image> EnterImage(
    qvtest::TemporaryStore& store, const std::string& path, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
    const std::vector<ImageData::WindowLevelPreset>* datasetPresets = nullptr)
{
    const utility::intrusive_ptr<LocalStudies::DicomObject> object = store.Add(path);
    if (!object || !series)
        return nullptr;
    const utility::intrusive_ptr<Slice_C> slice = Slice_C::Create(object, nullptr);
    const std::string uid = object->GetSOPInstanceUID();
    slice->SetInstanceKey({uid, -1, 1});
    slice->SetSopInstanceKey({uid, -1, 1});
    slice->SetFrameIndex(0);
    // The attributes the import copies into the image.
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).good()) {
        DcmDataset& data = *file.getDataset();
        Uint16 columns = 0, rows = 0;
        if (data.findAndGetUint16(DCM_Columns, columns).good())
            slice->SetColumns(columns);
        if (data.findAndGetUint16(DCM_Rows, rows).good())
            slice->SetRows(rows);
        Float64 rowSpacing = 0, columnSpacing = 0;
        if (data.findAndGetFloat64(DCM_PixelSpacing, rowSpacing, 0).good() &&
            data.findAndGetFloat64(DCM_PixelSpacing, columnSpacing, 1).good())
            slice->SetPixelSpacing(columnSpacing, rowSpacing);
    }
    if (const auto input = qvtest::DescribeStoredObject(*object))
        slice->SetFrameSource(qvtest::CreateSource(*object, *input));
    if (datasetPresets != nullptr)
        slice->AddDatasetWindowLevelPresets(datasetPresets, series->GetModality());
    // Plane geometry and presets, as the import computes them once the source is set.
    slice->FinishImport();
    utility::intrusive_ptr<odm::Image> image(slice);
    return series->AddImage(image, false) < 0 ? nullptr : image;
}

inline PhantomImage EnterIntoSeries(qvtest::TemporaryStore& store, const std::string& path,
                                    const std::string& modality = "OT",
                                    const std::vector<ImageData::WindowLevelPreset>* datasetPresets = nullptr)
{
    PhantomImage entered;
    entered.series = odm::SeriesBase_C::Create(nullptr);
    entered.series->SetModality(modality);
    entered.image = EnterImage(store, path, entered.series, datasetPresets);
    return entered;
}
}
