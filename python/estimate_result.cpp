// The estimate of one site as Python objects, each field named as the records name it.
#include "python/estimate_result.h"

#include <array>
#include <limits>
#include <string>

#include "python/record_types.h"
#include "record/codes.h"
#include "record/fields.h"
#include "record/number_text.h"

namespace py = pybind11;

namespace floodfreq::python {
namespace {

// The fields of a row: the record's numbers, in record order, then whether
// the row is adjusted toward the station and the method that gave it.
constexpr std::array<FieldDoc, record::kNumericFields.size() + 2> kRowFields = {{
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
    {"method",
     "What gave the row: 'regression', 'adjusted' (toward the gaging station named; in a "
     "basin across regions, in at least one of them) or 'weighted' (with the site's gaged "
     "estimate)."},
}};

// The order here is the order in which levels_of passes its arguments to LevelInterval: percent,
// lower, upper. The fields are filled by position, so moving an entry here means moving the
// argument there too.
constexpr std::array<FieldDoc, 3> kLevelFields = {{
    {"percent", "The two-sided level, percent."},
    {"lower", "The lower bound at each return period (a tuple of eleven), cfs."},
    {"upper", "The upper bound at each return period (a tuple of eleven), cfs."},
}};

// weightings_of fills these by position. A record length and a variance are two ways to say how
// good the gaged discharge is, so the one that was not given shows as None.
constexpr std::array<FieldDoc, 5> kWeightingFields = {{
    {"return_period", "The return period weighted, years."},
    {"gaged_discharge", "The at-site discharge given, cubic feet per second."},
    {"gaged_years", "The systematic record length given, years; None when a variance was."},
    {"gaged_variance",
     "The variance of the at-site log10 discharge given; None when the record length was."},
    {"regression", "The regression's row before the weighting (a Row)."},
}};

// In the order of the part_type call in estimate_result. The share is in percent while the weight
// is a fraction, so 70 percent of the area and a weight of 0.7 are on different scales.
constexpr std::array<FieldDoc, 4> kRegionPartFields = {{
    {"code", "The region's code."},
    {"share", "Its share of the basin's drainage area, percent."},
    {"weight", "Its weight in the basin's estimate (the weights sum to 1)."},
    {"estimate", "The region's own estimate of the whole basin (an Estimate)."},
}};
// row_of fills a Row by position from record::kNumericFields, while the names come from
// kRowFields. The build stops here if the two lists differ in a name or in their order, since a
// number would otherwise show under another field's name. The last two entries, adjusted and
// method, lie past the loop and are not checked.
static_assert([] {
  for (std::size_t i = 0; i < record::kNumericFields.size(); ++i) {
    if (record::kNumericFields[i].name != kRowFields[i].name) return false;
  }
  return true;
}());

// proximity_of passes its six arguments in this order. The last two are filled whatever the
// outcome; the station and the two values from the station file can be None.
constexpr std::array<FieldDoc, 6> kProximityFields = {{
    {"status",
     "The outcome: 'not_asked' (no station named), 'adjusted', 'unknown_station' "
     "or 'area_too_different' (nothing adjusted); for a basin across regions, its regions' "
     "outcome when they share one, else 'mixed' (each region's own is in its estimate)."},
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

// Filled by position in add_warnings. Kind and code are given for every warning; the other four
// depend on the kind, and a field that does not apply is None.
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

// The switch has no default, so a compiler that warns of unhandled enumerators can point at a kind
// added later. Until such a kind gets a case, it falls through to the last return and is named
// "out_of_observed_range".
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

// Looks the type up by name in the loaded extension module, so bind_estimate_result must have
// added it under exactly this name. A name that is not there raises Python's AttributeError.
// Callers that build several records look the type up once, before their loop.
py::object type_of(const char* name) {
  return py::module_::import("floodfreq._floodfreq").attr(name);
}

// For the values shown through as_written, without the decimals that number_value is given in
// row_of and bounds_of. Needs a container with size() and indexing.
template <typename Values>
py::tuple tuple_of(const Values& values) {
  py::tuple tuple(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    tuple[i] = as_written(values[i]);
  return tuple;
}

// A row as a Row tuple, given by `method`.
py::object row_of(const py::object& row_type, const EstimateRow& row, api::RowMethod method) {
  // Sized from kRowFields, so the numbers take the first places and the two slots after them hold
  // adjusted and method. All slots must be set before the call below, which unpacks the tuple into
  // the type's positional arguments.
  py::tuple fields(kRowFields.size());
  for (std::size_t k = 0; k < record::kNumericFields.size(); ++k) {
    const record::NumericField& field = record::kNumericFields[k];
    // Each field brings its own count of decimals, which is how a Row comes to hold the rounded
    // numbers of the records and not the full float.
    fields[k] = record::number_value(field.value(row), field.decimals);
  }
  // True for RowMethod::Adjusted alone: a weighted row gives False here, and its method field
  // tells the two cases apart.
  fields[record::kNumericFields.size()] = method == api::RowMethod::Adjusted;
  fields[record::kNumericFields.size() + 1] = py::str(std::string(record::method_code(method)));
  return row_type(*fields);
}

// The rows as Row tuples, each given by its method.
py::tuple rows_of(const std::array<EstimateRow, kReturnPeriodCount>& rows,
                  const std::array<api::RowMethod, kReturnPeriodCount>& methods) {
  // One lookup serves all the rows. rows and methods run in parallel, so methods[i] must belong to
  // rows[i].
  const py::object row_type = type_of("Row");
  py::tuple tuple(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    tuple[i] = row_of(row_type, rows[i], methods[i]);
  return tuple;
}

// The methods of the rows without the adjustment toward the station: those
// weighted stay so, the others are the regression's.
std::array<api::RowMethod, kReturnPeriodCount> unadjusted_methods(
    std::array<api::RowMethod, kReturnPeriodCount> methods) {
  // The array came in by value, so the estimate's own methods stay as they are. For example,
  // Adjusted, Weighted, Regression becomes Regression, Weighted, Regression.
  for (api::RowMethod& method : methods) {
    if (method == api::RowMethod::Adjusted) method = api::RowMethod::Regression;
  }
  return methods;
}

// The bounds of one return period at each further level, as numbers.
template <typename Values>
py::tuple bounds_of(const Values& values) {
  // Bounds are discharges, so they are rounded with 0 decimals, to whole cubic feet per second.
  // Both levels_of and frame_columns_of come through here, which keeps the tuples and the
  // DataFrame columns equal.
  py::tuple tuple(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    tuple[i] = record::number_value(values[i], 0);
  return tuple;
}

// Keeps the order of estimate.levels, and gives an empty tuple when there are none.
py::tuple levels_of(const api::Estimate& estimate) {
  const py::object level_type = type_of("LevelInterval");
  py::tuple tuple(estimate.levels.size());
  for (std::size_t l = 0; l < estimate.levels.size(); ++l) {
    const api::LevelBounds& level = estimate.levels[l];
    tuple[l] = level_type(level.percent, bounds_of(level.lower), bounds_of(level.upper));
  }
  return tuple;
}

// Gives one Weighting for each weighted row, not one for each return period, so a place in this
// tuple is not a place in rows; return_period tells which row it belongs to.
py::tuple weightings_of(const api::Estimate& estimate) {
  const py::object weighting_type = type_of("Weighting");
  const py::object row_type = type_of("Row");
  const py::object none = py::none();
  py::tuple tuple(estimate.weightings.size());
  for (std::size_t w = 0; w < estimate.weightings.size(); ++w) {
    const api::GagedWeighting& weighting = estimate.weightings[w];
    // This is the row as it was before the weighting, so it is labelled Regression whatever the
    // method of the final row.
    const py::object regression =
        row_of(row_type, weighting.regression, api::RowMethod::Regression);
    // The return period is read back from the Row just built, so both show the same rounded
    // number. A record length or variance of 0 stands for "not given": with 25 years and a
    // variance of 0, gaged_years is a number and gaged_variance is None. The casts to py::object
    // give both branches of each choice one type.
    tuple[w] = weighting_type(
        regression.attr("return_period"), as_written(weighting.gaged_discharge),
        weighting.gaged_years > 0.0f ? py::object(py::float_(as_written(weighting.gaged_years)))
                                     : none,
        weighting.gaged_variance > 0.0f
            ? py::object(py::float_(as_written(weighting.gaged_variance)))
            : none,
        regression);
  }
  return tuple;
}

// The columns that to_pandas adds to the rows': each further level's lower
// and upper bounds, then for weighted rows the regression's and the gaged
// discharge (NaN for a row not weighted).
py::dict frame_columns_of(const api::Estimate& estimate) {
  // A Python dict keeps its insertion order, and to_pandas adds the columns in that order, so the
  // order of the steps below is the order of the columns in the frame.
  py::dict columns;
  for (const api::LevelBounds& level : estimate.levels) {
    // The flag of level_bound_name chooses the bound: false names the lower one, true the upper.
    columns[py::str(record::level_bound_name(level.percent, false))] =
        py::list(bounds_of(level.lower));
    columns[py::str(record::level_bound_name(level.percent, true))] =
        py::list(bounds_of(level.upper));
  }
  // Without any weighting the two columns are left out, so the frame of a plain estimate has no
  // columns full of NaN.
  if (!estimate.weightings.empty()) {
    py::list regression;
    py::list gaged;
    // Runs over the return periods and not over the weightings, so that both lists get one value
    // per row of the frame. If only the row at place 8 is weighted, place 8 holds numbers and the
    // other ten hold NaN.
    for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
      const api::GagedWeighting* weighting = estimate.weighting(i);
      const double nan = std::numeric_limits<double>::quiet_NaN();
      regression.append(weighting ? record::number_value(weighting->regression.discharge, 0) : nan);
      // Rounded to a whole number like the other discharges of the frame; weightings_of gives the
      // same value through as_written instead.
      gaged.append(weighting ? record::number_value(weighting->gaged_discharge, 0) : nan);
    }
    columns[py::str(std::string(record::field::kRegressionDischarge))] = regression;
    columns[py::str(std::string(record::field::kGagedDischarge))] = gaged;
  }
  return columns;
}

// The proximity outcome, its status given as `status`.
py::object proximity_of(const api::Proximity& proximity, std::string_view status) {
  // The status comes in as text because for a basin it is worked out from all its regions, while
  // p.status still decides whether a station is shown. p.entry may be null, and then the drainage
  // area and the ratios are None.
  const py::object none = py::none();
  const api::Proximity& p = proximity;
  return type_of("Proximity")(
      py::str(std::string(status)),
      p.status == ProximityStatus::NotAsked ? none : py::int_(p.station),
      p.entry ? py::object(py::float_(as_written(p.entry->drainage_area))) : none,
      p.entry ? py::object(tuple_of(p.entry->ratio)) : none, tuple_of(p.weight),
      tuple_of(p.years_increment));
}

// Appends the warnings to `out`, each code after `prefix`.
void add_warnings(py::list& out, const api::Warnings& warnings, std::string_view prefix) {
  const py::object warning_type = type_of("SiteWarning");
  const py::object none = py::none();
  for (const api::Warning& w : warnings) {
    // The prefix goes into the code alone; kind, characteristic and the rest stay bare. With the
    // prefix "PR:" a code "negative_leverage:2" becomes "PR:negative_leverage:2".
    std::string code(prefix);
    record::append_warning_code(code, w);
    // Guards the dereference of w.characteristic below, which is read for a range warning and for
    // no other kind.
    const bool range = w.kind == api::WarningKind::OutOfObservedRange;
    const bool station =
        w.kind == api::WarningKind::UnknownStation || w.kind == api::WarningKind::AreaTooDifferent;
    out.append(warning_type(
        warning_kind_name(w.kind), code,
        range ? py::object(py::str(w.characteristic->column)) : none,
        range ? py::object(py::float_(as_written(w.value))) : none,
        w.kind == api::WarningKind::NegativeLeverage ? py::object(py::int_(w.count)) : none,
        station ? py::object(py::int_(w.station)) : none));
  }
}

// The warnings of an estimate; a basin's are its regions', each code after
// the region's code and a colon, as the records give them.
py::tuple warnings_of(const api::Estimate& estimate) {
  // The estimate's own warnings come first, without a prefix, then those of its parts in their
  // order. Each part must have a region, since its code is read for the prefix.
  py::list warnings;
  add_warnings(warnings, estimate.warnings, {});
  for (const api::RegionPart& part : estimate.parts) {
    add_warnings(warnings, part.estimate.warnings,
                 std::string(code_text(*part.estimate.region)) + ":");
  }
  return py::tuple(warnings);
}

// Converts one level deep and keeps the values as they are, which is enough for a Row, whose
// fields are numbers, a flag and a text. Records that hold tuples go through dict_of.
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
    // A Row is itself a tuple, so a record holding one would lose its field names here and get a
    // bare list. That is why to_dict does not send weightings or regions through this function.
    fields[item.first] = py::isinstance<py::tuple>(value) ? py::object(py::list(value)) : value;
  }
  return fields;
}

// Builds new containers at each level, down to the regions, so a caller can change the result
// without changing the estimate.
py::dict to_dict(const EstimateResult& result) {
  py::dict out;
  out["region"] = result.region;
  out["characteristics"] = py::dict(result.characteristics);
  out["rows"] = dicts_of(result.rows);
  // None means that the unadjusted rows cannot be estimated. It must be kept apart before
  // dicts_of, which needs a tuple to walk.
  out["unadjusted"] = result.unadjusted.is_none() ? py::object(py::none())
                                                  : py::object(dicts_of(result.unadjusted));
  out["proximity"] = dict_of(result.proximity);
  py::list warnings;
  for (const py::handle warning : result.warnings)
    warnings.append(dict_of(py::reinterpret_borrow<py::object>(warning)));
  out["warnings"] = warnings;
  out["sample_data"] = result.sample_data;
  py::list levels;
  for (const py::handle level : result.levels)
    levels.append(dict_of(py::reinterpret_borrow<py::object>(level)));
  out["levels"] = levels;
  py::list weightings;
  for (const py::handle weighting : result.weightings) {
    py::dict fields = py::dict(weighting.attr("_asdict")());
    // Replaces the Row that _asdict left in place with its own dict, so that the names of its
    // fields are kept.
    fields["regression"] = py::dict(weighting.attr("regression").attr("_asdict")());
    weightings.append(fields);
  }
  out["weightings"] = weightings;
  py::list regions;
  for (const py::handle part : result.regions) {
    py::dict fields;
    fields["code"] = part.attr("code");
    fields["share"] = part.attr("share");
    fields["weight"] = part.attr("weight");
    // Calls itself for the region's own estimate and ends where an estimate has no regions. The
    // cast borrows the EstimateResult that the Python object holds, without a copy.
    fields["estimate"] = to_dict(part.attr("estimate").cast<const EstimateResult&>());
    regions.append(fields);
  }
  out["regions"] = regions;
  return out;
}

// pandas is imported here and not when the module loads, so the module works without it and a
// missing pandas raises ImportError from this call alone.
py::object to_pandas(const EstimateResult& result) {
  const py::object pandas = py::module_::import("pandas");
  py::object frame = pandas.attr("DataFrame")(dicts_of(result.rows));
  // Each assignment adds a column at the right of the frame. The lists must be as long as the
  // frame, one value per return period, or pandas raises an error.
  for (const auto item : result.frame_columns)
    frame.attr("__setitem__")(item.first, item.second);
  return frame;
}

// The characteristics of a one-region estimate into `out`, by name.
void add_characteristics(const api::Estimate& estimate, py::dict& out) {
  // asked() and estimate.characteristics run in parallel: value c belongs to name c. The estimate
  // must have a region, so a basin across regions calls this once for each part.
  const std::span<const Characteristic> asked = estimate.region->asked();
  for (std::size_t c = 0; c < asked.size(); ++c) {
    out[py::str(asked[c].column)] = as_written(estimate.characteristics[c]);
  }
}

}  // namespace

// Builds the whole Python view at once, so later reads of its fields do not go back to the
// api::Estimate. For a basin it calls itself on each part.
EstimateResult estimate_result(const api::Estimate& estimate) {
  EstimateResult result;
  // A null region marks a basin across regions; its parts then give the region text and the
  // characteristics.
  if (estimate.region != nullptr) {
    result.region = py::str(code_text(*estimate.region));
    add_characteristics(estimate, result.characteristics);
  } else {
    // A basin across regions: its regions with their shares, as a region
    // cell gives them, and the characteristics of all of them.
    std::string regions;
    for (const api::RegionPart& part : estimate.parts) {
      // Puts the plus sign between regions and not before the first: shares of 70 for PR and 30
      // for WC give "PR=70+WC=30".
      if (!regions.empty()) regions += '+';
      regions.append(code_text(*part.estimate.region)).append("=").append(float_text(part.percent));
      // All parts write into one dict. A characteristic that two regions ask for has one entry,
      // placed where the first region put it and holding the value written last.
      add_characteristics(part.estimate, result.characteristics);
    }
    result.region = py::str(regions);
  }
  result.rows = rows_of(estimate.rows, estimate.methods);
  // The unadjusted rows reuse the methods of the final rows, so the label Adjusted has to be taken
  // off first. An estimate without such rows gives None.
  result.unadjusted =
      estimate.unadjusted
          ? py::object(rows_of(*estimate.unadjusted, unadjusted_methods(estimate.methods)))
          : py::object(py::none());
  // The status text is taken from the whole estimate, since a basin's depends on its regions and
  // can be "mixed"; the numbers come from its proximity.
  result.proximity = proximity_of(estimate.proximity, record::proximity_field(estimate));
  result.warnings = warnings_of(estimate);
  result.sample_data = estimate.sample_data;
  result.levels = levels_of(estimate);
  result.weightings = weightings_of(estimate);
  const py::object part_type = type_of("RegionPart");
  py::tuple regions(estimate.parts.size());
  for (std::size_t p = 0; p < estimate.parts.size(); ++p) {
    const api::RegionPart& part = estimate.parts[p];
    EstimateResult own = estimate_result(part.estimate);
    // Overwrites the flag taken from the part with that of the whole, so a region's estimate,
    // handed on by itself, still tells that it came from sample data. It must be set before own is
    // moved into the Python object below.
    own.sample_data = estimate.sample_data;
    regions[p] =
        part_type(py::str(std::string(code_text(*part.estimate.region))), as_written(part.percent),
                  as_written(part.weight), py::cast(std::move(own)));
  }
  result.regions = regions;
  // Worked out now, while the api::Estimate is at hand; to_pandas has nothing but the
  // EstimateResult to work from.
  result.frame_columns = frame_columns_of(estimate);
  return result;
}

// The record names given here are the ones that type_of looks up, so a rename has to be made in
// both places. All the types must be in the module before the first call of estimate_result.
void bind_estimate_result(py::module_& m) {
  add_record_type(m, "Row",
                  "One return period of an estimate, each number rounded as the console report "
                  "and the batch's records give it.",
                  kRowFields);
  add_record_type(m, "Proximity", "The adjustment toward a nearby gaging station, as it came out.",
                  kProximityFields);
  add_record_type(m, "SiteWarning", "A warning of an estimate.", kWarningFields);
  add_record_type(m, "LevelInterval",
                  "The prediction intervals at a two-sided level asked beyond the four fixed "
                  "ones, at every return period.",
                  kLevelFields);
  add_record_type(m, "Weighting",
                  "How a row was weighted with the site's gaged estimate: what the gage gave and "
                  "the regression's row before.",
                  kWeightingFields);
  add_record_type(m, "RegionPart",
                  "One region of a basin across regions: its share and its own estimate.",
                  kRegionPartFields);

  // Read-only means that an attribute cannot be assigned anew. The characteristics are still a
  // plain dict, the very one the estimate holds, so changing it in Python shows in later reads and
  // in to_dict. frame_columns is not exposed; to_pandas alone uses it.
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
                    "of SiteWarning); for a basin across regions, each region's, its code "
                    "('PR:forest_out_of_range') after the region's and a colon.")
      .def_readonly("sample_data", &EstimateResult::sample_data,
                    "Whether it was estimated from the bundled synthetic sample data: then it is "
                    "for trying the module out, never for design.")
      .def_readonly("levels", &EstimateResult::levels,
                    "The prediction intervals at the further levels asked (levels=), in the "
                    "order asked (a tuple of LevelInterval); empty when none were.")
      .def_readonly("weightings", &EstimateResult::weightings,
                    "The rows weighted with the gaged estimate, in the order of the return "
                    "periods (a tuple of Weighting); empty when none was given.")
      .def_readonly("regions", &EstimateResult::regions,
                    "For a basin across regions, each region's share and own estimate, in the "
                    "order given (a tuple of RegionPart); empty for a site in one region.")
      .def("to_dict", &to_dict,
           "The estimate as plain dicts and lists: region, characteristics, rows, unadjusted, "
           "proximity, warnings, sample_data, levels, weightings and regions (each with code, "
           "share, weight and its estimate's dict).")
      .def("to_pandas", &to_pandas,
           "The rows as a pandas DataFrame: one row per return period, a column per field of "
           "Row, then lower_L and upper_L for each further level L, and regression_discharge "
           "and gaged_discharge when a row is weighted (NaN for the rows that are not).")
      .def("__repr__", [](const EstimateResult& r) {
        // Python's own str.format does the work, so {!r} puts quotes around the region and the
        // status, as in region='PR'.
        return py::str("<floodfreq.Estimate region={!r} characteristics={} proximity={!r}>")
            .format(r.region, r.characteristics, r.proximity.attr("status"));
      });
}

}  // namespace floodfreq::python
