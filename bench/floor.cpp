// The floor of the scripted benchmark session: only the work the session's
// behaviour forces on any program, with no parsing or formatting.
//
//   floodfreq-floor SITES LOOKUPS CONSOLE REPORT
//
// Run in the session's working folder with the answers on standard input: reads
// the answers, opens, reads whole and closes mdregdat.txt once per site, reads
// the first 167 entries of velkarratnew.dat once per lookup, and writes every
// line of CONSOLE (the program's real console output) to standard output and
// every line of REPORT (its real report file) to floor-report.txt, one write
// per line.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void die(const char* what) {
  std::perror(what);
  std::exit(1);
}

std::string read_whole(int fd) {
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0) die("read");
    if (count == 0) return text;
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

std::string read_file(const char* path) {
  const int fd = ::open(path, O_RDONLY);
  if (fd < 0) die(path);
  std::string text = read_whole(fd);
  ::close(fd);
  return text;
}

// Reads from the start of `fd` until `lines` line feeds have gone by.
void read_lines(int fd, int lines) {
  if (::lseek(fd, 0, SEEK_SET) < 0) die("lseek");
  char buffer[65536];
  int seen = 0;
  while (seen < lines) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count <= 0) return;
    for (ssize_t i = 0; i < count; ++i)
      seen += buffer[i] == '\n';
  }
}

// Writes each line of `text` (lines end with a line feed) with one write.
void write_lines(int fd, std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    if (::write(fd, text.data(), length) != static_cast<ssize_t>(length)) die("write");
    text.remove_prefix(length);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s SITES LOOKUPS CONSOLE REPORT\n", argv[0]);
    return 2;
  }
  const int sites = std::atoi(argv[1]);
  const int lookups = std::atoi(argv[2]);
  const std::string console = read_file(argv[3]);
  const std::string report = read_file(argv[4]);

  read_whole(STDIN_FILENO);
  const int report_fd = ::open("floor-report.txt", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (report_fd < 0) die("floor-report.txt");
  for (int site = 0; site < sites; ++site) {
    const int fd = ::open("mdregdat.txt", O_RDONLY);
    if (fd < 0) die("mdregdat.txt");
    read_whole(fd);
    ::close(fd);
  }
  const int stations = ::open("velkarratnew.dat", O_RDONLY);
  if (stations < 0) die("velkarratnew.dat");
  for (int lookup = 0; lookup < lookups; ++lookup)
    read_lines(stations, 167);
  ::close(stations);
  write_lines(STDOUT_FILENO, console);
  write_lines(report_fd, report);
  ::close(report_fd);
  return 0;
}
