#pragma once
// The store folder the thumbnails check starts the viewer on: one study of two series, made with
// the DCMTK API. Series A is pydicom's MR_small under new UIDs; series B, with the higher series
// number, is one 64 x 64 16-bit MONOCHROME2 image of four flat quadrants whose values the image's
// own window maps to the greys 0, 85, 170 and 255. Both files lie in DATA/THUMBS below the
// DICOMDIR that dcmmkdir writes over them.
#include "tests/ViewerWithStudy.h"
#include "tests/e2e/StoreFolder.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace thumbnailsviewer {

// The quadrant phantom of series B. Through the linear window function of width w and centre c,
// ((x - (c - 0.5)) / (w - 1) + 0.5) * 255, the four values give 0, 85.19, 170.19 and 255: the two
// inner ones lie away from a half, so rounding and truncating give the same grey.
struct QuadrantPhantom {
    static constexpr int kSide = 64;
    static constexpr int kWindowCentre = 2048;
    static constexpr int kWindowWidth = 4096;
    // Top left, top right, bottom left, bottom right.
    static constexpr std::array<Uint16, 4> kValues{0, 1368, 2733, 4095};
    static constexpr std::array<int, 4> kGreys{0, 85, 170, 255};

    // The quadrant of pixel (x, y), as an index of the tables above.
    static int QuadrantOf(int x, int y) { return (y >= kSide / 2 ? 2 : 0) + (x >= kSide / 2 ? 1 : 0); }
};

struct TwoSeriesStore {
    std::filesystem::path folder; // holds DICOMDIR and DATA/
    std::filesystem::path seriesAFile;
    std::filesystem::path seriesBFile;
    std::string studyUID;
    std::string seriesAUID;
    std::string seriesBUID;
    // The caption each cell shows: the image's number text (its instance number here, as neither
    // image has an in-stack position number).
    std::wstring seriesACaption;
    std::wstring seriesBCaption;
};

namespace detail {

// A root of our own for the made UIDs.
inline const std::string kUidRoot = "1.2.826.0.1.3680043.10.1172.20";

inline bool SetIdentity(DcmFileFormat& file, const std::string& studyUID, const std::string& seriesUID,
                        const char* seriesNumber, const std::string& sopUID)
{
    DcmDataset& data = *file.getDataset();
    return data.putAndInsertString(DCM_StudyInstanceUID, studyUID.c_str()).good() &&
           data.putAndInsertString(DCM_SeriesInstanceUID, seriesUID.c_str()).good() &&
           data.putAndInsertString(DCM_SeriesNumber, seriesNumber).good() &&
           data.putAndInsertString(DCM_SOPInstanceUID, sopUID.c_str()).good() &&
           file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sopUID.c_str()).good();
}

// MR_small's data set turned into the quadrant phantom: the patient and study stay, the pixels,
// their description and the window are the phantom's.
inline bool MakeQuadrants(DcmFileFormat& file)
{
    using Q = QuadrantPhantom;
    DcmDataset& data = *file.getDataset();
    std::vector<Uint16> pixels(static_cast<std::size_t>(Q::kSide * Q::kSide));
    for (int y = 0; y < Q::kSide; ++y)
        for (int x = 0; x < Q::kSide; ++x)
            pixels[static_cast<std::size_t>(y * Q::kSide + x)] =
                Q::kValues[static_cast<std::size_t>(Q::QuadrantOf(x, y))];
    // MR_small's extremes are signed values of its own pixels.
    delete data.remove(DCM_SmallestImagePixelValue);
    delete data.remove(DCM_LargestImagePixelValue);
    return data.putAndInsertUint16(DCM_Rows, Q::kSide).good() &&
           data.putAndInsertUint16(DCM_Columns, Q::kSide).good() &&
           data.putAndInsertUint16(DCM_BitsAllocated, 16).good() &&
           data.putAndInsertUint16(DCM_BitsStored, 16).good() && data.putAndInsertUint16(DCM_HighBit, 15).good() &&
           data.putAndInsertUint16(DCM_PixelRepresentation, 0).good() &&
           data.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2").good() &&
           data.putAndInsertString(DCM_WindowCenter, std::to_string(Q::kWindowCentre).c_str()).good() &&
           data.putAndInsertString(DCM_WindowWidth, std::to_string(Q::kWindowWidth).c_str()).good() &&
           data.putAndInsertString(DCM_InstanceNumber, "1").good() &&
           data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size())).good();
}

inline std::wstring InstanceNumberOf(DcmFileFormat& file)
{
    OFString number;
    file.getDataset()->findAndGetOFString(DCM_InstanceNumber, number);
    std::wstring text;
    for (const char c : std::string(number.c_str()))
        if (c != ' ')
            text.push_back(static_cast<wchar_t>(c));
    return text;
}

inline bool Save(DcmFileFormat& file, const std::filesystem::path& path)
{
    const OFCondition saved = file.saveFile(path.c_str(), EXS_LittleEndianExplicit);
    EXPECT_TRUE(saved.good()) << path << ": " << saved.text();
    return saved.good();
}

}

// Makes the two files in `made` and the store in `folder` (both emptied first); a failure fails
// the test and leaves the folder incomplete.
inline TwoSeriesStore MakeTwoSeriesStore(const std::filesystem::path& folder, const std::filesystem::path& made)
{
    namespace fs = std::filesystem;
    TwoSeriesStore store;
    store.folder = folder;
    store.studyUID = detail::kUidRoot + ".1";
    store.seriesAUID = detail::kUidRoot + ".2";
    store.seriesBUID = detail::kUidRoot + ".3";
    fs::remove_all(made);
    fs::create_directories(made);
    store.seriesAFile = made / "SERIESA";
    store.seriesBFile = made / "SERIESB";

    DcmFileFormat seriesA;
    const OFCondition loaded = seriesA.loadFile((qvtest::kPydicomFiles + "MR_small.dcm").c_str());
    if (loaded.bad()) {
        ADD_FAILURE() << "MR_small.dcm: " << loaded.text();
        return store;
    }
    DcmFileFormat seriesB(seriesA);
    OFString inStack;
    EXPECT_TRUE(seriesA.getDataset()->findAndGetOFString(DCM_InStackPositionNumber, inStack).bad())
        << "MR_small names an in-stack position, which its caption would show";
    const bool identified =
        detail::SetIdentity(seriesA, store.studyUID, store.seriesAUID, "1", store.seriesAUID + ".1") &&
        detail::SetIdentity(seriesB, store.studyUID, store.seriesBUID, "2", store.seriesBUID + ".1") &&
        detail::MakeQuadrants(seriesB);
    if (!identified) {
        ADD_FAILURE() << "the series' attributes could not be set";
        return store;
    }
    store.seriesACaption = detail::InstanceNumberOf(seriesA);
    store.seriesBCaption = detail::InstanceNumberOf(seriesB);
    if (!detail::Save(seriesA, store.seriesAFile) || !detail::Save(seriesB, store.seriesBFile))
        return store;
    e2etest::MakeStoreFolder(folder, "THUMBS", {{store.seriesAFile, "SERIESA"}, {store.seriesBFile, "SERIESB"}});
    EXPECT_TRUE(fs::exists(folder / "DICOMDIR"));
    return store;
}

}
