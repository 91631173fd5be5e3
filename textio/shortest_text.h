// The shortest text that reads back as a single-precision value.
#pragma once

#include <string>

namespace floodfreq {

/// The shortest text that reads back as the single-precision `value` ("10",
/// "0.1", "1e+20", "-inf").
std::string shortest_text(float value);

}  // namespace floodfreq
