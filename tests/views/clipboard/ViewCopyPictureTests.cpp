// A view's copy of CT_small: the picture drawn off screen is the picture on screen, it goes to the
// clipboard as a padded 24-bit DIB, and the formats beside it follow the two copy switches.
#include "tests/views/clipboard/ClipboardScene.h"
#include "tests/views/draw/ImageViewDrawScene.h"

#include "platform/base/Utf16.h"
#include "platform/base/Utf8.h"
#include "platform/shell/TempPath.h"
#include "ui/controls/StudyClipboardLink.h"
#include "views/base/ViewClipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using clipboardtest::CopySwitches;
using clipboardtest::ReadClipboardBlock;

// Shows CT_small in a factory view and turns the bytes of a DIB back into colours, so that a copy
// can be compared with the painted view pixel by pixel.
class ViewCopyPicture : public drawtest::ImageViewDrawScene {
protected:
    // The picture of a bottom-up 24-bit DIB as colours, top row first.
    static drawtest::Picture PictureOfDib(const BITMAPINFOHEADER& header, const std::uint8_t* bits)
    {
        drawtest::Picture picture;
        picture.width = header.biWidth;
        picture.height = header.biHeight;
        // Each row of a DIB is padded to a multiple of four bytes: 301 pixels take 903 bytes and
        // (903 + 3) / 4 * 4 gives 904, while the 1536 bytes of 512 pixels stay as they are.
        const std::size_t stride = (std::size_t(header.biWidth) * 3 + 3) / 4 * 4;
        for (int y = 0; y < picture.height; ++y) {
            // The lowest row of the picture comes first in memory, so the top row is read from the
            // end: at a height of 200, y = 0 starts 199 strides in.
            const std::uint8_t* row = bits + std::size_t(picture.height - 1 - y) * stride;
            // A pixel lies in memory as blue, green, red, while RGB takes red first, hence the
            // falling offsets.
            for (int x = 0; x < picture.width; ++x)
                picture.pixels.push_back(RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
        }
        return picture;
    }

    // The shown CT_small's link, worked out from the file's own UIDs.
    std::string CtSmallLink() const
    {
        // The link ends at the instance, without a frame part, because CT_small holds a single
        // frame.
        return "quenry:///" + image->GetSeries()->GetStudyInstanceUID() + "/" + image->GetSeries()->GetSeriesUID() +
               "/" + image->GetDicomObject()->GetSOPInstanceUID();
    }

    // Gives null when the file cannot be imported or the view cannot be made, so callers check it
    // first. The view is painted before it is returned, so that there are pixels on screen to
    // compare a copy with.
    CImageView* ShowCtSmallAt(int width, int height)
    {
        image = ImportFile("CT_small.dcm");
        CImageView* view = image ? MakeFactoryView(width, height) : nullptr;
        if (view == nullptr)
            return nullptr;
        view->ShowObject(At(image), 0, false, false);
        Paint(*view);
        return view;
    }

    // Kept beyond ShowCtSmallAt because CtSmallLink and the expected study link read their UIDs
    // from it; null until a file has been imported.
    imageviewtest::ImagePtr image;
};

TEST_F(ViewCopyPicture, TheDibDrawnOffScreenEqualsTheViewOnScreen)
{
    // 512 x 512 rows need no padding; 301 pixels a row need one byte of it.
    struct Case {
        int width;
        int height;
    };
    for (const Case c : {Case{512, 512}, Case{301, 200}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        CImageView* view = ShowCtSmallAt(c.width, c.height);
        ASSERT_NE(view, nullptr);
        BITMAPINFOHEADER header{};
        void* bits = nullptr;
        // The bitmap is the caller's to delete. Its pixels are reached through `bits`, so it has
        // to live until the comparison is done.
        const HBITMAP section = view->RenderViewToDib(header, bits);
        ASSERT_NE(section, nullptr);
        ASSERT_NE(bits, nullptr);
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biWidth, c.width);
        EXPECT_EQ(header.biHeight, c.height) << "positive: bottom-up";
        EXPECT_EQ(header.biPlanes, 1);
        EXPECT_EQ(header.biBitCount, 24);
        EXPECT_EQ(header.biCompression, DWORD(BI_RGB));
        const DWORD stride = (DWORD(c.width) * 3 + 3) / 4 * 4;
        // For 301 x 200 that is 904 * 200 = 180800 bytes, padding included.
        EXPECT_EQ(header.biSizeImage, stride * DWORD(c.height));
        EXPECT_FALSE(view->IsRenderingToDib()) << "the flag is only up while drawing";

        std::string first;
        EXPECT_EQ(CountDifferences(PictureOfDib(header, static_cast<const std::uint8_t*>(bits)), first), 0)
            << "first at " << first;
        ::DeleteObject(section);
        // Gone before the next pass, in which ShowCtSmallAt makes a view of the other size.
        DestroyFactoryView();
    }
}

TEST_F(ViewCopyPicture, TheCopyPutsThatDibOnTheClipboardAndOnlyItWithBothSwitchesOff)
{
    // Held for the whole test; the destructor takes the values back even when a failed assertion
    // leaves the test early.
    const CopySwitches switches(false, false);
    // 301 pixels a row: the copied rows keep their padding.
    struct Case {
        int width;
        int height;
    };
    for (const Case c : {Case{kCellSize, kCellSize}, Case{301, 200}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        CImageView* view = ShowCtSmallAt(c.width, c.height);
        ASSERT_NE(view, nullptr);
        // Emptied on each pass, so that a format found afterwards can only come from this copy.
        ASSERT_TRUE(clipboardtest::EmptyTheClipboard());
        ASSERT_TRUE(view->CopyViewToClipboard());

        const auto block = ReadClipboardBlock(CF_DIB);
        ASSERT_TRUE(block.has_value());
        ASSERT_GE(block->size(), sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER header{};
        // Copied out because the block was read back as plain bytes; the header is then used as an
        // object of its own.
        std::memcpy(&header, block->data(), sizeof(header));
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biWidth, c.width);
        EXPECT_EQ(header.biHeight, c.height);
        EXPECT_EQ(header.biBitCount, 24);
        EXPECT_EQ(header.biSizeImage, (DWORD(c.width) * 3 + 3) / 4 * 4 * DWORD(c.height));
        // For 301 x 200 the block has 40 + 180800 = 180840 bytes. A colour table or a gap after
        // the header would shift the pixels read from offset 40.
        ASSERT_EQ(block->size(), 40u + header.biSizeImage) << "the rows follow the header at once";
        std::string first;
        EXPECT_EQ(CountDifferences(PictureOfDib(header, block->data() + 40), first), 0) << "first at " << first;

        EXPECT_EQ(::IsClipboardFormatAvailable(CF_UNICODETEXT), FALSE);
        EXPECT_EQ(::IsClipboardFormatAvailable(CF_HDROP), FALSE);
        // The study link's format has no fixed number, so it must be registered before its absence
        // can be asked for.
        ASSERT_TRUE(StudyClipboardLink::RegisterFormat());
        EXPECT_EQ(::IsClipboardFormatAvailable(StudyClipboardLink::GetFormat()), FALSE);
        EXPECT_EQ(::GetClipboardOwner(), frame->GetSafeHwnd()) << "the view's frame owns what it copied";
        DestroyFactoryView();
    }
}

// The study link's record as the class writes it by itself into an empty clipboard.
std::vector<std::uint8_t> RecordWrittenBy(const StudyClipboardLink& link)
{
    // Stays empty when the clipboard cannot be emptied, the link cannot be written or nothing can
    // be read back; the caller has to check for that.
    std::vector<std::uint8_t> bytes;
    if (!clipboardtest::EmptyTheClipboard() || !link.CopyToClipboard(true))
        return bytes;
    return ReadClipboardBlock(StudyClipboardLink::GetFormat()).value_or(bytes);
}

TEST_F(ViewCopyPicture, TheFormatsBesideTheBitmapFollowTheSwitches)
{
    CImageView* view = ShowCtSmallAt(kCellSize, kCellSize);
    ASSERT_NE(view, nullptr);
    const std::string link = CtSmallLink();
    ASSERT_TRUE(StudyClipboardLink::RegisterFormat());
    // The class itself supplies the expected bytes, so the test need not know their layout. This
    // is done before the loop because it overwrites the clipboard.
    const std::vector<std::uint8_t> record = RecordWrittenBy(
        StudyClipboardLink(image->GetSeries()->GetStudyInstanceUID(), image->GetSeries()->GetSeriesUID(),
                           image->GetDicomObject()->GetSOPInstanceUID(), -1));
    ASSERT_FALSE(record.empty());

    wchar_t folder[261] = {};
    ASSERT_GT(::GetTempPathW(261, folder), 0u);
    // GetTempPathW ends the folder with a separator, so the name can be appended directly.
    const std::wstring shortcut = std::wstring(folder) + views::kImageShortcutFileName;

    struct Case {
        bool linkText;
        bool shortcut;
    };
    // All four pairs are tried, to show that the switches act independently: the first governs the
    // text, the second both the study link and the dropped file.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string("text ") + (c.linkText ? "on" : "off") + ", shortcut " + (c.shortcut ? "on" : "off"));
        const CopySwitches switches(c.linkText, c.shortcut);
        ASSERT_TRUE(clipboardtest::EmptyTheClipboard());
        ASSERT_TRUE(view->CopyViewToClipboard());
        EXPECT_NE(::IsClipboardFormatAvailable(CF_DIB), FALSE);

        const auto text = ReadClipboardBlock(CF_UNICODETEXT);
        EXPECT_EQ(text.has_value(), c.linkText);
        if (text.has_value() && c.linkText) {
            // UTF-16 with its terminator; the link is ASCII, one unit a character.
            const std::u16string read(reinterpret_cast<const char16_t*>(text->data()), text->size() / sizeof(char16_t));
            EXPECT_EQ(read, std::u16string(link.begin(), link.end()) + u'\0');
        }

        const auto stored = ReadClipboardBlock(StudyClipboardLink::GetFormat());
        EXPECT_EQ(stored.has_value(), c.shortcut);
        if (stored.has_value()) {
            EXPECT_EQ(*stored, record) << "the study link's own bytes";
        }

        const auto drop = ReadClipboardBlock(CF_HDROP);
        EXPECT_EQ(drop.has_value(), c.shortcut);
        if (drop.has_value()) {
            // The list holds UTF-16 names, so the path is converted first; its length then counts
            // units of two bytes, whatever the size of wchar_t.
            const std::u16string path = platform::WideToUtf16(shortcut);
            // The DROPFILES header takes 20 bytes, each unit of the name two, and the two closing
            // zeros four: a path of 30 units gives 20 + 60 + 4 = 84 bytes.
            ASSERT_EQ(drop->size(), 20 + 2 * path.size() + 4);
            DROPFILES head{};
            std::memcpy(&head, drop->data(), sizeof(head));
            // The offset from the start of the block to the first name, which follows the header
            // directly.
            EXPECT_EQ(head.pFiles, 20u);
            EXPECT_EQ(head.fWide, TRUE);
            EXPECT_EQ(head.fNC, FALSE);
            const std::u16string names(reinterpret_cast<const char16_t*>(drop->data() + 20),
                                       (drop->size() - 20) / sizeof(char16_t));
            EXPECT_EQ(names, path + std::u16string(2, u'\0')) << "one name, then the list's end";
            // The clipboard carries only the file's name, so the link inside is checked on disk;
            // it must be the same link that the text format carries.
            std::ifstream file(platform::WideToUtf8(shortcut), std::ios::binary);
            std::stringstream content;
            content << file.rdbuf();
            EXPECT_EQ(content.str(), "[InternetShortcut]\nURL=" + link + "\n");
        }
    }
}

TEST_F(ViewCopyPicture, ALinkFormatThatFailsFailsTheCopyButKeepsTheBitmap)
{
    CImageView* view = ShowCtSmallAt(kCellSize, kCellSize);
    ASSERT_NE(view, nullptr);
    wchar_t folder[261] = {};
    ASSERT_GT(::GetTempPathW(261, folder), 0u);
    const std::filesystem::path shortcut(platform::WideToUtf8(std::wstring(folder) + views::kImageShortcutFileName));
    // An earlier copy may have left a plain file of this name, on which create_directories would
    // fail.
    std::filesystem::remove_all(shortcut);
    // A folder where the shortcut file goes: the file cannot be written.
    ASSERT_TRUE(std::filesystem::create_directories(shortcut / "held"));
    {
        const CopySwitches switches(true, true);
        ASSERT_TRUE(clipboardtest::EmptyTheClipboard());
        // False does not mean that the clipboard is empty: one format that cannot be put is enough
        // for it, and the others are still there, as the next checks show.
        EXPECT_FALSE(view->CopyViewToClipboard());
        EXPECT_NE(::IsClipboardFormatAvailable(CF_DIB), FALSE);
        EXPECT_NE(::IsClipboardFormatAvailable(CF_UNICODETEXT), FALSE) << "the formats that could be put stay";
        EXPECT_EQ(::IsClipboardFormatAvailable(CF_HDROP), FALSE);
    }
    // The folder would block the shortcut file of later copies as well. It is not empty, so a
    // plain remove would not do.
    std::filesystem::remove_all(shortcut);
}

TEST_F(ViewCopyPicture, TheFramesCopyCommandReachesTheViewsCopy)
{
    const CopySwitches switches(false, false);
    CImageView* view = ShowCtSmallAt(kCellSize, kCellSize);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(clipboardtest::EmptyTheClipboard());
    // The call is made through the interface, so it tests the path of a caller that knows the view
    // only as an IFrameView.
    IFrameView& frames = *view;
    EXPECT_TRUE(frames.CopyViewToClipboard());
    EXPECT_NE(::IsClipboardFormatAvailable(CF_DIB), FALSE);
}

}
