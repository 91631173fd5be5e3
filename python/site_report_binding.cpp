// The site report of a table of sites given as texts: each row read by the
// sites file's rules, estimated and written to its page, then the index.
#include "python/site_report_binding.h"

#include <pybind11/stl.h>

#include <cerrno>
#include <string>
#include <vector>

#include "api/site_columns.h"
#include "python/errors.h"
#include "record/codes.h"
#include "site_report/report_folder.h"
#include "version/version.h"

namespace py = pybind11;

namespace floodfreq::python {
namespace {

// The report's record of what produced it: the module, and the data files.
record::Provenance provenance_of(const api::DataFolder& folder, std::string program) {
  record::Provenance provenance{std::move(program), kVersion, {}, folder.is_sample()};
  for (const api::DataFile file : {api::DataFile::RegressionData, api::DataFile::StationRatios}) {
    provenance.data.push_back({folder.file(file).path, folder.file(file).sha256});
  }
  return provenance;
}

// Writes the report of the rows `rows` (each a list of texts, one per name of
// `names`) into `folder`; returns the index's path. The rows are numbered from
// `first_line`, as the batch numbers the lines of a sites file.
std::string write_report(const DataHandle& data, const std::string& folder,
                         const std::vector<std::string>& names,
                         const std::vector<std::vector<std::string>>& rows, std::int64_t first_line,
                         const std::string& command, const std::string& program) {
  auto found = api::find_site_columns(names);
  if (const auto* failed = std::get_if<api::ColumnsFailure>(&found)) raise_columns_error(*failed);
  const api::SiteColumns& columns = std::get<api::SiteColumns>(found);
  const api::DataFolder& data_folder = *data.folder;
  site_report::ReportRun run{columns, provenance_of(data_folder, program), data_folder.is_sample(),
                             command, site_report::report_date()};
  std::vector<std::string> kept;
  for (const auto& digest : run.provenance.data)
    kept.push_back(digest.path);
  // The pages are written with the GIL held: a report is written once, and
  // Python's errors are raised from here.
  site_report::ReportFolder report = [&] {
    try {
      return site_report::ReportFolder(folder, std::move(run), kept);
    } catch (const FolderFailure& failure) {
      throw py::value_error(failure.message);
    }
  }();
  {
    api::SiteRow row;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      api::take_row_cells(columns, rows[r], first_line + static_cast<std::int64_t>(r), row);
      api::read_site_row(columns, row, true);
      if (const auto* failed = std::get_if<api::SiteFailure>(&row.site)) {
        report.add_failure(row, record::site_failure_text(*failed));
        continue;
      }
      const api::SiteAnswer answer = data_folder.estimate(std::get<api::Site>(row.site));
      if (const auto* failed = std::get_if<api::SiteFailure>(&answer)) {
        report.add_failure(row, record::site_failure_text(*failed));
      } else if (const auto* data_failure = std::get_if<api::DataFileFailure>(&answer)) {
        raise_data_file_error(*data_failure);
      } else {
        const FileWrite written = report.add(row, std::get<api::Estimate>(answer));
        if (!written.ok()) {
          errno = written.error;
          PyErr_SetFromErrnoWithFilename(PyExc_OSError, written.path.c_str());
          throw py::error_already_set();
        }
      }
    }
    if (const int error = report.finish()) {
      errno = error;
      PyErr_SetFromErrnoWithFilename(PyExc_OSError, report.index_path().c_str());
      throw py::error_already_set();
    }
  }
  return report.index_path();
}

}  // namespace

void bind_site_report(py::class_<DataHandle>& data) {
  data.def("_write_report", &write_report, py::arg("folder"), py::arg("names"), py::arg("rows"),
           py::arg("first_line"), py::arg("command"), py::arg("program"),
           "The site report of rows of texts named by names, written into folder; the index's "
           "path. The work of floodfreq.Report.write.");
}

}  // namespace floodfreq::python
