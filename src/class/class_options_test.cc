#include "class/class_options.h"

#include <gtest/gtest.h>

#include "job_files.h"

namespace quorvane {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream stream(line);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

TEST(ParseClassCommand, TakesEveryOptionOfTheIssueExample) {
  const ClassCommand command = ParseClassCommand(
      Words("--worksheet quadratic --roots complex --level 2 --problems 20 --versions 30 --out period3"));
  EXPECT_EQ(command.request, ClassRequest::kRun);
  const ClassOptions& options = command.options;
  EXPECT_EQ(options.set.worksheet, WorksheetName::kQuadratic);
  EXPECT_EQ(options.set.kind, 4);
  EXPECT_EQ(options.set.level, 2);
  EXPECT_EQ(options.set.places, 0);
  EXPECT_EQ(options.set.problems, 20);
  EXPECT_EQ(options.set.versions, 30);
  EXPECT_FALSE(options.seeded);
  EXPECT_EQ(options.out, "period3");
  EXPECT_EQ(options.paper, PaperChoice::kSystem);
  EXPECT_TRUE(options.pdf);
  EXPECT_FALSE(options.force);
  EXPECT_EQ(FilesOf(options).all(),
            (std::vector<std::filesystem::path>{"period3.prn", "period3-worksheets.pdf", "period3-keys.pdf"}));

  const ClassOptions other = ParseClassCommand(Words("--worksheet=systems --roots decimal --places=2 --level 3 "
                                                     "--problems 100 --seed 23:59:59.99 --paper letter --no-pdf "
                                                     "--force --out sets/p4"))
                                 .options;
  EXPECT_EQ(other.set.worksheet, WorksheetName::kSystems);
  EXPECT_EQ(other.set.kind, 3);
  EXPECT_EQ(other.set.places, 2);
  EXPECT_EQ(other.set.versions, 1);
  EXPECT_TRUE(other.seeded);
  EXPECT_EQ(TimeText(other.set.seed), "23:59:59.99");
  EXPECT_EQ(other.paper, PaperChoice::kLetter);
  EXPECT_FALSE(other.pdf);
  EXPECT_TRUE(other.force);
  EXPECT_EQ(FilesOf(other).all(), std::vector<std::filesystem::path>{"sets/p4.prn"});

  EXPECT_EQ(ParseClassCommand(Words("--out x --help")).request, ClassRequest::kHelp);
  EXPECT_EQ(ParseClassCommand(Words("--version")).request, ClassRequest::kVersion);
}

TEST(ParseClassCommand, RefusesEachBadOptionByName) {
  const std::string linear = "--worksheet linear --roots whole --level 1 --problems 2 --out o ";
  struct Case {
    std::string line, message;
  };
  const Case cases[] = {
      {"--roots whole --level 1 --problems 2 --out o", "--worksheet: missing (linear, quadratic or systems)"},
      {"--worksheet cubic --roots whole --level 1 --problems 2 --out o",
       "--worksheet: 'cubic' is not a worksheet (linear, quadratic or systems)"},
      {"--worksheet linear --roots complex --level 1 --problems 2 --out o",
       "--roots: 'complex' is not a root kind of the linear worksheet (whole, integer, fractional or decimal)"},
      {"--worksheet systems --roots whole --level 1 --problems 2 --out o",
       "--roots: 'whole' is not a root kind of the systems worksheet (integer, fractional or decimal)"},
      {"--worksheet quadratic --roots whole --level 6 --problems 2 --out o",
       "--level: '6' is not a level of the quadratic worksheet (1 to 5)"},
      {"--worksheet systems --roots integer --level 4 --problems 2 --out o",
       "--level: '4' is not a level of the systems worksheet (1 to 3)"},
      {"--worksheet linear --roots whole --problems 2 --out o", "--level: missing (1 to 5)"},
      {"--worksheet systems --roots decimal --level 1 --problems 2 --out o",
       "--places: missing (1 or 2, for decimal systems)"},
      {"--worksheet systems --roots decimal --level 1 --places 3 --problems 2 --out o", "--places: '3' is not 1 or 2"},
      {linear + "--places 1", "--places: only decimal systems have decimal places"},
      {"--worksheet linear --roots whole --level 1 --problems 7 --out o",
       "--problems: '7' is not an even number from 2 to 100"},
      {"--worksheet linear --roots whole --level 1 --problems 102 --out o",
       "--problems: '102' is not an even number from 2 to 100"},
      {"--worksheet linear --roots whole --level 1 --problems 4.0 --out o",
       "--problems: '4.0' is not an even number from 2 to 100"},
      {linear + "--versions 0", "--versions: '0' is not a number of versions from 1 to 999"},
      {linear + "--versions 1000", "--versions: '1000' is not a number of versions from 1 to 999"},
      {linear + "--seed 24:00:00.00", "--seed: '24:00:00.00' is not a time of day HH:MM:SS.hh"},
      {linear + "--seed 9:15:00.00", "--seed: '9:15:00.00' is not a time of day HH:MM:SS.hh"},
      {linear + "--seed 09:60:00.00", "--seed: '09:60:00.00' is not a time of day HH:MM:SS.hh"},
      {linear + "--paper legal", "--paper: 'legal' is not a4 or letter"},
      {"--worksheet linear --roots whole --level 1 --problems 2", "--out: missing (the name of the set's files, "
                                                                   "for example --out period3)"},
      {linear + "--out sets/", "--out: given twice"},
      {"--worksheet linear --roots whole --level 1 --problems 2 --out sets/", "--out: 'sets/' names a folder, "
                                                                               "not the set's files"},
      {linear + "--colour", "--colour: no such option (see --help)"},
      {linear + "--no-pdf=yes", "--no-pdf: takes no value"},
      {linear + "--versions", "--versions: needs a value (see --help)"},
      {linear + "period3", "'period3': not an option (see --help)"},
  };
  for (const Case& c : cases) {
    try {
      ParseClassCommand(Words(c.line));
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(), c.message) << c.line;
    }
  }
}

TEST(CheckOutput, RefusesAMissingFolderAndFilesOfTheSetThatExist) {
  testing_support::TemporaryFolder folder;
  ClassOptions options;
  options.out = (folder.path() / "absent" / "p3").string();
  EXPECT_THROW(CheckOutput(options), UsageError);
  options.out = (folder.path() / "p3").string();
  CheckOutput(options);
  for (const char* name : {"p3.prn", "p3-worksheets.pdf", "p3-keys.pdf"}) {
    SCOPED_TRACE(name);
    std::ofstream(folder.path() / name) << "an earlier set";
    try {
      CheckOutput(options);
      ADD_FAILURE() << "overwrites " << name;
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(), "--out: " + (folder.path() / name).string() + " exists (--force overwrites it)");
    }
    options.force = true;
    CheckOutput(options);
    options.force = false;
    std::filesystem::remove(folder.path() / name);
  }
  // Without PDFs an earlier set's PDFs are not in the way.
  std::ofstream(folder.path() / "p3-keys.pdf") << "an earlier set";
  options.pdf = false;
  CheckOutput(options);
}

}  // namespace
}  // namespace quorvane
