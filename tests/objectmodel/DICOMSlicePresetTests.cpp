// Window/level presets of real files read from a temporary local store: the full-range preset
// from the scanned stored values, and the data set's window before it.
#include "objectmodel/Slice_C.h"

#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/objectmodel/SliceTestImages.h"
#include "tests/objectmodel/TestFiles.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using ImageData::WindowLevelPreset;

class DICOMSlicePresetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        slicetest::UseEmptySettings();
        ASSERT_TRUE(m_store.IsOpen());
    }

    // The image of a pydicom file as the import makes it, with its frame source.
    utility::intrusive_ptr<Slice_C> Import(const std::string& name, const std::string& modality)
    {
        const auto object = m_store.Add(objectmodeltest::PydicomFile(name));
        EXPECT_TRUE(object) << name;
        if (!object)
            return nullptr;
        EXPECT_EQ(object->GetOnDemandLoadStatus(), LocalStudies::OnDemandLoadStatus::Loaded);
        std::string reason;
        const auto input = qvtest::DescribeStoredObject(*object, &reason);
        EXPECT_TRUE(input) << reason;
        if (!input)
            return nullptr;
        const auto image = Slice_C::Create(object, slicetest::MakeSeries(modality));
        image->SetFrameSource(qvtest::CreateSource(*object, *input));
        EXPECT_TRUE(image->GetFrameSource());
        return image;
    }

    qvtest::SourceBudgets m_budgets;
    qvtest::TemporaryStore m_store;
};

TEST_F(DICOMSlicePresetTest, CtWithoutWindowGetsTheFullRangePreset)
{
    // CT_small carries no window and no smallest or largest pixel value: the source scans the
    // decoded frame (stored values 128 to 2191, slope 1, intercept -1024).
    const auto image = Import("CT_small.dcm", "CT");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWindowLevelPresetCount(), 1u);
    WindowLevelPreset preset;
    ASSERT_TRUE(image->FindWindowLevelPreset(L"\t0", preset));
    EXPECT_EQ(preset.kind, WindowLevelPreset::kKindImage);
    EXPECT_DOUBLE_EQ(preset.width, 2064);
    EXPECT_DOUBLE_EQ(preset.centre, 136);
    EXPECT_EQ(preset.name, "\t0");
    EXPECT_DOUBLE_EQ(image->GetCurrentWindowLevelPreset(false).centre, 136);
}

TEST_F(DICOMSlicePresetTest, MrWindowFromTheDataSetDecidesWhetherTheFullRangePresetIsAdded)
{
    struct Case {
        std::int32_t kind;
        std::vector<double> widths;   // in number order
        std::vector<double> centres;
        std::vector<std::int32_t> kinds;
    };
    const Case cases[] = {
        // A kind-0 window exists: no full-range preset.
        {WindowLevelPreset::kKindImage, {1600}, {600}, {WindowLevelPreset::kKindImage}},
        // Handed over as kind 2: the full-range preset over Smallest and Largest Image Pixel
        // Value (0 and 4000) follows it.
        {WindowLevelPreset::kKindList, {1600, 4001}, {600, 2000.5},
         {WindowLevelPreset::kKindList, WindowLevelPreset::kKindImage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto image = Import("MR_small.dcm", "MR");
        ASSERT_TRUE(image);
        // The window as the import reads it.
        DcmFileFormat file;
        ASSERT_TRUE(file.loadFile(objectmodeltest::PydicomFile("MR_small.dcm").c_str()).good());
        Float64 centre = 0, width = 0;
        ASSERT_TRUE(file.getDataset()->findAndGetFloat64(DCM_WindowCenter, centre).good());
        ASSERT_TRUE(file.getDataset()->findAndGetFloat64(DCM_WindowWidth, width).good());
        ASSERT_EQ(centre, 600);
        ASSERT_EQ(width, 1600);
        const std::vector<WindowLevelPreset> records = {
            WindowLevelPreset(width, centre, 1.0, 0, "", c.kind, WindowLevelPreset::kShapeNone,
                              WindowLevelPreset::kFormWidthCentre, nullptr)};
        ASSERT_TRUE(image->AddDatasetWindowLevelPresets(&records, "MR"));

        ASSERT_EQ(image->GetWindowLevelPresetCount(), c.widths.size());
        for (std::uint32_t number = 0; number < c.widths.size(); ++number) {
            SCOPED_TRACE(number);
            WindowLevelPreset preset;
            ASSERT_TRUE(image->GetWindowLevelPreset(number, preset));
            EXPECT_DOUBLE_EQ(preset.width, c.widths[number]);
            EXPECT_DOUBLE_EQ(preset.centre, c.centres[number]);
            EXPECT_EQ(preset.kind, c.kinds[number]);
        }
        // Either way the kind-0 preset is the current one for native display.
        const WindowLevelPreset current = image->GetCurrentWindowLevelPreset(false);
        EXPECT_EQ(current.kind, WindowLevelPreset::kKindImage);
        EXPECT_EQ(current.name, c.widths.size() == 1 ? "\t0" : "\t1");
    }
}

}
