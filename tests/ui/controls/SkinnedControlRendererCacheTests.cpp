// The per-thread renderer cache: keys of name and colour parameters, failures tried again,
// and each thread's renderers freed when it ends.
#include "ui/controls/SkinnedControlRendererCache.h"

#include "platform/gdi/GdiObjects.h"
#include "tests/ui/controls/StyleBytes.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <thread>

namespace {

using styletest::Grey;
using styletest::High;
using styletest::Program;
using styletest::StripPixel;
using styletest::Style;
using styletest::StyleResource;
using styletest::Wide;

// One state of one pixel in the colour of key 0, green (1, 2, 3) unless the parameters give it.
styletest::Bytes SurfaceStyle()
{
    return Style({1, 1, 1}, Program()
                                .SetColor(false, 0, 1, 2, 3, 255)
                                .Shade(0xFFFF, 0, 0, 0, 0, 0, Wide(0), High(0))
                                .ToStrip(0, 0xFFFF)
                                .End());
}

// Counts the look-ups of one "STYLE" resource, which every load makes once.
class StyleLookups : public platform::ResourceFilter {
public:
    explicit StyleLookups(std::wstring name) : m_name(std::move(name)) { platform::AddResourceFilter(this); }
    ~StyleLookups() override { platform::RemoveResourceFilter(this); }
    StyleLookups(const StyleLookups&) = delete;
    StyleLookups& operator=(const StyleLookups&) = delete;

    HRSRC Found(HMODULE /*module*/, LPCWSTR type, LPCWSTR name, HRSRC found) override
    {
        if (!IS_INTRESOURCE(type) && !IS_INTRESOURCE(name) && std::wstring(type) == L"STYLE" && name == m_name)
            ++count;
        return found;
    }

    int count = 0;

private:
    std::wstring m_name;
};

class RendererCache : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_module = std::make_unique<styletest::CurrentModule>(std::vector<platform::PackResource>{
            StyleResource(L"SURFACE", SurfaceStyle()),
            StyleResource(L"BROKEN", Style({1, 1, 1}, Program().Word(1))),
        });
    }
    static void TearDownTestSuite() { s_module.reset(); }

    inline static std::unique_ptr<styletest::CurrentModule> s_module;
};

}

TEST_F(RendererCache, SharesOneRendererPerNameAndParameters)
{
    const SkinnedParameterSet blue{{0, RGB(10, 20, 30)}};
    CSkinnedControlRenderer* first = GetSkinnedControlRenderer(L"SURFACE", blue);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetSkinnedControlRenderer(L"SURFACE", SkinnedParameterSet{{0, RGB(10, 20, 30)}}), first);
    EXPECT_EQ(StripPixel(first), 0xFF0A141Eu);   // the parameter, opaque

    CSkinnedControlRenderer* other = GetSkinnedControlRenderer(L"SURFACE", {{0, RGB(10, 20, 31)}});
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(StripPixel(other), 0xFF0A141Fu);

    // No parameters: the program's default applies.
    CSkinnedControlRenderer* defaults = GetSkinnedControlRenderer(L"SURFACE", {});
    ASSERT_NE(defaults, nullptr);
    EXPECT_NE(defaults, first);
    EXPECT_EQ(StripPixel(defaults), 0xFF010203u);
    // Keys from 0xFE00 are no table keys: such a parameter changes nothing but the cache key.
    EXPECT_EQ(StripPixel(GetSkinnedControlRenderer(L"SURFACE", {{0xFE00, RGB(9, 9, 9)}})), 0xFF010203u);
    // Names compare case-sensitively, though the resource is found either way.
    CSkinnedControlRenderer* lower = GetSkinnedControlRenderer(L"surface", blue);
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(lower, first);
}

TEST_F(RendererCache, AFailedLoadIsTriedAgainAtEachRequest)
{
    {
        StyleLookups lookups(L"BROKEN");
        for (int request = 0; request < 3; ++request)
            EXPECT_EQ(GetSkinnedControlRenderer(L"BROKEN", {}), nullptr);
        EXPECT_EQ(lookups.count, 3);
    }
    {
        StyleLookups lookups(L"SURFACE");
        const SkinnedParameterSet once{{0, RGB(1, 1, 1)}};
        for (int request = 0; request < 3; ++request)
            EXPECT_NE(GetSkinnedControlRenderer(L"SURFACE", once), nullptr);
        EXPECT_EQ(lookups.count, 1);
    }
    EXPECT_EQ(GetSkinnedControlRenderer(nullptr, {}), nullptr);
}

TEST_F(RendererCache, EachThreadHasItsOwnFreedWhenItEnds)
{
    const SkinnedParameterSet parameters{{0, RGB(7, 7, 7)}};
    CSkinnedControlRenderer* mine = GetSkinnedControlRenderer(L"SURFACE", parameters);
    ASSERT_NE(mine, nullptr);
    const CSkinnedControlRenderer* theirs = nullptr;
    HBITMAP theirStrip = nullptr;
    bool sharedWithinThread = false;
    std::thread worker([&] {
        theirs = GetSkinnedControlRenderer(L"SURFACE", parameters);
        theirStrip = theirs == nullptr ? nullptr : theirs->GetStripBitmap();
        sharedWithinThread = GetSkinnedControlRenderer(L"SURFACE", parameters) == theirs;
    });
    worker.join();
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(theirs, mine);
    EXPECT_TRUE(sharedWithinThread);
    // The worker's renderer, and with it its strip, went with the worker.
    EXPECT_EQ(GetObjectType(theirStrip), 0u);
    EXPECT_EQ(GetObjectType(mine->GetStripBitmap()), static_cast<DWORD>(OBJ_BITMAP));
}
