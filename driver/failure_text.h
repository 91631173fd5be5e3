// The one-line error reports of failed reads, writes, opens and math.
#pragma once

#include <string>

#include "estimate/math_failure.h"
#include "textio/io_failure.h"

namespace floodfreq {

/// The one-line error report of a failed read, write or open:
/// "floodfreq: severe (NN): <message>, <where>", the detail, when there is one,
/// in parentheses after the message; <where> is the console stream's name or
/// "channel N, file <full path>".
std::string failure_text(const IoFailure& failure);

/// The three-line report of a mathematical function out of its range: an empty
/// line, "run-time error M<number>: MATH" and "- <function>: <kind> error".
std::string failure_text(const MathFailure& failure);

/// The report of a run that ran out of memory.
std::string out_of_memory_text();

}  // namespace floodfreq
