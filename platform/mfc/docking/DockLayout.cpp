#include "platform/mfc/docking/DockLayout.h"

#include "platform/mfc/core/CArchive.h"
#include "platform/mfc/docking/CBaseTabbedPane.h"
#include "platform/mfc/core/CException.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"

namespace platform {

namespace {

// Each pane record takes at least its id, its visible flag and its data length.
constexpr std::size_t kMinPaneBytes = 12;

void StorePane(CArchive& archive, const DockLayoutPane& pane)
{
    archive << pane.id << static_cast<int>(pane.visible != FALSE);
    archive.WriteCount(pane.data.size());
    archive.Write(pane.data.data(), static_cast<UINT>(pane.data.size()));
}

DockLayoutPane LoadPane(CArchive& archive)
{
    DockLayoutPane pane;
    int visible = 0;
    archive >> pane.id >> visible;
    if (visible != 0 && visible != 1)
        throw CArchiveException(CArchiveException::badSchema);
    pane.visible = visible;
    pane.data.resize(archive.ReadCount(1));
    archive.Read(pane.data.data(), static_cast<UINT>(pane.data.size()));
    return pane;
}

void StorePanes(CArchive& archive, const std::vector<DockLayoutPane>& panes)
{
    archive.WriteCount(panes.size());
    for (const DockLayoutPane& pane : panes)
        StorePane(archive, pane);
}

std::vector<DockLayoutPane> LoadPanes(CArchive& archive)
{
    const DWORD count = archive.ReadCount(kMinPaneBytes);
    std::vector<DockLayoutPane> panes;
    panes.reserve(count);
    for (DWORD index = 0; index < count; ++index)
        panes.push_back(LoadPane(archive));
    return panes;
}

void StoreNode(CArchive& archive, const DockLayoutNode& node)
{
    archive << static_cast<BYTE>(node.kind);
    switch (node.kind) {
    case DockLayoutNode::Kind::Empty: break;
    case DockLayoutNode::Kind::Pane: StorePane(archive, node.pane); break;
    case DockLayoutNode::Kind::Group:
        archive.WriteClass(node.groupClass);
        StorePanes(archive, node.tabs);
        archive << node.activeTab;
        break;
    case DockLayoutNode::Kind::Split:
        archive << static_cast<int>(node.vertical != FALSE) << node.firstSize;
        StoreNode(archive, *node.first);
        StoreNode(archive, *node.second);
        break;
    }
}

DockLayoutNode LoadNode(CArchive& archive)
{
    const CArchive::Nesting level(archive);
    DockLayoutNode node;
    BYTE kind = 0;
    archive >> kind;
    switch (kind) {
    case static_cast<BYTE>(DockLayoutNode::Kind::Empty): break;
    case static_cast<BYTE>(DockLayoutNode::Kind::Pane):
        node.kind = DockLayoutNode::Kind::Pane;
        node.pane = LoadPane(archive);
        break;
    case static_cast<BYTE>(DockLayoutNode::Kind::Group):
        node.kind = DockLayoutNode::Kind::Group;
        node.groupClass = archive.ReadClass(RuntimeClassOf<CBaseTabbedPane>());
        node.tabs = LoadPanes(archive);
        archive >> node.activeTab;
        if (node.tabs.empty() || node.activeTab < 0 || node.activeTab >= static_cast<int>(node.tabs.size()))
            throw CArchiveException(CArchiveException::badIndex);
        break;
    case static_cast<BYTE>(DockLayoutNode::Kind::Split): {
        node.kind = DockLayoutNode::Kind::Split;
        int vertical = 0;
        archive >> vertical >> node.firstSize;
        if ((vertical != 0 && vertical != 1) || node.firstSize < -1 || node.firstSize > kDockLayoutMaxSize)
            throw CArchiveException(CArchiveException::badSchema);
        node.vertical = vertical;
        node.first = std::make_unique<DockLayoutNode>(LoadNode(archive));
        node.second = std::make_unique<DockLayoutNode>(LoadNode(archive));
        break;
    }
    default: throw CArchiveException(CArchiveException::badSchema);
    }
    return node;
}

bool IsOneEdge(DWORD alignment)
{
    return alignment == CBRS_ALIGN_LEFT || alignment == CBRS_ALIGN_RIGHT || alignment == CBRS_ALIGN_TOP ||
           alignment == CBRS_ALIGN_BOTTOM;
}

}

void StoreDockLayout(CArchive& archive, const DockLayout& layout)
{
    archive << kDockLayoutMagic << kDockLayoutVersion;
    archive.WriteCount(layout.sites.size());
    for (const DockLayoutSite& site : layout.sites) {
        archive << site.id;
        archive.WriteCount(site.rows.size());
        for (const DockLayoutRow& row : site.rows)
            StorePanes(archive, row.panes);
    }
    archive.WriteCount(layout.dividers.size());
    for (const DockLayoutDivider& divider : layout.dividers) {
        archive << divider.alignment << divider.dockedSize << static_cast<int>(divider.autoHide != FALSE);
        StoreNode(archive, divider.root);
    }
    archive.WriteCount(layout.floating.size());
    for (const DockLayoutFloating& frame : layout.floating) {
        archive.WriteClass(frame.frameClass);
        archive << frame.rect;
        archive.WriteCount(frame.data.size());
        archive.Write(frame.data.data(), static_cast<UINT>(frame.data.size()));
        StorePanes(archive, frame.panes);
    }
}

DockLayout LoadDockLayout(CArchive& archive)
{
    DWORD magic = 0;
    WORD version = 0;
    archive >> magic >> version;
    if (magic != kDockLayoutMagic || version != kDockLayoutVersion)
        throw CArchiveException(CArchiveException::badSchema);
    DockLayout layout;
    // A site takes at least its id and its row count; a row its pane count.
    const DWORD sites = archive.ReadCount(8);
    layout.sites.reserve(sites);
    for (DWORD index = 0; index < sites; ++index) {
        DockLayoutSite site;
        archive >> site.id;
        const DWORD rows = archive.ReadCount(4);
        site.rows.reserve(rows);
        for (DWORD row = 0; row < rows; ++row)
            site.rows.push_back(DockLayoutRow{LoadPanes(archive)});
        layout.sites.push_back(std::move(site));
    }
    const DWORD dividers = archive.ReadCount(13);
    layout.dividers.reserve(dividers);
    for (DWORD index = 0; index < dividers; ++index) {
        DockLayoutDivider divider;
        int autoHide = 0;
        archive >> divider.alignment >> divider.dockedSize >> autoHide;
        if (!IsOneEdge(divider.alignment) || divider.dockedSize < 0 || divider.dockedSize > kDockLayoutMaxSize ||
            (autoHide != 0 && autoHide != 1))
            throw CArchiveException(CArchiveException::badSchema);
        divider.autoHide = autoHide;
        divider.root = LoadNode(archive);
        layout.dividers.push_back(std::move(divider));
    }
    // A frame takes at least a one-letter class name, its rectangle, its data length and its
    // pane count.
    const DWORD frames = archive.ReadCount(29);
    layout.floating.reserve(frames);
    for (DWORD index = 0; index < frames; ++index) {
        DockLayoutFloating frame;
        frame.frameClass = archive.ReadClass(RuntimeClassOf<CPaneFrameWnd>());
        archive >> frame.rect;
        frame.data.resize(archive.ReadCount(1));
        archive.Read(frame.data.data(), static_cast<UINT>(frame.data.size()));
        frame.panes = LoadPanes(archive);
        layout.floating.push_back(std::move(frame));
    }
    if (archive.GetRemaining() != 0)
        throw CArchiveException(CArchiveException::badSchema);
    return layout;
}

}
