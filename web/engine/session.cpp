// The page's session on the engine's façade.
#include "web/engine/session.h"

#include "textio/shortest_text.h"
#include "version/version.h"
#include "web/engine/data_view.h"
#include "web/engine/estimate_view.h"
#include "web/engine/levels.h"
#include "web/engine/site_table.h"

namespace floodfreq::web {

using emscripten::val;

namespace {

// The program that the page's records name as their producer.
constexpr const char* kProgram = "floodfreq-web";
// Keeps the loaded data folder, its provenance and the last asked levels between the page's calls.
// use_working_folder fills them anew; estimate then prepares the levels, reads the form into a
// SiteTable and hands both to estimate_view. After a failed load no folder is held, and estimate
// answers with a failure.
constexpr const char* kWorkingFolder = ".";

record::Provenance provenance_of(const api::DataFolder& folder) {
  record::Provenance provenance{kProgram, kVersion, {}};
  provenance.sample_data = folder.is_sample();
  for (const api::DataFile file : {api::DataFile::RegressionData, api::DataFile::StationRatios}) {
    provenance.data.push_back({folder.file(file).path, folder.file(file).sha256});
  }
  return provenance;
}

}  // namespace

val Session::use_working_folder() {
  // Named as floodfreq-batch names the files of its default data folder.
  api::DataFolder::Loaded loaded = api::DataFolder::load(kWorkingFolder);
  // Made before the folder is moved out of `loaded` below.
  val view = data_view(loaded);
  folder_.reset();
  // Forgetting the text makes the next ask_levels prepare the levels again, with the new folder,
  // even when the page asks for the same ones.
  levels_text_.reset();
  if (auto* folder = std::get_if<api::DataFolder>(&loaded)) {
    provenance_ = provenance_of(*folder);
    folder_.emplace(std::move(*folder));
  }
  return view;
}

void Session::ask_levels(const std::string& text) {
  // An unset text equals no string, not even a blank one, so the first call after a load goes on
  // to reset the old levels and problem.
  if (levels_text_ == text) return;
  levels_text_ = text;
  levels_.reset();
  levels_problem_.clear();
  const auto read = read_levels(text);
  if (const auto* problem = std::get_if<std::string>(&read)) {
    levels_problem_ = *problem;
    return;
  }
  const auto& percents = std::get<std::vector<double>>(read);
  // A blank text leaves both levels_ and levels_problem_ empty, and estimate then passes null
  // levels.
  if (percents.empty()) return;
  // Needs a loaded folder, which estimate checks before it calls here.
  auto prepared = folder_->interval_levels(percents);
  if (auto* levels = std::get_if<api::IntervalLevels>(&prepared)) {
    levels_.emplace(std::move(*levels));
  } else if (std::get<api::LevelFailure>(prepared).problem == api::LevelProblem::Unavailable) {
    levels_problem_ =
        "intervals at further levels need the Student's t library, which this page "
        "was built without";
  } else {
    levels_problem_ =
        "a level in percent between 0 and 100, not " +
        shortest_text(static_cast<float>(std::get<api::LevelFailure>(prepared).value));
  }
}

val Session::estimate(const val& form, const std::string& levels) {
  if (!folder_) return failure_view("no data files are loaded", "");
  ask_levels(levels);
  if (!levels_problem_.empty()) return failure_view(levels_problem_, kLevelsField);
  const api::IntervalLevels* asked = levels_ ? &*levels_ : nullptr;
  const SiteTable table(form, asked);
  return estimate_view(*folder_, table, provenance_, asked);
}

}  // namespace floodfreq::web
