/*
 * Holds constant tables of date and time pictures, keyed by locale identifier, and looks them up
 * for FormatsOf. Locales of one language share one set of calendar names through a pointer, so a
 * changed name shows in all of them. Nothing is built or freed at run time.
 */
#include "platform/base/LocaleFormats.h"

namespace {

using platform::CalendarNames;
using platform::LocaleFormats;

// Position carries the meaning in each names table: months run from January at index 0, days from
// Sunday at index 0.
constexpr CalendarNames kEnglishNames = {
    {L"January", L"February", L"March", L"April", L"May", L"June", L"July", L"August", L"September", L"October",
     L"November", L"December"},
    {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun", L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"},
    {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"},
    {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"},
};

constexpr CalendarNames kGermanNames = {
    {L"Januar", L"Februar", L"M\u00e4rz", L"April", L"Mai", L"Juni", L"Juli", L"August", L"September", L"Oktober",
     L"November", L"Dezember"},
    {L"Jan", L"Feb", L"Mrz", L"Apr", L"Mai", L"Jun", L"Jul", L"Aug", L"Sep", L"Okt", L"Nov", L"Dez"},
    {L"Sonntag", L"Montag", L"Dienstag", L"Mittwoch", L"Donnerstag", L"Freitag", L"Samstag"},
    {L"So", L"Mo", L"Di", L"Mi", L"Do", L"Fr", L"Sa"},
};

// French names are lower case, and the shortened ones carry their own full stop, so a picture need
// not add one.
constexpr CalendarNames kFrenchNames = {
    {L"janvier", L"f\u00e9vrier", L"mars", L"avril", L"mai", L"juin", L"juillet", L"ao\u00fbt", L"septembre",
     L"octobre", L"novembre", L"d\u00e9cembre"},
    {L"janv.", L"f\u00e9vr.", L"mars", L"avr.", L"mai", L"juin", L"juil.", L"ao\u00fbt", L"sept.", L"oct.", L"nov.",
     L"d\u00e9c."},
    {L"dimanche", L"lundi", L"mardi", L"mercredi", L"jeudi", L"vendredi", L"samedi"},
    {L"dim.", L"lun.", L"mar.", L"mer.", L"jeu.", L"ven.", L"sam."},
};

struct FormatsEntry {
    DWORD lcid;
    LocaleFormats formats;
};

// Text in single quotes is literal: HH' h 'mm' min 'ss' s' writes 14:05:09 as "14 h 05 min 09 s".
// Pictures with "tt" need both markers filled in; the German and French entries use 24-hour
// pictures and leave them empty. The first entry doubles as the fallback, so it must stay first.
constexpr FormatsEntry kFormats[] = {
    {0x0409, {L"M/d/yyyy", L"dddd, MMMM d, yyyy", L"h:mm:ss tt", L"AM", L"PM", &kEnglishNames}},
    {0x0809, {L"dd/MM/yyyy", L"dd MMMM yyyy", L"HH:mm:ss", L"am", L"pm", &kEnglishNames}},
    {0x0C09, {L"d/MM/yyyy", L"dddd, d MMMM yyyy", L"h:mm:ss tt", L"AM", L"PM", &kEnglishNames}},
    {0x1009, {L"yyyy-MM-dd", L"MMMM d, yyyy", L"h:mm:ss tt", L"a.m.", L"p.m.", &kEnglishNames}},
    {0x0407, {L"dd.MM.yyyy", L"dddd, d. MMMM yyyy", L"HH:mm:ss", L"", L"", &kGermanNames}},
    {0x0C07, {L"dd.MM.yyyy", L"dddd, d. MMMM yyyy", L"HH:mm:ss", L"", L"", &kGermanNames}},
    {0x0807, {L"dd.MM.yyyy", L"dddd, d. MMMM yyyy", L"HH:mm:ss", L"", L"", &kGermanNames}},
    {0x040C, {L"dd/MM/yyyy", L"dddd d MMMM yyyy", L"HH:mm:ss", L"", L"", &kFrenchNames}},
    {0x0C0C, {L"yyyy-MM-dd", L"d MMMM yyyy", L"HH' h 'mm' min 'ss' s'", L"", L"", &kFrenchNames}},
    {0x100C, {L"dd.MM.yyyy", L"dddd, d MMMM yyyy", L"HH:mm:ss", L"", L"", &kFrenchNames}},
};

}

namespace platform {

// The reference points into the constant table and stays valid for the whole run, so callers may
// keep it. The search compares the whole identifier: another region of a listed language gets the
// fallback, not its relative's formats.
const LocaleFormats& FormatsOf(const KnownLocale& locale)
{
    for (const FormatsEntry& entry : kFormats) {
        if (entry.lcid == locale.lcid)
            return entry.formats;
    }
    return kFormats[0].formats;
}

}
