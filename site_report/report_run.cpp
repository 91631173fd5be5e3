// The date of a report and its command line as text.
#include "site_report/report_run.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace floodfreq::site_report {

// Turns a time and an argument list into the text a report prints about its run. `report_date`
// picks the seconds, from the environment or else the clock, and `date_text` formats them in UTC,
// so the local time zone has no effect. `command_line_text` stands apart and builds its line
// argument by argument.
std::string date_text(long long seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (::gmtime_r(&time, &parts) == nullptr) return "unknown date";
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d UTC", parts.tm_year + 1900,
                parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min);
  return text;
}

std::string report_date() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    const std::string_view text(epoch);
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole variable must be a number: "12x" stops short of the end, and both it and an empty
    // value fall through to the clock.
    if (error == std::errc{} && end == text.data() + text.size() && !text.empty()) {
      return date_text(seconds);
    }
  }
  return date_text(static_cast<long long>(std::time(nullptr)));
}

std::string command_line_text(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    // An empty argument counts as not plain, so it comes out as '' and keeps its place in the
    // line.
    bool plain = !argument.empty();
    for (const char c : argument) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view("-_./=:,+@%").find(c) != std::string_view::npos;
      plain = plain && ok;
    }
    if (plain) {
      line += argument;
      continue;
    }
    line += '\'';
    for (const char c : argument) {
      // Nothing can be escaped inside single quotes, so the quoting is closed, an escaped quote
      // added and the quoting opened again: it's becomes 'it'\''s'.
      if (c == '\'') {
        line += "'\\''";
      } else {
        line += c;
      }
    }
    line += '\'';
  }
  return line;
}

}  // namespace floodfreq::site_report
