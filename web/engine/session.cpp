// The page's session on the engine's façade.
#include "web/engine/session.h"

#include "version/version.h"
#include "web/engine/data_view.h"
#include "web/engine/estimate_view.h"
#include "web/engine/site_table.h"

namespace floodfreq::web {

using emscripten::val;

namespace {

// The program that the page's records name as their producer.
constexpr const char* kProgram = "floodfreq-web";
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
  val view = data_view(loaded);
  folder_.reset();
  if (auto* folder = std::get_if<api::DataFolder>(&loaded)) {
    provenance_ = provenance_of(*folder);
    folder_.emplace(std::move(*folder));
  }
  return view;
}

val Session::estimate(const val& form) const {
  if (!folder_) {
    val view = val::object();
    view.set("ok", false);
    view.set("failure", std::string("no data files are loaded"));
    view.set("field", std::string());
    return view;
  }
  const SiteTable table(form);
  return estimate_view(*folder_, table, provenance_);
}

}  // namespace floodfreq::web
