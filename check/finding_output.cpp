// The findings as text lines or as a JSON array.
#include "check/finding_output.h"

namespace floodfreq::check {
namespace {

// Turns a finished CheckResult into output lines that each carry their own line feed, so a caller
// only has to write them in turn. Both forms take the findings in the order the result holds them.
// The text form closes with a tally taken from the result's own error and warning counts, not
// recounted from the findings; the JSON form passes its strings through json_string.
std::string counted(int count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

}  // namespace

std::vector<std::string> text_lines(const CheckResult& result) {
  std::vector<std::string> lines;
  for (const Finding& finding : result.findings) {
    std::string line = finding.file;
    if (finding.line > 0) line.append(1, ':').append(std::to_string(finding.line));
    if (finding.line > 0 && finding.column > 0) {
      line.append(1, ':').append(std::to_string(finding.column));
    }
    line += ": ";
    line += severity_word(finding.severity);
    line += ": " + finding.message + " [" + finding.code + "]\n";
    lines.push_back(std::move(line));
  }
  lines.push_back(counted(result.errors, "error") + ", " + counted(result.warnings, "warning") +
                  "\n");
  return lines;
}

std::vector<std::string> json_lines(const CheckResult& result) {
  std::vector<std::string> lines;
  lines.emplace_back(result.findings.empty() ? "[]\n" : "[\n");
  for (std::size_t i = 0; i < result.findings.size(); ++i) {
    const Finding& finding = result.findings[i];
    std::string line = "  {\"file\": " + json_string(finding.file) +
                       ", \"line\": " + std::to_string(finding.line) +
                       ", \"column\": " + std::to_string(finding.column) +
                       ", \"severity\": " + json_string(severity_word(finding.severity)) +
                       ", \"code\": " + json_string(finding.code) +
                       ", \"message\": " + json_string(finding.message) + "}";
    // JSON allows no comma after the last element, so the last object ends with a bare line feed.
    line += i + 1 < result.findings.size() ? ",\n" : "\n";
    lines.push_back(std::move(line));
  }
  if (!result.findings.empty()) lines.emplace_back("]\n");
  return lines;
}

std::string json_string(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    // Bytes of UTF-8 from 0x80 up would be negative in a signed char and pass for control
    // characters below; unsigned, they are copied as they are.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace floodfreq::check
