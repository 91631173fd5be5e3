// Runs a program with its standard input or its standard output a Unix socket,
// for the tests of the kinds of file the console streams may be:
//
//   floodfreq-on-socket in|out PROGRAM [ARGUMENT...]
//
// With `in`, what this program reads on its standard input goes through the
// socket to PROGRAM's standard input, which then ends; with `out`, what PROGRAM
// writes to its standard output comes through the socket to this program's.
// The other streams are PROGRAM's own. Ends with PROGRAM's exit status.
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// Copies `from` to `to` until `from` ends or `to` refuses.
void copy(int from, int to) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(to, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return;  // the program ended without reading everything
      done += put;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view stream = argc > 2 ? argv[1] : "";
  if (stream != "in" && stream != "out") {
    std::fprintf(stderr, "usage: floodfreq-on-socket in|out PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
    std::perror("floodfreq-on-socket: socketpair");
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("floodfreq-on-socket: fork");
    return 2;
  }
  if (child == 0) {
    std::signal(SIGPIPE, SIG_DFL);
    dup2(ends[1], stream == "in" ? STDIN_FILENO : STDOUT_FILENO);
    close(ends[0]);
    close(ends[1]);
    execv(argv[2], argv + 2);
    std::fprintf(stderr, "floodfreq-on-socket: %s: %s\n", argv[2], std::strerror(errno));
    _exit(127);
  }
  close(ends[1]);
  if (stream == "in") {
    copy(STDIN_FILENO, ends[0]);
    shutdown(ends[0], SHUT_WR);
  } else {
    copy(ends[0], STDOUT_FILENO);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  close(ends[0]);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
