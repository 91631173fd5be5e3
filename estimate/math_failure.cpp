// Math failures and their names.
#include "estimate/math_failure.h"

namespace floodfreq {

// Gives the failure enums their fixed words. Neither switch has a default, so a compiler that
// warns about unhandled enumerators can point to one added later. The views refer to string
// literals and stay valid for the whole run.
std::string_view function_name(MathFunction function) {
  switch (function) {
    case MathFunction::Log10:
      return "log10";
    case MathFunction::Sqrt:
      return "sqrt";
    case MathFunction::Exp:
      return "exp";
  }
  // Reached only by a value that is none of the enumerators, such as one made by a cast.
  return "?";
}

std::string_view kind_name(MathKind kind) {
  switch (kind) {
    case MathKind::Singularity:
      return "SING";
    case MathKind::Domain:
      return "DOMAIN";
    case MathKind::Overflow:
      return "OVERFLOW";
  }
  return "?";
}

}  // namespace floodfreq
