// The caption icon: the window's small icon at the whole-scale small-icon size, or an icon made
// from an icon group of the resource module for the caption's height.
#include "ui/dialogs/CFlatCaptionIcon.h"

#include "platform/display/SystemInformation.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/SystemMetrics.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/StripResources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutWord(Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

struct Image {
    int side;
    int bits;
};

// Icon group `id` of square images numbered from `firstImage`, each a PNG of its side.
std::vector<platform::PackResource> IconGroup(WORD id, const std::vector<Image>& images, WORD firstImage)
{
    std::vector<platform::PackResource> resources;
    Bytes group;
    PutWord(group, 0, 2);
    PutWord(group, 1, 2);
    PutWord(group, static_cast<std::uint32_t>(images.size()), 2);
    WORD number = firstImage;
    for (const Image& image : images) {
        Bytes png = striptest::PngOf(image.side, image.side, [](int, int) { return 0xFF204080u; });
        PutWord(group, static_cast<std::uint32_t>(image.side == 256 ? 0 : image.side), 1);
        PutWord(group, static_cast<std::uint32_t>(image.side == 256 ? 0 : image.side), 1);
        PutWord(group, 0, 2);
        PutWord(group, 1, 2);
        PutWord(group, static_cast<std::uint32_t>(image.bits), 2);
        PutWord(group, static_cast<std::uint32_t>(png.size()), 4);
        PutWord(group, number, 2);
        resources.push_back(
            {platform::ResourceKey::Number(3), platform::ResourceKey::Number(number++), std::move(png)});
    }
    resources.push_back({platform::ResourceKey::Number(14), platform::ResourceKey::Number(id), std::move(group)});
    return resources;
}

// The sides an icon made from `id` at caption height `captionHeight` has, read from the icon.
std::optional<SIZE> MadeSize(int id, int captionHeight)
{
    CFlatCaptionIcon icon;
    icon.SetResourceId(id);
    SIZE size{-1, -1};
    const HICON made = icon.Get(captionHeight, 1.0, size);
    if (made == nullptr) {
        EXPECT_EQ(size.cx, 0);
        return std::nullopt;
    }
    ICONINFO info{};
    EXPECT_TRUE(GetIconInfo(made, &info));
    BITMAP bitmap{};
    EXPECT_NE(GetObjectW(info.hbmColor, sizeof bitmap, &bitmap), 0);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(size.cx, bitmap.bmWidth);
    EXPECT_EQ(size.cy, bitmap.bmHeight);
    return SIZE{bitmap.bmWidth, bitmap.bmHeight};
}

TEST(FlatCaptionIcon, AResourceIconFitsTheCaptionInWholeMultiplesOfAnImage)
{
    // Groups: 100 of 16, 32 and 48; 101 of 16 alone; 102 of 48 alone; 103 of 16 at 8 bits and
    // 24 at 32 bits.
    std::vector<platform::PackResource> resources = IconGroup(100, {{16, 32}, {32, 32}, {48, 32}}, 1);
    for (auto&& [id, images, first] : {std::tuple{WORD{101}, std::vector<Image>{{16, 32}}, WORD{10}},
                                       std::tuple{WORD{102}, std::vector<Image>{{48, 32}}, WORD{20}},
                                       std::tuple{WORD{103}, std::vector<Image>{{16, 8}, {24, 32}}, WORD{30}}}) {
        std::vector<platform::PackResource> more = IconGroup(id, images, first);
        resources.insert(resources.end(), more.begin(), more.end());
    }
    const striptest::ModuleOfResources module(std::move(resources));
    const mfctest::CurrentResourceModule current(module.Module());

    struct Case {
        int id;
        int captionHeight; // d is 6 less
        int side;          // 0: no icon
    };
    const Case cases[] = {
        {100, 31, 16}, // d 25: the widest narrower image, once
        {100, 38, 32}, // d 32: the exact width
        {100, 60, 48}, // d 54
        {101, 31, 16}, // d 25: 16 fits once
        {101, 38, 32}, // d 32: 16 twice
        {101, 60, 48}, // d 54: 16 three times
        {102, 31, 0},  // d 25: no image at most d wide, so no icon at all
        {100, 21, 0},  // d 15: even the narrowest is wider
        {100, 6, 0},   // d 0
        {103, 28, 16}, // d 22: the 24 is wider, the 16 of 8 bits fits
        {103, 30, 24}, // d 24
        {104, 31, 0},  // no such group: the icon's room stays empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.id << " caption " << c.captionHeight);
        const std::optional<SIZE> made = MadeSize(c.id, c.captionHeight);
        if (c.side == 0) {
            EXPECT_FALSE(made.has_value());
        } else {
            ASSERT_TRUE(made.has_value());
            EXPECT_EQ(made->cx, c.side);
            EXPECT_EQ(made->cy, c.side);
        }
    }
}

TEST(FlatCaptionIcon, TheChoiceKeepsToTheLookedUpImagesColourDepth)
{
    // The look-up answered an image wider than d: only a narrower one of its own depth will do.
    const std::vector<CFlatCaptionIcon::GroupImage> images{
        {32, 32, 32, 1}, {16, 16, 8, 2}, {20, 20, 32, 3}, {24, 24, 8, 4}};
    struct Case {
        int lookedUp;
        int d;
        int id; // 0: none
        int side;
    };
    const Case cases[] = {
        {1, 25, 3, 20}, // 32 bits: the 20, not the 24 of 8 bits
        {1, 45, 1, 32}, // the looked-up image fits: taken once
        {3, 45, 3, 40}, // the 20 twice
        {4, 22, 2, 16}, // 8 bits: the 16
        {1, 19, 0, 0},  // nothing of 32 bits fits
        {9, 25, 0, 0},  // an image the group does not have
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "looked up " << c.lookedUp << " d " << c.d);
        const std::optional<CFlatCaptionIcon::Choice> choice = CFlatCaptionIcon::Choose(images, c.lookedUp, c.d);
        if (c.id == 0) {
            EXPECT_FALSE(choice.has_value());
            continue;
        }
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->id, c.id);
        EXPECT_EQ(choice->size.cx, c.side);
        EXPECT_EQ(choice->size.cy, c.side);
    }
}

TEST(FlatCaptionIcon, ACutGroupDirectoryReadsAsNoImages)
{
    Bytes group;
    PutWord(group, 0, 2);
    PutWord(group, 1, 2);
    PutWord(group, 2, 2);
    for (int image = 0; image < 2; ++image) {
        for (const std::uint32_t word : {16u, 16u})
            PutWord(group, word, 1);
        PutWord(group, 0, 2);
        PutWord(group, 1, 2);
        PutWord(group, 32, 2);
        PutWord(group, 100, 4);
        PutWord(group, static_cast<std::uint32_t>(image + 1), 2);
    }
    ASSERT_EQ(group.size(), 34u);
    EXPECT_EQ(CFlatCaptionIcon::ReadGroup(group).size(), 2u);
    for (const std::size_t length : {0u, 5u, 6u + 13u, 33u}) {
        SCOPED_TRACE(length);
        EXPECT_TRUE(CFlatCaptionIcon::ReadGroup(std::span<const BYTE>(group.data(), length)).empty());
    }
    Bytes cursors = group;
    cursors[2] = 2;
    EXPECT_TRUE(CFlatCaptionIcon::ReadGroup(cursors).empty());
}

TEST(FlatCaptionIcon, TheSmallIconIsDrawnAtTheWholeScaleSizeAndReplacesTheResourceOne)
{
    const striptest::ModuleOfResources module(IconGroup(100, {{16, 32}, {32, 32}}, 1));
    const mfctest::CurrentResourceModule current(module.Module());
    const mfctest::TestIcon small;
    const int side = GetSystemMetrics(SM_CXSMICON);
    ASSERT_GT(side, 0);

    CFlatCaptionIcon icon;
    icon.SetResourceId(100);
    SIZE size{};
    ASSERT_NE(icon.Get(38, 1.0, size), nullptr);
    EXPECT_EQ(size.cx, 32);
    icon.SetSmallIcon(small.icon);
    struct Case {
        double scale;
        int multiple;
    };
    for (const Case& c : {Case{1.0, 1}, Case{1.5, 1}, Case{1.99, 1}, Case{2.0, 2}, Case{3.25, 3}}) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(icon.Get(38, c.scale, size), small.icon);
        EXPECT_EQ(size.cx, c.multiple * side);
        EXPECT_EQ(size.cy, c.multiple * GetSystemMetrics(SM_CYSMICON));
    }
    // Without the small icon the resource one is made again.
    icon.SetSmallIcon(nullptr);
    const HICON again = icon.Get(38, 1.0, size);
    EXPECT_NE(again, nullptr);
    EXPECT_NE(again, small.icon);
    EXPECT_EQ(size.cx, 32);
}

}
