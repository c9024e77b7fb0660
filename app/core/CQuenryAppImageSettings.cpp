/*
 * Answers the image library's questions from the settings store, one Settings getter for each
 * override, with the value returned unchanged and no copy kept in this object. An empty or unknown
 * modality is passed on as it is, so the store decides what it yields.
 */
#include "app/core/CQuenryApp.h"

#include "settings/BehaviourSettings.h"
#include "settings/ModalitySettings.h"

bool CQuenryApp::ExtendiGray()
{
    return Settings::GetExtendiGray();
}

bool CQuenryApp::AirSuppression(const std::string& modality)
{
    return Settings::GetModalityAirSuppression(modality);
}

bool CQuenryApp::SmartInvert(const std::string& modality)
{
    return Settings::GetModalitySmartInvert(modality);
}

int CQuenryApp::DefaultShapeVal(const std::string& modality)
{
    return Settings::GetModalityDefaultShapeVal(modality);
}

std::string CQuenryApp::TypeGrayScale(const std::string& modality)
{
    return Settings::GetModalityTypeGrayScale(modality);
}

int CQuenryApp::InterpolationMode(const std::string& modality)
{
    return Settings::GetModalityInterpolationMode(modality);
}

bool CQuenryApp::Supersampling(const std::string& modality)
{
    return Settings::GetModalitySupersampling(modality);
}

bool CQuenryApp::AnatomicBackgroundInDSA()
{
    return Settings::GetAnatomicBackgroundInDSA();
}
