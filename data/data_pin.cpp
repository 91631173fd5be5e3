// The sha256sum format of a pin of the data files: written and read back.
#include "data/data_pin.h"

namespace floodfreq {
namespace {

constexpr std::size_t kDigestLength = 64;

// The three characters that escaped() rewrites. The two lists must agree, because pin_text marks a
// line as escaped from this test alone.
bool needs_escape(std::string_view path) {
  return path.find_first_of("\\\n\r") != std::string_view::npos;
}

// Each special character becomes two, so a path with a line feed still takes one line of the pin.
// The backslash is doubled so that unescaped() can tell a literal backslash followed by n from a
// line feed.
std::string escaped(std::string_view path) {
  std::string out;
  for (const char c : path) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

// The path of an escaped line; false when an escape is not one sha256sum writes.
bool unescaped(std::string_view text, std::string& path) {
  path.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      path += text[i];
      continue;
    }
    // The index moves on to the character after the backslash; a backslash that ends the text has
    // none, and the path is refused.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\':
        path += '\\';
        break;
      case 'n':
        path += '\n';
        break;
      case 'r':
        path += '\r';
        break;
      default:
        return false;
    }
  }
  return true;
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string_view file_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Reads one line of a pin into `file`; the problem, or empty when it is read.
std::string read_pin_line(std::string_view line, PinnedFile& file) {
  const bool escape = line.starts_with('\\');
  if (escape) line.remove_prefix(1);
  // From here on the line has at least 66 characters, so the reads at 64 and 65 below stay in
  // range. A line of exactly 66 passes and is refused later for its empty file name.
  if (line.size() < kDigestLength + 2) return "too short for a digest and a file name";
  for (std::size_t i = 0; i < kDigestLength; ++i) {
    if (!is_hex_digit(line[i])) return "the digest is not 64 hexadecimal digits";
  }
  if (line[kDigestLength] != ' ' ||
      (line[kDigestLength + 1] != ' ' && line[kDigestLength + 1] != '*')) {
    return "the digest is not followed by two blanks, or a blank and '*', and a file name";
  }
  file.digest.assign(line.substr(0, kDigestLength));
  // Lower case is what pin_mismatch relies on, as it compares digests character by character.
  for (char& c : file.digest) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  }
  const std::string_view path = line.substr(kDigestLength + 2);
  if (path.empty()) return "no file name follows the digest";
  if (!escape) {
    file.path.assign(path);
  } else if (!unescaped(path, file.path)) {
    return "the file name holds an escape other than \\\\, \\n or \\r";
  }
  return {};
}

}  // namespace

std::string pin_text(std::span<const PinnedFile> files) {
  std::string text;
  for (const PinnedFile& file : files) {
    // The mark goes before the digest and the escapes into the path; read_pin undoes the escapes
    // only where it finds the mark.
    const bool escape = needs_escape(file.path);
    if (escape) text += '\\';
    text += file.digest;
    text += "  ";
    text += escape ? escaped(file.path) : file.path;
    text += '\n';
  }
  return text;
}

PinReading read_pin(std::string_view text) {
  PinReading reading;
  std::int64_t number = 0;
  while (!text.empty()) {
    // Empty lines are counted too, so bad_line is the line's place in the text as an editor shows
    // it.
    ++number;
    const std::size_t feed = text.find('\n');
    std::string_view line = text.substr(0, feed);
    // A last line without a line feed gives npos, for which the whole rest is taken off; npos + 1
    // would wrap to 0 and the loop would not end.
    text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    // Takes off the carriage return of a CRLF line end. One that belongs to a path is written as
    // an escape by pin_text and so is not touched here.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    PinnedFile file;
    if (std::string problem = read_pin_line(line, file); !problem.empty()) {
      // One bad line voids the whole pin: the files read before it are dropped, so a caller sees
      // either every file or none.
      reading.files.clear();
      reading.bad_line = number;
      reading.problem = std::move(problem);
      return reading;
    }
    reading.files.push_back(std::move(file));
  }
  return reading;
}

const PinnedFile* pinned_file(std::span<const PinnedFile> files, std::string_view path) {
  // An exact path wins over the whole list before names are compared, so a/x and b/x can both be
  // pinned and each be found by its own path.
  for (const PinnedFile& file : files) {
    if (file.path == path) return &file;
  }
  const PinnedFile* found = nullptr;
  for (const PinnedFile& file : files) {
    if (file_name(file.path) != file_name(path)) continue;
    // A second file of the same name makes the choice ambiguous, and neither is returned.
    if (found != nullptr) return nullptr;
    found = &file;
  }
  return found;
}

std::string pin_mismatch(std::span<const PinnedFile> files, std::string_view path,
                         std::string_view digest, std::string_view pin_name) {
  const PinnedFile* pinned = pinned_file(files, path);
  if (pinned == nullptr) return "is not in the pin " + std::string(pin_name);
  // The comparison is exact, so the digest passed in has to be in lower case like those of
  // read_pin.
  if (pinned->digest == digest) return {};
  return "differs from the file that " + std::string(pin_name) + " pins: its SHA-256 digest is " +
         std::string(digest) + ", the pin's " + pinned->digest;
}

}  // namespace floodfreq
