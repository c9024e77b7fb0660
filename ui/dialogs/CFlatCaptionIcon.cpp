/*
 * Chooses the caption icon and its drawing size. Get prefers the window's small icon; failing
 * that, it calls Load, which reads the icon group with ReadGroup, lets Choose pick an image and a
 * size, and builds the icon. The result is kept per caption height, and either setter discards it.
 */
#include "ui/dialogs/CFlatCaptionIcon.h"

#include "platform/display/SystemInformation.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/SystemMetrics.h"

#include <algorithm>

namespace {

constexpr std::size_t kGroupHeaderSize = 6;
constexpr std::size_t kGroupEntrySize = 14;
constexpr int kIconGroupKind = 1;
// The caption keeps this much of its height free around the icon.
constexpr int kCaptionMargin = 6;
constexpr WORD kIconType = 3;
constexpr WORD kGroupIconType = 14;

// Reads a little-endian 16-bit value: bytes 10 01 (hex) give 0x0110. Nothing is checked here, so
// callers make sure first that at + 1 lies within `bytes`.
int Word(std::span<const BYTE> bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8);
}

} // namespace

void CFlatCaptionIcon::SetSmallIcon(HICON icon)
{
    m_smallIcon = icon;
    m_loaded.Reset();
    // Makes the next request for a resource icon load anew, should the small icon be set back to
    // null.
    m_loadedFor = -1;
}

void CFlatCaptionIcon::SetResourceId(int id)
{
    m_resourceId = id;
    m_loaded.Reset();
    m_loadedFor = -1;
}

HICON CFlatCaptionIcon::Get(int captionHeight, double scale, SIZE& size)
{
    size = SIZE{0, 0};
    if (m_smallIcon != nullptr) {
        // The scale is cut to a whole number, at least 1, so pixels are enlarged evenly: 2.5 gives
        // 2, and 0.8 gives 1. With a 16 x 16 small icon, 2.5 means 32 x 32.
        const int whole = std::max(1, static_cast<int>(scale));
        size = SIZE{whole * GetSystemMetrics(SM_CXSMICON), whole * GetSystemMetrics(SM_CYSMICON)};
        return m_smallIcon;
    }
    if (m_resourceId < 0)
        return nullptr;
    if (m_loadedFor != captionHeight) {
        m_loaded.Reset();
        m_loadedSize = SIZE{0, 0};
        // Noted before loading, so a failed load is remembered as well: Get goes on returning null
        // with size 0 and does not search the resources at each call until the height or an icon
        // setting changes.
        m_loadedFor = captionHeight;
        Load(captionHeight - kCaptionMargin);
    }
    size = m_loadedSize;
    return m_loaded.Get();
}

void CFlatCaptionIcon::Load(int fit)
{
    // The id is tested before it is narrowed to a WORD below; a larger one would be cut down to
    // the id of some other group.
    if (fit <= 0 || m_resourceId > 0xFFFF)
        return;
    const HMODULE module = AfxGetResourceHandle();
    const std::span<const BYTE> group =
        platform::FindResourceBytes(module, kGroupIconType, {}, static_cast<WORD>(m_resourceId), {})
            .value_or(std::span<const BYTE>());
    const std::vector<GroupImage> images = ReadGroup(group);
    if (images.empty())
        return;
    // This call is given no length, so it must come after ReadGroup has found the whole directory
    // to lie within the bytes.
    const int lookedUp = LookupIconIdFromDirectoryEx(group.data(), TRUE, fit, fit, LR_DEFAULTCOLOR);
    const std::optional<Choice> choice = Choose(images, lookedUp, fit);
    if (!choice)
        return;
    const std::span<const BYTE> image =
        platform::FindResourceBytes(module, kIconType, {}, static_cast<WORD>(choice->id), {})
            .value_or(std::span<const BYTE>());
    if (image.empty())
        return;
    m_loaded.Reset(CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, kIconResourceVersion,
                                            choice->size.cx, choice->size.cy, LR_DEFAULTCOLOR));
    // Set only for an icon that was really made; otherwise the size stays 0 x 0 as Get left it.
    if (m_loaded)
        m_loadedSize = choice->size;
}

std::vector<CFlatCaptionIcon::GroupImage> CFlatCaptionIcon::ReadGroup(std::span<const BYTE> directory)
{
    if (directory.size() < kGroupHeaderSize || Word(directory, 0) != 0 || Word(directory, 2) != kIconGroupKind)
        return {};
    const auto count = static_cast<std::size_t>(Word(directory, 4));
    // The count comes from the data itself, so the room for it is checked before an entry is read:
    // 3 images need 6 + 3 * 14 = 48 bytes.
    if (directory.size() < kGroupHeaderSize + count * kGroupEntrySize)
        return {};
    std::vector<GroupImage> images;
    images.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        const std::span<const BYTE> entry = directory.subspan(kGroupHeaderSize + index * kGroupEntrySize);
        // A side of 0 stands for 256, which a byte cannot hold.
        images.push_back(GroupImage{entry[0] == 0 ? 256 : entry[0], entry[1] == 0 ? 256 : entry[1], Word(entry, 6),
                                    Word(entry, 12)});
    }
    return images;
}

std::optional<CFlatCaptionIcon::Choice> CFlatCaptionIcon::Choose(const std::vector<GroupImage>& images, int lookedUp,
                                                                 int d)
{
    if (d <= 0)
        return std::nullopt;
    const auto found = std::find_if(images.begin(), images.end(),
                                    [lookedUp](const GroupImage& image) { return image.id == lookedUp; });
    if (found == images.end())
        return std::nullopt;
    const GroupImage* chosen = &*found;
    // The look-up may answer an image wider than d. With widths 16 and 32 of one colour depth, d =
    // 24 and 32 looked up, the 16 is taken instead. Only widths are compared, and of equal widths
    // the first stays.
    if (chosen->width > d) {
        const GroupImage* narrower = nullptr;
        for (const GroupImage& image : images)
            if (image.bits == found->bits && image.width <= d && (narrower == nullptr || image.width > narrower->width))
                narrower = &image;
        // No image of the group fits: the whole multiple below would be 0, and an icon made at
        // size 0 is no icon at all.
        if (narrower == nullptr)
            return std::nullopt;
        chosen = narrower;
    }
    // Guards the division below: ReadGroup yields no such width, but this public function accepts
    // any list.
    if (chosen->width <= 0)
        return std::nullopt;
    // Whole division keeps the enlargement even: width 16 with d = 40 gives 2, so the icon is made
    // at 32 x 32.
    const int multiple = d / chosen->width;
    return Choice{chosen->id, SIZE{chosen->width * multiple, chosen->height * multiple}};
}
