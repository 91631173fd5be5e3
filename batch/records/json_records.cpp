// JSON records: the document's provenance and its site objects.
#include "batch/records/json_records.h"

#include "batch/records/json_values.h"

namespace floodfreq::batch {

void JsonRecordWriter::begin(std::string& out) {
  if (layout_ == Lines) return;
  Json head = Json::object();
  add_provenance(head, run_.provenance);
  // The document up to its array of sites, which the sites fill one by one.
  std::string text = json_text(head);
  text.pop_back();
  out += text;
  out += ",\"sites\":[";
}

void JsonRecordWriter::separate(std::string& out) {
  if (layout_ == Document) out += first_ ? "\n" : ",\n";
  first_ = false;
}

void JsonRecordWriter::site(std::string& out, const SiteOutcome& outcome) {
  separate(out);
  append_site_object(out, outcome, run_.columns);
  if (layout_ == Lines) out += '\n';
}

void JsonRecordWriter::end(std::string& out) {
  if (layout_ == Lines) return;
  out += first_ ? "]}\n" : "\n]}\n";
}

}  // namespace floodfreq::batch
