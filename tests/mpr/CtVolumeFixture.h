#pragma once
// The volumes the section tests compute through, filed through the import into the open
// studies of a temporary store:
// - a CT volume of 64 axial slices of 128 x 128 made at test time from pydicom's CT_small.dcm:
//   every slice carries CT_small's real pixel data, slice k shifted circularly by k columns so
//   that no two slices are alike, slices 1.25 mm apart, with CT_small's pixel spacing (0.661468),
//   rescale (1, -1024) and orientation;
// - pydicom's dicomdirtests series CT5N (five slices with z decreasing) and CT2 (uneven gaps).
//
// Beside the import, each volume can be read back with DCMTK alone into a reference volume of
// real values (rescale applied) in the program's patient coordinates, with a trilinear sampler
// in double precision: the oracle that computed sections are compared with.
#include "core/geometry/Point3.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/CDICOMServices.h"
#include "tests/studies/ImportTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace mprtest {

inline const std::string kPydicomFiles = "/usr/lib/python3/dist-packages/pydicom/data/test_files";
inline const std::string kCtSmall = kPydicomFiles + "/CT_small.dcm";
inline const std::string kCT5NFolder = kPydicomFiles + "/dicomdirtests/98892001/CT5N/";
inline const std::vector<std::string> kCT5NFiles = {"2062", "2392", "2693", "3023", "3353"};
inline const std::string kCT2Folder = kPydicomFiles + "/dicomdirtests/77654033/CT2/";
inline const std::vector<std::string> kCT2Files = {"17106", "17136", "17166", "17196"};

// The made CT volume.
inline constexpr int kCtSlices = 64;
// Its UIDs: the study is the root's ".1", the series ".2", the slices follow.
inline const std::string kCtUidRoot = "1.2.826.0.1.3680043.9.7433.51.";
inline const std::string kCtStudyUid = kCtUidRoot + "1";
inline constexpr int kCtSize = 128;
inline constexpr double kCtSliceGap = 1.25;
inline constexpr double kCtPixelSpacing = 0.661468;
inline constexpr double kCtSlope = 1.0;
inline constexpr double kCtIntercept = -1024.0;

// One slice as DCMTK reads it, in the program's patient coordinates (DICOM's with x and y
// negated): the centre of its first pixel, its unit row and column directions, its spacings
// and its real values row by row.
struct ReferenceSlice {
    zolib::Point3 position;
    zolib::Point3 rowDirection;
    zolib::Point3 columnDirection;
    double columnSpacing = 0.0; // between neighbouring columns, along the row direction
    double rowSpacing = 0.0;    // between neighbouring rows, along the column direction
    int columns = 0;
    int rows = 0;
    std::vector<double> values; // rows x columns, rescale applied

    double At(int column, int row) const { return values[static_cast<std::size_t>(row) * columns + column]; }
};

// A stack of parallel slices sorted by their depth along the stack's normal (row x column).
class ReferenceVolume {
public:
    std::vector<ReferenceSlice> slices;

    zolib::Point3 Normal() const
    {
        const ReferenceSlice& first = slices.front();
        return zolib::Point3::Cross(first.rowDirection, first.columnDirection).Normalized();
    }
    double Depth(std::size_t index) const { return zolib::Point3::Dot(slices[index].position, Normal()); }

    // The real value at a patient point: bilinear in each of the two slices around it, linear
    // between them; nothing outside the volume (beyond the first or last pixel centre or slice).
    // Points within `slack` (in pixels or slices) of the outside count as inside, clamped.
    std::optional<double> Sample(const zolib::Point3& point, double slack = 1e-7) const
    {
        if (slices.empty())
            return std::nullopt;
        const double depth = zolib::Point3::Dot(point, Normal());
        double z = 0.0;
        std::size_t lower = 0;
        if (slices.size() == 1) {
            if (std::fabs(depth - Depth(0)) > slack)
                return std::nullopt;
        } else {
            if (depth < Depth(0) - slack || depth > Depth(slices.size() - 1) + slack)
                return std::nullopt;
            while (lower + 2 < slices.size() && depth > Depth(lower + 1))
                ++lower;
            const double gap = Depth(lower + 1) - Depth(lower);
            z = std::clamp((depth - Depth(lower)) / gap, 0.0, 1.0);
        }
        const std::optional<double> a = SampleSlice(slices[lower], point, slack);
        if (!a)
            return std::nullopt;
        if (slices.size() == 1 || z == 0.0)
            return a;
        const std::optional<double> b = SampleSlice(slices[lower + 1], point, slack);
        if (!b)
            return std::nullopt;
        return *a + (*b - *a) * z;
    }

private:
    static std::optional<double> SampleSlice(const ReferenceSlice& slice, const zolib::Point3& point, double slack)
    {
        const zolib::Point3 offset = point - slice.position;
        const double u = zolib::Point3::Dot(offset, slice.rowDirection) / slice.columnSpacing;
        const double v = zolib::Point3::Dot(offset, slice.columnDirection) / slice.rowSpacing;
        if (u < -slack || v < -slack || u > slice.columns - 1 + slack || v > slice.rows - 1 + slack)
            return std::nullopt;
        const double cu = std::clamp(u, 0.0, static_cast<double>(slice.columns - 1));
        const double cv = std::clamp(v, 0.0, static_cast<double>(slice.rows - 1));
        const int u0 = std::min(static_cast<int>(std::floor(cu)), slice.columns - 2 < 0 ? 0 : slice.columns - 2);
        const int v0 = std::min(static_cast<int>(std::floor(cv)), slice.rows - 2 < 0 ? 0 : slice.rows - 2);
        const int u1 = std::min(u0 + 1, slice.columns - 1);
        const int v1 = std::min(v0 + 1, slice.rows - 1);
        const double fu = cu - u0;
        const double fv = cv - v0;
        const double top = slice.At(u0, v0) + (slice.At(u1, v0) - slice.At(u0, v0)) * fu;
        const double bottom = slice.At(u0, v1) + (slice.At(u1, v1) - slice.At(u0, v1)) * fu;
        return top + (bottom - top) * fv;
    }
};

// One file read with DCMTK into a reference slice; false when a step failed.
inline bool ReadReferenceSlice(const std::string& path, ReferenceSlice& slice)
{
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        return false;
    DcmDataset& data = *file.getDataset();
    Uint16 rows = 0;
    Uint16 columns = 0;
    Uint16 bitsAllocated = 0;
    Uint16 representation = 0;
    if (data.findAndGetUint16(DCM_Rows, rows).bad() || data.findAndGetUint16(DCM_Columns, columns).bad() ||
        data.findAndGetUint16(DCM_BitsAllocated, bitsAllocated).bad() || bitsAllocated != 16)
        return false;
    data.findAndGetUint16(DCM_PixelRepresentation, representation);
    double position[3] = {};
    double orientation[6] = {};
    double spacing[2] = {};
    for (unsigned long i = 0; i < 3; ++i)
        if (data.findAndGetFloat64(DCM_ImagePositionPatient, position[i], i).bad())
            return false;
    for (unsigned long i = 0; i < 6; ++i)
        if (data.findAndGetFloat64(DCM_ImageOrientationPatient, orientation[i], i).bad())
            return false;
    for (unsigned long i = 0; i < 2; ++i)
        if (data.findAndGetFloat64(DCM_PixelSpacing, spacing[i], i).bad())
            return false;
    double slope = 1.0;
    double intercept = 0.0;
    data.findAndGetFloat64(DCM_RescaleSlope, slope);
    data.findAndGetFloat64(DCM_RescaleIntercept, intercept);
    const Uint16* pixels = nullptr;
    unsigned long count = 0;
    if (data.findAndGetUint16Array(DCM_PixelData, pixels, &count).bad() ||
        count < static_cast<unsigned long>(rows) * columns)
        return false;
    // Into the program's patient coordinates: DICOM's x and y negated.
    slice.position = {-position[0], -position[1], position[2]};
    slice.rowDirection = zolib::Point3{-orientation[0], -orientation[1], orientation[2]}.Normalized();
    slice.columnDirection = zolib::Point3{-orientation[3], -orientation[4], orientation[5]}.Normalized();
    // Pixel Spacing gives the row spacing (between rows) first.
    slice.rowSpacing = spacing[0];
    slice.columnSpacing = spacing[1];
    slice.columns = columns;
    slice.rows = rows;
    slice.values.resize(static_cast<std::size_t>(rows) * columns);
    for (std::size_t i = 0; i < slice.values.size(); ++i) {
        const double stored = representation != 0 ? static_cast<double>(static_cast<Sint16>(pixels[i])) : pixels[i];
        slice.values[i] = stored * slope + intercept;
    }
    return true;
}

// The files read into a volume sorted by depth; empty when a file could not be read.
inline ReferenceVolume ReadReferenceVolume(const std::vector<std::string>& paths)
{
    ReferenceVolume volume;
    for (const std::string& path : paths) {
        ReferenceSlice slice;
        if (!ReadReferenceSlice(path, slice)) {
            ADD_FAILURE() << "cannot read " << path;
            return {};
        }
        volume.slices.push_back(std::move(slice));
    }
    if (volume.slices.empty())
        return volume;
    const zolib::Point3 normal = volume.Normal();
    std::sort(volume.slices.begin(), volume.slices.end(), [&normal](const ReferenceSlice& a, const ReferenceSlice& b) {
        return zolib::Point3::Dot(a.position, normal) < zolib::Point3::Dot(b.position, normal);
    });
    return volume;
}

class CtVolumeFixture : public importtest::ImportFixture {
protected:
    // The files of the volume made by ImportCtVolume, slice 0 first.
    std::vector<std::string> ctPaths;

    // The made CT volume written, stored and loaded; its one series, or null when a step failed.
    // The study and series UIDs are fixed, so a test makes it once.
    // `file` written to `path` and filed in the store: the stored object, or null after a
    // failure that names the path.
    importtest::ObjectPtr WriteAndStore(DcmFileFormat& file, const std::string& path)
    {
        if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad()) {
            ADD_FAILURE() << "cannot write " << path;
            return nullptr;
        }
        auto object = Store(path);
        if (!object)
            ADD_FAILURE() << "the store refused " << path;
        return object;
    }

    importtest::SeriesPtr ImportCtVolume()
    {
        DcmFileFormat source;
        if (source.loadFile(kCtSmall.c_str()).bad()) {
            ADD_FAILURE() << "cannot read " << kCtSmall;
            return nullptr;
        }
        const Uint16* original = nullptr;
        unsigned long count = 0;
        if (source.getDataset()->findAndGetUint16Array(DCM_PixelData, original, &count).bad() ||
            count != static_cast<unsigned long>(kCtSize) * kCtSize) {
            ADD_FAILURE() << "CT_small's pixel data";
            return nullptr;
        }
        const std::vector<Uint16> pixels(original, original + count);
        double position[3] = {};
        for (unsigned long i = 0; i < 3; ++i)
            source.getDataset()->findAndGetFloat64(DCM_ImagePositionPatient, position[i], i);

        const std::string& root = kCtUidRoot;
        const std::string studyUid = kCtStudyUid;
        const std::string seriesUid = root + "2";
        std::vector<std::string> uids;
        ctPaths.clear();
        for (int k = 0; k < kCtSlices; ++k) {
            DcmFileFormat file(source);
            DcmDataset& data = *file.getDataset();
            std::vector<Uint16> shifted(pixels.size());
            for (int row = 0; row < kCtSize; ++row)
                for (int column = 0; column < kCtSize; ++column)
                    shifted[static_cast<std::size_t>(row) * kCtSize + (column + k) % kCtSize] =
                        pixels[static_cast<std::size_t>(row) * kCtSize + column];
            const std::string sopUid = root + "3." + std::to_string(k + 1);
            const double z = position[2] + k * kCtSliceGap;
            const std::string ipp =
                FormatNumber(position[0]) + "\\" + FormatNumber(position[1]) + "\\" + FormatNumber(z);
            data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, seriesUid.c_str());
            data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str());
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sopUid.c_str());
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(k + 1).c_str());
            data.putAndInsertString(DCM_ImagePositionPatient, ipp.c_str());
            data.putAndInsertString(DCM_SliceLocation, FormatNumber(z).c_str());
            data.putAndInsertString(DCM_SliceThickness, "1.25");
            data.putAndInsertUint16Array(DCM_PixelData, shifted.data(), static_cast<unsigned long>(shifted.size()));
            const std::string path = raw.File("ct-" + std::to_string(k) + ".dcm");
            const auto object = WriteAndStore(file, path);
            if (!object)
                return nullptr;
            uids.push_back(object->GetSOPInstanceUID());
            ctPaths.push_back(path);
        }
        return LoadOnlySeries(studyUid, uids);
    }

    importtest::SeriesPtr ImportCT5N() { return ImportFiles(kCT5NFolder, kCT5NFiles); }
    importtest::SeriesPtr ImportCT2() { return ImportFiles(kCT2Folder, kCT2Files); }

    // The made volume, CT5N or CT2 read back with DCMTK.
    ReferenceVolume ReadCtReference() const { return ReadReferenceVolume(ctPaths); }
    static ReferenceVolume ReadCT5NReference() { return ReadReferenceVolume(PathsOf(kCT5NFolder, kCT5NFiles)); }
    static ReferenceVolume ReadCT2Reference() { return ReadReferenceVolume(PathsOf(kCT2Folder, kCT2Files)); }

    // The series' geometric image list (the list its volume is bound to), or null.
    static utility::intrusive_ptr<odm::ImageList_C> VolumeListOf(const importtest::SeriesPtr& series)
    {
        return series ? series->GetGeometricImageList() : nullptr;
    }

    // The stored objects of one study loaded into the open studies; their one series, or null.
    static importtest::SeriesPtr LoadOnlySeries(const std::string& studyUid, const std::vector<std::string>& sopUids)
    {
        CDICOMServices services(nullptr, nullptr);
        services.LoadStudyObjects(studyUid, sopUids, nullptr);
        const auto study = OpenStudies().FindStudy(studyUid);
        if (!study) {
            ADD_FAILURE() << "study " << studyUid << " did not open";
            return nullptr;
        }
        std::vector<importtest::SeriesPtr> all;
        for (const importtest::SeriesPtr& entry : study->GetSeriesDict().GetSeriesList(false))
            all.push_back(entry);
        EXPECT_EQ(all.size(), 1u);
        return all.size() == 1 ? all.front() : nullptr;
    }

private:
    static std::vector<std::string> PathsOf(const std::string& folder, const std::vector<std::string>& names)
    {
        std::vector<std::string> paths;
        paths.reserve(names.size());
        for (const std::string& name : names)
            paths.push_back(folder + name);
        return paths;
    }

    importtest::SeriesPtr ImportFiles(const std::string& folder, const std::vector<std::string>& names)
    {
        std::vector<std::string> uids;
        std::string studyUid;
        for (const std::string& name : names) {
            const auto object = Store(folder + name);
            if (!object) {
                ADD_FAILURE() << "the store refused " << folder + name;
                return nullptr;
            }
            uids.push_back(object->GetSOPInstanceUID());
            studyUid = object->GetStudyInstanceUID();
        }
        return LoadOnlySeries(studyUid, uids);
    }

    static std::string FormatNumber(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", value);
        return text;
    }
};

}
