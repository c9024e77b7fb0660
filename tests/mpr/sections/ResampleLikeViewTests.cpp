// A series resliced in the plane, rectangle and pixel grid of what a section view or an image
// view shows, through a registration: the made CT volume against its own sections and against
// CT5N's images, checked against the volume read with DCMTK.
#include "imagedata/CacheItem.h"
#include "imagedata/CacheKey.h"
#include "imagedata/FrameData.h"
#include "imagedata/Section.h"
#include "mpr/sections/CSectionDataProvider.h"
#include "mpr/sections/SectionCacheKeys.h"
#include "mpr/sections/SectionOrientation.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Volume_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/mpr/ResampleChecks.h"
#include "tests/objectmodel/MappedCorrelation.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mprtest {
namespace {

using namespace correlationtest;

using ResampleLikeView = SectionScene;

// One plane to cut: the orientation is set on the section first, then the plane with this normal
// through the volume's centre. The normals are of unit length, the oblique ones by Normalized().
struct PlaneCase {
    const char* name;
    std::int32_t orientation;
    zolib::Point3 normal;
};

// The standard planes and two oblique ones; the normal of the second oblique plane is
// perpendicular to (1, 1, 1).
const PlaneCase kPlanes[] = {
    {"axial", mpr::kOrientationAxial, {0.0, 0.0, 1.0}},
    {"sagittal", mpr::kOrientationSagittal, {1.0, 0.0, 0.0}},
    {"coronal", mpr::kOrientationCoronal, {0.0, -1.0, 0.0}},
    {"oblique", mpr::kOrientationFree, zolib::Point3{1.0, 1.0, 1.0}.Normalized()},
    {"between sagittal and coronal", mpr::kOrientationFree, zolib::Point3{1.0, -1.0, 0.0}.Normalized()},
};

// The image pipeline's section source over the section: the zero image it shows, of its size,
// rather than an empty frame.
void ExpectNodeLendsZeroImage(mpr::CSection& section)
{
    const mpr::CSectionDataProvider provider(&section);
    EXPECT_FALSE(provider.IsEmpty());
    utility::intrusive_ptr<ImageData::Section> node(new ImageData::Section(provider));
    const ImageData::FrameData frame = node->GetFrame(0);
    // Checked fatally because the pixel pointer is read below; a failure here leaves this helper,
    // not the test that called it.
    ASSERT_TRUE(frame.IsValid());
    EXPECT_EQ(node->geometry.width, static_cast<std::uint32_t>(section.GetWidth()));
    EXPECT_EQ(node->geometry.height, static_cast<std::uint32_t>(section.GetHeight()));
    const auto* bytes = static_cast<const std::uint8_t*>(frame.pixels);
    // all_of also holds for a range of no bytes, so the width and height are compared as well as
    // the values.
    EXPECT_TRUE(std::all_of(bytes, bytes + frame.byteSize, [](std::uint8_t b) { return b == 0; }));
}

// The section of the view to match: through the volume's centre, computed.
void ComputeReference(mpr::CSection& reference, const importtest::SeriesPtr& series, const PlaneCase& plane)
{
    // Binding comes first, since the volume's centre is read from the bound volume object. The
    // plane is set after the orientation, so that the plane given here is the one calculated. A
    // failed assertion ends this helper alone: the test counts as failed, but its caller runs on.
    Bind(reference, series);
    reference.SetStandardOrientation(plane.orientation);
    reference.SetPlane(zolib::Plane(reference.GetVolumeObject()->GetCenter(), plane.normal));
    ASSERT_TRUE(reference.Calculate(0, 0.0, nullptr, nullptr));
}

// Resamples the volume like a section of that same volume, so size, plane, sample positions and
// stored values must all come back unchanged. The two transforms and five planes make ten
// comparisons, each with a fresh reference and a fresh fused section.
TEST_F(ResampleLikeView, ThroughTheIdentityASectionViewIsMatchedSampleForSample)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const ReferenceVolume volume = ReadCtReference();
    ASSERT_FALSE(volume.slices.empty());
    struct TransformCase {
        const char* name;
        utility::intrusive_ptr<odm::CorrelationBase_C> transform;
    };
    // Without a registration nothing is mapped: the same as the identity.
    const TransformCase transforms[] = {{"identity", IdentityCorrelation()}, {"no registration", nullptr}};
    for (const auto& [transformName, transform] : transforms) {
        for (const PlaneCase& plane : kPlanes) {
            SCOPED_TRACE(std::string(transformName) + ", " + plane.name);
            mpr::CSection reference;
            ComputeReference(reference, series, plane);

            mpr::CSection fused;
            // Set before the resample. The tests that turn this on pass true to
            // ExpectSamplesFollow and IsAllZero; the folding test leaves it off and passes false.
            fused.SetSecondaryOutput(1);
            ASSERT_TRUE(fused.ResampleLikeSectionView(&reference, transform, CopyOf(VolumeListOf(series)), 0, 0.0));
            EXPECT_FALSE(fused.IsDirty());
            ASSERT_EQ(fused.GetWidth(), reference.GetWidth());
            ASSERT_EQ(fused.GetHeight(), reference.GetHeight());
            EXPECT_TRUE(zolib::Plane::IsSamePlane(fused.GetPlane(), reference.GetPlane(), 1e-9));
            // Two rectangles can lie in the same plane and still be pushed sideways against each
            // other, so their middles, at half the width and half the height, are compared too.
            ExpectNearPoint(fused.GetPlaneGeometry().ImageToPatient({0.5, 0.5}),
                            reference.GetPlaneGeometry().ImageToPatient({0.5, 0.5}), 1e-9);
            // Nothing to report: a section view's spacings are its own.
            EXPECT_EQ(fused.GetRowPixelSpacing(), 0.0);
            EXPECT_EQ(fused.GetColumnPixelSpacing(), 0.0);

            // Shared by both checks below and limits the output to ten failures for each plane and
            // transform. It counts only mismatches, because && reaches the increment after a
            // comparison has failed; a sample that is both misplaced and different uses up two of
            // the ten.
            int reported = 0;
            for (int row = 0; row < fused.GetHeight(); ++row) {
                for (int column = 0; column < fused.GetWidth(); ++column) {
                    const zolib::Point3 expected = SamplePoint(reference, column, row);
                    if (zolib::Point3::Distance(SamplePoint(fused, column, row), expected) > 1e-9 && reported++ < 10)
                        ADD_FAILURE() << "sample (" << column << ", " << row << ") lies elsewhere";
                    // The same volume sampled at the same points: the very same samples.
                    if (StoredAt(fused, column, row) != StoredAt(reference, column, row) && reported++ < 10)
                        ADD_FAILURE() << "sample (" << column << ", " << row << "): " << StoredAt(fused, column, row)
                                      << " instead of " << StoredAt(reference, column, row);
                }
            }
            // The comparison with the reference section would also pass if both were wrong in the
            // same way, so the samples are held against the volume read from the files as well.
            // The count of inside samples keeps a section lying beside the volume from passing.
            const MaskTally tally = ExpectSamplesFollow(fused, PlainValue(volume), true);
            EXPECT_GT(tally.inside, 1000);
        }
    }
}

// Resamples one section three times: with a first list, with the list it already holds, and with
// another copy. The second pass must keep the volume object and the voxels it has, while all three
// must give the same samples.
TEST_F(ResampleLikeView, ResamplingAgainOverTheBoundListKeepsItsVoxelVolumeAndItsSamples)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection reference;
    ComputeReference(reference, series, kPlanes[3]);

    mpr::CSection fused;
    fused.SetSecondaryOutput(1);
    ASSERT_TRUE(fused.ResampleLikeSectionView(&reference, IdentityCorrelation(), CopyOf(VolumeListOf(series)), 0, 0.0));
    // Plain addresses, kept to be compared after the second pass; they own nothing and are not
    // read through. After the third pass, which brings another list, the samples alone are
    // compared.
    const odm::Volume_C* volumeObject = fused.GetVolumeObject();
    const odm::VoxelVolume* voxels = fused.GetVolume();
    ASSERT_NE(voxels, nullptr);
    std::vector<std::uint32_t> first;
    for (int row = 0; row < fused.GetHeight(); ++row)
        for (int column = 0; column < fused.GetWidth(); ++column)
            first.push_back(StoredAt(fused, column, row));

    // The section's own list given back, as the view's data source does on every pass.
    ASSERT_TRUE(fused.ResampleLikeSectionView(&reference, IdentityCorrelation(), fused.GetImageList(), 0, 0.0));
    EXPECT_EQ(fused.GetVolumeObject(), volumeObject);
    EXPECT_EQ(fused.GetVolume(), voxels);
    EXPECT_FALSE(fused.IsDirty());
    std::vector<std::uint32_t> second;
    for (int row = 0; row < fused.GetHeight(); ++row)
        for (int column = 0; column < fused.GetWidth(); ++column)
            second.push_back(StoredAt(fused, column, row));
    // Comparing whole vectors compares their lengths too, so a section that changed its number of
    // samples would fail here as well.
    EXPECT_EQ(second, first);

    // Another list of the same images is another volume.
    ASSERT_TRUE(fused.ResampleLikeSectionView(&reference, IdentityCorrelation(), CopyOf(VolumeListOf(series)), 0, 0.0));
    std::vector<std::uint32_t> third;
    for (int row = 0; row < fused.GetHeight(); ++row)
        for (int column = 0; column < fused.GetWidth(); ++column)
            third.push_back(StoredAt(fused, column, row));
    EXPECT_EQ(third, first);
}

// Each case pairs a registration with the same mapping written as plain arithmetic. The positions
// of the fused samples are held against that arithmetic, and their values against the file volume
// at those positions, so an error in the mapping and one in the sampling show separately.
TEST_F(ResampleLikeView, ThroughAShiftOrATurnEverySampleIsTheVolumeAtTheMappedPoint)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const ReferenceVolume volume = ReadCtReference();
    ASSERT_FALSE(volume.slices.empty());
    // Bound but never calculated: it serves to give the volume's centre, which the quarter turn
    // needs before the cases are built.
    mpr::CSection probe;
    Bind(probe, series);
    const zolib::Point3 centre = probe.GetVolumeObject()->GetCenter();

    struct Case {
        const char* name;
        PlaneCase plane;
        utility::intrusive_ptr<odm::CorrelationBase_C> transform;
        // A plain function pointer, which the two lambdas convert to because they capture nothing.
        // That is why the centre comes in as an argument, even for the shift, which ignores it.
        zolib::Point3 (*map)(const zolib::Point3& point, const zolib::Point3& centre);
        // Part of the mapped rectangle leaves the volume.
        bool leaves;
    };
    const auto shift = [](const zolib::Point3& p, const zolib::Point3&) { return p + zolib::Point3{10.0, 0.0, 0.0}; };
    const auto turn = [](const zolib::Point3& p, const zolib::Point3& c) {
        // A quarter turn about the z axis through the centre: an offset of (3, 1, 0) becomes (-1,
        // 3, 0), and the centre itself stays where it is.
        const zolib::Point3 d = p - c;
        return c + zolib::Point3{-d.y, d.x, d.z};
    };
    // The 10 mm shift runs along x. That lies within the axial and coronal planes, so their
    // rectangles slide sideways and a strip of them passes the edge of the volume. For the
    // sagittal plane x is the normal: the rectangle moves to a parallel plane and is not expected
    // to leave.
    const Case cases[] = {
        {"axial shifted along a row", kPlanes[0], ShiftCorrelation({10.0, 0.0, 0.0}), shift, true},
        {"sagittal shifted along its normal", kPlanes[1], ShiftCorrelation({10.0, 0.0, 0.0}), shift, false},
        {"coronal shifted", kPlanes[2], ShiftCorrelation({10.0, 0.0, 0.0}), shift, true},
        {"oblique shifted", kPlanes[3], ShiftCorrelation({10.0, 0.0, 0.0}), shift, true},
        {"axial turned", kPlanes[0], QuarterTurnAboutZ(centre), turn, false},
        {"sagittal turned", kPlanes[1], QuarterTurnAboutZ(centre), turn, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mpr::CSection reference;
        ComputeReference(reference, series, c.plane);
        mpr::CSection fused;
        fused.SetSecondaryOutput(1);
        ASSERT_TRUE(fused.ResampleLikeSectionView(&reference, c.transform, CopyOf(VolumeListOf(series)), 0, 0.0));
        ASSERT_EQ(fused.GetWidth(), reference.GetWidth());
        ASSERT_EQ(fused.GetHeight(), reference.GetHeight());

        // The pixel grid is the reference's, mapped.
        for (const auto& [column, row] : {std::pair{0, 0}, std::pair{fused.GetWidth() - 1, 0},
                                          std::pair{0, fused.GetHeight() - 1}, std::pair{7, 11}})
            ExpectNearPoint(SamplePoint(fused, column, row), c.map(SamplePoint(reference, column, row), centre));

        const MaskTally tally = ExpectSamplesFollow(fused, PlainValue(volume), true);
        EXPECT_GT(tally.inside, 1000);
        // A true value demands more than 100 samples outside the volume; a false one makes no
        // claim about the outside count.
        if (c.leaves) {
            EXPECT_GT(tally.outside, 100);
        }
    }
}

// CT5N's slices written again with DCMTK with 0.5 mm between rows and 0.8 mm between columns,
// cut to their first 12 of 16 rows, under UIDs of their own: a reference image whose rows and
// columns differ in count and spacing, so that a swap of the two shows.
class ResampleLikeImageView : public SectionScene {
protected:
    // Fewer than the 16 rows of the source files, and above 9, the highest fixed row index the
    // test below samples.
    static constexpr int kKeptRows = 12;

    // Writes, stores and loads the altered copies. Returns null as soon as a file cannot be read,
    // is too short, or cannot be saved or stored; `paths` then keeps the files finished before
    // that. On success it holds one path for each slice, for reading the same files back as a
    // reference volume.
    importtest::SeriesPtr ImportUnequalCopies(std::vector<std::string>& paths)
    {
        // Ends with a dot, so that suffixes can be appended directly: 1 is the study, 2 the
        // series, and 3.1, 3.2 and so on are the instances.
        const std::string root = "1.2.826.0.1.3680043.9.7433.56.";
        std::vector<std::string> uids;
        for (std::size_t i = 0; i < kCT5NFiles.size(); ++i) {
            DcmFileFormat file;
            if (!file.loadFile((kCT5NFolder + kCT5NFiles[i]).c_str()).good())
                return nullptr;
            DcmDataset& data = *file.getDataset();
            Uint16 columns = 0;
            const Uint16* pixels = nullptr;
            unsigned long count = 0;
            if (!data.findAndGetUint16(DCM_Columns, columns).good() ||
                !data.findAndGetUint16Array(DCM_PixelData, pixels, &count).good() ||
                count < std::size_t{columns} * kKeptRows)
                return nullptr;
            // Rows are stored one after another, so the first columns * 12 values are the top 12
            // rows. `pixels` points into memory the dataset owns, and that element is replaced
            // below, so the values are copied out first. The count was checked above, which keeps
            // the copy within the array.
            const std::vector<Uint16> kept(pixels, pixels + std::size_t{columns} * kKeptRows);
            const std::string sop = root + "3." + std::to_string(i + 1);
            data.putAndInsertUint16(DCM_Rows, kKeptRows);
            data.putAndInsertUint16Array(DCM_PixelData, kept.data(), static_cast<unsigned long>(kept.size()));
            // DICOM puts the distance between rows first and the distance between columns second,
            // separated by a backslash.
            data.putAndInsertString(DCM_PixelSpacing, "0.5\\0.8");
            data.putAndInsertString(DCM_StudyInstanceUID, (root + "1").c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, (root + "2").c_str());
            data.putAndInsertString(DCM_SOPInstanceUID, sop.c_str());
            // The file's meta header names the instance a second time and has to agree with the
            // dataset, so both get the new UID.
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sop.c_str());
            const std::string path = raw.File("unequal-" + kCT5NFiles[i] + ".dcm");
            if (!file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good())
                return nullptr;
            const auto object = Store(path);
            if (!object)
                return nullptr;
            // The UID is taken from the stored object, so the series is loaded by what the import
            // recorded.
            uids.push_back(object->GetSOPInstanceUID());
            paths.push_back(path);
        }
        return LoadOnlySeries(root + "1", uids);
    }
};

// Resamples the made volume like two single images, one from CT5N and one from its unequal copies.
// Size, spacings and sample positions are checked against the image's own file, and the values
// against the made volume.
TEST_F(ResampleLikeImageView, AnImageViewIsMatchedInItsOwnImagePlane)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const ReferenceVolume volume = ReadCtReference();
    ASSERT_FALSE(volume.slices.empty());
    std::vector<std::string> unequalPaths;
    const auto unequal = ImportUnequalCopies(unequalPaths);
    ASSERT_TRUE(unequal);
    const ReferenceVolume unequalFiles = ReadReferenceVolume(unequalPaths);
    ASSERT_FALSE(unequalFiles.slices.empty());
    ASSERT_EQ(unequalFiles.slices.front().rows, kKeptRows);
    ASSERT_NE(unequalFiles.slices.front().rowSpacing, unequalFiles.slices.front().columnSpacing);
    const auto ct5n = ImportCT5N();
    ASSERT_TRUE(ct5n);
    const ReferenceVolume ct5nFiles = ReadCT5NReference();
    ASSERT_FALSE(ct5nFiles.slices.empty());

    mpr::CSection probe;
    Bind(probe, series);
    const zolib::Point3 volumeCentre = probe.GetVolumeObject()->GetCenter();

    // Points at the series and reference volumes held as locals of the test, which outlive the
    // array.
    struct Reference {
        const char* name;
        const importtest::SeriesPtr* series;
        const ReferenceVolume* files;
    };
    const Reference references[] = {
        {"CT5N", &ct5n, &ct5nFiles},
        {"CT5N with unequal spacings and fewer rows than columns", &unequal, &unequalFiles},
    };
    for (const Reference& reference : references) {
        SCOPED_TRACE(reference.name);
        const utility::intrusive_ptr<odm::Image> image = VolumeListOf(*reference.series)->GetMiddle();
        ASSERT_TRUE(image);
        const ImagePlaneGeometry* own = image->GetPlaneGeometry();
        ASSERT_NE(own, nullptr);
        const zolib::Point3 imageCentre = own->ImageToPatient({0.5, 0.5});
        // The file of that image, found by its depth.
        const ReferenceSlice* file = nullptr;
        // The slice position and the image's middle are different points, but within one plane
        // their difference is perpendicular to the normal and the dot product drops it. What
        // remains is the distance between the planes, which is close to zero for the slice sought.
        for (const ReferenceSlice& slice : reference.files->slices)
            if (std::fabs(zolib::Point3::Dot(slice.position - imageCentre, reference.files->Normal())) < 1e-3)
                file = &slice;
        ASSERT_NE(file, nullptr);

        struct Case {
            const char* name;
            zolib::Point3 shift;
            bool meetsVolume;
        };
        // CT5N lies beside the made volume: through the identity its image plane misses the
        // volume. The shift carries its middle image to the volume's centre.
        const Case cases[] = {{"identity, beside the volume", {}, false},
                              {"into the volume", volumeCentre - imageCentre, true}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            mpr::CSection fused;
            fused.SetSecondaryOutput(1);
            ASSERT_TRUE(
                fused.ResampleLikeImageView(image, ShiftCorrelation(c.shift), CopyOf(VolumeListOf(series)), 0, 0.0));
            EXPECT_FALSE(fused.IsDirty());
            ASSERT_EQ(fused.GetWidth(), file->columns);
            ASSERT_EQ(fused.GetHeight(), file->rows);
            // An image view passes its pixel spacings on, whereas after a section view both read
            // 0.
            EXPECT_DOUBLE_EQ(fused.GetRowPixelSpacing(), file->rowSpacing);
            EXPECT_DOUBLE_EQ(fused.GetColumnPixelSpacing(), file->columnSpacing);
            // Every sample lies on a pixel centre of the image as its file places it, mapped.
            for (const auto& [column, row] :
                 {std::pair{0, 0}, std::pair{file->columns - 1, 0}, std::pair{0, file->rows - 1}, std::pair{5, 9}}) {
                // For the unequal copies, column 5 and row 9 lie 5 * 0.8 = 4 mm along the row and
                // 9 * 0.5 = 4.5 mm down the column from the first pixel. Swapping the spacings
                // would give 2.5 mm and 7.2 mm.
                const zolib::Point3 centre = file->position + file->rowDirection * (column * file->columnSpacing) +
                                             file->columnDirection * (row * file->rowSpacing);
                ExpectNearPoint(SamplePoint(fused, column, row), centre + c.shift, 1e-4);
            }
            // A plane that misses the volume still counts as computed: the call returned true and
            // the section is not dirty. Its image is all zero and stays out of the cache, and
            // there are no inside samples to count.
            if (!c.meetsVolume) {
                EXPECT_TRUE(IsAllZero(fused, true));
                EXPECT_FALSE(fused.GetImageItem()->IsCached());
                continue;
            }
            const MaskTally tally = ExpectSamplesFollow(fused, PlainValue(volume), true);
            // Carried to the volume's centre, the image lies wholly within the volume, so the
            // inside count must equal the number of its pixels.
            EXPECT_EQ(tally.inside, file->columns * file->rows);
            EXPECT_TRUE(fused.GetImageItem()->IsCached());
        }
    }
}

// Covers references that have no plane at all: a section that was never given one and an image
// whose geometry was taken away. Both calls return false and show one message, yet leave a
// calculated section on the fallback plane.
TEST_F(ResampleLikeView, AReferenceWithoutPlaneShowsTheFallbackPlaneAndSaysSo)
{
    const auto series = ImportCtVolume();
    const auto ct5n = ImportCT5N();
    ASSERT_TRUE(series);
    ASSERT_TRUE(ct5n);
    const utility::intrusive_ptr<odm::Image> image = VolumeListOf(ct5n)->GetMiddle();
    ASSERT_TRUE(image);
    // Changes the loaded image itself, so it has no geometry for the rest of the test.
    image->SetPlaneGeometry(nullptr);
    const mpr::CSection empty;

    struct Case {
        const char* name;
        bool imageView;
        UINT message;
    };
    const Case cases[] = {
        {"section view", false, IDS_NO_TRAFO_IN_CURR_SECTION_NO_PLANE},
        {"image view", true, IDS_NO_TRAFO_IN_CURR_SLICE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, so the single box expected below belongs to this call alone.
        qvtest::MessageBoxRecorder boxes;
        mpr::CSection fused;
        const bool computed =
            c.imageView
                ? fused.ResampleLikeImageView(image, IdentityCorrelation(), CopyOf(VolumeListOf(series)), 0, 0.0)
                : fused.ResampleLikeSectionView(&empty, IdentityCorrelation(), CopyOf(VolumeListOf(series)), 0, 0.0);
        EXPECT_FALSE(computed);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        // If the text could not be loaded, two empty strings might compare equal below, so it is
        // first shown to have content.
        EXPECT_FALSE(LoadStringText(c.message).empty());
        EXPECT_EQ(boxes.boxes[0].text, LoadStringText(c.message));
        EXPECT_NE(boxes.boxes[0].style & MB_ICONERROR, 0u);
        // The plane z = -500, computed as a plain section of the fused images.
        EXPECT_TRUE(
            zolib::Plane::IsSamePlane(fused.GetPlane(), zolib::Plane({0.0, 0.0, -500.0}, {0.0, 0.0, 1.0}), 1e-9));
        EXPECT_NE(fused.GetCachedPixels(), nullptr);
        EXPECT_FALSE(fused.IsDirty());
    }
}

// Here the geometry exists but was never set, unlike the test above, where there is none. The call
// again returns false, but shows no message and no fallback plane: the section gets a zero image
// of the reference's size.
TEST_F(ResampleLikeView, AReferenceWhoseGeometryWasNeverSetGivesAZeroImageOfItsSize)
{
    const auto series = ImportCtVolume();
    const auto ct5n = ImportCT5N();
    ASSERT_TRUE(series);
    ASSERT_TRUE(ct5n);
    mpr::CSection computed;
    ComputeReference(computed, series, kPlanes[1]);
    // A copy keeps the size and has no valid geometry until it computes.
    const mpr::CSection copy(computed);
    ASSERT_FALSE(copy.GetPlaneGeometry().IsValid());
    const utility::intrusive_ptr<odm::Image> image = VolumeListOf(ct5n)->GetMiddle();
    ASSERT_TRUE(image);
    // A default geometry in place of the imported one: the pointer is not null, yet it describes
    // no plane. The image still knows its rows and columns, from which the expected size is taken.
    image->SetPlaneGeometry(std::make_unique<ImagePlaneGeometry>());

    struct Case {
        const char* name;
        bool imageView;
        std::int32_t width;
        std::int32_t height;
    };
    const Case cases[] = {
        {"section view", false, computed.GetWidth(), computed.GetHeight()},
        {"image view", true, image->GetColumns(), image->GetRows()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::MessageBoxRecorder boxes;
        mpr::CSection fused;
        fused.SetSecondaryOutput(1);
        const bool done =
            c.imageView
                ? fused.ResampleLikeImageView(image, IdentityCorrelation(), CopyOf(VolumeListOf(series)), 0, 0.0)
                : fused.ResampleLikeSectionView(&copy, IdentityCorrelation(), CopyOf(VolumeListOf(series)), 0, 0.0);
        EXPECT_FALSE(done);
        EXPECT_TRUE(boxes.boxes.empty());
        ASSERT_EQ(fused.GetWidth(), c.width);
        ASSERT_EQ(fused.GetHeight(), c.height);
        ASSERT_NE(fused.GetCachedPixels(), nullptr);
        ASSERT_NE(fused.GetMaskPixels(), nullptr);
        EXPECT_TRUE(IsAllZero(fused, true));
        EXPECT_FALSE(fused.GetImageItem()->IsCached());
        EXPECT_FALSE(fused.IsDirty());
        ExpectNodeLendsZeroImage(fused);
    }
}

// Puts an image and a mask into the cache under the key a zero image would have, then makes a
// section produce one. The section must fill buffers of its own and leave the two cached ones as
// they were.
TEST_F(ResampleLikeView, TheZeroImageNeverWritesAnItemOtherSectionsShow)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection computed;
    ComputeReference(computed, series, kPlanes[1]);
    const mpr::CSection copy(computed);
    ASSERT_FALSE(copy.GetPlaneGeometry().IsValid());

    // Items under the very key of the zero image, published and shown elsewhere.
    const utility::intrusive_ptr<odm::ImageList_C> images = CopyOf(VolumeListOf(series));
    // The centre and both axes are zero vectors, and the size and bytes per sample are those of
    // the reference. The same `images` list goes into this key and into the resample below; with
    // another list the two keys would not meet.
    const Section::CacheKey key = mpr::MakeSectionCacheKey(images, computed.GetWidth(), computed.GetHeight(), 0.0, 0.0,
                                                           {}, {}, {}, computed.GetBytesPerSample(), 0, 0.0);
    const utility::intrusive_ptr<Section::CacheItem> shownImage = Cache().CreateSection(key);
    const utility::intrusive_ptr<Section::CacheItem> shownMask = Cache().CreateMask(key);
    ASSERT_TRUE(shownImage && shownImage->HasBuffer());
    ASSERT_TRUE(shownMask && shownMask->HasBuffer());
    // Both fills are non-zero, so any zero written into these buffers would show in the checks at
    // the end.
    std::fill_n(shownImage->GetPixels(), shownImage->GetByteSize(), std::uint8_t{0x5a});
    std::fill_n(shownMask->GetPixels(), shownMask->GetByteSize(), std::uint8_t{0xff});
    // Touched once they are filled; the lookups that follow confirm that the cache now finds these
    // very items under the key.
    shownImage->Touch();
    shownMask->Touch();
    ASSERT_EQ(Cache().FindSection(key), shownImage);
    ASSERT_EQ(Cache().FindMask(key), shownMask);

    qvtest::MessageBoxRecorder boxes;
    mpr::CSection fused;
    fused.SetSecondaryOutput(1);
    EXPECT_FALSE(fused.ResampleLikeSectionView(&copy, IdentityCorrelation(), images, 0, 0.0));
    ASSERT_NE(fused.GetCachedPixels(), nullptr);
    ASSERT_NE(fused.GetMaskPixels(), nullptr);
    EXPECT_TRUE(IsAllZero(fused, true));
    EXPECT_FALSE(fused.IsDirty());
    EXPECT_NE(fused.GetImageItem(), shownImage);
    const auto isAll = [](const Section::CacheItem& item, std::uint8_t value) {
        return std::all_of(item.GetPixels(), item.GetPixels() + item.GetByteSize(),
                           [value](std::uint8_t b) { return b == value; });
    };
    EXPECT_TRUE(isAll(*shownImage, 0x5a));
    EXPECT_TRUE(isAll(*shownMask, 0xff));
    // The item must also still be in the cache: being left unwritten but pushed out would not be
    // enough.
    EXPECT_TRUE(shownImage->IsCached());
}

// Two transforms that leave no usable rectangle, failing at different stages. In both cases the
// call returns false without a message, and the section has a zero image of the reference's size
// that is not cached.
TEST_F(ResampleLikeView, ATransformThatFoldsThePlaneOrTheRectangleComputesNothing)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection reference;
    ComputeReference(reference, series, kPlanes[0]);
    const zolib::Point3 centre = reference.GetVolumeObject()->GetCenter();
    struct Case {
        const char* name;
        utility::intrusive_ptr<odm::CorrelationBase_C> transform;
        // The rectangle form refused the corners, rather than the plane being lost before it.
        bool refusedCorners;
    };
    const Case cases[] = {
        {"all of space onto a line", OntoALine(), false},
        // Far points keep their place, so the plane survives; the rectangle's corners do not.
        {"the volume's surroundings onto one point",
         MakeCorrelation([centre](const zolib::Point3& p) { return p.Length() < 500.0 ? centre : p; }), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::MessageBoxRecorder boxes;
        mpr::CSection fused;
        EXPECT_FALSE(fused.ResampleLikeSectionView(&reference, c.transform, CopyOf(VolumeListOf(series)), 0, 0.0));
        EXPECT_TRUE(boxes.boxes.empty());
        ASSERT_EQ(fused.GetWidth(), reference.GetWidth());
        ASSERT_EQ(fused.GetHeight(), reference.GetHeight());
        ASSERT_NE(fused.GetCachedPixels(), nullptr);
        EXPECT_TRUE(IsAllZero(fused, false));
        EXPECT_FALSE(fused.GetImageItem()->IsCached());
        // Tells the stages apart by the key. When the plane itself is lost, the row axis and the
        // centre are both zero and the left side is true; when the corners are refused, at least
        // one of them is non-zero and it is false.
        EXPECT_EQ(fused.GetImageItem()->GetKey().rowAxis.Length() == 0.0 &&
                      fused.GetImageItem()->GetKey().centre.Length() == 0.0,
                  !c.refusedCorners);
        if (c.refusedCorners) {
            // Corners the geometry refuses leave the section dirty, as a degenerate plane does.
            EXPECT_TRUE(fused.IsDirty());
        } else {
            // A plane folded away shows the empty image: that is the section's image now.
            EXPECT_FALSE(fused.IsDirty());
            ExpectNodeLendsZeroImage(fused);
        }
    }
}

}
}
