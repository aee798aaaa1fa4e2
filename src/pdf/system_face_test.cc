/*
 * Checks the metrics PdfFace takes from two fonts, and how FirstMonospacedFace goes through a list
 * of paths. Refusals go to a temporary file, which Said reads back so that their exact text can be
 * compared.
 */
#include "pdf/system_face.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "pdf/free_type_face_test.h"

namespace quorvane {
namespace {

TEST(SystemFace, TheLayoutTakesTheFacesOwnAdvanceAscentAndDescent) {
  const PdfFace dejavu(FontBytes(kTestFontPath));
  EXPECT_EQ(dejavu.metrics.advance, kDejaVuSansMono.advance);
  EXPECT_EQ(dejavu.metrics.ascent, kDejaVuSansMono.ascent);
  EXPECT_EQ(dejavu.metrics.descent, kDejaVuSansMono.descent);
  const PdfFace liberation(FontBytes(kSecondFontPath));
  // 1229 / 2048 is about 0.6; dividing by a power of two is exact here, so no tolerance is needed.
  EXPECT_EQ(liberation.metrics.advance, 1229.0 / 2048);
  EXPECT_EQ(liberation.metrics.ascent, 1705.0 / 2048);
  EXPECT_EQ(liberation.metrics.descent, 615.0 / 2048);
}

std::string Said(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
  return text;
}

TEST(SystemFace, AFaceThatIsNotMonospacedIsRefusedInOneLineNamingItAndTheNextIsTried) {
  std::FILE* refusals = std::tmpfile();
  ASSERT_NE(refusals, nullptr);
  // The missing file is passed over without a line, the proportional font gets one, and the third
  // is taken.
  const auto face = FirstMonospacedFace({"/nonexistent/Mono.ttf", kProportionalFontPath, kSecondFontPath}, refusals);
  EXPECT_EQ(face->name, "LiberationMono");
  const std::string said = Said(refusals);
  EXPECT_EQ(said, std::string(program_invocation_short_name) + ": not using the font " + kProportionalFontPath +
                      ": LiberationSans is not monospaced\n");
  // Runs after the text was read, since it adds another refusal to the same file.
  EXPECT_THROW(FirstMonospacedFace({kProportionalFontPath, "/nonexistent/Mono.ttf"}, refusals), std::runtime_error);
  std::fclose(refusals);
}

}  // namespace
}  // namespace quorvane
