#pragma once
// What a prior-studies search compares with: the current study's identity, modalities, date
// and key, and the query a source is searched with.
//
// The study record's fields play these parts: the patient identity text is the Patient ID, the
// second identity text the patient's sex, the identity kind the birth date (a day number; -1,
// unknown, finds no priors) and the key text the Study Instance UID.
#include "dicom/StudyQuery.h"

#include <cstdint>
#include <string>

struct STUDY;

struct PriorsQuery {
    static constexpr std::int32_t kMatchMask = 13;
    static constexpr std::int32_t kMatchDates = 0x100;

    // With `useDates`, only studies up to the current study's day are asked for.
    static PriorsQuery FromStudy(bool useDates, const STUDY& study);
    // A study's date and time as seconds: the day's last moment when the time is missing, -1
    // without a date.
    static double DateTimeOf(const STUDY& study);

    std::string modalities;
    double dateTime = -1;
    std::string key;
    std::int32_t matchMask = kMatchMask;
    std::string patientID;
    std::int32_t identityKind = -1;
    std::string secondIdentity;
    std::int32_t dateFrom = -1;
    std::int32_t dateTo = -1;
    std::string furtherText;
    StudyQuery query; // what the local store is searched with
};
