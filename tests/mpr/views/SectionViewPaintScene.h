#pragma once
// The scene of the section view's painting: a section view whose drawer factory the test watches
// (the kinds asked of it in order, a drawer of the test's kind that refuses the view, stand-ins
// of the 3D view's two drawers, which the factory makes none of yet), whose background colour no
// grey of the section can have, and drawers that count their paints. Painted into memory surfaces
// of the client's size, pre-filled with a colour nothing of the view paints.
#include "mpr/views/CSectionView.h"
#include "platform/mfc/core/CDC.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/views/drawers/QuietMouseDrawer.h"
#include "views/drawers/CDrawer.h"
#include "views/drawers/CMouseDrawer.h"
#include "views/drawers/CReferenceLineDrawer.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mprtest {

using gditest::SurfaceDc;

// Neither a grey nor any colour the view's overlays use.
inline constexpr COLORREF kPaintBackground = RGB(1, 2, 3);
inline constexpr COLORREF kUnpainted = RGB(250, 0, 250);

// A drawer of a given kind that counts its paints, may refuse every view, and says when it goes.
class KindDrawer final : public views::CDrawer {
public:
    KindDrawer(views::DrawerKind kind, bool refuses, bool* deleted = nullptr, int* paints = nullptr,
               std::vector<std::string>* order = nullptr)
        : m_kind(kind), m_refuses(refuses), m_deleted(deleted), m_paints(paints), m_order(order)
    {
    }
    ~KindDrawer() override
    {
        if (m_deleted != nullptr)
            *m_deleted = true;
    }
    KindDrawer(const KindDrawer&) = delete;
    KindDrawer& operator=(const KindDrawer&) = delete;
    bool Attach(CBaseView* view) override { return !m_refuses && CDrawer::Attach(view); }
    void Draw(CDC*) override
    {
        if (m_paints != nullptr)
            ++*m_paints;
        if (m_order != nullptr)
            m_order->push_back("drawer");
    }
    std::wstring GetTypeName() const override { return L"KindDrawer"; }
    views::DrawerKind GetDrawerKind() const override { return m_kind; }

private:
    views::DrawerKind m_kind;
    bool m_refuses;
    bool* m_deleted;
    int* m_paints;
    std::vector<std::string>* m_order;
};

// The corner-text container: its whole paints counted, and the information types of each
// partial paint recorded.
class RecordingContainer final : public views::CDrawer, public drawertest::QuietMouseDrawer {
public:
    void Draw(CDC*) override { ++paints; }
    void DrawTypes(CDC*, const std::set<int>& types) override { partialPaints.push_back(types); }
    std::wstring GetTypeName() const override { return L"RecordingContainer"; }
    views::DrawerKind GetDrawerKind() const override { return views::DrawerKind::InformationContainer; }
    int paints = 0;
    std::vector<std::set<int>> partialPaints;
};

// The reference-line drawer, refusing every view.
class RefusingReferenceLineDrawer final : public views::CReferenceLineDrawer {
public:
    explicit RefusingReferenceLineDrawer(bool* deleted) : m_deleted(deleted) {}
    ~RefusingReferenceLineDrawer() override { *m_deleted = true; }
    RefusingReferenceLineDrawer(const RefusingReferenceLineDrawer&) = delete;
    RefusingReferenceLineDrawer& operator=(const RefusingReferenceLineDrawer&) = delete;
    bool Attach(CBaseView*) override { return false; }

private:
    bool* m_deleted;
};

class PaintedSectionView : public CSectionView {
public:
    explicit PaintedSectionView(std::int32_t kind = 0) : CSectionView(nullptr, kind, nullptr) {}

    std::unique_ptr<views::CDrawer> CreateDrawer(views::DrawerKind kind) override
    {
        // Whether the refused drawer was gone by the time the next kind is asked for.
        if (refusedAsked && !refusedDeletedWhenNextAsked)
            refusedDeletedWhenNextAsked = refusedDeleted;
        asked.push_back(kind);
        if (refused && *refused == kind)
            refusedAsked = true;
        if (refused && *refused == kind) {
            if (kind == views::DrawerKind::ReferenceLine)
                return std::make_unique<RefusingReferenceLineDrawer>(&refusedDeleted);
            return std::make_unique<KindDrawer>(kind, true, &refusedDeleted);
        }
        if (kind == views::DrawerKind::CroppingCube || kind == views::DrawerKind::Section)
            return std::make_unique<KindDrawer>(kind, false);
        return CSectionView::CreateDrawer(kind);
    }
    COLORREF GetBackgroundColor() override { return kPaintBackground; }
    HRESULT DrawToolOverlay(CDC* dc) override
    {
        if (order != nullptr)
            order->push_back("overlays");
        const HRESULT result = CSectionView::DrawToolOverlay(dc);
        return overlayResult.value_or(result);
    }
    HICON LoadResamplePointIcon() override
    {
        if (order != nullptr)
            order->push_back("resample points");
        return iconMissing ? nullptr : CSectionView::LoadResamplePointIcon();
    }
    void FillAroundBitmap(CDC* dc, const RECT& target, const RECT& bitmap, COLORREF colour) override
    {
        filledAround.emplace_back(target, bitmap);
        CSectionView::FillAroundBitmap(dc, target, bitmap, colour);
    }

    // The kinds of the drawer list, in order.
    std::vector<views::DrawerKind> ListedKinds() const
    {
        std::vector<views::DrawerKind> kinds;
        for (const auto& drawer : m_drawers)
            kinds.push_back(drawer->GetDrawerKind());
        return kinds;
    }
    // The listed drawer of that kind; null when the list has none.
    views::CDrawer* Listed(views::DrawerKind kind) const
    {
        for (const auto& drawer : m_drawers)
            if (drawer->GetDrawerKind() == kind)
                return drawer.get();
        return nullptr;
    }

    std::vector<views::DrawerKind> asked;
    std::optional<views::DrawerKind> refused;
    bool refusedDeleted = false;
    bool refusedAsked = false;
    bool refusedDeletedWhenNextAsked = false;
    // What the overlays answer instead of the bitmap view's; the resample icon made unloadable.
    std::optional<HRESULT> overlayResult;
    bool iconMissing = false;
    // The step names of a paint, in order, while set.
    std::vector<std::string>* order = nullptr;
    // The (target, bitmap) rectangles of every background fill.
    std::vector<std::pair<RECT, RECT>> filledAround;
};
}
