#include "batch/input/sites_file.h"

#include "batch/common/batch_failure.h"
#include "batch/input/csv_reader.h"

namespace floodfreq::batch {

std::vector<SiteRequest> read_sites(std::string_view text) {
  CsvReader reader(text);
  CsvRecord record;
  if (!reader.next(record)) throw BatchFailure{"line 1: no header row (the file is empty)"};
  const SiteColumns columns = SiteColumns::from_header(record);
  std::vector<SiteRequest> sites;
  while (reader.next(record))
    sites.push_back(read_site(record, columns));
  return sites;
}

}  // namespace floodfreq::batch
