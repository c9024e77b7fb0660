#pragma once
// An accessible pane: its caption bar and shown caption buttons are its elements, it describes
// its docking state as JSON, and its state and locations follow what the pane shows. A pane
// dialog numbers the class library's controls of the pane first and its elements after them.
#include "app/automation/AccessiblePaneElements.h"
#include "app/automation/CAccessibleCaptionBar.h"
#include "app/automation/CAccessibleChild.h"
#include "app/automation/CAccessibleWnd.h"
#include "app/automation/CompactJson.h"

enum class PaneNumbering {
    Pane,     // identifier i is element i - 1
    Dialog,   // the library's k controls first: identifier k + 1 is the caption bar
};

template <class T>
class CAccessiblePaneWnd : public CAccessibleWnd<T> {
public:
    // `facts` answers for the pane; it may be a part of the derived object not yet made.
    CAccessiblePaneWnd(const IAccessiblePaneFacts& facts, PaneNumbering numbering)
        : m_facts(facts), m_numbering(numbering), m_captionBar(facts)
    {
    }

    const IAccessiblePaneFacts& PaneFacts() const { return m_facts; }

    // The caption bar, then the listed caption buttons.
    int GetAccessibleChildCount() override
    {
        return 1 + static_cast<int>(automation::ListedCaptionButtons(m_facts).size());
    }
    CAccessibleChild* GetAccessibleChild(int index) override
    {
        if (index == 0)
            return &m_captionBar;
        const auto listed = automation::ListedCaptionButtons(m_facts);
        return index > 0 && static_cast<std::size_t>(index) <= listed.size() ? listed[index - 1] : nullptr;
    }
    // The pane's state as a JSON object; derived panes add their own members. True when written.
    virtual bool WritePaneStateJson(Json::Value& state)
    {
        automation::WritePaneState(m_facts, state);
        return true;
    }

    HRESULT get_accName(VARIANT child, BSTR* name) override
    {
        // A pane names itself by its control name whenever it has one; a pane dialog only when
        // its flag says so.
        if (m_numbering == PaneNumbering::Pane && automation::IsSelf(child) && !this->GetControlName().empty())
            return automation::WriteText(name, this->GetControlName());
        return CAccessibleWnd<T>::get_accName(child, name);
    }
    HRESULT get_accDescription(VARIANT child, BSTR* description) override
    {
        if (!automation::IsSelf(child))
            return CAccessibleWnd<T>::get_accDescription(child, description);
        if (description == nullptr)
            return E_INVALIDARG;
        *description = nullptr;
        Json::Value state(Json::objectValue);
        if (!WritePaneStateJson(state))
            return S_FALSE;
        return automation::WriteText(description, automation::WriteCompactJsonWide(state));
    }
    HRESULT get_accState(VARIANT child, VARIANT* state) override
    {
        const HRESULT base = CAccessibleWnd<T>::get_accState(child, state);
        if (!automation::IsSelf(child) || state == nullptr || FAILED(base))
            return base;
        const LONG bits = state->vt == VT_I4 ? state->lVal : 0;
        VariantClear(state);
        *state = platform::VariantOfLong(bits | automation::PaneStateBits(m_facts));
        return S_OK;
    }
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
            return E_INVALIDARG;
        if (automation::IsPaneOutOfSight(m_facts))
            return automation::WriteLocation(left, top, width, height, RECT{});
        if (automation::IsSelf(child))
            return automation::WriteLocation(left, top, width, height, automation::PaneLocation(m_facts));
        return CAccessibleWnd<T>::accLocation(left, top, width, height, child);
    }
    HRESULT get_accParent(IDispatch** parent) override
    {
        if (parent == nullptr)
            return m_numbering == PaneNumbering::Dialog ? E_INVALIDARG : E_POINTER;
        return automation::ClientObjectOf(automation::ThreadMainWindow(), parent);
    }
    HRESULT get_accChildCount(LONG* count) override
    {
        if (count == nullptr && m_numbering == PaneNumbering::Dialog)
            return E_INVALIDARG;
        return CAccessibleWnd<T>::get_accChildCount(count);
    }
    HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) override
    {
        if (m_numbering == PaneNumbering::Dialog && child.vt == VT_I4 && child.lVal >= 0 &&
            child.lVal <= GetLibraryChildCount()) {
            if (helpFile != nullptr)
                *helpFile = nullptr;
            return S_FALSE;
        }
        return CAccessibleWnd<T>::get_accHelpTopic(helpFile, child, topic);
    }
    HRESULT get_accFocus(VARIANT* child) override
    {
        return m_numbering == PaneNumbering::Dialog ? DialogRefusal(child) : CAccessibleWnd<T>::get_accFocus(child);
    }
    HRESULT get_accSelection(VARIANT* children) override
    {
        return m_numbering == PaneNumbering::Dialog ? DialogRefusal(children)
                                                    : CAccessibleWnd<T>::get_accSelection(children);
    }

protected:
    LONG GetLibraryChildCount() override
    {
        return m_numbering == PaneNumbering::Dialog ? m_facts.GetLibraryChildCount() : 0;
    }

private:
    // A pane dialog tells of no focused or selected element.
    static HRESULT DialogRefusal(VARIANT* out)
    {
        if (out == nullptr)
            return E_INVALIDARG;
        VariantInit(out);
        return DISP_E_MEMBERNOTFOUND;
    }

    const IAccessiblePaneFacts& m_facts;
    PaneNumbering m_numbering;
    CAccessibleCaptionBar m_captionBar;
};
