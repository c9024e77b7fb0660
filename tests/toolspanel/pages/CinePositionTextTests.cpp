// The cine page's position text over stand-in images: frame numbers, or the time of the shown
// frame and of the whole for video-encoded frames with a frame time.
#include "toolspanel/pages/CinePositionText.h"

#include "tests/objectmodel/FakeDicomObject.h"
#include "tests/objectmodel/NativeDicomSource.h"
#include "tests/objectmodel/TestImage.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// An image with a frame source of `frames` frames in encoding `kind` (none for kind -1) and the
// frame time `frameTime` in ms.
utility::intrusive_ptr<qvtest::TestImage> StandInImage(int frames, int kind, double frameTime)
{
    DcmDataset data;
    data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.77.1.4.1");
    data.putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.10.543.207.1");
    utility::intrusive_ptr<LocalStudies::IDicomObject> object(new objectmodeltest::FakeDicomObject(data));
    auto image = qvtest::TestImage::Make(object);
    if (kind >= 0)
        image->SetFrameSource(
            qvtest::MakeSource({.bitsAllocated = 8, .bitsStored = 8, .frameCount = frames, .encodingKind = kind}));
    image->SetFrameTime(frameTime);
    return image;
}

TEST(CinePositionText, VideoFramesShowTheirTimeOthersTheirNumbers)
{
    const struct {
        const char* what;
        int kind;
        double frameTime;
        int current;
        int count;
        const wchar_t* text;
    } cases[] = {
        {"MPEG-2, 250 frames at 40 ms, frame 125", 4, 40.0, 125, 250, L"0:05.00/0:10.00"},
        {"the MPEG-4 family", 6, 40.0, 125, 250, L"0:05.00/0:10.00"},
        {"minutes and hundredths truncated", 4, 25123.456, 2, 3, L"0:50.24/1:15.37"},
        {"native frames", 0, 40.0, 125, 250, L"126/250"},
        {"JPEG 2000 frames", 3, 40.0, 0, 250, L"1/250"},
        {"a video without a frame time", 4, 0.0, 125, 250, L"126/250"},
        {"a negative frame time", 6, -40.0, 125, 250, L"126/250"},
        {"a video of one frame", 4, 40.0, 0, 1, L"1/1"},
        {"no frame source", -1, 40.0, 3, 10, L"4/10"},
        // 250 frames of 10^12 ms run past the minutes the text can show.
        {"a total beyond the text's range", 4, 1e12, 125, 250, L"126/250"},
        {"a frame time that is no number", 4, std::numeric_limits<double>::quiet_NaN(), 1, 250, L"2/250"},
        {"an endless frame time", 4, std::numeric_limits<double>::infinity(), 1, 250, L"2/250"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = StandInImage(c.count, c.kind, c.frameTime);
        EXPECT_EQ(toolspanel::FormatCinePositionText(image.get(), c.current, c.count), c.text);
    }
    EXPECT_EQ(toolspanel::FormatCinePositionText(nullptr, 0, 10), L"") << "without an image";
}

}
