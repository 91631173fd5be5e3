// Runs a command and writes its peak resident memory, in kilobytes, to a file:
//
//   floodfreq-peak-memory REPORT_FILE COMMAND [ARGUMENT...]
//
// The command shares this program's standard input, output and error. The
// exit status is the command's (1 when it cannot be started or the report
// cannot be written; 128 + N when signal N ended it).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: floodfreq-peak-memory REPORT_FILE COMMAND [ARGUMENT...]\n");
    return 1;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    std::perror("floodfreq-peak-memory: fork");
    return 1;
  }
  if (child == 0) {
    ::execvp(argv[2], argv + 2);
    std::perror("floodfreq-peak-memory: cannot start the command");
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (::wait4(child, &status, 0, &usage) != child) {
    std::perror("floodfreq-peak-memory: wait4");
    return 1;
  }
  std::ofstream report(argv[1]);
  report << usage.ru_maxrss << "\n";  // kilobytes on Linux
  if (!report.flush()) return 1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
