#include "tools/sample_data/regions.h"

#include <cmath>

namespace floodfreq::sample_data {

namespace {

using enum Scale;

// clang-format off
const std::vector<Region> kRegions = {
  //        log10 peaks:  mean   sd        scatter:     station numbers
  // code  skew  basins  base   base       mean  sd     count  first    last
  {"A ", 0.489,  40,     2.45,  0.241,     0.17, 0.02,  30,    1594000, 1610000, {
    // name     low      high     scale       x0     tie   mean   sd
    {"DA",      0.52,    293.7,   Log,        true,  0.0,  0.72,  0.0},
    {"SLOPE",   0.06632, 0.22653, Log,        true,  0.0,  0.45,  0.0}}},
  {"B ", 0.484,  50,     2.30, -0.04746,   0.14, 0.01,  30,    1610000, 1640000, {
    {"DA",      0.11,    820.0,   Log,        true,  0.0,  0.80, -0.08037},
    {"LIME",    0.0,     100.0,   LogPlusOne, true,  0.0, -0.20,  0.0},
    {"RELIEF",  100.0,   3000.0,  Log,        false, 0.85, 0.0,   0.17672}}},
  {"PR", 0.553,  45,     2.15,  0.33039,   0.16, 0.02,  32,    1495000, 1645000, {
    {"DA",      0.28,    258.07,  Log,        true,  0.0,  0.78, -0.02504},
    {"FOREST",  4.4,     75.3,    LogPlusOne, true,  0.0, -0.25,  0.0}}},
  {"PU", 0.585,  40,     1.55,  0.54627,   0.19, 0.02,  28,    1580000, 1650000, {
    {"DA",      0.49,    102.05,  Log,        true,  0.0,  0.70, -0.0339},
    {"IA",      10.9,    42.8,    LogPlusOne, true,  0.0,  0.55, -0.1486}}},
  {"WC", 0.554,  42,     1.50,  0.294,     0.14, 0.02,  34,    1585000, 1661500, {
    {"DA",      0.1,     349.5,   Log,        true,  0.0,  0.72,  0.0},
    {"IA",      0.0,     36.8,    LogPlusOne, true,  0.0,  0.12,  0.0},
    {"DSOIL",   2.4,     26.4,    LogPlusOne, true,  0.0,  0.25,  0.0}}},
  {"EC", 0.477,  44,     1.20,  0.09715,   0.16, 0.02,  32,    1483000, 1494000, {
    {"DA",      2.27,    112.2,   Log,        true,  0.0,  0.65,  0.0},
    {"RELIEF",  5.1,     43.5,    Log,        true,  0.3,  0.60,  0.16116},
    {"ASOIL",   0.0,     49.4,    LogPlusOne, true,  0.0, -0.30, -0.05753}}},
};
// clang-format on

}  // namespace

std::span<const Region> regions() {
  return kRegions;
}

double scaled(const Characteristic& c, double natural) {
  return c.scale == Scale::Log ? std::log10(natural) : std::log10(natural + 1.0);
}

}  // namespace floodfreq::sample_data
