// The console program's start, site loop and end.
#include "driver/program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "data/region_model.h"
#include "driver/failure_text.h"
#include "driver/run_end.h"
#include "textio/file_identity.h"
#include "textio/fixed_read.h"
#include "textio/free_form.h"
#include "textio/trim.h"

namespace floodfreq {
namespace {

constexpr int kNameWidth = 60;
// The name's field is padded with blanks; a tab is part of the name.
constexpr std::string_view kNamePadding = " ";

constexpr std::string_view kIsDataFile = "the file is one of the program's data files";

// True when `file` is one of the program's data files: the first report line
// would replace it.
bool is_data_file(const Session& session, const std::optional<FileIdentity>& file) {
  return file && (file == identity_of_path(session.regression_data_file.c_str()) ||
                  file == identity_of_path(session.station_ratio_file.c_str()));
}

// Why the report file may not be `file` when a console stream has it open: the
// answers would be replaced (or, from a pipe, never end), or two streams would
// overwrite each other's lines. The null device loses nothing and is allowed.
std::optional<std::string_view> console_stream_reason(const Session& session, FileIdentity file) {
  if (file == identity_of_path("/dev/null")) return std::nullopt;
  const struct {
    int fd;
    std::string_view reason;
  } streams[] = {
      {session.console_in.descriptor(), "the file is the console input"},
      {session.console_out.descriptor(), "the file is the console output"},
      {session.error_fd, "the file is the error stream"},
  };
  for (const auto& stream : streams) {
    if (identity_of_descriptor(stream.fd) == file) return stream.reason;
  }
  return std::nullopt;
}

// Opens the report file under the name typed. A name that leads to a data file
// or to a file that a console stream has open is refused before the file is
// opened; a data file that did not exist is only known once the open has
// created it, and that file is removed again.
void open_report_file(Session& session, std::string_view name) {
  const std::string path(name);
  if (path.find('\0') == std::string::npos) {
    if (const std::optional<FileIdentity> file = identity_of_path(path.c_str())) {
      if (is_data_file(session, file)) session.report.refuse(name, kIsDataFile);
      if (const auto reason = console_stream_reason(session, *file)) {
        session.report.refuse(name, *reason);
      }
    }
  }
  session.report.open_replacing(name);
  if (is_data_file(session, identity_of_descriptor(session.report.descriptor()))) {
    session.report.close_and_remove_if_created();
    session.report.refuse(name, kIsDataFile);
  }
}

// " ENTER region where site is located (A, B, PR, PU, WC, or EC)".
std::string region_question() {
  return " ENTER region where site is located (" + region_code_list(", or ") + ")";
}

void write_region_menu(OutputChannel& console) {
  const std::string question = region_question();
  write_free_line(console, {std::string_view(question)});
  for (const RegionDefinition& region : kRegions)
    write_free_line(console, {region.menu_line});
}

}  // namespace

RegionCode upcase_region_code(const RegionCode& code) {
  RegionCode upper = code;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

void run_program(Session& session) {
  write_free_line(session.console_out, {" ENTER name of output file    "});
  std::array<char, kNameWidth> name;
  read_fixed(session.console_in, {FixedField::text(name.data(), kNameWidth)});
  open_report_file(session, trim_blanks(std::string_view(name.data(), name.size()), kNamePadding));
  session.station_file.open_existing(session.station_ratio_file);
  run_site_loop(session);
  end_program();
}

void run_site_loop(Session& session) {
  for (;;) {
    write_region_menu(session.console_out);
    read_free(session.console_in, {FreeTarget::text(session.region_code.data(), 2)});
    session.region_code = upcase_region_code(session.region_code);
    if (const RegionDefinition* region = find_region(session.region_code)) {
      RegionState& state = session.regions[region_index(*region)];
      estimate_region(session.site_streams, session.region_code, *region, state);
    }
    write_free_line(session.console_out, {" Do you want to enter another site? (y or n)"});
    read_free(session.console_in, {FreeTarget::text(&session.another_site, 1)});
    if (session.another_site == 'N' || session.another_site == 'n') return;
  }
}

void keep_error_stream_number() {
  if (::fcntl(STDERR_FILENO, F_GETFD) >= 0 || errno != EBADF) return;
  const int fd = ::open("/dev/null", O_WRONLY);
  if (fd < 0 || fd == STDERR_FILENO) return;
  // The console input or output is closed too and got the descriptor: it stays
  // closed, and the error stream's number is taken by a copy.
  ::dup2(fd, STDERR_FILENO);
  ::close(fd);
}

int run_to_end(Session& session, int error_fd) {
  std::string report;
  int status = 1;
  session.error_fd = error_fd;
  try {
    run_program(session);
  } catch (const OrderlyEnd&) {
    status = 0;
  } catch (const IoFailure& failure) {
    report = failure_text(failure);
  } catch (const MathFailure& failure) {
    report = failure_text(failure);
  } catch (const std::bad_alloc&) {
    report = out_of_memory_text();
  }
  write_fully(error_fd, report);  // nothing more can be done when it fails
  session.close_files();
  return status;
}

}  // namespace floodfreq
