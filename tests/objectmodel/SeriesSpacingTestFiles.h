#pragma once
// Images of the series tests made from real DICOM files: the attributes the importer would copy
// (identity, instance number, size, pixel spacing, image plane) are read with the toolkit and set
// through the image's setters, so the geometry is exactly that of the file.
#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include "core/geometry/Point3.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace spacingtest {

inline std::optional<zolib::Point3> ReadPoint(DcmItem& item, const DcmTagKey& tag, unsigned long first)
{
    Float64 x = 0.0;
    Float64 y = 0.0;
    Float64 z = 0.0;
    if (item.findAndGetFloat64(tag, x, first).bad() || item.findAndGetFloat64(tag, y, first + 1).bad()
        || item.findAndGetFloat64(tag, z, first + 2).bad())
        return std::nullopt;
    return zolib::Point3{x, y, z};
}

// The ImageSpec of the image stored in `path`; fails the test when an attribute is missing.
inline seriesstandin::ImageSpec ReadImageSpec(const std::string& path)
{
    seriesstandin::ImageSpec spec;
    DcmFileFormat file;
    const OFCondition loaded = file.loadFile(path.c_str());
    EXPECT_TRUE(loaded.good()) << path << ": " << loaded.text();
    DcmDataset& data = *file.getDataset();
    OFString text;
    if (data.findAndGetOFString(DCM_SOPInstanceUID, text).good())
        spec.uid = text.c_str();
    if (data.findAndGetOFString(DCM_SOPClassUID, text).good())
        spec.sopClass = text.c_str();
    Sint32 instanceNumber = -1;
    EXPECT_TRUE(data.findAndGetSint32(DCM_InstanceNumber, instanceNumber).good()) << path;
    spec.instanceNumber = instanceNumber;
    Uint16 rows = 0;
    Uint16 columns = 0;
    EXPECT_TRUE(data.findAndGetUint16(DCM_Rows, rows).good()) << path;
    EXPECT_TRUE(data.findAndGetUint16(DCM_Columns, columns).good()) << path;
    spec.rows = rows;
    spec.columns = columns;
    // Pixel Spacing is (between rows, between columns).
    Float64 rowSpacing = 1.0;
    Float64 columnSpacing = 1.0;
    EXPECT_TRUE(data.findAndGetFloat64(DCM_PixelSpacing, rowSpacing, 0).good()) << path;
    EXPECT_TRUE(data.findAndGetFloat64(DCM_PixelSpacing, columnSpacing, 1).good()) << path;
    spec.rowSpacing = rowSpacing;
    spec.columnSpacing = columnSpacing;
    spec.position = ReadPoint(data, DCM_ImagePositionPatient, 0);
    const std::optional<zolib::Point3> rowDirection = ReadPoint(data, DCM_ImageOrientationPatient, 0);
    const std::optional<zolib::Point3> columnDirection = ReadPoint(data, DCM_ImageOrientationPatient, 3);
    EXPECT_TRUE(spec.position && rowDirection && columnDirection) << path;
    if (rowDirection && columnDirection) {
        spec.rowDirection = *rowDirection;
        spec.columnDirection = *columnDirection;
    }
    return spec;
}

}
