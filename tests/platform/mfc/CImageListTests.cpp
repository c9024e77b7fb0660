// The image list object: made empty or from a bitmap strip of the program's resources, filled,
// drawn through a CDC, and the ownership rules of Attach, Detach and FromHandle.
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/controls/CImageList.h"
#include "tests/platform/mfc/DrawingTestSupport.h"

#include <gtest/gtest.h>

namespace cimagelisttest {

using mfctest::kBlack;
using mfctest::kBlue;
using mfctest::kGreen;
using mfctest::kRed;
using mfctest::kWhite;
constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr UINT kStripId = 210;   // four framed 8 x 8 images: red, green, blue, white

TEST(CImageListTest, BitmapStripFromResourcesWithBlackAsMask)
{
    CImageList list;
    ASSERT_TRUE(list.Create(kStripId, 8, 1, kBlack));
    ASSERT_EQ(list.GetImageCount(), 4);
    mfctest::SurfaceDC target(40, 10, kTeal);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(list.Draw(&target.dc, i, POINT{i * 10, 1}, ILD_TRANSPARENT));
    target.ExpectProbes({
        {0, 1, kTeal}, {4, 4, kRed}, {7, 4, kTeal},
        {10, 1, kTeal}, {14, 4, kGreen},
        {24, 4, kBlue}, {27, 8, kTeal},
        {34, 4, kWhite}, {38, 4, kTeal},
    });

    // Without a mask colour the frame is drawn.
    CImageList opaque;
    ASSERT_TRUE(opaque.Create(kStripId, 8, 1, CLR_NONE));
    mfctest::SurfaceDC plain(10, 10, kTeal);
    EXPECT_TRUE(opaque.DrawEx(&plain.dc, 0, POINT{0, 0}, SIZE{0, 0}, CLR_NONE, CLR_NONE, ILD_NORMAL));
    plain.ExpectProbes({{0, 0, kBlack}, {3, 3, kRed}});

    CImageList missing;
    EXPECT_FALSE(missing.Create(9999U, 8, 1, kBlack));
    EXPECT_EQ(missing.GetSafeHandle(), nullptr);
}

TEST(CImageListTest, AddingAndEditingThroughTheObject)
{
    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 2));
    EXPECT_FALSE(list.Create(4, 4, ILC_COLOR24, 2, 2));
    CBitmap red;
    ASSERT_TRUE(red.CreateBitmap(8, 4, 1, 32, nullptr));
    {
        CDC memory;
        memory.Attach(CreateCompatibleDC(nullptr));
        const HGDIOBJ previous = memory.SelectObject(red);
        const RECT all{0, 0, 8, 4};
        const HBRUSH brush = CreateSolidBrush(kRed);
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        memory.SelectObject(previous);
        DeleteDC(memory.Detach());
    }
    EXPECT_EQ(list.Add(&red, kBlack), 0);
    EXPECT_EQ(list.Add(&red, static_cast<CBitmap*>(nullptr)), 2);
    EXPECT_EQ(list.GetImageCount(), 4);
    EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(list.GetImageCount(), 3);
    IMAGEINFO info{};
    EXPECT_TRUE(list.GetImageInfo(2, &info));
    EXPECT_EQ(info.rcImage.top, 8);
    EXPECT_FALSE(list.GetImageInfo(3, &info));
}

TEST(CImageListTest, OwnershipOfTheHandle)
{
    const HIMAGELIST handle = ImageList_Create(4, 4, ILC_COLOR24, 1, 1);
    {
        // A temporary object never destroys the list it names.
        CImageList* temporary = CImageList::FromHandle(handle);
        ASSERT_NE(temporary, nullptr);
        EXPECT_EQ(temporary->GetSafeHandle(), handle);
        EXPECT_EQ(CImageList::FromHandle(handle), temporary);
        CImageList::DeleteTempMap();
        EXPECT_EQ(ImageList_GetImageCount(handle), 0);
        EXPECT_TRUE(ImageList_SetImageCount(handle, 1));
    }
    {
        CImageList owner;
        EXPECT_TRUE(owner.Attach(handle));
        EXPECT_EQ(CImageList::FromHandle(handle), &owner);
        EXPECT_EQ(owner.Detach(), handle);
    }
    EXPECT_EQ(ImageList_GetImageCount(handle), 1);   // detached: still alive
    {
        CImageList owner;
        owner.Attach(handle);
    }
    EXPECT_FALSE(ImageList_Destroy(handle));   // the owner destroyed it
    EXPECT_EQ(CImageList::FromHandle(nullptr), nullptr);
}

}
