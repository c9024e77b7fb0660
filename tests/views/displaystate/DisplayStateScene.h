#pragma once
// The image view of the frames scene with what the display-state tests read and set: the
// processing flags, a measurement manager that counts the cursor-state refreshes, and the stored
// values of pydicom's CT_small as DCMTK reads them.
#include "frames/neighbours/MeasurementManager.h"
#include "imagedata/Graph.h"
#include "tests/views/frames/FramesImportScene.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace displaystatetest {

// Counts UpdateCursorState calls for a manager that exists.
class CountingMeasurements final : public MeasurementManagerStandIn {
public:
    explicit CountingMeasurements(int& counter) : m_counter(counter) {}
    CMeasurementManager* GetMeasurementManager() override { return reinterpret_cast<CMeasurementManager*>(&m_token); }
    void UpdateCursorState(CMeasurementManager&, IFrameView&) override { ++m_counter; }

private:
    int& m_counter;
    int m_token = 0;
};

class DisplayStateView : public imageviewtest::ImageViewUnderTest {
public:
    void SetSubtractionFlags(std::uint32_t bits) { m_processing.flags = bits; }
};

// CT_small's stored values (signed 16-bit), row by row, and its rescale.
struct StoredPixels {
    int columns = 0;
    int rows = 0;
    double slope = 1;
    double intercept = 0;
    std::vector<std::int32_t> values;

    std::int32_t At(int column, int row) const
    {
        return values[std::size_t(row) * std::size_t(columns) + std::size_t(column)];
    }
};

inline StoredPixels ReadCtSmall()
{
    StoredPixels pixels;
    DcmFileFormat file;
    if (file.loadFile(imageviewtest::PydicomFile("CT_small.dcm").c_str()).bad())
        return pixels;
    DcmDataset& data = *file.getDataset();
    Uint16 rows = 0;
    Uint16 columns = 0;
    const Uint16* samples = nullptr;
    unsigned long count = 0;
    Float64 slope = 1;
    Float64 intercept = 0;
    if (data.findAndGetUint16(DCM_Rows, rows).bad() || data.findAndGetUint16(DCM_Columns, columns).bad() ||
        data.findAndGetUint16Array(DCM_PixelData, samples, &count).bad() ||
        count < std::size_t(rows) * std::size_t(columns))
        return pixels;
    data.findAndGetFloat64(DCM_RescaleSlope, slope);
    data.findAndGetFloat64(DCM_RescaleIntercept, intercept);
    pixels.columns = columns;
    pixels.rows = rows;
    pixels.slope = slope;
    pixels.intercept = intercept;
    // The samples are signed (pixel representation 1) in 16 bits.
    for (std::size_t index = 0; index < std::size_t(rows) * std::size_t(columns); ++index)
        pixels.values.push_back(static_cast<std::int16_t>(samples[index]));
    return pixels;
}

class DisplayStateScene : public framestest::FramesImportScene {
protected:
    void SetUp() override
    {
        SetMeasurementManagerServices(std::make_unique<CountingMeasurements>(cursorStateUpdates));
        view = std::make_unique<DisplayStateView>();
        ASSERT_TRUE(view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                 CImageView::kImageViewControlId));
        view->SetPane(pane);
    }
    void TearDown() override { SetMeasurementManagerServices(nullptr); }

    DisplayStateView& View() { return static_cast<DisplayStateView&>(*view); }

    // CT_small shown in the view with its graph computed; its image, or null.
    imageviewtest::ImagePtr ShowCtSmall()
    {
        const imageviewtest::ImagePtr image = ImportFile("CT_small.dcm");
        if (!image)
            return nullptr;
        view->ShowObject(At(image), 0, false, false);
        ImageData::Graph* graph = view->GetGraph(true);
        if (graph == nullptr || !graph->GetOutputFrame().IsValid())
            return nullptr;
        return image;
    }

    int cursorStateUpdates = 0;
};

}
