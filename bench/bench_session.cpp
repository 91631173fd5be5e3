// The scripted-session benchmark: times the program on a generated session of
// many sites beside the floor program that does only the session's forced
// work, and prints both medians, their ratio and sites per second.
//
//   floodfreq-bench-session PROGRAM FLOOR EXAMPLES_DIR WORK_DIR [RUNS] [SITES]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

std::string absolute(const std::string& path) {
  return std::filesystem::absolute(path).string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s PROGRAM FLOOR EXAMPLES_DIR WORK_DIR [RUNS] [SITES]\n", argv[0]);
    return 2;
  }
  const std::string program = absolute(argv[1]);
  const std::string floor = absolute(argv[2]);
  const std::string examples = absolute(argv[3]);
  const std::string folder = absolute(argv[4]);
  const int runs = argc > 5 ? std::atoi(argv[5]) : 5;
  const int sites = argc > 6 ? std::atoi(argv[6]) : 3000;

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
  std::printf("  program  wall %8.3f s   cpu %8.3f s\n", pw, median(program_cpu));
  std::printf("  floor    wall %8.3f s   cpu %8.3f s\n", fw, median(floor_cpu));
  std::printf("  program / floor (wall) %.2f\n", pw / fw);
  std::printf("  sites per second %.0f\n", script.sites / pw);
  return 0;
}
