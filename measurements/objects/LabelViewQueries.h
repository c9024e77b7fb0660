#pragma once
// What the label boxes ask of the view they are placed on: which of their contexts the view
// selects, what it shows, its zoom and orientation, and the conversions between client points
// and the view's image coordinates (0 to 1 across the shown image or section).
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point2.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <vector>

class CBaseView;
class CBitmapView;

namespace odm {
class Image;
}

namespace LabelView {

// The context a view keeps a box's place in.
enum class Context {
    None,
    NumberedBitmap, // a bitmap view with a positive view index
    Image,          // an image view (showing an image or not)
    Section,        // a section view
};

Context GetContext(CBaseView* view);
// Image, section and bitmap views; the boxes are placed only there.
CBitmapView* AsBitmapView(CBaseView* view);
bool IsSectionView(CBaseView* view);
// Every bit of the print composer cell's type.
bool IsPrintCell(CBaseView* view);
// The index a controller of several views gave the view; 0 unless numbered.
std::int32_t GetViewIndex(CBaseView* view);
// The plane of a section view's section; false without one.
[[nodiscard]] bool GetSectionPlane(CBaseView* view, zolib::Plane& plane);
// The image an image view shows, or null; its frame for a multi-frame image, else -1.
utility::intrusive_ptr<odm::Image> GetShownImage(CBaseView* view);
std::int32_t GetShownFrame(CBaseView* view);
// The images of the view's image-set entry when its segment shows a slab thicker than one
// slice; empty otherwise.
std::vector<utility::intrusive_ptr<odm::Image>> GetSlabImages(CBaseView* view);
// The slab thickness the view's segment shows when it is above the segment's thinnest, else 0.
double GetShownSlabThickness(CBaseView* view);
// 0 to 7; any other code of the view as 0.
int GetOrientationCode(CBaseView* view);
// The projection mode of a curved-reformation view; 0 (no projection) for any other view and for
// one that reports none.
int GetCurvedProjectionMode(CBaseView* view);
// The zoom of a numbered bitmap view, an image view or a section view; false for any other.
[[nodiscard]] bool GetZoom(CBaseView* view, double& zoom);
RECT GetClientRect(CBaseView* view);
// Whether a client point lies in the view's client area (its right and bottom edges outside).
bool IsInsideClient(CBaseView* view, POINT point);
// The mouse cursor's position in the view's client coordinates; false without a view window or
// a cursor position. While a press on the view is handled (PressPointScope), it is the press
// point.
[[nodiscard]] bool GetCursorInClient(CBaseView* view, POINT& cursor);
// Held while a press on a view is handled: what starts at the press starts where the press was
// made, even when the pointer has moved on before the view got to the message (a busy view and a
// quick hand). Scopes of one thread nest; another thread's cursor is its own.
class PressPointScope {
public:
    PressPointScope(CBaseView* view, POINT client);
    ~PressPointScope();
    PressPointScope(const PressPointScope&) = delete;
    PressPointScope& operator=(const PressPointScope&) = delete;

private:
    CBaseView* m_previousView;
    POINT m_previousPoint;
};
// Whether the mouse cursor lies over the view's client area.
bool IsCursorOverView(CBaseView* view);
// Whether the view has its label box open for the user's text.
bool IsLabelEntryOpen(CBaseView* view);
// Whether the user is scrolling the view through its images, frames or planes (its action code
// at any point); a measurement being moved then goes along.
bool IsScrolling(CBaseView* view);

// Conversions of bitmap views; (0, 0) on any other view.
zolib::Point2 ClientToImage(CBaseView* view, const zolib::Point2& client);
zolib::Point2 ImageToClient(CBaseView* view, const zolib::Point2& image);
zolib::Point2 ClientVectorToImage(CBaseView* view, const zolib::Point2& vector);
zolib::Point2 ImageVectorToClient(CBaseView* view, const zolib::Point2& vector);

}
