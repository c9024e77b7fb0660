#include "platform/gdi/GdiHandle.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/RegionFunctions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>

namespace {

using platform::GdiHandle;

// Every release of a handle, counted per handle, so that a double free or a missing one shows.
std::map<HRGN, int> g_releases;

BOOL CountRelease(HRGN handle)
{
    ++g_releases[handle];
    return TRUE;
}

using CountedHandle = GdiHandle<HRGN, &CountRelease>;

HRGN Fake(std::uintptr_t n) { return reinterpret_cast<HRGN>(n); }

class GdiHandleReleases : public ::testing::Test {
protected:
    void SetUp() override { g_releases.clear(); }
    static int ReleasesOf(HRGN handle)
    {
        const auto found = g_releases.find(handle);
        return found == g_releases.end() ? 0 : found->second;
    }
};

TEST_F(GdiHandleReleases, EachHandleIsReleasedExactlyOnceByItsLastOwner)
{
    {
        CountedHandle first(Fake(1));
        CountedHandle second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(second.Get(), Fake(1));
        {
            CountedHandle third(std::move(second));
            EXPECT_EQ(ReleasesOf(Fake(1)), 0);
        }
        EXPECT_EQ(ReleasesOf(Fake(1)), 1);
    }
    // The moved-from owners went after the last one and released nothing more.
    EXPECT_EQ(ReleasesOf(Fake(1)), 1);
    EXPECT_EQ(g_releases.size(), 1u);
}

TEST_F(GdiHandleReleases, AssignmentReleasesTheTargetsOldHandleAndKeepsTheNewOne)
{
    {
        CountedHandle target(Fake(1));
        CountedHandle source(Fake(2));
        target = std::move(source);
        EXPECT_EQ(ReleasesOf(Fake(1)), 1);
        EXPECT_EQ(ReleasesOf(Fake(2)), 0);
        EXPECT_EQ(target.Get(), Fake(2));

        // Taking the same handle again keeps it; another one frees the old.
        target.Reset(Fake(2));
        EXPECT_EQ(ReleasesOf(Fake(2)), 0);
        target.Reset(Fake(3));
        EXPECT_EQ(ReleasesOf(Fake(2)), 1);
    }
    EXPECT_EQ(ReleasesOf(Fake(1)), 1);
    EXPECT_EQ(ReleasesOf(Fake(2)), 1);
    EXPECT_EQ(ReleasesOf(Fake(3)), 1);
}

TEST_F(GdiHandleReleases, ADetachedHandleAndAnEmptyOwnerReleaseNothing)
{
    HRGN kept = nullptr;
    {
        CountedHandle empty;
        CountedHandle owner(Fake(4));
        kept = owner.Detach();
        EXPECT_FALSE(owner);
        empty = std::move(owner);
    }
    EXPECT_EQ(kept, Fake(4));
    EXPECT_TRUE(g_releases.empty());
}

// With the real release calls: the object is gone exactly when its last owner goes, whatever
// kind it is.
template <class Owner, class Handle>
void ExpectFreedWithTheLastOwner(Handle handle, DWORD type)
{
    ASSERT_NE(handle, nullptr);
    {
        Owner last;
        {
            Owner first(handle);
            last = std::move(first);
        }
        // The moved-from owner went first and left the object alone.
        EXPECT_EQ(GetObjectType(handle), type);
    }
    EXPECT_EQ(GetObjectType(handle), 0u);
}

TEST(GdiHandle, RealObjectsOfEveryKindGoWithTheirLastOwner)
{
    {
        SCOPED_TRACE("region");
        ExpectFreedWithTheLastOwner<GdiHandle<HRGN>>(CreateRectRgn(0, 0, 4, 4), OBJ_REGION);
    }
    {
        SCOPED_TRACE("bitmap");
        ExpectFreedWithTheLastOwner<GdiHandle<HBITMAP>>(CreateBitmap(2, 2, 1, 32, nullptr), OBJ_BITMAP);
    }
    {
        SCOPED_TRACE("font");
        LOGFONTW description{};
        description.lfHeight = -12;
        ExpectFreedWithTheLastOwner<GdiHandle<HFONT>>(CreateFontIndirectW(&description), OBJ_FONT);
    }
    {
        SCOPED_TRACE("memory device context");
        ExpectFreedWithTheLastOwner<GdiHandle<HDC, &DeleteDC>>(CreateCompatibleDC(nullptr), OBJ_MEMDC);
    }
}

}
