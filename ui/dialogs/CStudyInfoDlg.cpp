#include "ui/dialogs/CStudyInfoDlg.h"

#include "app/core/LanguagePacks.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "settings/DicomSettings.h"
#include "studies/KeywordDictionary.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/dialogs/KeywordMarkup.h"
#include "ui/dialogs/StudyInfoTexts.h"
#include "ui/neighbours/Frames.h"
#include "ui/neighbours/Views.h"
#include "ui/neighbours/WorkingAreas.h"

#include <string>
#include <string_view>

namespace {

struct OwnedToolTipSearch {
    HWND owner;
    HWND found;
};

// The tooltip the thread keeps for the dialog's tool tips: a top-level tooltip owned by it.
HWND FindOwnedToolTip(HWND owner)
{
    OwnedToolTipSearch search{owner, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* const state = reinterpret_cast<OwnedToolTipSearch*>(data);
            wchar_t className[64] = {};
            if (::GetWindow(window, GW_OWNER) == state->owner && ::GetClassNameW(window, className, 64) > 0 &&
                std::wstring_view(className) == L"tooltips_class32") {
                state->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}

const CRuntimeClass CStudyInfoDlg::kRuntimeClass = RuntimeClassFor<CStudyInfoDlg, CFlatDialog>("CStudyInfoDlg");

CStudyInfoDlg::CStudyInfoDlg(CWnd* parent) : CFlatDialog(kTemplateId, parent) {}

void CStudyInfoDlg::DoDataExchange(CDataExchange* exchange)
{
    CFlatDialog::DoDataExchange(exchange);
    for (int field = 0; field < kFieldCount; ++field) {
        DDX_Control(exchange, kFieldIds[static_cast<std::size_t>(field)], m_fields[static_cast<std::size_t>(field)]);
        DDX_Text(exchange, kFieldIds[static_cast<std::size_t>(field)], m_texts[static_cast<std::size_t>(field)]);
    }
    DDX_Control(exchange, IDOK, m_okButton);
}

BOOL CStudyInfoDlg::OnInitDialog()
{
    SetDarkLook(IsDarkLook(this));
    CFlatDialog::OnInitDialog();
    EnableToolTips(TRUE);
    EnableTrackingToolTips(TRUE);
    m_keywords = Settings::GetKeywords();
    ReadSource();
    // The description and the dictionaries stay as they are while the dialog shows: the tip is
    // worked out once, not at each move of the pointer.
    if (m_keywords) {
        KeywordDictionary::LoadAll();
        m_tip = KeywordMarkupTip(m_texts[kStudyDescription], &KeywordDictionary::Lookup);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CStudyInfoDlg::ReadSource()
{
    CWnd* const view = GetThreadFrameActiveView();
    std::wstring age;
    std::wstring sex;
    DateTimeRecord birth;
    DateTimeRecord studyDate;
    DateTimeRecord studyTime;
    // A waveform and a view's object give the same attributes, but for the series number.
    const auto takeCommon = [&](const auto& source) {
        m_texts[kPatientName] = source.patientName;
        m_texts[kStudyId] = source.studyId;
        m_texts[kSeriesDescription] = source.seriesDescription;
        m_texts[kInstitutionName] = source.institutionName;
        m_texts[kPatientId] = source.patientId;
        m_texts[kAccessionNumber] = source.accessionNumber;
        m_texts[kStudyDescription] = source.studyDescription;
        birth = source.birthDate;
        studyDate = source.studyDate;
        studyTime = source.studyTime;
    };
    if (const auto waveform = GetEmbeddedWaveformOfView(view)) {
        takeCommon(*waveform);
        m_texts[kSeriesNumber] = waveform->seriesNumber;
    } else if (const auto object = GetViewContextAttributes(view)) {
        takeCommon(*object);
        m_texts[kSeriesNumber] = std::to_wstring(object->seriesNumber);
        age = object->patientAge;
        sex = object->patientSex;
    } else {
        return;
    }
    m_texts[kAgeAndSex] = FormatAgeAndSex(age, sex, birth, studyDate, LoadResourceStringPart(IDS_X_YEAR, -1));
    m_texts[kBirthDate] = FormatStudyInfoDate(birth);
    m_texts[kStudyDate] = FormatStudyInfoDate(studyDate);
    m_texts[kStudyTime] = FormatStudyInfoTime(studyTime);
}

INT_PTR CStudyInfoDlg::OnToolHitTest(POINT point, TOOLINFOW* info) const
{
    const HWND description = m_fields[kStudyDescription].GetSafeHwnd();
    if (!m_tip.has_value() || description == nullptr)
        return -1;
    RECT place{};
    ::GetWindowRect(description, &place);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    if (point.x < place.left || point.x >= place.right || point.y < place.top || point.y >= place.bottom)
        return -1;
    // The explanation has one line per keyword: lines break only where it has line feeds.
    if (const HWND tip = FindOwnedToolTip(m_hWnd); tip != nullptr) {
        ::SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(GetGlobalData().fontTooltip.GetSafeHandle()), FALSE);
        ::SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 0x7FFF);
    }
    if (info != nullptr) {
        info->hwnd = m_hWnd;
        info->uId = reinterpret_cast<UINT_PTR>(description);
        info->uFlags |= TTF_IDISHWND;
        info->lpszText = LPSTR_TEXTCALLBACKW;
    }
    return kFieldIds[kStudyDescription];
}

BOOL CStudyInfoDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* const header = reinterpret_cast<NMHDR*>(lParam);
    const HWND description = m_fields[kStudyDescription].GetSafeHwnd();
    if (header != nullptr && header->code == TTN_GETDISPINFOW && description != nullptr &&
        header->idFrom == reinterpret_cast<UINT_PTR>(description) && m_tip.has_value()) {
        reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = m_tip->data();
        if (result != nullptr)
            *result = 0;
        return TRUE;
    }
    return CFlatDialog::OnNotify(wParam, lParam, result);
}
