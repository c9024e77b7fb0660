#pragma once
// The layout records: a layout names its screens (a frame on a monitor, with the place of the
// frame there), each screen a split tree of panes, each pane its grid of view cells. The store,
// the stored byte form, captures, the appliers, the hanging protocols and the previews all use
// these four records. They are plain trees owned downward with deep copies; the run-time links
// (working area, pane, segment, view) are never owned and never followed when a record goes.
#include "platform/base/Types.h"
#include "workspace/layouts/CMonitorScreensConfig.h"
#include "workspace/layouts/CValidator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMultipleViewPane;
class CRLTBuffer;
class CSegment;
class CWorkingAreaWnd;
class ISegmentView;
class LayoutByteReader;

namespace Layouts {

// A rectangle as fractions (0 to 1) of the screen.
struct RelativeRect {
    double left = 0.0;
    double top = 0.0;
    double right = 1.0;
    double bottom = 1.0;
    friend bool operator==(const RelativeRect&, const RelativeRect&) = default;
};

// The panes of each screen-segment group, as applying a layout collects them: row `groupIndex`,
// slot `groupPart`; slots not filled are null.
using PaneGroupTable = std::vector<std::vector<CMultipleViewPane*>>;

// The orientation code of no rotation and no flip.
inline constexpr std::int32_t kNoRotationOrientation = 17;
// Segments nested deeper than this make a stored layout invalid.
inline constexpr std::int32_t kMaxSegmentDepth = 32;
// The root of the layout UIDs.
inline constexpr const char* kLayoutUidRoot = "1.3.6.1.4.1.32473.2.5.10";

// One cell of a pane.
struct VIEW : CValidator {
    // Zeros, orientation 17 and the default display mode of new segments.
    VIEW();
    // An orientation of 0 becomes 17.
    VIEW(std::int32_t column, std::int32_t row, std::int32_t pinned, std::int32_t orientation, std::int32_t contentKind,
         std::int32_t displayMode);
    // Every field, the view link included; an orientation of 0 becomes 17.
    VIEW(const VIEW& other);
    VIEW& operator=(const VIEW&) = delete;
    ~VIEW() override = default;

    // --- The stored form
    // The fixed-field record of a blob of `version` (5 to 9); false when its bytes run out.
    bool ReadFixed(LayoutByteReader& reader, std::int32_t version);
    // The tag 51 record; answers `valid`.
    bool ReadRLT(const CRLTBuffer& record);
    // Null when the record cannot be built.
    std::unique_ptr<CRLTBuffer> ToRLT() const;

    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t pinned = 0;
    std::int32_t orientation = kNoRotationOrientation;
    std::int32_t contentKind = 0;
    std::int32_t displayMode = 0;
    ISegmentView* view = nullptr; // run-time link, not owned
};

// One node of a screen's split tree: an inner node of columns x rows children, or a leaf (one
// pane) with its views.
struct SEGMENT : CValidator {
    // Id 0 (not yet numbered), otherwise the initial values.
    SEGMENT();
    // Increments the counter and takes its new value as the id.
    explicit SEGMENT(std::int32_t& idCounter);
    // Every stored field and the pane id; children and views deep-copied; the rectangle reset to
    // the whole screen and the segment and pane links cleared.
    SEGMENT(const SEGMENT& other);
    SEGMENT& operator=(const SEGMENT&) = delete;
    ~SEGMENT() override = default;

    // Stores `pane` in row `groupIndex`, slot `groupPart` of the table (both grown as needed)
    // when the node has both; otherwise nothing.
    void RegisterPane(PaneGroupTable& table, CMultipleViewPane* pane) const;

    // --- The stored form
    // `depth` counts the segments above this one; deeper than kMaxSegmentDepth fails.
    bool ReadFixed(LayoutByteReader& reader, std::int32_t version, std::int32_t depth = 0);
    bool ReadRLT(const CRLTBuffer& record, std::int32_t depth = 0);
    std::unique_ptr<CRLTBuffer> ToRLT() const;

    std::int32_t columns = 1;
    std::int32_t rows = 1;
    double splitX = 1.0;
    double splitY = 1.0;
    std::vector<std::unique_ptr<VIEW>> views;
    std::vector<std::unique_ptr<SEGMENT>> children;
    std::int32_t id = 0;
    std::int32_t groupIndex = -1;
    std::int32_t groupPart = -1;
    std::int32_t groupExtra = -1;
    std::int32_t orientation = kNoRotationOrientation;
    std::int32_t columnMajor = 0;
    std::int32_t stepMode1 = 1;
    std::int32_t stepMultiplier1 = 1;
    std::int32_t stepMode2 = 0;
    std::int32_t stepMultiplier2 = 1;
    // Run-time only.
    std::int32_t paneId = -1;
    RelativeRect rect;
    CSegment* segment = nullptr;       // not owned
    CMultipleViewPane* pane = nullptr; // not owned
};

// One screen of a layout: a frame on a monitor with its split tree (none for kind 2).
struct SCREEN : CValidator {
    static constexpr std::int32_t kMainFrameKind = 0;
    static constexpr std::int32_t kExtraFrameKind = 1;
    static constexpr std::int32_t kNoWorkingAreaKind = 2;

    SCREEN() = default;
    // Placed over the whole work area, no working area, takes ownership of `root`.
    SCREEN(std::int32_t kind, std::int32_t monitorColumn, std::int32_t monitorRow, double aspectX, double aspectY,
           std::unique_ptr<SEGMENT> root);
    // All stored fields and the working-area link; the root deep-copied; the monitor rectangle
    // zeroed.
    SCREEN(const SCREEN& other);
    SCREEN& operator=(const SCREEN&) = delete;
    ~SCREEN() override = default;

    // --- The stored form
    bool ReadFixed(LayoutByteReader& reader, std::int32_t version);
    bool ReadRLT(const CRLTBuffer& record);
    std::unique_ptr<CRLTBuffer> ToRLT() const;

    std::int32_t monitorColumn = -1;
    std::int32_t monitorRow = -1;
    double aspectX = 1.0;
    double aspectY = 1.0;
    double left = 0.0;
    double top = 0.0;
    double width = 1.0;
    double height = 1.0;
    std::int32_t kind = kExtraFrameKind;
    std::unique_ptr<SEGMENT> root;
    // Run-time only.
    CWorkingAreaWnd* workingArea = nullptr; // not owned
    RECT monitorRect{};
};

// One layout.
struct LAYOUTINFO : CValidator {
    using Uid = std::array<char, 256>;

    LAYOUTINFO() = default;
    // The clone: a new UID; name, name length, default and built-in marks copied; hidden 0,
    // number -1; screens deep-copied in order; monitor configurations copied.
    LAYOUTINFO(const LAYOUTINFO& other);
    LAYOUTINFO& operator=(const LAYOUTINFO&) = delete;
    ~LAYOUTINFO() override = default;

    // A clone on the heap; null when memory runs out.
    std::unique_ptr<LAYOUTINFO> Clone() const;
    // The clone's rules applied to this layout: a new UID in its (possibly new) buffer, its
    // screens replaced by copies of the source's, and the monitor configurations replaced when
    // the source is another layout. False when memory runs out (the layout keeps what it had).
    bool CopyFrom(const LAYOUTINFO& source);
    // A fresh zero-filled UID buffer holding a new UID under kLayoutUidRoot.
    void AssignNewUid();
    // The UID text up to its first zero; empty without a buffer.
    std::string GetUidText() const;

    // Null outside 0 .. count - 1.
    SCREEN* GetScreen(std::int32_t index) const;
    // The screens whose kind is not 2.
    std::int32_t CountUsedScreens() const;
    // Takes over the configuration: its values replace those of the one kept for the same
    // monitors (SameScreens), else it is appended; the layout stays valid only when both were.
    void AddMonitorConfig(CMonitorScreensConfig config);
    // Copies the screen lists of the kept configuration for the same monitors into `config`;
    // false when none is kept.
    bool GetMonitorConfig(CMonitorScreensConfig& config) const;
    // Pane id -1 in every node of every screen.
    void ResetPaneIds();
    // A new layout whose screens (kind 2 left out, sorted by monitor row then column) each hold
    // one flat root over the source's leaves, with their rectangles and grid positions; null
    // when memory runs out.
    std::unique_ptr<LAYOUTINFO> Flatten() const;

    // --- The stored form
    // Reads the blob at `data`, of which `size` bytes may be read, into this layout (its screens
    // appended, its UID replaced) and answers the position just after it. Sets `error` (cleared
    // on entry) when the header is not acceptable; the layout is then left as it was and `data`
    // is answered. A body that runs past its bytes gives an invalid layout.
    const std::uint8_t* Read(const std::uint8_t* data, std::size_t size, bool& error);
    // The tag 22 record; null when any part of it cannot be built.
    std::unique_ptr<CRLTBuffer> ToRLT() const;
    // The blob's total length (record + 15), 0 when the record cannot be built.
    std::uint32_t GetStoredSize() const;
    // Writes the blob (GetStoredSize bytes) at `out` and answers the position after it; writes
    // nothing and answers `out` when the record cannot be built.
    std::uint8_t* Write(std::uint8_t* out) const;
    // Appends the blob to `buffer`; false (buffer unchanged) when it cannot be built.
    bool AppendTo(std::vector<std::uint8_t>& buffer) const;
    // The running counter of the "Layout_%d" names the layout dialogs propose (starts at 1;
    // reading a fixed-field name "…_N" with N not below it makes it N + 1).
    static std::int32_t GetLayoutNameCounter();
    static void SetLayoutNameCounter(std::int32_t counter);

    std::vector<std::unique_ptr<SCREEN>> screens;
    std::vector<CMonitorScreensConfig> monitorConfigs;
    std::wstring name;
    std::uint32_t nameLength = 0;
    std::unique_ptr<Uid> uid; // zero-filled 256 bytes holding a terminated ASCII UID, or none
    std::int32_t segmentIdCounter = 0;
    std::uint8_t isDefault = 0;
    std::uint8_t hidden = 0;
    std::int32_t number = -1;
    bool builtIn = false;
};

// The mammography classification of a layout.
class MAMMO_INFO {
public:
    // Status codes.
    static constexpr std::int32_t kMammography = 0;
    static constexpr std::int32_t kNotTwoScreens = 1;
    static constexpr std::int32_t kScreenWithoutTree = 2;
    static constexpr std::int32_t kUnsupportedGrid = 3;
    static constexpr std::int32_t kNotOneView = 4;
    static constexpr std::int32_t kPinnedView = 5;
    static constexpr std::int32_t kContentKindView = 6;
    static constexpr std::int32_t kGroupedNode = 7;
    static constexpr std::int32_t kNoLayout = 8;

    // Told, for each image position: (position number in the screen's nibble, node id, node
    // group index, -1, -1).
    using PositionCallback = std::function<void(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)>;

    MAMMO_INFO() = default;
    // modes = second code in bits 4-7, first code in bits 0-3; status 0.
    MAMMO_INFO(std::int32_t secondCode, std::int32_t firstCode);
    virtual ~MAMMO_INFO() = default;

    // Classifies the layout (null gives status 8); the callback may be empty.
    static MAMMO_INFO FromLayout(const LAYOUTINFO* layout, const PositionCallback& callback);

    std::uint32_t modes = 0;
    std::int32_t status = 0;
};

}
