#pragma once
// The docking layout a docking manager stores and loads: its dock sites with their rows of
// panes, the docked dockable panes of each default divider as a tree of splits (tab groups among
// them), the auto-hidden ones, and the floating frames. Panes are named by control id and carry
// their own Serialize data as an opaque blob, so that a load can skip a pane that no longer
// exists.
//
// The stored form starts with a magic and a version; a load accepts only what this code writes
// and raises CArchiveException for anything else (see CArchive), never reading beyond the value.
#include "platform/mfc/core/CRect.h"
#include "platform/base/Types.h"

#include <memory>
#include <vector>

class CArchive;
struct CRuntimeClass;

namespace platform {

struct DockLayoutPane {
    UINT id = 0;
    BOOL visible = TRUE;
    std::vector<BYTE> data;   // the pane's own Serialize data
};

struct DockLayoutRow {
    std::vector<DockLayoutPane> panes;
};

struct DockLayoutSite {
    UINT id = 0;
    std::vector<DockLayoutRow> rows;
};

// One side of a split, or the whole of a divider's panes.
struct DockLayoutNode {
    enum class Kind : BYTE { Empty = 0, Pane = 1, Group = 2, Split = 3 };
    Kind kind = Kind::Empty;
    DockLayoutPane pane;                      // Pane
    const CRuntimeClass* groupClass = nullptr;   // Group: a CBaseTabbedPane class
    std::vector<DockLayoutPane> tabs;         // Group, in tab order
    int activeTab = 0;                        // Group
    BOOL vertical = FALSE;                    // Split: the sides lie side by side
    int firstSize = -1;                       // Split: the first side's share, -1 half
    std::unique_ptr<DockLayoutNode> first;    // Split
    std::unique_ptr<DockLayoutNode> second;   // Split
};

struct DockLayoutDivider {
    DWORD alignment = 0;   // one CBRS_ALIGN_ bit
    int dockedSize = 0;
    BOOL autoHide = FALSE;
    DockLayoutNode root;
};

struct DockLayoutFloating {
    const CRuntimeClass* frameClass = nullptr;   // a CPaneFrameWnd class
    CRect rect;                                  // the frame's window rectangle (screen)
    std::vector<BYTE> data;                      // the frame's own Serialize data
    std::vector<DockLayoutPane> panes;
};

struct DockLayout {
    std::vector<DockLayoutSite> sites;
    std::vector<DockLayoutDivider> dividers;
    std::vector<DockLayoutFloating> floating;
};

// "QVDL" and the format's version.
inline constexpr DWORD kDockLayoutMagic = 0x4C445651;
inline constexpr WORD kDockLayoutVersion = 1;
// The largest docked size a load accepts, in pixels.
inline constexpr int kDockLayoutMaxSize = 1 << 20;

void StoreDockLayout(CArchive& archive, const DockLayout& layout);
// Raises CArchiveException for anything this code did not write.
DockLayout LoadDockLayout(CArchive& archive);
}
