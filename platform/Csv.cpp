/*
 * Writes and reads CSV text. CsvField quotes a field only when it must, and CsvRecord joins fields
 * into a CRLF-ended record. ParseCsv scans the text with a single index and keeps a running line
 * count, so each row and each error names the line where it starts.
 */
#include "platform/Csv.h"

namespace ruz {

std::string CsvField(std::string_view text, char separator) {
    // With ',' the text a,b becomes "a,b" and say "x" becomes "say ""x""", while text needing no
    // quotes is returned unchanged.
    if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

std::string CsvRecord(const std::vector<std::string>& fields, char separator) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            record += separator;
        record += CsvField(fields[i], separator);
    }
    return record + "\r\n";
}

Result<std::vector<CsvRow>> ParseCsv(std::string_view text, char separator) {
    std::vector<CsvRow> rows;
    std::size_t line = 1;
    std::size_t i = 0;
    // True at the end of the text or at LF or CRLF; a lone CR is kept as field text.
    const auto atLineEnd = [&] { return i == text.size() || text[i] == '\n' || text.substr(i, 2) == "\r\n"; };
    while (i < text.size()) {
        if (atLineEnd()) { // an empty line
            i += text[i] == '\r' ? 2 : 1;
            ++line;
            continue;
        }
        CsvRow row{line, {}};
        for (;;) {
            std::string field;
            if (i < text.size() && text[i] == '"') {
                const std::size_t opened = line;
                // Inside quotes, a doubled quote gives one quote, and a line break stays in the
                // field. The break also advances line, so later rows and errors point at the right
                // line.
                for (++i;; ++i) {
                    if (i == text.size())
                        return Error{"line " + std::to_string(opened) + ": a quoted field is not closed"};
                    if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                    } else if (text[i] == '"') {
                        ++i;
                        break;
                    } else {
                        line += text[i] == '\n';
                        field += text[i];
                    }
                }
                // The quoted field may only be followed by the separator, the line end or the end
                // of the text.
                if (!atLineEnd() && text[i] != separator)
                    return Error{"line " + std::to_string(line) + ": text after a closing quote"};
            } else {
                while (!atLineEnd() && text[i] != separator)
                    field += text[i++];
            }
            row.fields.push_back(std::move(field));
            if (atLineEnd())
                break;
            ++i; // the separator
        }
        rows.push_back(std::move(row));
        // After a last record with no line end, i equals the size and nothing is skipped.
        if (i < text.size()) {
            i += text[i] == '\r' ? 2 : 1;
            ++line;
        }
    }
    return rows;
}

} // namespace ruz
