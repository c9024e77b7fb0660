#pragma once
// The overlay objects a view owns and paints over its image, in the order of its drawer list.
// Every drawer is an accessible child of its view, described to automation clients by its JSON.
#include "app/automation/CAccessibleChild.h"
#include "platform/base/Types.h"

#include <json/value.h>

#include <string>

class CBaseView;
class CDC;

namespace views {

// The classes of drawers whose visibility a view switches as a group.
enum class DrawerClass : int {
    Other = 0,
    Rulers = 1,
    Texts = 2,
    Measurements = 3,
    SectionLines = 4,
};

// Lives on the interface thread of its view. The view deletes its drawers; a drawer never owns
// the view it is attached to.
class CDrawer : public CAccessibleChild {
public:
    CDrawer() = default;
    // Detaches first when a view is still set.
    ~CDrawer() override;
    CDrawer(const CDrawer&) = delete;
    CDrawer& operator=(const CDrawer&) = delete;

    // The accessibility answers: the name is the type name, the description the JSON (S_FALSE
    // and no text when the drawer writes none), the role static text, the state invisible while
    // hidden; there is no own object, no location (all 0) and no action. A null out pointer gives
    // E_INVALIDARG; a description that cannot be allocated E_OUTOFMEMORY.
    void GetAccessibleObject(IDispatch** object) override;
    HRESULT get_accName(BSTR* name) override;
    HRESULT get_accValue(BSTR* value) override;
    HRESULT get_accDescription(BSTR* description) override;
    HRESULT get_accRole(VARIANT* role) override;
    HRESULT get_accState(VARIANT* state) override;
    HRESULT get_accHelp(BSTR* help) override;
    HRESULT get_accHelpTopic(BSTR* helpFile, LONG* topic) override;
    HRESULT get_accKeyboardShortcut(BSTR* shortcut) override;
    HRESULT get_accDefaultAction(BSTR* action) override;
    HRESULT accSelect(LONG flags) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height) override;
    HRESULT accDoDefaultAction() override;

    // Binds the drawer to the view (null: none); false when the drawer does not fit the view,
    // which then keeps nothing of it and its creator deletes it.
    [[nodiscard]] virtual bool Attach(CBaseView* view);
    virtual bool Detach();
    // Paints on the view's DC in client pixels; each drawer checks its visible flag itself.
    virtual void Draw(CDC* dc);
    // Paints into the view's current OpenGL context (3D views).
    virtual void DrawGL(unsigned passFlags);
    virtual void SetVisible(bool visible);
    [[nodiscard]] virtual bool IsVisible() const;
    [[nodiscard]] virtual std::wstring GetTypeName() const = 0;
    // Adds the drawer's state to `object`; false when it has none to tell.
    virtual bool WriteJson(Json::Value& object);

    // The group whose visibility the view switches with this drawer.
    [[nodiscard]] virtual DrawerClass GetDrawerClass() const { return DrawerClass::Other; }
    // The logical height of the font the drawer writes in (negative for a character height); 0
    // when it writes nothing.
    [[nodiscard]] virtual int GetTextFontHeight() const { return 0; }

    [[nodiscard]] CBaseView* GetView() const { return m_view; }

protected:
    CBaseView* m_view = nullptr; // The view detaches its drawers before it goes.
    BOOL m_visible = TRUE;
};

}
