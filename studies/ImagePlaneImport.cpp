// The image plane of an imported image: the functional-group look-up of a frame and the parsing
// of the orientation and position keys into the image's label, position and plane geometry.
#include "studies/CDICOMServices.h"

#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "studies/DatasetValues.h"
#include "studies/PatientCoordinates.h"

#include <dcmtk/dcmdata/dcitem.h>

#include <cmath>
#include <cstdio>
#include <cwctype>
#include <optional>

namespace {

// The piece of a key that starts with `letter`: at the start of the key or after a "|".
std::optional<std::string> FindKeyPiece(const std::string& key, char letter)
{
    // The first match wins, and the result excludes the letter. In "Oa|Ib" the marker "|I" is
    // found at 2, so the piece starts at 4 and is "b". A piece with nothing after its letter gives
    // an empty string, not nullopt.
    std::size_t start = std::string::npos;
    if (!key.empty() && key[0] == letter) {
        start = 1;
    } else {
        const char marker[3] = {'|', letter, '\0'};
        const auto found = key.find(marker);
        if (found != std::string::npos)
            start = found + 2;
    }
    if (start == std::string::npos)
        return std::nullopt;
    const auto end = key.find('|', start);
    return key.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool ParseSix(const std::string& text, double (&values)[6])
{
    return std::sscanf(text.c_str(), "%lf \\ %lf \\ %lf \\ %lf \\ %lf \\ %lf", &values[0], &values[1], &values[2],
                       &values[3], &values[4], &values[5]) == 6;
}

bool ParseThree(const std::string& text, zolib::Point3& point)
{
    return std::sscanf(text.c_str(), "%lf \\ %lf \\ %lf", &point.x, &point.y, &point.z) == 3;
}

// The letter of a direction's largest component, from DICOM values (x positive is "L").
wchar_t DirectionLetter(const zolib::Point3& direction)
{
    // Ties go to the later axis: (0.7, 0.7, 0) fails the strict test for x and gives "P". A zero
    // vector falls through to "F".
    const double ax = std::fabs(direction.x);
    const double ay = std::fabs(direction.y);
    const double az = std::fabs(direction.z);
    if (ax > ay && ax > az)
        return direction.x > 0 ? L'L' : L'R';
    if (ay > az)
        return direction.y > 0 ? L'P' : L'A';
    return direction.z > 0 ? L'H' : L'F';
}

bool IsAlongAxis(const zolib::Point3& direction)
{
    // A zero vector is refused before the division. The tolerance on the normalised component
    // admits a tilt of about a quarter of a degree.
    const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (length <= 0)
        return false;
    for (const double component : {direction.x, direction.y, direction.z}) {
        if (std::fabs(std::fabs(component / length) - 1.0) <= 1e-5)
            return true;
    }
    return false;
}

// The label of a pair of directions; nothing when both point the same way.
std::optional<std::wstring> DirectionLabel(const zolib::Point3& row, const zolib::Point3& column)
{
    // Opposite directions such as "L" and "R" differ and still make a label. Row (1,0,0) with
    // column (0,1,0) gives "P   L/P": seven characters with the letters at 4 and 6, the layout
    // ParseImagePlane relies on.
    const wchar_t rowLetter = DirectionLetter(row);
    const wchar_t columnLetter = DirectionLetter(column);
    if (rowLetter == columnLetter)
        return std::nullopt;
    const wchar_t kind = IsAlongAxis(row) && IsAlongAxis(column) ? L'P' : L'N';
    return std::wstring{kind, L' ', L' ', L' ', rowLetter, L'/', columnLetter};
}

wchar_t FirstLetter(const std::string& value)
{
    // Zero stands for an empty or blank value. The cast to unsigned char keeps bytes above 127
    // from reaching towupper as negative numbers.
    for (const char c : value) {
        if (c != ' ')
            return static_cast<wchar_t>(std::towupper(static_cast<unsigned char>(c)));
    }
    return 0;
}

bool IsPatientLetter(wchar_t letter)
{
    return letter != 0 && std::wstring_view(L"LRAPHF").find(letter) != std::wstring_view::npos;
}

struct ParsedDirections {
    zolib::Point3 row;
    zolib::Point3 column;
};

std::optional<ParsedDirections> ParseDirections(const std::optional<std::string>& piece)
{
    // Left uninitialised, as it is read only after six numbers were stored.
    double values[6];
    if (!piece || !ParseSix(*piece, values))
        return std::nullopt;
    return ParsedDirections{{values[0], values[1], values[2]}, {values[3], values[4], values[5]}};
}

std::optional<zolib::Point3> ParsePosition(const std::optional<std::string>& piece)
{
    zolib::Point3 position;
    if (!piece || !ParseThree(*piece, position))
        return std::nullopt;
    return position;
}

}

DcmItem* CDICOMServices::FindFunctionalGroup(DcmItem* perFrame, DcmItem* shared, const DcmTagKey& sequence,
                                             DcmItem* fallback)
{
    // The frame's own item wins over the shared one. The fallback is returned as given, so the
    // answer is null when the fallback is.
    if (DcmItem* item = DatasetValues::Item(perFrame, sequence))
        return item;
    if (DcmItem* item = DatasetValues::Item(shared, sequence))
        return item;
    return fallback;
}

// Each key is a series of pieces divided by "|" and named by their first letter. The label must be
// settled first, because the scalar position reads its letters. Pieces that are missing or do not
// parse are passed over, leaving what an earlier source gave.
void CDICOMServices::ParseImagePlane(odm::Image& image, const std::string& orientationKey, const std::string& positionKey)
{
    std::wstring label;
    bool fromPatientOrientation = false;

    // Patient Orientation letters.
    if (const auto piece = FindKeyPiece(orientationKey, 'O')) {
        const auto values = DatasetValues::SplitValues(*piece);
        // Values after the second are ignored, and so are further letters in a value. "L\P"
        // becomes "P Y L/P", with its letters at the same places as in a direction label.
        if (values.size() >= 2) {
            const wchar_t row = FirstLetter(values[0]);
            const wchar_t column = FirstLetter(values[1]);
            if (IsPatientLetter(row) && IsPatientLetter(column)) {
                label = std::wstring{L'P', L' ', L'Y', L' ', row, L'/', column};
                fromPatientOrientation = true;
            }
        }
    }

    // Direction vectors, "P" replacing "I".
    const auto imageDirections = ParseDirections(FindKeyPiece(orientationKey, 'I'));
    const auto patientDirections = ParseDirections(FindKeyPiece(orientationKey, 'P'));
    // The order gives "P" the last word. A pair without a label keeps the earlier one, and
    // fromPatientOrientation stays set even when vectors replace the letters.
    for (const auto* directions : {&imageDirections, &patientDirections}) {
        if (*directions) {
            if (auto directionLabel = DirectionLabel((*directions)->row, (*directions)->column))
                label = *directionLabel;
        }
    }

    // A scalar location lies along the axis the label's letters leave free; "S" overrides "L".
    std::optional<zolib::Point3> scalarPosition;
    // With "L/P" in the label both x and y are taken, so the value goes to z; with "L/F" it goes
    // to y, and with "A/F" to x. An empty label also gives x, though such a position is not used
    // at the end.
    for (const char letter : {'L', 'S'}) {
        const auto piece = FindKeyPiece(positionKey, letter);
        double value = 0;
        if (!piece || std::sscanf(piece->c_str(), "%lf", &value) != 1)
            continue;
        const auto has = [&](wchar_t a, wchar_t b) {
            return label.size() == 7 && (label[4] == a || label[4] == b || label[6] == a || label[6] == b);
        };
        zolib::Point3 position;
        if (!has(L'L', L'R'))
            position.x = value;
        else if (!has(L'A', L'P'))
            position.y = value;
        else
            position.z = value;
        scalarPosition = position;
    }

    const auto imagePosition = ParsePosition(FindKeyPiece(positionKey, 'I'));
    const auto patientPosition = ParsePosition(FindKeyPiece(positionKey, 'P'));
    // Chosen apart from the planes, so a position is stored even when no directions came with it.
    const auto dicomPosition = patientPosition ? patientPosition : imagePosition;

    // The plane, in the program's patient coordinates: from the "I" vectors, then replaced by the
    // one from the "P" vectors.
    const double horizontal = image.GetHorizontalSpacing();
    const double vertical = image.GetVerticalSpacing();
    const std::pair<const std::optional<zolib::Point3>*, const std::optional<ParsedDirections>*> planes[] = {
        {&imagePosition, &imageDirections}, {&patientPosition, &patientDirections}};
    // A position is paired with directions of its own letter and not mixed with the other's. An
    // incomplete second pair leaves the first plane in place.
    for (const auto& [position, directions] : planes) {
        if (!*position || !*directions)
            continue;
        // One conversion serves the point and both directions, which requires it to add no offset.
        const zolib::Point3 origin = DicomToProgramPatient(**position);
        const zolib::Point3 row = DicomToProgramPatient((*directions)->row);
        const zolib::Point3 column = DicomToProgramPatient((*directions)->column);
        auto geometry = std::make_unique<ImagePlaneGeometry>();
        // A refused geometry is dropped before anything is stored, so the plane and corners of an
        // earlier pair survive together.
        if (!geometry->SetFromPositionAndOrientation(image.GetColumns(), image.GetRows(), horizontal, vertical, origin,
                                                     row, column))
            continue;
        image.SetPlaneGeometry(std::move(geometry));
        // The corners let the image rebuild the same plane when it finishes its import.
        auto& corners = image.GetCornerDescription();
        // The directions need not have unit length, so the steps below divide by it. The corners
        // lie at pixel centres: 512 columns spaced 0.5 apart put rowEnd 511 * 0.5 = 255.5 from the
        // origin.
        const double rowLength = std::sqrt(row.x * row.x + row.y * row.y + row.z * row.z);
        const double columnLength = std::sqrt(column.x * column.x + column.y * column.y + column.z * column.z);
        const zolib::Point3 rowEnd = origin + row * ((image.GetColumns() - 1) * horizontal / rowLength);
        const zolib::Point3 columnEnd = origin + column * ((image.GetRows() - 1) * vertical / columnLength);
        const zolib::Point3 points[3] = {origin, rowEnd, columnEnd};
        for (int i = 0; i < 3; ++i) {
            corners.points[i][0] = points[i].x;
            corners.points[i][1] = points[i].y;
            corners.points[i][2] = points[i].z;
        }
        // With a single column or row two of the three points coincide and span no plane.
        corners.valid = image.GetColumns() > 1 && image.GetRows() > 1;
    }

    if (dicomPosition)
        image.SetImagePosition(DicomToProgramPatient(*dicomPosition));
    else if (fromPatientOrientation && scalarPosition)
        image.SetImagePosition(*scalarPosition); // a scalar location names no patient axis of its own

    // Kind 1 covers labels from patient letters and from directions along the axes, 2 covers
    // oblique directions, and 0 means no label.
    const std::int32_t kind = label.empty() ? 0 : label[0] == L'P' ? 1 : label[0] == L'N' ? 2 : 0;
    image.SetOrientationLabel(label, kind);
    if (label.size() == 7) {
        // Starts from the image's present orientation, which is left as it was when there is no
        // label.
        PatientOrientation orientation = image.GetPatientOrientation();
        orientation.Set(PatientOrientation::LetterToCode(label[4]), PatientOrientation::LetterToCode(label[6]));
        image.SetPatientOrientation(orientation);
    }
}
