/*
 * Checks how a set of external tools is numbered, limited and sized from tool sections in the test
 * registry, and how a single tool loads its picture. Each test first writes its sections and PNG
 * files, then constructs the set or reads one tool, and compares the result. Tests that care about
 * message boxes take the recorder's count just before construction and hand it to BoxTexts, so
 * earlier boxes stay out of the comparison.
 */
#include "app/tools/CExternalToolsInstance.h"

#include "ExternalToolTestSupport.h"

namespace {

using namespace tooltest;

using ExternalToolsInstance = ToolFixture;

// The texts of the message boxes shown since `from` records, and their style.
std::vector<std::wstring> BoxTexts(std::size_t from)
{
    std::vector<std::wstring> texts;
    const std::vector<platform::MessageBoxCall> calls = platform::RecordedMessageBoxCalls();
    for (std::size_t i = from; i < calls.size(); ++i) {
        // The mask strips the button bits, so just the icon is compared; a mismatch is reported
        // but the text is still collected.
        EXPECT_EQ(calls[i].style & MB_ICONMASK, MB_ICONINFORMATION);
        texts.push_back(calls[i].text);
    }
    return texts;
}

}

TEST_F(ExternalToolsInstance, ToolsAreNumberedInNameOrderAndSkippedToolsTakeNoNumber)
{
    const std::wstring small = MakePicture("small.png", 16, 16);
    const std::wstring large = MakePicture("large.png", 24, 16);
    PutTool(L"b", L"prog b", small);
    PutTool(L"Z", L"prog Z", small); // ordinal: capitals first
    PutTool(L"a", L"prog a", small);
    // The three skipped tools sort between "a" and "b". If they took numbers, "b" would get 18105
    // instead of 18102.
    PutTool(L"a0 no image", L"prog", L"");
    // No size is configured here, so the 16 x 16 of the first tool in order, "Z", is what this 24
    // x 16 picture is measured against.
    PutTool(L"a1 other size", L"prog", large);
    PutTool(L"a2 no picture", L"prog", (m_folder / "missing.png").wstring());
    PutTool(L"c", L"prog c", small);

    const std::size_t boxes = platform::RecordedMessageBoxCalls().size();
    CExternalToolsInstance tools(Options(true, true, true));
    std::map<std::uint32_t, std::wstring> numbered;
    for (const auto& [command, tool] : tools.GetTools())
        numbered[command] = tool.GetName();
    const std::map<std::uint32_t, std::wstring> expected = {{18100, L"Z"}, {18101, L"a"}, {18102, L"b"}, {18103, L"c"}};
    EXPECT_EQ(numbered, expected);
    EXPECT_EQ(tools.FindCommand(L"c"), 18103u);
    EXPECT_EQ(tools.FindCommand(L"a0 no image"), 0u);
    EXPECT_EQ(tools.GetImageSize().cx, 16);
    EXPECT_EQ(tools.GetImageSize().cy, 16);
    // Comparing whole vectors also checks that the boxes come in name order and that the four
    // accepted tools cause none.
    const std::vector<std::wstring> texts = {
        L"a0 no image - external tool has not defined command or image",
        L"Improper dimensions of a1 other size tool (24 x 16). 16 x 16 expecting",
        L"ExternalTool - can't open image " + (m_folder / "missing.png").wstring(),
    };
    EXPECT_EQ(BoxTexts(boxes), texts);
}

TEST_F(ExternalToolsInstance, AConfiguredSizeRulesFromTheFirstToolOnAndQuietWithoutVerbose)
{
    PutTool(L"a", L"prog", MakePicture("small.png", 16, 16));
    PutTool(L"b", L"prog", MakePicture("large.png", 24, 16));
    // With 24 x 16 configured, "a" is refused although it comes first, and "b" takes the first
    // number, 18100.
    ASSERT_TRUE(Profile::WriteInt(kExternalToolsSection, L"ImageSizeX", 24));
    ASSERT_TRUE(Profile::WriteInt(kExternalToolsSection, L"ImageSizeY", 16));
    const std::size_t boxes = platform::RecordedMessageBoxCalls().size();
    CExternalToolsInstance tools(Options());
    // Must stop the test on failure, because begin() is dereferenced next.
    ASSERT_EQ(tools.GetTools().size(), 1u);
    EXPECT_EQ(tools.GetTools().begin()->second.GetName(), L"b");
    EXPECT_EQ(tools.GetTools().begin()->first, 18100u);
    EXPECT_TRUE(BoxTexts(boxes).empty());
}

TEST_F(ExternalToolsInstance, AtMost99ToolsAreTaken)
{
    const std::wstring picture = MakePicture("small.png", 4, 4);
    // Makes t000 to t100. The zero padding makes name order equal to number order, so t000 to t098
    // take 18100 to 18198; t099 and t100 are left over, yet one box is expected.
    for (int i = 0; i < 101; ++i) {
        wchar_t name[8];
        std::swprintf(name, 8, L"t%03d", i);
        PutTool(name, L"prog", picture);
    }
    const std::size_t boxes = platform::RecordedMessageBoxCalls().size();
    CExternalToolsInstance tools(Options(true, true, true));
    EXPECT_EQ(tools.GetTools().size(), 99u);
    EXPECT_EQ(tools.GetTools().rbegin()->first, 18198u);
    EXPECT_EQ(tools.FindCommand(L"t098"), 18198u);
    EXPECT_EQ(tools.FindCommand(L"t099"), 0u);
    EXPECT_EQ(BoxTexts(boxes), std::vector<std::wstring>{L"Reached full count of external tools"});
}

TEST_F(ExternalToolsInstance, ACopyLoadsItsOwnPictureAgain)
{
    PutTool(L"a", L"prog %user%", MakePicture("small.png", 8, 6));
    CExternalTool tool = ReadTool(L"a", Options());
    SIZE size{};
    HBITMAP picture = tool.GetImage(&size);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(size.cx, 8);
    EXPECT_EQ(size.cy, 6);
    CExternalTool copy(Options());
    copy = tool;
    EXPECT_EQ(copy.GetMacros(), tool.GetMacros());
    HBITMAP copied = copy.GetImage();
    ASSERT_NE(copied, nullptr);
    // A different handle shows that the copy does not share the bitmap; the next check shows that
    // copying left the original's handle in place.
    EXPECT_NE(copied, picture);
    EXPECT_EQ(tool.GetImage(), picture);
}

TEST_F(ExternalToolsInstance, ThePictureKeepsItsPremultipliedPixels)
{
    // Half-transparent blue, premultiplied: multiplying again would halve the colour.
    const std::uint32_t pixel = 0x80000040u;
    const fs::path path = m_folder / "half.png";
    std::vector<std::uint32_t> pixels(4, pixel);
    HBITMAP written = CreateBitmap(2, 2, 1, 32, pixels.data());
    std::string error;
    ASSERT_TRUE(platform::WritePng(written, path, platform::PngAlpha::Keep, error)) << error;
    DeleteObject(written);
    PutTool(L"a", L"prog", path.wstring());
    CExternalTool tool = ReadTool(L"a", Options());
    HBITMAP picture = tool.GetImage();
    ASSERT_NE(picture, nullptr);
    std::vector<std::uint32_t> read(4, 0);
    // 16 bytes are 2 x 2 pixels of 4 bytes.
    ASSERT_EQ(GetBitmapBits(picture, 16, read.data()), 16);
    // A second multiplication by alpha 0x80 would turn blue 0x40 into about 0x20 and fail here.
    EXPECT_EQ(read, pixels);
}
