// The table of predefined control classes: one line per class, each naming the header of its
// procedure and its row, so that classes added side by side merge as a plain union of lines.
#include "platform/controls/ControlClasses.h"

#include "platform/base/LastError.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/WindowClass.h"

#include "platform/controls/ButtonControl.h"
#include "platform/controls/ComboBoxControl.h"
#include "platform/controls/ComboListControl.h"
#include "platform/controls/DateTimePickerControl.h"
#include "platform/controls/EditControl.h"
#include "platform/controls/HeaderControl.h"
#include "platform/controls/ListBoxControl.h"
#include "platform/controls/RichEditControl.h"
#include "platform/controls/ProgressControl.h"
#include "platform/controls/ListViewControl.h"
#include "platform/controls/ScrollBarControl.h"
#include "platform/controls/StaticControl.h"
#include "platform/controls/TabControl.h"
#include "platform/controls/TooltipControl.h"
#include "platform/controls/TrackbarControl.h"
#include "platform/controls/TreeViewControl.h"
#include "platform/controls/UpDownControl.h"

#include <mutex>

namespace {

struct ControlClassRow {
    LPCWSTR name;   // the spelling GetClassNameW answers
    UINT style;     // CS_*; CS_GLOBALCLASS is added
    WNDPROC procedure;
};

// Classes that take double clicks have CS_DBLCLKS; class names compare without case.
const ControlClassRow kControlClasses[] = {
    {L"Button", CS_DBLCLKS, &platform::ButtonWindowProcedure},
    {L"ComboBox", CS_DBLCLKS, &platform::ComboBoxWindowProcedure},
    {L"ComboLBox", CS_DBLCLKS, &platform::ComboListWindowProcedure},
    {L"Edit", CS_DBLCLKS, &platform::EditWindowProcedure},
    {L"ListBox", CS_DBLCLKS, &platform::ListBoxWindowProcedure},
    {L"RichEdit20A", CS_DBLCLKS, &platform::RichEditWindowProcedure},
    {L"RichEdit20W", CS_DBLCLKS, &platform::RichEditWindowProcedure},
    {L"msctls_progress32", CS_HREDRAW | CS_VREDRAW, &platform::ProgressWindowProcedure},
    {L"msctls_trackbar32", 0, &platform::TrackbarWindowProcedure},
    {L"msctls_updown32", 0, &platform::UpDownWindowProcedure},
    {L"ScrollBar", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, &platform::ScrollBarWindowProcedure},
    {L"Static", CS_DBLCLKS, &platform::StaticWindowProcedure},
    {L"SysDateTimePick32", CS_DBLCLKS, &platform::DateTimePickerWindowProcedure},
    {L"SysHeader32", CS_DBLCLKS, &platform::HeaderWindowProcedure},
    {L"SysTabControl32", CS_DBLCLKS, &platform::TabWindowProcedure},
    {L"SysListView32", CS_DBLCLKS, &platform::ListViewWindowProcedure},
    {L"SysTreeView32", CS_DBLCLKS, &platform::TreeViewWindowProcedure},
    {L"tooltips_class32", CS_DBLCLKS, &platform::TooltipWindowProcedure},
};

}

void platform::RegisterControlClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
        for (const ControlClassRow& row : kControlClasses) {
            WNDCLASSW windowClass{};
            windowClass.style = row.style | CS_GLOBALCLASS;
            windowClass.lpfnWndProc = row.procedure;
            windowClass.hCursor = arrow;
            windowClass.lpszClassName = row.name;
            RegisterClassW(&windowClass);
        }
        // The rich edit's module: loading it by name succeeds, its classes being registered here.
        platform::RegisterBuiltInModule(L"RICHED20.DLL", {});
    });
}
