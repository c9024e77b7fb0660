#include "workspace/layouts/LayoutBodyReaders.h"
#include "workspace/layouts/LayoutRecordTags.h"
#include "workspace/layouts/Layouts.h"

#include "core/records/CRLTBuffer.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

namespace Layouts {

namespace {

// Calls `onChild` with each child record of the container's payload in turn. A child that runs
// past the payload has its error flag set and ends the walk.
template <typename OnChild>
void ForEachChild(const CRLTBuffer& container, OnChild onChild)
{
    const std::uint8_t* cursor = nullptr;
    std::uint32_t remaining = 0;
    if (!container.GetData(cursor, remaining))
        return;
    while (remaining > 0) {
        const CRLTBuffer child(cursor, remaining);
        onChild(child);
    }
}

// A value from the front of the payload; an empty payload gives 0. A payload too short for the
// value damages its record (false), rather than being read as a partial number.
template <typename T>
bool ReadValue(const CRLTBuffer& record, T& field)
{
    const std::uint8_t* payload = nullptr;
    std::uint32_t length = 0;
    if (!record.GetData(payload, length)) {
        field = T{};
        return true;
    }
    if (length < sizeof(T))
        return false;
    std::memcpy(&field, payload, sizeof(T));
    return true;
}

// A double that is not finite keeps the field's value.
bool ReadFiniteValue(const CRLTBuffer& record, double& field)
{
    double value = 0.0;
    if (!ReadValue(record, value))
        return false;
    if (std::isfinite(value))
        field = value;
    return true;
}

bool IsUsableContainer(const CRLTBuffer& record, std::uint32_t expectedTag)
{
    return !record.HasError() && record.GetTag() == expectedTag;
}

// The value children of a container, in the order they are written: each names the int32 field
// (taken as stored) or the double field (taken only when finite) it carries. One table per record
// serves reading and writing, so the two cannot drift apart.
template <typename Record>
struct ValueField {
    std::uint32_t tag;
    std::int32_t Record::*intMember = nullptr;
    double Record::*realMember = nullptr;
};

constexpr ValueField<VIEW> kViewFields[] = {
    {tag::kDisplayMode, &VIEW::displayMode},
    {tag::kContentKind, &VIEW::contentKind},
    {tag::kPinned, &VIEW::pinned},
    // Kept as stored, 0 included: only the fixed-field form maps 0 to no rotation.
    {tag::kOrientation, &VIEW::orientation},
    {tag::kColumn, &VIEW::column},
    {tag::kRow, &VIEW::row},
};

constexpr ValueField<SEGMENT> kSegmentFields[] = {
    {tag::kId, &SEGMENT::id},
    {tag::kColumns, &SEGMENT::columns},
    {tag::kRows, &SEGMENT::rows},
    {tag::kSplitX, nullptr, &SEGMENT::splitX},
    {tag::kSplitY, nullptr, &SEGMENT::splitY},
    {tag::kOrientation, &SEGMENT::orientation},
    {tag::kColumnMajor, &SEGMENT::columnMajor},
    {tag::kStepMode1, &SEGMENT::stepMode1},
    {tag::kStepMultiplier1, &SEGMENT::stepMultiplier1},
    {tag::kStepMode2, &SEGMENT::stepMode2},
    {tag::kStepMultiplier2, &SEGMENT::stepMultiplier2},
    {tag::kGroupExtra, &SEGMENT::groupExtra},
    {tag::kGroupIndex, &SEGMENT::groupIndex},
    {tag::kGroupPart, &SEGMENT::groupPart},
};

constexpr ValueField<SCREEN> kScreenFields[] = {
    {tag::kMonitorColumn, &SCREEN::monitorColumn},
    {tag::kMonitorRow, &SCREEN::monitorRow},
    {tag::kKind, &SCREEN::kind},
    {tag::kAspectX, nullptr, &SCREEN::aspectX},
    {tag::kAspectY, nullptr, &SCREEN::aspectY},
    {tag::kLeft, nullptr, &SCREEN::left},
    {tag::kTop, nullptr, &SCREEN::top},
    {tag::kWidth, nullptr, &SCREEN::width},
    {tag::kHeight, nullptr, &SCREEN::height},
};

// Reads a value child into the field its tag names, if the table names one; false when the
// payload is too short for the field.
template <typename Record, std::size_t Count>
bool ReadValueChild(Record& record, const ValueField<Record> (&fields)[Count], const CRLTBuffer& child)
{
    const std::uint32_t childTag = child.GetTag();
    for (const ValueField<Record>& field : fields) {
        if (field.tag != childTag)
            continue;
        if (field.intMember != nullptr)
            return ReadValue(child, record.*field.intMember);
        return ReadFiniteValue(child, record.*field.realMember);
    }
    return true;
}

// Reads `record`, a container of `expectedTag`: each intact child that `onChild` does not take
// (it answers false) is a value child of the table. False for a record that is no such
// container, or whose value children did not all fit their fields.
template <typename Record, std::size_t Count, typename OnChild>
bool ReadContainer(Record& target, const ValueField<Record> (&fields)[Count], const CRLTBuffer& record,
                   std::uint32_t expectedTag, OnChild onChild)
{
    if (!IsUsableContainer(record, expectedTag))
        return false;
    bool fieldsIntact = true;
    ForEachChild(record, [&](const CRLTBuffer& child) {
        if (!child.HasError() && !onChild(child))
            fieldsIntact = ReadValueChild(target, fields, child) && fieldsIntact;
    });
    return fieldsIntact;
}

// A child that is no record of its own but a value.
constexpr auto kOnlyValues = [](const CRLTBuffer&) { return false; };

// Reading a segment tree: `tooDeep` is set when any segment lies deeper than kMaxSegmentDepth,
// which damages the whole layout, not only the node that holds it.
bool ReadSegmentRecord(SEGMENT& segment, const CRLTBuffer& record, std::int32_t depth, bool& tooDeep)
{
    if (depth >= kMaxSegmentDepth) {
        tooDeep = true;
        segment.valid = false;
        return false;
    }
    const bool fieldsIntact =
        ReadContainer(segment, kSegmentFields, record, tag::kSegment, [&](const CRLTBuffer& child) {
            if (child.GetTag() == tag::kView) {
                auto cell = std::make_unique<VIEW>();
                if (cell->ReadRLT(child))
                    segment.views.push_back(std::move(cell));
                return true;
            }
            if (child.GetTag() == tag::kSegment) {
                auto node = std::make_unique<SEGMENT>();
                if (ReadSegmentRecord(*node, child, depth + 1, tooDeep))
                    segment.children.push_back(std::move(node));
                return true;
            }
            return false;
        });
    segment.valid = fieldsIntact && !tooDeep && (!segment.children.empty() || !segment.views.empty());
    return segment.valid;
}

bool ReadScreenRecord(SCREEN& screen, const CRLTBuffer& record, bool& tooDeep)
{
    const bool fieldsIntact = ReadContainer(screen, kScreenFields, record, tag::kScreen, [&](const CRLTBuffer& child) {
        if (child.GetTag() != tag::kSegment)
            return false;
        auto tree = std::make_unique<SEGMENT>();
        if (ReadSegmentRecord(*tree, child, 0, tooDeep))
            screen.root = std::move(tree);
        return true;
    });
    const bool shapeMatches = (screen.kind == SCREEN::kNoWorkingAreaKind) == (screen.root == nullptr);
    screen.valid = fieldsIntact && !tooDeep && shapeMatches;
    return screen.valid;
}

// Every int32 goes with a 4-byte payload and every double with an 8-byte one, also for 0.
template <typename T>
bool AddValue(CRLTBufferList& children, const T& value, std::uint32_t valueTag)
{
    auto record = std::make_unique<CRLTBuffer>(value, valueTag);
    if (record->HasError())
        return false;
    children.push_back(std::move(record));
    return true;
}

// Adds the record's values in table order.
template <typename Record, std::size_t Count>
bool AddValues(CRLTBufferList& children, const Record& record, const ValueField<Record> (&fields)[Count])
{
    for (const ValueField<Record>& field : fields) {
        const bool added = field.intMember != nullptr ? AddValue(children, record.*field.intMember, field.tag)
                                                      : AddValue(children, record.*field.realMember, field.tag);
        if (!added)
            return false;
    }
    return true;
}

bool AddRecord(CRLTBufferList& children, std::unique_ptr<CRLTBuffer> record)
{
    if (!record || record->HasError())
        return false;
    children.push_back(std::move(record));
    return true;
}

// A container of `containerTag` holding what `addChildren` adds to its list; null when a child
// could not be made or memory ran out.
template <typename AddChildren>
std::unique_ptr<CRLTBuffer> MakeContainer(std::uint32_t containerTag, AddChildren addChildren)
{
    try {
        CRLTBufferList children;
        if (!addChildren(children))
            return nullptr;
        auto record = std::make_unique<CRLTBuffer>(children, containerTag);
        if (record->HasError())
            return nullptr;
        return record;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}

bool VIEW::ReadRLT(const CRLTBuffer& record)
{
    valid = ReadContainer(*this, kViewFields, record, tag::kView, kOnlyValues);
    return valid;
}

std::unique_ptr<CRLTBuffer> VIEW::ToRLT() const
{
    return MakeContainer(tag::kView,
                         [this](CRLTBufferList& children) { return AddValues(children, *this, kViewFields); });
}

bool SEGMENT::ReadRLT(const CRLTBuffer& record, std::int32_t depth)
{
    bool tooDeep = false;
    return ReadSegmentRecord(*this, record, depth, tooDeep);
}

std::unique_ptr<CRLTBuffer> SEGMENT::ToRLT() const
{
    return MakeContainer(tag::kSegment, [this](CRLTBufferList& records) {
        if (!AddValues(records, *this, kSegmentFields))
            return false;
        for (const auto& cell : views) {
            if (!AddRecord(records, cell->ToRLT()))
                return false;
        }
        for (const auto& child : children) {
            if (!AddRecord(records, child->ToRLT()))
                return false;
        }
        return true;
    });
}

bool SCREEN::ReadRLT(const CRLTBuffer& record)
{
    bool tooDeep = false;
    return ReadScreenRecord(*this, record, tooDeep);
}

std::unique_ptr<CRLTBuffer> SCREEN::ToRLT() const
{
    return MakeContainer(tag::kScreen, [this](CRLTBufferList& records) {
        return AddValues(records, *this, kScreenFields) && (!root || AddRecord(records, root->ToRLT()));
    });
}

void ReadRecordBody(LAYOUTINFO& layout, const CRLTBuffer& record)
{
    // An empty record has no children, so it reads no screen and ends invalid too.
    if (!IsUsableContainer(record, tag::kLayout)) {
        layout.valid = false;
        return;
    }
    bool screenRead = false;
    bool tooDeep = false;
    ForEachChild(record, [&](const CRLTBuffer& child) {
        if (child.HasError())
            return;
        switch (child.GetTag()) {
        case tag::kUid: {
            auto uid = std::make_unique<LAYOUTINFO::Uid>();
            uid->fill(0);
            const std::uint8_t* bytes = nullptr;
            std::uint32_t count = 0;
            if (layout.valid) {
                if (child.GetData(bytes, count) && count == uid->size()) {
                    std::memcpy(uid->data(), bytes, count);
                    // The buffer always holds a terminated text.
                    uid->back() = 0;
                } else {
                    layout.valid = false;
                }
            }
            layout.uid = std::move(uid);
            break;
        }
        case tag::kName:
            if (!child.GetString(layout.name))
                layout.valid = false;
            break;
        case tag::kScreen: {
            auto screen = std::make_unique<SCREEN>();
            if (ReadScreenRecord(*screen, child, tooDeep)) {
                layout.screens.push_back(std::move(screen));
                screenRead = true;
            }
            break;
        }
        case CMonitorScreensConfig::kRecordTag:
            layout.AddMonitorConfig(CMonitorScreensConfig::FromRLT(child));
            break;
        default:
            break;
        }
    });
    if (!screenRead || tooDeep)
        layout.valid = false;
}

std::unique_ptr<CRLTBuffer> LAYOUTINFO::ToRLT() const
{
    return MakeContainer(tag::kLayout, [this](CRLTBufferList& records) {
        // A layout without a UID is written without one, so that it reads back without one.
        if (uid && !AddRecord(records, std::make_unique<CRLTBuffer>(
                                           uid->data(), static_cast<std::uint32_t>(uid->size()), tag::kUid)))
            return false;
        if (!AddRecord(records, std::make_unique<CRLTBuffer>(name, tag::kName)))
            return false;
        for (const auto& screen : screens) {
            if (!AddRecord(records, screen->ToRLT()))
                return false;
        }
        // A configuration without monitors, or whose lists differ in length, has no record and
        // is left out.
        for (const CMonitorScreensConfig& config : monitorConfigs) {
            if (std::unique_ptr<CRLTBuffer> configRecord = config.ToRLT(); configRecord && !configRecord->HasError())
                records.push_back(std::move(configRecord));
        }
        return true;
    });
}
}
