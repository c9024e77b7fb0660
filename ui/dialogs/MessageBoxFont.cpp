#include "ui/dialogs/MessageBoxFont.h"

#include "app/core/InterfaceFont.h"
#include "platform/mfc/core/CGlobalData.h"
#include "ui/dialogs/ScaledDialogTemplate.h"

#include <algorithm>
#include <cwctype>
#include <mutex>

namespace {

constexpr wchar_t kBoxSegoeFace[] = L"Segoe UI";
constexpr wchar_t kBoxShellFace[] = L"MS Shell Dlg";

bool SameBoxFace(std::u16string_view a, std::u16string_view b)
{
    return std::ranges::equal(a, b, [](char16_t x, char16_t y) {
        return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
    });
}

}

std::wstring ChooseMessageBoxFace(const std::vector<std::u16string>& installedFamilies,
                                  std::u16string_view interfaceFace)
{
    const std::u16string_view segoe = kInterfaceFace;
    const bool installed = std::ranges::any_of(
        installedFamilies, [segoe](const std::u16string& family) { return SameBoxFace(family, segoe); });
    return installed || SameBoxFace(interfaceFace, segoe) ? kBoxSegoeFace : kBoxShellFace;
}

WORD MessageBoxFontSize(std::wstring_view face, double dialogPoints)
{
    const int base = face == kBoxSegoeFace ? 9 : 8;
    // The point size comes from a scale in floating point: a whole size that arrives a hair
    // below itself must not truncate to the size below.
    return static_cast<WORD>(std::max(1, static_cast<int>(base * dialogPoints / 8.0 + 1e-9)));
}

MessageBoxFont GetMessageBoxFont()
{
    // Walking every installed family is slow; the families do not change during a run.
    static std::once_flag chosen;
    static std::wstring face;
    std::call_once(chosen,
                   [] { face = ChooseMessageBoxFace(GetInstalledFontFamilies(), GetGlobalData().GetInterfaceFace()); });
    // The dialog point size the template scaler gives every other dialog, so that the box keeps
    // the size of the program's own dialogs.
    return MessageBoxFont{face, MessageBoxFontSize(face, CurrentDialogPointSize())};
}
