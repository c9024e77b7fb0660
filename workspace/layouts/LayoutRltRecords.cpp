#include "workspace/layouts/LayoutBodyReaders.h"
#include "workspace/layouts/LayoutRecordTags.h"
#include "workspace/layouts/Layouts.h"

#include "core/records/CRLTBuffer.h"

#include <cmath>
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

// The field a value child of each container sets: int32 fields are taken as stored, doubles only
// when finite. Null for a tag that names no value of the container.
std::int32_t* IntFieldOf(VIEW& view, std::uint32_t childTag)
{
    switch (childTag) {
    case tag::kDisplayMode:
        return &view.displayMode;
    case tag::kContentKind:
        return &view.contentKind;
    case tag::kPinned:
        return &view.pinned;
    case tag::kOrientation:
        // Kept as stored, 0 included: only the fixed-field form maps 0 to no rotation.
        return &view.orientation;
    case tag::kColumn:
        return &view.column;
    case tag::kRow:
        return &view.row;
    default:
        return nullptr;
    }
}

std::int32_t* IntFieldOf(SEGMENT& segment, std::uint32_t childTag)
{
    switch (childTag) {
    case tag::kId:
        return &segment.id;
    case tag::kColumns:
        return &segment.columns;
    case tag::kRows:
        return &segment.rows;
    case tag::kOrientation:
        return &segment.orientation;
    case tag::kColumnMajor:
        return &segment.columnMajor;
    case tag::kStepMode1:
        return &segment.stepMode1;
    case tag::kStepMultiplier1:
        return &segment.stepMultiplier1;
    case tag::kStepMode2:
        return &segment.stepMode2;
    case tag::kStepMultiplier2:
        return &segment.stepMultiplier2;
    case tag::kGroupExtra:
        return &segment.groupExtra;
    case tag::kGroupIndex:
        return &segment.groupIndex;
    case tag::kGroupPart:
        return &segment.groupPart;
    default:
        return nullptr;
    }
}

double* RealFieldOf(SEGMENT& segment, std::uint32_t childTag)
{
    switch (childTag) {
    case tag::kSplitX:
        return &segment.splitX;
    case tag::kSplitY:
        return &segment.splitY;
    default:
        return nullptr;
    }
}

std::int32_t* IntFieldOf(SCREEN& screen, std::uint32_t childTag)
{
    switch (childTag) {
    case tag::kMonitorColumn:
        return &screen.monitorColumn;
    case tag::kMonitorRow:
        return &screen.monitorRow;
    case tag::kKind:
        return &screen.kind;
    default:
        return nullptr;
    }
}

double* RealFieldOf(SCREEN& screen, std::uint32_t childTag)
{
    switch (childTag) {
    case tag::kAspectX:
        return &screen.aspectX;
    case tag::kAspectY:
        return &screen.aspectY;
    case tag::kLeft:
        return &screen.left;
    case tag::kTop:
        return &screen.top;
    case tag::kWidth:
        return &screen.width;
    case tag::kHeight:
        return &screen.height;
    default:
        return nullptr;
    }
}

// Reads a value child into the field its tag names, if it names one; false when the payload is
// too short for the field.
bool ReadValueChild(const CRLTBuffer& child, std::int32_t* intField, double* realField)
{
    if (intField != nullptr)
        return ReadValue(child, *intField);
    if (realField != nullptr)
        return ReadFiniteValue(child, *realField);
    return true;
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
        const std::uint32_t childTag = child.GetTag();
        if (childTag == tag::kView) {
            auto cell = std::make_unique<VIEW>();
            if (cell->ReadRLT(child))
                segment.views.push_back(std::move(cell));
        } else if (childTag == tag::kSegment) {
            auto node = std::make_unique<SEGMENT>();
            if (ReadSegmentRecord(*node, child, depth + 1, tooDeep))
                segment.children.push_back(std::move(node));
        } else {
            fieldsIntact =
                ReadValueChild(child, IntFieldOf(segment, childTag), RealFieldOf(segment, childTag)) && fieldsIntact;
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
        const std::uint32_t childTag = child.GetTag();
        if (childTag == tag::kSegment) {
            auto tree = std::make_unique<SEGMENT>();
            if (ReadSegmentRecord(*tree, child, 0, tooDeep))
                screen.root = std::move(tree);
        } else {
            fieldsIntact =
                ReadValueChild(child, IntFieldOf(screen, childTag), RealFieldOf(screen, childTag)) && fieldsIntact;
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
        if (!child.HasError())
            fieldsIntact = ReadValueChild(child, IntFieldOf(*this, child.GetTag()), nullptr) && fieldsIntact;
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
