// A section through its data provider and the image library's section source: the frame the
// node lends, a provider that reslices like a section view once on the first frame, the pixel
// format of the volume's middle slice, the two coverage masks reaching a sub-fusion stage, and
// the answers for a section without an image.
#include "imagedata/DataProperties.h"
#include "imagedata/FrameData.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/Graph.h"
#include "imagedata/Section.h"
#include "imagedata/StageId.h"
#include "imagedata/SubFusion.h"
#include "mpr/sections/CSectionDataProvider.h"
#include "mpr/sections/SectionOrientation.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/Volume_C.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISectionView.h"
#include "tests/mpr/ResampleChecks.h"
#include "tests/mpr/SectionScene.h"
#include "tests/objectmodel/MappedCorrelation.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace mprtest {
namespace {

using namespace correlationtest;

using ProviderScene = SectionScene;

// A provider that counts the recomputations its clones are asked for.
class CountingProvider final : public mpr::CSectionDataProvider {
public:
    CountingProvider(const mpr::CSectionDataProvider& provider, std::shared_ptr<int> count)
        : mpr::CSectionDataProvider(provider), m_count(std::move(count))
    {
    }
    std::unique_ptr<SectionDataProvider> Clone() const override
    {
        return std::make_unique<CountingProvider>(*this, m_count);
    }
    void ComputePending() override
    {
        ++*m_count;
        mpr::CSectionDataProvider::ComputePending();
    }

private:
    std::shared_ptr<int> m_count;
};

// A fusion image view as the provider sees it: its registration, its fused image and section.
class FusionViewStandIn : public IFusionView {
public:
    const FusionSettings& GetFusionSettings() const override { return settings; }
    utility::intrusive_ptr<odm::Image> GetFusedImage() const override { return image; }
    bool HasCorrelationWithSeriesOf(const utility::intrusive_ptr<odm::Image>&) const override { return false; }
    utility::intrusive_ptr<odm::CorrelationBase_C> GetFusionTransformation() const override { return transform; }
    ISection* GetFusedSection() const override { return section; }

    FusionSettings settings;
    utility::intrusive_ptr<odm::Image> image;
    utility::intrusive_ptr<odm::CorrelationBase_C> transform;
    ISection* section = nullptr;
};

// A fusion section view: a fusion view that is a section view too.
class FusionSectionViewStandIn final : public FusionViewStandIn, public ISectionView {
public:
    zolib::Plane GetSectionPlane() const override { return {}; }
    std::int32_t GetSectionOrientation() const override { return 0; }
    void GetLinePoints(zolib::Point3&, zolib::Point3&) const override {}
    COrthogonaler* GetOrthogonalGroup() const override { return nullptr; }
    void ResetOrientation() override {}
};

// Bytes of a frame row by row against the section's item.
void ExpectFrameIsSection(const ImageData::FrameData& frame, const ImageData::FrameGeometry& shape,
                          const mpr::CSection& section)
{
    ASSERT_TRUE(frame.IsValid());
    EXPECT_EQ(shape.width, static_cast<std::uint32_t>(section.GetWidth()));
    EXPECT_EQ(shape.height, static_cast<std::uint32_t>(section.GetHeight()));
    EXPECT_EQ(shape.bitsAllocated, 16u);
    EXPECT_EQ(shape.highBit, 15);
    EXPECT_EQ(shape.rowStride, static_cast<std::uint32_t>(section.GetCachedStride()));
    EXPECT_EQ(shape.rowStride % 16, 0u);
    EXPECT_GE(shape.rowStride, 2u * shape.width);
    ASSERT_EQ(frame.byteSize, std::uint64_t{shape.rowStride} * shape.height);
    EXPECT_EQ(std::memcmp(frame.pixels, section.GetCachedPixels(), frame.byteSize), 0);
}

void ComputeProviderAxial(mpr::CSection& section, const importtest::SeriesPtr& series)
{
    Bind(section, series);
    section.SetStandardOrientation(mpr::kOrientationAxial);
    section.SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, section.GetVolumeObject()->GetCenter()));
    ASSERT_TRUE(section.Calculate(0, 0.0, nullptr, nullptr));
}

TEST_F(ProviderScene, TheNodeLendsTheComputedSectionsPixels)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection section;
    ComputeProviderAxial(section, series);
    const mpr::CSectionDataProvider provider(&section);
    EXPECT_TRUE(provider.HasPendingUpdate());
    EXPECT_FALSE(provider.IsEmpty());
    EXPECT_EQ(provider.GetBitsAllocated(), 16);
    // The normalized slices' rescale (their stored samples are unsigned).
    EXPECT_EQ(provider.GetRescaleSlope(), section.GetRescaleSlope());
    EXPECT_EQ(provider.GetRescaleIntercept(), section.GetRescaleIntercept());
    EXPECT_EQ(provider.GetCoverageMask(), nullptr);

    utility::intrusive_ptr<ImageData::Section> node(new ImageData::Section(provider));
    EXPECT_EQ(node->GetRescaleIntercept(), section.GetRescaleIntercept());
    ExpectFrameIsSection(node->GetFrame(0), node->geometry, section);
    // A clone carries the pending state of its original; the node's own clone is done.
    const std::unique_ptr<ImageData::SectionDataProvider> clone = provider.Clone();
    EXPECT_TRUE(clone->HasPendingUpdate());
    EXPECT_EQ(clone->GetPixels(), section.GetCachedPixels());
}

TEST_F(ProviderScene, ASectionWithoutAnImageIsEmpty)
{
    mpr::CSection section;
    const mpr::CSectionDataProvider provider(&section);
    EXPECT_TRUE(provider.IsEmpty());
    EXPECT_EQ(provider.GetPixels(), nullptr);
    EXPECT_EQ(provider.GetRowStride(), 0);
    EXPECT_EQ(provider.GetCoverageMask(), nullptr);
    EXPECT_EQ(provider.GetCoverageMaskStride(), 0);
    EXPECT_EQ(provider.GetPhotometric(), 1);
    utility::intrusive_ptr<ImageData::Section> node(new ImageData::Section(provider));
    EXPECT_FALSE(node->GetFrame(0).IsValid());
    EXPECT_EQ(node->geometry.width, 0u);
}

// A clean section can hold no item: the rectangle form lets its item go before it refuses a
// size. Nothing is there to copy.
TEST_F(ProviderScene, ACleanSectionWithoutItsItemIsEmpty)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection section;
    ComputeProviderAxial(section, series);
    const zolib::Point3 centre = section.GetVolumeObject()->GetCenter();
    ASSERT_FALSE(section.CalculateInRectangle(0, 10, centre, centre, centre, 0.0, 0.0, 0, 0.0));
    ASSERT_FALSE(section.IsDirty());
    ASSERT_EQ(section.GetImageItem(), nullptr);
    ASSERT_GT(section.GetWidth(), 0);
    const mpr::CSectionDataProvider provider(&section);
    EXPECT_TRUE(provider.IsEmpty());
    EXPECT_EQ(provider.GetPixels(), nullptr);
    utility::intrusive_ptr<ImageData::Section> node(new ImageData::Section(provider));
    EXPECT_EQ(node->geometry.width, 0u);
    EXPECT_FALSE(node->GetFrame(0).IsValid());
}

TEST_F(ProviderScene, TheNodeCopiesOnlyAComputedSection)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection section;
    ComputeProviderAxial(section, series);
    // Moved, the section is dirty: its old image is not what it shows.
    section.SetPlane(section.GetPlane());
    const mpr::CSectionDataProvider provider(&section);
    EXPECT_TRUE(provider.IsEmpty());
    utility::intrusive_ptr<ImageData::Section> node(new ImageData::Section(provider));
    EXPECT_EQ(node->geometry.width, 0u);
    EXPECT_FALSE(node->GetFrame(0).IsValid());
}

// MONOCHROME1 slices answer the pixel format 0, MONOCHROME2 ones 1: the format is the slices',
// not a constant. Written at test time from CT5N with only the photometric interpretation changed.
TEST_F(ProviderScene, ThePixelFormatIsTheMiddleSlicesAndOneWithoutAVoxelVolume)
{
    std::vector<std::string> uids;
    std::string studyUid;
    for (const std::string& name : kCT5NFiles) {
        DcmFileFormat file;
        ASSERT_TRUE(file.loadFile((kCT5NFolder + name).c_str()).good()) << name;
        file.getDataset()->putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME1");
        const std::string path = raw.File("mono1-" + name + ".dcm");
        ASSERT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good()) << path;
        const auto object = Store(path);
        ASSERT_TRUE(object) << path;
        uids.push_back(object->GetSOPInstanceUID());
        studyUid = object->GetStudyInstanceUID();
    }
    const auto inverted = LoadOnlySeries(studyUid, uids);
    ASSERT_TRUE(inverted);
    mpr::CSection section;
    Bind(section, inverted);
    ASSERT_GT(section.GetSliceCount(), 0);
    EXPECT_EQ(mpr::CSectionDataProvider(&section).GetPhotometric(), 0);

    const auto ct = ImportCtVolume();
    ASSERT_TRUE(ct);
    mpr::CSection plain;
    Bind(plain, ct);
    EXPECT_EQ(mpr::CSectionDataProvider(&plain).GetPhotometric(), 1);

    // Bound without building, the section has no voxel volume yet.
    mpr::CSection unbuilt;
    unbuilt.SetImageList(inverted->GetGeometricImageList(), false);
    EXPECT_EQ(unbuilt.GetSliceCount(), 0);
    EXPECT_EQ(mpr::CSectionDataProvider(&unbuilt).GetPhotometric(), 1);
}

TEST_F(ProviderScene, AProviderForASectionViewReslicesOnceOnTheFirstFrame)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection reference;
    ComputeProviderAxial(reference, series);
    // A second section over a copy of the list: its items are its own.
    const auto images = series->GetGeometricImageList();
    mpr::CSection fused;
    fused.SetImageList(CopyOf(images), true);

    // The view's image is another series' of another size: kept, it would be resliced like.
    const auto ct5n = ImportCT5N();
    ASSERT_TRUE(ct5n);
    const utility::intrusive_ptr<odm::Image> viewImage = VolumeListOf(ct5n)->GetMiddle();
    ASSERT_TRUE(viewImage);
    ASSERT_NE(viewImage->GetColumns(), reference.GetWidth());
    const std::int32_t imageUses = viewImage->use_count();

    auto count = std::make_shared<int>(0);
    const CountingProvider provider(
        mpr::CSectionDataProvider(&fused, &reference, viewImage, IdentityCorrelation(), 0, 0.0), count);
    EXPECT_EQ(viewImage->use_count(), imageUses);
    EXPECT_TRUE(provider.HasPendingUpdate());
    utility::intrusive_ptr<ImageData::Section> node(new ImageData::Section(provider));
    EXPECT_EQ(*count, 0);
    EXPECT_EQ(node->geometry.width, 0u); // nothing computed yet

    const ImageData::FrameData first = node->GetFrame(0);
    EXPECT_EQ(*count, 1);
    ASSERT_FALSE(fused.IsDirty());
    EXPECT_EQ(fused.GetWidth(), reference.GetWidth());
    EXPECT_EQ(fused.GetHeight(), reference.GetHeight());
    ExpectFrameIsSection(first, node->geometry, fused);
    // Through the identity the samples are the reference's.
    EXPECT_EQ(std::memcmp(fused.GetCachedPixels(), reference.GetCachedPixels(),
                          static_cast<std::size_t>(reference.GetCachedStride()) * reference.GetHeight()),
              0);

    const ImageData::FrameData later = node->GetFrame(0);
    EXPECT_EQ(*count, 1);
    EXPECT_EQ(later.pixels, first.pixels);
    // The provider the view keeps is still pending: a new node recomputes again.
    EXPECT_TRUE(provider.HasPendingUpdate());
}

TEST_F(ProviderScene, AFusionViewGivesItsRegistrationAndItsFusedImageOrSection)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection reference;
    ComputeProviderAxial(reference, series);
    mpr::CSection fused;
    fused.SetImageList(series->GetGeometricImageList(), true);

    // A section view's image is not the reference: CT5N's, of another size, shows whether the
    // provider took it.
    const auto ct5n = ImportCT5N();
    ASSERT_TRUE(ct5n);
    FusionSectionViewStandIn sectionView;
    sectionView.transform = IdentityCorrelation();
    sectionView.section = &reference;
    sectionView.image = VolumeListOf(ct5n)->GetMiddle();
    ASSERT_TRUE(sectionView.image);
    ASSERT_NE(sectionView.image->GetColumns(), reference.GetWidth());
    const std::int32_t imageUses = sectionView.image->use_count();
    mpr::CSectionDataProvider fromSectionView(&fused, &sectionView, 0, 0.0);
    EXPECT_EQ(sectionView.image->use_count(), imageUses);
    EXPECT_TRUE(fromSectionView.HasPendingUpdate());
    fromSectionView.ComputePending();
    EXPECT_FALSE(fromSectionView.HasPendingUpdate());
    EXPECT_FALSE(fused.IsDirty());
    EXPECT_EQ(fused.GetWidth(), reference.GetWidth());
    EXPECT_EQ(fused.GetPlaneGeometry().GetPlane(), reference.GetPlaneGeometry().GetPlane());

    // A fusion image view: the fused image's columns and rows.
    FusionViewStandIn imageView;
    imageView.transform = sectionView.transform;
    imageView.image = series->GetGeometricImageList()->GetMiddle();
    mpr::CSection another;
    another.SetImageList(series->GetGeometricImageList(), true);
    mpr::CSectionDataProvider fromImageView(&another, &imageView, 0, 0.0);
    fromImageView.ComputePending();
    EXPECT_FALSE(fromImageView.HasPendingUpdate());
    EXPECT_EQ(another.GetWidth(), imageView.image->GetColumns());
    EXPECT_EQ(another.GetHeight(), imageView.image->GetRows());

    // A fusion section view whose hidden section view has no section yet: nothing to reslice
    // like, and its image is not what it shows.
    FusionSectionViewStandIn withoutSection;
    withoutSection.transform = sectionView.transform;
    withoutSection.image = VolumeListOf(ct5n)->GetMiddle();
    mpr::CSection untouched;
    untouched.SetImageList(series->GetGeometricImageList(), true);
    const std::int32_t uses = withoutSection.image->use_count();
    mpr::CSectionDataProvider fromEmptyView(&untouched, &withoutSection, 0, 0.0);
    EXPECT_EQ(withoutSection.image->use_count(), uses);
    fromEmptyView.ComputePending();
    EXPECT_FALSE(fromEmptyView.HasPendingUpdate());
    EXPECT_TRUE(untouched.IsDirty());
    EXPECT_EQ(untouched.GetCachedPixels(), nullptr);
    EXPECT_NE(untouched.GetWidth(), withoutSection.image->GetColumns());

    // Without a view: a plain provider, whose recomputation changes nothing.
    mpr::CSection plain;
    ComputeProviderAxial(plain, series);
    const std::uint8_t* pixels = plain.GetCachedPixels();
    mpr::CSectionDataProvider withoutView(&plain, static_cast<const IFusionView*>(nullptr), 0, 0.0);
    withoutView.ComputePending();
    EXPECT_FALSE(withoutView.HasPendingUpdate());
    EXPECT_EQ(plain.GetCachedPixels(), pixels);
}

// Two sections resliced like one reference section, the second through a shift of 20 mm along
// x, so that a strip of it lies outside its volume: there its mask is 0 and the sub-fusion stage
// shows the middle grey whatever the samples; where both masks are 1, the halved difference.
TEST_F(ProviderScene, TheCoverageMasksReachTheSubFusionStage)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection reference;
    ComputeProviderAxial(reference, series);
    const auto images = series->GetGeometricImageList();

    mpr::CSection own;
    own.SetSecondaryOutput(1);
    own.SetImageList(CopyOf(images), true);
    mpr::CSection second;
    second.SetSecondaryOutput(1);
    second.SetImageList(CopyOf(images), true);
    const mpr::CSectionDataProvider ownProvider(
        &own, &reference, nullptr, IdentityCorrelation(), 0, 0.0);
    const mpr::CSectionDataProvider secondProvider(
        &second, &reference, nullptr,
        ShiftCorrelation({20.0, 0.0, 0.0}), 0, 0.0);

    utility::intrusive_ptr<ImageData::Section> ownSource(new ImageData::Section(ownProvider));
    utility::intrusive_ptr<ImageData::Section> secondSource(new ImageData::Section(secondProvider));
    utility::intrusive_ptr<ImageData::Graph> secondGraph(new ImageData::Graph);
    secondGraph->AppendStage(std::make_unique<ImageData::FrameSelector>(secondGraph.get(), secondSource));
    ASSERT_TRUE(secondGraph->GetOutputFrame().IsValid());

    utility::intrusive_ptr<ImageData::Graph> graph(new ImageData::Graph);
    auto selector = std::make_unique<ImageData::FrameSelector>(graph.get(), ownSource);
    ImageData::DataProperties record(selector.get());
    graph->AppendStage(std::move(selector));
    record.SetSubFusionSource(secondGraph->GetOutput());
    auto stage = std::make_unique<ImageData::SubFusion>(graph.get(), record);
    ImageData::SubFusion* subFusion = stage.get();
    graph->AppendStage(std::move(stage));
    ASSERT_TRUE(ownSource->GetFrame(0).IsValid());
    ASSERT_NE(own.GetMaskPixels(), nullptr);
    ASSERT_NE(second.GetMaskPixels(), nullptr);
    EXPECT_EQ(ownSource->GetCoverageMask(), own.GetMaskPixels());
    EXPECT_EQ(secondSource->GetCoverageMaskStride(), second.GetMaskStride());

    ImageData::FrameData fused;
    subFusion->GetFrame(fused);
    ASSERT_TRUE(fused.IsValid());
    const auto maskAt = [](const mpr::CSection& section, int x, int y) {
        return section.GetMaskPixels()[static_cast<std::size_t>(y) * section.GetMaskStride() + x];
    };
    const auto fusedAt = [&](int x, int y) {
        std::uint16_t value = 0;
        std::memcpy(&value,
                    static_cast<const std::uint8_t*>(fused.pixels) +
                        static_cast<std::size_t>(y) * subFusion->geometry.rowStride + 2 * x,
                    sizeof value);
        return std::int64_t{value};
    };
    int covered = 0;
    int uncovered = 0;
    const int y = own.GetHeight() / 2;
    for (int x = 0; x < own.GetWidth(); ++x) {
        if (maskAt(own, x, y) == 0)
            continue;
        const std::int64_t a = StoredAt(own, x, y);
        const std::int64_t b = StoredAt(second, x, y);
        if (maskAt(second, x, y) == 0) {
            ++uncovered;
            // Without the mask this would be the difference to the fill value.
            EXPECT_NE(a, b) << x;
            EXPECT_EQ(fusedAt(x, y), 32767) << x;
        } else if (a != b) {
            ++covered;
            EXPECT_EQ(fusedAt(x, y), 32767 + ((b - a) >> 1)) << x;
        }
    }
    // The strip is 20 mm of 0.66 mm pixels wide; the rest differs by the shift.
    EXPECT_GT(uncovered, 20);
    EXPECT_GT(covered, 20);
}

}
}
