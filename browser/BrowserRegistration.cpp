#include "browser/BrowserRegistration.h"

#include "browser/ExternalSender.h"
#include "browser/explorer/ShowStudiesExplorer.h"
#include "browser/series/SeriesMenu.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/StudyBrowser.h"
#include "views/neighbours/StudyBrowser.h"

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

// What the views use of the browser: the series menus of their context menus, each entry
// carrying the view's command.
class BrowserForViews final : public views::StudyBrowserServices {
public:
    bool BuildSeriesMenu(CMenu& menu, const std::vector<SeriesRef>& candidates, const std::vector<SeriesRef>& chosen,
                         UINT baseCommand, const PictureProvider& pictures) override
    {
        browser::WaitingPicture waiting;
        if (pictures)
            waiting = [pictures]() -> utility::intrusive_ptr<Animate::Bitmap> { return pictures(); };
        return browser::BuildSeriesMenu(candidates, &menu, baseCommand, chosen, false, std::move(waiting));
    }
};
}

namespace browser {

void RegisterStudyBrowser()
{
    SetStudyBrowserServices(std::make_unique<BrowserForFrames>());
    views::SetStudyBrowserServices(std::make_unique<BrowserForViews>());
    RegisterExternalSenderDetector();
}

}
