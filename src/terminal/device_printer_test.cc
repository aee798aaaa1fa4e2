#include "terminal/device_printer.h"

#include <gtest/gtest.h>

#include "job_files.h"
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace quorvane {
namespace {

class DevicePrinterTest : public testing::Test {
 protected:

  std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static void PrintJob(Printer& printer, const std::string& sheet, const std::string& bytes) {
    printer.BeginJob(sheet);
    printer.Send(bytes);
    printer.EndJob();
  }
  // The failure a job ends with, or "" when it ends well.
  static std::string FailureOf(Printer& printer, const std::string& bytes, int repeats = 1) {
    try {
      printer.BeginJob(" 12 ");
      for (int i = 0; i < repeats; ++i) printer.Send(bytes);
      printer.EndJob();
    } catch (const PrinterFailure& failure) {
      return failure.failure() + " | " + failure.what();
    }
    return "";
  }

  testing_support::TemporaryFolder temporary_;
  const std::filesystem::path folder_ = temporary_.path();
};

TEST_F(DevicePrinterTest, UnsetMakesANewSheetFileForEveryJobAndNeverOverwrites) {
  std::filesystem::create_directory(folder_ / "printouts");
  Write(folder_ / "printouts" / "sheet-537.prn", "an older job");
  DevicePrinter printer(std::nullopt, folder_);
  PrintJob(printer, " 537", "first\r\n");
  EXPECT_EQ(printer.destination(), (folder_ / "printouts" / "sheet-537-2.prn").string());
  PrintJob(printer, " 537", "second\r\n\f\r\n");
  PrintJob(printer, " 7  ", "third\r\n");
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-537.prn"), "an older job");
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-537-2.prn"), "first\r\n");
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-537-3.prn"), "second\r\n\f\r\n");
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-7.prn"), "third\r\n");

  DevicePrinter empty_setting(std::string(""), folder_);
  PrintJob(empty_setting, " 8  ", "x");
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-8.prn"), "x");
}

TEST_F(DevicePrinterTest, NewFilesAreNeverCreatedThroughASymbolicLink) {
  std::filesystem::create_directory(folder_ / "printouts");
  std::filesystem::create_symlink(folder_ / "elsewhere", folder_ / "printouts" / "sheet-9.prn");
  DevicePrinter sheets(std::nullopt, folder_);
  PrintJob(sheets, " 9  ", "job");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "elsewhere"));
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-9-2.prn"), "job");

  std::filesystem::create_symlink(folder_ / "target", folder_ / "dangling");
  DevicePrinter path(std::string("dangling"), folder_);
  EXPECT_NE(FailureOf(path, "job").find("Device unavailable"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "target"));
}

TEST_F(DevicePrinterTest, APathIsAppendedToAndCreatedWhenMissing) {
  Write(folder_ / "lpt1.prn", "kept\r\n");
  DevicePrinter printer(std::string("lpt1.prn"), folder_);
  PrintJob(printer, " 1  ", "one\r\n");
  PrintJob(printer, " 2  ", "two\r\n");
  EXPECT_EQ(Contents(folder_ / "lpt1.prn"), "kept\r\none\r\ntwo\r\n");

  DevicePrinter fresh((folder_ / "new.prn").string(), "/");
  PrintJob(fresh, " 1  ", "new\r\n");
  EXPECT_EQ(Contents(folder_ / "new.prn"), "new\r\n");
}

TEST_F(DevicePrinterTest, ACommandReceivesTheExactBytes) {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  DevicePrinter printer("|cat > '" + (folder_ / "piped.prn").string() + "'", folder_);
  PrintJob(printer, " 1  ", bytes);
  PrintJob(printer, " 1  ", bytes);
  EXPECT_EQ(Contents(folder_ / "piped.prn"), bytes) << "each job runs the command anew";
}

TEST_F(DevicePrinterTest, FailuresAreNamedWithTheSystemsReason) {
  struct Case {
    std::string setting;
    std::filesystem::path working_directory;
    std::string failure;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"/dev/full", "/", "Out of paper", "No space left on device"},
      {(folder_ / "missing" / "lpt1.prn").string(), "/", "Device unavailable", "No such file or directory"},
      {"", "/proc", "Device unavailable", "/proc/printouts"},
      {"", folder_ / "not-a-folder", "Device unavailable", "Not a directory"},
      {"|no-such-printer-command-here", "/", "Device unavailable", "not found"},
      {"|exit 3", "/", "Device fault", "status 3"},
      {"|echo jammed >&2; exit 1", "/", "Device fault", "jammed"},
  };
  Write(folder_ / "not-a-folder", "");
  for (const Case& c : cases) {
    DevicePrinter printer(c.setting, c.working_directory);
    const std::string failure = FailureOf(printer, "line\r\n");
    EXPECT_EQ(failure.substr(0, c.failure.size()), c.failure) << c.setting << ": " << failure;
    EXPECT_NE(failure.find(c.reason), std::string::npos) << c.setting << ": " << failure;
  }
}

TEST_F(DevicePrinterTest, ACommandThatStopsReadingIsADeviceFaultAndKeepsWhatItGot) {
  const std::filesystem::path file = folder_ / "half.prn";
  DevicePrinter printer("|head -c 100 > '" + file.string() + "'", folder_);
  const std::string line = std::string(78, 'x') + "\r\n";
  const std::string failure = FailureOf(printer, line, 20000);
  EXPECT_EQ(failure.substr(0, 12), "Device fault") << failure;
  EXPECT_EQ(Contents(file), (line + line).substr(0, 100));
}

TEST_F(DevicePrinterTest, ACommandThatEndsWithPartOfTheJobUnreadIsADeviceFault) {
  const std::filesystem::path file = folder_ / "short.prn";
  DevicePrinter printer("|head -c 10 > '" + file.string() + "'", folder_);
  printer.BeginJob(" 1  ");
  printer.Send("0123456789 and what head never reads\r\n");
  // Let the command end before the job does, as a pause while printing would.
  for (int wait = 0; wait < 200 && !std::filesystem::exists(file); ++wait) usleep(10'000);
  for (int wait = 0; wait < 200 && std::filesystem::file_size(file) < 10; ++wait) usleep(10'000);
  usleep(100'000);
  try {
    printer.EndJob();
    ADD_FAILURE() << "the job ended as if printed";
  } catch (const PrinterFailure& failure) {
    EXPECT_EQ(failure.failure(), "Device fault") << failure.what();
  }
  EXPECT_EQ(Contents(file), "0123456789");
}

}  // namespace
}  // namespace quorvane
