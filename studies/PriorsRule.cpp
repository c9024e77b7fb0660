/*
 * Tests whether a study's date falls within a rule's window, counted back from the reference
 * study.
 */
#include "studies/PriorsRule.h"

#include "dicom/STUDY.h"
#include "studies/ImportSupport.h"

bool PriorsRule::InDateWindow(const PriorsRule& rule, const STUDY& reference, const STUDY& candidate)
{
    if (rule.unit == kPriorsNoUnit)
        return true;
    if (rule.unit < kPriorsYears || rule.unit > kPriorsWeeks)
        return false;
    if (reference.studyDate == -1 || candidate.studyDate == -1)
        return false;
    // The start day itself is inside the window, while the end day tested below is outside it.
    if (rule.farthest != -1 && candidate.studyDate < ShiftDateBack(reference.studyDate, rule.unit, rule.farthest))
        return false;
    if (rule.nearest == 0)
        return true;
    return candidate.studyDate < ShiftDateBack(reference.studyDate, rule.unit, rule.nearest);
}
