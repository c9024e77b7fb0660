#include "workspace/layouts/LayoutBodyReaders.h"
#include "workspace/layouts/LayoutByteReader.h"
#include "workspace/layouts/Layouts.h"

#include "platform/base/Utf16.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace Layouts {

namespace {

// From this version every screen, segment and view record starts with its own length.
constexpr std::int32_t kSizedRecordVersion = 9;

// A stored double that is not finite keeps the field's value, so that no NaN or infinity
// reaches a later conversion to pixels.
bool ReadFiniteDouble(LayoutByteReader& reader, double& field)
{
    double value = 0.0;
    if (!reader.Read(value))
        return false;
    if (std::isfinite(value))
        field = value;
    return true;
}

// Runs `readFields` over the record at the reader: from version 9 over exactly the bytes its
// length gives (a length smaller than what the fields take, or larger than what remains, fails),
// and the reader then moves past the whole record, so that newer records may carry more.
template <typename ReadFields>
bool ReadRecord(LayoutByteReader& reader, std::int32_t version, ReadFields readFields)
{
    if (version < kSizedRecordVersion)
        return readFields(reader) && !reader.Failed();
    const std::uint8_t* start = reader.Position();
    std::int32_t length = 0;
    if (!reader.Read(length))
        return false;
    const auto lengthField = static_cast<std::int32_t>(sizeof length);
    if (length < lengthField || static_cast<std::size_t>(length - lengthField) > reader.Remaining()) {
        reader.Fail();
        return false;
    }
    LayoutByteReader record = reader.Limit(static_cast<std::size_t>(length - lengthField));
    if (!readFields(record) || record.Failed()) {
        reader.Fail();
        return false;
    }
    return reader.SkipTo(start + length);
}

// The fewest bytes a record of the version takes, so that a stored count reserves no more
// entries than the remaining bytes could hold.
std::size_t SmallestViewRecord(std::int32_t version)
{
    return (version >= kSizedRecordVersion ? 4u : 0u) + (version >= 7 ? 4u : 0u) + 12u + (version >= 8 ? 4u : 0u);
}

std::size_t SmallestSegmentRecord(std::int32_t version)
{
    const std::size_t sized = version >= kSizedRecordVersion ? 8u : 0u; // length and orientation
    return sized + (version >= 6 ? 4u : 0u) + 5 * 4u + 2 * 8u + 5 * 4u + 2 * 4u;
}

std::size_t SmallestScreenRecord(std::int32_t version)
{
    return (version >= kSizedRecordVersion ? 4u : 0u) + 2 * 4u + 6 * 8u + 4u;
}

template <typename T>
void ReserveFor(std::vector<T>& entries, std::int32_t count, std::size_t remaining, std::size_t smallest)
{
    entries.reserve(entries.size() + std::min(static_cast<std::size_t>(count), remaining / smallest));
}

// The names the layout dialogs propose are "Layout_%d"; a stored name of that shape moves the
// running counter past its number.
void NoteNameNumber(const std::wstring& name)
{
    if (name.empty())
        return;
    const std::size_t underscore = name.find(L'_', 1);
    if (underscore == std::wstring::npos)
        return;
    std::int32_t number = 0;
    for (std::size_t i = underscore + 1; i < name.size() && name[i] >= L'0' && name[i] <= L'9'; ++i) {
        // Saturates below the largest value, so that the counter can still go one past it.
        number = number > (INT32_MAX - 1 - (name[i] - L'0')) / 10 ? INT32_MAX - 1 : number * 10 + (name[i] - L'0');
    }
    RaiseLayoutNameCounter(number);
}

}

bool VIEW::ReadFixed(LayoutByteReader& reader, std::int32_t version)
{
    return ReadRecord(reader, version, [&](LayoutByteReader& in) {
        if (version >= 7) {
            if (!in.Read(orientation))
                return false;
            if (orientation == 0)
                orientation = kNoRotationOrientation;
        }
        if (!in.Read(column) || !in.Read(row) || !in.Read(pinned))
            return false;
        return version < 8 || in.Read(contentKind);
    });
}

bool SEGMENT::ReadFixed(LayoutByteReader& reader, std::int32_t version, std::int32_t depth)
{
    // The root is level 1; a crafted blob nesting deeper would only exhaust the stack.
    if (depth >= kMaxSegmentDepth) {
        reader.Fail();
        return false;
    }
    return ReadRecord(reader, version, [&](LayoutByteReader& in) {
        if (version >= 6 && !in.Read(groupExtra))
            return false;
        if (!in.Read(groupIndex) || !in.Read(groupPart) || !in.Read(id) || !in.Read(columns) || !in.Read(rows))
            return false;
        if (!ReadFiniteDouble(in, splitX) || !ReadFiniteDouble(in, splitY))
            return false;
        if (!in.Read(columnMajor) || !in.Read(stepMode1) || !in.Read(stepMultiplier1) || !in.Read(stepMode2) ||
            !in.Read(stepMultiplier2))
            return false;
        std::int32_t viewCount = 0;
        if (!in.Read(viewCount) || viewCount < 0)
            return false;
        ReserveFor(views, viewCount, in.Remaining(), SmallestViewRecord(version));
        for (std::int32_t i = 0; i < viewCount; ++i) {
            auto cell = std::make_unique<VIEW>();
            if (!cell->ReadFixed(in, version))
                return false;
            views.push_back(std::move(cell));
        }
        std::int32_t childCount = 0;
        if (!in.Read(childCount) || childCount < 0)
            return false;
        ReserveFor(children, childCount, in.Remaining(), SmallestSegmentRecord(version));
        for (std::int32_t i = 0; i < childCount; ++i) {
            auto child = std::make_unique<SEGMENT>();
            if (!child->ReadFixed(in, version, depth + 1))
                return false;
            children.push_back(std::move(child));
        }
        return version < kSizedRecordVersion || in.Read(orientation);
    });
}

bool SCREEN::ReadFixed(LayoutByteReader& reader, std::int32_t version)
{
    return ReadRecord(reader, version, [&](LayoutByteReader& in) {
        if (!in.Read(monitorColumn) || !in.Read(monitorRow))
            return false;
        for (double* field : {&aspectX, &aspectY, &left, &top, &width, &height}) {
            if (!ReadFiniteDouble(in, *field))
                return false;
        }
        if (!in.Read(kind))
            return false;
        if (kind == kNoWorkingAreaKind)
            return true;
        auto tree = std::make_unique<SEGMENT>();
        if (!tree->ReadFixed(in, version))
            return false;
        root = std::move(tree);
        return true;
    });
}

bool ReadFixedBody(LAYOUTINFO& layout, LayoutByteReader& reader, std::int32_t version)
{
    auto uid = std::make_unique<LAYOUTINFO::Uid>();
    if (!reader.ReadBytes(uid->data(), uid->size()))
        return false;
    // The buffer always holds a terminated text, whatever the stored bytes end with.
    uid->back() = 0;
    layout.uid = std::move(uid);

    std::int32_t units = 0;
    if (!reader.Read(units) || units <= 0 || static_cast<std::size_t>(units) > reader.Remaining() / 2) {
        reader.Fail();
        return false;
    }
    std::u16string stored(static_cast<std::size_t>(units), u'\0');
    if (!reader.ReadBytes(stored.data(), stored.size() * 2))
        return false;
    const std::u16string_view text(stored.data(), std::min(stored.find(u'\0'), stored.size()));
    layout.name = platform::Utf16ToWide(text);
    layout.nameLength = static_cast<std::uint32_t>(units);
    NoteNameNumber(layout.name);

    std::int32_t screenCount = 0;
    if (!reader.Read(screenCount) || screenCount < 0) {
        reader.Fail();
        return false;
    }
    ReserveFor(layout.screens, screenCount, reader.Remaining(), SmallestScreenRecord(version));
    for (std::int32_t i = 0; i < screenCount; ++i) {
        auto screen = std::make_unique<SCREEN>();
        if (!screen->ReadFixed(reader, version))
            return false;
        layout.screens.push_back(std::move(screen));
    }
    return true;
}
}
