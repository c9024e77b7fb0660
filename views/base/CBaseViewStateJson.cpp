// What a view tells automation clients about itself: the "viewState" member of its JSON
// document, rebuilt on every description query, and its accessible children (its drawers, then
// the context menu's toolbar while that menu belongs to the view).
#include "views/base/CBaseView.h"
#include "views/base/FrameKindWord.h"

#include "app/automation/CAccessibleChild.h"
#include "app/automation/CompactJson.h"
#include "app/core/CViewContext.h"
#include "app/state/Global_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/base/Utf8.h"
#include "settings/ViewKindNames.h"
#include "settings/ViewKindSettings.h"
#include "studies/ViewLoadQueue.h"
#include "views/drawers/CDrawer.h"
#include "views/menus/CViewContextMenu.h"

#include <mutex>

namespace {

using OnDemandLoad::Queue::detail::Status;

// A value outside the three known states gives an empty word, so "viewPinned" is written as text
// in every case.
const char* PinStateWord(PinState state)
{
    switch (state) {
    case PinState::NotPinned:
        return "NO";
    case PinState::ByUser:
        return "MANUAL";
    case PinState::ByOtherView:
        return "AUTO";
    default:
        return "";
    }
}

// The caller names the two members, so one routine serves both the shown series and its source. It
// takes the series lock itself.
void WriteSeriesUids(Json::Value& context, const odm::Series& series, const char* seriesMember, const char* studyMember)
{
    // One hold of the lock covers both reads, so the series and study UIDs belong to the same
    // state of the series.
    const std::lock_guard lock(series.GetLock());
    context[seriesMember] = series.GetUIDKey().GetUID();
    context[studyMember] = series.GetStudyInstanceUID();
}

}

// Fills the given object in place and writes only the members that apply. It removes nothing, so
// the caller must pass an emptied object, as get_accDescription does. This implementation always
// answers true.
bool CBaseView::BuildViewStateJson(Json::Value& state)
{
    // A view kind without a title of its own is the empty view.
    std::wstring title = GetTitle();
    if (title.empty())
        title = Settings::kEmptyViewKind;
    state["viewType"] = platform::WideToUtf8(title);
    state["viewSelected"] = IsSelectedInPane();
    state["viewIsShutterVisible"] = GetShuttersVisible();
    state["viewIsCurveVisible"] = GetCurvesVisible();
    state["viewIsOverlayVisible"] = Settings::GetOverlaysVisibile(nullptr, Settings::TouchMode::AsMainFrame);
    Global_C* global = Global_C::Existing();
    // Without a global object the answer is false; asking must not depend on one existing.
    state["viewIsPointSelectionVisible"] = global != nullptr && global->IsPointSelectionVisible();
    state["viewPinned"] = PinStateWord(m_pinState);
    // Only a view that is also a CViewContext gets a "viewContext" member.
    if (auto* context = dynamic_cast<CViewContext*>(this))
        WriteViewContext(state, *context);
    WriteLoadingState(state);
    return true;
}

void CBaseView::WriteViewContext(Json::Value& state, CViewContext& context)
{
    const utility::intrusive_ptr<odm::Series> shown = context.GetShownObject(false);
    const utility::intrusive_ptr<odm::Series> source = context.GetShownObject(true);
    const utility::intrusive_ptr<odm::Image> image = context.GetCurrentImage();
    // With nothing shown the member is left out altogether, rather than written as an empty
    // object.
    if (!shown && !source && !image)
        return;
    Json::Value& out = state["viewContext"];
    out = Json::Value(Json::objectValue);
    if (image) {
        const odm::ImageInstanceKey& key = image->GetInstanceKey();
        out["SOPInstanceUID"] = key.uid;
        // Frame -1 stands for an image without a frame number and leaves out both frame members.
        // Frame 0 is a real frame and is written as "FrameID": 0.
        if (key.frame != -1) {
            out["FrameID"] = Json::Int(key.frame);
            if (const char* kind = views::FrameKindWord(key.kind))
                out["FrameType"] = kind;
        }
    }
    if (shown)
        WriteSeriesUids(out, *shown, "SeriesInstanceUID", "StudyInstanceUID");
    // The comparison is by object, not by UID. The source members therefore appear only when the
    // source is a different series object, or when there is no shown one.
    if (source && source != shown)
        WriteSeriesUids(out, *source, "SourceSeriesInstanceUID", "SourceStudyInstanceUID");
}

// Combines the loader's status with the view's own pending requests. The view's waiting can
// override the loader, and the final status decides whether progress is written.
void CBaseView::WriteLoadingState(Json::Value& state)
{
    Json::Value& loading = state["loading"];
    loading = Json::Value(Json::objectValue);
    // Asked before m_viewLock is taken, so the loader is not called from here with that lock held.
    Status status = GetOnDemandLoader().GetStatus(true);
    Json::Value virtuals(Json::objectValue);
    {
        // Both pending requests are read under this lock. The references below point into those
        // members, so they must not be used after the block ends.
        const std::lock_guard lock(m_viewLock);
        const utility::intrusive_ptr<odm::VirtualImage_C>& placeholder = m_pendingImageRequest.image;
        // A view still waiting for its placeholder counts as not loaded even if the loader reports
        // otherwise, and so gets the progress members below as well.
        if (placeholder != nullptr && IsWaitingForData())
            status = Status::NotLoaded;
        if (placeholder != nullptr) {
            Json::Value& image = virtuals["image"];
            image["status"] = placeholder->IsPending() ? "NOT-LOADED" : "LOADED";
            image["sopInstanceUID"] = placeholder->GetSopInstanceUid();
        }
        if (const utility::intrusive_ptr<odm::SeriesBase_C>& owner = m_pendingOwnerRequest.series; owner != nullptr) {
            Json::Value& entry = virtuals["owner"];
            {
                // Lock order is view first, then series. Code that needs both must keep that
                // order, or two threads can block each other. The series lock is released again
                // before HasVirtualImages is asked.
                const std::lock_guard seriesLock(owner->GetLock());
                entry["seriesInstanceUID"] = owner->GetUIDKey().GetUID();
            }
            if (m_pendingOwnerRequest.image != nullptr)
                entry["sopInstanceUID"] = m_pendingOwnerRequest.image->GetSopInstanceUid();
            // The owner's answer follows its delegate.
            entry["status"] = owner->HasVirtualImages() ? "NOT-LOADED" : "LOADED";
        }
    }
    loading["status"] = OnDemandLoad::Queue::detail::StatusWord(status);
    if (status == Status::NotLoaded) {
        std::uint64_t done = 0;
        std::uint64_t total = 0;
        GetLoadProgress(done, total);
        loading["progressPos"] = Json::UInt64(done);
        loading["progressMax"] = Json::UInt64(total);
    }
    // Written only if at least one request was pending, so clients never see an empty "virtuals".
    if (!virtuals.empty())
        loading["virtuals"] = virtuals;
}

// The description of the view itself is its JSON document; other child ids go to the base class.
HRESULT CBaseView::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal != CHILDID_SELF)
        return CAccessibleWnd<CQueuableRedrawWnd>::get_accDescription(child, description);
    *description = nullptr;
    // Rebuilt whole, so that a member of an earlier answer never lingers.
    m_viewJson.removeMember("viewState");
    // The reference points into m_viewJson, so BuildViewStateJson writes straight into the
    // document and nothing is copied back.
    Json::Value& state = m_viewJson["viewState"];
    state = Json::Value(Json::objectValue);
    // The description is already null here, which is how S_FALSE reports that there is no text.
    if (!BuildViewStateJson(state))
        return S_FALSE;
    return automation::WriteText(description, automation::WriteCompactJsonWide(m_viewJson));
}

// --- Accessible children ---------------------------------------------------------------------------

bool CBaseView::OwnsCurrentContextMenu() const
{
    const CViewContextMenu* menu = CViewContextMenu::GetCurrent();
    return menu != nullptr && menu->GetView() == this;
}

// Must agree with GetAccessibleChild: three drawers and an own menu give 4, with the drawers at 0
// to 2 and the menu at 3.
int CBaseView::GetAccessibleChildCount()
{
    return static_cast<int>(m_drawers.size()) + (OwnsCurrentContextMenu() ? 1 : 0);
}

CAccessibleChild* CBaseView::GetAccessibleChild(int index)
{
    if (index < 0)
        return nullptr;
    const auto position = static_cast<std::size_t>(index);
    if (position < m_drawers.size()) {
        // A drawer is its own accessible child.
        return m_drawers[position].get();
    }
    // Ownership is checked again on each call, so a menu that has gone since the count was taken
    // gives null instead of a stale child.
    if (position == m_drawers.size() && OwnsCurrentContextMenu())
        return static_cast<CAccessibleChildWnd*>(CViewContextMenu::GetCurrent());
    return nullptr;
}
