#pragma once
// The overlay objects a view owns and paints over its image, in the order of its drawer list.
// Every drawer is an accessible child of its view, described to automation clients by its JSON.
// A drawer answers for itself what the view asks of its kind (a cropping cube its selected face,
// an information container its state); a drawer of another kind answers the neutral default.
#include "app/automation/CAccessibleChild.h"
#include "platform/base/Types.h"

#include <json/value.h>

#include <cstdint>
#include <set>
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

// The overlay objects of an image view, in the order they paint.
enum class DrawerKind : int {
    Unknown = 0,
    Ruler,
    CutLines,
    ReferenceLine,
    CroppingCube,
    Section,
    Structure,
    Margin,
    GraphicAnnotations,
    Measurements,
    SectionLines,
    RoiConstrain,
    InformationContainer,
    QuantitativeAnalyses,
    // The paths of the curved reformations of the view's series.
    CprPath,
    // The square in a section view's corner in the colour of its section's kind.
    SectionViewTypeRectangle,
};

// How the corner texts of a print or export view look: the child text drawers of an information
// container take the colours, the font and (with `setVisibility`) the visibility; its mammography
// projection drawer takes the font and the visibility. Such a view's colours stay its own: the
// screen views' shared text colours do not change. The font is given by the fields a font
// description of it holds (the rest zero).
struct ContainerTextLook {
    COLORREF shadowColour = 0;
    COLORREF textColour = 0xFFFFFF;
    std::int32_t fontHeight = 0;
    std::int32_t fontWeight = 0;
    std::uint8_t fontCharSet = 0;
    std::string fontFaceName; // UTF-8
    bool visible = true;
    bool setVisibility = true;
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
    virtual bool IsVisible() const;
    virtual std::wstring GetTypeName() const = 0;
    // Adds the drawer's state to `object`; false when it has none to tell.
    virtual bool WriteJson(Json::Value& object);

    // The group whose visibility the view switches with this drawer.
    virtual DrawerClass GetDrawerClass() const { return DrawerClass::Other; }
    // The overlay this drawer is, as the view's drawer factory made it; Unknown for any other.
    virtual DrawerKind GetDrawerKind() const { return DrawerKind::Unknown; }
    // The logical height of the font the drawer writes in (negative for a character height); 0
    // when it writes nothing.
    virtual int GetTextFontHeight() const { return 0; }
    // Whether the drawer has changed since it last painted (a cube or a section does).
    virtual bool IsDirty() const { return false; }
    // As the view's corner-text container: an item of it lies under the cursor; its state asks
    // for a redraw.
    virtual bool HasActiveItem() const { return false; }
    virtual bool WantsRedraw() const { return false; }

    // --- A cropping cube --------------------------------------------------------------------------
    // The face (0 to 5) it has selected; -1 when none. It highlights a face (-1 none) and marks
    // itself dirty when the face changes.
    virtual int GetSelectedCropFace() const { return -1; }
    virtual void SetSelectedCropFace(int /*face*/) {}

    // --- An information container -----------------------------------------------------------------
    // Its state bits; bit 2 marks content that depends on where the mouse is.
    virtual std::uint32_t GetInformationState() const { return 0; }
    // How its corner texts look in a print or export view.
    virtual void SetTextLook(const ContainerTextLook& /*look*/) {}
    // Paints only its items of the information types in `types`.
    virtual void DrawTypes(CDC* /*dc*/, const std::set<int>& /*types*/) {}

    // --- A ruler ----------------------------------------------------------------------------------
    // The colour it draws in.
    virtual void SetRulerColour(COLORREF /*colour*/) {}

    // --- A graphic annotations drawer -------------------------------------------------------------
    // The annotations it draws for an off-screen view instead of the image's own (a
    // CImageGraphicAnnotations that outlives the paints until the next call; null: the image's
    // own again).
    virtual void SetGraphicAnnotations(const void* /*annotations*/) {}
    // The one annotation group it draws (UTF-8 name); empty for all of them.
    virtual void SetLayerFilter(const std::string& /*layer*/) {}

    CBaseView* GetView() const { return m_view; }

protected:
    CBaseView* m_view = nullptr; // The view detaches its drawers before it goes.
    BOOL m_visible = TRUE;
};

}
