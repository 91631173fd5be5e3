// Writing a report line to the console and the report file.
#include "report/report_streams.h"

namespace floodfreq {

// The text is composed in full before either stream is touched, so both get the same bytes. The
// buffer is shared by all calls and must be cleared first, or an earlier line could go out again.
void ReportStreams::write_fixed(CopyOrder order, std::span<const LayoutElement> layout,
                                std::span<const FieldValue> values) {
  text_.clear();
  compose_fixed(text_, layout, values);
  write_twice(order);
}

void ReportStreams::write_free(CopyOrder order, std::span<const FreeItem> items) {
  text_.clear();
  compose_free_line(text_, items);
  write_twice(order);
}

void ReportStreams::write_twice(CopyOrder order) {
  if (order == CopyOrder::ConsoleFirst) {
    console_.write_text(text_);
    report_.write_text(text_);
  } else {
    report_.write_text(text_);
    console_.write_text(text_);
  }
}

}  // namespace floodfreq
