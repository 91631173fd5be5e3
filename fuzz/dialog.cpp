// Fuzz target: the whole program on arbitrary console input, in process, on the
// sample data set.
//
// The run happens in a scratch folder made once, holding copies of the sample
// data files; the harness answers the first prompt itself with "report.txt", so
// the input cannot name any other file. Console output goes to /dev/null. Checks
// that every run ends with status 0 and no error report, or with status 1 and a
// failure report, and that the report file holds only whole lines.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "driver/program.h"
#include "fuzz/fuzz_support.h"

#ifndef FLOODFREQ_SAMPLE_DATA_DIR
#error "FLOODFREQ_SAMPLE_DATA_DIR must name the folder of the sample data files"
#endif

namespace {

using namespace floodfreq::fuzz;

constexpr const char* kReportName = "report.txt";

// The scratch folder, made once with the sample data and made the working
// folder; removed when the process ends normally.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "floodfreq-dialog-XXXXXX").string();
    require(::mkdtemp(pattern.data()) != nullptr, "mkdtemp failed");
    path_ = pattern;
    for (const char* name : {"mdregdat.txt", "velkarratnew.dat"}) {
      std::filesystem::copy_file(std::filesystem::path(FLOODFREQ_SAMPLE_DATA_DIR) / name,
                                 path_ / name);
    }
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path path_;
};

std::string file_contents(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

/// The error number of a one-line failure report "floodfreq: severe (NN): ...",
/// or -1 when `report` is not such a line.
int reported_error_number(const std::string& report) {
  constexpr std::string_view prefix = "floodfreq: severe (";
  if (report.compare(0, prefix.size(), prefix) != 0) return -1;
  if (report.empty() || report.back() != '\n') return -1;
  if (report.find('\n') != report.size() - 1) return -1;
  const char* digits = report.c_str() + prefix.size();
  char* end = nullptr;
  const long number = std::strtol(digits, &end, 10);
  if (end == digits || std::strncmp(end, "): ", 3) != 0) return -1;
  return static_cast<int>(number);
}

/// True for the three-line report of a mathematical function out of range.
bool is_math_report(const std::string& report) {
  return report.rfind("\nrun-time error M", 0) == 0 &&
         report.find(": MATH\n- ") != std::string::npos && report.back() == '\n';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ScratchFolder folder;
  static MemoryFile console_in;
  static MemoryFile error_stream;
  static const int console_out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  require(console_out >= 0, "cannot open /dev/null");

  std::string input = std::string(kReportName) + "\n";
  input.append(as_text(data, size));
  console_in.fill(input);
  error_stream.fill({});
  ::unlink(kReportName);

  int status;
  {
    auto session = std::make_unique<floodfreq::Session>(console_in.fd(), console_out);
    status = floodfreq::run_to_end(*session, error_stream.fd());
  }

  std::string report(static_cast<std::size_t>(::lseek(error_stream.fd(), 0, SEEK_CUR)), '\0');
  require(::pread(error_stream.fd(), report.data(), report.size(), 0) ==
              static_cast<ssize_t>(report.size()),
          "cannot read the error stream back");
  if (status == 0) {
    require(report.empty(), "an orderly end wrote an error report");
  } else {
    require(status == 1, "a run ended with a status other than 0 and 1");
    const int number = reported_error_number(report);
    require(is_math_report(report) || number == 24 || number == 59 || number == 62,
            "a run ended with an unexpected error report");
  }

  // The report file holds whole lines only, each ended by CR LF.
  const std::string written = file_contents(kReportName);
  require(written.empty() || written.size() >= 2, "the report file holds a partial line");
  require(written.empty() || written.compare(written.size() - 2, 2, "\r\n") == 0,
          "the report file ends inside a line");
  return 0;
}
