#include "estimate/regions.h"

namespace floodfreq {
namespace {

constexpr std::string_view kAreaPrompt = " Drainage area (sq. mi.) =";
constexpr std::string_view kAreaWarning = " WARNING - Drainage area out of range of observed data";
constexpr std::string_view kImperviousPrompt = " Impervious Area (%) =";
constexpr std::string_view kImperviousLabel = ":impervious area =";
constexpr std::string_view kImperviousWarning =
    " WARNING - Impervious area out of range of observed data";
constexpr std::string_view kReliefPrompt = " Basin Relief (feet) =";

constexpr Characteristic drainage_area(float low, float high) {
  return {kAreaPrompt, {}, true, Transform::Log10, true, low, high, kAreaWarning};
}

constexpr SiteGate kNoGate = {false, 0, 0.0f};

}  // namespace

const std::array<RegionDefinition, 6> kRegions = {{
    {
        region_code("A "),
        " A  = Appalachian Plateaus and Allegheny Ridges (Rural)",
        " REGION: Appalachian Plateaus and Allegheny Ridges",
        2,
        2,
        {{drainage_area(0.52f, 293.7f),
          {" Land slope in ft/ft =", ":land slope =", true, Transform::Log10, true, 0.06632f,
           0.22653f, " WARNING - Land slope out of range of observed data"}}},
        {0.241f, 0, {}},
        0.489f,
        kNoGate,
    },
    {
        region_code("B "),
        " B  = Blue Ridge and Great Valley (Rural)",
        " REGION: Blue Ridge",
        2,
        3,
        {{drainage_area(0.11f, 820.0f),
          {" Limestone (%) =", ":limestone =", true, Transform::Log10OfOnePlus, true, 0.0f, 100.0f,
           " WARNING - Limestone out of range of observed data"},
          {kReliefPrompt, {}, false, Transform::Log10, false, 0.0f, 0.0f, {}}}},
        {-0.04746f, 2, {{{0, -0.08037f}, {2, 0.17672f}}}},
        0.484f,
        kNoGate,
    },
    {
        region_code("PR"),
        " PR = Piedmont (Rural)",
        " REGION: Piedmont Rural",
        2,
        2,
        {{drainage_area(0.28f, 258.07f),
          {" Forest Cover (%) =", ":forest =", true, Transform::Log10OfOnePlus, true, 4.4f, 75.3f,
           " WARNING - Forest cover out of range of observed data"}}},
        {0.33039f, 1, {{{0, -0.02504f}}}},
        0.553f,
        kNoGate,
    },
    {
        region_code("PU"),
        " PU = Piedmont (Urban)",
        " REGION: Piedmont Urban",
        2,
        2,
        {{drainage_area(0.49f, 102.05f),
          {kImperviousPrompt, kImperviousLabel, true, Transform::Log10OfOnePlus, true, 10.9f, 42.8f,
           kImperviousWarning}}},
        {0.54627f, 2, {{{0, -0.0339f}, {1, -0.1486f}}}},
        0.585f,
        {true, 1, 10.0f},
    },
    {
        region_code("WC"),
        " WC = Western Coastal Plain (Rural & Urban)",
        " REGION: Western Coastal Plain",
        3,
        3,
        {{drainage_area(0.1f, 349.5f),
          {kImperviousPrompt, kImperviousLabel, true, Transform::Log10OfOnePlus, true, 0.0f, 36.8f,
           kImperviousWarning},
          {" D-soils (%) =", ":D-soils =", true, Transform::Log10OfOnePlus, true, 2.4f, 26.4f,
           " WARNING - D-soils out of range of observed data"}}},
        {0.294f, 0, {}},
        0.554f,
        kNoGate,
    },
    {
        region_code("EC"),
        " EC = Eastern Coastal Plain (Rural)",
        " REGION: Eastern Coastal Plain",
        3,
        3,
        {{drainage_area(2.27f, 112.2f),
          {kReliefPrompt, ":basin relief =", true, Transform::Log10, true, 5.1f, 43.5f,
           " WARNING - Basin Relief out of range of observed data"},
          {" A-soils (%) =", ":A-soils =", true, Transform::Log10OfOnePlus, true, 0.0f, 49.4f,
           " WARNING - A-soils out of range of observed data"}}},
        {0.09715f, 2, {{{1, 0.16116f}, {2, -0.05753f}}}},
        0.477f,
        kNoGate,
    },
}};

const RegionDefinition* find_region(const RegionCode& code) {
  for (const RegionDefinition& region : kRegions) {
    if (region.code == code) return &region;
  }
  return nullptr;
}

}  // namespace floodfreq
