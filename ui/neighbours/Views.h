#pragma once
// The view subsystems' image views: whether a window is one, and the height of the font their
// texts are drawn in over the image, which bounds the other marks drawn there (the waiting
// indicator). Until the subsystems register their answers no window is an image view.
// Also the attributes of the object a view context shows, and whether a view is a fusion view.
#include "ui/neighbours/DateTimeRecord.h"
#include "ui/neighbours/WindowClassQuery.h"

#include <optional>
#include <string>

void RegisterBaseViewQuery(WindowClassQuery query);
// Whether the window object is a `CBaseView`; false for null.
[[nodiscard]] bool IsBaseView(CWnd* window);

// Called with a window object that is an image view; answers the logical height of its text
// font (negative for a character height, as fonts are made).
using ViewTextFontHeightQuery = int (*)(CWnd* view);
void RegisterViewTextFontHeightQuery(ViewTextFontHeightQuery query);
// The logical height of the view's text font; 0 for null, for a window that is no image view
// and while no answer is registered.
[[nodiscard]] int GetViewTextFontHeight(CWnd* view);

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

// Called with a window object that is never null; answers the attributes of the current object
// of a view implementing `CViewContext`, copied under the object's lock so that a loader
// changing it meanwhile gives no torn texts; nothing for another window or without an object.
using ViewContextAttributesLookup = std::optional<ViewObjectAttributes> (*)(CWnd* view);
void RegisterViewContextAttributesLookup(ViewContextAttributesLookup lookup);
// Nothing for null and while no answer is registered.
[[nodiscard]] std::optional<ViewObjectAttributes> GetViewContextAttributes(CWnd* view);

void RegisterFusionViewQuery(WindowClassQuery query);
// Whether the window object is a fusion view; false for null.
[[nodiscard]] bool IsFusionView(CWnd* window);
// The active view of the calling thread's frame when it is a fusion view, else null.
[[nodiscard]] CWnd* GetActiveFusionView();
