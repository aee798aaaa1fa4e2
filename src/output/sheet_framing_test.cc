/*
 * Holds the sheet number's text and the continuation headings to exact bytes. Each block begins a
 * job on the FakePrinter, prints through the one shared stream, flushes, and compares the bytes
 * collected under that job's index.
 */
#include "output/sheet_framing.h"

#include <gtest/gtest.h>

#include "platform/fake_printer.h"

namespace quorvane {
namespace {

TEST(SheetNumber, IsTheNumberTextCutOrPaddedToFourCharacters) {
  EXPECT_EQ(SheetNumberText(7), " 7  ");
  EXPECT_EQ(SheetNumberText(57), " 57 ");
  EXPECT_EQ(SheetNumberText(999), " 999");
  EXPECT_EQ(SheetNumberText(1000), " 100");
  EXPECT_EQ(SheetNumberText(100), " 100");
}

TEST(SheetFraming, PrintsTheContinuationHeadingsByteForByte) {
  FakePrinter printer;
  PrintStream stream(printer);
  printer.BeginJob(" 537");
  PrintBlankLines(stream, 0);
  EXPECT_EQ(printer.jobs()[0].bytes, "");
  PrintBlankLines(stream, -2);
  EXPECT_EQ(printer.jobs()[0].bytes, "");
  // Shares its job with the counts 0 and -2, so finding exactly four line ends also shows that
  // those two added nothing.
  PrintBlankLines(stream, 4);
  stream.Flush();
  EXPECT_EQ(printer.jobs()[0].bytes, "\r\n\r\n\r\n\r\n");

  printer.BeginJob(" 537");
  const std::string title = "LINEAR EQUATIONS - WHOLE ROOTS";  // 30 characters
  // The 30-character title is padded with 12 blanks, which puts "SHEET #" after 42 characters.
  PrintSheetHeading(stream, title, kDateLine, " 537");
  stream.Flush();
  EXPECT_EQ(printer.jobs()[1].bytes,
            "\r\n\r\n\r\n"
            "LINEAR EQUATIONS - WHOLE ROOTS            SHEET #  537\r\n"
            "\r\n"
            "DATE ___/___/___  PERIOD ____  UNIT_____________  NAME _________________________\r\n"
            "\r\n\r\n\r\n\r\n");

  printer.BeginJob(" 7  ");
  // Here 24 characters need 4 blanks to reach 28. The sheet number's two trailing blanks must
  // survive up to the line end.
  PrintSheetTitle(stream, "ANSWER KEY - WHOLE ROOTS", " 7  ");
  stream.Flush();
  EXPECT_EQ(printer.jobs()[2].bytes,
            "ANSWER KEY - WHOLE ROOTS    SHEET #  7  \r\n"
            "\r\n\r\n\r\n\r\n");
  EXPECT_EQ(std::string(kDateLine).size(), 80u);
}

}  // namespace
}  // namespace quorvane
