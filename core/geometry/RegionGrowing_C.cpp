/*
 * Fills connected pixels of an image into a mask, one horizontal run at a time. Grow marks the
 * seed's run through FillSpan, which stacks one entry for each further run it touches, and pops
 * entries until none remain. The mask doubles as the visited set, so each pixel is counted once.
 * Regrow replays Grow from the old members after the interval has changed.
 */
#include "core/geometry/RegionGrowing_C.h"

namespace zolib {

namespace {
constexpr std::uint8_t kMember = 255;
}

RegionGrowing_C::RegionGrowing_C(const std::uint8_t* image, int width, int height)
    : m_image(image), m_region(std::make_unique<Bitmap>(width, height, true)), m_width(width), m_height(height)
{
}

RegionGrowing_C::~RegionGrowing_C() = default;

bool RegionGrowing_C::Grow(int x, int y, bool reset)
{
    // As unsigned, a negative coordinate becomes huge, so one comparison covers both ends.
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(m_width) ||
        static_cast<unsigned>(y) >= static_cast<unsigned>(m_height))
        return false;
    m_seedX = x;
    m_seedY = y;
    m_seedValue = m_image[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
    if (reset) {
        count = 0;
        m_region->Fill(0);
    }
    m_stack.clear();
    const std::size_t pixels = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    if (m_stack.capacity() < pixels)
        m_stack.reserve(pixels);
    // The seed is marked even when its own value lies outside the interval, since FillSpan tests
    // only the mask at its starting pixel.
    FillSpan(x, y);
    while (!m_stack.empty()) {
        const std::uint64_t entry = m_stack.back();
        m_stack.pop_back();
        FillSpan(static_cast<int>(entry & 0xFFFFFFFFu), static_cast<int>(entry >> 32));
    }
    return true;
}

bool RegionGrowing_C::FillSpan(int x, int y)
{
    std::uint8_t* mask = m_region->GetPixels();
    const auto at = [this](int px, int py) {
        return static_cast<std::size_t>(py) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(px);
    };
    // Another span may have filled this pixel after its entry was stacked.
    if (mask[at(x, y)] != 0)
        return true;
    while (x > 0 && InRange(x - 1, y))
        --x;
    bool above = false;
    bool below = false;
    const auto push = [this](int px, int py) {
        m_stack.push_back(static_cast<std::uint64_t>(static_cast<std::uint32_t>(px)) |
                          (static_cast<std::uint64_t>(static_cast<std::uint32_t>(py)) << 32));
    };
    // One entry per run of fillable neighbours in the rows above and below.
    const auto look = [&](int px, int py, bool& flag) {
        if (mask[at(px, py)] != 0)
            return;
        // A pixel out of range ends the run: with 2, 3 and 5 in range above, entries are stacked
        // for 2 and 5 only.
        if (!InRange(px, py))
            flag = false;
        else if (!flag) {
            push(px, py);
            flag = true;
        }
    };
    while (mask[at(x, y)] == 0) {
        mask[at(x, y)] = kMember;
        ++count;
        if (y > 0)
            look(x, y - 1, above);
        if (y < m_height - 1)
            look(x, y + 1, below);
        if (x + 1 == m_width || !InRange(x + 1, y))
            break;
        ++x;
    }
    return true;
}

bool RegionGrowing_C::Regrow()
{
    m_previous = std::make_unique<Bitmap>(*m_region);
    if (m_previous->GetWidth() != m_width || m_previous->GetHeight() != m_height)
        return false;
    count = 0;
    m_region->Fill(0);
    bool grew = false;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (m_previous->GetAt(x, y) != 0 && m_region->GetAt(x, y) == 0 && InRange(x, y)) {
                // Without a reset, the mask and count add up over separate parts; members already
                // reached by an earlier seed are skipped.
                Grow(x, y, false);
                grew = true;
            }
    return grew;
}

}
