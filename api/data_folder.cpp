// Loading the data files once, and the estimate of a site from them.
#include "api/data_folder.h"

#include <cmath>
#include <span>

#include "api/estimate_methods.h"
#include "api/result_check.h"
#include "api/sample_data_digests.h"
#include "data/regression_data_file.h"
#include "estimate/math_failure.h"
#include "textio/channel.h"
#include "textio/io_failure.h"
#include "textio/sha256.h"

namespace floodfreq::api {
namespace {

// `first_line` is 0 because an IoFailure is used here for a single line, the one it reports. The
// message comes from the error number alone, and what is known of the cause goes to `detail`.
DataFileFailure io_failure(DataFile file, const std::string& path, const IoFailure& failure) {
  return {file,
          path,
          static_cast<int>(failure.number),
          0,
          failure.line,
          std::string(error_message(failure.number)),
          failure.detail,
          std::nullopt};
}

// Throws the failure of the first of `values` that is not a finite number.
void require_finite(std::span<const float> values, DataFile file, DataValue what,
                    const std::string& path, std::int64_t first_line, std::int64_t line) {
  // The exception is a DataFileFailure itself. It is thrown out through the file reader that
  // called back, and load_region and load_stations catch it and return it as a value.
  for (const float value : values) {
    if (std::isfinite(value)) continue;
    throw DataFileFailure{file, path,
                          0,    first_line,
                          line, std::string(data_value_words(what)) + " is not a finite number",
                          {},   NotFiniteValue{what, value}};
  }
}

// CovarianceRow leaves the switch for the last return, which also gives the function a result for
// a value outside the enumeration.
DataValue group_value_kind(SectionGroup::Kind kind) {
  switch (kind) {
    case SectionGroup::Kind::TValues:
      return DataValue::TValue;
    case SectionGroup::Kind::StandardErrors:
      return DataValue::StandardError;
    case SectionGroup::Kind::Coefficients:
      return DataValue::Coefficient;
    case SectionGroup::Kind::CovarianceRow:
      break;
  }
  return DataValue::Covariance;
}

// Line `number` (from 1) of `text`, as an input channel splits it; empty past
// the end.
std::string_view line_of(std::string_view text, std::int64_t number) {
  std::size_t begin = 0;
  for (std::int64_t line = 1; line < number; ++line) {
    const std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) return {};
    begin = end + 1;
  }
  const std::size_t end = text.find('\n', begin);
  return text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

// The written texts of the values of a group read from `text`, by their places.
void written_texts(std::string_view text, std::span<const FreeValuePlace> places,
                   std::span<std::string> texts) {
  // `places` must have at least as many entries as `texts`. Columns count from 1, so column 3 with
  // length 4 is substr(2, 4). A place that does not lie within its line leaves the text empty,
  // which also keeps substr from throwing.
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const FreeValuePlace& place = places[k];
    const std::string_view line = line_of(text, place.line);
    texts[k].clear();
    if (place.column >= 1 && place.column - 1 + place.length <= line.size()) {
      texts[k] = line.substr(place.column - 1, place.length);
    }
  }
}

// The model of `region` from the regression data file's content `text`, read
// as the console program reads it for a site, every value required finite;
// and its t values as the file writes them.
std::variant<RegionModel, DataFileFailure> load_region(std::string_view text,
                                                       const std::string& path,
                                                       const RegionDefinition& region,
                                                       std::array<std::string, 4>& t_texts) {
  constexpr DataFile kFile = DataFile::RegressionData;
  RegionModel model;
  InputChannel channel(kRegressionDataChannel);
  try {
    // The channel reads from memory, and the same `text` is used again below to look up the values
    // as written, so the line numbers of the places fit both.
    channel.open_text(path, text);
    // This has to come before read_section, which reads on from where the channel stands.
    find_section(channel, region.code);
    FreeReadTrace trace;
    std::array<FreeValuePlace, kReturnPeriodCount> places{};
    trace.places = places;
    // The callback runs for a group once its values are in `model`, since group_value takes them
    // from there. Checking at that point lets a failure name the lines of that group's read.
    read_section(channel, region.p, model, trace,
                 [&](const SectionGroup& group, const FreeReadTrace& read) {
                   if (group.kind == SectionGroup::Kind::TValues) {
                     written_texts(text, read.places, t_texts);
                   }
                   // The standard errors are required finite as their variances.
                   const bool squared = group.kind == SectionGroup::Kind::StandardErrors;
                   const int size = group_size(group, region.p);
                   std::array<float, kReturnPeriodCount> values{};
                   for (int k = 0; k < size; ++k) {
                     const float value = group_value(model, group, k);
                     // Squaring can overflow a finite value: 1e20 squared is 1e40, above the
                     // largest float of about 3.4e38. The failure then holds the infinite square,
                     // not the number in the file.
                     values[static_cast<std::size_t>(k)] = squared ? value * value : value;
                   }
                   require_finite(std::span(values.data(), static_cast<std::size_t>(size)), kFile,
                                  group_value_kind(group.kind), path, read.first_line,
                                  channel.line_number());
                 });
  } catch (const IoFailure& failure) {
    return io_failure(kFile, path, failure);
  } catch (const DataFileFailure& failure) {
    // Returned as a value, the failure stays with this region and the others can still be used.
    // The entries of `t_texts` may already be filled by then, so they mean something only when the
    // model loaded.
    return failure;
  }
  return model;
}

// The station table of the station-ratio file's content `text`, every value
// of its entries required finite.
std::variant<StationTable, DataFileFailure> load_stations(std::string_view text,
                                                          const std::string& path) {
  constexpr DataFile kFile = DataFile::StationRatios;
  InputChannel channel(kStationRatioChannel);
  try {
    channel.open_text(path, text);
    // The check runs for each entry as it is read, with that entry's line. One value that is not
    // finite therefore costs the whole table, whereas a bad section of the regression data costs
    // only its region.
    return StationTable(
        read_station_entries(channel, [&](const StationRatioRecord& entry, std::int64_t line) {
          require_finite(std::span(&entry.drainage_area, 1), kFile, DataValue::DrainageArea, path,
                         0, line);
          require_finite(entry.ratio, kFile, DataValue::Ratio, path, 0, line);
          require_finite(entry.years, kFile, DataValue::YearsOfRecord, path, 0, line);
        }));
  } catch (const IoFailure& failure) {
    return io_failure(kFile, path, failure);
  } catch (const DataFileFailure& failure) {
    return failure;
  }
}

// The content of a data file, or why it cannot be read.
std::variant<std::string, DataFileFailure> read_data_file(DataFile file, int channel,
                                                          const std::string& path) {
  // Only an IoFailure becomes a value here; any other exception passes on to the caller.
  try {
    return read_file_text(channel, path, kLargestDataFile);
  } catch (const IoFailure& failure) {
    return io_failure(file, path, failure);
  }
}

// The failure of a site whose estimate met `failure`.
SiteFailure math_failure(const RegionDefinition& region, const Characteristics& values,
                         const MathFailure& failure) {
  // `where.characteristic` is used as an index only when the failed step was a characteristic's.
  // For other steps no characteristic is named and the value is left at 0.
  if (failure.where.step != EstimateStep::Characteristic) {
    return {SiteProblem::EstimateOutOfRange, &region, nullptr, {}, 0.0f, failure};
  }
  const std::size_t c = static_cast<std::size_t>(failure.where.characteristic);
  return {SiteProblem::NoLogarithm, &region, &region.asked()[c], {}, values[c], failure};
}

// The warnings of an estimate, in the order of the report's closing lines.
Warnings warnings_of(const Estimate& estimate, const SiteEstimate& site,
                     bool station_beyond_32_bits) {
  Warnings warnings;
  const Proximity& proximity = estimate.proximity;
  // Tested first because fill_estimate gives such a site the status UnknownStation, which would
  // otherwise add the warning meant for a station number that was looked up. At most one of these
  // three is added, while the warnings below are independent of them and of each other.
  if (station_beyond_32_bits) {
    warnings.add({.kind = WarningKind::StationBeyond32Bits});
  } else if (proximity.status == ProximityStatus::UnknownStation) {
    warnings.add({.kind = WarningKind::UnknownStation, .station = proximity.station});
  } else if (proximity.status == ProximityStatus::AreaTooDifferent) {
    warnings.add({.kind = WarningKind::AreaTooDifferent, .station = proximity.station});
  }
  if (site.beyond_observed()) warnings.add({.kind = WarningKind::BeyondObservedData});
  if (site.negative_leverage_count() > 0) {
    warnings.add({.kind = WarningKind::NegativeLeverage, .count = site.negative_leverage_count()});
  }
  const RegionDefinition& region = *estimate.region;
  const RangeWarnings range = range_warnings(region, estimate.characteristics);
  for (const Characteristic* characteristic : range.outside()) {
    // The subtraction is valid only because the pointers from outside() point into the array
    // behind region.asked(). A pointer to its third entry gives 2, and the site's value is then
    // characteristics[2].
    const std::size_t c = static_cast<std::size_t>(characteristic - region.asked().data());
    warnings.add({.kind = WarningKind::OutOfObservedRange,
                  .characteristic = characteristic,
                  .value = estimate.characteristics[c]});
  }
  return warnings;
}

}  // namespace

DataFolder::Loaded DataFolder::load(std::string_view folder) {
  return load(DataFilePaths::in(folder));
}

DataFolder::Loaded DataFolder::load(const DataFilePaths& paths) {
  // Both files are read before either is parsed. A failed read is not reported here but handed to
  // parse, which decides what it means for the folder.
  auto regression =
      read_data_file(DataFile::RegressionData, kRegressionDataChannel, paths.regression_data);
  auto stations =
      read_data_file(DataFile::StationRatios, kStationRatioChannel, paths.station_ratios);
  const auto digest = [](const std::variant<std::string, DataFileFailure>& content) {
    const std::string* text = std::get_if<std::string>(&content);
    return text ? sha256_hex(*text) : std::string();
  };
  // The views point into `regression` and `stations` above, so those two must live, unmoved, until
  // parse returns.
  const auto view = [](const std::variant<std::string, DataFileFailure>& content)
      -> std::variant<std::string_view, DataFileFailure> {
    if (const std::string* text = std::get_if<std::string>(&content))
      return std::string_view(*text);
    return std::get<DataFileFailure>(content);
  };
  return parse({LoadedFile{DataFile::RegressionData, paths.regression_data, digest(regression)},
                LoadedFile{DataFile::StationRatios, paths.station_ratios, digest(stations)}},
               view(regression), view(stations));
}

DataFolder::Loaded DataFolder::from_texts(const DataText& regression_data,
                                          const DataText& station_ratios) {
  // The given names serve as the paths in failures. No file is read, so parse receives the bytes
  // themselves and never a read failure.
  return parse(
      {LoadedFile{DataFile::RegressionData, regression_data.name,
                  sha256_hex(regression_data.bytes)},
       LoadedFile{DataFile::StationRatios, station_ratios.name, sha256_hex(station_ratios.bytes)}},
      regression_data.bytes, station_ratios.bytes);
}

DataFolder::Loaded DataFolder::parse(std::array<LoadedFile, 2> files,
                                     std::variant<std::string_view, DataFileFailure> regression,
                                     std::variant<std::string_view, DataFileFailure> stations) {
  // Without the station file there is no folder at all, and its failure is the one returned even
  // when the regression data failed too.
  if (const DataFileFailure* failed = std::get_if<DataFileFailure>(&stations)) return *failed;
  DataFolder folder;
  // The order of `files` matters: index 0 is the regression data and index 1 the station ratios,
  // here and for the digests below.
  auto table = load_stations(std::get<std::string_view>(stations), files[1].path);
  if (DataFileFailure* failed = std::get_if<DataFileFailure>(&table)) return std::move(*failed);
  folder.stations_ = std::move(std::get<StationTable>(table));
  for (const RegionDefinition& region : kRegions) {
    auto& model = folder.models_[region_index(region)];
    if (const DataFileFailure* failed = std::get_if<DataFileFailure>(&regression)) {
      // A file that could not be read gives every region its own copy of the same failure. The
      // folder is still returned, and the failure shows when a region is used.
      model = *failed;
    } else {
      model = load_region(std::get<std::string_view>(regression), files[0].path, region,
                          folder.t_texts_[region_index(region)]);
    }
  }
  // Both files must match; one sample file beside another file does not count as sample data.
  folder.sample_ =
      files[0].sha256 == kSampleRegressionDigest && files[1].sha256 == kSampleStationDigest;
  // Moved only now, since the paths and digests are needed up to this point.
  folder.files_ = std::move(files);
  return folder;
}

const DataFileFailure* DataFolder::region_failure(const RegionDefinition& region) const {
  // A null result means that the region's model loaded. The pointer otherwise leads into this
  // folder and is good only as long as the folder is.
  return std::get_if<DataFileFailure>(&models_[region_index(region)]);
}

const DataFileFailure* DataFolder::first_region_failure() const {
  for (const RegionDefinition& region : kRegions) {
    if (const DataFileFailure* failed = region_failure(region)) return failed;
  }
  return nullptr;
}

SiteAnswer DataFolder::estimate(const SiteRequest& request) const {
  // The request becomes a Site first, so that requests and table cells share the one estimate
  // below. A site that cannot be read never reaches the data.
  auto site = read_site(request);
  if (SiteFailure* failed = std::get_if<SiteFailure>(&site)) return std::move(*failed);
  return estimate(std::get<Site>(site));
}

SiteAnswer DataFolder::estimate(const SiteCells& cells) const {
  auto site = read_site(cells);
  if (SiteFailure* failed = std::get_if<SiteFailure>(&site)) return std::move(*failed);
  return estimate(std::get<Site>(site));
}

std::variant<IntervalLevels, LevelFailure> DataFolder::interval_levels(
    std::span<const double> percents) const {
  std::vector<double> distinct;
  // The percents are checked before the availability, so a caller with a bad percent hears of that
  // first.
  if (auto failed = check_levels(percents, distinct)) return *failed;
  if (!interval_levels_available()) return LevelFailure{LevelProblem::Unavailable, 0.0};
  std::array<RegionLevels, kRegions.size()> regions;
  for (const RegionDefinition& region : kRegions) {
    const std::size_t r = region_index(region);
    // A region without a model keeps a default entry. fill_estimate returns the region's data
    // failure before it looks at the levels, so that entry is not used for an estimate.
    if (region_failure(region)) continue;
    regions[r] = fit_region_levels(t_texts_[r], distinct);
  }
  return IntervalLevels(std::move(distinct), std::move(regions));
}

SiteAnswer DataFolder::estimate(const Site& site) const {
  const std::span<const double> percents =
      site.levels ? site.levels->percents() : std::span<const double>();
  // Call this only after estimate_in has given an Estimate for the region: std::get throws when
  // the region's model is a failure.
  const auto t_values = [&](const RegionDefinition& region, float weight) {
    RegionTValues t;
    t.weight = weight;
    t.fixed = std::get<RegionModel>(models_[region_index(region)]).t_value;
    if (site.levels) t.levels = site.levels->region(region).t;
    return t;
  };
  // A site in one region without gaged values, as most are, is its region's
  // estimate as it stands.
  if (site.region && !site.gaged.any()) {
    SiteAnswer answer = estimate_in(site, *site.region);
    finish(site, answer);
    return answer;
  }
  std::array<RegionTValues, RegionShares::kRoom> t{};
  std::size_t regions = 0;
  SiteAnswer answer;
  if (site.region) {
    // A failure goes back at once, before t_values asks for a model that may not be there.
    answer = estimate_in(site, *site.region);
    if (!std::holds_alternative<Estimate>(answer)) return answer;
    t[regions++] = t_values(*site.region, 1.0f);
  } else {
    Estimate basin;
    basin.proximity.station = site.station.value_or(0);
    // The first region that fails decides the answer for the whole site, and the parts gathered so
    // far are dropped. `t` is filled in the same order as the parts, so entry k of each belongs to
    // the same region.
    for (const RegionShare& share : site.shares) {
      SiteAnswer part = estimate_in(site, *share.region);
      if (!std::holds_alternative<Estimate>(part)) return part;
      basin.parts.push_back({share.percent, share.weight, std::move(std::get<Estimate>(part))});
      t[regions++] = t_values(*share.region, share.weight);
    }
    combine_parts(basin, std::span(t.data(), regions), percents);
    answer = std::move(basin);
  }
  Estimate& estimate = std::get<Estimate>(answer);
  if (site.gaged.any()) {
    try {
      // The weighting changes rows that were computed without trouble and can still meet an
      // argument out of range. For a site in several regions, `site.region` is null and the
      // failure names none.
      weight_with_gaged(estimate, site.gaged, std::span(t.data(), regions), percents);
    } catch (const MathFailure& failure) {
      return SiteFailure{SiteProblem::EstimateOutOfRange, site.region, nullptr, {}, 0.0f, failure};
    }
  }
  // Without a station, the rows are those without the adjustment, weighted
  // or not.
  if (site.unadjusted && !site.station && (!site.region || site.gaged.any())) {
    // For a site in one region, fill_estimate copied the rows before the weighting with the gaged
    // values, so they are copied again here. This must stay after that weighting.
    estimate.unadjusted = estimate.rows;
  }
  finish(site, answer);
  return answer;
}

// Each site's finished answer passes through here once, after any combining and weighting. A
// failure is left as it is.
void DataFolder::finish(const Site& site, SiteAnswer& answer) const {
  Estimate* estimate = std::get_if<Estimate>(&answer);
  if (estimate == nullptr) return;
  // No front end reports a number that is not one, or a curve that falls.
  if (auto invalid = first_invalid_result(*estimate)) {
    SiteFailure failure{SiteProblem::ResultNotValid, site.region};
    failure.result = invalid;
    // The assignment destroys the estimate that `estimate` points to, so the pointer must not be
    // used after it.
    answer = std::move(failure);
    return;
  }
  estimate->sample_data = sample_;
}

SiteAnswer DataFolder::estimate_in(const Site& site, const RegionDefinition& region) const {
  // One answer, filled in place and returned as it stands: an estimate is
  // too large to be copied on its way out for every site.
  SiteAnswer answer;
  fill_estimate(site, region, answer);
  return answer;
}

// `answer` must hold an Estimate on entry, as a newly made SiteAnswer does. Every early return
// replaces it with a failure.
void DataFolder::fill_estimate(const Site& site, const RegionDefinition& region,
                               SiteAnswer& answer) const {
  // Values and gate come before the model, so a site the region refuses gets that answer even when
  // the region's data cannot be used.
  const Characteristics values = region_values(site, region);
  // The region's gate refuses a site before its model is needed.
  if (auto refused = gate_refusal(site, region)) {
    answer = std::move(*refused);
    return;
  }
  const auto& loaded = models_[region_index(region)];
  if (const DataFileFailure* failed = std::get_if<DataFileFailure>(&loaded)) {
    answer = *failed;
    return;
  }
  const RegionModel& model = std::get<RegionModel>(loaded);
  if (site.levels && !site.levels->region(region).fits) {
    answer = SiteFailure{SiteProblem::TValuesDoNotFit, &region, nullptr, {}, 0.0f, {}};
    return;
  }

  Estimate& estimate = std::get<Estimate>(answer);
  estimate.region = &region;
  estimate.characteristics = values;
  TableStations stations(stations_);
  try {
    SiteEstimate computed(
        region, model, values,
        site.station ? ProximityAdjustment(stations, *site.station, region.code[0], values[0])
                     : ProximityAdjustment());
    Proximity& proximity = estimate.proximity;
    for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
      // weighting() takes no row number, so it is read right after the estimate of its row and
      // before the next one is computed.
      estimate.rows[i] = computed.estimate(static_cast<int>(i));
      const StationWeighting weighting = computed.proximity().weighting();
      proximity.weight[i] = weighting.weight;
      proximity.years_increment[i] = weighting.years_increment;
    }
    // A station number beyond 32 bits overrides whatever the lookup found, as the number looked up
    // cannot be the one the site gave.
    proximity.status = site.station_beyond_32_bits ? ProximityStatus::UnknownStation
                                                   : computed.proximity().status();
    proximity.station = computed.proximity().station_number();
    if (const StationRatioRecord* entry = computed.proximity().station_entry()) {
      proximity.entry = *entry;
    }
    if (proximity.status == ProximityStatus::Adjusted) {
      estimate.methods.fill(RowMethod::Adjusted);
    }
    // This needs the region, the characteristics and the proximity already filled in, because
    // warnings_of reads them from the estimate.
    estimate.warnings = warnings_of(estimate, computed, site.station_beyond_32_bits);
    if (site.levels) {
      RegionTValues t;
      t.fixed = model.t_value;
      t.levels = site.levels->region(region).t;
      set_level_bounds(estimate, site.levels->percents(), t);
    }
  } catch (const MathFailure& failure) {
    // The half-filled estimate is replaced and the reference to it ends here, hence the return.
    // `values` is a separate copy and can still be read for the failure.
    answer = math_failure(region, values, failure);
    return;
  }
  // Without a station the rows were computed with an empty adjustment, so a copy gives what a
  // second computation would.
  if (site.unadjusted && !site.station) {
    estimate.unadjusted = estimate.rows;
  } else if (site.unadjusted) {
    try {
      SiteEstimate plain(region, model, values, ProximityAdjustment());
      // The rows are collected apart and stored only when all are there. An exception halfway then
      // leaves `unadjusted` as it was, and the adjusted estimate still stands.
      std::array<EstimateRow, kReturnPeriodCount> rows;
      for (std::size_t i = 0; i < kReturnPeriodCount; ++i)
        rows[i] = plain.estimate(static_cast<int>(i));
      estimate.unadjusted = rows;
    } catch (const MathFailure&) {
      // Without the adjustment a step meets an argument out of range: there
      // are no unadjusted rows to give.
    }
  }
}

}  // namespace floodfreq::api
