#include "output/paired_pages.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/fake_printer.h"

namespace quorvane {
namespace {

// Four problems and eight answers a page, so that a few pairs fill pages.
constexpr std::array<RootKindDescriptor, 1> kOneKind = {{{"Whole", "whole", "Whole Roots"}}};
constexpr WorksheetDescriptor kSmallPages = {WorksheetName::kLinear, "small", "Small", "SMALL", kOneKind, 1, 4, 8};

// The lines as the printer gets them: "P" a pair, "-" a blank line, "|" a form feed, "W"
// a worksheet heading's title line and "K" a key's; the date line is left out.
std::string Shape(const std::string& bytes) {
  std::string shape;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", start);
    const std::string line = bytes.substr(start, end - start);
    start = end + 2;
    if (line.empty()) {
      shape += '-';
    } else if (line == "\f") {
      shape += '|';
    } else if (line.rfind("pair", 0) == 0) {
      shape += 'P';
    } else if (line.rfind("WORKSHEET", 0) == 0) {
      shape += 'W';
    } else if (line.rfind("KEY", 0) == 0) {
      shape += 'K';
    }
  }
  return shape;
}

template <typename Print>
std::string Printed(Print print) {
  FakePrinter printer;
  printer.BeginJob(" 1  ");
  {
    PrintStream stream(printer);
    print(stream);
    stream.Flush();
  }
  return Shape(printer.jobs().at(0).bytes);
}

TEST(PairedPages, EndEachFullPageAndHeadTheNextOnlyWhilePairsFollow) {
  struct Case {
    int count;
    const char* worksheet;
    const char* key;
  };
  const Case cases[] = {
      {2, "P-|", "P--"},
      {4, "P-P-|", "P--P--"},
      {6, "P-P-|---W-----P-|", "P--P--P--"},
      {8, "P-P-|---W-----P-P-|", "P--P--P--P--|"},
      {10, "P-P-|---W-----P-P-|---W-----P-|", "P--P--P--P--|K----P--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const Sheet sheet{c.count, 1, 1, " 1  ", "WORKSHEET", "KEY"};
    const auto pair = [](PrintStream& stream) {
      return [&stream](int i) { stream.Text("pair " + std::to_string(i)).EndLine(); };
    };
    EXPECT_EQ(Printed([&](PrintStream& stream) { PrintWorksheetPairs(stream, sheet, kSmallPages, 1, pair(stream)); }),
              c.worksheet);
    EXPECT_EQ(Printed([&](PrintStream& stream) { PrintKeyPairs(stream, sheet, kSmallPages, pair(stream)); }), c.key);
  }
}

}  // namespace
}  // namespace quorvane
