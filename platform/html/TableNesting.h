#pragma once
// The layout engine lays each table out several times for every pass over the table around it,
// so its time grows by a factor with every level of tables inside tables: a fragment of under a
// kilobyte with fifteen levels took seconds. Tables nested deeper than a report needs (six
// levels) are read as plain blocks, their text kept, before the markup reaches the parser.
#include <string>
#include <string_view>

namespace platform::html {

inline constexpr int kMaxTableNesting = 6;

// `markup` with every <table> that would open inside kMaxTableNesting open tables (and its
// closing tag) renamed to <div>. Comments are passed over.
std::string FlattenDeepTables(std::string_view markup);
}
