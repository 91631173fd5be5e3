// floodfreq.Data: loading the data files, their digests and the sample-data
// mark, and the estimate of one site.
#include "python/data_binding.h"

#include <utility>

#include "python/errors.h"
#include "python/estimate_result.h"
#include "python/frame_estimates.h"
#include "python/record_types.h"
#include "python/site_arguments.h"
#include "python/site_report_binding.h"

namespace py = pybind11;

namespace floodfreq::python {
namespace {

// Binds a data folder to Python as the class Data. load builds a DataHandle once; digests,
// estimate and the properties then read it through a shared pointer to const, with no lock taken
// here. Both load and estimate follow one path: turn Python arguments into C++ values with the GIL
// held, do the work in a lambda that releases it, and raise failures or build the result once it
// is taken back.
constexpr const char* kDataDoc =
    "The two data files of a folder (mdregdat.txt, the regression data, and velkarratnew.dat, "
    "the gaging stations), loaded once.\n\n"
    "Data(folder=None): the files of `folder` (a str or path-like); without one, the bundled "
    "synthetic sample data (installed in share/floodfreq, or the source tree's examples/ from "
    "the build tree), which is_sample says are not for design. Raises DataFileError when a "
    "file cannot be read or the station file cannot be used; a section of the regression "
    "data file that cannot be used fails the sites of its region only (as the batch does).\n\n"
    "A Data never changes; its estimates run without the GIL and may run on many threads at once.";

constexpr const char* kEstimateDoc =
    "The estimate of one site: estimate(region, drainage_area=None, station=None, gaged=None, "
    "gaged_years=None, gaged_var=None, levels=None, **characteristics).\n\n"
    "region is the region's code (\"A\", \"PR\", in any case), or for a basin across regions a "
    "dict of each region's share of the drainage area ({\"PR\": 70, \"WC\": 30} in percent, "
    "or {\"PR\": 0.7, \"WC\": 0.3} in fractions: the sum, 100 or 1 within half a percent, "
    "says which; \"PR=70+WC=30\" as the batch's region cell takes it does too); drainage_area "
    "(square miles) and "
    "the region's other characteristics are named as the batch's sites file names its columns "
    "(land_slope, limestone, basin_relief, forest, impervious_area, d_soils, a_soils; see "
    "regions()); station is the number of a gaging station on the same stream, to adjust "
    "toward. gaged ({100: 5230.0, ...}: the site's own at-site discharge by return period) with "
    "gaged_years (its systematic record length) or gaged_var ({100: 0.01, ...}: the variance of "
    "each at-site log10 discharge) weights the regression with the gage's analysis. levels "
    "([84, 99]) adds the prediction intervals at those two-sided percent levels (Estimate.levels). "
    "Returns an Estimate. Raises SiteError, naming the characteristic, for an unknown "
    "region, a characteristic missing, unknown, not used by the region or out of its domain, "
    "shares that do not sum to the whole, gaged values that cannot weight the estimate or a "
    "station and gaged values on one site; "
    "DataFileError when the region's section of the regression data file cannot be used; "
    "TypeError for a value that is not a number.";

// The bytes of the path `folder` (a str, bytes or path-like), as the system
// takes them.
std::string folder_text(const py::object& folder) {
  // os.fsencode leaves bytes as they are and encodes a str with the file system's encoding, so a
  // name that is not valid UTF-8 can still be given; other types raise TypeError here.
  const py::bytes path = py::module_::import("os").attr("fsencode")(folder);
  std::string text = path.cast<std::string>();
  // A std::string may hold a null byte, but a system path ends at the first one, so such a name
  // would be cut short to another folder.
  if (text.find('\0') != std::string::npos) {
    throw py::value_error("folder has an embedded null byte");
  }
  return text;
}

// Takes None as the folder that floodfreq._sample_data names, and turns two kinds of failure into
// DataFileError: a load that fails outright, and one that succeeds but leaves the regression data
// file without a digest.
DataHandle load(const py::object& folder) {
  std::string name =
      folder.is_none()
          ? py::cast<std::string>(py::module_::import("floodfreq._sample_data").attr("FOLDER"))
          : folder_text(folder);
  // The lambda bounds the time without the GIL: inside, just the C++ string name is used, and the
  // GIL is back before the raise functions below make Python objects.
  api::DataFolder::Loaded loaded = [&] {
    py::gil_scoped_release unlocked;
    return api::DataFolder::load(name);
  }();
  if (const auto* failed = std::get_if<api::DataFileFailure>(&loaded))
    raise_data_file_error(*failed);
  auto data = std::make_shared<const api::DataFolder>(std::move(std::get<api::DataFolder>(loaded)));
  // A regression data file that cannot be read at all fails every region:
  // say so now rather than at the first site.
  if (data->file(api::DataFile::RegressionData).sha256.empty()) {
    // The dereference relies on first_region_failure() holding a failure whenever the digest is
    // empty.
    raise_data_file_error(*data->first_region_failure());
  }
  return DataHandle{std::move(data), std::move(name)};
}

// Builds a new dict on each call, so a caller may change it without touching the data.
py::dict digests(const DataHandle& data) {
  py::dict digests;
  for (const api::DataFile file : {api::DataFile::RegressionData, api::DataFile::StationRatios}) {
    const std::string_view name = api::data_file_name(file);
    digests[python_text(name)] = data.folder->file(file).sha256;
  }
  return digests;
}

// Gathers the arguments into a request, has the folder answer it without the GIL, and sorts the
// answer: a site failure raises SiteError, a data file failure raises DataFileError, and an
// estimate becomes the Python result.
py::object estimate(const DataHandle& data, const py::object& region,
                    const py::object& drainage_area, const py::object& station,
                    const py::object& gaged, const py::object& gaged_years,
                    const py::object& gaged_var, const py::object& levels,
                    const py::kwargs& characteristics) {
  const SiteArguments arguments(region, drainage_area, station, gaged, gaged_years, gaged_var,
                                characteristics);
  const std::optional<api::IntervalLevels> prepared = interval_levels(*data.folder, levels);
  api::SiteRequest request = arguments.request();
  // The request points into prepared, so prepared must stay alive until the estimate is done; the
  // pointer is null when interval_levels gave nothing.
  request.levels = prepared ? &*prepared : nullptr;
  api::SiteAnswer answer = [&] {
    py::gil_scoped_release unlocked;
    // An empty text means there is no such station, and the request goes straight to the folder;
    // otherwise the site is read here first, so that it can be marked before the estimate.
    if (arguments.station_beyond_64_bits().empty()) return data.folder->estimate(request);
    // A station beyond 64 bits is as one beyond 32: none of the station file.
    auto site = api::read_site(request);
    // Returned as an answer rather than raised, because the GIL is not held here; the check after
    // the lambda raises it.
    if (auto* failed = std::get_if<api::SiteFailure>(&site))
      return api::SiteAnswer(std::move(*failed));
    std::get<api::Site>(site).station_beyond_32_bits = true;
    return data.folder->estimate(std::get<api::Site>(site));
  }();
  if (const auto* failed = std::get_if<api::SiteFailure>(&answer)) raise_site_error(*failed);
  if (const auto* failed = std::get_if<api::DataFileFailure>(&answer))
    raise_data_file_error(*failed);
  return py::cast(estimate_result(std::get<api::Estimate>(answer)));
}

}  // namespace

void bind_data(py::module_& m) {
  py::class_<DataHandle> data(m, "Data", kDataDoc);
  // The last parameter of estimate, py::kwargs, has no py::arg: keywords that match none of the
  // names listed, such as forest, are collected there as characteristics.
  data.def(py::init(&load), py::arg("folder") = py::none())
      .def_property_readonly(
          "folder", [](const DataHandle& d) { return python_text(d.folder_name); },
          "The folder of the data files, as named (the sample data's folder without one).")
      .def_property_readonly("digests", &digests,
                             "The SHA-256 digest of each data file, by its name (64 lower-case "
                             "hexadecimal digits).")
      .def_property_readonly(
          "is_sample", [](const DataHandle& d) { return d.folder->is_sample(); },
          "Whether the files are the bundled synthetic sample data (known by their digests): "
          "estimates from them are for trying the program out, never for design.")
      .def("estimate", &estimate, kEstimateDoc, py::arg("region"),
           py::arg("drainage_area") = py::none(), py::arg("station") = py::none(),
           py::arg("gaged") = py::none(), py::arg("gaged_years") = py::none(),
           py::arg("gaged_var") = py::none(), py::arg("levels") = py::none())
      .def("__repr__", [](const DataHandle& d) {
        // The !r quotes the name as Python would, so a folder d that is not the sample gives
        // floodfreq.Data('d').
        return py::str("floodfreq.Data({!r}{})")
            .format(python_text(d.folder_name), d.folder->is_sample() ? ", sample data" : "");
      });
  bind_frame_estimates(m, data);
  bind_site_report(data);
}

}  // namespace floodfreq::python
