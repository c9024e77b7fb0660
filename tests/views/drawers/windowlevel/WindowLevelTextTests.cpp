// The window/level corner texts on real image views of pydicom's CT and MR files and of a PET
// copy whose SUV factor the import computes: the unset window, width and level as the view
// writes them, low and high values with SUV and units, percentages of the data range, gamma and
// preset names, VOI LUT presets; fusion and 3D views through stand-ins of their subsystems.
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/Graph.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/VoiLutData.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/ModalitySettings.h"
#include "tests/objectmodel/BodyWeightPetTags.h"
#include "tests/objectmodel/ValueUnitSettings.h"
#include "tests/views/bridge/BridgeScene.h"
#include "views/drawers/DynamicTextFormatters.h"
#include "views/drawers/ResourceText.h"
#include "views/drawers/WindowLevelText.h"
#include "views/neighbours/Fusion.h"
#include "workspace/segments/ISegmentImageView.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace windowleveltext {

using ImageData::WindowLevelPreset;
using views::resourcetext::Format;
using views::resourcetext::LoadString;
using ImagePtr = utility::intrusive_ptr<odm::Image>;

WindowLevelPreset UserPreset(double width, double centre, double gamma = 1.0, const std::string& name = {})
{
    WindowLevelPreset preset;
    preset.width = width;
    preset.centre = centre;
    preset.gamma = gamma;
    preset.name = name;
    preset.shape = WindowLevelPreset::kShapeLinear;
    preset.kind = WindowLevelPreset::kKindUser;
    return preset;
}

// Puts the preset in force as the view's graph applies it.
void Apply(CImageView* view, const WindowLevelPreset& preset)
{
    ImageData::Graph* graph = view->GetGraph(true);
    ASSERT_NE(graph, nullptr);
    // Not resolved through the view, which takes no unset preset.
    graph->SetWindowLevelPreset(preset, nullptr);
}

std::wstring Text(CBaseView* view, bool withName = false)
{
    std::wstring text = L"untouched";
    views::GetWindowLevelText(view, text, false, withName);
    return text;
}

// The smallest and largest stored sample of a pydicom file with signed 16-bit samples, as DCMTK
// reads them.
std::pair<double, double> SignedSampleRange(const char* name)
{
    DcmFileFormat file;
    const std::string path = std::string(QV_PYDICOM_TEST_FILES) + "/" + name;
    // Pixel Data is OW: the words read as signed samples.
    const Uint16* words = nullptr;
    unsigned long count = 0;
    if (file.loadFile(path.c_str()).bad() ||
        file.getDataset()->findAndGetUint16Array(DCM_PixelData, words, &count).bad() || count == 0)
        return {0, 0};
    std::vector<Sint16> samples(count);
    for (unsigned long i = 0; i < count; ++i)
        samples[i] = static_cast<Sint16>(words[i]);
    const auto [lowest, highest] = std::minmax_element(samples.begin(), samples.end());
    return {*lowest, *highest};
}

// A window from a quarter to three quarters of the range.
WindowLevelPreset MiddleHalfOf(std::pair<double, double> range)
{
    const double span = range.second - range.first;
    return UserPreset(span / 2, range.first + span / 2);
}

// Keeps a modality's grey-scale mode for one test and puts the old one back.
class GrayScaleMode {
public:
    GrayScaleMode(std::string modality, const std::string& mode)
        : m_modality(std::move(modality)), m_previous(Settings::GetModalityAdjustGrayScale(m_modality))
    {
        Settings::SetModalityAdjustGrayScale(m_modality, mode);
    }
    ~GrayScaleMode() { Settings::SetModalityAdjustGrayScale(m_modality, m_previous); }
    GrayScaleMode(const GrayScaleMode&) = delete;
    GrayScaleMode& operator=(const GrayScaleMode&) = delete;

private:
    std::string m_modality;
    std::string m_previous;
};

class WindowLevelText : public bridgetest::BridgeScene {
protected:
    // A view of its own pane showing the image; null when a step failed.
    CImageView* Show(const ImagePtr& image)
    {
        CMultipleViewPane* pane = MakePane();
        if (pane == nullptr || !image)
            return nullptr;
        CImageView* view = ImageViewOfCell(*pane, 0);
        auto* side = dynamic_cast<ISegmentImageView*>(pane->GetView(0));
        if (view == nullptr || side == nullptr)
            return nullptr;
        side->ShowObject(image, PackedPosition{0, 0}, 0);
        return view;
    }

    // A PET copy of CT_small with real values equal to its stored ones, in Bq/ml, decay-corrected
    // to the injection time, for a patient of 50 kg given 1 MBq: the SUV factor is
    // 50000 g / 1000000 Bq = 0.05. `slope` is its rescale slope.
    ImagePtr ImportPet(const char* slope = "1")
    {
        DcmFileFormat file;
        const std::string source = std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm";
        if (file.loadFile(source.c_str()).bad() || file.loadAllDataIntoMemory().bad())
            return nullptr;
        DcmDataset& data = *file.getDataset();
        char uid[100];
        data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.128");
        data.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
        data.putAndInsertString(DCM_SeriesInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT));
        data.putAndInsertString(DCM_StudyInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT));
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPClassUID, "1.2.840.10008.5.1.4.1.1.128");
        data.findAndGetOFString(DCM_SOPInstanceUID, m_text);
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, m_text.c_str());
        data.putAndInsertString(DCM_Modality, "PT");
        objectmodeltest::PutBodyWeightPetTags(data, slope);
        const std::string path = raw.File("pet-" + std::to_string(++m_petCopies) + ".dcm");
        if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
            return nullptr;
        return ImportPath(path);
    }

private:
    OFString m_text;
    int m_petCopies = 0;
};

TEST_F(WindowLevelText, CtSmallWithTheUnsetPresetShowsTheUnknownWindowAlone)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    Apply(view, WindowLevelPreset{});
    ASSERT_EQ(view->GetWindowLevelPreset().kind, WindowLevelPreset::kKindNone);
    const std::wstring unknown = Format(IDS_W_X_L_X, {L"???", L"???"});
    EXPECT_EQ(Text(view), unknown);
    EXPECT_EQ(Text(view, true), unknown);
    // An empty view leaves the text as it was; so does no view.
    CMultipleViewPane* pane = MakePane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(Text(ImageViewOfCell(*pane, 0)), L"untouched");
    EXPECT_EQ(Text(nullptr), L"untouched");
}

TEST_F(WindowLevelText, MrSmallsFirstWindowIsShownAsTheViewWritesItsValues)
{
    CImageView* view = Show(ImportFile("MR_small.dcm"));
    ASSERT_NE(view, nullptr);
    const WindowLevelPreset shown = view->GetWindowLevelPreset();
    ASSERT_DOUBLE_EQ(shown.width, 1600);
    ASSERT_DOUBLE_EQ(shown.centre, 600);
    EXPECT_EQ(Text(view), Format(IDS_W_X_L_X, {L"1600", L"600"}));
    EXPECT_EQ(views::FindDynamicTextFormatter(L"%window_and_level")(view), Format(IDS_W_X_L_X, {L"1600", L"600"}));
}

TEST_F(WindowLevelText, APetWindowShowsLowAndHighWithSuvAndUnits)
{
    const ImagePtr image = ImportPet();
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Settings::GetModalityAdjustGrayScale("PT"), "Min,Max");
    Apply(view, UserPreset(100, 50));
    ASSERT_DOUBLE_EQ(view->GetWindowLevelPreset().width, 100);
    ASSERT_DOUBLE_EQ(view->GetWindowLevelPreset().centre, 50);
    struct Case {
        const char* name;
        bool units;
        bool suv;
        std::wstring expected;
    };
    const Case cases[] = {
        {"values without units", false, false, Format(IDS_L_X_H_X, {L"0", L"100"})},
        {"values with their unit", true, false, Format(IDS_L_X_H_X, {L"0", L"100"}) + Format(IDS_UNITS_X, {L"Bq/ml"})},
        {"SUV with two decimals", true, true, Format(IDS_L_X_H_X, {L"0.00", L"5.00"}) + Format(IDS_UNITS_X, {L"SUV"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const valueunittest::ValueUnitSettings settings(c.units, c.suv);
        image->GetSuvConverter().ResetEvaluation();
        EXPECT_EQ(Text(view), c.expected);
    }
}

TEST_F(WindowLevelText, ALowValueThatIsARoundingResidueIsShownAsZero)
{
    // With a slope of 1e-4 the view writes small values with an exponent, so a residue would
    // show as one.
    CImageView* view = Show(ImportPet("0.0001"));
    ASSERT_NE(view, nullptr);
    const valueunittest::ValueUnitSettings settings(false, false);
    Apply(view, UserPreset(0.6, 0.1 + 0.2));
    const WindowLevelPreset shown = view->GetWindowLevelPreset();
    const double residue = shown.centre - shown.width / 2;
    ASSERT_NE(residue, 0.0);
    ASSERT_NE(view->FormatValue(residue, 4, false, false), view->FormatValue(0.0, 4, false, false));
    EXPECT_EQ(Text(view), Format(IDS_L_X_H_X, {view->FormatValue(0.0, 4, false, false),
                                               view->FormatValue(shown.width, 4, false, false)}));
}

TEST_F(WindowLevelText, GammaAndPresetNamesFollowTheWindow)
{
    CImageView* view = Show(ImportFile("MR_small.dcm"));
    ASSERT_NE(view, nullptr);
    const std::wstring window = Format(IDS_W_X_L_X, {L"1600", L"600"});
    struct Case {
        const char* name;
        WindowLevelPreset preset;
        bool withName;
        std::wstring expected;
    };
    const Case cases[] = {
        {"gamma 0.5", UserPreset(1600, 600, 0.5), false, window + L" (gamma:1/2.0)"},
        {"gamma 2", UserPreset(1600, 600, 2.0), false, window + L" (gamma:2.0)"},
        {"gamma 1.005 is 1", UserPreset(1600, 600, 1.005), false, window},
        {"gamma 0 shows none", UserPreset(1600, 600, 0.0), false, window},
        {"negative gamma shows none", UserPreset(1600, 600, -2.0), false, window},
        {"a name asked for", UserPreset(1600, 600, 1.0, "Brain"), true, window + Format(IDS_PRESET_X, {L"Brain"})},
        {"a name not asked for", UserPreset(1600, 600, 1.0, "Brain"), false, window},
        {"a name for lists only", UserPreset(1600, 600, 1.0, "\tBrain"), true, window},
        {"control characters shown as stored",
         UserPreset(1600, 600, 1.0,
                    "Br\x01"
                    "ain\n"),
         true,
         window + Format(IDS_PRESET_X, {L"Br\x01"
                                        L"ain\n"})},
        {"gamma before the name", UserPreset(1600, 600, 0.5, "Brain"), true,
         window + L" (gamma:1/2.0)" + Format(IDS_PRESET_X, {L"Brain"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(view, c.preset);
        ASSERT_DOUBLE_EQ(view->GetWindowLevelPreset().gamma, c.preset.gamma);
        EXPECT_EQ(Text(view, c.withName), c.expected);
    }
}

TEST_F(WindowLevelText, AVoiLutPresetShowsItsExplanationAndRelativeWindow)
{
    CImageView* view = Show(ImportFile("MR_small.dcm"));
    ASSERT_NE(view, nullptr);
    const auto table = [](const char* explanation) {
        const std::uint16_t words[] = {0, 100, 200, 300};
        return ImageDataLut::VoiLutData::CreateFromDescriptor(nullptr, nullptr, ImageDataLut::VoiLutImage{},
                                                              explanation, 4, 0, 16, words, sizeof words);
    };
    ASSERT_TRUE(table("\\Bone"));
    const std::wstring contrast =
        L" " + LoadString(IDS_VOI_LUT_DATA_PRESET) + L" [" + Format(IDS_C_X_B_X, {L"+80.00%", L"-25.00%"});
    struct Case {
        const char* name;
        std::string presetName;
        const char* explanation; // null: no table
        double gamma;
        std::wstring expected;
    };
    const Case cases[] = {
        {"a backslash joins the explanation", "\tLUT 1", "\\Bone", 1.0, L"LUTBone" + contrast + L"]"},
        {"the name comes first", "Soft", "\\Bone", 1.0, L"Soft" + contrast + L"]"},
        {"a plain explanation", "", "Bone", 1.0, L"Bone" + contrast + L"]"},
        {"control characters shown as stored", "", "Bo\x02ne\n", 1.0, L"Bo\x02ne\n" + contrast + L"]"},
        {"a name with control characters",
         "So\x7f"
         "ft",
         "Bone", 1.0,
         L"So\x7f"
         L"ft" +
             contrast + L"]"},
        {"an explanation for lists only", "", "\tBone", 1.0, L"LUT" + contrast + L"]"},
        {"an empty explanation", "", "", 1.0, L"LUT" + contrast + L"]"},
        {"no table", "", nullptr, 1.0, L"LUT" + contrast + L"]"},
        {"gamma 2", "", "Bone", 2.0, L"Bone" + contrast + L" gamma:2.0]"},
        {"gamma 1.05", "", "Bone", 1.05, L"Bone" + contrast + L" gamma:1.05]"},
        {"gamma 0.5", "", "Bone", 0.5, L"Bone" + contrast + L" gamma:1/2.0]"},
        {"gamma 0.95", "", "Bone", 0.95, L"Bone" + contrast + L" gamma:1/1.05]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowLevelPreset preset = UserPreset(0.8, -0.25, c.gamma, c.presetName);
        preset.shape = WindowLevelPreset::kShapeData;
        if (c.explanation != nullptr)
            preset.voiLutData = table(c.explanation);
        Apply(view, preset);
        ASSERT_EQ(view->GetWindowLevelPreset().shape, WindowLevelPreset::kShapeData);
        EXPECT_EQ(Text(view, true), c.expected);
    }
}

TEST_F(WindowLevelText, PercentagesOfTheSeriesRange)
{
    const GrayScaleMode mode("CT", "%");
    CImageView* view = Show(ImportFile("CT_small.dcm"));
    ASSERT_NE(view, nullptr);
    // CT_small's values are its samples less 1024.
    const auto [lowest, highest] = SignedSampleRange("CT_small.dcm");
    ASSERT_LT(lowest, highest);
    Apply(view, MiddleHalfOf({lowest - 1024, highest - 1024}));
    EXPECT_EQ(Text(view), Format(IDS_L_X_H_X_PERC, {L"25.00", L"75.00"}));
}

TEST_F(WindowLevelText, PercentagesOfALinkedSubtractionAreOfItsOwnRange)
{
    const GrayScaleMode mode("CT", "%");
    const GrayScaleMode linkedMode("PT", "%");
    const ImagePtr image = ImportFile("CT_small.dcm");
    // The same samples with slope 2: values the shown image's series does not have.
    const ImagePtr linked = ImportPet("2");
    ASSERT_TRUE(linked);
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    image->LinkReplacement(linked);
    ImageData::ImageProcessingType subtracting;
    subtracting.UseImageMasks();
    linked->SetStoredProcessingType(subtracting);
    ASSERT_TRUE(view->HasDerivedLinkedData());
    // Its stored range is the 16 bits' whole range, its samples kept shifted by 32768.
    Apply(view, MiddleHalfOf({2.0 * -32768, 2.0 * 32767}));
    EXPECT_EQ(Text(view), Format(IDS_L_X_H_X_PERC, {L"25.00", L"75.00"}));
}

TEST_F(WindowLevelText, APetWindowInPercentModeShowsSuvOrPercentagesWithoutUnits)
{
    const GrayScaleMode mode("PT", "%");
    const ImagePtr image = ImportPet();
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    // The PET copy's values are CT_small's samples.
    const auto [lowest, highest] = SignedSampleRange("CT_small.dcm");
    ASSERT_LT(lowest, highest);
    const WindowLevelPreset window = MiddleHalfOf({lowest, highest});
    Apply(view, window);
    const double low = window.centre - window.width / 2;
    const auto suv = [](double value) { return views::resourcetext::FormatText(L"%4.2lf", {value * 0.05}); };
    struct Case {
        const char* name;
        bool units;
        bool suv;
        std::wstring expected;
    };
    const Case cases[] = {
        {"percentages without units", false, false, Format(IDS_L_X_H_X_PERC, {L"25.00", L"75.00"})},
        {"percentages take no unit", true, false, Format(IDS_L_X_H_X_PERC, {L"25.00", L"75.00"})},
        {"SUV low and high with the unit", true, true,
         Format(IDS_L_X_H_X, {suv(low), suv(low + window.width)}) + Format(IDS_UNITS_X, {L"SUV"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const valueunittest::ValueUnitSettings settings(c.units, c.suv);
        image->GetSuvConverter().ResetEvaluation();
        EXPECT_EQ(Text(view), c.expected);
    }
}

TEST_F(WindowLevelText, AnUnsetWindowShowsTheUnknownFormOfEachMode)
{
    CImageView* view = Show(ImportFile("CT_small.dcm"));
    ASSERT_NE(view, nullptr);
    Apply(view, WindowLevelPreset{});
    struct Case {
        const char* mode;
        UINT form;
    };
    for (const Case& c : {Case{"Min,Max", IDS_L_X_H_X}, Case{"%", IDS_L_X_H_X_PERC}, Case{"WL", IDS_W_X_L_X},
                          Case{"min,max", IDS_W_X_L_X}}) {
        SCOPED_TRACE(c.mode);
        const GrayScaleMode mode("CT", c.mode);
        EXPECT_EQ(Text(view, true), Format(c.form, {L"???", L"???"}));
    }
}

TEST_F(WindowLevelText, AnEmptyDataRangeInPercentModeShowsTheUnknownForm)
{
    const GrayScaleMode mode("PT", "%");
    const valueunittest::ValueUnitSettings settings(false, false);
    // One value throughout: every stored sample made 7.
    DcmFileFormat file;
    const std::string source = std::string(QV_PYDICOM_TEST_FILES) + "/MR_small.dcm";
    ASSERT_TRUE(file.loadFile(source.c_str()).good());
    ASSERT_TRUE(file.loadAllDataIntoMemory().good());
    DcmDataset& data = *file.getDataset();
    Uint16 rows = 0;
    Uint16 columns = 0;
    data.findAndGetUint16(DCM_Rows, rows);
    data.findAndGetUint16(DCM_Columns, columns);
    std::vector<Uint16> flat(static_cast<std::size_t>(rows) * columns, 7);
    ASSERT_TRUE(
        data.putAndInsertUint16Array(DCM_PixelData, flat.data(), static_cast<unsigned long>(flat.size())).good());
    data.putAndInsertString(DCM_Modality, "PT");
    data.putAndInsertString(DCM_PixelRepresentation, "0");
    // The stored extremes the file names would stand for the range otherwise.
    data.findAndDeleteElement(DCM_SmallestImagePixelValue);
    data.findAndDeleteElement(DCM_LargestImagePixelValue);
    char uid[100];
    data.putAndInsertString(DCM_SeriesInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT));
    data.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
    file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, uid);
    const std::string path = raw.File("flat.dcm");
    ASSERT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
    CImageView* view = Show(ImportPath(path));
    ASSERT_NE(view, nullptr);
    Apply(view, UserPreset(10, 7, 0.5, "Flat"));
    const auto series = utility::downcast<odm::SeriesBase_C>(view->GetCurrentImage()->GetSeries());
    ASSERT_TRUE(series);
    const auto range = series->GetValueRange({});
    ASSERT_TRUE(range.has_value());
    ASSERT_EQ(range->first, range->second);
    // Nothing follows the unknown form: no gamma, no name.
    EXPECT_EQ(Text(view, true), Format(IDS_L_X_H_X_PERC, {L"???", L"???"}));
}

// The fusion subsystem's answers: `fusion` is a fusion view whose fused view is `fused`.
class FusionViews final : public views::FusionStandIn {
public:
    bool IsFusionView(CBaseView& view) override { return &view == fusion; }
    CBaseView* GetFusedView(CBaseView& view) override { return &view == fusion ? fused : nullptr; }
    CBaseView* fusion = nullptr;
    CBaseView* fused = nullptr;
};

TEST_F(WindowLevelText, AFusionViewShowsALinePerVolume)
{
    CImageView* base = Show(ImportFile("CT_small.dcm"));
    CImageView* other = Show(ImportFile("MR_small.dcm"));
    ASSERT_NE(base, nullptr);
    ASSERT_NE(other, nullptr);
    FusionViews fusion;
    Apply(base, WindowLevelPreset{});
    fusion.fusion = base;
    const auto scope = views::OverrideFusionServices(fusion);
    const std::wstring baseLine = LoadString(IDS_BASE_WL) + Format(IDS_W_X_L_X, {L"???", L"???"});
    const std::wstring fusedLine = LoadString(IDS_FUSION_WL) + Format(IDS_W_X_L_X, {L"1600", L"600"});
    const auto windowAndLevel = views::FindDynamicTextFormatter(L"%window_and_level");
    const auto withPreset = views::FindDynamicTextFormatter(L"%window_level_preset");
    // Without a fused view the second volume has no text.
    EXPECT_EQ(windowAndLevel(base), baseLine);
    EXPECT_EQ(withPreset(base), baseLine + L"\n" + LoadString(IDS_FUSION_WL));
    fusion.fused = other;
    EXPECT_EQ(windowAndLevel(base), baseLine + L"\n" + fusedLine);
    // The second volume is the fused view's first.
    std::wstring second;
    views::GetWindowLevelText(base, second, true, false);
    EXPECT_EQ(second, Format(IDS_W_X_L_X, {L"1600", L"600"}));
    // A view that is no fusion view has no second volume.
    views::GetWindowLevelText(other, second, true, false);
    EXPECT_EQ(second, L"");

    // Each line with its own preset's name.
    Apply(base, UserPreset(400, 40, 1.0, "Soft"));
    Apply(other, UserPreset(1600, 600, 1.0, "Brain"));
    EXPECT_EQ(withPreset(base), LoadString(IDS_BASE_WL) + Format(IDS_W_X_L_X, {L"400", L"40"}) +
                                    Format(IDS_PRESET_X, {L"Soft"}) + L"\n" + fusedLine +
                                    Format(IDS_PRESET_X, {L"Brain"}));
    EXPECT_EQ(windowAndLevel(base), LoadString(IDS_BASE_WL) + Format(IDS_W_X_L_X, {L"400", L"40"}) + L"\n" + fusedLine);
}

// A 3D view as the views find one: by its type bits and its answer as a 3D view.
class VolumeView final : public CBaseView {
public:
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 4095; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 4095; }
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::ThreeD); }
    // The address stands for the 3D view; it is never read through.
    C3DView* As3DView() override { return reinterpret_cast<C3DView*>(this); }
    bool IsEmpty() override { return false; }
};

// The 3D subsystem's answers for that view.
class VolumeAnswers final : public ThreeDViewStandIn {
public:
    std::uint32_t GetDisplayFlags(C3DView&) override { return flags; }
    bool HasVolumeData(C3DView&, int volume) override { return volume == 0 ? mainData : fusedData; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetSecondSeries(C3DView&) override { return secondSeries; }
    WindowLevelPreset GetSecondWindowLevelPreset(C3DView&) override { return secondPreset; }
    std::optional<std::pair<double, double>> GetStoredValueRange(C3DView&, int volume) override
    {
        return volume == 1 ? fusedStoredRange : std::nullopt;
    }
    // The fused volume's values are its stored ones less 1000.
    double RescaleValue(C3DView&, double stored, int volume) override { return volume == 1 ? stored - 1000 : stored; }
    std::optional<std::pair<double, double>> fusedStoredRange;
    std::uint32_t flags = 1;
    bool mainData = false;
    bool fusedData = false;
    utility::intrusive_ptr<odm::SeriesBase_C> secondSeries;
    WindowLevelPreset secondPreset;
};

TEST_F(WindowLevelText, AThreeDViewShowsItsVolumesOnlyWithTheirData)
{
    VolumeView volume;
    VolumeAnswers answers;
    const auto scope = OverrideThreeDViewServices(answers);
    const auto windowAndLevel = views::FindDynamicTextFormatter(L"%window_and_level");
    const auto withPreset = views::FindDynamicTextFormatter(L"%window_level_preset");
    // No data in volume 0: nothing, with or without the name.
    EXPECT_EQ(windowAndLevel(&volume), L"");
    EXPECT_EQ(withPreset(&volume), L"");

    // A fused second series: nothing without data in volume 1; with it, the fused line (the
    // main volume names no series here, so its line is empty).
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    answers.flags = 1 | 4;
    answers.secondSeries = utility::downcast<odm::SeriesBase_C>(image->GetSeries());
    answers.secondPreset = UserPreset(400, 40);
    EXPECT_EQ(windowAndLevel(&volume), L"");
    answers.fusedData = true;
    EXPECT_EQ(windowAndLevel(&volume), LoadString(IDS_FUSION_WL) + Format(IDS_W_X_L_X, {L"400", L"40"}));
    EXPECT_EQ(withPreset(&volume),
              LoadString(IDS_BASE_WL) + L"\n" + LoadString(IDS_FUSION_WL) + Format(IDS_W_X_L_X, {L"400", L"40"}));
}

TEST_F(WindowLevelText, AThreeDViewsPercentagesAreOfItsVolumesRescaledStoredRange)
{
    const GrayScaleMode mode("CT", "%");
    VolumeView volume;
    VolumeAnswers answers;
    const auto scope = OverrideThreeDViewServices(answers);
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    answers.flags = 1 | 4;
    answers.fusedData = true;
    answers.secondSeries = utility::downcast<odm::SeriesBase_C>(image->GetSeries());
    // Values -750 to -250 of the fused volume.
    answers.secondPreset = UserPreset(500, -500);
    std::wstring text;
    // Stored 0 to 1000 are values -1000 to 0.
    answers.fusedStoredRange = std::pair{0.0, 1000.0};
    views::GetWindowLevelText(&volume, text, true, false);
    EXPECT_EQ(text, Format(IDS_L_X_H_X_PERC, {L"25.00", L"75.00"}));
    // Without a known range the window is shown by its low and high values.
    answers.fusedStoredRange.reset();
    views::GetWindowLevelText(&volume, text, true, false);
    EXPECT_EQ(text, Format(IDS_L_X_H_X, {L"-750", L"-250"}));
}
}
