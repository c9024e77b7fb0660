// A section view's window/level over real volumes: whether the asked defaults are in place, the
// reset to the middle slice's first preset, and the value ranges of an 8-bit section. The 8-bit
// volume is written at test time with DCMTK from CT_small's pixels, without a window of its own.
#include "imagedata/Graph.h"
#include "imagedata/StageId.h"
#include "imagedata/SubFusion.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/ViewSettings.h"
#include "mpr/sections/CSection.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/Slice_C.h"
#include "objectmodel/Volume_C.h"
#include "settings/ModalitySettings.h"
#include "settings/SettingsCache.h"
#include "tests/HeadlessScreen.h"
#include "tests/mpr/ResampleChecks.h"
#include "tests/mpr/SectionScene.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/SettingsMark.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mprtest {
namespace {

using Preset = ImageData::WindowLevelPreset;

// A segment whose view settings for every view are the test's.
class SettingsSegment final : public CSegment_MPR {
public:
    // Hands out `carried` whichever view asks and whatever the flag says, so a case decides what
    // the segment's settings hold simply by filling that field beforehand.
    void GetViewSettingsOfView(ImageData::ViewSettings& settings, const ISegmentView*, bool) const override
    {
        settings = carried;
    }
    // Left as default-constructed, it stands for a segment whose settings bring neither a window
    // nor an inversion of their own.
    ImageData::ViewSettings carried;
};

// A fusion view that fuses a second series through the registration of its settings.
class FusingView final : public IFusionView {
public:
    const FusionSettings& GetFusionSettings() const override { return settings; }
    // Taken from `settings` rather than kept apart, so the series pair and its registration change
    // together when a test calls SetSeriesPair.
    utility::intrusive_ptr<odm::CorrelationBase_C> GetFusionTransformation() const override
    {
        return settings.GetFusedCorrelation();
    }
    // There is no fused image to offer and no correlation by image, so whatever works with this
    // view has to go by the settings' series pair and registration.
    utility::intrusive_ptr<odm::Image> GetFusedImage() const override { return nullptr; }
    bool HasCorrelationWithSeriesOf(const utility::intrusive_ptr<odm::Image>&) const override { return false; }
    FusionSettings settings;
};

// Opens the protected parts of the section view that the tests steer or read: its middle slice,
// its value ranges, the release of its graph and its second section. It is built without a pane or
// window; tests that need a window call CreateEx themselves.
class WindowLevelView : public CSectionView {
public:
    using CSectionView::GetMiddleSlice;
    using CSectionView::GetValueRange;
    WindowLevelView() : CSectionView(nullptr, 0, nullptr) {}
    // The graph built anew from its own record with a sub-fusion stage whose second chain ends
    // at `second`'s output, both ranges kept as they are: the stage shows the halved difference
    // of the two sections around the middle of the 16-bit range.
    // The view's source: the images resliced like its section, with their validity mask.
    void UseResampledSource(const utility::intrusive_ptr<odm::ImageList_C>& images)
    {
        // The secondary output is asked for before the source is set, so that the reslicing fills
        // a mask beside the pixels; the sub-fusion test asserts that GetMaskPixels is not null
        // once the graph is made.
        m_otherImagesSection.SetSecondaryOutput(1);
        SetSectionSource(images, 0, -1.0);
    }
    const mpr::CSection& GetResampledSection() const { return m_otherImagesSection; }
    using CSectionView::ReleaseGraph;
    // Replaces the view's graph by one that has the sub-fusion stage. The view must already have a
    // graph, since its state is the starting record, and `second` must outlive the new graph,
    // which reads its output. Graph pointers fetched from this view earlier must be fetched again
    // afterwards.
    void UseSubFusion(ImageData::Graph& second, std::int32_t low, std::int32_t high)
    {
        ImageData::DataProperties properties;
        // The state of the present graph is saved first, so that the new one differs from it just
        // by the stage enabled below.
        m_graph->SaveState(properties);
        properties.EnableStage(ImageData::kSubFusionStage);
        properties.SetSubFusionSource(second.GetOutput());
        // Main and second chain get the same four numbers, input range equal to output range.
        // Equal samples in both sections therefore have a difference of zero, which the stage
        // shows at the middle of the 16-bit range.
        properties.SetSubFusionMain({low, high, low, high});
        properties.SetSubFusionSecond({low, high, low, high});
        m_graphReference = utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph(properties, m_dataSource));
        // m_graph has to follow the reference at once: the assignment above gave up this view's
        // hold on the former graph.
        m_graph = m_graphReference.get();
    }
};

// --- The defaults in place -------------------------------------------------------------------------

TEST(SectionViewDefaults, TheAskedDefaultsAreInPlaceThroughTheViewsMarksOrTheSegmentsSettings)
{
    // The marks are bits, so a case can ask for several defaults by joining them with |.
    constexpr std::uint32_t kWindowLevel = MarkBits(SettingsMark::WindowLevel);
    constexpr std::uint32_t kInvert = MarkBits(SettingsMark::Invert);
    constexpr std::uint32_t kAll = MarkBits(SettingsMark::ResetAll);
    constexpr std::uint32_t kProcessing = MarkBits(SettingsMark::Processing);
    // What the view itself has been marked with, as opposed to what its segment's settings carry;
    // a case combines the two sources freely.
    enum Marks { None, WindowLevelSet, InvertSet, AllReset };
    // One row: the defaults asked for, the mark set on the view, what the segment's settings
    // carry, and whether the view should then report the asked defaults as in place.
    struct Case {
        const char* name;
        std::uint32_t asked;
        Marks marks;
        bool carriesWindow;
        bool carriesInversion;
        bool applied;
    };
    // Each asked default may be met by the view's mark or by the settings, and the two may share
    // the work: window from the view and inversion from the settings satisfy a request for both.
    // One default does not stand in for the other. Asking for the reset as a whole needs both
    // window and inversion, so the row with just the window in the settings expects false.
    // Processing is not looked for, so asking for it alone gives true.
    const Case cases[] = {
        {"nothing asked", 0, None, false, false, true},
        {"only processing asked", kProcessing, None, false, false, true},
        {"window/level asked, nowhere", kWindowLevel, None, false, false, false},
        {"window/level asked, the view's own", kWindowLevel, WindowLevelSet, false, false, true},
        {"window/level asked, in the settings", kWindowLevel, None, true, false, true},
        {"window/level asked, only an inversion in place", kWindowLevel, InvertSet, false, true, false},
        {"inversion asked, nowhere", kInvert, None, true, false, false},
        {"inversion asked, the view's own", kInvert, InvertSet, false, false, true},
        {"inversion asked, in the settings", kInvert, None, false, true, true},
        {"both asked, only the window", kWindowLevel | kInvert, WindowLevelSet, false, false, false},
        {"both asked, window the view's, inversion the settings'", kWindowLevel | kInvert, WindowLevelSet, false, true,
         true},
        {"all asked, only the window in the settings", kAll, None, true, false, false},
        {"all asked, both in the settings", kAll, None, true, true, true},
        {"the view reset as a whole stands for everything", kAll | kWindowLevel | kInvert, AllReset, false, false,
         true},
    };
    // Segment, pane and view are made anew for each row, so that no mark or carried setting leaks
    // into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsSegment segment;
        // A complete preset of the user kind, width 400 around centre 40; without it the settings
        // keep the preset they were constructed with, which must not count as a window in place.
        if (c.carriesWindow) {
            Preset carried;
            carried.width = 400;
            carried.centre = 40;
            carried.shape = Preset::kShapeLinear;
            carried.kind = Preset::kKindUser;
            segment.carried.SetWindowLevelPreset(carried);
        }
        if (c.carriesInversion)
            segment.carried.SetInverted(true);
        // The view finds the settings by way of its pane and the pane's segment, so both links are
        // made before the question is asked.
        CMultipleViewPane pane{0, 0};
        pane.SetSegment(&segment);
        WindowLevelView view;
        view.SetPane(&pane);
        // The marks a user's change leaves: the view keeps them.
        if (c.marks == WindowLevelSet)
            view.SetWindowLevelMark(true);
        if (c.marks == InvertSet)
            view.SetInvertMark(true);
        if (c.marks == AllReset)
            view.SetAllMark(true);
        // The view has neither a window nor a graph here: the answer rests on marks and settings
        // alone.
        EXPECT_EQ(view.HasDefaultsApplied(c.asked), c.applied);
        // The links are undone from the view outwards while all three objects still exist, so that
        // no destructor meets a pane or segment that is already gone.
        view.SetPane(nullptr);
        pane.SetSegment(nullptr);
    }
}

TEST(SectionViewDefaults, OnlyWindowLevelInversionAndTheResetAreMarked)
{
    // The marks the defaults in place read are kept; the others stay the view base's, which
    // keeps them for image views only, so that every reader of a view's marks sees none there.
    struct Case {
        const char* name;
        SettingsMark mark;
        bool kept;
    };
    // The first three rows are the marks that HasDefaultsApplied depends on in the test above; the
    // other four must leave no trace.
    const Case cases[] = {
        {"window/level", SettingsMark::WindowLevel, true},
        {"inversion", SettingsMark::Invert, true},
        {"the reset as a whole", SettingsMark::ResetAll, true},
        {"zoom", SettingsMark::Zoom, false},
        {"pan", SettingsMark::Pan, false},
        {"fused window/level", SettingsMark::Fusion, false},
        {"processing", SettingsMark::Processing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh view per row, since kept marks would otherwise add up and spoil the exact
        // comparison below.
        WindowLevelView view;
        view.MarkModified(MarkBits(c.mark));
        // The whole set of marks is compared, not one bit: a kept mark must come back alone, and
        // one that is not kept must leave 0.
        EXPECT_EQ(view.GetModifiedMarks(), c.kept ? MarkBits(c.mark) : 0u);
    }
}

// --- Over real volumes -----------------------------------------------------------------------------

class SectionViewWindowLevel : public SectionScene {
protected:
    void SetUp() override
    {
        // Fixed budgets make the tests independent of the machine's memory. Each is 256 × 2^20 =
        // 268435456, shifted as a 64-bit number.
        ImageData::SetMemoryBudgets(std::uint64_t{256} << 20, std::uint64_t{256} << 20, std::uint64_t{256} << 20);
        // The headless display has to be in place before a view creates its window. If it is
        // missing, the failed assertion keeps the test body from running.
        screen = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(screen);
    }
    void TearDown() override
    {
        // The view and its window go while the display they were made on is still in use; the
        // standard display is put back after that.
        view.reset();
        qvtest::UseStandardHeadlessDisplay();
    }

    // A view of 300 x 300 pixels over the series, its section axial through the centre and its
    // graph made.
    WindowLevelView& Show(const importtest::SeriesPtr& series)
    {
        // The fixture owns the view, so the reference returned is good until the next Show or
        // view.reset(). Checks in this method are EXPECTs because ASSERT cannot be used in a
        // function that returns a value.
        view = std::make_unique<WindowLevelView>();
        EXPECT_TRUE(
            view->CreateEx(0, nullptr, L"section view", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
        // The series is bound first: the volume object asked for its centre just below comes from
        // that binding.
        Bind(view->GetSectionObject(), series);
        zolib::Point3 centre;
        if (odm::Volume_C* volume = view->GetSectionObject().GetVolumeObject();
            volume != nullptr && volume->HasBounds())
            centre = volume->GetCenter();
        // The normal along z makes the section axial. If there was no volume with bounds, the
        // plane goes through the default point instead.
        view->SetPlane(zolib::Plane(centre, zolib::Point3{0, 0, 1}), true);
        // GetGraph(true) makes the graph; the tests then fetch the same one with GetGraph(false),
        // which does not make one when there is none.
        EXPECT_NE(view->GetGraph(true), nullptr);
        return *view;
    }

    // Eight slices of 8-bit samples, the high bytes of CT_small's pixels shifted by a column per
    // slice, 1.25 mm apart, without a window of their own, with the rescale given; their one
    // series, or null.
    importtest::SeriesPtr ImportEightBitVolume(const char* slope = "1", const char* intercept = "0")
    {
        // Loaded once and left unchanged. `original` below points into this dataset, so `source`
        // must live until the last slice has been written.
        DcmFileFormat source;
        if (source.loadFile(kCtSmall.c_str()).bad())
            return nullptr;
        const Uint16* original = nullptr;
        unsigned long count = 0;
        // The loops below read kCtSize × kCtSize samples, so a file of another size is refused
        // here rather than read past its end.
        if (source.getDataset()->findAndGetUint16Array(DCM_PixelData, original, &count).bad() ||
            count != static_cast<unsigned long>(kCtSize) * kCtSize)
            return nullptr;
        // Common stem of the identifiers: 1 is appended for the study, 2 for the series and 3.k
        // for the slices. All eight files share study and series, which is what makes them one
        // volume.
        const std::string root = "1.2.826.0.1.3680043.9.7433.52.";
        std::vector<std::string> uids;
        for (int k = 0; k < 8; ++k) {
            // Each slice starts as a copy of the source, so the elements removed or replaced below
            // do not touch the pixels that `original` points to.
            DcmFileFormat file(source);
            DcmDataset& data = *file.getDataset();
            std::vector<Uint8> pixels(count);
            // Shifting right by four drops the low four bits: a sample of 1000 becomes 62, and
            // 4095 becomes 255. The result is stored k columns further right, wrapping at the
            // edge, so slice 3 puts column 0 into column 3 and the last column into column 2.
            // Neighbouring slices thus differ although they come from one image.
            for (int row = 0; row < kCtSize; ++row)
                for (int column = 0; column < kCtSize; ++column)
                    pixels[static_cast<std::size_t>(row) * kCtSize + (column + k) % kCtSize] =
                        static_cast<Uint8>(original[static_cast<std::size_t>(row) * kCtSize + column] >> 4);
            const std::string sopUid = root + "3." + std::to_string(k + 1);
            char position[64];
            // The doubled backslashes write single ones, DICOM's separator between values. Only z
            // changes from slice to slice: with a gap of 1.25, slice 3 lies at z 3.750000.
            std::snprintf(position, sizeof position, "0\\0\\%.6f", k * kCtSliceGap);
            // Without the window elements a slice has to make its first preset itself, the case
            // AResetTakesTheMiddleSlicesFirstPreset relies on.
            data.findAndDeleteElement(DCM_WindowCenter);
            data.findAndDeleteElement(DCM_WindowWidth);
            data.findAndDeleteElement(DCM_PixelData);
            data.putAndInsertString(DCM_StudyInstanceUID, (root + "1").c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, (root + "2").c_str());
            data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str());
            // The file's meta header repeats the instance identifier of the dataset, and the two
            // must agree in a DICOM file.
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sopUid.c_str());
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(k + 1).c_str());
            data.putAndInsertString(DCM_ImagePositionPatient, position);
            data.putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
            data.putAndInsertString(DCM_SliceThickness, "1.25");
            // These four describe unsigned samples of one byte, 0 to 255. The high bit is the
            // stored bits less one, and they must match the byte array inserted below.
            data.putAndInsertUint16(DCM_BitsAllocated, 8);
            data.putAndInsertUint16(DCM_BitsStored, 8);
            data.putAndInsertUint16(DCM_HighBit, 7);
            data.putAndInsertUint16(DCM_PixelRepresentation, 0);
            // The rescale gives the real value as slope × stored + intercept: with "2" and "-10",
            // a stored 100 reads as 190. The defaults "1" and "0" leave stored and real values the
            // same.
            data.putAndInsertString(DCM_RescaleIntercept, intercept);
            data.putAndInsertString(DCM_RescaleSlope, slope);
            data.putAndInsertUint8Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
            const std::string path = raw.File("eight-" + std::to_string(k) + ".dcm");
            if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
                return nullptr;
            // The written file goes through the scene's store, and one failure abandons the whole
            // volume, so a caller gets a complete series or null.
            const auto object = Store(path);
            if (!object)
                return nullptr;
            // The identifiers are taken from the stored objects, in slice order, and name the
            // instances that the series is loaded from.
            uids.push_back(object->GetSOPInstanceUID());
        }
        return LoadOnlySeries(root + "1", uids);
    }

    std::shared_ptr<platform::DisplayHeadless> screen;
    // Kept in the fixture rather than in the test body, so that TearDown destroys it before
    // changing the display even when an assertion ends a test early.
    std::unique_ptr<WindowLevelView> view;
};

TEST_F(SectionViewWindowLevel, UnderASubFusionTheWindowsLieAroundTheRealZero)
{
    const importtest::SeriesPtr series = ImportCtVolume();
    ASSERT_TRUE(series);
    // Two views over the same volume, the second 5 mm higher, each showing the volume resliced
    // like its section with the mask of where the volume lies.
    const auto images = VolumeListOf(series);
    // A local of the test, hence gone before TearDown runs; this is why the shown view, which
    // reads from it, is reset at the end of the body.
    WindowLevelView second;
    view = std::make_unique<WindowLevelView>();
    WindowLevelView& shown = *view;
    // Both views go through the same steps, so that their sections differ in height alone and can
    // be subtracted sample by sample.
    for (WindowLevelView* made : {&shown, &second}) {
        ASSERT_TRUE(
            made->CreateEx(0, nullptr, L"section view", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
        Bind(made->GetSectionObject(), series);
        const zolib::Point3 centre = made->GetSectionObject().GetVolumeObject()->GetCenter();
        const double lift = made == &second ? 5.0 : 0.0;
        made->SetPlane(zolib::Plane(centre + zolib::Point3{0, 0, lift}, zolib::Point3{0, 0, 1}), true);
        // Each view gets its own copy of the list, and gets it before its graph is made, so that
        // the graph is built over the resliced images.
        made->UseResampledSource(CopyOf(images));
        ImageData::Graph* madeGraph = made->GetGraph(true);
        ASSERT_NE(madeGraph, nullptr);
        ASSERT_TRUE(madeGraph->GetOutputFrame().IsValid());
        ASSERT_NE(made->GetResampledSection().GetMaskPixels(), nullptr);
    }
    ImageData::Graph* secondGraph = second.GetGraph(false);
    const mpr::CSection& section = shown.GetSectionObject();
    // The extremes of the stored values serve as the range for both chains, so the same stored
    // value maps to the same level in either.
    const auto low = static_cast<std::int32_t>(section.GetMinStoredValue());
    const auto high = static_cast<std::int32_t>(section.GetMaxStoredValue());
    shown.UseSubFusion(*secondGraph, low, high);
    // Fetched after UseSubFusion, because that call replaced the graph the loop had checked.
    ImageData::Graph* graph = shown.GetGraph(false);
    ASSERT_NE(graph->GetStage(ImageData::kSubFusionStage), nullptr);
    ASSERT_TRUE(graph->GetOutputFrame().IsValid());
    // The zero level reads as the real 0.
    ASSERT_DOUBLE_EQ(shown.FromDisplayCentre(0.0), 32767.0);

    // A reset takes the stage's proposal unchanged.
    const Preset proposal = graph->GetSubFusionPreset();
    // Without a proposal from the stage the comparison after the reset would show nothing.
    ASSERT_NE(proposal.kind, Preset::kKindNone);
    shown.ResetWindowLevel();
    // Index -1 reads the window the graph is showing now, not one of a numbered list.
    EXPECT_DOUBLE_EQ(graph->GetWindowLevelPreset(-1).centre, proposal.centre);
    EXPECT_DOUBLE_EQ(graph->GetWindowLevelPreset(-1).width, proposal.width);

    // The window of the whole image: centred on the real 0, as wide as the farther extreme of the
    // differences on either side, twice.
    const ImageData::FrameData differences = graph->GetSourceSideFrame();
    const ImageData::Processing* stage = graph->GetStage(ImageData::kSubFusionStage);
    ASSERT_TRUE(differences.IsValid());
    // Both start at the opposite end of the 16-bit range, so the first sample read replaces them.
    std::uint32_t lowest = 0xFFFF;
    std::uint32_t highest = 0;
    for (std::uint32_t y = 0; y < stage->geometry.height; ++y)
        for (std::uint32_t x = 0; x < stage->geometry.width; ++x) {
            // Rows are stepped by the stride, which may exceed twice the width, and the two bytes
            // of a sample are copied out, so the address need not be aligned for a 16-bit read.
            std::uint16_t value = 0;
            std::memcpy(&value,
                        static_cast<const std::uint8_t*>(differences.pixels) + y * stage->geometry.rowStride + 2 * x,
                        sizeof value);
            lowest = std::min<std::uint32_t>(lowest, value);
            highest = std::max<std::uint32_t>(highest, value);
        }
    // The expected width is a real test just when there are differences on both sides of zero and
    // one side reaches farther. With equal reaches, taking the wrong side would give the same
    // width.
    ASSERT_LT(lowest, 32767u);
    ASSERT_GT(highest, 32767u);
    ASSERT_NE(highest - 32767, 32767 - lowest) << "the differences are not lopsided";
    // The rectangle covers the whole 300 x 300 window, so the samples scanned above are those the
    // window is computed from.
    shown.ApplyWindowLevelFromRect(RECT{0, 0, 300, 300}, nullptr);
    const Preset applied = graph->GetWindowLevelPreset(-1);
    EXPECT_DOUBLE_EQ(applied.centre, 0.0);
    // With a lowest level of 30767 and a highest of 33767 the reaches are 2000 and 1000, so the
    // width would be 2 × 2000 = 4000 and the centre would stay at 0.
    EXPECT_DOUBLE_EQ(applied.width, 2.0 * std::max(highest - 32767.0, 32767.0 - lowest));
    // The shown view's stage reads the second view's chain: it goes first.
    view.reset();
}

TEST_F(SectionViewWindowLevel, AResetTakesTheMiddleSlicesFirstPreset)
{
    // The 8-bit slices carry no window: their first preset is the one the slice makes itself.
    for (const bool eightBit : {false, true}) {
        SCOPED_TRACE(eightBit ? "8-bit slices" : "the CT volume");
        const importtest::SeriesPtr series = eightBit ? ImportEightBitVolume() : ImportCtVolume();
        ASSERT_TRUE(series);
        WindowLevelView& shown = Show(series);
        ImageData::Graph* graph = shown.GetGraph(false);
        ASSERT_NE(graph, nullptr);
        auto* middle = dynamic_cast<Slice_C*>(shown.GetMiddleSlice().get());
        ASSERT_NE(middle, nullptr);
        Preset first;
        // Preset 0 of the middle slice is the expected outcome, read from the slice itself rather
        // than written down as numbers.
        ASSERT_TRUE(middle->GetWindowLevelPreset(0, first));
        ASSERT_NE(first.kind, Preset::kKindNone);

        // Starts from the present preset and moves centre and width away from the slice's first
        // one, as a user's change would; the reset has to bring back both.
        Preset moved = graph->GetWindowLevelPreset(-1);
        moved.centre = first.centre + 50;
        moved.width = first.width / 3;
        moved.kind = Preset::kKindUser;
        graph->SetWindowLevelPreset(moved, &shown);
        // Makes sure the change arrived: otherwise the reset would pass without having done
        // anything.
        ASSERT_NE(graph->GetWindowLevelPreset(-1).centre, first.centre);
        shown.ResetWindowLevel();
        EXPECT_DOUBLE_EQ(graph->GetWindowLevelPreset(-1).centre, first.centre);
        EXPECT_DOUBLE_EQ(graph->GetWindowLevelPreset(-1).width, first.width);
        // The view lets go of the series before the studies are removed, and the next pass then
        // loads its own volume into an empty set of open studies.
        view.reset();
        OpenStudies().RemoveAllStudies();
    }
}

TEST_F(SectionViewWindowLevel, EightBitSectionsRangeAroundTheMiddleOfTheirSamples)
{
    const importtest::SeriesPtr eightBit = ImportEightBitVolume();
    ASSERT_TRUE(eightBit);
    WindowLevelView& shown = Show(eightBit);
    // The middle used below, 127, is that of one-byte samples, so the section must really be an
    // 8-bit one.
    ASSERT_EQ(shown.GetSectionObject().GetBytesPerSample(), 1);
    // ((5 - 180) >> 1) + 127 and ((150 - 20) >> 1) + 127; -175 >> 1 is -88.
    shown.GetValueRange(0) = {10, 200};
    // The two ranges are subtracted crosswise: the lowest difference is the low end of this range
    // less the high end of the next, the highest is 150 less 20. The 10 and 200 put into range 0
    // do not enter the result.
    shown.SetValueRange3(5, 150);
    shown.SetValueRange4(20, 180);
    // The halving is a shift that rounds down: -88 + 127 = 39, where a division truncating towards
    // zero would give 40.
    EXPECT_EQ(shown.GetScannedMinValue(), 39);
    EXPECT_EQ(shown.GetScannedMaxValue(), 192);
}

// --- Sources of other series -----------------------------------------------------------------------

TEST_F(SectionViewWindowLevel, AFusionSourceReslicesTheFusedSeriesInTheViewsPlane)
{
    const importtest::SeriesPtr ct = ImportCtVolume();
    const importtest::SeriesPtr eightBit = ImportEightBitVolume();
    ASSERT_TRUE(ct);
    ASSERT_TRUE(eightBit);
    WindowLevelView& shown = Show(ct);
    const mpr::CSection& own = shown.GetSectionObject();
    ASSERT_EQ(own.GetBytesPerSample(), 2);
    // A copy, to compare with the section's plane after the source has changed.
    const zolib::Plane plane = own.GetPlane();
    // The graph made by Show is over the view's own section; it is released so that the next
    // GetGraph(true) builds one over the fusion source.
    shown.ReleaseGraph();

    FusingView fusion;
    // The first series is the view's own and the second the one to be fused; the registration
    // links the two by their series identifiers.
    fusion.settings.SetSeriesPair({ct, {}}, {eightBit, {}},
                                  correlationtest::Correlate(ct->GetSeriesUID(), eightBit->GetSeriesUID()));
    shown.SetFusionSectionSource(&fusion, 0, -1.0);
    ImageData::Graph* graph = shown.GetGraph(true);
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(graph->GetOutputFrame().IsValid());

    // The view keeps its own series and plane; the second section holds the fused series in it.
    EXPECT_EQ(own.GetSourceSeries().get(), ct.get());
    EXPECT_TRUE(zolib::Plane::IsSamePlane(own.GetPlane(), plane, 1e-9));
    const mpr::CSection& fused = shown.GetResampledSection();
    // One section has two bytes per sample and the other one, so series and sample size together
    // show which of the two a value came from.
    ASSERT_EQ(fused.GetSourceSeries().get(), eightBit.get());
    ASSERT_EQ(fused.GetBytesPerSample(), 1);
    // Equal sizes mean that a column and row name the same point in both sections, which the value
    // checks below depend on.
    EXPECT_EQ(fused.GetWidth(), own.GetWidth());
    EXPECT_EQ(fused.GetHeight(), own.GetHeight());

    // The value under a point is the fused series' 8-bit sample there, not the view's own.
    const ImageData::Processing* stage = graph->GetStage(ImageData::kFrameSelectorStage);
    ASSERT_NE(stage, nullptr);
    // The view's own section has 16-bit samples, so 8 bits in this stage show that the graph reads
    // the fused one.
    EXPECT_EQ(stage->geometry.bitsAllocated, 8u);
    const int width = fused.GetWidth();
    const int height = fused.GetHeight();
    int differing = 0;
    // Nine points at the quarters of the section, away from its edges.
    for (const int row : {height / 4, height / 2, 3 * height / 4}) {
        for (const int column : {width / 4, width / 2, 3 * width / 4}) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
            double value = -1;
            // The point is a fraction of the view, and the added half aims at the middle of the
            // pixel: column 75 of 300 gives 75.5 / 300, about 0.2517, which cannot slip into a
            // neighbouring column by rounding.
            ASSERT_TRUE(shown.GetPixelValue(zolib::Point2{(column + 0.5) / width, (row + 0.5) / height}, value));
            // Stored and real values are equal here, as this volume was written with slope 1 and
            // intercept 0.
            EXPECT_EQ(value, StoredAt(fused, column, row));
            // Counts the points at which the view's own section holds something else. At least one
            // is needed, or the equality above would not tell the two sections apart.
            differing += value != StoredAt(own, column, row) ? 1 : 0;
        }
    }
    EXPECT_GT(differing, 0);

    // A second call finds the source in place and changes nothing.
    fusion.settings.SetSeriesPair({eightBit, {}}, {ct, {}},
                                  correlationtest::Correlate(eightBit->GetSeriesUID(), ct->GetSeriesUID()));
    // The pair was swapped just before, so a source set up anew would now hold the CT series;
    // finding the 8-bit one shows that the call left it alone.
    shown.SetFusionSectionSource(&fusion, 0, -1.0);
    EXPECT_EQ(shown.GetResampledSection().GetSourceSeries().get(), eightBit.get());
}
TEST_F(SectionViewWindowLevel, ConversionsTakeTheSlopeOfTheSlices)
{
    // A slope other than 1 and an intercept other than 0, so that leaving out either one changes
    // the results.
    const importtest::SeriesPtr eightBit = ImportEightBitVolume("2", "-10");
    ASSERT_TRUE(eightBit);
    WindowLevelView& shown = Show(eightBit);
    ASSERT_EQ(shown.GetSectionObject().GetBytesPerSample(), 1);
    // Real = 2 × stored − 10, through the graph's source and, without a graph, the section.
    for (const bool withGraph : {true, false}) {
        SCOPED_TRACE(withGraph ? "with the graph" : "without a graph");
        // The graph is there in the first pass and released in the second, so the order of the two
        // passes matters.
        if (!withGraph)
            shown.ReleaseGraph();
        ASSERT_EQ(shown.GetGraph(false) != nullptr, withGraph);
        // A centre takes slope and intercept, 2 × 100 − 10 = 190, while a width is a distance and
        // takes the slope alone, 2 × 30 = 60. Back again, (40 + 10) / 2 = 25 and 400 / 2 = 200.
        EXPECT_DOUBLE_EQ(shown.ToDisplayCentre(100), 190);
        EXPECT_DOUBLE_EQ(shown.ToDisplayWidth(30), 60);
        EXPECT_DOUBLE_EQ(shown.FromDisplayCentre(40), 25);
        EXPECT_DOUBLE_EQ(shown.FromDisplayWidth(400), 200);
    }
}

TEST_F(SectionViewWindowLevel, TheDragTakesTheModalitysGreyScaleAdjustment)
{
    const importtest::SeriesPtr ct = ImportCtVolume();
    ASSERT_TRUE(ct);
    WindowLevelView& shown = Show(ct);
    // The setting belongs to the modality and not to this view, so its present value is kept and
    // put back at the end.
    const std::string stored = Settings::GetModalityAdjustGrayScale("CT");
    for (const char* adjustment : {"Min,Max", "WL"}) {
        SCOPED_TRACE(adjustment);
        // Set before the button goes down, since that is when the view takes up the mode checked
        // below.
        Settings::SetModalityAdjustGrayScale("CT", adjustment);
        shown.OnWindowLevelButtonDown(MK_LBUTTON, POINT{150, 150});
        EXPECT_EQ(shown.GetValueMode(), adjustment);
        // Ends the drag at the point where it began, so the next adjustment starts with a new
        // press.
        shown.OnWindowLevelButtonUp(MK_LBUTTON, POINT{150, 150});
    }
    // The checks in the loop are EXPECTs, which do not leave the test, so a wrong mode still gets
    // here. The cache is reset as well, so that later tests do not read what this one left in it.
    Settings::SetModalityAdjustGrayScale("CT", stored);
    Settings::ResetCache();
}
}
}
