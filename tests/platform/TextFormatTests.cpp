// CSV, local time stamps and appending to files.

#include "platform/AppendFile.h"
#include "platform/Csv.h"
#include "platform/LocalTime.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

namespace ruz {
namespace {

TEST(Csv, quotesOnlyWhatNeedsItAndReadsItBack) {
    const std::vector<std::string> fields{"plain", "", "a,b", "say \"hi\"", "two\nlines", "cr\r", " blank "};
    // Only fields holding the delimiter, a quote, LF or CR are quoted, with inner quotes doubled.
    // The blanks around " blank " are kept and do not force quoting.
    const std::string record = CsvRecord(fields);
    EXPECT_EQ(record, "plain,,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\"cr\r\", blank \r\n");
    const Result<std::vector<CsvRow>> rows = ParseCsv(record + record);
    ASSERT_TRUE(rows.ok()) << rows.error();
    ASSERT_EQ(rows.value().size(), 2u);
    EXPECT_EQ(rows.value()[0].fields, fields);
    EXPECT_EQ(rows.value()[1].line, 3u);
    // With ';' as the delimiter, a comma no longer forces quotes.
    EXPECT_EQ(CsvRecord({"a;b", "c,d"}, ';'), "\"a;b\";c,d\r\n");
}

TEST(Csv, readsLfAndCrlfLinesSkipsEmptyOnesAndNamesTheLineOfAnError) {
    const Result<std::vector<CsvRow>> rows = ParseCsv("a,b\n\r\n\nc,\"d\"\r\n,\n");
    ASSERT_TRUE(rows.ok()) << rows.error();
    ASSERT_EQ(rows.value().size(), 3u);
    EXPECT_EQ(rows.value()[1].line, 4u);
    EXPECT_EQ(rows.value()[1].fields, (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(rows.value()[2].fields, (std::vector<std::string>{"", ""}));
    // An unclosed quote is reported at the line where its field opened, not where the input ends.
    EXPECT_EQ(ParseCsv("a\nb,\"open\nstill open").error(), "line 2: a quoted field is not closed");
    EXPECT_EQ(ParseCsv("a\n\"x\"y,z").error(), "line 2: text after a closing quote");
}

TEST(LocalIsoTime, secondsAndTheOffsetWithAColon) {
    const char* old = std::getenv("TZ");
    // Copied, because the pointer getenv returns may not stay valid after setenv.
    const std::string saved = old ? old : "";
    struct Case {
        const char* zone;
        const char* text;
    };
    // 123456 s is 1 day 10:17:36 UTC. POSIX TZ offsets count west of UTC as positive, so XYZ-5:30
    // is five and a half hours ahead and XYZ+3 is three hours behind.
    for (const Case& c :
         {Case{"UTC0", "1970-01-02T10:17:36+00:00"}, Case{"XYZ-5:30", "1970-01-02T15:47:36+05:30"},
          Case{"XYZ+3", "1970-01-02T07:17:36-03:00"}}) {
        ::setenv("TZ", c.zone, 1);
        ::tzset();
        EXPECT_EQ(LocalIsoTime(123456), c.text) << c.zone;
    }
    // Restores the earlier TZ so later tests run in the zone they started with.
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(AppendToFile, addsAfterWhatIsThereAndNeverMakesOrReplacesByAccident) {
    test::TempDir dir;
    const std::string path = dir.file("log.csv");
    EXPECT_EQ(AppendToFile(path, "x", AppendTo::ExistingFile).error(),
              "cannot append to \"" + path + "\": No such file or directory");
    ASSERT_TRUE(AppendToFile(path, "first\n", AppendTo::NewFile).ok());
    EXPECT_EQ(AppendToFile(path, "again\n", AppendTo::NewFile).error(),
              "cannot append to \"" + path + "\": File exists");
    ASSERT_TRUE(AppendToFile(path, "second\n", AppendTo::ExistingFile).ok());
    EXPECT_EQ(test::TempDir::read(path), "first\nsecond\n");

    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing with no reader would block.
    EXPECT_FALSE(AppendToFile(fifo, "x", AppendTo::ExistingFile).ok()); // refused, not waited on
}

} // namespace
} // namespace ruz
