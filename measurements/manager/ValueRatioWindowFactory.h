#pragma once
// Where the value ratio's window comes from. Until the window exists, the factory makes none and
// the ratio shows only in the regions' label boxes.
#include "app/core/ServiceSlot.h"
#include "platform/base/Types.h"

#include <memory>
#include <string>

class CBaseView;
class CMeasurementValueRatio;
class CWnd;

namespace measurements {

class ValueRatioWindowFactory {
public:
    // What the window is made with.
    struct Request {
        CMeasurementValueRatio* ratio = nullptr;
        CBaseView* view = nullptr;
        bool inMammographyFrame = false;
        RECT rect{};          // at the cursor, 150 x 60
        std::wstring caption; // the value ratio's name, then " A/B"
        DWORD exStyle = 0;
        DWORD style = 0;
        HWND owner = nullptr; // the view's pane
    };

    virtual ~ValueRatioWindowFactory() = default;
    // The new window, shown; null when none is made.
    virtual CWnd* Open(const Request& request) = 0;
    // Destroys and deletes a window Open made.
    virtual void Close(CWnd* window) = 0;
    // The window shows the ratio's value again.
    virtual void UpdateValue(CWnd* window) = 0;
};

class NoValueRatioWindow : public ValueRatioWindowFactory {
public:
    CWnd* Open(const Request&) override { return nullptr; }
    void Close(CWnd*) override {}
    void UpdateValue(CWnd*) override {}
};

// Null returns to the factory that makes none.
void SetValueRatioWindowFactory(std::unique_ptr<ValueRatioWindowFactory> factory);
ValueRatioWindowFactory& GetValueRatioWindowFactory();
app::ServiceOverride<ValueRatioWindowFactory> OverrideValueRatioWindowFactory(ValueRatioWindowFactory& factory);

}
