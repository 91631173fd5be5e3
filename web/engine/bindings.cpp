// What the page's JavaScript calls: the engine's tables, the notes on the
// form's fields and the session.
#include <emscripten/bind.h>

#include <sys/stat.h>

#include "api/data_file_failure.h"
#include "version/version.h"
#include "web/engine/field_notes.h"
#include "web/engine/findings.h"
#include "web/engine/session.h"
#include "web/engine/site_table.h"
#include "web/engine/tables.h"

namespace floodfreq::web {
namespace {

using emscripten::val;

// Folders of the engine's memory file system: the bundled sample data (put
// there by the build) and the user's own files (written there by the page).
constexpr const char* kSampleFolder = "/sample";
constexpr const char* kOwnFolder = "/own";

val data_file_names() {
  val names = val::object();
  names.set("regression", std::string(api::data_file_name(api::DataFile::RegressionData)));
  names.set("station", std::string(api::data_file_name(api::DataFile::StationRatios)));
  return names;
}

std::string own_folder() {
  ::mkdir(kOwnFolder, 0700);
  return kOwnFolder;
}

std::string sample_folder() {
  return kSampleFolder;
}

std::string version() {
  return kVersion;
}

// The table's columns for the records of a site without further levels or
// gaged discharges.
val plain_table_columns() {
  return table_columns();
}

bool basins_across_regions() {
  return kBasinsAcrossRegions;
}

// The checker's findings on the data files of the working folder, named as
// floodfreq-check names them when run in that folder.
val check_working_folder() {
  return data_file_findings("");
}

}  // namespace

EMSCRIPTEN_BINDINGS(floodfreq) {
  emscripten::function("version", &version);
  emscripten::function("regions", &region_table);
  emscripten::function("regionList", &region_list);
  emscripten::function("basinsAcrossRegions", &basins_across_regions);
  emscripten::function("returnPeriods", &return_period_table);
  emscripten::function("tableColumns", &plain_table_columns);
  emscripten::function("siteFields", &site_fields);
  emscripten::function("gagedColumns", &gaged_columns);
  emscripten::function("combinedPart", &combined_part);
  emscripten::function("fieldsNotShown", &fields_not_shown);
  emscripten::function("plotFields", &plot_fields);
  emscripten::function("fieldNotes", &field_notes);
  emscripten::function("checkWorkingFolder", &check_working_folder);
  emscripten::function("dataFileNames", &data_file_names);
  emscripten::function("sampleFolder", &sample_folder);
  emscripten::function("ownFolder", &own_folder);
  emscripten::class_<Session>("Session")
      .constructor<>()
      .function("useWorkingFolder", &Session::use_working_folder)
      .function("estimate", &Session::estimate);
}

}  // namespace floodfreq::web
