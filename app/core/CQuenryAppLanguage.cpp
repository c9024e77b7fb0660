/*
 * Settles the interface language: an empty language setting brings up the dialog, and the loading
 * falls back on "enu" while it is empty.
 */
#include "app/core/CQuenryApp.h"

#include "app/core/LanguageChoice.h"
#include "app/core/LanguagePacks.h"
#include "settings/GeneralTextSettings.h"

void CQuenryApp::ChooseLanguage()
{
    if (!Settings::GetLanguage(L"").empty())
        return;
    if (!GetLanguageDialog().ChooseAndStore())
        EndProcessQuietly(0);
}

void CQuenryApp::LoadResourceLibrary()
{
    LoadResourceLibraryWith(Settings::GetLanguage(L"enu"), &LoadLanguageLibrary);
}
