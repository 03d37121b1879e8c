/*
 * Turns a CSV plan of devices into configurations. ReadPlan strips a UTF-8 byte order mark,
 * refuses text that is not UTF-8, picks the separator from the header line and maps the header's
 * names to columns. It reads each row through RowReader, which records every bad cell as a
 * PlanError and marks the row failed, and it drops rows that repeat an earlier name or address.
 * CheckPlan adds file checks and, for configurations that already have settings, the changes the
 * plan would make. WritePlannedConfiguration then backs up, writes and compiles one configuration.
 */
#include "update/BatchPlan.h"

#include "app/ConfigurationName.h"
#include "app/ProgramPaths.h"
#include "comm/CommValidation.h"
#include "image/BankFile.h"
#include "lang/Utf8.h"
#include "platform/Csv.h"
#include "platform/FileSystem.h"
#include "platform/IntegerText.h"
#include "update/UComon.h"
#include "update/UpdateJob.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <span>

namespace ruz {
namespace {

// These are positions in PlanColumnNames, in the same order. PlanColumnNames[Ip] is the ip
// column's name, and Header::at is indexed by these values.
enum Column : std::size_t {
    Name,
    Address,
    Ip,
    Mask,
    Gateway,
    Rs232Baud,
    Rs232Parity,
    Rs422Baud,
    Rs422Parity,
    Choice,
    ReadBack,
};
constexpr std::size_t ColumnCount = PlanColumnNames.size();

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Removes only spaces and tabs at both ends; other whitespace stays.
std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// Each byte goes through unsigned char, so bytes above 127 reach tolower as non-negative values.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Spreadsheets save with a semicolon where the comma is the decimal mark: the header line tells.
char Separator(std::string_view text) {
    // Only the first line is counted, and quotes toggle a quoted stretch whose separators and
    // newlines are ignored. A tie, including none of either, picks the comma: "name;ip;mask" gives
    // ';' and "name,ip" gives ','.
    std::size_t commas = 0, semicolons = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '\n')
            break;
        else if (!quoted)
            commas += c == ',', semicolons += c == ';';
    }
    return semicolons > commas ? ';' : ',';
}

// Joins the texts with commas and puts `last` before the final one. {"a", "b", "c"} gives "a, b or
// c", two texts give "a or b", one text gives itself and none gives an empty string.
std::string Listing(std::span<const std::string_view> texts, std::string_view last = "or") {
    std::string listing;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            listing += i + 1 == texts.size() ? " " + std::string(last) + " " : ", ";
        listing += texts[i];
    }
    return listing;
}

// Case-insensitive: both sides are lowered before comparing, and the index of the first match is
// returned.
std::optional<std::size_t> Find(std::span<const std::string_view> texts, std::string_view text) {
    const auto found = std::ranges::find(texts, Lower(std::string(text)),
                                         [](std::string_view t) { return Lower(std::string(t)); });
    if (found == texts.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - texts.begin());
}

// Position 0 is "yes", which is how readBack is decided.
constexpr std::array<std::string_view, 2> YesNo{"yes", "no"};

// The header's columns, whatever their case: where each one is, or the errors of line 1.
struct Header {
    // The field index of each column in the header row, indexed by Column.
    std::array<std::optional<std::size_t>, ColumnCount> at;
    bool complete = true;
};

// An unknown or unnamed field is an error unless it is an empty last field, as a trailing
// separator leaves. A repeated name keeps its first position. Every column still missing after the
// scan is reported under its own name and makes the header incomplete.
Header ReadHeader(const CsvRow& row, std::vector<PlanError>& errors) {
    Header header;
    for (std::size_t field = 0; field < row.fields.size(); ++field) {
        const std::string name = Trimmed(row.fields[field]);
        const std::optional<std::size_t> column = Find(PlanColumnNames, name);
        if (!column) {
            if (!name.empty() || field + 1 < row.fields.size())
                errors.push_back({row.line,
                                  name,
                                  {},
                                  "unknown column; the columns are " + Listing(PlanColumnNames, "and")});
            continue;
        }
        if (header.at[*column]) {
            errors.push_back({row.line, name, {}, "the column is named twice"});
            continue;
        }
        header.at[*column] = field;
    }
    for (std::size_t column = 0; column < ColumnCount; ++column) {
        if (!header.at[column]) {
            errors.push_back({row.line, std::string(PlanColumnNames[column]), {}, "missing column"});
            header.complete = false;
        }
    }
    return header;
}

// Reads one row's cells, each error named by its line and column.
class RowReader {
public:
    // Keeps references to the row, the header and the error list, so it must not outlive them.
    RowReader(const CsvRow& row, const Header& header, std::vector<PlanError>& errors)
        : row_(row), header_(header), errors_(errors) {}

    // The cell's text without blanks around it; nothing when missing, which is then an error.
    std::optional<std::string> text(Column column) {
        std::string value = cell(column);
        if (value.empty()) {
            fail(column, value, "missing value");
            return std::nullopt;
        }
        return value;
    }

    // Needs a complete header, because it dereferences the column's position unchecked. A row
    // shorter than the header gives an empty cell.
    std::string cell(Column column) const {
        const std::size_t at = *header_.at[column];
        return at < row_.fields.size() ? Trimmed(row_.fields[at]) : std::string();
    }

    // Each failure adds one error and marks the whole row failed. Reading goes on, so one row can
    // report several cells.
    void fail(Column column, const std::string& value, std::string problem) {
        errors_.push_back({row_.line, std::string(PlanColumnNames[column]), value, std::move(problem)});
        failed_ = true;
    }
    bool failed() const { return failed_; }

    // An empty or unreadable cell gives nothing, and its error is recorded.
    std::optional<Ipv4Bytes> address(Column column) {
        const std::optional<std::string> value = text(column);
        if (!value)
            return std::nullopt;
        const Result<Ipv4Bytes> bytes = ReadIpAddress(*value);
        if (!bytes) {
            fail(column, *value, bytes.error());
            return std::nullopt;
        }
        return bytes.value();
    }

    // A position in a list of words, whatever their case.
    std::optional<std::size_t> choice(Column column, std::span<const std::string_view> texts) {
        const std::optional<std::string> value = text(column);
        if (!value)
            return std::nullopt;
        const std::optional<std::size_t> found = Find(texts, *value);
        if (!found)
            fail(column, *value, "must be " + Listing(texts));
        return found;
    }

    // A rate is found as text in BaudListTexts, so the result is its position in the dialog's
    // list, not the rate itself. A value that reads as an integer but is not listed gets a
    // different message from one that is not a number.
    std::optional<std::size_t> rate(Column column) {
        const std::optional<std::string> value = text(column);
        if (!value)
            return std::nullopt;
        const std::optional<std::size_t> found = Find(BaudListTexts, *value);
        if (!found)
            fail(column, *value,
                 std::string(ParseIntegerText(*value) ? "not a rate of the dialog's list" : "not a number") +
                     ": the rates in bit/s are " + Listing(BaudListTexts));
        return found;
    }

private:
    const CsvRow& row_;
    const Header& header_;
    std::vector<PlanError>& errors_;
    bool failed_ = false;
};

// Mask and gateway problems are reported against their own columns; every other kind goes to ip.
Column ProblemColumn(NetworkProblem::Kind kind) {
    using Kind = NetworkProblem::Kind;
    switch (kind) {
    case Kind::MaskNotContiguous:
        return Mask;
    case Kind::GatewayOutsideSubnet:
    case Kind::GatewayIsAddress:
    case Kind::GatewayNotAHost:
        return Gateway;
    default:
        return Ip;
    }
}

// What the row says; errors go to `errors`. Cross-row checks use the name and ip even of a row
// with other errors.
struct ReadRow {
    // Set only when no cell of the row failed.
    std::optional<PlanRow> row;
    std::optional<std::string> name;
    std::optional<Ipv4Bytes> ip;
};

// Every cell is read even after an earlier one failed, so each row lists all of its errors.
ReadRow ReadPlanRow(const CsvRow& csv, const Header& header, std::vector<PlanError>& errors) {
    RowReader cells(csv, header, errors);
    ReadRow read;
    PlanRow row;
    row.line = csv.line;
    if (const std::optional<std::string> name = cells.text(Name)) {
        if (IsConfigurationName(*name))
            read.name = row.name = *name;
        else
            cells.fail(Name, *name,
                       "a configuration cannot have this name (\"/\", \"\\\", \".\" and \"..\" are refused)");
    }
    if (const std::optional<Ipv4Bytes> address = cells.address(Address))
        row.address = DottedAddress(*address);
    const std::optional<Ipv4Bytes> ip = cells.address(Ip);
    const std::optional<Ipv4Bytes> mask = cells.address(Mask);
    std::optional<Ipv4Bytes> gateway;
    // An empty gateway cell means no gateway, not a missing value. Only a filled cell is read and
    // checked.
    const bool gatewayOn = !cells.cell(Gateway).empty();
    if (gatewayOn)
        gateway = cells.address(Gateway);
    // Network checks run only when every address they need was read, so a bad ip does not also
    // bring network errors.
    if (ip && mask && (gateway || !gatewayOn)) {
        row.network = {*ip, *mask, gateway};
        for (const NetworkProblem& problem : FindNetworkProblems(row.network)) {
            const Column column = ProblemColumn(problem.kind);
            cells.fail(column, cells.cell(column), NetworkProblemText(problem));
        }
    }
    // The ip is passed on even when the row fails, for the duplicate check across rows.
    read.ip = ip;
    // A missing or unknown choice becomes code 0, but the row has then failed and is not kept.
    const auto code = [](std::optional<std::size_t> position) {
        return static_cast<std::int32_t>(position.value_or(0));
    };
    row.RS232_Baud = code(cells.rate(Rs232Baud));
    row.RS232_Parity = code(cells.choice(Rs232Parity, ParityListTexts));
    row.RS422_Baud = code(cells.rate(Rs422Baud));
    row.RS422_Parity = code(cells.choice(Rs422Parity, ParityListTexts));
    row.updateOption = code(cells.choice(Choice, UpdateOptionNames));
    // An empty or unknown value compares unequal to 0, so readBack is true only for "yes", in any
    // case.
    row.readBack = cells.choice(ReadBack, YesNo) == 0;
    if (!cells.failed())
        read.row = std::move(row);
    return read;
}

// Cells holding only spaces or tabs count as empty, and a row with no fields is empty too.
bool AllEmpty(const CsvRow& row) {
    return std::ranges::all_of(row.fields, [](const std::string& field) { return Trimmed(field).empty(); });
}

// The byte texts of a row of the dialog, keeping a text whose value stays.
void SetBytes(CommSettings& settings, std::size_t firstElement, const Ipv4Bytes& bytes) {
    // firstElement is 0, 4 or 8 for address, mask and gateway, as PlannedSettings passes it. Each
    // byte's text is rewritten only when its value differs.
    for (std::size_t i = 0; i < 4; ++i) {
        std::string& text = settings.*ByteTextElements[firstElement + i].member;
        if (ByteTextValue(text) != bytes[i])
            text = std::to_string(bytes[i]);
    }
}

// Joins the four byte texts as they are stored, so a kept spelling shows unchanged.
std::string DottedTexts(const CommSettings& settings, std::size_t firstElement) {
    std::string dotted;
    for (std::size_t i = 0; i < 4; ++i)
        dotted += (i == 0 ? "" : ".") + settings.*ByteTextElements[firstElement + i].member;
    return dotted;
}

// A code outside its list reads "no selection" instead of indexing past the list.
std::string CodeText(const CodeElement& element, const CommSettings& settings) {
    const std::int32_t code = settings.*element.member;
    if (code < 0 || static_cast<std::size_t>(code) >= element.list.size())
        return "no selection";
    return std::string(element.list[static_cast<std::size_t>(code)]);
}

} // namespace

std::string PlanErrorText(const PlanError& error) {
    std::string text;
    if (error.line > 0)
        text = "line " + std::to_string(error.line);
    if (!error.column.empty())
        text += ", column " + error.column;
    if (!error.value.empty())
        text += ", \"" + error.value + "\"";
    return text.empty() ? error.problem : text + ": " + error.problem;
}

Plan ReadPlan(std::string_view text) {
    Plan plan;
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    // The error's line counts the newlines before the first bad byte, so a bad byte on the third
    // line gives 1 + 2 = 3.
    if (const std::size_t bad = FindInvalidUtf8(text); bad != std::string_view::npos) {
        const std::size_t line =
            1 + static_cast<std::size_t>(
                    std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bad), '\n'));
        plan.errors.push_back({line, {}, {}, "not UTF-8 text; save the plan as CSV in UTF-8"});
        return plan;
    }
    const Result<std::vector<CsvRow>> parsed = ParseCsv(text, Separator(text));
    if (!parsed) {
        plan.errors.push_back({0, {}, {}, parsed.error()});
        return plan;
    }
    const std::vector<CsvRow>& rows = parsed.value();
    if (rows.empty() || rows.front().line != 1) {
        plan.errors.push_back(
            {1, {}, {}, "the first line must name the columns: " + Listing(PlanColumnNames, "and")});
        return plan;
    }
    const Header header = ReadHeader(rows.front(), plan.errors);
    // Without every column no row can be read, so the header's errors are all that is returned.
    if (!header.complete)
        return plan;
    // The first line of each name and of each address, for reporting repeats. Names compare
    // exactly; addresses compare as numbers.
    std::map<std::string, std::size_t> lineOfName;
    std::map<std::uint32_t, std::size_t> lineOfIp;
    // Counts every non-empty row, valid or not, so a plan whose rows all fail is not reported as
    // empty.
    std::size_t devices = 0;
    for (const CsvRow& csv : std::span(rows).subspan(1)) {
        if (AllEmpty(csv))
            continue; // a spreadsheet's empty row
        ++devices;
        // Fields beyond the header's count are accepted as long as they are empty, as trailing
        // separators leave them.
        if (csv.fields.size() > ColumnCount &&
            !std::all_of(csv.fields.begin() + ColumnCount, csv.fields.end(),
                         [](const std::string& f) { return Trimmed(f).empty(); }))
            plan.errors.push_back({csv.line,
                                   {},
                                   {},
                                   std::to_string(csv.fields.size()) + " values where the header names " +
                                       std::to_string(ColumnCount) + " columns"});
        ReadRow read = ReadPlanRow(csv, header, plan.errors);
        if (read.name) {
            // The first row with a name keeps it. A later row with the same name is reported,
            // pointing to the earlier line, and dropped.
            const auto [earlier, first] = lineOfName.emplace(*read.name, csv.line);
            if (!first) {
                plan.errors.push_back({csv.line, "name", *read.name,
                                       "line " + std::to_string(earlier->second) +
                                           " has the same name; a configuration can be in the plan once"});
                read.row.reset();
            }
        }
        if (read.ip) {
            // Addresses repeat the same rule, keyed by the address's number.
            const auto [earlier, first] = lineOfIp.emplace(Ipv4Number(*read.ip), csv.line);
            if (!first) {
                const std::string ip = DottedAddress(*read.ip);
                plan.errors.push_back({csv.line, "ip", ip,
                                       "line " + std::to_string(earlier->second) +
                                           " gives the same address: two devices would share " + ip});
                read.row.reset();
            }
        }
        if (read.row)
            plan.rows.push_back(std::move(*read.row));
    }
    if (devices == 0)
        plan.errors.push_back({1, {}, {}, "the plan has no rows below its header"});
    return plan;
}

// Starts from the current settings, so everything the plan does not name is kept. Without a
// gateway only the switch is turned off, and the gateway's texts stay as they were.
CommSettings PlannedSettings(const PlanRow& row, const CommSettings& current) {
    CommSettings settings = current;
    settings.RS232_Baud = row.RS232_Baud;
    settings.RS232_Parity = row.RS232_Parity;
    settings.RS422_Baud = row.RS422_Baud;
    settings.RS422_Parity = row.RS422_Parity;
    SetBytes(settings, 0, row.network.address);
    SetBytes(settings, 4, row.network.mask);
    settings.Ethernet_En_GAT = row.network.gateway.has_value();
    if (row.network.gateway)
        SetBytes(settings, 8, *row.network.gateway);
    return settings;
}

std::vector<SettingChange> SettingChanges(const CommSettings& before, const CommSettings& after) {
    std::vector<SettingChange> changes;
    // A change is recorded only where the text shown before and after differs.
    const auto compare = [&](std::string_view column, std::string was, std::string becomes) {
        if (was != becomes)
            changes.push_back({std::string(column), std::move(was), std::move(becomes)});
    };
    // A switched-off gateway reads as "off", so its hidden byte texts never show as a change.
    const auto gateway = [](const CommSettings& settings) {
        return settings.Ethernet_En_GAT ? DottedTexts(settings, 8) : std::string("off");
    };
    compare(PlanColumnNames[Ip], DottedTexts(before, 0), DottedTexts(after, 0));
    compare(PlanColumnNames[Mask], DottedTexts(before, 4), DottedTexts(after, 4));
    compare(PlanColumnNames[Gateway], gateway(before), gateway(after));
    // CodeElements is paired with these columns by position, so both must list the four codes in
    // the same order.
    constexpr std::array<Column, 4> CodeColumns{Rs232Baud, Rs232Parity, Rs422Baud, Rs422Parity};
    for (std::size_t i = 0; i < CodeElements.size(); ++i)
        compare(PlanColumnNames[CodeColumns[i]], CodeText(CodeElements[i], before),
                CodeText(CodeElements[i], after));
    return changes;
}

PlanCheck CheckPlan(const FileSystem& fs, const std::string& planPath, const std::string& projectsDir) {
    PlanCheck check;
    const Result<std::string> text = fs.readFile(planPath, PlanReadLimit);
    if (!text) {
        check.plan.errors.push_back({0, {}, {}, text.error()});
        return check;
    }
    check.plan = ReadPlan(text.value());
    std::vector<PlanError>& errors = check.plan.errors;
    const std::vector<PlanRow>& rows = check.plan.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string folder = JoinPath(projectsDir, rows[i].name);
        const std::string file = JoinPath(folder, "ParGen.xml");
        if (fs.exists(folder) && !fs.isDirectory(folder)) {
            errors.push_back({rows[i].line, "name", rows[i].name, "\"" + folder + "\" is not a folder"});
            continue;
        }
        if (!fs.exists(file))
            continue;
        const Result<CommSettings> current = LoadCommSettings(fs, file);
        if (!current) {
            errors.push_back({rows[i].line, "name", rows[i].name, current.error()});
            continue;
        }
        check.existing.push_back(
            {i, SettingChanges(current.value(), PlannedSettings(rows[i], current.value()))});
    }
    // The sort is stable and by line, so line-0 errors come first and the errors of one line keep
    // the order they were found in.
    std::ranges::stable_sort(errors, {}, &PlanError::line);
    return check;
}

std::string PreviousSettingsPath(const std::string& confFile) {
    return confFile + ".bak";
}

// Runs its steps in order and stops at the first failure: make the folders, load the current
// settings, copy an existing settings file to its .bak, save the planned settings, then compile
// bank.bin. Each run replaces the .bak, so it holds the settings from just before this write.
Result<void> WritePlannedConfiguration(FileSystem& fs, const ProgramPaths& paths, const PlanRow& row) {
    // PROJECTS too, in a program folder that has none yet.
    if (Result<void> made = fs.createDirectories(JoinPath(paths.Active_Conf_Dir, "bin")); !made)
        return made;
    const Result<CommSettings> current = LoadCommSettings(fs, paths.Conf_File);
    if (!current)
        return Error{current.error()};
    if (fs.exists(paths.Conf_File)) {
        const Result<std::string> previous = fs.readFile(paths.Conf_File);
        if (!previous)
            return Error{previous.error()};
        if (Result<void> kept = fs.replaceFile(PreviousSettingsPath(paths.Conf_File), previous.value());
            !kept)
            return kept;
    }
    if (Result<void> saved = SaveCommSettings(fs, paths.Conf_File, PlannedSettings(row, current.value()));
        !saved)
        return saved;
    return BankImage().compileBankFile(fs, paths.Active_Conf_Dir);
}

} // namespace ruz
