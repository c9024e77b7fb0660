#pragma once
// The patient, study and series of what the active view shows, in twelve read-only fields: from
// the current waveform when the view lies in a waveform working area, otherwise from the view's
// current object. A study description in keyword markup is explained in a tip when keyword
// dictionaries are in use.
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/dialogs/CFlatDialog.h"

#include <array>
#include <optional>
#include <string>

class CDataExchange;

class CStudyInfoDlg : public CFlatDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr UINT kTemplateId = 556;
    // The fields in the order of their control ids.
    enum Field {
        kPatientName,
        kSeriesNumber,
        kStudyId,
        kSeriesDescription,
        kInstitutionName,
        kPatientId,
        kAgeAndSex,
        kAccessionNumber,
        kBirthDate,
        kStudyDate,
        kStudyTime,
        kStudyDescription,
        kFieldCount
    };
    static constexpr std::array<int, kFieldCount> kFieldIds{1686, 1687, 1688, 1689, 1690, 1691,
                                                            1692, 1693, 1694, 1695, 1696, 1707};

    explicit CStudyInfoDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    INT_PTR OnToolHitTest(POINT point, TOOLINFOW* info) const override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    const std::wstring& GetFieldText(Field field) const { return m_texts[field]; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    // Fills the texts from what the active view of the calling thread's frame shows.
    void ReadSource();

    std::array<CEditEx, kFieldCount> m_fields;
    std::array<std::wstring, kFieldCount> m_texts;
    CButtonEx m_okButton;
    bool m_keywords = false;
    // The description's tip when keywords are on and it is in markup; kept while the tooltip
    // shows it.
    std::optional<std::wstring> m_tip;
};
