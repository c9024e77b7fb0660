#pragma once
// The process's scaler of dialog templates: every dialog template of a registered module is
// handed out rewritten to "MS Shell Dlg" at the point size of the interface scale, so that the
// dialogs of the language pack grow with the interface without any dialog class knowing.
//
// It sees every resource look-up as a resource filter: a find of a dialog template of a
// registered module opens a cache entry, and the load of such a template answers the scaled
// copy kept there. Any thread may look resources up.
#include "app/core/DialogFramework.h"
#include "platform/resources/ResourceModule.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CScaleDialogResourceImpl final : public CScaleDialogResource, public platform::ResourceFilter {
public:
    // Reads "FlatDialog" into the flat-dialog switch and starts seeing resource look-ups.
    CScaleDialogResourceImpl();
    // Stops seeing look-ups; the templates handed out die with the object, so the process's
    // scaler is never destroyed.
    ~CScaleDialogResourceImpl() override;
    CScaleDialogResourceImpl(const CScaleDialogResourceImpl&) = delete;
    CScaleDialogResourceImpl& operator=(const CScaleDialogResourceImpl&) = delete;

    // The maker the application core builds its scaler with.
    static std::unique_ptr<CScaleDialogResource> Make();

    void SetTemplateModule(HMODULE module) override;
    void RegisterModule(HMODULE module) override;
    void ExcludeTemplate(HMODULE module, LPCWSTR name) override;

    HRSRC Found(HMODULE module, LPCWSTR type, LPCWSTR name, HRSRC found) override;
    HGLOBAL Loaded(HMODULE module, HRSRC resource, LPCWSTR type, HGLOBAL loaded) override;

private:
    // A template of a module by number or by name. Numbers sort before names, names by length
    // and then by their characters.
    struct TemplateKey {
        HMODULE module = nullptr;
        WORD ordinal = 0;  // set for a number
        std::wstring name; // upper case, as resource names are matched without case
        bool operator<(const TemplateKey& other) const;
    };
    using ScaledTemplates = std::map<double, std::vector<std::uint8_t>>; // by point size

    static TemplateKey KeyOf(HMODULE module, LPCWSTR name);

    std::mutex m_lock; // Guards m_modules, m_excluded and m_cache.
    std::set<HMODULE> m_modules;
    std::set<TemplateKey> m_excluded;
    // Entries open when a template of a registered module is found; the copies they hold are
    // never changed or dropped, since dialogs read them after the load answered them.
    std::map<std::pair<HMODULE, HRSRC>, ScaledTemplates> m_cache;
};
