/*
 * Maps one slider onto the spatial filter of the active frame view, in both directions. A moved
 * thumb reaches OnHScroll, which stores the position and hands the matching kind and level to the
 * view; a filter or view notification leads back through OnViewChanged to UpdateFromView, which
 * sets thumb and labels from the view's own flags. Both directions share m_filterPosition, so a
 * position already applied or read is not applied again. FilterSettingAt and FilterPositionOf must
 * stay inverse to each other, or the thumb would jump once the view is read back.
 */
#include "toolspanel/pages/CToolsFilterTab.h"

#include "app/notify/NotificationCode.h"
#include "frames/generic/FilterableImage.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/Filter.h"
#include "imagedata/ImageProcessingType.h"
#include "objectmodel/Image.h"
#include "platform/controls/TrackbarMessages.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/base/ControlWrites.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <memory>

namespace toolspanel {

using ImageData::Filter;
// UpdateFromView masks the view's flags with kFilterFlags and passes the result on as a filter
// kind, which works only while that mask consists of exactly these two flags.
static_assert((Filter::kSmoothing | Filter::kSharpening) == ImageData::ImageProcessingType::kFilterFlags);

FilterSetting FilterSettingAt(int position)
{
    // Position 0 is taken by "no filter", so level 0 sits one step away from it: -1 gives soften
    // level 0, -3 gives soften level 2.
    if (position < 0)
        return {Filter::kSmoothing, -position - 1};
    if (position > 0)
        return {Filter::kSharpening, position - 1};
    return {};
}

int FilterPositionOf(std::uint32_t kind, std::int32_t level)
{
    // Soften level 2 gives -3 and sharpen level 2 gives 3, the positions FilterSettingAt turns
    // back into the same settings.
    if (kind == Filter::kSmoothing)
        return -level - 1;
    if (kind == Filter::kSharpening)
        return level + 1;
    // With kind 0 the thumb is in the middle only if the level is 0 too, which is why the double
    // click resets both.
    return level;
}

}

const MessageMap* CToolsFilterTab::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ControlEntry<CClickSliderCtrl::kDoubleClickCode, kSliderId, &CToolsFilterTab::OnSliderDoubleClick>(),
        WindowMessageEntry<WM_HSCROLL, &CToolsFilterTab::OnHScroll>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsFilterTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsFilterTab::OnViewChanged>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CToolsFilterTab::OnViewChanged>(NotificationCode::ViewFilterChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsFilterTab::CToolsFilterTab(CClickSliderCtrl::TickSource ticks)
    : CToolsRollUpSubDialog(IDD_TOOLS_FILTER_TAB, toolspanel::kFilterSubDialog, nullptr), m_slider(ticks)
{
}

CToolsFilterTab::~CToolsFilterTab() = default;

void CToolsFilterTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kSliderId, m_slider);
    DDX_Control(exchange, kSoftenLabelId, m_softenLabel);
    DDX_Control(exchange, kOriginalLabelId, m_originalLabel);
    DDX_Control(exchange, kSharpenLabelId, m_sharpenLabel);
}

BOOL CToolsFilterTab::OnInitDialog()
{
    CToolsRollUpSubDialog::OnInitDialog();
    // One position per kernel of each table, the unfiltered image in the middle.
    m_slider.SetRange(-static_cast<int>(ImageData::Filter::GetSmoothLevelCount()),
                      static_cast<int>(ImageData::Filter::GetSharpenLevelCount()), FALSE);
    CRect client;
    m_slider.GetClientRect(&client);
    // A trackbar accepts TBM_SETTHUMBLENGTH only with this style, so it has to be set first. The
    // thumb then takes nine tenths of the client height, for example 18 of 20 pixels.
    m_slider.ModifyStyle(0, TBS_FIXEDLENGTH);
    m_slider.SendMessage(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(client.Height() * 0.9), 0);
    return TRUE;
}

void CToolsFilterTab::UpdateFromView()
{
    if (m_slider.GetSafeHwnd() == nullptr)
        return;
    // Stays false without an active view: slider and labels are then all disabled, and the last
    // position is kept.
    bool possible = false;
    if (IFrameView* view = toolspanel::ActiveFrameView()) {
        const utility::intrusive_ptr<odm::Image> image = frames::FilterableImageOf(*view);
        possible = image && image->HasGreyOrRgbPixels();
        std::uint32_t flags = 0;
        std::int32_t level = 0;
        view->GetProcessingFlags(flags, level);
        m_filterPosition = toolspanel::FilterPositionOf(flags & ImageData::ImageProcessingType::kFilterFlags, level);
        m_slider.SetPos(m_filterPosition);
    }
    toolspanel::SetEnabledWhenDifferent(m_softenLabel, possible && m_filterPosition < 0);
    toolspanel::SetEnabledWhenDifferent(m_sharpenLabel, possible && m_filterPosition > 0);
    toolspanel::SetEnabledWhenDifferent(m_originalLabel, possible && m_filterPosition == 0);
    toolspanel::SetEnabledWhenDifferent(m_slider, possible);
}

void CToolsFilterTab::OnHScroll(UINT, UINT, HWND bar)
{
    // Every scroll code comes here, so a dragged thumb filters the view as it goes. The view
    // announces its new filter (`ViewFilterChanged`), and the labels follow it there.
    if (bar != nullptr && bar == m_slider.m_hWnd) {
        // The control is asked because a trackbar's scroll message carries a position only for the
        // thumb codes, not for keys or channel clicks.
        const int position = m_slider.GetPos();
        // The end-of-scroll code repeats the last position; this test keeps it from filtering the
        // view a second time.
        if (position != m_filterPosition) {
            m_filterPosition = position;
            if (IFrameView* view = toolspanel::ActiveFrameView()) {
                const toolspanel::FilterSetting setting = toolspanel::FilterSettingAt(position);
                view->SetProcessingFlags(setting.kind, setting.level, true);
            }
        }
    }
    Default();
}

void CToolsFilterTab::OnSliderDoubleClick()
{
    if (IFrameView* view = toolspanel::ActiveFrameView())
        view->SetProcessingFlags(0, 0, true);
    // Reads the view back rather than assuming position 0, so thumb and labels show what the view
    // really holds.
    UpdateFromView();
}

INT_PTR CToolsFilterTab::OnViewChanged(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}

namespace toolspanel {

void RegisterFilterTab()
{
    RegisterSubDialogMaker(kFilterSubDialog, [](int) { return std::make_unique<CToolsFilterTab>(); });
}

}
