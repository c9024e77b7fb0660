#include "frames/main/CMainFrame.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/tools/CExternalToolsInstance.h"
#include "frames/main/MainFrameMessages.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/Signatures.h"
#include "frames/neighbours/VolumeRendering.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/display/Monitors.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/dialogs/CDialog.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/resources/ResourceIdentifiers.h"

#include <utility>

const CRuntimeClass CMainFrame::kRuntimeClass = RuntimeClassFor<CMainFrame, CGenericFrameWnd>("CMainFrame");

namespace {

constexpr wchar_t kMainFrameControlName[] = L"QuenryVada.MainFrame";

// The external-tools commands of the menus and toolbars; the tools themselves end one lower.
constexpr UINT kLastExternalToolMenuCommand = 18199;
}

CMainFrame::CMainFrame() : CGenericFrameWnd(1, 0)
{
    // The region tools join the frame's mouse tools when the frame has a tools handler; a tool
    // that cannot be made is left out and the frame goes on without it.
    if (CToolsHandler* handler = GetToolsHandler(); handler != nullptr) {
        MeasurementManagerServices& tools = GetMeasurementManagerServices();
        if (CMouseTool* brush = tools.CreateRoiBrushTool(*handler); brush != nullptr)
            tools.InsertToolOnce(*handler, brush);
        if (CMouseTool* segmentation = tools.CreateRoiSegmentationTool(*handler); segmentation != nullptr)
            tools.InsertToolOnce(*handler, segmentation);
    }
    SetControlName(kMainFrameControlName);
}

// --- The message map ----------------------------------------------------------------------------

const MessageMap* CMainFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        // Creation and exit.
        CommandEntry<ID_APP_EXIT, &CMainFrame::OnAppExit>(),
        UpdateCommandUIEntry<ID_APP_EXIT, &CMainFrame::OnUpdateAlwaysEnabled>(),
        // Shut-down and display changes.
        WindowMessageEntry<WM_CLOSE, &CMainFrame::OnClose>(), // runs the close sequence
        WindowMessageEntry<WM_DESTROY, &CMainFrame::OnDestroy>(),
        MessageEntry<WM_DISPLAYCHANGE, &CMainFrame::OnDisplayChange>(),
        // Switching a derived view back to its base series (no update rule: always enabled).
        CommandEntry<ID_SWITCH_TO_BASE, &CMainFrame::SwitchToBase>(),
        // Tools-page commands.
        CommandRangeEntry<ID_TUNE_IMG, ID_TUNE_IMG, &CMainFrame::OnToolsPageCommand>(),
        CommandRangeEntry<ID_ZOOM_IMG, ID_ZOOM_IMG, &CMainFrame::OnToolsPageCommand>(),
        CommandRangeEntry<ID_PLAY_IMG, ID_PLAY_IMG, &CMainFrame::OnToolsPageCommand>(),
        CommandRangeEntry<ID_SECTION_SER, ID_SECTION_SER, &CMainFrame::OnToolsPageCommand>(),
        CommandRangeEntry<ID_MIP, ID_MIP, &CMainFrame::OnToolsPageCommand>(),
        CommandRangeEntry<ID_REPROJECTION, ID_REPROJECTION, &CMainFrame::OnToolsPageCommand>(),
        CommandRangeEntry<ID_PLANNING_FUSION, ID_PLANNING_FUSION, &CMainFrame::OnToolsPageCommand>(),
        CommandRangeEntry<ID_3D, ID_3D, &CMainFrame::OnToolsPageCommand>(),
        CommandRangeEntry<ID_IMAGE_DSA_DIALOG, ID_IMAGE_DSA_DIALOG, &CMainFrame::OnToolsPageCommand>(),
        CommandRangeEntry<ID_PLANNING_VOI, ID_PLANNING_VOI, &CMainFrame::OnToolsPageCommand>(),
        CommandEntry<ID_VIEW_PROPERTY, &CMainFrame::OnViewProperty>(),
        UpdateCommandUIEntry<ID_VIEW_PROPERTY, &CMainFrame::OnUpdateViewProperty>(),
        // Hanging-protocol and layout commands.
        CommandEntry<ID_HANGINGPROTOCOL_MANAGER, &CMainFrame::OnHangingProtocolManager>(),
        UpdateCommandUIEntry<ID_HANGINGPROTOCOL_MANAGER, &CMainFrame::OnUpdateAlwaysEnabled>(),
        CommandEntry<ID_HANGING_PROTOCOL, &CMainFrame::OnHangingProtocolDropDown>(),
        UpdateCommandUIEntry<ID_HANGING_PROTOCOL, &CMainFrame::OnUpdateHangingProtocolDropDown>(),
        CommandEntry<ID_HANGING_PROTOCOL_LOWER, &CMainFrame::OnNextHangingProtocol>(),
        UpdateCommandUIEntry<ID_HANGING_PROTOCOL_LOWER, &CMainFrame::OnUpdateStepHangingProtocol>(),
        CommandEntry<ID_PREVIOUS_HANGING_PROTOCOL, &CMainFrame::OnPreviousHangingProtocol>(),
        UpdateCommandUIEntry<ID_PREVIOUS_HANGING_PROTOCOL, &CMainFrame::OnUpdateStepHangingProtocol>(),
        CommandEntry<ID_AUTO_HANGING_PROTOCOL, &CMainFrame::OnAutoHangingProtocol>(),
        UpdateCommandUIEntry<ID_AUTO_HANGING_PROTOCOL, &CMainFrame::OnUpdateAutoHangingProtocol>(),
        CommandEntry<ID_LAST_HANGING_PROTOCOL, &CMainFrame::OnLastHangingProtocol>(),
        UpdateCommandUIEntry<ID_LAST_HANGING_PROTOCOL, &CMainFrame::OnUpdateLastHangingProtocol>(),
        CommandRangeEntry<ID_HP_2H, ID_HP_DEL, &CMainFrame::OnLayoutEditMode>(),
        UpdateCommandUIRangeEntry<ID_HP_2H, ID_HP_DEL, &CMainFrame::OnUpdateLayoutEditMode>(),
        CommandEntry<ID_LAYOUT_ADD, &CMainFrame::OnLayoutAdd>(),
        UpdateCommandUIEntry<ID_LAYOUT_ADD, &CMainFrame::OnUpdateAlwaysEnabled>(),
        CommandEntry<ID_LAYOUTS_LIST, &CMainFrame::OnLayoutsList>(),
        UpdateCommandUIEntry<ID_LAYOUTS_LIST, &CMainFrame::OnUpdateAlwaysEnabled>(),
        CommandEntry<ID_LAYOUT_CLEAR, &CMainFrame::OnLayoutClear>(),
        UpdateCommandUIEntry<ID_LAYOUT_CLEAR, &CMainFrame::OnUpdateLayoutClear>(),
        CommandEntry<ID_SELECT_VIEWS_LAYOUT, &CMainFrame::OnSelectViewsLayout>(),
        UpdateCommandUIEntry<ID_SELECT_VIEWS_LAYOUT, &CMainFrame::OnUpdateSelectViewsLayout>(),
        // The grid chooser button carries this command; the frame keeps only its state.
        UpdateCommandUIEntry<ID_VIEWS_GRID, &CMainFrame::OnUpdateViewsGrid>(),
        // Segment, synchronisation, scope and view-size commands.
        CommandRangeEntry<ID_SQ_LINK, ID_SQ_IDENTIFY, &CMainFrame::OnPanePickCommand>(),
        CommandRangeEntry<ID_SYNC_AUTO, ID_SYNC_DELETE, &CMainFrame::OnPanePickCommand>(),
        UpdateCommandUIRangeEntry<ID_SQ_LINK, ID_SQ_IDENTIFY, &CMainFrame::OnUpdatePanePickCommand>(),
        UpdateCommandUIRangeEntry<ID_SYNC_AUTO, ID_SYNC_DELETE, &CMainFrame::OnUpdatePanePickCommand>(),
        CommandEntry<ID_SYNC_CANCEL, &CMainFrame::OnSyncCancel>(),
        UpdateCommandUIEntry<ID_SYNC_CANCEL, &CMainFrame::OnUpdateAlwaysEnabled>(),
        CommandRangeEntry<ID_SEGMENT_SYNC_MAGIC_AUTO, ID_SEGMENT_SYNC_MAGIC_MANUAL, &CMainFrame::OnMagicSync>(),
        UpdateCommandUIRangeEntry<ID_SEGMENT_SYNC_MAGIC_AUTO, ID_SEGMENT_SYNC_MAGIC_MANUAL,
                                  &CMainFrame::OnUpdateMagicSync>(),
        CommandEntry<ID_SYNC_ALLVIEWS, &CMainFrame::OnSyncAllViews>(),
        UpdateCommandUIEntry<ID_SYNC_ALLVIEWS, &CMainFrame::OnUpdateSyncAllViews>(),
        CommandEntry<ID_SYNC_FIRSTVIEWONLY, &CMainFrame::OnSyncFirstViewOnly>(),
        UpdateCommandUIEntry<ID_SYNC_FIRSTVIEWONLY, &CMainFrame::OnUpdateSyncFirstViewOnly>(),
        CommandEntry<ID_SYNC_NEAREST, &CMainFrame::OnSyncNearest>(),
        UpdateCommandUIEntry<ID_SYNC_NEAREST, &CMainFrame::OnUpdateSyncNearest>(),
        CommandRangeEntry<ID_SCOPE_SEGMENT, ID_SCOPE_ALL, &CMainFrame::OnScope>(),
        UpdateCommandUIRangeEntry<ID_SCOPE_SEGMENT, ID_SCOPE_ALL, &CMainFrame::OnUpdateScope>(),
        CommandEntry<ID_STATUSBAR_SCOPE, &CMainFrame::OnStatusBarScope>(),
        UpdateCommandUIEntry<ID_STATUSBAR_SCOPE, &CMainFrame::OnUpdateAlwaysEnabled>(),
        CommandRangeEntry<ID_DISPLAYMODE_STACK, ID_DISPLAYMODE_ALL, &CMainFrame::OnDisplayMode>(),
        UpdateCommandUIRangeEntry<ID_DISPLAYMODE_STACK, ID_DISPLAYMODE_ALL, &CMainFrame::OnUpdateDisplayMode>(),
        CommandEntry<ID_DISPLAYMODE_SETDEFAULT, &CMainFrame::OnDisplayModeSetDefault>(),
        UpdateCommandUIEntry<ID_DISPLAYMODE_SETDEFAULT, &CMainFrame::OnUpdateAlwaysEnabled>(),
        CommandEntry<ID_PIN_VIEW, &CMainFrame::OnPinView>(),
        UpdateCommandUIEntry<ID_PIN_VIEW, &CMainFrame::OnUpdatePinView>(),
        CommandEntry<ID_ENLARGE_VIEW, &CMainFrame::OnEnlargeView>(),
        UpdateCommandUIEntry<ID_ENLARGE_VIEW, &CMainFrame::OnUpdateEnlargeView>(),
        CommandEntry<ID_REDUCE_VIEW, &CMainFrame::OnReduceView>(),
        UpdateCommandUIEntry<ID_REDUCE_VIEW, &CMainFrame::OnUpdateReduceView>(),
        CommandEntry<ID_REDUCE_ENLARGE_VIEW, &CMainFrame::OnReduceEnlargeView>(),
        UpdateCommandUIEntry<ID_REDUCE_ENLARGE_VIEW, &CMainFrame::OnUpdateReduceEnlargeView>(),
        CommandEntry<ID_SHOW_WA_SCROLLBARS, &CMainFrame::OnShowWorkingAreaScrollBars>(),
        UpdateCommandUIEntry<ID_SHOW_WA_SCROLLBARS, &CMainFrame::OnUpdateShowWorkingAreaScrollBars>(),
        CommandEntry<ID_AUTO_LOCATE_POINT_SELECTION, &CMainFrame::OnAutoLocatePointSelection>(),
        UpdateCommandUIEntry<ID_AUTO_LOCATE_POINT_SELECTION, &CMainFrame::OnUpdateAutoLocatePointSelection>(),
        CommandEntry<ID_NEW_WORKING_AREA, &CMainFrame::OnNewWorkingArea>(),
        UpdateCommandUIEntry<ID_NEW_WORKING_AREA, &CMainFrame::OnUpdateAlwaysEnabled>(),
        CommandEntry<ID_EMBEDDED_WA_CLOSE, &CMainFrame::OnEmbeddedWorkingAreaClose>(),
        UpdateCommandUIEntry<ID_EMBEDDED_WA_CLOSE, &CMainFrame::OnUpdateEmbeddedWorkingAreaClose>(),
        // Bar, pane and window commands, the pop-up menus and the apply-protocol message.
        CommandEntry<ID_VIEW_TOOLSPANEL, &CMainFrame::OnViewToolsPanel>(),
        UpdateCommandUIEntry<ID_VIEW_TOOLSPANEL, &CMainFrame::OnUpdateViewToolsPanel>(),
        CommandEntry<ID_VIEW_MAINTHUMBNAILPALETTE, &CMainFrame::OnViewMainThumbnailPalette>(),
        UpdateCommandUIEntry<ID_VIEW_MAINTHUMBNAILPALETTE, &CMainFrame::OnUpdateViewMainThumbnailPalette>(),
        CommandEntry<ID_MAIN_TOOLBAR_LARGE, &CMainFrame::OnMainToolbarLarge>(),
        UpdateCommandUIEntry<ID_MAIN_TOOLBAR_LARGE, &CMainFrame::OnUpdateMainToolbarLarge>(),
        CommandEntry<ID_MAIN_TOOLBAR_TEXT, &CMainFrame::OnMainToolbarText>(),
        UpdateCommandUIEntry<ID_MAIN_TOOLBAR_TEXT, &CMainFrame::OnUpdateMainToolbarText>(),
        CommandEntry<ID_WINDOWS_CONTEXTBAR_SMALL, &CMainFrame::OnQuickAccessToolbar>(),
        UpdateCommandUIEntry<ID_WINDOWS_CONTEXTBAR_SMALL, &CMainFrame::OnUpdateQuickAccessToolbar>(),
        CommandEntry<ID_SHOW_STATUSBAR, &CMainFrame::OnShowStatusBar>(),
        UpdateCommandUIEntry<ID_SHOW_STATUSBAR, &CMainFrame::OnUpdateShowStatusBar>(),
        CommandRangeEntry<ID_FULLSCREEN_HIDE_TITLEBAR, ID_FULLSCREEN_HIDE_TOOLBARS, &CMainFrame::OnFullScreenCommand>(),
        UpdateCommandUIRangeEntry<ID_FULLSCREEN_HIDE_TITLEBAR, ID_FULLSCREEN_HIDE_TOOLBARS,
                                  &CMainFrame::OnUpdateFullScreenCommand>(),
        CommandEntry<ID_CREATE_THUMBNAIL_PALETTE, &CMainFrame::OnCreateThumbnailPalette>(),
        UpdateCommandUIEntry<ID_CREATE_THUMBNAIL_PALETTE, &CMainFrame::OnUpdateAlwaysEnabled>(),
        CommandEntry<ID_CUSTOMIZE_MAIN_TOOLBAR, &CMainFrame::OnCustomizeMainToolbar>(),
        UpdateCommandUIEntry<ID_CUSTOMIZE_MAIN_TOOLBAR, &CMainFrame::OnUpdateAlwaysEnabled>(),
        CommandEntry<ID_CUSTOMIZE_QUICK_ACCESS_TOOLBAR, &CMainFrame::OnCustomizeQuickAccessToolbar>(),
        UpdateCommandUIEntry<ID_CUSTOMIZE_QUICK_ACCESS_TOOLBAR, &CMainFrame::OnUpdateAlwaysEnabled>(),
        CommandEntry<ID_OPTIONS, &CMainFrame::OnOptions>(),
        UpdateCommandUIEntry<ID_OPTIONS, &CMainFrame::OnUpdateAlwaysEnabled>(),
        CommandEntry<ID_VIEW_EXTERNAL_TOOLS, &CMainFrame::OnViewExternalTools>(),
        UpdateCommandUIEntry<ID_VIEW_EXTERNAL_TOOLS, &CMainFrame::OnUpdateViewExternalTools>(),
        CommandRangeEntry<kFirstExternalToolCommand, kLastExternalToolMenuCommand, &CMainFrame::OnExternalTool>(),
        UpdateCommandUIRangeEntry<kFirstExternalToolCommand, kLastExternalToolMenuCommand,
                                  &CMainFrame::OnUpdateExternalTool>(),
        CommandEntry<ID_TOUCH_MODE, &CMainFrame::OnTouchMode>(),
        UpdateCommandUIEntry<ID_TOUCH_MODE, &CMainFrame::OnUpdateTouchMode>(),
        CommandEntry<ID_BURN_CD, &CMainFrame::OnNoAction>(),
        UpdateCommandUIEntry<ID_BURN_CD, &CMainFrame::OnUpdateNoAction>(),
        CommandEntry<ID_QA_SET_AS_REFERENCE, &CMainFrame::OnNoAction>(),
        UpdateCommandUIEntry<ID_QA_SET_AS_REFERENCE, &CMainFrame::OnUpdateAlwaysEnabled>(),
        // Carried out by the status bar and the waveform views; the main frame keeps them enabled.
        UpdateCommandUIEntry<ID_DEFINE_VIEWS_GS, &CMainFrame::OnUpdateAlwaysEnabled>(),
        UpdateCommandUIEntry<ID_INDICATOR_CURR_POINT, &CMainFrame::OnUpdateAlwaysEnabled>(),
        UpdateCommandUIRangeEntry<ID_ECG_GAIN, ID_ECG_LAYOUT, &CMainFrame::OnUpdateAlwaysEnabled>(),
        UpdateCommandUIEntry<ID_WF_STATUSBAR, &CMainFrame::OnUpdateAlwaysEnabled>(),
        WindowMessageEntry<WM_INITMENUPOPUP, &CMainFrame::OnInitMenuPopup>(),
        MessageEntry<frames::WM_APPLY_HANGING_PROTOCOL, &CMainFrame::OnApplyHangingProtocolMessage>(),
        // Private messages, the pane-pick mouse and the wheel.
        WindowMessageEntry<WM_LBUTTONDOWN, &CMainFrame::OnLButtonDown>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CMainFrame::OnMouseMove>(),
        WindowMessageEntry<WM_MBUTTONDOWN, &CMainFrame::OnOtherButtonDown>(),
        WindowMessageEntry<WM_RBUTTONDOWN, &CMainFrame::OnOtherButtonDown>(),
        MessageEntry<WM_XBUTTONDOWN, &CMainFrame::OnXButtonDown>(),
        WindowMessageEntry<WM_CAPTURECHANGED, &CMainFrame::OnCaptureChanged>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CMainFrame::OnMouseWheel>(),
        MessageEntry<frames::WM_RECREATE_3D_VIEWS, &CMainFrame::OnRecreate3DViews>(),
        UpdateCommandUIEntry<ID_APPLY, &CMainFrame::OnUpdateApplyToImage>(),
        UpdateCommandUIEntry<ID_APPLY_TO_ALL, &CMainFrame::OnUpdateApplyToSeries>(),
        MessageEntry<frames::WM_APPLY_TO_IMAGE, &CMainFrame::OnApplyToImage>(),
        MessageEntry<frames::WM_APPLY_TO_SERIES, &CMainFrame::OnApplyToSeries>(),
        MessageEntry<frames::WM_RESET_SERIES_IMAGES, &CMainFrame::OnResetSeriesImages>(),
        MessageEntry<frames::WM_TOUCH_MODE_ENDED, &CMainFrame::OnTouchModeEnded>(),
        MessageEntry<frames::WM_BARS_CONTEXT_MENU, &CMainFrame::OnBarsContextMenu>(),
        MessageEntry<frames::WM_APPLICATION_LOOK_CHANGED, &CMainFrame::OnThreadLookChanged>(),
        MessageEntry<frames::WM_ROTATING_PROJECTION, &CMainFrame::OnRotatingProjection>(),
        MessageEntry<frames::WM_SET_PANE_GRID, &CMainFrame::OnSetPaneGrid>(),
        MessageEntry<frames::WM_PRINT_WORKING_AREA, &CMainFrame::OnPrintWorkingArea>(),
        MessageEntry<frames::WM_END_MEASURING_MODE, &CMainFrame::OnEndMeasuringMode>(),
        // Study commands (the start-up command and the explorer's close-before-opening are never
        // in a menu, so they have no update rule).
        CommandEntry<ID_INITIAL_OPEN_STUDY, &CMainFrame::OnInitialOpenStudy>(),
        CommandEntry<ID_OPEN_STUDY, &CMainFrame::OnOpenStudy>(),
        UpdateCommandUIEntry<ID_OPEN_STUDY, &CMainFrame::OnUpdateAlwaysEnabled>(),
        CommandExEntry<ID_CLOSE_PAT, &CMainFrame::OnCloseAllStudies>(),
        UpdateCommandUIEntry<ID_CLOSE_PAT, &CMainFrame::OnUpdateStudyOpen>(),
        CommandExEntry<ID_CLOSE_PAT_BEFORE_OPENNING, &CMainFrame::OnCloseAllStudies>(),
        CommandEntry<ID_CLOSE_PAT_STUDY, &CMainFrame::OnCloseChosenStudy>(),
        UpdateCommandUIEntry<ID_CLOSE_PAT_STUDY, &CMainFrame::OnUpdateStudyOpen>(),
        CommandEntry<ID_RELOAD_STUDIES, &CMainFrame::OnReloadStudies>(),
        UpdateCommandUIEntry<ID_RELOAD_STUDIES, &CMainFrame::OnUpdateStudyOpen>(),
        CommandEntry<ID_PATIENT_STUDY_INFO, &CMainFrame::OnPatientStudyInfo>(),
        UpdateCommandUIEntry<ID_PATIENT_STUDY_INFO, &CMainFrame::OnUpdatePatientStudyInfo>(),
        CommandEntry<ID_DICOM_DUMP, &CMainFrame::OnDicomDump>(),
        UpdateCommandUIEntry<ID_DICOM_DUMP, &CMainFrame::OnUpdateDicomDump>(),

        // View-tool commands.
        CommandRangeEntry<ID_POINT_SEL, ID_POINT_SEL, &CMainFrame::OnViewToolCommand>(),
        UpdateCommandUIRangeEntry<ID_POINT_SEL, ID_POINT_SEL, &CMainFrame::OnUpdateViewToolCommand>(),
        CommandRangeEntry<ID_PAN_IMG, ID_PAN_IMG, &CMainFrame::OnViewToolCommand>(),
        UpdateCommandUIRangeEntry<ID_PAN_IMG, ID_PAN_IMG, &CMainFrame::OnUpdateViewToolCommand>(),
        CommandRangeEntry<ID_ROTATE, ID_ROTATE, &CMainFrame::OnViewToolCommand>(),
        UpdateCommandUIRangeEntry<ID_ROTATE, ID_ROTATE, &CMainFrame::OnUpdateViewToolCommand>(),
        CommandRangeEntry<ID_A_ZOOM_IMG, ID_A_ZOOM_IMG, &CMainFrame::OnViewToolCommand>(),
        UpdateCommandUIRangeEntry<ID_A_ZOOM_IMG, ID_A_ZOOM_IMG, &CMainFrame::OnUpdateViewToolCommand>(),
        CommandRangeEntry<ID_ZOOM_RECT, ID_ZOOM_RECT, &CMainFrame::OnViewToolCommand>(),
        UpdateCommandUIRangeEntry<ID_ZOOM_RECT, ID_ZOOM_RECT, &CMainFrame::OnUpdateViewToolCommand>(),
        CommandRangeEntry<ID_GRAY_MODE, ID_GRAY_MODE, &CMainFrame::OnViewToolCommand>(),
        UpdateCommandUIRangeEntry<ID_GRAY_MODE, ID_GRAY_MODE, &CMainFrame::OnUpdateViewToolCommand>(),
        CommandRangeEntry<ID_GRAY_RECT, ID_GRAY_RECT, &CMainFrame::OnViewToolCommand>(),
        UpdateCommandUIRangeEntry<ID_GRAY_RECT, ID_GRAY_RECT, &CMainFrame::OnUpdateViewToolCommand>(),
        CommandRangeEntry<ID_SECT_PLANE_MOVE, ID_SECT_PLANE_MOVE, &CMainFrame::OnViewToolCommand>(),
        UpdateCommandUIRangeEntry<ID_SECT_PLANE_MOVE, ID_SECT_PLANE_MOVE, &CMainFrame::OnUpdateViewToolCommand>(),
        CommandRangeEntry<ID_MAGNIFY, ID_MAGNIFY, &CMainFrame::OnViewToolCommand>(),
        UpdateCommandUIRangeEntry<ID_MAGNIFY, ID_MAGNIFY, &CMainFrame::OnUpdateViewToolCommand>(),
        CommandRangeEntry<ID_STACK, ID_STACK, &CMainFrame::OnViewToolCommand>(),
        UpdateCommandUIRangeEntry<ID_STACK, ID_STACK, &CMainFrame::OnUpdateViewToolCommand>(),
        CommandRangeEntry<ID_SHUTTER_RECTANGLE, ID_SHUTTER_ELLIPSE, &CMainFrame::OnViewToolCommand>(),
        UpdateCommandUIRangeEntry<ID_SHUTTER_RECTANGLE, ID_SHUTTER_ELLIPSE, &CMainFrame::OnUpdateViewToolCommand>(),
        CommandEntry<ID_DELETE_SHUTTER, &CMainFrame::OnDeleteShutter>(),
        UpdateCommandUIEntry<ID_DELETE_SHUTTER, &CMainFrame::OnUpdateDeleteShutter>(),
        CommandEntry<ID_RESET_VIEW, &CMainFrame::OnResetView>(),
        UpdateCommandUIEntry<ID_RESET_VIEW, &CMainFrame::OnUpdateResetView>(),
        CommandEntry<ID_CLEAR_VIEW, &CMainFrame::OnClearView>(),
        UpdateCommandUIEntry<ID_CLEAR_VIEW, &CMainFrame::OnUpdateClearView>(),
        CommandEntry<ID_CLEAR_ALL_VIEWS, &CMainFrame::OnClearAllViews>(),
        UpdateCommandUIEntry<ID_CLEAR_ALL_VIEWS, &CMainFrame::OnUpdateStudyOpen>(),
        CommandEntry<ID_INVERT_VIEW, &CMainFrame::OnInvertView>(),
        UpdateCommandUIEntry<ID_INVERT_VIEW, &CMainFrame::OnUpdateInvertView>(),

        // Image processing commands.
        CommandRangeEntry<ID_IMAGE_ORIGINAL, ID_IMAGE_ORIGINAL, &CMainFrame::OnImageFilter>(),
        UpdateCommandUIEntry<ID_IMAGE_ORIGINAL, &CMainFrame::OnUpdateImageFilter>(),
        CommandRangeEntry<ID_IMAGE_SOFTEN_1, ID_IMAGE_SHARPEN_4, &CMainFrame::OnImageFilter>(),
        UpdateCommandUIRangeEntry<ID_IMAGE_SOFTEN_1, ID_IMAGE_SHARPEN_4, &CMainFrame::OnUpdateImageFilter>(),
        CommandRangeEntry<ID_FILTER_ROTATE_RIGHT, ID_FILTER_ORIGINAL_ORIENTATION, &CMainFrame::OnImageOrientation>(),
        UpdateCommandUIRangeEntry<ID_FILTER_ROTATE_RIGHT, ID_FILTER_ORIGINAL_ORIENTATION,
                                  &CMainFrame::OnUpdateImageOrientation>(),
        CommandRangeEntry<ID_WL_PRESET_F2, ID_WL_PRESET_F9, &CMainFrame::OnWindowLevelKey>(),

        // Image, series, study and dimension navigation.
        CommandEntry<ID_IMAGE_FIRST, &CMainFrame::OnImageFirst>(),
        UpdateCommandUIEntry<ID_IMAGE_FIRST, &CMainFrame::OnUpdateImageFirst>(),
        CommandEntry<ID_IMAGE_LAST, &CMainFrame::OnImageLast>(),
        UpdateCommandUIEntry<ID_IMAGE_LAST, &CMainFrame::OnUpdateImageLast>(),
        CommandEntry<ID_IMAGES_PREVIOUS, &CMainFrame::OnImagesPrevious>(),
        UpdateCommandUIEntry<ID_IMAGES_PREVIOUS, &CMainFrame::OnUpdateImagesPrevious>(),
        CommandEntry<ID_IMAGES_NEXT, &CMainFrame::OnImagesNext>(),
        UpdateCommandUIEntry<ID_IMAGES_NEXT, &CMainFrame::OnUpdateImagesNext>(),
        CommandEntry<ID_IMAGES_PREVIOUS_SERIES, &CMainFrame::OnImagesPreviousSeries>(),
        UpdateCommandUIEntry<ID_IMAGES_PREVIOUS_SERIES, &CMainFrame::OnUpdateSeriesStep>(),
        CommandEntry<ID_IMAGES_NEXT_SERIES, &CMainFrame::OnImagesNextSeries>(),
        UpdateCommandUIEntry<ID_IMAGES_NEXT_SERIES, &CMainFrame::OnUpdateSeriesStep>(),
        CommandEntry<ID_IMAGES_PREVIOUS_STUDY, &CMainFrame::OnImagesPreviousStudy>(),
        UpdateCommandUIEntry<ID_IMAGES_PREVIOUS_STUDY, &CMainFrame::OnUpdateStudyStep>(),
        CommandEntry<ID_IMAGES_NEXT_STUDY, &CMainFrame::OnImagesNextStudy>(),
        UpdateCommandUIEntry<ID_IMAGES_NEXT_STUDY, &CMainFrame::OnUpdateStudyStep>(),
        CommandEntry<ID_DIMENSION_PREVIOUS_ROW, &CMainFrame::OnDimensionPreviousRow>(),
        UpdateCommandUIEntry<ID_DIMENSION_PREVIOUS_ROW, &CMainFrame::OnUpdateDimensionRows>(),
        CommandEntry<ID_DIMENSION_NEXT_ROW, &CMainFrame::OnDimensionNextRow>(),
        UpdateCommandUIEntry<ID_DIMENSION_NEXT_ROW, &CMainFrame::OnUpdateDimensionRows>(),
        CommandEntry<ID_DIMENSION_CYCLIC_SWITCH_BUTTON, &CMainFrame::OnDimensionCyclicSwitch>(),
        UpdateCommandUIEntry<ID_DIMENSION_CYCLIC_SWITCH_BUTTON, &CMainFrame::OnUpdateDimensionCyclicSwitch>(),

        // Measurement tool commands.
        CommandRangeEntry<ID_MEASURE_DISTANCE_ANGLE, ID_MEASURE_DISTANCE_ANGLE, &CMainFrame::OnMeasurementTool>(),
        UpdateCommandUIRangeEntry<ID_MEASURE_DISTANCE_ANGLE, ID_MEASURE_DISTANCE_ANGLE,
                                  &CMainFrame::OnUpdateMeasurementTool>(),
        CommandRangeEntry<ID_MEASURE_DISTANCE, ID_MEASURE_DISTANCE, &CMainFrame::OnMeasurementTool>(),
        UpdateCommandUIRangeEntry<ID_MEASURE_DISTANCE, ID_MEASURE_DISTANCE, &CMainFrame::OnUpdateMeasurementTool>(),
        CommandRangeEntry<ID_DENSITY_AREA, ID_DENSITY_AREA, &CMainFrame::OnMeasurementTool>(),
        UpdateCommandUIRangeEntry<ID_DENSITY_AREA, ID_DENSITY_AREA, &CMainFrame::OnUpdateMeasurementTool>(),
        CommandRangeEntry<ID_MEASURE_MARKER, ID_MEASURE_MARKER, &CMainFrame::OnMeasurementTool>(),
        UpdateCommandUIRangeEntry<ID_MEASURE_MARKER, ID_MEASURE_MARKER, &CMainFrame::OnUpdateMeasurementTool>(),
        CommandRangeEntry<ID_MEASURE_ELLIPSE_MARKER, ID_MEASURE_ELLIPSE_MARKER, &CMainFrame::OnMeasurementTool>(),
        UpdateCommandUIRangeEntry<ID_MEASURE_ELLIPSE_MARKER, ID_MEASURE_ELLIPSE_MARKER,
                                  &CMainFrame::OnUpdateMeasurementTool>(),
        CommandRangeEntry<ID_MEASURE_ANNOTATION, ID_MEASURE_ANNOTATION, &CMainFrame::OnMeasurementTool>(),
        UpdateCommandUIRangeEntry<ID_MEASURE_ANNOTATION, ID_MEASURE_ANNOTATION, &CMainFrame::OnUpdateMeasurementTool>(),
        CommandRangeEntry<ID_MEASURE_RECTANGLE, ID_MEASURE_RECTANGLE, &CMainFrame::OnMeasurementTool>(),
        UpdateCommandUIRangeEntry<ID_MEASURE_RECTANGLE, ID_MEASURE_RECTANGLE, &CMainFrame::OnUpdateMeasurementTool>(),
        CommandRangeEntry<ID_MEASURE_ELLIPSE, ID_MEASURE_ELLIPSE, &CMainFrame::OnMeasurementTool>(),
        UpdateCommandUIRangeEntry<ID_MEASURE_ELLIPSE, ID_MEASURE_ELLIPSE, &CMainFrame::OnUpdateMeasurementTool>(),
        CommandRangeEntry<ID_DENSITY_PROFILE, ID_DENSITY_PROFILE, &CMainFrame::OnMeasurementTool>(),
        UpdateCommandUIRangeEntry<ID_DENSITY_PROFILE, ID_DENSITY_PROFILE, &CMainFrame::OnUpdateMeasurementTool>(),
        CommandRangeEntry<ID_SPOT_DENSITY, ID_SPOT_DENSITY, &CMainFrame::OnMeasurementTool>(),
        UpdateCommandUIRangeEntry<ID_SPOT_DENSITY, ID_SPOT_DENSITY, &CMainFrame::OnUpdateMeasurementTool>(),
        CommandRangeEntry<ID_ANNOTATIONS_COBB, ID_ANNOTATIONS_COBB, &CMainFrame::OnMeasurementTool>(),
        UpdateCommandUIRangeEntry<ID_ANNOTATIONS_COBB, ID_ANNOTATIONS_COBB, &CMainFrame::OnUpdateMeasurementTool>(),
        CommandRangeEntry<ID_MEASUREMENT_RATIO, ID_MEASUREMENT_RATIO, &CMainFrame::OnMeasurementTool>(),
        UpdateCommandUIRangeEntry<ID_MEASUREMENT_RATIO, ID_MEASUREMENT_RATIO, &CMainFrame::OnUpdateMeasurementTool>(),
        CommandRangeEntry<ID_VALUE_RATIO, ID_VALUE_RATIO, &CMainFrame::OnMeasurementTool>(),
        UpdateCommandUIRangeEntry<ID_VALUE_RATIO, ID_VALUE_RATIO, &CMainFrame::OnUpdateMeasurementTool>(),
        CommandRangeEntry<ID_ELLIPSE_RATIO, ID_ELLIPSE_RATIO, &CMainFrame::OnMeasurementTool>(),
        UpdateCommandUIRangeEntry<ID_ELLIPSE_RATIO, ID_ELLIPSE_RATIO, &CMainFrame::OnUpdateMeasurementTool>(),
        CommandRangeEntry<ID_RECTANGLE_RATIO, ID_RECTANGLE_RATIO, &CMainFrame::OnMeasurementTool>(),
        UpdateCommandUIRangeEntry<ID_RECTANGLE_RATIO, ID_RECTANGLE_RATIO, &CMainFrame::OnUpdateMeasurementTool>(),
        // Adding to a value ratio and clearing it have no update rule: always enabled.
        CommandRangeEntry<ID_VALUE_RATIO_ADD, ID_VALUE_RATIO_ADD, &CMainFrame::OnMeasurementTool>(),
        CommandEntry<ID_CLEAR_VALUE_RATIO, &CMainFrame::OnClearValueRatio>(),
        CommandEntry<ID_ANNOTATIONS_CTR, &CMainFrame::OnAnnotationsCtr>(),
        UpdateCommandUIEntry<ID_ANNOTATIONS_CTR, &CMainFrame::OnUpdateAnnotationsCtr>(),
        CommandEntry<ID_MEASURE_PROBE, &CMainFrame::OnMeasureProbe>(),
        UpdateCommandUIEntry<ID_MEASURE_PROBE, &CMainFrame::OnUpdateMeasureProbe>(),

        // Measurement clearing and editing commands.
        CommandEntry<ID_CLEAR_MEASUREMENTS_IMAGE, &CMainFrame::OnClearMeasurementsImage>(),
        UpdateCommandUIEntry<ID_CLEAR_MEASUREMENTS_IMAGE, &CMainFrame::OnUpdateClearMeasurementsImage>(),
        CommandEntry<ID_CLEAR_MEASUREMENTS_SERIE, &CMainFrame::OnClearMeasurementsSeries>(),
        UpdateCommandUIEntry<ID_CLEAR_MEASUREMENTS_SERIE, &CMainFrame::OnUpdateClearMeasurementsSeries>(),
        CommandEntry<ID_CLEAR_MEASUREMENTS_STUDY, &CMainFrame::OnClearMeasurementsStudy>(),
        UpdateCommandUIEntry<ID_CLEAR_MEASUREMENTS_STUDY, &CMainFrame::OnUpdateClearMeasurementsStudy>(),
        CommandEntry<ID_CLEAR_ALL_MEASUREMENTS, &CMainFrame::OnClearAllMeasurements>(),
        UpdateCommandUIEntry<ID_CLEAR_ALL_MEASUREMENTS, &CMainFrame::OnUpdateClearAllMeasurements>(),
        CommandEntry<ID_MEASUREMENT_DELETE, &CMainFrame::OnMeasurementDelete>(),
        UpdateCommandUIEntry<ID_MEASUREMENT_DELETE, &CMainFrame::OnUpdateMeasurementDelete>(),
        CommandEntry<ID_MEASUREMENT_LOCK, &CMainFrame::OnMeasurementLock>(),
        UpdateCommandUIEntry<ID_MEASUREMENT_LOCK, &CMainFrame::OnUpdateMeasurementLock>(),
        CommandEntry<ID_MEASUREMENT_EDIT_ANNOTATION, &CMainFrame::OnMeasurementEditAnnotation>(),
        UpdateCommandUIEntry<ID_MEASUREMENT_EDIT_ANNOTATION, &CMainFrame::OnUpdateMeasurementEditAnnotation>(),
        CommandEntry<ID_MSR_APPLY_TO_SERIES, &CMainFrame::OnMsrApplyToSeries>(),
        UpdateCommandUIEntry<ID_MSR_APPLY_TO_SERIES, &CMainFrame::OnUpdateMsrApplyToSeries>(),
        CommandEntry<ID_ANNOTATIONS_UNLOCKALL, &CMainFrame::OnAnnotationsUnlockAll>(),
        UpdateCommandUIEntry<ID_ANNOTATIONS_UNLOCKALL, &CMainFrame::OnUpdateStudyOpen>(),
        CommandEntry<ID_MEASUREMENTS_LIST, &CMainFrame::OnMeasurementsList>(),
        UpdateCommandUIEntry<ID_MEASUREMENTS_LIST, &CMainFrame::OnUpdateStudyOpen>(),
        CommandEntry<ID_MSR_DEFINE_CALLIBRATION, &CMainFrame::OnMsrDefineCalibration>(),
        UpdateCommandUIEntry<ID_MSR_DEFINE_CALLIBRATION, &CMainFrame::OnUpdateAlwaysEnabled>(),

        // Measurement display commands.
        CommandEntry<ID_MEASUREMENT_COLOR, &CMainFrame::OnMeasurementColor>(),
        UpdateCommandUIEntry<ID_MEASUREMENT_COLOR, &CMainFrame::OnUpdateMeasurementLook>(),
        CommandEntry<ID_MEASUREMENT_FONT, &CMainFrame::OnMeasurementFont>(),
        UpdateCommandUIEntry<ID_MEASUREMENT_FONT, &CMainFrame::OnUpdateMeasurementLook>(),
        CommandRangeEntry<ID_MSR_DA_SHOW_SIZE, ID_MSR_DA_SHOW_DEV, &CMainFrame::OnValueSwitch>(),
        UpdateCommandUIRangeEntry<ID_MSR_DA_SHOW_SIZE, ID_MSR_DA_SHOW_DEV, &CMainFrame::OnUpdateValueSwitch>(),
        CommandRangeEntry<ID_MSR_DA_SHOW_PER, ID_MSR_DA_SHOW_PER, &CMainFrame::OnValueSwitch>(),
        UpdateCommandUIRangeEntry<ID_MSR_DA_SHOW_PER, ID_MSR_DA_SHOW_PER, &CMainFrame::OnUpdateValueSwitch>(),
        CommandRangeEntry<ID_MEASUREMENT_KEEP_SETTINGS_ALL, ID_MEASUREMENT_KEEP_SETTINGS_SAME_TYPE,
                          &CMainFrame::OnKeepMeasurementSettings>(),
        UpdateCommandUIRangeEntry<ID_MEASUREMENT_KEEP_SETTINGS_ALL, ID_MEASUREMENT_KEEP_SETTINGS_SAME_TYPE,
                                  &CMainFrame::OnUpdateAlwaysEnabled>(),
        CommandEntry<ID_MSR_SHOW_HIDE_DP_WND, &CMainFrame::OnProfileWindow>(),
        UpdateCommandUIEntry<ID_MSR_SHOW_HIDE_DP_WND, &CMainFrame::OnUpdateProfileWindow>(),
        CommandEntry<ID_CTR_GUIDELINE_COLOR, &CMainFrame::OnCtrGuidelineColor>(),
        UpdateCommandUIEntry<ID_CTR_GUIDELINE_COLOR, &CMainFrame::OnUpdateCtrGuidelineColor>(),
        CommandRangeEntry<ID_NONE_VALUE_UNITS, ID_NONE_VALUE_UNITS, &CMainFrame::OnValueUnits>(),
        UpdateCommandUIEntry<ID_NONE_VALUE_UNITS, &CMainFrame::OnUpdateNoValueUnits>(),
        CommandRangeEntry<ID_MSR_VALUE_UNITS_FIRST, ID_MSR_VALUE_UNITS_LAST, &CMainFrame::OnValueUnits>(),
        UpdateCommandUIRangeEntry<ID_MSR_VALUE_UNITS_FIRST, ID_MSR_VALUE_UNITS_LAST,
                                  &CMainFrame::OnUpdateAlwaysEnabled>(),
        CommandEntry<ID_SHOW_MSR_ANNOT, &CMainFrame::OnToggleMeasurementsVisible>(),
        UpdateCommandUIEntry<ID_SHOW_MSR_ANNOT, &CMainFrame::OnUpdateMeasurementsVisible>(),
        CommandEntry<ID_HIDE_MSR_ANNOT, &CMainFrame::OnToggleMeasurementsVisible>(),
        UpdateCommandUIEntry<ID_HIDE_MSR_ANNOT, &CMainFrame::OnUpdateMeasurementsVisible>(),

        // Overlay and view display commands.
        CommandRangeEntry<ID_SHOW_TEXT, ID_SHOW_TEXT, &CMainFrame::OnOverlaySwitch>(),
        UpdateCommandUIEntry<ID_SHOW_TEXT, &CMainFrame::OnUpdateOverlaySwitch>(),
        CommandRangeEntry<ID_SHOW_RULER, ID_SHOW_RULER, &CMainFrame::OnOverlaySwitch>(),
        UpdateCommandUIEntry<ID_SHOW_RULER, &CMainFrame::OnUpdateOverlaySwitch>(),
        CommandRangeEntry<ID_SHOW_CURVE, ID_SHOW_CURVE, &CMainFrame::OnOverlaySwitch>(),
        UpdateCommandUIEntry<ID_SHOW_CURVE, &CMainFrame::OnUpdateOverlaySwitch>(),
        CommandRangeEntry<ID_SHOW_SHUTTER, ID_SHOW_SHUTTER, &CMainFrame::OnOverlaySwitch>(),
        UpdateCommandUIEntry<ID_SHOW_SHUTTER, &CMainFrame::OnUpdateOverlaySwitch>(),
        CommandRangeEntry<ID_SHOW_OVERLAY, ID_SHOW_OVERLAY, &CMainFrame::OnOverlaySwitch>(),
        UpdateCommandUIEntry<ID_SHOW_OVERLAY, &CMainFrame::OnUpdateOverlaySwitch>(),
        CommandRangeEntry<ID_SHOW_SECTION_LINES, ID_SHOW_SECTION_LINES, &CMainFrame::OnOverlaySwitch>(),
        UpdateCommandUIEntry<ID_SHOW_SECTION_LINES, &CMainFrame::OnUpdateOverlaySwitch>(),
        // The selected, the first and last, and both reference lines.
        CommandRangeEntry<ID_REFERENCELINE_CURRENT, ID_REFERENCELINE_CURRENTFIRSTLAST, &CMainFrame::OnOverlaySwitch>(),
        UpdateCommandUIRangeEntry<ID_REFERENCELINE_CURRENT, ID_REFERENCELINE_CURRENTFIRSTLAST,
                                  &CMainFrame::OnUpdateOverlaySwitch>(),
        CommandEntry<ID_SHOW_POINT_SELECTION, &CMainFrame::OnShowPointSelection>(),
        UpdateCommandUIEntry<ID_SHOW_POINT_SELECTION, &CMainFrame::OnUpdateShowPointSelection>(),
        CommandEntry<ID_SHOW_COLOR_PALETTE, &CMainFrame::OnShowColorPalette>(),
        UpdateCommandUIEntry<ID_SHOW_COLOR_PALETTE, &CMainFrame::OnUpdateShowColorPalette>(),
        CommandEntry<ID_NONE_CUT_LINES, &CMainFrame::OnNoneCutLines>(),
        UpdateCommandUIEntry<ID_NONE_CUT_LINES, &CMainFrame::OnUpdateNoneCutLines>(),
        CommandEntry<ID_AUTO_CUT_LINES, &CMainFrame::OnAutoCutLines>(),
        UpdateCommandUIEntry<ID_AUTO_CUT_LINES, &CMainFrame::OnUpdateAutoCutLines>(),
        CommandEntry<ID_TOGGLE_AUTO_CUTLINES, &CMainFrame::OnAutoCutLines>(),
        UpdateCommandUIEntry<ID_TOGGLE_AUTO_CUTLINES, &CMainFrame::OnUpdateAutoCutLines>(),
        CommandRangeEntry<ID_VERTICALALIGMENT_CENTER, ID_VERTICALALIGMENT_CENTER, &CMainFrame::OnImageAlignment>(),
        UpdateCommandUIEntry<ID_VERTICALALIGMENT_CENTER, &CMainFrame::OnUpdateImageAlignment>(),
        CommandRangeEntry<ID_VERTICALALIGMENT_TOP, ID_VERTICALALIGMENT_TOP, &CMainFrame::OnImageAlignment>(),
        UpdateCommandUIEntry<ID_VERTICALALIGMENT_TOP, &CMainFrame::OnUpdateImageAlignment>(),
        CommandRangeEntry<ID_VERTICALALIGMENT_BOTTOM, ID_VERTICALALIGMENT_BOTTOM, &CMainFrame::OnImageAlignment>(),
        UpdateCommandUIEntry<ID_VERTICALALIGMENT_BOTTOM, &CMainFrame::OnUpdateImageAlignment>(),
        CommandRangeEntry<ID_HORIZONTALALIGMENT_CENTER, ID_HORIZONTALALIGMENT_CENTER, &CMainFrame::OnImageAlignment>(),
        UpdateCommandUIEntry<ID_HORIZONTALALIGMENT_CENTER, &CMainFrame::OnUpdateImageAlignment>(),
        CommandRangeEntry<ID_HORIZONTALALIGMENT_LEFT, ID_HORIZONTALALIGMENT_LEFT, &CMainFrame::OnImageAlignment>(),
        UpdateCommandUIEntry<ID_HORIZONTALALIGMENT_LEFT, &CMainFrame::OnUpdateImageAlignment>(),
        CommandRangeEntry<ID_HORIZONTALALIGMENT_RIGHT, ID_HORIZONTALALIGMENT_RIGHT, &CMainFrame::OnImageAlignment>(),
        UpdateCommandUIEntry<ID_HORIZONTALALIGMENT_RIGHT, &CMainFrame::OnUpdateImageAlignment>(),
        // 3D and volume-rendering commands.
        CommandEntry<ID_TB_3D, &CMainFrame::OnShow3DView>(),
        UpdateCommandUIEntry<ID_TB_3D, &CMainFrame::OnUpdateVolumePossible>(),
        CommandEntry<ID_TB_MIP, &CMainFrame::OnToggleIntensityProjection>(),
        UpdateCommandUIEntry<ID_TB_MIP, &CMainFrame::OnUpdateToggleIntensityProjection>(),
        CommandEntry<ID_TB_VLMRND, &CMainFrame::OnToggleVolumeRendering>(),
        UpdateCommandUIEntry<ID_TB_VLMRND, &CMainFrame::OnUpdateToggleVolumeRendering>(),
        CommandEntry<ID_TB_CROPPING, &CMainFrame::OnToggleCropping>(),
        UpdateCommandUIEntry<ID_TB_CROPPING, &CMainFrame::OnUpdateToggleCropping>(),
        CommandEntry<ID_TB_CROP_RESET, &CMainFrame::OnResetCropping>(),
        UpdateCommandUIEntry<ID_TB_CROP_RESET, &CMainFrame::OnUpdate3DForTools>(),
        CommandEntry<ID_TB_CROP_VOLUME, &CMainFrame::OnToggleCroppingDrawer>(),
        UpdateCommandUIEntry<ID_TB_CROP_VOLUME, &CMainFrame::OnUpdateToggleCroppingDrawer>(),
        CommandEntry<ID_TB_VZ_RESET, &CMainFrame::OnResetVolumeZoomAndPan>(),
        UpdateCommandUIEntry<ID_TB_VZ_RESET, &CMainFrame::OnUpdate3DForTools>(),
        CommandEntry<ID_TB_VOLUME, &CMainFrame::OnToggleCroppingBoxVisible>(),
        UpdateCommandUIEntry<ID_TB_VOLUME, &CMainFrame::OnUpdateToggleCroppingBoxVisible>(),
        CommandEntry<ID_TB_ORBIT, &CMainFrame::OnToggleOrbit>(),
        UpdateCommandUIEntry<ID_TB_ORBIT, &CMainFrame::OnUpdateToggleOrbit>(),
        CommandEntry<ID_TB_ROI, &CMainFrame::OnToggleCorrelatedRegions>(),
        UpdateCommandUIEntry<ID_TB_ROI, &CMainFrame::OnUpdateToggleCorrelatedRegions>(),
        CommandEntry<ID_TB_SETTINGS, &CMainFrame::OnToggleVolumeRenderingSettings>(),
        UpdateCommandUIEntry<ID_TB_SETTINGS, &CMainFrame::OnUpdateToggleVolumeRenderingSettings>(),
        CommandRangeEntry<ID_TB_CROP_CUBE, ID_TB_CROP_CUBE, &CMainFrame::On3DToolCommand>(),
        UpdateCommandUIEntry<ID_TB_CROP_CUBE, &CMainFrame::OnUpdate3DToolCommand>(),
        CommandRangeEntry<ID_TB_CROP_ROT, ID_TB_CROP_ROT, &CMainFrame::On3DToolCommand>(),
        UpdateCommandUIEntry<ID_TB_CROP_ROT, &CMainFrame::OnUpdate3DToolCommand>(),
        CommandRangeEntry<ID_TB_VZ_MOVE, ID_TB_VZ_MOVE, &CMainFrame::On3DToolCommand>(),
        UpdateCommandUIEntry<ID_TB_VZ_MOVE, &CMainFrame::OnUpdate3DToolCommand>(),
        CommandRangeEntry<ID_TB_VZ_ZOOM, ID_TB_VZ_ZOOM, &CMainFrame::On3DToolCommand>(),
        UpdateCommandUIEntry<ID_TB_VZ_ZOOM, &CMainFrame::OnUpdate3DToolCommand>(),
        CommandRangeEntry<ID_LUT_WL_MODE, ID_LUT_WL_MODE, &CMainFrame::On3DToolCommand>(),
        UpdateCommandUIEntry<ID_LUT_WL_MODE, &CMainFrame::OnUpdateLutWindowLevelMode>(),
        // Carried out by the transfer-function preview of the control dialog.
        UpdateCommandUIEntry<ID_VLMRND_LUTPREVIEW_CTRL_EDIT, &CMainFrame::OnUpdateLutPreviewEdit>(),
        // The camera directions and rotation centres share the study-open rule with ID_CLEAR_ALL_VIEWS.
        CommandRangeEntry<ID_VIEWDIRECTION_LEFT, ID_VIEWDIRECTION_LEFT, &CMainFrame::OnViewDirection>(),
        UpdateCommandUIEntry<ID_VIEWDIRECTION_LEFT, &CMainFrame::OnUpdateStudyOpen>(),
        CommandRangeEntry<ID_VIEWDIRECTION_RIGHT, ID_VIEWDIRECTION_RIGHT, &CMainFrame::OnViewDirection>(),
        UpdateCommandUIEntry<ID_VIEWDIRECTION_RIGHT, &CMainFrame::OnUpdateStudyOpen>(),
        CommandRangeEntry<ID_VIEWDIRECTION_HEAD, ID_VIEWDIRECTION_HEAD, &CMainFrame::OnViewDirection>(),
        UpdateCommandUIEntry<ID_VIEWDIRECTION_HEAD, &CMainFrame::OnUpdateStudyOpen>(),
        CommandRangeEntry<ID_VIEWDIRECTION_FEET, ID_VIEWDIRECTION_FEET, &CMainFrame::OnViewDirection>(),
        UpdateCommandUIEntry<ID_VIEWDIRECTION_FEET, &CMainFrame::OnUpdateStudyOpen>(),
        CommandRangeEntry<ID_VIEWDIRECTION_ANTERIOR, ID_VIEWDIRECTION_ANTERIOR, &CMainFrame::OnViewDirection>(),
        UpdateCommandUIEntry<ID_VIEWDIRECTION_ANTERIOR, &CMainFrame::OnUpdateStudyOpen>(),
        CommandRangeEntry<ID_VIEWDIRECTION_POSTERIOR, ID_VIEWDIRECTION_POSTERIOR, &CMainFrame::OnViewDirection>(),
        UpdateCommandUIEntry<ID_VIEWDIRECTION_POSTERIOR, &CMainFrame::OnUpdateStudyOpen>(),
        CommandRangeEntry<ID_VIEWDIRECTION_DEFAULT, ID_VIEWDIRECTION_DEFAULT, &CMainFrame::OnViewDirection>(),
        UpdateCommandUIEntry<ID_VIEWDIRECTION_DEFAULT, &CMainFrame::OnUpdateStudyOpen>(),
        CommandRangeEntry<ID_ROTATIONCENTER_DEFAULT, ID_ROTATIONCENTER_DEFAULT, &CMainFrame::OnRotationCenter>(),
        UpdateCommandUIEntry<ID_ROTATIONCENTER_DEFAULT, &CMainFrame::OnUpdateStudyOpen>(),
        CommandRangeEntry<ID_ROTATIONCENTER_CROPPINGVOLUME, ID_ROTATIONCENTER_CROPPINGVOLUME,
                          &CMainFrame::OnRotationCenter>(),
        UpdateCommandUIEntry<ID_ROTATIONCENTER_CROPPINGVOLUME, &CMainFrame::OnUpdateStudyOpen>(),
        CommandRangeEntry<ID_ROTATIONCENTER_CURRENTPOINT, ID_ROTATIONCENTER_CURRENTPOINT,
                          &CMainFrame::OnRotationCenter>(),
        UpdateCommandUIEntry<ID_ROTATIONCENTER_CURRENTPOINT, &CMainFrame::OnUpdateRotationCenterCurrentPoint>(),
        CommandEntry<ID_ROTATIONCENTER_SHOW, &CMainFrame::OnShowRotationCenter>(),
        UpdateCommandUIEntry<ID_ROTATIONCENTER_SHOW, &CMainFrame::OnUpdateShowRotationCenter>(),
        CommandEntry<ID_VLMRND_MASKING, &CMainFrame::OnToggleMasking>(),
        UpdateCommandUIEntry<ID_VLMRND_MASKING, &CMainFrame::OnUpdateToggleMasking>(),
        CommandRangeEntry<ID_VLMRND_FREEHAND_MASK, ID_VLMRND_FREEHAND_MASK, &CMainFrame::OnMaskTool>(),
        UpdateCommandUIEntry<ID_VLMRND_FREEHAND_MASK, &CMainFrame::OnUpdateMaskTool>(),
        CommandRangeEntry<ID_VLMRND_POLYGON_MASK, ID_VLMRND_POLYGON_MASK, &CMainFrame::OnMaskTool>(),
        UpdateCommandUIEntry<ID_VLMRND_POLYGON_MASK, &CMainFrame::OnUpdateMaskTool>(),
        CommandRangeEntry<ID_VLMRND_RECTANGLE_MASK, ID_VLMRND_RECTANGLE_MASK, &CMainFrame::OnMaskTool>(),
        UpdateCommandUIEntry<ID_VLMRND_RECTANGLE_MASK, &CMainFrame::OnUpdateMaskTool>(),
        CommandEntry<ID_VLMRND_ADD_MODE_MASK, &CMainFrame::OnMaskAddMode>(),
        UpdateCommandUIEntry<ID_VLMRND_ADD_MODE_MASK, &CMainFrame::OnUpdateMaskMode>(),
        CommandEntry<ID_VLMRND_SUB_MODE_MASK, &CMainFrame::OnMaskSubtractMode>(),
        UpdateCommandUIEntry<ID_VLMRND_SUB_MODE_MASK, &CMainFrame::OnUpdateMaskMode>(),
        CommandEntry<ID_VLMRND_RESET_MASK, &CMainFrame::OnResetMask>(),
        UpdateCommandUIEntry<ID_VLMRND_RESET_MASK, &CMainFrame::OnUpdateMaskOperation>(),
        CommandEntry<ID_VLMRND_INVERT_MASK, &CMainFrame::OnInvertMask>(),
        UpdateCommandUIEntry<ID_VLMRND_INVERT_MASK, &CMainFrame::OnUpdateMaskOperation>(),
        // Chosen from the structures popup; no update rule: always enabled.
        CommandEntry<ID_VLMRND_ROI_MASKING_MENUITEM, &CMainFrame::OnStructureMasking>(),
        // MPR, projection and CPR commands.
        CommandRangeEntry<ID_MPR_AXIAL, ID_MPR_CORONAL, &CMainFrame::OnMprOrientation>(),
        UpdateCommandUIRangeEntry<ID_MPR_AXIAL, ID_MPR_CORONAL, &CMainFrame::OnUpdateMprOrientation>(),
        CommandEntry<ID_MPR_ONLINE, &CMainFrame::OnMprOnline>(),
        UpdateCommandUIEntry<ID_MPR_ONLINE, &CMainFrame::OnUpdateMprOnline>(),
        CommandEntry<ID_MAINTAIN_ORTHO, &CMainFrame::OnMaintainOrtho>(),
        UpdateCommandUIEntry<ID_MAINTAIN_ORTHO, &CMainFrame::OnUpdateMaintainOrtho>(),
        CommandEntry<ID_MAINTAIN_ORTHO_MENU, &CMainFrame::OnMaintainOrthoMenu>(),
        UpdateCommandUIEntry<ID_MAINTAIN_ORTHO_MENU, &CMainFrame::OnUpdateMaintainOrthoMenu>(),
        CommandEntry<ID_SAME_THICKNESS_CHECK, &CMainFrame::OnSameThickness>(),
        UpdateCommandUIEntry<ID_SAME_THICKNESS_CHECK, &CMainFrame::OnUpdateSameThickness>(),
        CommandEntry<ID_SAME_THICKNESS_CHECK_MENU, &CMainFrame::OnSameThicknessMenu>(),
        UpdateCommandUIEntry<ID_SAME_THICKNESS_CHECK_MENU, &CMainFrame::OnUpdateSameThicknessMenu>(),
        CommandEntry<ID_CENTER_ORTHOGONALER_MPR, &CMainFrame::OnCenterOrthogonalMpr>(),
        UpdateCommandUIEntry<ID_CENTER_ORTHOGONALER_MPR, &CMainFrame::OnUpdateCenterOrthogonalMpr>(),
        CommandEntry<ID_MPR_ORTHOGONAL_SHOW_HIDE, &CMainFrame::OnMprOrthogonalShowHide>(),
        UpdateCommandUIEntry<ID_MPR_ORTHOGONAL_SHOW_HIDE, &CMainFrame::OnUpdateMprOrthogonalShowHide>(),
        CommandEntry<ID_CPR, &CMainFrame::OnCpr>(),
        UpdateCommandUIEntry<ID_CPR, &CMainFrame::OnUpdateCpr>(),
        CommandEntry<ID_CPR_SHOW_HIDE, &CMainFrame::OnCprShowHide>(),
        UpdateCommandUIEntry<ID_CPR_SHOW_HIDE, &CMainFrame::OnUpdateCprShowHide>(),
        CommandEntry<ID_CPR_CLOSE, &CMainFrame::OnCprShowHide>(),
        UpdateCommandUIEntry<ID_CPR_CLOSE, &CMainFrame::OnUpdateCprClose>(),
        CommandEntry<ID_CPR_ADD_PATH_POINTS, &CMainFrame::OnCprAddPathPoints>(),
        UpdateCommandUIEntry<ID_CPR_ADD_PATH_POINTS, &CMainFrame::OnUpdateCprAddPathPoints>(),
        CommandEntry<ID_CPR_EDIT_PATH_POINTS, &CMainFrame::OnCprEditPathPoints>(),
        UpdateCommandUIEntry<ID_CPR_EDIT_PATH_POINTS, &CMainFrame::OnUpdateCprEditPathPoints>(),
        CommandEntry<ID_CPR_SHOW_PATH, &CMainFrame::OnCprShowPath>(),
        UpdateCommandUIEntry<ID_CPR_SHOW_PATH, &CMainFrame::OnUpdateCprShowPath>(),
        CommandRangeEntry<ID_CPR_PROJECTION_MODE_STRETCHED, ID_CPR_PROJECTION_MODE_STRAIGHTENED,
                          &CMainFrame::OnCprProjectionMode>(),
        UpdateCommandUIRangeEntry<ID_CPR_PROJECTION_MODE_STRETCHED, ID_CPR_PROJECTION_MODE_STRAIGHTENED,
                                  &CMainFrame::OnUpdateCprProjectionModeCommand>(),
        CommandEntry<ID_CPR_TRANSVERSAL_VIEWS, &CMainFrame::OnCprTransversalViews>(),
        UpdateCommandUIEntry<ID_CPR_TRANSVERSAL_VIEWS, &CMainFrame::OnUpdateCprTransversalViews>(),
        CommandEntry<ID_MIP_DISPLAY, &CMainFrame::OnMipDisplay>(),
        UpdateCommandUIEntry<ID_MIP_DISPLAY, &CMainFrame::OnUpdateMipDisplay>(),
        CommandRangeEntry<ID_MAX_IP, ID_MIN_IP, &CMainFrame::OnMipMode>(),
        UpdateCommandUIRangeEntry<ID_MAX_IP, ID_MIN_IP, &CMainFrame::OnUpdateMipMode>(),
        CommandEntry<ID_MIP_INVERT, &CMainFrame::OnMipInvert>(),
        UpdateCommandUIEntry<ID_MIP_INVERT, &CMainFrame::OnUpdateMipInvert>(),
        // ROI, contour and undo commands.
        CommandRangeEntry<ID_ROI_FREEHAND, ID_ROI_FREEHAND, &CMainFrame::OnRoiTool>(),
        UpdateCommandUIEntry<ID_ROI_FREEHAND, &CMainFrame::OnUpdateRoiTool>(),
        CommandRangeEntry<ID_ROI_POLYGON, ID_ROI_POLYGON, &CMainFrame::OnRoiTool>(),
        UpdateCommandUIEntry<ID_ROI_POLYGON, &CMainFrame::OnUpdateRoiTool>(),
        CommandRangeEntry<ID_ROI_MAGICWAND, ID_ROI_MAGICWAND, &CMainFrame::OnRoiTool>(),
        UpdateCommandUIEntry<ID_ROI_MAGICWAND, &CMainFrame::OnUpdateRoiTool>(),
        CommandRangeEntry<ID_ROI_SNAKE, ID_ROI_SNAKE, &CMainFrame::OnRoiTool>(),
        UpdateCommandUIEntry<ID_ROI_SNAKE, &CMainFrame::OnUpdateRoiTool>(),
        CommandRangeEntry<ID_ROI_BRUSH, ID_ROI_BRUSH, &CMainFrame::OnRoiTool>(),
        UpdateCommandUIEntry<ID_ROI_BRUSH, &CMainFrame::OnUpdateRoiTool>(),
        CommandEntry<ID_NEW_ROI, &CMainFrame::OnNewRoi>(),
        UpdateCommandUIEntry<ID_NEW_ROI, &CMainFrame::OnUpdateNewRoi>(),
        CommandEntry<ID_DELETE_ROI, &CMainFrame::OnDeleteRoi>(),
        UpdateCommandUIEntry<ID_DELETE_ROI, &CMainFrame::OnUpdateDeleteRoi>(),
        CommandEntry<ID_ROI_ADMINISTRATION, &CMainFrame::OnRoiAdministration>(),
        UpdateCommandUIEntry<ID_ROI_ADMINISTRATION, &CMainFrame::OnUpdateRoiAdministration>(),
        CommandEntry<ID_SELECT_CONTOUR, &CMainFrame::OnSelectContour>(),
        UpdateCommandUIEntry<ID_SELECT_CONTOUR, &CMainFrame::OnUpdateSelectContour>(),
        CommandEntry<ID_STOP_DEFINE_BOLUS_POINTS, &CMainFrame::OnStopDefineBolusPoints>(),
        UpdateCommandUIEntry<ID_STOP_DEFINE_BOLUS_POINTS, &CMainFrame::OnUpdateStopDefineBolusPoints>(),
        CommandRangeEntry<ID_ROI_CONTOUR_ADD, ID_ROI_CONTOUR_ADD, &CMainFrame::OnRoiContourMode>(),
        UpdateCommandUIEntry<ID_ROI_CONTOUR_ADD, &CMainFrame::OnUpdateRoiContourMode>(),
        CommandRangeEntry<ID_ROI_CONTOUR_REMOVE, ID_ROI_CONTOUR_REMOVE, &CMainFrame::OnRoiContourMode>(),
        UpdateCommandUIEntry<ID_ROI_CONTOUR_REMOVE, &CMainFrame::OnUpdateRoiContourMode>(),
        CommandEntry<ID_CONTOUR_DELETE, &CMainFrame::OnContourDelete>(),
        UpdateCommandUIEntry<ID_CONTOUR_DELETE, &CMainFrame::OnUpdateContourDelete>(),
        CommandEntry<ID_CONTOUR_ACCEPT_INTERPOLATED, &CMainFrame::OnContourAcceptInterpolated>(),
        UpdateCommandUIEntry<ID_CONTOUR_ACCEPT_INTERPOLATED, &CMainFrame::OnUpdateContourAcceptInterpolated>(),
        CommandEntry<ID_CONTOUR_ACCEPT_ALL, &CMainFrame::OnContourAcceptAll>(),
        UpdateCommandUIEntry<ID_CONTOUR_ACCEPT_ALL, &CMainFrame::OnUpdateContourAcceptAll>(),
        CommandEntry<ID_CONTOUR_ACCEPT_NEAREST, &CMainFrame::OnContourAcceptNearest>(),
        UpdateCommandUIEntry<ID_CONTOUR_ACCEPT_NEAREST, &CMainFrame::OnUpdateContourAcceptNearest>(),
        CommandEntry<ID_TOOLS_CONTOUR_CUT, &CMainFrame::OnContourCut>(),
        UpdateCommandUIEntry<ID_TOOLS_CONTOUR_CUT, &CMainFrame::OnUpdateContourCut>(),
        CommandRangeEntry<ID_TOOLS_CONTOUR_PASTE, ID_TOOLS_CONTOUR_PASTE, &CMainFrame::OnContourPaste>(),
        UpdateCommandUIEntry<ID_TOOLS_CONTOUR_PASTE, &CMainFrame::OnUpdateContourPaste>(),
        CommandRangeEntry<ID_TOOLS_CONTOUR_PASTE_ALLSLICES, ID_TOOLS_CONTOUR_PASTE_ALLSLICES,
                          &CMainFrame::OnContourPaste>(),
        UpdateCommandUIEntry<ID_TOOLS_CONTOUR_PASTE_ALLSLICES, &CMainFrame::OnUpdateContourPaste>(),
        CommandRangeEntry<ID_TOOLS_CONTOUR_PASTE_FLOATING, ID_TOOLS_CONTOUR_PASTE_FLOATING,
                          &CMainFrame::OnContourPaste>(),
        UpdateCommandUIEntry<ID_TOOLS_CONTOUR_PASTE_FLOATING, &CMainFrame::OnUpdateContourPaste>(),
        CommandEntry<ID_TOOLS_UNDO, &CMainFrame::OnToolsUndo>(),
        UpdateCommandUIEntry<ID_TOOLS_UNDO, &CMainFrame::OnUpdateToolsUndo>(),
        CommandEntry<ID_TOOLS_REDO, &CMainFrame::OnToolsRedo>(),
        UpdateCommandUIEntry<ID_TOOLS_REDO, &CMainFrame::OnUpdateToolsRedo>(),
        CommandEntry<ID_EDIT_COPY, &CMainFrame::OnEditCopy>(),
        UpdateCommandUIEntry<ID_EDIT_COPY, &CMainFrame::OnUpdateEditCopy>(),
        // Quantitative analysis commands.
        CommandEntry<ID_QA_NEW, &CMainFrame::OnQaNew>(),
        UpdateCommandUIEntry<ID_QA_NEW, &CMainFrame::OnUpdateQaNew>(),
        CommandEntry<ID_TOOLS_QUANTITATIVEANALYSES, &CMainFrame::OnToolsQuantitativeAnalyses>(),
        UpdateCommandUIEntry<ID_TOOLS_QUANTITATIVEANALYSES, &CMainFrame::OnUpdateStudyOpen>(),
        // The analyses page's tool buttons and its two display commands, then its menu.
        CommandRangeEntry<ID_QUANTITATIVE_FREEHAND, ID_QA_DISPLAY_IN_NEXT_EMPTYVIEW,
                          &CMainFrame::OnAnalysesPageCommand>(),
        UpdateCommandUIRangeEntry<ID_QUANTITATIVE_FREEHAND, ID_QUANTITATIVE_ELLIPSE,
                                  &CMainFrame::OnUpdateAnalysisTool>(),
        CommandRangeEntry<ID_QA_ANALYSES_MENU, ID_QA_ANALYSES_MENU, &CMainFrame::OnAnalysesPageCommand>(),
        CommandEntry<ID_STOP_QUANTITATIV_MANIPULATE, &CMainFrame::OnStopQuantitativeManipulate>(),
        CommandRangeEntry<ID_TOOLS_QA_ELLIPSE, ID_TOOLS_QA_FREEHAND, &CMainFrame::OnEndAnalysisTool>(),
        UpdateCommandUIRangeEntry<ID_TOOLS_QA_ELLIPSE, ID_TOOLS_QA_FREEHAND, &CMainFrame::OnUpdateEndAnalysisTool>(),
        CommandRangeEntry<ID_QA_EVALUATION_MODE_ABSOLUTE, ID_QA_EVALUATION_MODE_DIFFERENTIAL,
                          &CMainFrame::OnAnalysisEvaluationMode>(),
        UpdateCommandUIRangeEntry<ID_QA_EVALUATION_MODE_ABSOLUTE, ID_QA_EVALUATION_MODE_DIFFERENTIAL,
                                  &CMainFrame::OnUpdateAnalysisEvaluationMode>(),
        CommandRangeEntry<ID_QA_EVALUATION_MODE_NORMALIZED, ID_QA_EVALUATION_MODE_NORMALIZED,
                          &CMainFrame::OnAnalysisEvaluationMode>(),
        UpdateCommandUIRangeEntry<ID_QA_EVALUATION_MODE_NORMALIZED, ID_QA_EVALUATION_MODE_NORMALIZED,
                                  &CMainFrame::OnUpdateAnalysisEvaluationMode>(),
        CommandEntry<ID_QA_EVALUATION_MODE_SHOW_REFERENCE_VALUE, &CMainFrame::OnAnalysisShowReference>(),
        UpdateCommandUIEntry<ID_QA_EVALUATION_MODE_SHOW_REFERENCE_VALUE, &CMainFrame::OnUpdateAnalysisShowReference>(),
        CommandEntry<ID_QA_SMOOTH_CURVE, &CMainFrame::OnAnalysisSmoothCurve>(),
        UpdateCommandUIEntry<ID_QA_SMOOTH_CURVE, &CMainFrame::OnUpdateAnalysisSmoothCurve>(),
        CommandEntry<ID_QA_SWITCH_GRAPH_TABLE, &CMainFrame::OnAnalysisSwitchGraphTable>(),
        CommandEntry<ID_QA_SETTINGS, &CMainFrame::OnAnalysisSettings>(),
        // Cine, subtraction and registration commands.
        CommandRangeEntry<ID_CINE_FORWARD, ID_CINE_SWEEPING, &CMainFrame::OnCineCommand>(),
        UpdateCommandUIRangeEntry<ID_CINE_FORWARD, ID_CINE_SWEEPING, &CMainFrame::OnUpdateCineCommand>(),
        CommandRangeEntry<ID_CINE_START_STOP, ID_CINE_START_STOP, &CMainFrame::OnCineCommand>(),
        UpdateCommandUIRangeEntry<ID_CINE_START_STOP, ID_CINE_START_STOP, &CMainFrame::OnUpdateCineCommand>(),
        CommandEntry<ID_IMAGE_DSA, &CMainFrame::OnImageDsa>(),
        UpdateCommandUIEntry<ID_IMAGE_DSA, &CMainFrame::OnUpdateImageDsa>(),
        CommandEntry<ID_IMAGE_DSA_ABG, &CMainFrame::OnImageDsaAnatomicBackground>(),
        UpdateCommandUIEntry<ID_IMAGE_DSA_ABG, &CMainFrame::OnUpdateImageDsaAnatomicBackground>(),
        CommandEntry<ID_CORRELATIONS, &CMainFrame::OnCorrelations>(),
        UpdateCommandUIEntry<ID_CORRELATIONS, &CMainFrame::OnUpdateCorrelations>(),
        CommandEntry<ID_EDIT_MANUAL_REGISTRATION, &CMainFrame::OnEditManualRegistration>(),
        UpdateCommandUIEntry<ID_EDIT_MANUAL_REGISTRATION, &CMainFrame::OnUpdateEditManualRegistration>(),
        // Export, print and clipboard commands.
        CommandEntry<ID_EXPORT_IMAGES, &CMainFrame::OnExportImages>(),
        UpdateCommandUIEntry<ID_EXPORT_IMAGES, &CMainFrame::OnUpdateExportImages>(),
        CommandEntry<ID_GENERATE_AVI_FILE, &CMainFrame::OnGenerateAviFile>(),
        UpdateCommandUIEntry<ID_GENERATE_AVI_FILE, &CMainFrame::OnUpdateGenerateAviFile>(),
        CommandEntry<ID_FILE_PRINT, &CMainFrame::OnFilePrint>(),
        UpdateCommandUIEntry<ID_FILE_PRINT, &CMainFrame::OnUpdateFilePrint>(),
        CommandEntry<ID_PATIENT_PRINT, &CMainFrame::OnPatientPrint>(),
    };
    static constexpr MessageMap map{&CGenericFrameWnd::GetThisMessageMap, entries};
    return &map;
}

CMainFrame::~CMainFrame()
{
    // The base's destructor sees only the base's map, so the frame leaves the manager itself.
    if (CNotificationManager* manager = NotificationManagerHolder::Existing(); manager != nullptr)
        manager->Unregister(*this);
    // Here rather than with the window: a job event sent to the frame from the queue's thread
    // fails once the window is gone, so the queue cannot be waiting for this thread now.
    if (m_bQueueListening) {
        m_queueManager.RemoveListener(CQueueManager::kActiveListChanged, &CMainFrame::OnQueueJobEvent, this);
        m_queueManager.RemoveListener(CQueueManager::kLoaderJobEnded, &CMainFrame::OnQueueJobEvent, this);
    }
    m_builtInLayouts.clear();
    DestroyBars();
    GetVolumeRenderingServices().DeleteResourceCache(std::exchange(m_pVlmRndResources, nullptr));
    {
        const std::lock_guard lock(m_replacedStudiesLock);
        m_replacedStudies.clear();
    }
}

const NotificationMap& CMainFrame::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CMainFrame::OnThumbnailDisplayValue>(NotificationCode::ThumbnailImageModeChanged),
        NotificationEntry<&CMainFrame::OnThumbnailLayoutChanged>(NotificationCode::ThumbnailSeriesModeChanged),
        NotificationEntry<&CMainFrame::OnPaneTagChanged>(NotificationCode::SegmentDisplayModeChanged),
        NotificationEntry<&CMainFrame::OnViewKeyPressed>(NotificationCode::KeyPressed),
        NotificationEntry<&CMainFrame::OnApplicationLookChanged>(NotificationCode::ApplicationLookChanged),
        // Ctrl let go during a pane pick.
        NotificationEntry<&CMainFrame::OnControlKeyUp>(NotificationCode::ControlKeyUp),
        // A view left its pin state; a study has a new image order.
        NotificationEntry<&CMainFrame::OnViewPinChanged>(NotificationCode::ViewPinChanged),
        NotificationEntry<&CMainFrame::OnStudyImageOrderChanged>(NotificationCode::ImageSortOrderChanged),
        // A volume-rendering parameter of a dialog or the 3D view changed.
        NotificationEntry<&CMainFrame::OnVolumeRenderingParameterChanged>(
            NotificationCode::VolumeRenderingSettingChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CGenericFrameWnd::GenericNotificationMap(), entries};
    return map;
}

// --- Study loading -----------------------------------------------------------------------------

void CMainFrame::RememberOpenSeries()
{
    RememberOpenStudies();
}

void CMainFrame::RememberOpenSeriesInBackground()
{
    RememberOpenStudies();
}

void CMainFrame::SetBackgroundLoading(bool loading)
{
    SetArrangementDeferred(loading);
}

void CMainFrame::PrepareToCloseStudy(const std::string& studyInstanceUid)
{
    // The analyses window goes unless it shows an analysis of a study that stays open; its
    // window is the frame thread's to destroy.
    CGenericFrameWnd::RunInFrameThread([this, &studyInstanceUid] { CloseAnalysisWorkingArea(studyInstanceUid); },
                                       false);
}

bool CMainFrame::IsCorrelationDialogVisible()
{
    // The definition dialog that collects correlation points (the list sets and clears it);
    // the list itself may stay open.
    return IsWindowShown(m_pPointCorrelationDlg);
}

// --- Accessors -----------------------------------------------------------------------------------

CBasePane* CMainFrame::GetMainToolBar()
{
    return m_pMainToolBar;
}

VlmRndResourceCache* CMainFrame::GetVlmRndResources(bool create)
{
    if (m_pVlmRndResources == nullptr && create)
        m_pVlmRndResources = GetVolumeRenderingServices().CreateResourceCache();
    return m_pVlmRndResources;
}

CGenericFrameWnd::SeriesPtr CMainFrame::GetSignaturePaneObject()
{
    return m_pSignaturePane != nullptr ? GetSignatureServices().GetCurrentObject(*m_pSignaturePane) : nullptr;
}

void CMainFrame::AddExtraScreenFrame(CWorkingAreaFrameWnd* frame)
{
    m_extraScreenFrames.push_back(frame);
}

CFrameWnd* CMainFrame::ExtraScreenFrameWindow(CWorkingAreaFrameWnd* frame)
{
    CFrameWnd* window = frame != nullptr ? GetWorkingAreaServices().GetExtraScreenFrameWindow(*frame) : nullptr;
    return window != nullptr && ::IsWindow(window->GetSafeHwnd()) != FALSE ? window : nullptr;
}

// --- Notifications -------------------------------------------------------------------------------

void CMainFrame::OnPaneTagChanged(UINT_PTR, UINT_PTR)
{
    SetProtocolName({});
}
