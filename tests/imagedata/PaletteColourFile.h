#pragma once
// A PALETTE COLOR secondary-capture image written with the DCMTK API at test time: 8-bit indices
// through a 256-entry palette of 16-bit entries in which entry i is red i, green 255 - i and
// blue 0 (each times 257), so that index i shows as RGB(i, 255 - i, 0). Free of test-framework
// macros.
#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

// Writes the image of `columns` x `rows` whose pixel (x, y) holds index (x + y) modulo 256;
// false when the file cannot be written.
inline bool WritePaletteColourFile(const std::string& path, int columns = 16, int rows = 16)
{
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    char uid[100];
    const std::string sop = dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT);
    const std::string series = dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT);
    const std::string study = dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT);
    std::vector<Uint16> red(256), green(256), blue(256, 0);
    for (int i = 0; i < 256; ++i) {
        red[static_cast<std::size_t>(i)] = static_cast<Uint16>(i * 257);
        green[static_cast<std::size_t>(i)] = static_cast<Uint16>((255 - i) * 257);
    }
    std::vector<Uint8> indices;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            indices.push_back(static_cast<Uint8>((x + y) % 256));
    // 256 entries of 16 bits, the first mapping index 0.
    const Uint16 descriptor[3] = {256, 0, 16};
    bool good =
        data.putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage).good() &&
        data.putAndInsertString(DCM_SOPInstanceUID, sop.c_str()).good() &&
        data.putAndInsertString(DCM_StudyInstanceUID, study.c_str()).good() &&
        data.putAndInsertString(DCM_SeriesInstanceUID, series.c_str()).good() &&
        data.putAndInsertString(DCM_Modality, "OT").good() &&
        data.putAndInsertString(DCM_PatientName, "Palette^Colour").good() &&
        data.putAndInsertString(DCM_PatientID, "PALETTE").good() &&
        data.putAndInsertUint16(DCM_SamplesPerPixel, 1).good() &&
        data.putAndInsertString(DCM_PhotometricInterpretation, "PALETTE COLOR").good() &&
        data.putAndInsertUint16(DCM_Rows, static_cast<Uint16>(rows)).good() &&
        data.putAndInsertUint16(DCM_Columns, static_cast<Uint16>(columns)).good() &&
        data.putAndInsertUint16(DCM_BitsAllocated, 8).good() && data.putAndInsertUint16(DCM_BitsStored, 8).good() &&
        data.putAndInsertUint16(DCM_HighBit, 7).good() && data.putAndInsertUint16(DCM_PixelRepresentation, 0).good() &&
        data.putAndInsertUint16Array(DCM_RedPaletteColorLookupTableDescriptor, descriptor, 3).good() &&
        data.putAndInsertUint16Array(DCM_GreenPaletteColorLookupTableDescriptor, descriptor, 3).good() &&
        data.putAndInsertUint16Array(DCM_BluePaletteColorLookupTableDescriptor, descriptor, 3).good() &&
        data.putAndInsertUint16Array(DCM_RedPaletteColorLookupTableData, red.data(), 256).good() &&
        data.putAndInsertUint16Array(DCM_GreenPaletteColorLookupTableData, green.data(), 256).good() &&
        data.putAndInsertUint16Array(DCM_BluePaletteColorLookupTableData, blue.data(), 256).good() &&
        data.putAndInsertUint8Array(DCM_PixelData, indices.data(), static_cast<unsigned long>(indices.size())).good();
    return good && file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good();
}

}
