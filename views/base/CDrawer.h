#pragma once
// An overlay object of a view, painted over the picture in the order of the view's drawer list.
// The view owns its drawers and deletes them; a drawer lives on the view's thread. A drawer
// answers for itself what the view asks of its kind (a cropping cube its selected face, an
// information container its state); a drawer of another kind answers the neutral default.
#include "platform/base/Types.h"

#include <cstdint>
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

class CDrawer {
public:
    virtual ~CDrawer() = default;

    // Draws the drawer's marks on the view's DC, in view client pixels.
    virtual void Paint(CDC& dc) = 0;
    // Binds the drawer to the view; false when it refuses (the view then deletes it at once).
    [[nodiscard]] virtual bool Attach(CBaseView& view) = 0;
    virtual void Detach() {}
    // The mouse over the view at a client point; whether the drawer takes it (becomes hot).
    [[nodiscard]] virtual bool Hover(POINT /*point*/) { return false; }
    // A button press and its release at a client point; whether the drawer handled it.
    [[nodiscard]] virtual bool Press(UINT /*flags*/, POINT /*point*/) { return false; }
    [[nodiscard]] virtual bool Release(UINT /*flags*/, POINT /*point*/) { return false; }
    // A tick of the view's hook timer while the drawer is hot.
    virtual void Tick(UINT_PTR /*id*/) {}

    [[nodiscard]] virtual DrawerClass GetDrawerClass() const { return DrawerClass::Other; }
    [[nodiscard]] virtual DrawerKind GetDrawerKind() const { return DrawerKind::Unknown; }
    [[nodiscard]] virtual bool IsVisible() const { return true; }
    virtual void SetVisible(bool /*visible*/) {}
    // The logical height of the font the drawer writes in (negative for a character height); 0
    // when it writes nothing.
    [[nodiscard]] virtual int GetTextFontHeight() const { return 0; }
    // Whether the drawer has changed since it last painted (a cube or a section does).
    [[nodiscard]] virtual bool IsDirty() const { return false; }
    // As the view's hot drawer: an item of it lies under the cursor; its state asks for a redraw.
    [[nodiscard]] virtual bool HasActiveItem() const { return false; }
    [[nodiscard]] virtual bool WantsRedraw() const { return false; }
    // The drawer's accessible object (a CAccessibleChild); null when it offers none.
    [[nodiscard]] virtual void* GetAccessibleChild() { return nullptr; }

    // --- A cropping cube --------------------------------------------------------------------------
    // The face (0 to 5) it has selected; -1 when none. It highlights a face (-1 none) and marks
    // itself dirty when the face changes.
    [[nodiscard]] virtual int GetSelectedCropFace() const { return -1; }
    virtual void SetSelectedCropFace(int /*face*/) {}

    // --- An information container -----------------------------------------------------------------
    // Its state bits; bit 2 marks content that depends on where the mouse is.
    [[nodiscard]] virtual std::uint32_t GetInformationState() const { return 0; }
    // How its corner texts look in a print or export view.
    virtual void SetTextLook(const ContainerTextLook& /*look*/) {}

    // --- A ruler ----------------------------------------------------------------------------------
    // The colour it draws in.
    virtual void SetRulerColour(COLORREF /*colour*/) {}

    // --- A graphic annotations drawer -------------------------------------------------------------
    // The annotations it draws for an off-screen view (a CImageGraphicAnnotations, null for none).
    virtual void SetGraphicAnnotations(const void* /*annotations*/) {}
};

}
