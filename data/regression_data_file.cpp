// The reader of the regression data file: section headers, the groups of a
// section and the load of one region's model.
#include "data/regression_data_file.h"

#include "textio/fixed_read.h"

namespace floodfreq {

SectionHeader read_section_header(InputChannel& channel) {
  SectionHeader header;
  // The code is taken as it stands, blanks and case included, because it is compared character by
  // character.
  read_fixed(channel, {FixedField::text(header.code.data(), 2), FixedField::skip(1),
                       FixedField::integer(header.count, 2)});
  return header;
}

void pass_over_section(InputChannel& channel, std::int32_t count) {
  float passed_over = 0.0f;
  for (std::int32_t line = 0; line < count; ++line) {
    read_free(channel, {FreeTarget::real(passed_over)});
  }
}

void find_section(InputChannel& channel, const RegionCode& code) {
  // The loop ends at the wanted header or by the error that the header read raises at the end of
  // the file. An empty line between sections reads as a blank code with count 0, so nothing is
  // passed over after it.
  for (;;) {
    const SectionHeader header = read_section_header(channel);
    if (header.code == code) return;
    pass_over_section(channel, header.count);
  }
}

// The index is reduced by the groups before each kind. For p = 2, index 20 loses 2 and then 11,
// leaving 7: period 7 / 3 = 2 and row 7 % 3 = 1. The rows of one period thus come together, before
// the next period begins.
SectionGroup section_group(int p, int index) {
  using Kind = SectionGroup::Kind;
  if (index == 0) return {Kind::TValues, 0, 0};
  if (index == 1) return {Kind::StandardErrors, 0, 0};
  index -= 2;
  if (index < kReturnPeriodCount) return {Kind::Coefficients, index, 0};
  index -= kReturnPeriodCount;
  return {Kind::CovarianceRow, index / (p + 1), index % (p + 1)};
}

int group_size(const SectionGroup& group, int p) {
  switch (group.kind) {
    case SectionGroup::Kind::TValues:
      return 4;
    case SectionGroup::Kind::StandardErrors:
      return kReturnPeriodCount;
    case SectionGroup::Kind::Coefficients:
    case SectionGroup::Kind::CovarianceRow:
      break;
  }
  return p + 1;
}

// Returns a reference so that the same mapping serves the read, which stores through it, and
// callers that look a value up. For a covariance row, k is the column: row 1, k = 2 is element 1 +
// 2 * 4 = 9.
float& group_value(RegionModel& model, const SectionGroup& group, int k) {
  const auto at = [](int i) { return static_cast<std::size_t>(i); };
  switch (group.kind) {
    case SectionGroup::Kind::TValues:
      return model.t_value[at(k)];
    case SectionGroup::Kind::StandardErrors:
      return model.model_error_variance[at(k)];
    case SectionGroup::Kind::Coefficients:
      return model.coefficient[at(group.period)][at(k)];
    case SectionGroup::Kind::CovarianceRow:
      break;
  }
  return model.covariance[at(group.period)][at(group.row + k * kMostCoefficients)];
}

void read_section_group(InputChannel& channel, const SectionGroup& group, int p, RegionModel& model,
                        FreeReadTrace& trace) {
  std::array<FreeTarget, kReturnPeriodCount> targets{};
  const int size = group_size(group, p);
  // The targets point straight into the model, so a value that the line leaves out keeps what the
  // model held.
  for (int k = 0; k < size; ++k) {
    targets[static_cast<std::size_t>(k)] = FreeTarget::real(group_value(model, group, k));
  }
  read_free(channel, std::span(targets.data(), static_cast<std::size_t>(size)), trace);
}

void read_section(InputChannel& channel, int p, RegionModel& model, FreeReadTrace& trace,
                  const SectionGroupVisitor& visit) {
  for (int index = 0; index < section_group_count(p); ++index) {
    const SectionGroup group = section_group(p, index);
    read_section_group(channel, group, p, model, trace);
    // The visitor runs between the read and the squaring; moved below, it would be shown variances
    // instead of the file's standard errors.
    if (visit) visit(group, trace);
    // Squaring happens once, right after the only group of this kind. Calling read_section_group
    // alone leaves the standard errors unsquared.
    if (group.kind == SectionGroup::Kind::StandardErrors) {
      for (float& variance : model.model_error_variance)
        variance = variance * variance;
    }
  }
}

void read_section(InputChannel& channel, int p, RegionModel& model) {
  FreeReadTrace trace;
  read_section(channel, p, model, trace);
}

void load_region_model(InputChannel& channel, const RegionCode& code, int p, RegionModel& model,
                       std::string_view file_name) {
  channel.open_existing(file_name);
  // Leaves the channel just after the header, which is where read_section expects it. The header's
  // count is not used for the wanted section.
  find_section(channel, code);
  read_section(channel, p, model);
  channel.close();
}

}  // namespace floodfreq
