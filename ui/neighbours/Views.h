#pragma once
// What the interface library asks of the view subsystems: whether a window is an image view, the
// height of the font their texts are drawn in over the image, which bounds the other marks drawn
// there (the waiting indicator), and the attributes of the object a view context shows. The
// stand-in answers until views/ registers its services: no window is an image view.
#include "app/core/ServiceSlot.h"
#include "ui/neighbours/DateTimeRecord.h"

#include <memory>
#include <optional>
#include <string>

class CWnd;

// The patient, study and series attributes of a view context's current object.
struct ViewObjectAttributes {
    std::wstring patientName;
    std::wstring patientId;
    std::wstring patientSex;
    std::wstring patientAge; // the age text as stored ("045Y")
    std::wstring studyId;
    std::wstring studyDescription;
    std::wstring accessionNumber;
    std::wstring institutionName;
    std::wstring seriesDescription;
    int seriesNumber = 0;
    DateTimeRecord birthDate;
    DateTimeRecord studyDate;
    DateTimeRecord studyTime;
};

namespace ui {

class ViewServices {
public:
    virtual ~ViewServices() = default;

    // Whether the window object is a `CBaseView`.
    virtual bool IsBaseView(CWnd& window) = 0;
    // The logical height of an image view's text font (negative for a character height, as fonts
    // are made).
    virtual int GetViewTextFontHeight(CWnd& view) = 0;
    // The attributes of the current object of a view implementing `CViewContext`, copied under
    // the object's lock so that a loader changing it meanwhile gives no torn texts; nothing for
    // another window or without an object.
    virtual std::optional<ViewObjectAttributes> GetViewContextAttributes(CWnd& view) = 0;
};

class ViewStandIn : public ViewServices {
public:
    bool IsBaseView(CWnd&) override { return false; }
    int GetViewTextFontHeight(CWnd&) override { return 0; }
    std::optional<ViewObjectAttributes> GetViewContextAttributes(CWnd&) override { return std::nullopt; }
};

// Null returns to the stand-in.
void SetViewServices(std::unique_ptr<ViewServices> services);
ViewServices& GetViewServices();
// A test's answers while the override lives.
app::ServiceOverride<ViewServices> OverrideViewServices(ViewServices& services);
}

// False for null.
bool IsBaseView(CWnd* window);
// 0 for null and for a window that is no image view.
int GetViewTextFontHeight(CWnd* view);
// Nothing for null.
std::optional<ViewObjectAttributes> GetViewContextAttributes(CWnd* view);
