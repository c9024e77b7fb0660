#pragma once
// The button at the left end of the dimension row that chooses which series of a fusion the row
// steps through: the base series, the fused series or the third series. It shows the name of
// its target, and accessibility clients read the target as "BASE", "FUSION" or "SUB".
#include "ui/controls/CButtonEx.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <cstdint>

class CWorkingAreaWnd::CDimensionRowTargetButton : public CButtonEx {
public:
    CDimensionRowTargetButton();

    // The button text of a target: its loaded name, empty for a value that is none.
    static std::wstring TargetText(std::int32_t target);
    // Stores the target and shows its name (no text for a value that is none).
    void SetTarget(std::int32_t target);
    std::int32_t GetTarget() const { return m_target; }

    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;

private:
    std::int32_t m_target = kTargetBase;
};
