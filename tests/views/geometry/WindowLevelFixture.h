#pragma once
// The fixture of the window/level answer tests: a view of the geometry scene's own class and
// copies of CT_small with window presets or VOI LUTs written into their data sets.
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/Slice_C.h"
#include "tests/views/geometry/GeometryScene.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace geometrytest {

// A window preset of the data set (centre, width, explanation).
inline std::function<void(DcmDataset&)> WithWindow(const char* centre, const char* width, const char* explanation)
{
    return [=](DcmDataset& data) {
        data.putAndInsertString(DCM_WindowCenter, centre);
        data.putAndInsertString(DCM_WindowWidth, width);
        data.putAndInsertString(DCM_WindowCenterWidthExplanation, explanation);
    };
}

// A VOI LUT of four entries with an explanation, and no window.
inline std::function<void(DcmDataset&)> WithTable(const char* explanation)
{
    return [=](DcmDataset& data) {
        data.findAndDeleteElement(DCM_WindowCenter);
        data.findAndDeleteElement(DCM_WindowWidth);
        DcmItem* item = nullptr;
        data.findOrCreateSequenceItem(DCM_VOILUTSequence, item, -2);
        const Uint16 descriptor[3] = {4, 0, 8};
        const Uint16 table[4] = {0, 80, 160, 255};
        item->putAndInsertUint16Array(DCM_LUTDescriptor, descriptor, 3);
        item->putAndInsertUint16Array(DCM_LUTData, table, 4);
        item->putAndInsertString(DCM_LUTExplanation, explanation);
    };
}

class WindowLevelAnswersTest : public GeometryScene {
protected:
    void SetUp() override
    {
        view = MakeGeometryView();
        ASSERT_NE(view, nullptr);
    }
    ImagePtr Import(const char* series, const std::function<void(DcmDataset&)>& edit)
    {
        const std::vector<ImagePtr> images = ImportSeries(series, 1, edit);
        EXPECT_EQ(images.size(), 1u);
        return images.empty() ? nullptr : images[0];
    }
    // The image's own preset of that name.
    static ImageData::WindowLevelPreset PresetNamed(const ImagePtr& image, const wchar_t* name)
    {
        ImageData::WindowLevelPreset preset;
        EXPECT_TRUE(dynamic_cast<Slice_C&>(*image).FindWindowLevelPresetByName(name, preset)) << "no preset";
        return preset;
    }
    GeometryView* view = nullptr;
};

}
