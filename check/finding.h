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

/// Where in a file a finding points: a line (from 1; 0 for the file as a
/// whole) and a column of it (bytes from 1; 0 for the line as a whole).
struct Place {
  Place(std::int64_t line = 0, std::int64_t column = 0)  // NOLINT: a line alone is a place
      : line(line), column(column) {}
  std::int64_t line;
  std::int64_t column;
};

/// One thing the checker found in a data file.
struct Finding {
  /// The file as the user named it (the data folder joined with its name).
  std::string file;
  /// The line (from 1) the finding is about; 0 for the file as a whole.
  std::int64_t line = 0;
  /// The column (bytes from 1) of the value it is about; 0 for the whole line.
  std::int64_t column = 0;
  Severity severity = Severity::Error;
  /// A short stable name of the kind of finding ("count-mismatch").
  std::string code;
  std::string message;
};

/// The findings of one file, in the order found.
class FileFindings {
 public:
  explicit FileFindings(std::string file) : file_(std::move(file)) {}

  void error(Place place, std::string_view code, std::string message) {
    add(place, Severity::Error, code, std::move(message));
  }
  void warning(Place place, std::string_view code, std::string message) {
    add(place, Severity::Warning, code, std::move(message));
  }
  void add(Place place, Severity severity, std::string_view code, std::string message) {
    findings_.push_back(
        {file_, place.line, place.column, severity, std::string(code), std::move(message)});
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
