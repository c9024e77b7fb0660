// A finished rotating projection stored the way the main frame stores it: one object of 72 frames
// in a new series of the source study, written into the local store, read back by the import into
// the open study, and read once more with DCMTK from the stored file.
#include "app/notify/NotificationCode.h"
#include "dicom/STUDY.h"
#include "frames/neighbours/SectionViews.h"
#include "localstudies/Catalogue.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "mpr/projection/CSimpleMIP.h"
#include "mpr/projection/ProjectionSeriesInfo.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "core/dicomtext/DicomDateTime.h"
#include "platform/base/SystemTime.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/mpr/projection/ProjectionDataSetDump.h"
#include "tests/mpr/projection/ProjectionJobScene.h"
#include "tests/mpr/projection/ProjectionOracle.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace mprtest {
namespace {

constexpr std::size_t kStoredFrames = 72;

class StoredRegion final : public IStructure {
public:
    std::wstring GetName() override { return L"region"; }
};

// A pane that records the series of each ShowObjectInView besides the view and flags.
class SeriesRecordingPane final : public framestest::FakePane {
public:
    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> shownSeries;
    void ShowObjectInView(IFrameView& view, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                          UINT flags) override
    {
        FakePane::ShowObjectInView(view, series, flags);
        shownSeries.push_back(series);
    }
};

class ProjectionResultObject : public ProjectionJobScene {
protected:
    ProjectionResultObject() { frame.storeResult = true; }

    // The file the store keeps for the image's object.
    static std::string StoredFile(odm::Image& image)
    {
        std::filesystem::path path;
        const auto object = image.GetDicomObject();
        EXPECT_TRUE(object && object->GetFilePath(path));
        return path.string();
    }
    static std::size_t StoredObjectCount(const std::string& studyUid)
    {
        std::vector<LocalStudies::Studies::ListedObject> objects;
        const auto state = IGlobalState::Instance();
        EXPECT_TRUE(state && state->GetLocalStudies()->ListStudyObjects(objects, studyUid, nullptr));
        return objects.size();
    }
    // A single-image series of the study with the series number (none when empty), filed and
    // loaded beside the study's other series.
    void ImportOtherSeries(const std::string& studyUid, const std::string& suffix, const char* number)
    {
        DcmFileFormat file;
        DcmDataset& data = *file.getDataset();
        data.putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
        data.putAndInsertString(DCM_SOPInstanceUID, (studyUid + ".7." + suffix).c_str());
        data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, (studyUid + ".6." + suffix).c_str());
        data.putAndInsertString(DCM_Modality, "OT");
        if (*number != '\0')
            data.putAndInsertString(DCM_SeriesNumber, number);
        data.putAndInsertUint16(DCM_SamplesPerPixel, 1);
        data.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
        data.putAndInsertUint16(DCM_Rows, 2);
        data.putAndInsertUint16(DCM_Columns, 2);
        data.putAndInsertUint16(DCM_BitsAllocated, 16);
        data.putAndInsertUint16(DCM_BitsStored, 16);
        data.putAndInsertUint16(DCM_HighBit, 15);
        data.putAndInsertUint16(DCM_PixelRepresentation, 0);
        const Uint16 pixels[4] = {1, 2, 3, 4};
        data.putAndInsertUint16Array(DCM_PixelData, pixels, 4);
        const std::string path = raw.File("other-" + suffix + ".dcm");
        ASSERT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
        const auto object = Store(path);
        ASSERT_TRUE(object);
        CDICOMServices services(nullptr, nullptr);
        services.LoadStudyObjects(studyUid, {object->GetSOPInstanceUID()}, nullptr);
    }
    // The pixel data of the stored file as DCMTK reads it, as 16-bit samples.
    static std::vector<std::uint16_t> StoredSamples(const std::string& path, int bytesPerSample)
    {
        DcmFileFormat file;
        if (file.loadFile(path.c_str()).bad()) {
            ADD_FAILURE() << "cannot read " << path;
            return {};
        }
        if (bytesPerSample == 1) {
            const Uint8* bytes = nullptr;
            unsigned long count = 0;
            EXPECT_TRUE(file.getDataset()->findAndGetUint8Array(DCM_PixelData, bytes, &count).good());
            return bytes != nullptr ? std::vector<std::uint16_t>(bytes, bytes + count) : std::vector<std::uint16_t>{};
        }
        const Uint16* words = nullptr;
        unsigned long count = 0;
        EXPECT_TRUE(file.getDataset()->findAndGetUint16Array(DCM_PixelData, words, &count).good());
        return words != nullptr ? std::vector<std::uint16_t>(words, words + count) : std::vector<std::uint16_t>{};
    }
    // The value length dcmdump gives the element.
    static long DumpedLength(const std::string& path, const std::string& tag)
    {
        const std::string dump = qvtest::CommandOutput("dcmdump +L +P " + tag + " '" + path + "' 2>/dev/null");
        const std::size_t hash = dump.find('#');
        return hash == std::string::npos ? -1 : std::strtol(dump.c_str() + hash + 1, nullptr, 10);
    }
};

// The main path over the CT fixture: stored, imported, registered and announced, and the frames
// in the file are the computed directions followed by their mirror images.
TEST_F(ProjectionResultObject, TheCtProjectionIsStoredWithItsFramesImportedAndAnnounced)
{
    const importtest::SeriesPtr series = ImportCtVolume();
    ASSERT_TRUE(series);
    const std::size_t objectsBefore = StoredObjectCount(kCtStudyUid);
    framestest::NotificationRecorder<NotificationCode::ObjectDisplayChanged> newSeries;
    framestest::NotificationRecorder<NotificationCode::StudyContentChanged> imported;
    RunJob(RequestFor(series));
    ASSERT_EQ(frame.record.messages, std::vector<LPARAM>{0});
    EXPECT_EQ(StoredObjectCount(kCtStudyUid), objectsBefore + 1);

    const auto projections = StoredProjections(series);
    ASSERT_EQ(projections.size(), 1u) << "the new image is one of the study's finished projections, once";
    const utility::intrusive_ptr<odm::Image>& image = projections.front();
    EXPECT_EQ(image->GetDerivedState(), odm::Image::kDerivedComplete);
    const odm::Series* shownSeries = image->GetSeries().get();
    ASSERT_NE(shownSeries, nullptr);
    EXPECT_NE(shownSeries, static_cast<odm::Series*>(series.get()));
    EXPECT_NE(std::find(newSeries.received.begin(), newSeries.received.end(),
                        std::pair<UINT_PTR, UINT_PTR>{reinterpret_cast<UINT_PTR>(shownSeries), 0}),
              newSeries.received.end());
    EXPECT_NE(std::find(imported.received.begin(), imported.received.end(), std::pair<UINT_PTR, UINT_PTR>{1, 0}),
              imported.received.end());

    const CMIPInfo& info = frame.record.info;
    const std::string path = StoredFile(*image);
    const int width = info.outputWidth;
    const std::size_t frameSamples = static_cast<std::size_t>(width) * info.sliceCount;
    EXPECT_EQ(DumpedValues(path, "7fe0,0010").size(), 1u);
    EXPECT_EQ(DumpedLength(path, "7fe0,0010"), static_cast<long>(kStoredFrames * frameSamples * 2));
    EXPECT_EQ(qvtest::CommandOutput("dcmdump -Un +P 7fe0,0010 '" + path + "' 2>/dev/null").substr(12, 2), "OW");
    EXPECT_EQ(DumpedValues(path, "0008,103e"), std::vector<std::string>{"MIP"});
    EXPECT_EQ(DumpedValues(path, "0020,000d"), std::vector<std::string>{kCtStudyUid});
    EXPECT_EQ(DumpedValues(path, "0008,0060"), std::vector<std::string>{"CT"});
    // The patient, study and series values come back as CT_small holds them.
    for (const char* tag :
         {"0008,0005", "0010,0010", "0010,0020", "0010,0040", "0020,0010", "0008,0020", "0020,0052"}) {
        SCOPED_TRACE(tag);
        const std::vector<std::string> source = DumpedValues(kCtSmall, tag);
        const std::vector<std::string> stored = DumpedValues(path, tag);
        ASSERT_FALSE(source.empty());
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(stored.front(), source.front());
    }

    const std::vector<std::uint16_t> samples = StoredSamples(path, 2);
    ASSERT_EQ(samples.size(), kStoredFrames * frameSamples);
    const auto frameOf = [&](std::size_t k) {
        return std::vector<std::uint16_t>(samples.begin() + static_cast<std::ptrdiff_t>(k * frameSamples),
                                          samples.begin() + static_cast<std::ptrdiff_t>((k + 1) * frameSamples));
    };
    const CtProjectionOracle oracle = MakeCtProjectionOracle(ctPaths, width);
    for (const std::size_t k : {std::size_t{0}, std::size_t{18}, std::size_t{35}}) {
        SCOPED_TRACE("direction " + std::to_string(k));
        const std::vector<std::uint16_t> computed = frameOf(k);
        const std::vector<std::uint16_t> mirrored = frameOf(k + 36);
        for (int row = 0; row < info.sliceCount; ++row) {
            std::vector<std::uint16_t> reversed = RowOf(computed, width, row);
            std::reverse(reversed.begin(), reversed.end());
            ASSERT_EQ(RowOf(mirrored, width, row), reversed) << "row " << row;
            if (k == 0) {
                ASSERT_EQ(RowOf(computed, width, row), oracle.rowsAt0[static_cast<std::size_t>(row)]) << "row " << row;
            }
            if (k == 18) {
                ASSERT_EQ(RowOf(computed, width, row), oracle.rowsAt90[static_cast<std::size_t>(row)]) << "row " << row;
            }
        }
    }
}

// What the import reads of the written object is what the job computed with.
TEST_F(ProjectionResultObject, TheImportReadsBackTheParametersReferencesAndFramePlanes)
{
    const importtest::SeriesPtr series = ImportCtVolume();
    ASSERT_TRUE(series);
    RunJob(RequestFor(series, 1));
    const auto projections = StoredProjections(series);
    ASSERT_EQ(projections.size(), 1u);
    odm::Image& image = *projections.front();
    const CMIPInfo& info = frame.record.info;
    ASSERT_TRUE(info.geometryValid);
    const odm::MipDescription& description = image.GetMipDescription();
    EXPECT_EQ(description.mode, 1);
    EXPECT_EQ(description.version, 3);
    EXPECT_FALSE(description.roi);
    EXPECT_EQ(image.GetSourceReferences(), info.sourceImageKeys);
    EXPECT_EQ(info.sourceImageKeys.size(), static_cast<std::size_t>(kCtSlices));
    EXPECT_EQ(image.GetSourceSeries().get(), series.get());
    const StoredProjectionParameters stored = GetSectionViewServices().GetStoredProjectionParameters(image);
    EXPECT_EQ(stored.mode, 1);
    EXPECT_EQ(stored.hasRegion, 0);

    // Frame k's first pixel is the start point turned by -k x 5 degrees about the axis, its rows
    // point at the axis (across it) and its columns run along it.
    const zolib::Point3 axis = info.rotationAxis;
    for (const std::int32_t k : {0, 18, 45}) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const ImagePlaneGeometry* plane = image.GetFramePlaneGeometry(k);
        ASSERT_NE(plane, nullptr);
        const double angle = -k * 5.0 * M_PI / 180.0;
        const zolib::Point3 v = info.startPoint - info.rotationCentre;
        const zolib::Point3 turned = v * std::cos(angle) + zolib::Point3::Cross(axis, v) * std::sin(angle) +
                                     axis * (zolib::Point3::Dot(axis, v) * (1.0 - std::cos(angle)));
        const zolib::Point3 expected = info.rotationCentre + turned;
        const zolib::Point3 toCentre = info.rotationCentre - expected;
        const zolib::Point3 row = (toCentre - axis * zolib::Point3::Dot(axis, toCentre)).Normalized();
        // Image (0, 0) is the corner of the first pixel, half a pixel before its centre.
        const zolib::Point3 corner = plane->ImageToPatient(zolib::Point2{0.0, 0.0});
        const zolib::Point3 centre = corner + row * (info.outputPixelSize / 2) + axis * (info.sliceSpacing / 2);
        EXPECT_NEAR((centre - expected).Length(), 0.0, 1e-6);
        EXPECT_NEAR((plane->GetRowDirection() - row).Length(), 0.0, 1e-9);
        EXPECT_NEAR((plane->GetColumnDirection() - axis).Length(), 0.0, 1e-9);
    }
}

TEST_F(ProjectionResultObject, TheNewSeriesNumberIsOneAboveTheStudysHighest)
{
    const std::string study = "1.2.826.0.1.3680043.9.7433.61";
    const importtest::SeriesPtr series = ImportPhantom(PhantomSpec{}, study);
    ASSERT_TRUE(series);
    ImportOtherSeries(study, "1", "2");
    ImportOtherSeries(study, "2", "7");
    RunJob(RequestFor(series));
    const auto projections = StoredProjections(series);
    ASSERT_EQ(projections.size(), 1u);
    EXPECT_EQ(DumpedValues(StoredFile(*projections.front()), "0020,0011"), std::vector<std::string>{"8"});
}

TEST_F(ProjectionResultObject, AStudyWhoseSeriesHaveNoNumbersGetsSeriesNumberOne)
{
    const std::string study = "1.2.826.0.1.3680043.9.7433.62";
    const importtest::SeriesPtr series = ImportPhantom(PhantomSpec{}, study);
    ASSERT_TRUE(series);
    ImportOtherSeries(study, "1", "");
    series->SetSeriesNumber(-1);
    RunJob(RequestFor(series));
    const auto projections = StoredProjections(series);
    ASSERT_EQ(projections.size(), 1u);
    EXPECT_EQ(DumpedValues(StoredFile(*projections.front()), "0020,0011"), std::vector<std::string>{"1"});
}

// An 8-bit source gives one byte a sample; a series without frame of reference writes none; with
// neither a target view nor an active pane the new series is stored and imported only.
TEST_F(ProjectionResultObject, AnEightBitSourceWithoutFrameOfReferenceGivesByteFramesShownNowhere)
{
    const std::string study = "1.2.826.0.1.3680043.9.7433.63";
    PhantomSpec spec;
    spec.eightBit = true;
    spec.bright = 200;
    const importtest::SeriesPtr series = ImportPhantom(spec, study);
    ASSERT_TRUE(series);
    ASSERT_EQ(Frame().GetActivePane(), nullptr);
    RunJob(RequestFor(series));
    const CMIPInfo& info = frame.record.info;
    ASSERT_EQ(info.bytesPerSample, 1);
    const auto projections = StoredProjections(series);
    ASSERT_EQ(projections.size(), 1u);
    const std::string path = StoredFile(*projections.front());
    const long frameSize = static_cast<long>(info.bytesPerSample) * info.outputWidth * info.sliceCount;
    EXPECT_EQ(DumpedLength(path, "7fe0,0010"), 72 * frameSize);
    EXPECT_EQ(qvtest::CommandOutput("dcmdump -Un +P 7fe0,0010 '" + path + "' 2>/dev/null").substr(12, 2), "OB");
    EXPECT_TRUE(DumpedValues(path, "0020,0052").empty());
    EXPECT_EQ(DumpedValues(path, "0028,0100"), std::vector<std::string>{std::to_string(8 * info.bytesPerSample)});
    const std::vector<std::uint16_t> samples = StoredSamples(path, info.bytesPerSample);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(72 * info.outputWidth * info.sliceCount));
    const std::size_t frameSamples = static_cast<std::size_t>(info.outputWidth) * info.sliceCount;
    for (int row = 0; row < info.sliceCount; ++row) {
        const auto at = [&](std::size_t frameIndex, int column) {
            return samples[frameIndex * frameSamples + static_cast<std::size_t>(row) * info.outputWidth + column];
        };
        for (int column = 0; column < info.outputWidth; ++column)
            ASSERT_EQ(at(36, column), at(0, info.outputWidth - 1 - column)) << row << ", " << column;
    }
    // DCMTK's own rendering of the frames sees the same mirror image.
    DicomImage rendered(path.c_str());
    ASSERT_EQ(rendered.getStatus(), EIS_Normal) << DicomImage::getString(rendered.getStatus());
    ASSERT_EQ(rendered.getFrameCount(), 72u);
    std::vector<std::vector<Uint8>> shown;
    for (const unsigned long frameIndex : {0ul, 36ul}) {
        const auto* output = static_cast<const Uint8*>(rendered.getOutputData(8, frameIndex));
        ASSERT_NE(output, nullptr) << frameIndex;
        shown.emplace_back(output, output + frameSamples);
    }
    for (int row = 0; row < info.sliceCount; ++row) {
        for (int column = 0; column < info.outputWidth; ++column) {
            const std::size_t at = static_cast<std::size_t>(row) * info.outputWidth;
            ASSERT_EQ(shown[1][at + column], shown[0][at + info.outputWidth - 1 - column]) << row << ", " << column;
        }
    }
}

// A second projection of the same images and mode shows the stored one and stores nothing more.
TEST_F(ProjectionResultObject, ASecondProjectionOfTheSameImagesShowsTheStoredOne)
{
    const std::string study = "1.2.826.0.1.3680043.9.7433.64";
    const importtest::SeriesPtr series = ImportPhantom(PhantomSpec{}, study);
    ASSERT_TRUE(series);
    RunJob(RequestFor(series));
    const auto projections = StoredProjections(series);
    ASSERT_EQ(projections.size(), 1u);
    const std::size_t objects = StoredObjectCount(study);
    frame.record = {};
    RunJob(RequestFor(series));
    ASSERT_EQ(frame.record.messages, std::vector<LPARAM>{1});
    ASSERT_TRUE(frame.record.shownSeries);
    EXPECT_EQ(frame.record.shownSeries.get(), projections.front()->GetSeries().get());
    EXPECT_EQ(StoredObjectCount(study), objects);
}

// A projection within a region records it: the image keeps the region for the next request.
TEST_F(ProjectionResultObject, AProjectionWithinARegionKeepsTheRegionOnTheImage)
{
    const std::string study = "1.2.826.0.1.3680043.9.7433.65";
    const importtest::SeriesPtr series = ImportPhantom(PhantomSpec{}, study);
    ASSERT_TRUE(series);
    CMIPCreateInfo request = RequestFor(series);
    const utility::intrusive_ptr<IStructure> region(new StoredRegion);
    request.region = region;
    request.hasRegion = 1;
    request.regionFlag = 1;
    request.regionValue = 2.5f;
    RunJob(request);
    auto* studyObject = dynamic_cast<Study_C*>(series->GetStudy().get());
    ASSERT_NE(studyObject, nullptr);
    const auto projections = StoredProjections(series);
    ASSERT_EQ(projections.size(), 1u);
    EXPECT_TRUE(projections.front()->GetMipDescription().roi);
    const StoredProjectionParameters stored =
        GetSectionViewServices().GetStoredProjectionParameters(*projections.front());
    EXPECT_EQ(stored.hasRegion, 1);
    EXPECT_EQ(stored.region.get(), region.get());
    EXPECT_EQ(stored.regionFlag, 1);
    EXPECT_EQ(stored.regionValue, 2.5f);
    EXPECT_EQ(DumpedValues(StoredFile(*projections.front()), "7eff,102e"),
              (std::vector<std::string>{"MIP MODE", "MIP VERSION", "MIP ROI"}));
}

// A store that refuses the object (the folder of its study cannot be made: a file holds its
// name): nothing is imported, and the job is released all the same.
TEST_F(ProjectionResultObject, AnObjectTheStoreRefusesLeavesNoSeriesAndReleasesTheJob)
{
    const std::string study = "1.2.826.0.1.3680043.9.7433.66";
    const importtest::SeriesPtr series = ImportPhantom(PhantomSpec{}, study);
    ASSERT_TRUE(series);
    const std::size_t objects = StoredObjectCount(study);
    auto* studyObject = dynamic_cast<Study_C*>(series->GetStudy().get());
    ASSERT_NE(studyObject, nullptr);
    // The open study now names a study the store does not hold yet.
    STUDY renamed;
    renamed.studyInstanceUID = "1.2.826.0.1.3680043.9.7433.67";
    studyObject->SetAttributes(renamed);
    const auto local = IGlobalState::Instance()->GetLocalStudies();
    const std::filesystem::path blocked =
        local->GetRoot() / LocalStudies::Catalogue::FolderNameOf(renamed.studyInstanceUID);
    ASSERT_FALSE(blocked.filename().empty());
    std::ofstream{blocked} << "not a folder";
    framestest::NotificationRecorder<NotificationCode::StudyContentChanged> imported;
    const std::unique_ptr<CWorkerThread> job = RunJob(RequestFor(series));
    ASSERT_TRUE(job);
    EXPECT_TRUE(job->done.load()) << "the job waits no more";
    ASSERT_EQ(frame.record.messages, std::vector<LPARAM>{0});
    EXPECT_TRUE(StoredProjections(series).empty());
    EXPECT_EQ(StoredObjectCount(study), objects);
    std::vector<LocalStudies::Studies::ListedObject> listed;
    EXPECT_FALSE(local->ListStudyObjects(listed, renamed.studyInstanceUID, nullptr) && !listed.empty());
    // The refused object leaves no file behind where the store keeps objects being written.
    const std::filesystem::path staging = local->GetStagingFolder();
    EXPECT_TRUE(!std::filesystem::exists(staging) || std::filesystem::is_empty(staging)) << staging;
    EXPECT_EQ(std::count(imported.received.begin(), imported.received.end(), std::pair<UINT_PTR, UINT_PTR>{1, 0}), 0);
}
// The new series' record takes CT_small's values through the import (and its exact frame of
// reference); a series without frame of reference gives none, and a series that belongs to no
// study gives no record.
TEST_F(ProjectionResultObject, TheSeriesDescriptionTakesTheSourcesValuesAndNoneWithoutStudy)
{
    const importtest::SeriesPtr series = ImportCtVolume();
    ASSERT_TRUE(series);
    const importtest::SeriesPtr phantom = ImportPhantom(PhantomSpec{}, "1.2.826.0.1.3680043.9.7433.69");
    ASSERT_TRUE(phantom);
    CSimpleMIP job(Frame(), RequestFor(series), true);
    ProjectionSeriesInfo info;
    ASSERT_TRUE(job.FillSeriesDescription(info));
    EXPECT_EQ(info.studyInstanceUid, kCtStudyUid);
    EXPECT_EQ(info.seriesInstanceUid.rfind("1.3.6.1.4.1.32473.2.5.5.", 0), 0u) << info.seriesInstanceUid;
    const struct {
        const char* name;
        const ProjectionSeriesInfo::Field<std::wstring>& value;
        std::wstring expected;
    } texts[] = {
        {"patient name", info.patientName, L"CompressedSamples^CT1"},
        {"patient ID", info.patientId, L"1CT1"},
        {"patient sex", info.patientSex, L"O"},
        {"study ID", info.studyId, L"1CT1"},
        {"series description", info.seriesDescription, L"MIP"},
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.name);
        std::wstring value;
        EXPECT_TRUE(text.value.Get(value));
        EXPECT_EQ(value, text.expected);
    }
    std::string code;
    EXPECT_TRUE(info.modality.Get(code));
    EXPECT_EQ(code, "CT");
    EXPECT_TRUE(info.frameOfReferenceUid.Get(code));
    EXPECT_EQ(code, "1.3.6.1.4.1.5962.1.4.1.1.20040119072730.12322");
    std::int32_t day = -1;
    ASSERT_TRUE(info.studyDate.Get(day));
    EXPECT_EQ(day, 2453024) << "19 January 2004, as Julian day";
    // Values the job does not set stay absent.
    EXPECT_FALSE(info.studyDescription.present);
    EXPECT_FALSE(info.patientSize.present);
    EXPECT_FALSE(info.specificCharacterSet.present);
    EXPECT_FALSE(info.operatorsName.present);
    // Today in UTC (the day before when the test runs across midnight).
    SYSTEMTIME now{};
    GetSystemTime(&now);
    ASSERT_TRUE(info.seriesDate.Get(day));
    EXPECT_LE(DicomDateTime::SystemTimeToDate(now) - day, 1);
    EXPECT_TRUE(info.seriesTime.present);

    CSimpleMIP withoutFrameOfReference(Frame(), RequestFor(phantom), true);
    ProjectionSeriesInfo phantomInfo;
    ASSERT_TRUE(withoutFrameOfReference.FillSeriesDescription(phantomInfo));
    EXPECT_FALSE(phantomInfo.frameOfReferenceUid.present);
    EXPECT_TRUE(phantomInfo.modality.Get(code));
    EXPECT_EQ(code, "MR");

    const utility::intrusive_ptr<odm::SeriesBase_C> alone(new odm::SeriesBase_C(nullptr));
    CMIPCreateInfo request;
    request.volume = odm::SeriesSubset(alone, {});
    CSimpleMIP orphan(Frame(), request, true);
    ProjectionSeriesInfo none;
    EXPECT_FALSE(orphan.FillSeriesDescription(none));
    EXPECT_TRUE(none.studyInstanceUid.empty());
    EXPECT_FALSE(none.seriesDescription.present);
}

// Where the stored result is shown: in the target view, pinned to it unless it was pinned
// already, or without one in the selected view of the frame's active pane; a target view that is
// no longer a cell of its pane, or whose pane left the frame, shows nothing (the result stays
// in the study).
TEST_F(ProjectionResultObject, TheResultIsShownInTheTargetViewOrTheActivePanesSelectedView)
{
    struct Case {
        const char* name;
        bool target;      // the request names the view
        bool pinned;      // the view is pinned before
        bool viewInPane;  // the view is a cell of its pane
        bool paneInFrame; // the pane is one of the frame's
        bool shown;
    };
    const Case cases[] = {
        {"an unpinned target view is pinned and shows the series", true, false, true, true, true},
        {"a pinned target view keeps its pin and shows the series", true, true, true, true, true},
        {"without a target view the active pane's selected view shows it", false, false, true, true, true},
        {"a target view that left its pane shows nothing", true, false, false, true, false},
        {"a target view whose pane left the frame shows nothing", true, false, true, false, false},
    };
    // Every series is in before the frame window is made (the import serves no windows).
    std::vector<importtest::SeriesPtr> sources;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        sources.push_back(ImportPhantom(PhantomSpec{}, "1.2.826.0.1.3680043.9.7433." + std::to_string(80 + k)));
        ASSERT_TRUE(sources.back());
    }
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        const importtest::SeriesPtr& series = sources[k];
        SeriesRecordingPane pane;
        SeriesRecordingPane otherPane;
        framestest::FakeView view("target");
        framestest::FakeView otherView("other");
        view.framePane = &pane;
        view.pinState = c.pinned ? PinState::ByUser : PinState::NotPinned;
        pane.views = {c.viewInPane ? &view : &otherView};
        pane.selected = 0;
        frame.panes = {c.paneInFrame ? &pane : &otherPane};
        struct ForgetPanes {
            ProjectionFrame& frame;
            ~ForgetPanes() { frame.panes.clear(); }
        } forget{frame};
        frame.record = {};
        CMIPCreateInfo request = RequestFor(series);
        if (c.target)
            request.view = &view;
        RunJob(request);
        const auto projections = StoredProjections(series);
        ASSERT_EQ(projections.size(), 1u) << "stored and imported whether shown or not";
        if (!c.shown) {
            EXPECT_TRUE(pane.shown.empty());
            EXPECT_TRUE(otherPane.shown.empty());
            EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "pin 2"), 0);
            continue;
        }
        ASSERT_EQ(pane.shown, std::vector<IFrameView*>{&view});
        EXPECT_EQ(pane.shownFlags, std::vector<UINT>{1});
        ASSERT_EQ(pane.shownSeries.size(), 1u);
        EXPECT_EQ(static_cast<odm::Series*>(pane.shownSeries.front().get()), projections.front()->GetSeries().get());
        EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "pin 2"), c.pinned ? 0 : 1);
    }
}
}
}
