// The frame indicator's label: the frame number with a template of as many zeros as the frame
// count has digits, or for a video with a frame time the elapsed minutes and seconds with a
// template as wide as the whole video's minutes.
#include "tests/views/framelabels/FrameLabelScene.h"

#include "objectmodel/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace framelabelstest {
namespace {

using ImageViewFrameLabel = FrameLabelScene;

TEST_F(ImageViewFrameLabel, TheLabelIsTheFrameNumberOrTheElapsedVideoTime)
{
    struct Case {
        const char* name;
        bool video;
        int frames;
        double frameTime; // milliseconds; < 0 keeps the imported one
        int index;
        const wchar_t* label;
        const wchar_t* widest;
    };
    const Case cases[] = {
        {"frame 7 of 120", false, 120, -1, 6, L"7", L"000"},
        {"a single frame", false, 1, -1, 0, L"1", L"0"},
        {"a 90 s video at 30 ms per frame", true, 3000, 30, 1499, L"0:45", L"0:00"},
        {"the last frame of that video", true, 3000, 30, 2999, L"1:30", L"0:00"},
        {"a video of 20 minutes", true, 3000, 400, 1499, L"10:00", L"00:00"},
        {"a video without frame time", true, 3000, 0, 1499, L"1500", L"0000"},
        // A frame time from a file far beyond any clip: the times stop at the 32-bit range.
        {"a video with an absurd frame time", true, 3000, 1e300, 1499, L"35791:23", L"00000:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MakeLabelView());
        std::wstring label = L"old", widest = L"old";
        Labels().GetFrameLabel(label, widest);
        EXPECT_TRUE(label.empty() && widest.empty()) << "no shown image";
        const ImagePtr image = c.video ? ImportVideo(c.frames) : ImportFrames(c.frames);
        ASSERT_TRUE(image);
        if (c.frameTime >= 0)
            image->SetFrameTime(c.frameTime);
        view->ShowObject(At(image), 0, false, false);
        ASSERT_EQ(view->GetCurrentImage(), image);
        Labels().SetFrameIndexField(c.index);
        Labels().GetFrameLabel(label, widest);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(widest, c.widest);
        view.reset();
    }
}

}
}
