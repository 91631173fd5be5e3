// Every characteristic of the region table once, by its column name: how
// sites name the values they give, whatever their region.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "estimate/regions.h"

namespace floodfreq::api {

/// Room for the characteristic columns: no more than the regions ask for in all.
inline constexpr std::size_t kMostColumns = kRegions.size() * kMostCharacteristics;

/// The characteristic columns: each characteristic of the region table once,
/// by its column name, in the order in which the regions first ask for them
/// (the drainage area first).
std::span<const Characteristic* const> characteristic_columns();

/// The characteristic columns of `region`, as indexes into
/// characteristic_columns(), in the order the region asks for them (the order
/// of RegionDefinition::asked()).
std::span<const std::size_t> region_characteristic_columns(const RegionDefinition& region);

/// The index into characteristic_columns() of the column named `name`
/// (compared exactly), if there is one.
std::optional<std::size_t> find_characteristic_column(std::string_view name);

}  // namespace floodfreq::api
