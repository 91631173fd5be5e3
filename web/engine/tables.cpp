// The region table and the return-period table, as the page's JavaScript
// reads them.
#include "web/engine/tables.h"

#include <string>

#include "api/gaged_values.h"
#include "estimate/regions.h"
#include "estimate/return_periods.h"
#include "record/fields.h"
#include "textio/shortest_text.h"
#include "web/engine/words.h"

namespace floodfreq::web {
namespace {

using emscripten::val;

// Turns the engine's constant tables into JavaScript arrays and objects for the page's form, its
// table of estimates and its plot. Regions and return periods are copied entry by entry, while
// table columns and plot fields take their names from the record's own field tables, so the page
// can look up a record's values by them. The functions share only constants and change no state,
// so they can be called in any order. Each call builds new values, which the page may alter
// freely.
std::string text(std::string_view view) {
  return std::string(view);
}

val characteristic_value(const Characteristic& characteristic) {
  val item = val::object();
  item.set("column", text(characteristic.column));
  item.set("title", capitalized(characteristic.label));
  item.set("unit", text(characteristic.unit.symbol));
  item.set("unitWords", text(characteristic.unit.words));
  item.set("rangeChecked", characteristic.range_checked);
  // The bounds go as text, so the page shows the engine's shortest form of them and need not
  // format numbers itself.
  item.set("low", shortest_text(characteristic.low));
  item.set("high", shortest_text(characteristic.high));
  return item;
}

// The heading of a number of the table, by its record field: short, with its
// unit and the words it stands for.
struct Heading {
  std::string_view field;
  std::string_view heading;
  std::string_view unit;
  std::string_view words;
};

// Looked up by record field in table_columns. A numeric field without an entry here still gets a
// column, headed by its field name.
constexpr Heading kHeadings[] = {
    {"return_period", "Return period", "years", "return period"},
    {"discharge", "Discharge", "cfs", "peak discharge, cubic feet per second"},
    {"sep_percent", "SEP", "percent", "standard error of prediction, percent"},
    {"sep_log", "SEP", "log10", "standard error of prediction, log10 units"},
    {"equivalent_years", "EYR", "years", "equivalent years of record"},
};

// One heading serves the lower bounds of every interval, fixed or further; the record field
// differs from level to level, so column_value is given it separately.
constexpr Heading kLowerBound{"", "lower", "cfs", "lower bound, cubic feet per second"};
constexpr Heading kUpperBound{"", "upper", "cfs", "upper bound, cubic feet per second"};
constexpr Heading kMethodHeading{record::field::kMethod, "Method", "",
                                 "regression: the regional equation; adjusted: toward the "
                                 "gaging station named; weighted: with the gaged estimate"};
// A weighted row's two estimates, beside its discharge.
constexpr Heading kGagedHeadings[] = {
    {record::field::kRegressionDischarge, "regression", "cfs",
     "the regional equation's discharge, cubic feet per second"},
    {record::field::kGagedDischarge, "gaged", "cfs",
     "the gaged discharge given, cubic feet per second"},
};

// Takes the field apart from the heading because the bound headings are shared by many fields. The
// group names what neighbouring columns have in common, such as the two bounds of one interval.
val column_value(std::string_view field, const Heading& heading, const std::string& group,
                 const std::string& group_words) {
  val column = val::object();
  column.set("field", text(field));
  column.set("heading", text(heading.heading));
  column.set("unit", text(heading.unit));
  column.set("words", text(heading.words));
  column.set("group", group);
  column.set("groupWords", group_words);
  return column;
}

}  // namespace

val table_columns(std::span<const double> levels, bool gaged) {
  val columns = val::array();
  for (std::size_t k = 0; k < record::kNumericFields.size(); ++k) {
    const std::string_view field = record::kNumericFields[k].name;
    std::string group;
    std::string group_words;
    // The fallback for a field that is neither in kHeadings nor a bound: its own name serves as
    // heading and words, with no unit.
    Heading heading{field, field, "", field};
    for (const Heading& known : kHeadings) {
      if (known.field == field) heading = known;
    }
    // A field is a bound when its index k is the lower or upper index of some fixed level. The
    // bound's heading then replaces whatever was chosen above, and the level names the group: "90"
    // gives "90% interval".
    for (std::size_t level = 0; level < record::kIntervalPercents.size(); ++level) {
      const bool lower = k == record::lower_field(level);
      if (lower || k == record::upper_field(level)) {
        const std::string percent(record::kIntervalPercents[level]);
        group = percent + "% interval";
        group_words = percent + " percent prediction interval";
        heading = lower ? kLowerBound : kUpperBound;
      }
    }
    columns.call<void>("push", column_value(field, heading, group, group_words));
  }
  // The further levels' bounds, after the fixed ones as in the records.
  for (const double percent : levels) {
    // The same text goes into the heading's group and its words, so 99.5 reads "99.5% interval"
    // and "99.5 percent prediction interval".
    const std::string shown = shortest_text(percent);
    // False comes first, so each level's lower bound stands before its upper one.
    for (const bool upper : {false, true}) {
      // The name comes from the record's own function, so that the column finds the bound under
      // the name the record gives it.
      const std::string field = record::level_bound_name(percent, upper);
      columns.call<void>(
          "push", column_value(field, upper ? kUpperBound : kLowerBound, shown + "% interval",
                               shown + " percent prediction interval"));
    }
  }
  columns.call<void>("push", column_value(record::field::kMethod, kMethodHeading, "", ""));
  if (gaged) {
    for (const Heading& heading : kGagedHeadings) {
      columns.call<void>("push", column_value(heading.field, heading, "Weighted from", ""));
    }
  }
  return columns;
}

// Pairs each record field with its heading in one list, so a further heading needs only a further
// pair; the array keeps the list's order.
val site_fields() {
  val fields = val::array();
  for (const auto& [name, heading] :
       {std::pair{record::field::kProximity, "Proximity (record code)"},
        std::pair{record::field::kWarnings, "Warnings (record codes)"},
        std::pair{record::field::kSampleData, "Synthetic sample data, not for design"}}) {
    val item = val::object();
    item.set("name", text(name));
    item.set("heading", std::string(heading));
    fields.call<void>("push", item);
  }
  return fields;
}

val fields_not_shown() {
  val fields = val::array();
  // A record's part is its table's (data-part) instead.
  for (const std::string_view name :
       {record::field::kLine, record::field::kError, record::field::kPart}) {
    fields.call<void>("push", text(name));
  }
  return fields;
}

// Takes the names by index from kNumericFields, as table_columns does, so plot and table refer to
// the same fields.
val plot_fields() {
  // The 90 percent interval, the third of the four.
  constexpr std::size_t kBand = 2;
  // Stops the build if the fixed intervals are reordered, since kBand would then pick the bounds
  // of another interval without any other sign.
  static_assert(record::kIntervalPercents[kBand] == "90");
  val fields = val::object();
  fields.set("discharge", text(record::kNumericFields[record::kDischargeField].name));
  fields.set("low", text(record::kNumericFields[record::lower_field(kBand)].name));
  fields.set("high", text(record::kNumericFields[record::upper_field(kBand)].name));
  return fields;
}

// Keeps the order of kRegions, and within a region the order in which asked() gives its
// characteristics, so the page can build its menu and fields straight from the arrays.
val region_table() {
  val regions = val::array();
  for (const RegionDefinition& region : kRegions) {
    val item = val::object();
    item.set("code", text(code_text(region)));
    item.set("title", region_title(region));
    item.set("name", text(region.name));
    val characteristics = val::array();
    for (const Characteristic& characteristic : region.asked()) {
      characteristics.call<void>("push", characteristic_value(characteristic));
    }
    item.set("characteristics", characteristics);
    regions.call<void>("push", item);
  }
  return regions;
}

// Gives the years twice, as a number to reckon with and as text to show. The text is made as in
// gaged_columns, so the entries of both tables can be matched by it.
val return_period_table() {
  val periods = val::array();
  for (const ReturnPeriod& period : kReturnPeriods) {
    val item = val::object();
    item.set("years", period.years);
    item.set("text", shortest_text(period.years));
    item.set("deviate", period.deviate);
    periods.call<void>("push", item);
  }
  return periods;
}

val gaged_columns() {
  val periods = val::array();
  // Goes by index because the gaged column names are asked for by the position of the return
  // period in kReturnPeriods.
  for (std::size_t k = 0; k < kReturnPeriods.size(); ++k) {
    val item = val::object();
    item.set("text", shortest_text(kReturnPeriods[k].years));
    item.set("discharge", text(api::gaged_discharge_column(k)));
    item.set("variance", text(api::gaged_variance_column(k)));
    periods.call<void>("push", item);
  }
  val columns = val::object();
  columns.set("years", text(api::kGagedYearsColumn));
  columns.set("periods", periods);
  return columns;
}

std::string combined_part() {
  return text(record::kCombinedPart);
}

val region_list() {
  return val(region_code_list(" or "));
}

}  // namespace floodfreq::web
