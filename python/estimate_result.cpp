// The estimate of one site as Python objects, each field named as the records name it.
#include "python/estimate_result.h"

#include <array>

#include "python/record_types.h"
#include "record/codes.h"
#include "record/fields.h"
#include "record/number_text.h"

namespace py = pybind11;

namespace floodfreq::python {
namespace {

// The fields of a row: the record's numbers, in record order, then whether
// the row is adjusted toward the station.
constexpr std::array<FieldDoc, record::kNumericFields.size() + 1> kRowFields = {{
    {"return_period", "The return period, years."},
    {"discharge", "The peak discharge, cubic feet per second."},
    {"sep_percent", "The standard error of prediction, percent."},
    {"sep_log", "The standard error of prediction, log10 units."},
    {"equivalent_years", "The equivalent years of record."},
    {"lower_50", "The lower bound of the 50 percent prediction interval, cfs."},
    {"upper_50", "The upper bound of the 50 percent prediction interval, cfs."},
    {"lower_67", "The lower bound of the 67 percent prediction interval, cfs."},
    {"upper_67", "The upper bound of the 67 percent prediction interval, cfs."},
    {"lower_90", "The lower bound of the 90 percent prediction interval, cfs."},
    {"upper_90", "The upper bound of the 90 percent prediction interval, cfs."},
    {"lower_95", "The lower bound of the 95 percent prediction interval, cfs."},
    {"upper_95", "The upper bound of the 95 percent prediction interval, cfs."},
    {"adjusted", "Whether the row is adjusted toward the gaging station named."},
}};
static_assert([] {
  for (std::size_t i = 0; i < record::kNumericFields.size(); ++i) {
    if (record::kNumericFields[i].name != kRowFields[i].name) return false;
  }
  return true;
}());

constexpr std::array<FieldDoc, 6> kProximityFields = {{
    {"status",
     "The outcome: 'not_asked' (no station named), 'adjusted', 'unknown_station' "
     "or 'area_too_different' (nothing adjusted)."},
    {"station", "The station named, or None."},
    {"station_drainage_area",
     "The station's drainage area (square miles) when the station "
     "file holds it, or None."},
    {"ratio",
     "The station's ratio of each return period when the station file holds it (a "
     "tuple of eleven), or None."},
    {"weight",
     "The weight of each return period on log10 of the discharge (a tuple of "
     "eleven; 1 where nothing was adjusted)."},
    {"years_increment",
     "The years added to the equivalent years of record of each return "
     "period (a tuple of eleven; 0 where nothing was adjusted)."},
}};

constexpr std::array<FieldDoc, 6> kWarningFields = {{
    {"kind",
     "What is warned of: 'unknown_station', 'area_too_different', "
     "'station_beyond_32_bits', 'beyond_observed_data', 'negative_leverage' or "
     "'out_of_observed_range'."},
    {"code",
     "The warning's code as the batch's records write it "
     "('land_slope_out_of_range', 'negative_leverage:2')."},
    {"characteristic", "The characteristic out of its observed range, or None."},
    {"value", "Its value, or None."},
    {"count", "The return periods of a negative leverage, or None."},
    {"station", "The station of a station warning, or None."},
}};

const char* warning_kind_name(api::WarningKind kind) {
  switch (kind) {
    case api::WarningKind::UnknownStation:
      return "unknown_station";
    case api::WarningKind::AreaTooDifferent:
      return "area_too_different";
    case api::WarningKind::BeyondObservedData:
      return "beyond_observed_data";
    case api::WarningKind::NegativeLeverage:
      return "negative_leverage";
    case api::WarningKind::StationBeyond32Bits:
      return "station_beyond_32_bits";
    case api::WarningKind::OutOfObservedRange:
      break;
  }
  return "out_of_observed_range";
}

py::object type_of(const char* name) {
  return py::module_::import("floodfreq._floodfreq").attr(name);
}

template <typename Values>
py::tuple tuple_of(const Values& values) {
  py::tuple tuple(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    tuple[i] = as_written(values[i]);
  return tuple;
}

// The rows as Row tuples; `methods` tells which are adjusted, none when null.
py::tuple rows_of(const std::array<EstimateRow, kReturnPeriodCount>& rows,
                  const std::array<api::RowMethod, kReturnPeriodCount>* methods) {
  const py::object row_type = type_of("Row");
  py::tuple tuple(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    py::tuple fields(kRowFields.size());
    for (std::size_t k = 0; k < record::kNumericFields.size(); ++k) {
      const record::NumericField& field = record::kNumericFields[k];
      fields[k] = record::number_value(field.value(rows[i]), field.decimals);
    }
    fields[record::kNumericFields.size()] =
        methods != nullptr && (*methods)[i] == api::RowMethod::Adjusted;
    tuple[i] = row_type(*fields);
  }
  return tuple;
}

py::object proximity_of(const api::Proximity& proximity) {
  const py::object none = py::none();
  const api::Proximity& p = proximity;
  return type_of("Proximity")(
      record::proximity_code(p.status),
      p.status == ProximityStatus::NotAsked ? none : py::int_(p.station),
      p.entry ? py::object(py::float_(as_written(p.entry->drainage_area))) : none,
      p.entry ? py::object(tuple_of(p.entry->ratio)) : none, tuple_of(p.weight),
      tuple_of(p.years_increment));
}

py::tuple warnings_of(const api::Warnings& warnings) {
  const py::object warning_type = type_of("SiteWarning");
  const py::object none = py::none();
  py::tuple tuple(warnings.size());
  std::size_t i = 0;
  for (const api::Warning& w : warnings) {
    std::string code;
    record::append_warning_code(code, w);
    const bool range = w.kind == api::WarningKind::OutOfObservedRange;
    const bool station =
        w.kind == api::WarningKind::UnknownStation || w.kind == api::WarningKind::AreaTooDifferent;
    tuple[i++] = warning_type(
        warning_kind_name(w.kind), code,
        range ? py::object(py::str(w.characteristic->column)) : none,
        range ? py::object(py::float_(as_written(w.value))) : none,
        w.kind == api::WarningKind::NegativeLeverage ? py::object(py::int_(w.count)) : none,
        station ? py::object(py::int_(w.station)) : none);
  }
  return tuple;
}

py::list dicts_of(const py::tuple& records) {
  py::list list;
  for (const py::handle record : records) {
    py::dict fields = py::dict(record.attr("_asdict")());
    list.append(fields);
  }
  return list;
}

// A record's fields as a dict, each tuple of numbers as a list.
py::dict dict_of(const py::object& record) {
  py::dict fields;
  for (const auto item : py::dict(record.attr("_asdict")())) {
    const auto value = py::reinterpret_borrow<py::object>(item.second);
    fields[item.first] = py::isinstance<py::tuple>(value) ? py::object(py::list(value)) : value;
  }
  return fields;
}

py::dict to_dict(const EstimateResult& result) {
  py::dict out;
  out["region"] = result.region;
  out["characteristics"] = py::dict(result.characteristics);
  out["rows"] = dicts_of(result.rows);
  out["unadjusted"] = result.unadjusted.is_none() ? py::object(py::none())
                                                  : py::object(dicts_of(result.unadjusted));
  out["proximity"] = dict_of(result.proximity);
  py::list warnings;
  for (const py::handle warning : result.warnings)
    warnings.append(dict_of(py::reinterpret_borrow<py::object>(warning)));
  out["warnings"] = warnings;
  out["sample_data"] = result.sample_data;
  return out;
}

py::object to_pandas(const EstimateResult& result) {
  const py::object pandas = py::module_::import("pandas");
  return pandas.attr("DataFrame")(dicts_of(result.rows));
}

// The characteristics of a one-region estimate into `out`, by name.
void add_characteristics(const api::Estimate& estimate, py::dict& out) {
  const std::span<const Characteristic> asked = estimate.region->asked();
  for (std::size_t c = 0; c < asked.size(); ++c) {
    out[py::str(asked[c].column)] = as_written(estimate.characteristics[c]);
  }
}

}  // namespace

EstimateResult estimate_result(const api::Estimate& estimate) {
  EstimateResult result;
  if (estimate.region != nullptr) {
    result.region = py::str(code_text(*estimate.region));
    add_characteristics(estimate, result.characteristics);
  } else {
    // A basin across regions: its regions with their shares, as a region
    // cell gives them, and the characteristics of all of them.
    std::string regions;
    for (const api::RegionPart& part : estimate.parts) {
      if (!regions.empty()) regions += '+';
      regions.append(code_text(*part.estimate.region)).append("=").append(float_text(part.percent));
      add_characteristics(part.estimate, result.characteristics);
    }
    result.region = py::str(regions);
  }
  result.rows = rows_of(estimate.rows, &estimate.methods);
  result.unadjusted = estimate.unadjusted ? py::object(rows_of(*estimate.unadjusted, nullptr))
                                          : py::object(py::none());
  result.proximity = proximity_of(estimate.proximity);
  result.warnings = warnings_of(estimate.warnings);
  result.sample_data = estimate.sample_data;
  return result;
}

void bind_estimate_result(py::module_& m) {
  add_record_type(m, "Row",
                  "One return period of an estimate, each number rounded as the console report "
                  "and the batch's records give it.",
                  kRowFields);
  add_record_type(m, "Proximity", "The adjustment toward a nearby gaging station, as it came out.",
                  kProximityFields);
  add_record_type(m, "SiteWarning", "A warning of an estimate.", kWarningFields);

  py::class_<EstimateResult>(m, "Estimate", "The estimate of one site, as Data.estimate gives it.")
      .def_readonly("region", &EstimateResult::region,
                    "The region's code (\"A\", \"PR\"); for a basin across regions, its regions "
                    "with their shares (\"PR=70+WC=30\").")
      .def_readonly("characteristics", &EstimateResult::characteristics,
                    "The characteristics as estimated, by name, in the region's order.")
      .def_readonly("rows", &EstimateResult::rows,
                    "The eleven return periods in order (a tuple of Row; rows[8] is the "
                    "100-year row), adjusted toward the station where proximity.status is "
                    "'adjusted'.")
      .def_readonly("unadjusted", &EstimateResult::unadjusted,
                    "The rows without the adjustment toward the station (the rows themselves "
                    "when no station was named); None when they cannot be estimated.")
      .def_readonly("proximity", &EstimateResult::proximity,
                    "The adjustment toward the station named (a Proximity).")
      .def_readonly("warnings", &EstimateResult::warnings,
                    "The warnings, in the order of the console report's closing lines (a tuple "
                    "of SiteWarning).")
      .def_readonly("sample_data", &EstimateResult::sample_data,
                    "Whether it was estimated from the bundled synthetic sample data: then it is "
                    "for trying the module out, never for design.")
      .def("to_dict", &to_dict,
           "The estimate as plain dicts and lists: region, characteristics, rows, unadjusted, "
           "proximity, warnings and sample_data.")
      .def("to_pandas", &to_pandas,
           "The rows as a pandas DataFrame: one row per return period, a column per field of "
           "Row.")
      .def("__repr__", [](const EstimateResult& r) {
        return py::str("<floodfreq.Estimate region={!r} characteristics={} proximity={!r}>")
            .format(r.region, r.characteristics, r.proximity.attr("status"));
      });
}

}  // namespace floodfreq::python
