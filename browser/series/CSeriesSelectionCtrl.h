#pragma once
// A choice button whose items are series of the open studies. A click opens a series menu
// (SeriesMenu.h) instead of the plain choice popup: grouped by study when the series come from
// more than one, the current series checked, the series still loading replaced by an animated
// waiting entry that asks the on-demand loader for them while the menu is open. The chosen series
// becomes the selection and the parent hears WM_COMMAND (identifier, 1) as from a combo box.
// Every item's data is a series the button holds a reference to, or null for "none".
//
// The button lives on the interface thread. The load it asks for completes on a loader thread:
// the request and its lock live in a counted block the completion callback shares, so a callback
// that comes after the button went touches only the block.
#include "browser/series/SeriesLoadBlock.h"
#include "browser/series/SeriesMenu.h"
#include "core/events/intrusive_ptr.h"
#include "ui/controls/CChoiceButton.h"
#include "ui/dialogs/animate/Animation.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CToolTipCtrl;

class CSeriesSelectionCtrl : public CChoiceButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    using SeriesRef = browser::SeriesRef;

    // Takes the animation of the application main window's top-level frame (a new one when
    // there is no such frame, as on a host without the program's frame).
    CSeriesSelectionCtrl();
    // The waiting bitmap leaves the animation first, so that no later step reaches this button;
    // the pending load is let go without waiting for it.
    ~CSeriesSelectionCtrl() override;

    // Keeps `provider` and `filter` for the clicks, the waiting ticks and accessibility, then
    // appends one item per series of the provider that is loading or that the filter accepts,
    // and selects the item of `select` (else `index`) when that is 0 or more. The caller empties
    // the button first (ResetContent) and may insert a "none" item at 0 beforehand. Calling an
    // empty callable throws std::bad_function_call.
    void FillSeries(browser::SeriesProvider provider, browser::SeriesFilter filter, const SeriesRef& select,
                    int index);
    // Inserts an item whose data is `series` (null: "none"), holding a reference to it; the index.
    int InsertSeriesItem(int index, const std::wstring& text, const SeriesRef& series);
    void SetCaption(const std::wstring& text) { CChoiceButton::SetCaption(text); }

    // Selects without notifying and remakes the tooltip of the selected series; the selection.
    int SetCurSel(int index) override;
    // Also lets go of the series the items held.
    void ResetContent() override;

    // The series of item `index`; null for "none", a non-series item or outside the items.
    SeriesRef GetSeriesAt(int index) const;
    // The tooltip of the selected series; null when there is none.
    CToolTipCtrl* GetSeriesToolTip() const { return m_tooltip.get(); }
    // The text the tooltip of `series` shows: modality, number (left out when it is -1),
    // patient name and description on three lines.
    static std::wstring FormatSeriesToolTip(const SeriesRef& series);

    // The picture of the waiting entries of this button's menus: made and added to the frame's
    // animation on first use, the same bitmap afterwards.
    utility::intrusive_ptr<Animate::Bitmap> GetWaitingBitmap();
    // One step of the waiting animation while a series menu of this button is open: brings the
    // menu up to date and asks the loader for the next loading series; stops when the menu went,
    // is no series menu, or nothing in its scope loads.
    void OnWaitingTick();
    // The bitmap leaves the animation, the pending load is let go and waited for.
    void StopWaiting();
    bool IsWaiting() const { return m_waitingBitmap != nullptr; }
    // Whether a load asked for by a tick has not completed yet.
    bool HasPendingLoad() const;
    // Where the ticks ask for the loads of loading series: the process's on-demand loader
    // unless another loader is given here.
    void SetLoadRequester(browser::SeriesLoadRequester requester) { m_requestLoad = std::move(requester); }

    // The tooltip sees every message first.
    BOOL PreTranslateMessage(MSG* message) override;
    // While a popup menu of the thread is open its entries, else the items the filter offers.
    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;

protected:
    // Opens the series menu and applies the choice.
    void NotifyDropDown() override;

private:
    // The offered series of a click: items with a series, loaded ones only when the filter takes
    // them.
    browser::SeriesRefs CollectOfferedSeries() const;
    // Indexes of the items accessibility lists when a filter is set.
    std::vector<int> AccessibleItems() const;
    void DestroySeriesToolTip();
    void MakeSeriesToolTip(const std::wstring& text);

    std::unique_ptr<CToolTipCtrl> m_tooltip;
    utility::intrusive_ptr<Animate::Animation> m_animation;
    utility::intrusive_ptr<Animate::Bitmap> m_waitingBitmap;
    // Where the waiting bitmap's per-frame callback finds this button; cleared when it goes.
    std::shared_ptr<CSeriesSelectionCtrl*> m_ticks;
    browser::SeriesFilter m_filter;
    browser::SeriesProvider m_provider;
    // The pending request and its lock, shared with the request's completion callback.
    std::shared_ptr<browser::SeriesLoadBlock> m_load;
    browser::SeriesLoadRequester m_requestLoad = &browser::SeriesLoadBlock::RequestSeriesLoad;
    // The series the items' data point at.
    std::vector<SeriesRef> m_heldSeries;
};
