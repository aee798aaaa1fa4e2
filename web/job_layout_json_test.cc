#include "job_layout_json.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace quorvane {
namespace {

std::string Point(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

TEST(JobLayoutJson, PlacesEachPrintingPageWithTheJobsTitle) {
  const std::vector<PrintedPage> pages = {
      {U"LINEAR EQUATIONS - WHOLE ROOTS", U"", U"SHEET #  537", U"   say \"x\\y\" \u00b2 \x01"},
      {U"", U"    "},
      {U"ANSWER KEY"},
  };
  for (const PaperSize paper : {kA4, kLetter}) {
    const std::string json = JobLayoutJson(pages, paper);
    const PageLayout layout(paper);
    EXPECT_EQ(json.rfind("{\"title\":\"LINEAR EQUATIONS - WHOLE ROOTS, sheet 537\",\"width\":" +
                             Point(paper.width_points) + ",\"height\":" + Point(paper.height_points) +
                             ",\"fontSize\":" + Point(layout.font_size()) + ",\"pages\":[[{",
                         0),
              0u)
        << json;
    // Quotes, backslashes and characters outside printable ASCII as \uXXXX; blanks before a
    // line's text are in its x.
    const PlacedLine& said = layout.Place(pages[0])->lines[2];
    EXPECT_NE(json.find("{\"x\":" + Point(said.x) + ",\"baseline\":" + Point(said.baseline) +
                        ",\"text\":\"say \\u0022x\\u005cy\\u0022 \\u00b2 \\u0001\"}],[{"),
              std::string::npos)
        << json;
    // The blank page is left out: the key is the second and last page.
    EXPECT_NE(json.find("\"text\":\"ANSWER KEY\"}]]}"), std::string::npos) << json;
  }
}

}  // namespace
}  // namespace quorvane
