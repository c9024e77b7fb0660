#pragma once
// The one drawer of a view that holds its corner texts, orientation letters, status icons,
// sliders and buttons as child information drawers, in a 3 x 3 grid of cells over the view
// (columns left, centre, right; rows top, middle, bottom). The children are made from the view
// kind's templates when the container is attached, laid out again on every paint from their
// sizes and the kind's margins, mirrored for mammograms whose left edge is posterior, and handed
// the view's mouse events when they take the mouse.
//
// A cell's template is a list of items split at "|"; an item is an information type number,
// optionally followed by ":" and a text (everything after the first ":"): the placeholder of a
// type 1 text, the name of a type 4 custom text. Items stack in their order within the cell.
#include "views/drawers/CInformationDrawer.h"
#include "views/drawers/CMouseDrawer.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace views {

class CInformationContainerDrawer : public CDrawer, public CMouseDrawer {
public:
    static constexpr int kGridSize = 3;
    // The state bit set while a child that takes the mouse is hot: what the container shows
    // then depends on where the mouse is.
    static constexpr std::uint32_t kHoverStateBit = 2;

    // Visible as the texts switch of the view's frame says (the main frame's without a view).
    explicit CInformationContainerDrawer(CBaseView* view = nullptr);
    // Detaches when attached; the children go with the container.
    ~CInformationContainerDrawer() override;

    // Attaches the children added before, dropping those that refuse, then makes the children
    // of the view kind's templates. True only when at least one child is left: a view whose
    // templates are all empty keeps no container.
    [[nodiscard]] bool Attach(CBaseView* view) override;
    // Every child, in order, then the container.
    bool Detach() override;
    // Lays the children out, then paints every visible one at its rectangle; nothing while
    // detached.
    void Draw(CDC* dc) override;
    // The container's flag and every child's.
    void SetVisible(bool visible) override;
    std::wstring GetTypeName() const override { return L"InformationContainerDrawer"; }
    // "drawers": every child (visible or not) after laying them out with a client DC of the
    // view; then "visible".
    bool WriteJson(Json::Value& object) override;

    // Gives the child its cell and the container's visibility and keeps it (its mouse part too).
    // False when the attached container's view is refused by the child, which then goes.
    bool AddDrawer(std::unique_ptr<CInformationDrawer> child, int column, int row);
    // The layout and paint of Draw into the view's current OpenGL context (3D views).
    void DrawGLTexts(CDC* dc);
    // The child for a template item: 1 a placeholder text with the item's text; null for the
    // types no drawer exists for (9, 10, 13, any other number) and for those still to come.
    virtual std::unique_ptr<CInformationDrawer> CreateDrawer(int type, const std::wstring& text);
    // As Draw, but only the visible children whose information type is in `types` (what section
    // and fusion views show while they have no image yet).
    void DrawTypes(CDC* dc, const std::set<int>& types) override;
    // Lays the children out; the child's rectangle when it is one of the container's and
    // visible, else false.
    bool GetChildRect(CDC* dc, const CInformationDrawer* child, RECT& rect);

    // Places every visible child from its size, the margins of the view's kind and the client
    // area; hidden children keep their last rectangle. On a mammogram print cell the grid is
    // mirrored first when its left edge's posterior state changed. Nothing while detached.
    void Layout(CDC* dc);
    // Swaps the left and right columns; a "%RIGHT" text moving left becomes "%LEFT" and the
    // reverse.
    void Mirror();
    bool IsMirrored() const { return m_mirrored != FALSE; }

    // The kind whose templates the view shows: a print cell showing a mammogram has its own.
    static std::wstring TemplateKindOf(CBaseView& view);

    // The children in creation order.
    const std::vector<std::unique_ptr<CInformationDrawer>>& GetChildren() const { return m_children; }

    // Each event goes to the children that take the mouse in order, their bits ORed, up to the
    // first that handles it; a click two children claim reaches only the first.
    UINT OnLButtonDblClk(UINT flags, POINT point) override;
    UINT OnLButtonDown(UINT flags, POINT point) override;
    UINT OnLButtonUp(UINT flags, POINT point) override;
    UINT OnMouseMove(UINT flags, POINT point) override;
    UINT OnMouseLeave() override;
    // Any child that takes the mouse is hot.
    bool IsHot() override;
    UINT OnTimer(UINT_PTR id) override;

    // What the view asks of its container.
    DrawerClass GetDrawerClass() const override { return DrawerClass::Texts; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::InformationContainer; }
    // The font height of the first child that writes text; 0 when none does.
    int GetTextFontHeight() const override;
    // A child that takes the mouse is hot.
    bool HasActiveItem() const override;
    // The last mouse event's bits asked for a repaint.
    bool WantsRedraw() const override;
    std::uint32_t GetInformationState() const override;
    // The colours, font and (when the look sets it) visibility to the text children; the font
    // and visibility to a mammography projection child.
    void SetTextLook(const ContainerTextLook& look) override;

private:
    // The children of the view kind's nine templates, the centre cell left out.
    void CreateChildrenFromTemplates();
    void CreateChildrenOfCell(const std::wstring& viewKind, int column, int row);
    // Drops a child and its mouse part.
    void RemoveChild(std::size_t index);
    // Each mouse child in order until one handles the event; the bits are remembered.
    template <typename Event>
    UINT Dispatch(Event event);
    // The visible children of `types` (all with null) painted after a layout.
    void PaintChildren(CDC* dc, const std::set<int>* types, bool openGl);

    BOOL m_mirrored = FALSE;
    std::vector<std::unique_ptr<CInformationDrawer>> m_children;
    // The mouse parts of those children that have one, in the same order; they live in
    // m_children.
    std::vector<CMouseDrawer*> m_mouseChildren;
    UINT m_lastMouseResult = 0;
    // Set while a mouse event is being handed to the children: the destructor marks it.
    bool* m_deleted = nullptr;
};

}
