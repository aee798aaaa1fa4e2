/*
 * Compares the buffer with a std::string built from the same pieces, starting with little room so
 * that growth happens between and within runs of appends.
 */
#include "numbers/text_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

TEST(TextBuffer, KeepsItsTextAsItGrowsPastItsRoom) {
  TextBuffer text(4);
  std::string expected;
  for (int piece = 0; piece < 200; ++piece) {
    text.Append("ab");
    text.Append('c');
    text.AppendIf(piece % 2 == 0, '!');
    text.AppendWord(0x3332310A, piece % 5);  // "\n123" cut to 0 to 4 characters
    expected += "abc" + std::string(piece % 2 == 0 ? "!" : "") + std::string("\n123").substr(0, piece % 5);
  }
  EXPECT_EQ(text.view(), expected);
  text.EraseFront(100);
  EXPECT_EQ(text.view(), expected.substr(100));
  text.Clear();
  EXPECT_TRUE(text.empty());
}

// 80 is the most one copy writes: 81 is split into 80 and 1, 200 into 80, 80 and 40.
TEST(TextBuffer, WritesBlanksOfAnyCount) {
  for (std::size_t count : {0u, 1u, 79u, 80u, 81u, 200u}) {
    TextBuffer text(1);
    text.Append('|');
    text.AppendBlanks(count);
    text.Append('|');
    EXPECT_EQ(text.view(), "|" + std::string(count, ' ') + "|") << count;
  }
}

}  // namespace
}  // namespace quorvane
