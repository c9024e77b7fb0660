#pragma once
// The value ratio's window factory that makes the real window, CMeasurementValueRatioWnd.
#include "measurements/manager/ValueRatioWindowFactory.h"

namespace measurements {

class ValueRatioWindowMaker : public ValueRatioWindowFactory {
public:
    // A tool window of a class that saves the bits under it, owned by the view's pane, shown;
    // null when the window cannot be made.
    CWnd* Open(const Request& request) override;
    void Close(CWnd* window) override;
    void UpdateValue(CWnd* window) override;
};

}
