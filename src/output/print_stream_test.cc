/*
 * Lays out short lines and compares the exact bytes a fake printer receives. Most tests flush
 * before comparing; the last one also looks at what has been sent without a flush, to show when
 * lines leave the buffer.
 */
#include "output/print_stream.h"

#include <gtest/gtest.h>

#include "platform/fake_printer.h"

namespace quorvane {
namespace {

struct Printed {
  FakePrinter printer;
  PrintStream stream{printer};
  // The job is begun before the stream sends anything, so that there is a job to collect the bytes
  // and to read them from.
  Printed() { printer.BeginJob(" 1  "); }
  // What the printer has once the stream has sent its ended lines.
  const std::string& bytes() {
    stream.Flush();
    return sent();
  }
  const std::string& sent() const { return printer.jobs().back().bytes; }
};

TEST(PrintStream, TheZoneSeparatorMovesToTheNextFourteenColumnZone) {
  struct Case {
    int title_length;
    int sheet_column;
  };
  // A title of 13 gets one blank and the next item starts in column 15; a title of 14 fills its
  // zone, so the item moves on to column 29.
  const Case cases[] = {{0, 15}, {13, 15}, {14, 29}, {27, 29}, {28, 43}, {30, 43}, {41, 43}, {56, 71}};
  for (const Case& c : cases) {
    Printed printed;
    printed.stream.Text(std::string(c.title_length, 'T')).NextZone().Text("SHEET # ").EndLine();
    EXPECT_EQ(printed.bytes(), std::string(c.title_length, 'T') +
                                   std::string(c.sheet_column - 1 - c.title_length, ' ') + "SHEET # \r\n")
        << "title of " << c.title_length;
  }
}

TEST(PrintStream, TheZoneSeparatorPastTheLastZoneStartsANewLine) {
  Printed printed;
  // From 70 characters the next zone would start after 84, past the 80-column line, so the line is
  // ended without trailing blanks.
  printed.stream.Text(std::string(70, 'x')).NextZone().Text("y").EndLine();
  EXPECT_EQ(printed.bytes(), std::string(70, 'x') + "\r\ny\r\n");
}

TEST(PrintStream, NumbersAreWrittenAsPrintItemsOrMasked) {
  Printed printed;
  printed.stream.Number(5.0f).Number(static_cast<std::int16_t>(-2)).Text("|").Masked(7, "##").Text("|")
      .Masked(-0.5f, "#,###.##").EndLine();
  // A print item shows a blank or a minus for the sign and adds one blank after the number; the
  // masked values add nothing, and -0.50 is padded to the eight places of its mask.
  EXPECT_EQ(printed.bytes(), " 5 -2 | 7|   -0.50\r\n");
}

TEST(PrintStream, TabPadsToItsColumnAndEndsALineThatIsPastIt) {
  struct Case {
    int already, column;
    const char* bytes;
  };
  const Case cases[] = {
      {3, 6, "xxx  |\r\n"},          // to column 6
      {5, 6, "xxxxx|\r\n"},          // already at column 6
      {6, 6, "xxxxxx\r\n     |\r\n"},  // past it: a new line first
      {3, 0, "xxx\r\n|\r\n"},        // below 1 counts as column 1
      {0, 86, "     |\r\n"},          // wraps at 80
  };
  for (const Case& c : cases) {
    Printed printed;
    printed.stream.Text(std::string(c.already, 'x')).Tab(c.column).Text("|").EndLine();
    EXPECT_EQ(printed.bytes(), c.bytes) << c.already << " then tab " << c.column;
  }
}

TEST(PrintStream, BlankRunsCountModuloEightyAndNeverBelowZero) {
  // A negative count is raised to 0 before the remainder is taken; 80 leaves 0 and 85 leaves 5.
  for (auto [count, blanks] : {std::pair{-5, 0}, {0, 0}, {3, 3}, {79, 79}, {80, 0}, {85, 5}}) {
    Printed printed;
    printed.stream.Blanks(count).Text("|").EndLine();
    EXPECT_EQ(printed.bytes(), std::string(blanks, ' ') + "|\r\n") << count;
  }
}

TEST(PrintStream, EachPageReachesThePrinterWithItsFormFeed) {
  Printed printed;
  printed.stream.Text("abc").EndLine().Text("de").EndLine();
  EXPECT_EQ(printed.sent(), "");
  printed.stream.FormFeed();
  EXPECT_EQ(printed.sent(), "abc\r\nde\r\n\f\r\n");
  printed.stream.Text("next page").EndLine().Text("unfinished");
  // \"next page\" is ended but still waits in the buffer, since no form feed or flush has followed
  // it.
  EXPECT_EQ(printed.sent(), "abc\r\nde\r\n\f\r\n");
  EXPECT_EQ(printed.stream.pending(), "unfinished");
  // A flush sends the ended lines and keeps the unfinished one, columns and all.
  printed.stream.Flush();
  EXPECT_EQ(printed.sent(), "abc\r\nde\r\n\f\r\nnext page\r\n");
  // The kept text still counts as ten columns, so the tab to column 12 adds a single blank.
  printed.stream.Tab(12).Text("|").EndLine().Flush();
  EXPECT_EQ(printed.sent(), "abc\r\nde\r\n\f\r\nnext page\r\nunfinished |\r\n");
}

}  // namespace
}  // namespace quorvane
