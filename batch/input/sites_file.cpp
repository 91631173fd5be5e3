// The sites file: the header's columns, then one site per record.
#include "batch/input/sites_file.h"

#include "batch/common/batch_failure.h"
#include "batch/input/delimiter.h"

namespace floodfreq::batch {

// The members are initialized in the order the class declares them, and this relies on it: the
// delimiter is detected from the text head_ has read ahead, and reader_ needs both.
SitesReader::SitesReader(ByteSource& source, std::string name, std::optional<char> delimiter,
                         std::span<const api::ColumnChoice> chosen)
    : name_(std::move(name)),
      head_(source),
      delimiter_(delimiter ? *delimiter
                           : detect_delimiter(head_.head(), api::estimate_column_names())),
      reader_(head_, delimiter_) {
  if (!next_record()) fail("line 1: no header row (the file is empty)");
  try {
    columns_ = site_columns_of(record_, chosen);
  } catch (const BatchFailure& failure) {
    fail(failure.message);
  }
}

// Repeated calls return the same record until next() takes it. Once next() has been called, this
// would read ahead whichever record follows, not the first.
const CsvRecord* SitesReader::first_site_record() {
  if (!read_ahead_ && !ended_) {
    read_ahead_ = next_record();
    ended_ = !read_ahead_;
  }
  return read_ahead_ ? &record_ : nullptr;
}

bool SitesReader::next(SiteRow& site, const api::IntervalLevels* levels) {
  // record_ already holds this site, so reading another record here would skip it.
  if (read_ahead_) {
    read_ahead_ = false;
  } else if (ended_ || !next_record()) {
    ended_ = true;
    return false;
  }
  read_site(record_, columns_, site, levels);
  return true;
}

bool SitesReader::next_record() {
  try {
    return reader_.next(record_);
  } catch (const UnclosedQuote& quote) {
    fail("line " + std::to_string(quote.line) + ": the quoted field " +
         std::to_string(quote.field) + " is never closed");
  }
}

void SitesReader::fail(const std::string& message) const {
  throw BatchFailure{name_ + ", " + message};
}

// Reading stops quietly at a failure and the records before it still count; the failure itself is
// not reported here.
std::size_t count_sites(const std::string& path, char delimiter) {
  std::size_t records = 0;
  try {
    FileSource source(path);
    CsvReader reader(source, delimiter);
    CsvRecord record;
    while (reader.next(record))
      ++records;
  } catch (const BatchFailure&) {
  } catch (const UnclosedQuote&) {
  }
  // The first record is the header. An empty file is handled apart, since 0 - 1 would wrap around
  // to a huge unsigned number.
  return records == 0 ? 0 : records - 1;
}

}  // namespace floodfreq::batch
