#include "browser/BrowserRegistration.h"

#include "browser/ExternalSender.h"
#include "browser/explorer/ShowStudiesExplorer.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/StudyBrowser.h"

#include <memory>

namespace {

// What the frames use of the browser: the studies explorer, opened for the frame.
class BrowserForFrames final : public StudyBrowserServices {
public:
    void ShowStudiesExplorer(CGenericFrameWnd* frame, std::int32_t page, std::int32_t flag) override
    {
        browser::ShowStudiesExplorer(frame, page, flag);
    }
};

}

namespace browser {

void RegisterStudyBrowser()
{
    SetStudyBrowserServices(std::make_unique<BrowserForFrames>());
    RegisterExternalSenderDetector();
}

}
