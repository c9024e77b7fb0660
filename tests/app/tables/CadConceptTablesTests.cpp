/*
 * Checks four concept tables whose rows give a meaning for a code value and template number, and
 * which close with an end row of code "-1". Index walks a table as a consumer would and turns it
 * into a map, and the tests look up expected rows there. The list of tables with their expected
 * row counts drives the checks that apply to them all.
 */
#include "app/tables/CadConceptTables.h"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <utility>

namespace {

// What a consumer makes of a table: it walks the rows and stops after the end row.
std::map<std::pair<std::string, std::int32_t>, std::string> Index(std::span<const CadConceptEntry> table)
{
    // Keyed by code and template together, since one code may stand under several templates.
    std::map<std::pair<std::string, std::int32_t>, std::string> index;
    for (const CadConceptEntry& row : table) {
        // Stored before the end check, so the end row is indexed too. A repeated key overwrites
        // the earlier row and leaves the map smaller than the table.
        index[{std::string(row.codeValue), row.templateId}] = std::string(row.codeMeaning);
        if (row.codeValue == "-1")
            break;
    }
    return index;
}

struct Table {
    const char* name;
    std::span<const CadConceptEntry> rows;
    // Regular rows, without the end row: a count of 34 means a table of 35 rows.
    std::size_t count;
};

const Table kTables[] = {
    {"report", CadReportConcepts, 34},
    {"image library", CadImageLibraryConcepts, 13},
    {"analyses", CadAnalysesConcepts, 10},
    {"detections", CadDetectionsConcepts, 18},
};

TEST(CadConceptTables, EachEndRowReadsLikeARegularRow)
{
    for (const Table& table : kTables) {
        SCOPED_TRACE(table.name);
        // An ASSERT, because the loop below indexes rows up to this count.
        ASSERT_EQ(table.rows.size(), table.count + 1);
        const auto index = Index(table.rows);
        // Equal sizes show that no key repeats and that the walk did not stop at an early end row.
        EXPECT_EQ(index.size(), table.count + 1);
        const auto end = index.find({"-1", -1});
        ASSERT_NE(end, index.end());
        EXPECT_EQ(end->second, "UNDEFINED");
        for (std::size_t i = 0; i < table.count; ++i)
            EXPECT_NE(table.rows[i].codeValue, "-1");
    }
    // The first 13 rows leave out the end row, whose template number is -1.
    for (const CadConceptEntry& row : std::span(CadImageLibraryConcepts).first(13))
        EXPECT_EQ(row.templateId, 4020);
}

TEST(CadConceptTables, TemplateSixThousandFortyTwoStandsInBothSummaries)
{
    const auto analyses = Index(CadAnalysesConcepts);
    const auto detections = Index(CadDetectionsConcepts);
    const std::pair<const char*, const char*> rows[] = {
        {"111222", "Succeeded"}, {"111223", "Partially Succeeded"}, {"111224", "Failed"}, {"111225", "Not Attempted"}};
    for (const auto& [code, meaning] : rows) {
        SCOPED_TRACE(code);
        // A missing key makes at() throw, which fails the test.
        EXPECT_EQ(analyses.at({code, 6042}), meaning);
        EXPECT_EQ(detections.at({code, 6042}), meaning);
    }
}

TEST(CadConceptTables, PrivateConceptsStandWhereTheirReportsUseThem)
{
    const auto report = Index(CadReportConcepts);
    const auto detections = Index(CadDetectionsConcepts);
    struct Case {
        const char* code;
        std::int32_t templateId;
        const char* meaning;
    };
    const Case reportRows[] = {
        {"R2cn010", 9900, "Density"},
        {"R2cn011", 9901, "Degree of spiculation"},
        {"R2cn012", 9902, "Contrast"},
        {"R2cn014", 9903, "Volumetric Assessment Confidence"},
        {"R2cn015", 9904, "Volume of Fibroglandular Tissue"},
        {"R2cn016", 9905, "Percentage of Fibroglandular Tissue"},
    };
    for (const Case& item : reportRows) {
        SCOPED_TRACE(item.code);
        EXPECT_EQ(report.at({item.code, item.templateId}), item.meaning);
    }
    EXPECT_EQ(detections.at({"R2cn013", 9900}), "Estimated Sensitivity");
    for (const Table& table : kTables) {
        // The span views the table itself, so equal start addresses identify the one table that
        // may hold this code.
        if (table.rows.data() == CadDetectionsConcepts.data())
            continue;
        for (const CadConceptEntry& row : table.rows)
            EXPECT_NE(row.codeValue, "R2cn013") << table.name;
    }
    // The same concept under two templates in two tables.
    EXPECT_EQ(report.at({"111071", 4006}), "CAD Operating Point");
    EXPECT_EQ(detections.at({"111071", 4023}), "CAD Operating Point");
}

}
