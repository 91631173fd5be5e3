// HTML and CSS escaping of the texts a site page shows, and digit grouping.
#include "site_report/html_text.h"

#include <cstdio>

#include "plot/xml_text.h"
#include "textio/utf8.h"

namespace floodfreq::site_report {

void append_html(std::string& out, std::string_view text) {
  // XML's character data rules are HTML's too: the same five characters, and
  // what neither allows replaced.
  plot::append_xml_text(out, text);
}

std::string html(std::string_view text) {
  std::string out;
  append_html(out, text);
  return out;
}

std::string css_string(std::string_view text) {
  const std::string valid = valid_utf8(text);
  std::string out = "\"";
  for (const char c : valid) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == ' ' || c == '.' || c == '-' || c == '_' || c == ',' || c == ':' ||
                       byte >= 0x80;
    if (plain) {
      out += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%x ",
                    static_cast<unsigned>(byte == 0 ? 0xfffd : byte));
      out += escape;
    }
  }
  return out + "\"";
}

std::string grouped(std::string_view number) {
  std::size_t begin = number.starts_with('-') ? 1 : 0;
  std::size_t end = begin;
  while (end < number.size() && number[end] >= '0' && number[end] <= '9')
    ++end;
  if (end == begin || (end < number.size() && number[end] != '.')) return std::string(number);
  std::string out(number.substr(0, begin));
  for (std::size_t i = begin; i < end; ++i) {
    if (i > begin && (end - i) % 3 == 0) out += ',';
    out += number[i];
  }
  out += number.substr(end);
  return out;
}

}  // namespace floodfreq::site_report
