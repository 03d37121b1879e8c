/*
 * Tests the reading of commissioning plans from CSV text into rows and errors, how each error
 * reads, the checking of a plan against the configuration folders already on disk, and the
 * settings a plan row yields. ReadPlan turns the text into rows plus errors; PlanErrorText words
 * one error with its line, column and value; CheckPlan also loads each named configuration and
 * lists what a row would change; PlannedSettings applies one row to current settings. Rows with an
 * error are dropped while good rows are kept, so a test can check both.
 */
#include "update/BatchPlan.h"

#include "platform/FileSystem.h"
#include "update/UComon.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruz {

// Lets gtest print a change as "column: before -> after" when a comparison of change lists fails.
void PrintTo(const SettingChange& change, std::ostream* out) {
    *out << change.column << ": " << change.before << " -> " << change.after;
}

namespace {

// Comma-separated header with every column in the expected order and CRLF line ends.
const std::string Header =
    "name,address,ip,mask,gateway,rs232_baud,rs232_parity,rs422_baud,rs422_parity,choice,read_back\r\n";

// Turns each error into the full text the user sees, so a failed comparison shows the whole
// wording.
std::vector<std::string> ErrorTexts(const Plan& plan) {
    std::vector<std::string> texts;
    for (const PlanError& error : plan.errors)
        texts.push_back(PlanErrorText(error));
    return texts;
}

// One way of writing the same plan; `what` is only the label printed for the case.
struct Spelling {
    const char* what;
    std::string text;
};

void PrintTo(const Spelling& spelling, std::ostream* out) {
    *out << spelling.what;
}

class PlanSpellings : public ::testing::TestWithParam<Spelling> {};

// The same row however a spreadsheet saved it.
TEST_P(PlanSpellings, giveTheSameRow) {
    const Plan plan = ReadPlan(GetParam().text);
    ASSERT_EQ(ErrorTexts(plan), std::vector<std::string>{});
    ASSERT_EQ(plan.rows.size(), 1u);
    const PlanRow& row = plan.rows[0];
    EXPECT_EQ(row.line, 2u);
    // The quoted name keeps its semicolon, comma and the doubled quotes read back as single ones.
    EXPECT_EQ(row.name, "Cabinet 4; \"left\", top");
    EXPECT_EQ(row.address, "127.0.0.5");
    EXPECT_EQ(DottedAddress(row.network.address), "192.168.10.20");
    EXPECT_EQ(DottedAddress(row.network.mask), "255.255.255.0");
    ASSERT_TRUE(row.network.gateway);
    EXPECT_EQ(DottedAddress(*row.network.gateway), "192.168.10.1");
    EXPECT_EQ(row.RS232_Baud, 7);   // 115200
    EXPECT_EQ(row.RS232_Parity, 2); // EVEN
    EXPECT_EQ(row.RS422_Baud, 0);   // 1200
    EXPECT_EQ(row.RS422_Parity, 1); // ODD
    // The choice "configuration" is stored as 2.
    EXPECT_EQ(row.updateOption, 2);
    EXPECT_TRUE(row.readBack);
}

// The second spelling adds a byte-order mark, blanks around the address, LF line ends, values in
// mixed case, an empty line and a row of empty cells, neither of which counts as a row, since
// exactly one row is expected with no errors. The third reverses the columns and capitalises some
// header names.
INSTANTIATE_TEST_SUITE_P(
    CommaSemicolonQuotesByteOrderMarkColumnOrder, PlanSpellings,
    ::testing::Values(
        Spelling{"commas", Header + "\"Cabinet 4; \"\"left\"\", top\",127.0.0.5,192.168.10.20,255.255.255.0,"
                                    "192.168.10.1,115200,EVEN,1200,ODD,configuration,yes\r\n"},
        Spelling{
            "semicolons, a byte-order mark, blanks and LF",
            "\xEF\xBB\xBFname;address;ip;mask;gateway;rs232_baud;rs232_parity;rs422_baud;rs422_parity;choice;"
            "read_back\n\"Cabinet 4; \"\"left\"\", top\"; 127.0.0.5 "
            ";192.168.010.20;255.255.255.0;192.168.10.1;"
            "115200;even;1200;Odd;Configuration;Yes\n\n;;;;;;;;;;\n"},
        Spelling{"columns in another order, names in capitals",
                 "Read_Back,CHOICE,rs422_parity,rs422_baud,rs232_parity,rs232_baud,gateway,mask,ip,address,"
                 "name\r\n"
                 "yes,configuration,ODD,1200,EVEN,115200,192.168.10.1,255.255.255.0,192.168.10.20,127.0.0.5,"
                 "\"Cabinet 4; \"\"left\"\", top\"\r\n"}));

// The column to spoil, the value put in it and the one error text expected.
struct CellCase {
    std::string column;
    std::string value;
    std::string error;
};

void PrintTo(const CellCase& c, std::ostream* out) {
    *out << c.column << "=" << c.value;
}

class PlanCells : public ::testing::TestWithParam<CellCase> {};

// Row 3 is good but for one cell; the error names its line, column and value.
TEST_P(PlanCells, aBadCellIsNamedByLineColumnAndValue) {
    const CellCase& c = GetParam();
    // A row that is good in every cell before one is replaced; its empty gateway is not used,
    // since it has one.
    std::vector<std::string> cells{"B",    "127.0.0.2", "192.168.0.11", "255.255.255.0", "192.168.0.1",
                                   "9600", "NONE",      "9600",         "NONE",          "firmware",
                                   "no"};
    const std::vector<std::string> columns{"name",         "address",    "ip",           "mask",
                                           "gateway",      "rs232_baud", "rs232_parity", "rs422_baud",
                                           "rs422_parity", "choice",     "read_back"};
    // Position of the named column in the row, used to replace that cell; every case names a
    // column from this list.
    const auto at = std::find(columns.begin(), columns.end(), c.column) - columns.begin();
    cells[static_cast<std::size_t>(at)] = c.value;
    std::string row = cells[0];
    for (std::size_t i = 1; i < cells.size(); ++i)
        row += "," + cells[i];
    const Plan plan =
        ReadPlan(Header + "A,127.0.0.1,192.168.0.10,255.255.255.0,,9600,NONE,9600,NONE,firmware,no\r\n" +
                 row + "\r\n");
    EXPECT_EQ(ErrorTexts(plan), std::vector<std::string>{c.error});
    ASSERT_EQ(plan.rows.size(), 1u) << "the good row is kept, the bad one is not";
    EXPECT_EQ(plan.rows[0].name, "A");
}

INSTANTIATE_TEST_SUITE_P(
    EachColumn, PlanCells,
    ::testing::Values(
        CellCase{"name", "", "line 3, column name: missing value"},
        CellCase{"name", "..",
                 "line 3, column name, \"..\": a configuration cannot have this name (\"/\", \"\\\", "
                 "\".\" and \"..\" are refused)"},
        CellCase{"name", "a/b",
                 "line 3, column name, \"a/b\": a configuration cannot have this name (\"/\", \"\\\", "
                 "\".\" and \"..\" are refused)"},
        CellCase{"address", "127.0.0",
                 "line 3, column address, \"127.0.0\": \"127.0.0\" is not an IPv4 address: four "
                 "numbers from 0 to 255 separated by dots are needed."},
        CellCase{"ip", "192.168.0.256",
                 "line 3, column ip, \"192.168.0.256\": \"192.168.0.256\" is not an IPv4 "
                 "address: four numbers from 0 to 255 separated by dots are needed."},
        CellCase{"ip", "192.168.0.255",
                 "line 3, column ip, \"192.168.0.255\": The address 192.168.0.255 is the "
                 "broadcast address of the subnet 192.168.0.0/24."},
        CellCase{"mask", "", "line 3, column mask: missing value"},
        CellCase{"mask", "255.0.255.0",
                 "line 3, column mask, \"255.0.255.0\": The subnet mask 255.0.255.0 is not "
                 "valid: its ones are not contiguous."},
        CellCase{"gateway", "192.168.1.1",
                 "line 3, column gateway, \"192.168.1.1\": The gateway 192.168.1.1 is not "
                 "in the subnet 192.168.0.0/24."},
        CellCase{"rs232_baud", "9600.0",
                 "line 3, column rs232_baud, \"9600.0\": not a number: the rates in bit/s are "
                 "1200, 2400, 4800, 9600, 19200, 38400, 57600 or 115200"},
        CellCase{"rs422_baud", "14400",
                 "line 3, column rs422_baud, \"14400\": not a rate of the dialog's list: the "
                 "rates in bit/s are 1200, 2400, 4800, 9600, 19200, 38400, 57600 or 115200"},
        CellCase{"rs422_parity", "MARK", "line 3, column rs422_parity, \"MARK\": must be NONE, ODD or EVEN"},
        CellCase{"choice", "2",
                 "line 3, column choice, \"2\": must be firmware+configuration, firmware or "
                 "configuration"},
        CellCase{"read_back", "1", "line 3, column read_back, \"1\": must be yes or no"}));

TEST(Plan, headerAndShapeErrorsAreNamed) {
    // "readback" is an unknown column, "name" comes twice, and so read_back is missing; the errors
    // come in that order, unknown and duplicate first, then missing ones.
    EXPECT_EQ(
        ErrorTexts(ReadPlan("name,address,ip,mask,gateway,rs232_baud,rs232_parity,rs422_baud,rs422_parity,"
                            "choice,readback,name\r\n")),
        (std::vector<std::string>{
            "line 1, column readback: unknown column; the columns are name, address, ip, mask, gateway, "
            "rs232_baud, rs232_parity, rs422_baud, rs422_parity, choice and read_back",
            "line 1, column name: the column is named twice", "line 1, column read_back: missing column"}));
    // A header alone is an error, not an empty plan.
    EXPECT_EQ(ErrorTexts(ReadPlan(Header)),
              std::vector<std::string>{"line 1: the plan has no rows below its header"});
    // More values than header columns is a line error without a column.
    EXPECT_EQ(ErrorTexts(ReadPlan(
                  Header + "A,127.0.0.1,10.0.0.1,255.0.0.0,,9600,NONE,9600,NONE,firmware,no,extra\r\n")),
              std::vector<std::string>{"line 2: 12 values where the header names 11 columns"});
    // A short row gets one missing-value error for each absent column, in column order.
    EXPECT_EQ(ErrorTexts(ReadPlan(Header + "A,127.0.0.1,10.0.0.1,255.0.0.0\r\n")),
              (std::vector<std::string>{
                  "line 2, column rs232_baud: missing value", "line 2, column rs232_parity: missing value",
                  "line 2, column rs422_baud: missing value", "line 2, column rs422_parity: missing value",
                  "line 2, column choice: missing value", "line 2, column read_back: missing value"}));
    EXPECT_EQ(ErrorTexts(ReadPlan(Header + "\"A,127.0.0.1\r\n")),
              std::vector<std::string>{"line 2: a quoted field is not closed"});
    // A byte that is not valid UTF-8 makes the whole line an error.
    EXPECT_EQ(ErrorTexts(ReadPlan(Header + "Schr\xE4nk,127.0.0.1\r\n")),
              std::vector<std::string>{"line 2: not UTF-8 text; save the plan as CSV in UTF-8"});
}

// Two devices given one address would fight over it; a name twice would be written twice.
TEST(Plan, aNameOrNewAddressGivenTwiceNamesBothLines) {
    const Plan plan =
        ReadPlan(Header + "A,127.0.0.1,192.168.0.10,255.255.255.0,,9600,NONE,9600,NONE,firmware,no\r\n"
                          "B,127.0.0.2,192.168.0.11,255.255.255.0,,9600,NONE,9600,NONE,firmware,no\r\n"
                          "C,127.0.0.3,192.168.0.010,255.255.0.0,,9600,NONE,9600,NONE,firmware,no\r\n"
                          "B,127.0.0.4,192.168.0.12,255.255.255.0,,9600,NONE,9600,NONE,firmware,no\r\n");
    EXPECT_EQ(
        ErrorTexts(plan),
        (std::vector<std::string>{"line 4, column ip, \"192.168.0.10\": line 2 gives the same address: two "
                                  "devices would share 192.168.0.10",
                                  "line 5, column name, \"B\": line 3 has the same name; a configuration can "
                                  "be in the plan once"}));
    // Of four rows the two with errors are dropped, leaving A and the first B.
    EXPECT_EQ(plan.rows.size(), 2u);
}

std::string Row(const std::string& name, const std::string& ip, const std::string& gateway,
                const std::string& baud) {
    return name + ",127.0.0.1," + ip + ",255.255.255.0," + gateway + "," + baud +
           ",NONE,9600,NONE,firmware,no\r\n";
}

TEST(Plan, rowsThatChangeAnExistingConfigurationListEachChangedValue) {
    test::TempDir program;
    CommSettings saved;
    saved.Ethernet_IP1 = "192";
    saved.Ethernet_IP2 = "168";
    saved.Ethernet_IP3 = "000";
    saved.Ethernet_IP4 = "10";
    saved.RS232_Baud = saved.RS422_Baud = 3;
    saved.Ethernet_En_GAT = true;
    PosixFileSystem fs;
    ASSERT_TRUE(fs.createDirectories(program.file("PROJECTS/Kept")));
    ASSERT_TRUE(SaveCommSettings(fs, program.file("PROJECTS/Kept/ParGen.xml"), saved));
    ASSERT_TRUE(fs.createDirectories(program.file("PROJECTS/Changed")));
    ASSERT_TRUE(SaveCommSettings(fs, program.file("PROJECTS/Changed/ParGen.xml"), saved));
    ASSERT_TRUE(fs.createDirectories(program.file("PROJECTS/Broken")));
    program.write("PROJECTS/Broken/ParGen.xml", "<Par_Gen>");
    program.write("PROJECTS/File", "");
    // Kept matches its saved settings; Changed differs in IP, gateway and RS-232 rate; New has no
    // folder, so it is not listed as existing.
    const std::string plan = program.write(
        "plan.csv", Header + Row("Kept", "192.168.0.10", "192.168.0.1", "9600") +
                        Row("Changed", "192.168.0.20", "", "115200") +
                        Row("New", "192.168.0.30", "", "9600") + Row("Broken", "192.168.0.40", "", "9600") +
                        Row("File", "192.168.0.50", "", "9600"));

    const PlanCheck check = CheckPlan(fs, plan, program.file("PROJECTS"));

    ASSERT_EQ(check.plan.errors.size(), 2u);
    EXPECT_EQ(check.plan.errors[0].line, 5u);
    EXPECT_NE(check.plan.errors[0].problem.find("ParGen.xml"), std::string::npos)
        << check.plan.errors[0].problem;
    EXPECT_EQ(PlanErrorText(check.plan.errors[1]),
              "line 6, column name, \"File\": \"" + program.file("PROJECTS/File") + "\" is not a folder");
    ASSERT_EQ(check.existing.size(), 2u);
    // `row` is the index in the plan's rows, counted from 0, not the file line.
    EXPECT_EQ(check.existing[0].row, 0u);
    EXPECT_EQ(check.existing[0].changes, std::vector<SettingChange>{}) << "192.168.000.10 is kept as written";
    EXPECT_EQ(check.existing[1].row, 1u);
    // The new IP keeps the saved spelling "000" for the third number, whose value is unchanged; an
    // empty gateway shows as "off".
    EXPECT_EQ(check.existing[1].changes,
              (std::vector<SettingChange>{{"ip", "192.168.000.10", "192.168.000.20"},
                                          {"gateway", "192.168.0.1", "off"},
                                          {"rs232_baud", "9600", "115200"}}));
}

TEST(Plan, plannedSettingsAreWhatTheDialogSavesForThoseValues) {
    const Plan plan = ReadPlan(Header + Row("A", "10.1.2.3", "", "57600"));
    ASSERT_EQ(plan.rows.size(), 1u);
    // The current gateway's first number is 10 and the gateway is on; the row gives no gateway.
    CommSettings current;
    current.Ethernet_GAT1 = "10";
    current.Ethernet_En_GAT = true;
    CommSettings expected = current;
    // New IP numbers are written without leading zeros.
    expected.Ethernet_IP1 = "10", expected.Ethernet_IP2 = "1", expected.Ethernet_IP3 = "2",
    expected.Ethernet_IP4 = "3";
    expected.Ethernet_En_GAT = false; // the gateway's bytes stay, as in the dialog's fields
    // 57600 is index 6, RS-422's 9600 from Row is index 3, and NONE parity is 0.
    expected.RS232_Baud = 6;
    expected.RS232_Parity = expected.RS422_Parity = 0;
    expected.RS422_Baud = 3;
    EXPECT_EQ(PlannedSettings(plan.rows[0], current), expected);
}

} // namespace
} // namespace ruz
