// Reading a command line against a program's options.
#include "command_line/read_options.h"

#include <algorithm>

#include "textio/misspelling.h"

namespace floodfreq {
namespace {

// The option whose long or short name is `name`, or none.
const Option* find_option(std::span<const Option> options, std::string_view name) {
  for (const Option& option : options) {
    // An option without a short name has an empty one there; the test for emptiness keeps an empty
    // `name` from matching it.
    if (option.name == name || (!option.short_name.empty() && option.short_name == name)) {
      // Points into the caller's options, so it is good for as long as they are.
      return &option;
    }
  }
  return nullptr;
}

std::vector<std::string_view> names_of(std::span<const Option> options) {
  std::vector<std::string_view> names;
  for (const Option& option : options) {
    names.push_back(option.name);
    // Short names are candidates for a suggestion too, but an empty one is no name to suggest.
    if (!option.short_name.empty()) names.push_back(option.short_name);
  }
  return names;
}

// Keeps the options read before the problem, so a caller finds both in the result.
GivenOptions wrong(GivenOptions given, std::string problem) {
  given.problem = std::move(problem);
  return given;
}

}  // namespace

bool GivenOptions::has(std::string_view name) const {
  return value(name).has_value();
}

std::optional<std::string_view> GivenOptions::value(std::string_view name) const {
  // Names are compared with the long name that read_options stores, so after "-h" only "--help" is
  // found.
  for (const auto& [given_name, given_value] : given) {
    // A view of the string held in `given`: it must not outlive this object or a change to its
    // list.
    if (given_name == name) return given_value;
  }
  return std::nullopt;
}

std::string unknown_argument_problem(std::string_view argument,
                                     std::span<const std::string_view> names) {
  std::string problem = "unknown argument '" + std::string(argument) + "'";
  if (argument.starts_with('-')) {
    // Without '=' the search gives npos and the whole argument is the name. For "--dat=x" only
    // "--dat" is compared, though the problem shows the argument in full.
    const std::string_view name = argument.substr(0, argument.find('='));
    if (const auto nearest = misspelt_name(name, names)) {
      problem += " (did you mean '" + std::string(*nearest) + "'?)";
    }
  }
  return problem;
}

GivenOptions read_options(std::span<const std::string_view> arguments,
                          std::span<const Option> options) {
  GivenOptions given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // A long option may carry its value after '='; a short one never does.
    const std::size_t equals = argument.starts_with("--") ? argument.find('=') : argument.npos;
    // `equals` is npos for a short option or one without '=', which leaves the argument whole:
    // "-q=1" is looked up as such and is unknown.
    const std::string_view name = argument.substr(0, equals);
    const Option* option = argument.starts_with('-') ? find_option(options, name) : nullptr;
    if (option == nullptr) {
      return wrong(std::move(given), unknown_argument_problem(argument, names_of(options)));
    }
    // Problems name the long form even when the short one was typed: "-q --quiet" gives "--quiet
    // given twice".
    const std::string shown(option->name);
    std::string value;
    // Empty value_words is what marks an option without a value.
    if (option->value_words.empty()) {
      if (equals != argument.npos) return wrong(std::move(given), shown + " takes no value");
    } else if (equals != argument.npos) {
      // Only the first '=' splits, so "--data=a=b" has the value "a=b".
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken whatever it looks like, and the increment keeps the loop from
      // reading it again as an option.
      value = arguments[++i];
    } else {
      return wrong(std::move(given), shown + " needs " + std::string(option->value_words));
    }
    // Comes after the value is fetched and before it is judged: "--data a --data" is reported as
    // needing a folder, "--format text --format xml" as given twice.
    if (given.has(option->name)) return wrong(std::move(given), shown + " given twice");
    const bool chosen = option->choices.empty()
                            ? !value.empty()
                            : std::find(option->choices.begin(), option->choices.end(), value) !=
                                  option->choices.end();
    // An option without a value arrives here with `chosen` false, since its value is empty; the
    // first test lets it pass.
    if (!option->value_words.empty() && !chosen) {
      return wrong(std::move(given), shown + " needs " + std::string(option->value_words));
    }
    // The stored name is a view of the option's own text, which must outlive the result; the value
    // is owned.
    given.given.emplace_back(option->name, std::move(value));
    // Stops after storing, so the ending option is itself among those given.
    if (option->ends_reading) break;
  }
  return given;
}

}  // namespace floodfreq
