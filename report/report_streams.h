// The console and the report file, to which every report line goes once each.
#pragma once

#include <span>
#include <string>

#include "textio/channel.h"
#include "textio/fixed_layout.h"
#include "textio/free_form.h"

namespace floodfreq {

/// Which of the two copies of a report line is written first.
enum class CopyOrder { ConsoleFirst, ReportFirst };

/// The console and the report file, to which every report line goes once each.
class ReportStreams {
 public:
  ReportStreams(OutputChannel& console, OutputChannel& report)
      : console_(console), report_(report) {}

  /// Writes the lines of `layout`, filled with `values`, whole to one stream and
  /// then whole to the other.
  void write_fixed(CopyOrder order, std::span<const LayoutElement> layout,
                   std::span<const FieldValue> values = {});
  /// Writes one free-form line to one stream and then to the other.
  void write_free(CopyOrder order, std::span<const FreeItem> items);

  OutputChannel& console() { return console_; }
  OutputChannel& report() { return report_; }

 private:
  void write_twice(CopyOrder order);

  OutputChannel& console_;
  OutputChannel& report_;
  std::string text_;
};

}  // namespace floodfreq
