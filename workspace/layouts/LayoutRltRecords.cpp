#include "workspace/layouts/LayoutBodyReaders.h"
#include "workspace/layouts/Layouts.h"

#include "core/records/CRLTBuffer.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace Layouts {

namespace {

// Record tags, by container.
namespace tag {
constexpr std::uint32_t kLayout = 22, kUid = 80, kName = 81, kScreen = 72, kMonitorConfig = 43;
constexpr std::uint32_t kMonitorColumn = 56, kMonitorRow = 57, kKind = 73, kAspectX = 74, kAspectY = 75;
constexpr std::uint32_t kLeft = 76, kTop = 77, kWidth = 78, kHeight = 79, kSegment = 58;
constexpr std::uint32_t kId = 59, kColumns = 60, kRows = 61, kSplitX = 62, kSplitY = 63, kOrientation = 54;
constexpr std::uint32_t kColumnMajor = 64, kStepMode1 = 65, kStepMultiplier1 = 66, kStepMode2 = 67;
constexpr std::uint32_t kStepMultiplier2 = 68, kGroupExtra = 69, kGroupIndex = 70, kGroupPart = 71, kView = 51;
constexpr std::uint32_t kDisplayMode = 55, kContentKind = 52, kPinned = 53, kColumn = 56, kRow = 57;
}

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

// Reading a segment tree: `tooDeep` is set when any segment lies deeper than kMaxSegmentDepth,
// which damages the whole layout, not only the node that holds it.
bool ReadSegmentRecord(SEGMENT& segment, const CRLTBuffer& record, std::int32_t depth, bool& tooDeep)
{
    if (depth >= kMaxSegmentDepth) {
        tooDeep = true;
        segment.valid = false;
        return false;
    }
    if (!IsUsableContainer(record, tag::kSegment)) {
        segment.valid = false;
        return false;
    }
    bool fieldsIntact = true;
    ForEachChild(record, [&](const CRLTBuffer& child) {
        if (child.HasError())
            return;
        switch (child.GetTag()) {
        case tag::kId:
            fieldsIntact = ReadValue(child, segment.id) && fieldsIntact;
            break;
        case tag::kColumns:
            fieldsIntact = ReadValue(child, segment.columns) && fieldsIntact;
            break;
        case tag::kRows:
            fieldsIntact = ReadValue(child, segment.rows) && fieldsIntact;
            break;
        case tag::kSplitX:
            fieldsIntact = ReadFiniteValue(child, segment.splitX) && fieldsIntact;
            break;
        case tag::kSplitY:
            fieldsIntact = ReadFiniteValue(child, segment.splitY) && fieldsIntact;
            break;
        case tag::kOrientation:
            fieldsIntact = ReadValue(child, segment.orientation) && fieldsIntact;
            break;
        case tag::kColumnMajor:
            fieldsIntact = ReadValue(child, segment.columnMajor) && fieldsIntact;
            break;
        case tag::kStepMode1:
            fieldsIntact = ReadValue(child, segment.stepMode1) && fieldsIntact;
            break;
        case tag::kStepMultiplier1:
            fieldsIntact = ReadValue(child, segment.stepMultiplier1) && fieldsIntact;
            break;
        case tag::kStepMode2:
            fieldsIntact = ReadValue(child, segment.stepMode2) && fieldsIntact;
            break;
        case tag::kStepMultiplier2:
            fieldsIntact = ReadValue(child, segment.stepMultiplier2) && fieldsIntact;
            break;
        case tag::kGroupExtra:
            fieldsIntact = ReadValue(child, segment.groupExtra) && fieldsIntact;
            break;
        case tag::kGroupIndex:
            fieldsIntact = ReadValue(child, segment.groupIndex) && fieldsIntact;
            break;
        case tag::kGroupPart:
            fieldsIntact = ReadValue(child, segment.groupPart) && fieldsIntact;
            break;
        case tag::kView: {
            auto cell = std::make_unique<VIEW>();
            if (cell->ReadRLT(child))
                segment.views.push_back(std::move(cell));
            break;
        }
        case tag::kSegment: {
            auto node = std::make_unique<SEGMENT>();
            if (ReadSegmentRecord(*node, child, depth + 1, tooDeep))
                segment.children.push_back(std::move(node));
            break;
        }
        default:
            break;
        }
    });
    segment.valid = fieldsIntact && !tooDeep && (!segment.children.empty() || !segment.views.empty());
    return segment.valid;
}

bool ReadScreenRecord(SCREEN& screen, const CRLTBuffer& record, bool& tooDeep)
{
    if (!IsUsableContainer(record, tag::kScreen)) {
        screen.valid = false;
        return false;
    }
    bool fieldsIntact = true;
    ForEachChild(record, [&](const CRLTBuffer& child) {
        if (child.HasError())
            return;
        switch (child.GetTag()) {
        case tag::kMonitorColumn:
            fieldsIntact = ReadValue(child, screen.monitorColumn) && fieldsIntact;
            break;
        case tag::kMonitorRow:
            fieldsIntact = ReadValue(child, screen.monitorRow) && fieldsIntact;
            break;
        case tag::kKind:
            fieldsIntact = ReadValue(child, screen.kind) && fieldsIntact;
            break;
        case tag::kAspectX:
            fieldsIntact = ReadFiniteValue(child, screen.aspectX) && fieldsIntact;
            break;
        case tag::kAspectY:
            fieldsIntact = ReadFiniteValue(child, screen.aspectY) && fieldsIntact;
            break;
        case tag::kLeft:
            fieldsIntact = ReadFiniteValue(child, screen.left) && fieldsIntact;
            break;
        case tag::kTop:
            fieldsIntact = ReadFiniteValue(child, screen.top) && fieldsIntact;
            break;
        case tag::kWidth:
            fieldsIntact = ReadFiniteValue(child, screen.width) && fieldsIntact;
            break;
        case tag::kHeight:
            fieldsIntact = ReadFiniteValue(child, screen.height) && fieldsIntact;
            break;
        case tag::kSegment: {
            auto tree = std::make_unique<SEGMENT>();
            if (ReadSegmentRecord(*tree, child, 0, tooDeep))
                screen.root = std::move(tree);
            break;
        }
        default:
            break;
        }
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

bool AddRecord(CRLTBufferList& children, std::unique_ptr<CRLTBuffer> record)
{
    if (!record || record->HasError())
        return false;
    children.push_back(std::move(record));
    return true;
}

std::unique_ptr<CRLTBuffer> MakeContainer(CRLTBufferList& children, std::uint32_t containerTag)
{
    auto record = std::make_unique<CRLTBuffer>(children, containerTag);
    if (record->HasError())
        return nullptr;
    return record;
}

}

bool VIEW::ReadRLT(const CRLTBuffer& record)
{
    if (!IsUsableContainer(record, tag::kView)) {
        valid = false;
        return valid;
    }
    bool fieldsIntact = true;
    ForEachChild(record, [&](const CRLTBuffer& child) {
        if (child.HasError())
            return;
        std::int32_t* field = nullptr;
        switch (child.GetTag()) {
        case tag::kDisplayMode:
            field = &displayMode;
            break;
        case tag::kContentKind:
            field = &contentKind;
            break;
        case tag::kPinned:
            field = &pinned;
            break;
        case tag::kOrientation:
            // Kept as stored, 0 included: only the fixed-field form maps 0 to no rotation.
            field = &orientation;
            break;
        case tag::kColumn:
            field = &column;
            break;
        case tag::kRow:
            field = &row;
            break;
        default:
            return;
        }
        fieldsIntact = ReadValue(child, *field) && fieldsIntact;
    });
    valid = fieldsIntact;
    return valid;
}

std::unique_ptr<CRLTBuffer> VIEW::ToRLT() const
{
    try {
        CRLTBufferList children;
        if (!AddValue(children, displayMode, tag::kDisplayMode) ||
            !AddValue(children, contentKind, tag::kContentKind) || !AddValue(children, pinned, tag::kPinned) ||
            !AddValue(children, orientation, tag::kOrientation) || !AddValue(children, column, tag::kColumn) ||
            !AddValue(children, row, tag::kRow))
            return nullptr;
        return MakeContainer(children, tag::kView);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool SEGMENT::ReadRLT(const CRLTBuffer& record, std::int32_t depth)
{
    bool tooDeep = false;
    return ReadSegmentRecord(*this, record, depth, tooDeep);
}

std::unique_ptr<CRLTBuffer> SEGMENT::ToRLT() const
{
    try {
        CRLTBufferList records;
        const bool valuesBuilt =
            AddValue(records, id, tag::kId) && AddValue(records, columns, tag::kColumns) &&
            AddValue(records, rows, tag::kRows) && AddValue(records, splitX, tag::kSplitX) &&
            AddValue(records, splitY, tag::kSplitY) && AddValue(records, orientation, tag::kOrientation) &&
            AddValue(records, columnMajor, tag::kColumnMajor) && AddValue(records, stepMode1, tag::kStepMode1) &&
            AddValue(records, stepMultiplier1, tag::kStepMultiplier1) &&
            AddValue(records, stepMode2, tag::kStepMode2) &&
            AddValue(records, stepMultiplier2, tag::kStepMultiplier2) &&
            AddValue(records, groupExtra, tag::kGroupExtra) && AddValue(records, groupIndex, tag::kGroupIndex) &&
            AddValue(records, groupPart, tag::kGroupPart);
        if (!valuesBuilt)
            return nullptr;
        for (const auto& cell : views) {
            if (!AddRecord(records, cell->ToRLT()))
                return nullptr;
        }
        for (const auto& child : children) {
            if (!AddRecord(records, child->ToRLT()))
                return nullptr;
        }
        return MakeContainer(records, tag::kSegment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool SCREEN::ReadRLT(const CRLTBuffer& record)
{
    bool tooDeep = false;
    return ReadScreenRecord(*this, record, tooDeep);
}

std::unique_ptr<CRLTBuffer> SCREEN::ToRLT() const
{
    try {
        CRLTBufferList records;
        const bool valuesBuilt = AddValue(records, monitorColumn, tag::kMonitorColumn) &&
                                 AddValue(records, monitorRow, tag::kMonitorRow) &&
                                 AddValue(records, kind, tag::kKind) && AddValue(records, aspectX, tag::kAspectX) &&
                                 AddValue(records, aspectY, tag::kAspectY) && AddValue(records, left, tag::kLeft) &&
                                 AddValue(records, top, tag::kTop) && AddValue(records, width, tag::kWidth) &&
                                 AddValue(records, height, tag::kHeight);
        if (!valuesBuilt)
            return nullptr;
        if (root && !AddRecord(records, root->ToRLT()))
            return nullptr;
        return MakeContainer(records, tag::kScreen);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void ReadRecordBody(LAYOUTINFO& layout, const CRLTBuffer& record)
{
    const std::uint8_t* payload = nullptr;
    std::uint32_t length = 0;
    if (!IsUsableContainer(record, tag::kLayout) || !record.GetData(payload, length)) {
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
        case tag::kMonitorConfig:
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
    try {
        CRLTBufferList records;
        // A layout without a UID is written without one, so that it reads back without one.
        if (uid && !AddRecord(records, std::make_unique<CRLTBuffer>(
                                           uid->data(), static_cast<std::uint32_t>(uid->size()), tag::kUid)))
            return nullptr;
        if (!AddRecord(records, std::make_unique<CRLTBuffer>(name, tag::kName)))
            return nullptr;
        for (const auto& screen : screens) {
            if (!AddRecord(records, screen->ToRLT()))
                return nullptr;
        }
        // A configuration without monitors, or whose lists differ in length, has no record and
        // is left out.
        for (const CMonitorScreensConfig& config : monitorConfigs) {
            if (std::unique_ptr<CRLTBuffer> configRecord = config.ToRLT(); configRecord && !configRecord->HasError())
                records.push_back(std::move(configRecord));
        }
        return MakeContainer(records, tag::kLayout);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
}
