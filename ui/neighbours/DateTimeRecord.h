#pragma once
// The core library's broken-down date and time record as the neighbouring subsystems hand out
// the dates and times of a patient, a study or a waveform. A part set to -1 is missing.

struct DateTimeRecord {
    int second = -1;
    int minute = -1;
    int hour = -1;
    int day = -1;   // of the month, from 1
    int month = -1; // from 1
    int year = -1;
    int weekday = -1;
    int yearDay = -1;
    int daylight = -1;

    bool HasDate() const { return day != -1 && month != -1 && year != -1; }
    bool HasTime() const { return hour != -1 && minute != -1 && second != -1; }
};
