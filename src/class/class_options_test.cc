/*
 * Checks how quorvane-class reads its arguments into options, words its refusals and writes
 * options back as a command line. Most tests send a line through Words and ParseClassCommand, then
 * look at the options, at the paths FilesOf derives from them, or at the text of the UsageError.
 * ClassChoiceProblem and DownloadNameProblem are called directly, and answer with a message or ""
 * where the parser throws. The tests share no state, so they can run in any order. Refusals are
 * compared whole, so rewording a message or a list of choices means changing its row here too.
 */
#include "class/class_options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quorvane {
namespace {

// Splits at white space with no notion of quotes, so a word made here can't hold a blank or be
// empty. A case that needs an empty value writes it as "--out=", and a name with a blank has to
// reach the parser another way. Runs of blanks count as one, which lets the common prefixes below
// end in a blank.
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
  // The kind's number is shared by the worksheets and is not a place in one worksheet's own list:
  // decimal is 3 for systems below, although systems offer only integer, fractional and decimal.
  EXPECT_EQ(options.set.kind, 4);
  EXPECT_EQ(options.set.level, 2);
  // Places stay 0 for a set without decimal places, and ClassCommandLine then writes no --places.
  EXPECT_EQ(options.set.places, 0);
  EXPECT_EQ(options.set.problems, 20);
  EXPECT_EQ(options.set.versions, 30);
  EXPECT_FALSE(options.seeded);
  EXPECT_EQ(options.out, "period3");
  EXPECT_EQ(options.paper, PaperChoice::kSystem);
  EXPECT_TRUE(options.pdf);
  EXPECT_FALSE(options.force);
  // The paths compare in order, and only those the set writes are listed: without --solutions
  // there is no empty path at the end.
  EXPECT_EQ(FilesOf(options).all(),
            (std::vector<std::filesystem::path>{"period3.prn", "period3-worksheets.pdf", "period3-keys.pdf"}));

  // This line mixes "--name=value" with "--name value", puts --places ahead of --level, and leaves
  // out --versions, which has to come back as 1.
  const ClassOptions other = ParseClassCommand(Words("--worksheet=systems --roots decimal --places=2 --level 3 "
                                                     "--problems 100 --seed 23:59:59.99 --paper letter --no-pdf "
                                                     "--force --out sets/p4"))
                                 .options;
  EXPECT_EQ(other.set.worksheet, WorksheetName::kSystems);
  EXPECT_EQ(other.set.kind, 3);
  EXPECT_EQ(other.set.places, 2);
  EXPECT_EQ(other.set.versions, 1);
  EXPECT_TRUE(other.seeded);
  // The last hundredth before midnight is the latest seed taken; 24:00:00.00 is refused in the
  // table of bad options. Going back through TimeText shows that no part of the time was lost on
  // the way.
  EXPECT_EQ(TimeText(other.set.seed), "23:59:59.99");
  EXPECT_EQ(other.paper, PaperChoice::kLetter);
  EXPECT_FALSE(other.pdf);
  EXPECT_TRUE(other.force);
  // With --no-pdf only the raw jobs are left, and the folder given in --out stays in front of the
  // file's name.
  EXPECT_EQ(FilesOf(other).all(), std::vector<std::filesystem::path>{"sets/p4.prn"});
  EXPECT_EQ(SolutionsOf(other), std::nullopt);

  struct Solved {
    std::string line;
    SolutionMethod method;
  };
  // --method may stand before or after --solutions, as the first two rows show, so the pair can
  // only be judged once the whole line is read. The third row names no method and must give
  // kDefault, which differs from the nullopt of a set without solutions.
  for (const Solved& c : {Solved{"--worksheet quadratic --roots whole --level 1 --problems 2 --solutions --method "
                                 "formula --out p5",
                                 SolutionMethod::kFormula},
                          Solved{"--worksheet systems --roots integer --level 1 --problems 2 --method=cramer "
                                 "--solutions --out p5",
                                 SolutionMethod::kCramer},
                          Solved{"--worksheet linear --roots whole --level 1 --problems 2 --solutions --out p5",
                                 SolutionMethod::kDefault}}) {
    const ClassOptions solved = ParseClassCommand(Words(c.line)).options;
    EXPECT_EQ(SolutionsOf(solved), c.method) << c.line;
    EXPECT_EQ(FilesOf(solved).all(), (std::vector<std::filesystem::path>{"p5.prn", "p5-worksheets.pdf",
                                                                         "p5-keys.pdf", "p5-solutions.pdf"}));
  }

  // The line lacks --worksheet and other options a run must have, yet it is not refused: a request
  // for help is answered before missing options are looked for.
  EXPECT_EQ(ParseClassCommand(Words("--out x --help")).request, ClassRequest::kHelp);
  EXPECT_EQ(ParseClassCommand(Words("--version")).request, ClassRequest::kVersion);
}

TEST(ParseClassCommand, RefusesEachBadOptionByName) {
  // A command that is complete and right, so that a row can add the one thing to be refused. A row
  // that changes an option already in it has to spell out the whole line, because a second --out
  // or --level would be refused as given twice before its value was judged.
  const std::string linear = "--worksheet linear --roots whole --level 1 --problems 2 --out o ";
  struct Case {
    std::string line, message;
  };
  // How a value is joined to its option decides which check sees it. In "--level -1" the next word
  // begins with a dash and is refused as an option; in "--level=-1" it is surely the value, and
  // the level's own range refuses it. Order matters as well: "--method guess" on a linear
  // worksheet is told that guess is no method, while "factor", which is one, is told that linear
  // takes no --method.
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
      {"--worksheet linear --roots whole --level 1 --problems 2 --out --force",
       "--out: '--force' looks like an option, not a value (see --help)"},
      {"--worksheet linear --roots whole --level 1 --problems 2 --out -",
       "--out: '-' looks like an option, not a value (see --help)"},
      {"--worksheet linear --roots whole --level 1 --problems 2 --out=-p3",
       "--out: '-p3' looks like an option, not a name for the set's files"},
      {"--worksheet linear --roots whole --level 1 --problems 2 --out=", "--out: the set's files need a name"},
      {"--worksheet linear --roots whole --level 1 --problems 2 --out sets/.p3",
       "--out: '.p3' starts with a dot, which hides the set's files"},
      {"--worksheet linear --roots whole --level 1 --problems 2 --out ..",
       "--out: '..' starts with a dot, which hides the set's files"},
      {"--worksheet linear --roots whole --level 1 --problems 2 --out sets/" + std::string(230, 'n'),
       "--out: the name is 230 bytes long; 229 at most, for NAME-worksheets.pdf to fit a file name while it is "
       "written"},
      {"--worksheet linear --roots whole --level --problems 2 --out o",
       "--level: '--problems' looks like an option, not a value (see --help)"},
      {"--worksheet linear --roots whole --level -1 --problems 2 --out o",
       "--level: '-1' looks like an option, not a value (see --help)"},
      {"--worksheet linear --roots whole --level=-1 --problems 2 --out o",
       "--level: '-1' is not a level of the linear worksheet (1 to 5)"},
      {linear + "--method factor", "--method: goes with --solutions"},
      {linear + "--solutions --method factor", "--method: the linear worksheet is worked one way only, with no --method"},
      {linear + "--solutions --method guess",
       "--method: 'guess' is not a method (factor, formula, square, elimination, substitution or cramer)"},
      {"--worksheet quadratic --roots whole --level 1 --problems 2 --out o --solutions --method cramer",
       "--method: 'cramer' is not a method of the quadratic worksheet (factor, formula or square)"},
      {"--worksheet systems --roots integer --level 1 --problems 2 --out o --solutions --method square",
       "--method: 'square' is not a method of the systems worksheet (elimination, substitution or cramer)"},
      {linear + "--solutions --no-pdf", "--solutions: the solutions are a PDF, which --no-pdf leaves out"},
      {linear + "--colour", "--colour: no such option (see --help)"},
      {linear + "--no-pdf=yes", "--no-pdf: takes no value"},
      {linear + "--versions", "--versions: needs a value (see --help)"},
      {linear + "period3", "'period3': not an option (see --help)"},
      {linear + "--wait 5", "--wait: goes with --force"},
      {linear + "--force --wait 0", "--wait: '0' is not a number of seconds from 1 to 3600"},
      {linear + "--force --wait 3601", "--wait: '3601' is not a number of seconds from 1 to 3600"},
      {linear + "--force --wait=", "--wait: '' is not a number of seconds from 1 to 3600"},
  };
  for (const Case& c : cases) {
    // A plain EXPECT_THROW would check the type alone; catching the error here lets its text be
    // compared, and the loop goes on to the next row after a mismatch.
    try {
      ParseClassCommand(Words(c.line));
      // Reached only when the parser returns, which means that it took a line it has to refuse.
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(), c.message) << c.line;
    }
  }
}

// Both ends of the range are pinned between this test and the table above: 3600 is taken here,
// while 0 and 3601 are refused there. The rebuilt line writes --versions 1 although it was not
// given, and has no --seed because the set is not seeded.
TEST(ParseClassCommand, WaitsAMinuteForAnotherRunUnlessWaitSaysHowLong) {
  const std::string linear = "--worksheet linear --roots whole --level 1 --problems 2 --out o --force";
  EXPECT_EQ(ParseClassCommand(Words(linear)).options.wait_seconds, 60);
  const ClassOptions options = ParseClassCommand(Words(linear + " --wait 3600")).options;
  EXPECT_EQ(options.wait_seconds, 3600);
  EXPECT_EQ(ClassCommandLine(options),
            "quorvane-class --worksheet linear --roots whole --level 1 --problems 2 --versions 1 --out o --force "
            "--wait 3600");
}

TEST(ParseClassCommand, TakesTheCheckOptionsAndACode) {
  const std::string set = "--worksheet linear --roots whole --level 1 --problems 2 --out p ";
  struct Case {
    std::string options;
    std::optional<CheckPolicy> policy;
  };
  // The value of --self-check may be left out, so the parser has to look at the next word. At the
  // end of the line, or before another option such as --force, the policy is kHints; a policy's
  // name is taken as the value, after a blank or after "=".
  const Case cases[] = {
      {"", std::nullopt},
      {"--self-check", CheckPolicy::kHints},
      {"--self-check --force", CheckPolicy::kHints},
      {"--self-check answers", CheckPolicy::kAnswers},
      {"--self-check=working", CheckPolicy::kWorking},
      {"--self-check hints --check-url https://a.example/q/", CheckPolicy::kHints},
  };
  for (const Case& c : cases) {
    const ClassOptions options = ParseClassCommand(Words(set + c.options)).options;
    EXPECT_EQ(options.self_check, c.policy) << c.options;
    EXPECT_FALSE(options.code.has_value());
  }
  EXPECT_EQ(ParseClassCommand(Words(set + "--self-check --check-url https://a.example/q/")).options.check_url,
            "https://a.example/q/");
  // A word after --self-check that is no policy is no value of it.
  EXPECT_THROW(ParseClassCommand(Words(set + "--self-check all")), UsageError);

  // The fields go by position, so a change in the order of CheckChoices has to be made here too.
  // The 3 is the decimal kind, which is why places can be 2, and 12 is the number of problems.
  const CheckChoices choices{WorksheetName::kSystems, 3, 2, 2, 12, {9, 15, 0, 0}, 77, CheckPolicy::kWorking};
  // Only --out goes with the code: worksheet, roots, level and problems, which a run must
  // otherwise name, are filled in from what the code holds.
  const ClassOptions rebuilt = ParseClassCommand(Words("--code " + MakeCheckCode(choices) + " --out p")).options;
  // ASSERT rather than EXPECT, because the next line dereferences the optional and must not run
  // when it is empty.
  ASSERT_TRUE(rebuilt.code.has_value());
  EXPECT_EQ(*rebuilt.code, choices);
  EXPECT_EQ(rebuilt.self_check, CheckPolicy::kWorking);
  EXPECT_EQ(rebuilt.set.worksheet, WorksheetName::kSystems);
  EXPECT_EQ(rebuilt.set.places, 2);
  EXPECT_EQ(rebuilt.set.problems, 12);
  // A code stands for one job, so the rebuilt set has a single version.
  EXPECT_EQ(rebuilt.set.versions, 1);
}

TEST(NulEndedWords, SplitsAtEachNulAndKeepsEmptyWords) {
  // The length is given because a string_view made from the bare literal would stop at the first
  // NUL. The words take 9, 7 and 8 bytes and a NUL each, 10 + 8 + 9 = 27; the NUL the compiler
  // adds after the literal is the 28th and stays out.
  EXPECT_EQ(NulEndedWords(std::string_view("--out=a b\0--seed=\0--no-pdf\0", 27)),
            (std::vector<std::string>{"--out=a b", "--seed=", "--no-pdf"}));
  // No bytes means no words, not one empty word.
  EXPECT_EQ(NulEndedWords(""), std::vector<std::string>{});
}

TEST(ParseClassCommand, TakesTheLongestNameThatFitsAFileNameWithTheLongestEnd) {
  const std::string name = "sets/" + std::string(229, 'n');
  const ClassOptions options =
      ParseClassCommand({"--worksheet", "linear", "--roots", "whole", "--level", "1", "--problems", "2", "--out", name})
          .options;
  EXPECT_EQ(options.out, name);
  // 229 bytes of name and 15 of "-worksheets.pdf" make 244, and the 11 kept for a temporary name
  // bring it to exactly 255. The folder is left out of the sum, since the limit is on one file's
  // name and not on the path. One byte more is refused in the table of bad options.
  EXPECT_EQ(FilesOf(options).worksheets.filename().string().size() + kTemporaryRoom, kLongestFileName);
}

// The page checks each field as the command line is checked, with the other fields
// given beside it.
TEST(ClassChoiceProblem, JudgesOneValueByTheWorksheetAndKindGivenWithIt) {
  // Four values are wrong at once, to show that a fault in one option does not hide or change the
  // message of another. The messages lack the option's name, which the parser's own put in front.
  const GivenOptions systems = {{"--worksheet", "systems"}, {"--roots", "decimal"}, {"--level", "4"},
                                {"--places", "3"},          {"--problems", "7"},   {"--seed", ""}};
  EXPECT_EQ(ClassChoiceProblem(systems, "--worksheet"), "");
  EXPECT_EQ(ClassChoiceProblem(systems, "--roots"), "");
  EXPECT_EQ(ClassChoiceProblem(systems, "--level"), "'4' is not a level of the systems worksheet (1 to 3)");
  EXPECT_EQ(ClassChoiceProblem(systems, "--places"), "'3' is not 1 or 2");
  EXPECT_EQ(ClassChoiceProblem(systems, "--problems"), "'7' is not an even number from 2 to 100");
  // An empty value counts as given and is judged, unlike --versions below, which is absent from
  // the map and so has no problem.
  EXPECT_EQ(ClassChoiceProblem(systems, "--seed"), "'' is not a time of day HH:MM:SS.hh");
  EXPECT_EQ(ClassChoiceProblem(systems, "--versions"), "") << "not given";

  // What depends on a wrong worksheet or kind is left to that one's message.
  const GivenOptions cubic = {{"--worksheet", "cubic"}, {"--roots", "odd"}, {"--level", "9"}, {"--places", "1"}};
  EXPECT_EQ(ClassChoiceProblem(cubic, "--worksheet"), "'cubic' is not a worksheet (linear, quadratic or systems)");
  for (const char* option : {"--roots", "--level", "--places"}) EXPECT_EQ(ClassChoiceProblem(cubic, option), "");
  // Here the worksheet is right and only the kind is wrong, which is enough to leave --places
  // alone: whether 5 matters can't be told before the kind is known.
  const GivenOptions odd_systems = {{"--worksheet", "systems"}, {"--roots", "odd"}, {"--places", "5"}};
  EXPECT_EQ(ClassChoiceProblem(odd_systems, "--places"), "");
  // Decimal roots alone do not allow --places; the worksheet has to be systems as well.
  const GivenOptions linear_places = {{"--worksheet", "linear"}, {"--roots", "decimal"}, {"--places", "1"}};
  EXPECT_EQ(ClassChoiceProblem(linear_places, "--places"), "only decimal systems have decimal places");
  const GivenOptions cubic_method = {{"--worksheet", "cubic"}, {"--solutions", ""}, {"--method", "square"}};
  EXPECT_EQ(ClassChoiceProblem(cubic_method, "--method"), "");
}

TEST(DownloadNameProblem, RefusesWhatABrowserChangesInAFileName) {
  struct Case {
    std::string name, problem;
  };
  const std::string invisible = ", an invisible or direction character, which a browser changes in a file's name";
  const Case cases[] = {
      {"Period 3 a;b $(id) it's", ""},
      {"période-3", ""},
      {"sets/p3", "'sets/p3' has a /, which a browser changes in a file's name"},
      {"p\\3", "'p\\3' has a \\, which a browser changes in a file's name"},
      {"p:3", "'p:3' has a :, which a browser changes in a file's name"},
      {"p3?", "'p3?' has a ?, which a browser changes in a file's name"},
      {"\"p3\"", "'\"p3\"' has a \", which a browser changes in a file's name"},
      {"p<3>", "'p<3>' has a <, which a browser changes in a file's name"},
      {"p|3", "'p|3' has a |, which a browser changes in a file's name"},
      {"p*", "'p*' has a *, which a browser changes in a file's name"},
      {"p\t3", "'p'$'\\t''3' has a control character, which a browser changes in a file's name"},
      {"p\x7f", "'p'$'\\177' has a control character, which a browser changes in a file's name"},
      {"~tilde", "'~tilde' has a ~, which a browser changes in a file's name"},
      {"p3~2", "'p3~2' has a ~, which a browser changes in a file's name"},
      // Invisible, direction and other characters a browser changes, named not shown.
      {"p3\u202Efdp.exe", "the name has U+202E" + invisible},
      {"p\u200B3", "the name has U+200B" + invisible},
      {"\uFEFFp3", "the name has U+FEFF" + invisible},
      {"pe\u00ADriod", "the name has U+00AD" + invisible},
      {"p\u2066x\u2069", "the name has U+2066" + invisible},
      {"p3\U000E0041", "the name has U+E0041" + invisible},
      {"p\u00853", "the name has U+0085, a control character, which a browser changes in a file's name"},
      {"p\uFDD0", "the name has U+FDD0, a noncharacter, which a browser changes in a file's name"},
      {"p\U0001FFFF", "the name has U+1FFFF, a noncharacter, which a browser changes in a file's name"},
      {"\u3000p3", "the name starts with U+3000, white space, which a browser removes from a file's name"},
      {" p3", "the name starts with U+0020, white space, which a browser removes from a file's name"},
      // White space inside, letters of every script, and signs of four bytes are kept.
      {"p3 \u00A0\u3000", ""},
      {"\u6570\u5B66 \u0627\u0644\u0631\u064A\u0627\u0636\u064A\u0627\u062A \U0001F9EE", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DownloadNameProblem(c.name), c.problem) << c.name;
}

TEST(ClassCommandLine, NamesEveryChoiceAndQuotesWhatAShellWouldChange) {
  ClassOptions options;
  // By position: worksheet, kind, level, places, problems, versions and seed. The seed is written
  // out only because seeded is set on the next line.
  options.set = {WorksheetName::kSystems, 3, 2, 1, 20, 30, {9, 15, 0, 0}};
  options.seeded = true;
  options.paper = PaperChoice::kLetter;
  struct Case {
    std::string out, word;
  };
  // A single quote can't stand inside single quotes, so the word closes them, adds \' and opens
  // them again: it's becomes 'it'\''s'. A control character gets a $'...' of its own between the
  // quoted runs, byte by byte in octal: U+0085 is C2 85 in UTF-8, hence \302\205. U+00A0 begins
  // with the same C2 but is no control and stays as it is, so the second byte has to be looked at
  // too. An empty name becomes '', or the shell would drop the word.
  const Case cases[] = {
      {"period3", "period3"},       {"sets/p-3_a.b,c@d%e+f=g:h", "sets/p-3_a.b,c@d%e+f=g:h"},
      {"Period 3", "'Period 3'"},   {"a;b", "'a;b'"},
      {"$(id)", "'$(id)'"},         {"`id`&*?[a]~#!\"\\", "'`id`&*?[a]~#!\"\\'"},
      {"it's", "'it'\\''s'"},       {"two\nlines", "'two'$'\\n''lines'"},
      {"\ttab\r\x01\x7f", "$'\\t''tab'$'\\r'$'\\001'$'\\177'"},
      {"one\u0085two\u009B2K\u00A0", "'one'$'\\302\\205''two'$'\\302\\233''2K\u00A0'"},
      {"", "''"},
  };
  for (const Case& c : cases) {
    options.out = c.out;
    EXPECT_EQ(ClassCommandLine(options),
              "quorvane-class --worksheet systems --roots decimal --level 2 --places 1 --problems 20 --versions 30 "
              "--seed 09:15:00.00 --paper letter --out " +
                  c.word);
  }
  ClassOptions plain;
  // What is left at its default is not written: places 0, a set that is not seeded, the system's
  // paper and, with --force, the usual wait. Versions are written whatever their number.
  plain.set = {WorksheetName::kQuadratic, 4, 5, 0, 100, 999, {}};
  plain.out = "p";
  plain.pdf = false;
  plain.force = true;
  EXPECT_EQ(ClassCommandLine(plain),
            "quorvane-class --worksheet quadratic --roots complex --level 5 --problems 100 --versions 999 --out p "
            "--no-pdf --force");
  // The PDFs come back on before solutions are asked for, because the parser refuses --solutions
  // together with --no-pdf and the line written should be one it takes.
  plain.pdf = true;
  plain.solutions = true;
  EXPECT_EQ(ClassCommandLine(plain),
            "quorvane-class --worksheet quadratic --roots complex --level 5 --problems 100 --versions 999 --out p "
            "--solutions --force");
  plain.method = "formula";
  EXPECT_EQ(ClassCommandLine(plain),
            "quorvane-class --worksheet quadratic --roots complex --level 5 --problems 100 --versions 999 --out p "
            "--solutions --method formula --force");
  // The policy is written by name even though the bare option exists, since that would mean hints.
  // The address needs no quotes, as its colon, slashes and dots are left alone by a shell, and
  // --force still comes last.
  plain.self_check = CheckPolicy::kAnswers;
  plain.check_url = "https://a.example/q/";
  EXPECT_EQ(ClassCommandLine(plain),
            "quorvane-class --worksheet quadratic --roots complex --level 5 --problems 100 --versions 999 --out p "
            "--solutions --method formula --self-check answers --check-url https://a.example/q/ --force");
}

}  // namespace
}  // namespace quorvane
