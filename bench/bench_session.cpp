// The scripted-session benchmark: times the program on a generated session of
// many sites beside the floor program that does only the session's forced
// work, and prints both medians, their ratio and sites per second; with
// --valgrind, also the instructions each runs, counted by valgrind's callgrind,
// which counts alike on a busy machine and a quiet one.
//
//   floodfreq-bench-session [--valgrind VALGRIND] PROGRAM FLOOR EXAMPLES_DIR WORK_DIR
//                           [RUNS] [SITES]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/session_script.h"

namespace {

struct Timing {
  double wall = 0.0;
  double cpu = 0.0;
};

// Runs `argv` in `folder` with standard input from `input` and standard output
// to `output`; ends the benchmark when it fails.
Timing run(const std::vector<std::string>& argv, const std::string& folder,
           const std::string& input, const std::string& output) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) std::exit(1);
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) _exit(127);
    const int in = ::open(input.c_str(), O_RDONLY);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (in < 0 || out < 0) _exit(127);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv)
      args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed with status %d\n", argv[0].c_str(), status);
    std::exit(1);
  }
  Timing timing;
  timing.wall = std::chrono::duration<double>(end - start).count();
  timing.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return timing;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// "median (lowest to highest)" of `values`, seconds: the spread shows how
// noisy the machine was.
void print_times(const char* what, const std::vector<double>& wall,
                 const std::vector<double>& cpu) {
  const auto [low, high] = std::minmax_element(wall.begin(), wall.end());
  std::printf("  %-8s wall %7.3f s (%.3f to %.3f)   cpu %7.3f s\n", what, median(wall), *low, *high,
              median(cpu));
}

std::string absolute(const std::string& path) {
  return std::filesystem::absolute(path).string();
}

// The user-space instructions of one run of `argv` under callgrind (the
// system's own work in reads and writes is not counted).
long long instructions(const std::string& valgrind, std::vector<std::string> argv,
                       const std::string& folder, const std::string& input) {
  const std::string log = folder + "/callgrind.log";
  argv.insert(argv.begin(), {valgrind, "--tool=callgrind", "--callgrind-out-file=/dev/null",
                             "--log-file=" + log});
  run(argv, folder, input, "/dev/null");
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t at = line.find("Collected : ");
    if (at != std::string::npos) return std::atoll(line.c_str() + at + 12);
  }
  std::fprintf(stderr, "no instruction count in %s\n", log.c_str());
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string valgrind;
  if (args.size() >= 2 && args[0] == "--valgrind") {
    valgrind = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 4) {
    std::fprintf(stderr,
                 "usage: %s [--valgrind VALGRIND] PROGRAM FLOOR EXAMPLES_DIR WORK_DIR [RUNS] "
                 "[SITES]\n",
                 argv[0]);
    return 2;
  }
  const std::string program = absolute(args[0]);
  const std::string floor = absolute(args[1]);
  const std::string examples = absolute(args[2]);
  const std::string folder = absolute(args[3]);
  const int runs = args.size() > 4 ? std::atoi(args[4].c_str()) : 5;
  const int sites = args.size() > 5 ? std::atoi(args[5].c_str()) : 3000;

  std::filesystem::create_directories(folder);
  const floodfreq::bench::SessionScript script = floodfreq::bench::write_session(
      folder, sites, examples + "/mdregdat.txt", examples + "/velkarratnew.dat");
  const std::string answers = folder + "/answers.txt";

  // The program's real output, which the floor writes again.
  run({program}, folder, answers, folder + "/console.txt");
  std::filesystem::copy_file(folder + "/report.txt", folder + "/report-capture.txt",
                             std::filesystem::copy_options::overwrite_existing);
  const std::vector<std::string> floor_command = {
      floor, std::to_string(script.sites), std::to_string(script.lookups), folder + "/console.txt",
      folder + "/report-capture.txt"};

  std::vector<double> program_wall, program_cpu, floor_wall, floor_cpu;
  for (int r = 0; r < runs; ++r) {
    const Timing p = run({program}, folder, answers, "/dev/null");
    const Timing f = run(floor_command, folder, answers, "/dev/null");
    program_wall.push_back(p.wall);
    program_cpu.push_back(p.cpu);
    floor_wall.push_back(f.wall);
    floor_cpu.push_back(f.cpu);
  }
  const double pw = median(program_wall);
  const double fw = median(floor_wall);
  std::printf("scripted session: %d sites, %d station lookups, median of %d runs\n", script.sites,
              script.lookups, runs);
  print_times("program", program_wall, program_cpu);
  print_times("floor", floor_wall, floor_cpu);
  std::printf("  program / floor (wall, medians) %.2f\n", pw / fw);
  std::printf("  sites per second %.0f\n", script.sites / pw);
  if (!valgrind.empty()) {
    const long long pi = instructions(valgrind, {program}, folder, answers);
    const long long fi = instructions(valgrind, floor_command, folder, answers);
    std::printf("  instructions (callgrind): program %lld, floor %lld, program / floor %.2f\n", pi,
                fi, static_cast<double>(pi) / static_cast<double>(fi));
  }
  return 0;
}
