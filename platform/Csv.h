#pragma once

#include "platform/Result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ruz {

// Comma-separated values by RFC 4180: a field holding the separator, a double quote, a carriage
// return or a line feed is written in double quotes, each quote inside doubled.
std::string CsvField(std::string_view text, char separator = ',');
// The fields joined by the separator and ended by CRLF.
std::string CsvRecord(const std::vector<std::string>& fields, char separator = ',');

struct CsvRow {
    std::size_t line = 0; // where the record starts, counted from 1
    std::vector<std::string> fields;
};

// The records of a CSV text; lines ending in CRLF or LF alike, empty lines skipped. Fails, naming the
// line, on a quote left open or text after a closing quote.
Result<std::vector<CsvRow>> ParseCsv(std::string_view text, char separator = ',');

} // namespace ruz
