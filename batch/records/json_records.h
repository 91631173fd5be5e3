#pragma once

#include <string>

#include "batch/records/record_writer.h"

namespace floodfreq::batch {

/// Records as one JSON array of objects, one object per line. An estimate
/// record holds site, line, region, the numbers (NaN and infinities as null),
/// proximity, station (null when none) and warnings (an array of codes); an
/// error record holds site, line, region and error. Text that is not valid
/// UTF-8 has the offending bytes replaced.
class JsonRecordWriter : public RecordWriter {
 public:
  void begin(std::string& out) override;
  void site(std::string& out, const SiteOutcome& outcome) override;
  void end(std::string& out) override;

 private:
  void separate(std::string& out);

  bool first_ = true;
};

}  // namespace floodfreq::batch
