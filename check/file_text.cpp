// Reads a data file's lines through the programs' own input channel.
#include "check/file_text.h"

#include "textio/channel.h"

namespace floodfreq::check {

FileText read_file_lines(const std::string& path, int channel_number) {
  InputChannel channel(channel_number);
  channel.open_existing(path);
  FileText text;
  std::string_view line;
  while (channel.next_line(line))
    text.lines.emplace_back(line);
  return text;
}

}  // namespace floodfreq::check
