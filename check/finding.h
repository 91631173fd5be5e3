// A finding of floodfreq-check: file, line, severity, code and message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace floodfreq::check {

/// How bad a finding is: an error makes the programs fail or compute something
/// other than the file means; a warning is a part of the file they never use or
/// treat in a way of their own.
enum class Severity { Error, Warning };

/// The word of a severity in the checker's output ("error", "warning").
std::string_view severity_word(Severity severity);

/// One thing the checker found in a data file.
struct Finding {
  /// The file as the user named it (the data folder joined with its name).
  std::string file;
  /// The line (from 1) the finding is about; 0 for the file as a whole.
  std::int64_t line = 0;
  Severity severity = Severity::Error;
  /// A short stable name of the kind of finding ("count-mismatch").
  std::string code;
  std::string message;
};

/// The findings of one file, in the order found.
class FileFindings {
 public:
  explicit FileFindings(std::string file) : file_(std::move(file)) {}

  void error(std::int64_t line, std::string_view code, std::string message) {
    add(line, Severity::Error, code, std::move(message));
  }
  void warning(std::int64_t line, std::string_view code, std::string message) {
    add(line, Severity::Warning, code, std::move(message));
  }
  void add(std::int64_t line, Severity severity, std::string_view code, std::string message) {
    findings_.push_back({file_, line, severity, std::string(code), std::move(message)});
  }

  const std::string& file() const { return file_; }
  const std::vector<Finding>& all() const { return findings_; }

 private:
  std::string file_;
  std::vector<Finding> findings_;
};

/// The findings of every file checked, each file's ordered by line (findings on
/// one line in the order found), the files in the order checked.
std::vector<Finding> in_report_order(const std::vector<FileFindings>& files);

}  // namespace floodfreq::check
