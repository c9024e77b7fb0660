// The picture an image item names comes from a menu text, which a language pack or a run-time
// label may carry: an identifier beyond the picture pool's range draws nothing, and in
// particular not the picture its low 16 bits would name.
#include "ui/menus/CImagePopupMenuButton.h"

#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/controls/drawing/TestPicturePack.h"

#include <gtest/gtest.h>

#include <string>

namespace image_popup_picture_range_tests {

constexpr UINT kCommand = 38953;

class ImagePopupPictureRange : public gdiplustest::Started {
protected:
    void SetUp() override
    {
        gdiplustest::Started::SetUp();
        m_pictures.Use();
    }
    void TearDown() override
    {
        m_pictures.GiveBack();
        gdiplustest::Started::TearDown();
    }

    uitest::TestPicturePack m_pictures;
};

TEST_F(ImagePopupPictureRange, OnlyIdentifiersWithinThePoolDrawAPicture)
{
    const struct {
        const wchar_t* text;
        COLORREF centre; // the block picture (120 in the tests' pack) is black
    } cases[] = {
        {L"# IMAGE POPUP ##120#0", mfctest::kBlack},
        {L"# IMAGE POPUP ##65656#0", mfctest::kWhite}, // 65536 + 120
        {L"# IMAGE POPUP ##65536#0", mfctest::kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        CMFCToolBarMenuButton source(kCommand, nullptr, -1, c.text);
        CImagePopupMenuButton item;
        item.CopyFrom(source);
        mfctest::SurfaceDC drawn(100, 30);
        item.OnDraw(&drawn.dc, CRect(10, 5, 90, 25), nullptr);
        drawn.ExpectProbes({{50, 15, c.centre}, {12, 7, mfctest::kWhite}});
    }
}

}
