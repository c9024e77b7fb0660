/*
 * Builds the display texts of section, reprojection and curved reformation views. The public
 * functions take the same path: a null view gives an empty text, a service is asked for the view's
 * data, an answer without data gives an empty text too, and what remains is formatted through
 * resourcetext. An empty result therefore stands for nothing to show. No state is kept between
 * calls, so a text reflects what the service answers at that moment.
 */
#include "app/notify/DoubleText.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/base/CBaseView.h"
#include "views/drawers/OrientationTexts.h"
#include "views/drawers/ResourceText.h"
#include "views/neighbours/CurvedReformation.h"
#include "views/neighbours/Sections.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace views {

namespace {

// Path lengths and distances below this many millimetres are shown with one decimal.
constexpr double kOneDecimalBelow = 100;

// The unrounded value decides: 99.96 gets one decimal and prints as "100.0", while 100 prints as
// "100".
int LengthPrecision(double millimetres)
{
    return millimetres < kOneDecimalBelow ? 1 : 0;
}

// The angle truncated toward zero; nothing for a value that is no number or lies beyond the int
// range, whose conversion would be undefined.
std::optional<int> TruncatedAngle(double degrees)
{
    if (!std::isfinite(degrees))
        return std::nullopt;
    // Truncating before the range test lets 2147483647.6 pass as 2147483647; -12.7 becomes -12,
    // not -13.
    const double truncated = std::trunc(degrees);
    if (truncated < static_cast<double>(std::numeric_limits<int>::min()) ||
        truncated > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(truncated);
}

std::wstring TwoDecimals(double value)
{
    return resourcetext::FormatText(L"%.2lf", {value});
}

}

std::wstring SectionPositionText(CBaseView* view)
{
    if (view == nullptr)
        return {};
    const std::optional<SectionPosition> position = GetSectionServices().GetSectionPosition(*view);
    if (!position)
        return {};
    // The order current, maximum, minimum fills %1, %2 and %3 of the string resource, so it can
    // only change together with that string.
    return resourcetext::FormatMessage(IDS_INFO_SECTION_POSITION,
                                       {FormatDouble(position->current, 1), FormatDouble(position->maximum, 1),
                                        FormatDouble(position->minimum, 1)});
}

std::wstring SectionPlaneText(CBaseView* view)
{
    if (view == nullptr)
        return {};
    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;
    if (!GetSectionServices().GetSectionPlane(*view, a, b, c, d))
        return {};
    // FormatMessage inserts finished texts and knows no number formats, so the coefficients are
    // rounded to two decimals beforehand.
    return resourcetext::FormatMessage(IDS_INFO_SECTION_PLANE,
                                       {TwoDecimals(a), TwoDecimals(b), TwoDecimals(c), TwoDecimals(d)});
}

std::wstring SectionTypeText(CBaseView* view)
{
    if (view == nullptr)
        return {};
    const std::optional<int> type = GetSectionServices().GetSectionType(*view);
    if (!type)
        return {};
    return resourcetext::Format(IDS_X_SECTION, {GetSectionTypeText(*type)});
}

std::wstring ReprojectionInfoText(CBaseView* view)
{
    if (view == nullptr)
        return {};
    const std::optional<ReprojectionState> state = GetSectionServices().GetReprojectionState(*view);
    if (!state)
        return {};
    // This notice stands alone: direction and window size appear only once the reprojection is up
    // to date.
    if (!state->upToDate)
        return resourcetext::Format(IDS_REPROJ_NOT_UPD, {});
    std::wstring text = resourcetext::Format(IDS_REPROJECTION_, {});
    switch (state->direction) {
    case 0:
        text += resourcetext::Format(IDS_ANTER_WINSIZE_X, {state->windowSize});
        break;
    case 1:
        text += resourcetext::Format(IDS_RIGHT_WINSIZE_X, {state->windowSize});
        break;
    case 2:
        text += resourcetext::Format(IDS_TOP_WINSIZE_X, {state->windowSize});
        break;
    case 3:
        // The values go in as view point, target point, window size. Their kinds must match the
        // conversions of the string, since FormatText leaves a mismatched conversion unreplaced.
        text += resourcetext::Format(IDS_VIEWPT_XXX_TARGETPT_XXX_WINSIZE_X,
                                     {state->viewPoint[0], state->viewPoint[1], state->viewPoint[2],
                                      state->targetPoint[0], state->targetPoint[1], state->targetPoint[2],
                                      state->windowSize});
        break;
    // Any other direction leaves just the introductory text, without a window size.
    default:
        break;
    }
    return text;
}

std::wstring CprAngleText(CBaseView* view)
{
    if (view == nullptr)
        return {};
    const std::optional<double> angle = GetCurvedReformationServices().GetCprPathAngle(*view);
    // Only an exact zero is dropped here; 0.4 goes on and is shown as 0 after truncation.
    if (!angle || *angle == 0)
        return {};
    const std::optional<int> degrees = TruncatedAngle(*angle);
    if (!degrees)
        return {};
    return resourcetext::LoadString(IDS_CPR_ANGLE_VIEWTEXT) + resourcetext::FormatText(L": %d\u00B0", {*degrees});
}

std::wstring CprPathLengthText(CBaseView* view)
{
    if (view == nullptr)
        return {};
    const std::optional<double> length = GetCurvedReformationServices().GetCprPathLength(*view);
    if (!length)
        return {};
    // The precision precedes the length because a ".*" conversion takes its integer first and then
    // the number.
    return resourcetext::Format(IDS_CPR_PATH_LENGTH, {LengthPrecision(*length), *length});
}

std::wstring CprTransversalDistanceText(CBaseView* view)
{
    if (view == nullptr)
        return {};
    const std::optional<std::array<double, 3>> distances =
        GetCurvedReformationServices().GetCprTransversalDistances(*view);
    if (!distances)
        return {};
    // The three values are positions, so neighbouring ones are subtracted and the sign is dropped.
    // Positions -20, 0 and 100 give "A-B: 20.0 mm" and "B-C: 100 mm", each distance with its own
    // precision.
    const double ab = std::fabs((*distances)[1] - (*distances)[0]);
    const double bc = std::fabs((*distances)[2] - (*distances)[1]);
    return resourcetext::FormatText(L"A-B: %0.*f mm\nB-C: %0.*f mm",
                                    {LengthPrecision(ab), ab, LengthPrecision(bc), bc});
}

}
