// The data files in use and what is wrong with them, for the page.
#include "web/engine/data_view.h"

#include <fstream>
#include <sstream>

#include "estimate/regions.h"
#include "textio/sha256.h"

namespace floodfreq::web {

using emscripten::val;

namespace {

// The order in which the page gets the files, the same whether or not they loaded.
constexpr api::DataFile kFiles[] = {api::DataFile::RegressionData, api::DataFile::StationRatios};

// The same words as the keys of data_file_names in bindings.cpp, so the two must change together.
// Every file but the regression data counts as "station"; a third kind of file needs its own case
// here.
const char* role(api::DataFile file) {
  return file == api::DataFile::RegressionData ? "regression" : "station";
}

// The digest of a file that the façade could not load, from its bytes.
std::string digest_of(std::string_view path) {
  // Binary, so that no line-ending translation changes the bytes and with them the digest.
  std::ifstream file{std::string(path), std::ios::binary};
  // An unreadable file has no digest, which differs from the digest of an empty file.
  if (!file) return "";
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return sha256_hex(bytes.str());
}

val file_value(api::DataFile file, const std::string& path, const std::string& sha256) {
  val item = val::object();
  item.set("role", std::string(role(file)));
  item.set("path", path);
  item.set("name", std::string(api::data_file_name(file)));
  item.set("sha256", sha256);
  return item;
}

// A loaded folder knows the path and digest of each file it read. A failed load leaves only the
// failure, so the digests are then computed here from the files themselves; both files are listed
// even though the failure names one.
val files_of(const api::DataFolder::Loaded& loaded) {
  val files = val::array();
  for (const api::DataFile file : kFiles) {
    if (const auto* folder = std::get_if<api::DataFolder>(&loaded)) {
      const api::LoadedFile& read = folder->file(file);
      files.call<void>("push", file_value(file, read.path, read.sha256));
    } else {
      // Relative to the working directory, so this must run while that is still the folder whose
      // load failed.
      const std::string path = "./" + std::string(api::data_file_name(file));
      files.call<void>("push", file_value(file, path, digest_of(path)));
    }
  }
  return files;
}

// The regions whose sections of the regression data file cannot be used.
val region_failures(const api::DataFolder& folder) {
  val failures = val::array();
  for (const RegionDefinition& region : kRegions) {
    // A null pointer means that the region has no failure, so the list is empty when every section
    // can be used.
    if (const api::DataFileFailure* failure = folder.region_failure(region)) {
      val item = val::object();
      item.set("code", std::string(code_text(region)));
      item.set("text", data_failure_words(*failure));
      failures.call<void>("push", item);
    }
  }
  return failures;
}

}  // namespace

std::string data_failure_words(const api::DataFileFailure& failure) {
  std::string words = failure.path;
  if (failure.first_line > 0 && failure.first_line != failure.line) {
    words +=
        ", lines " + std::to_string(failure.first_line) + " to " + std::to_string(failure.line);
  } else if (failure.line > 0) {
    words += ", line " + std::to_string(failure.line);
  }
  words += ": " + failure.message;
  if (!failure.detail.empty()) words += " (" + failure.detail + ")";
  return words;
}

// "regionFailures" is set in both cases, "failure" only when "ok" is false. "ok" may be true while
// some regions have failures: the folder loaded, but those sections cannot be used.
val data_view(const api::DataFolder::Loaded& loaded) {
  val view = val::object();
  view.set("files", files_of(loaded));
  if (const auto* folder = std::get_if<api::DataFolder>(&loaded)) {
    view.set("ok", true);
    view.set("sample", folder->is_sample());
    view.set("regionFailures", region_failures(*folder));
  } else {
    view.set("ok", false);
    view.set("sample", false);
    view.set("failure", data_failure_words(std::get<api::DataFileFailure>(loaded)));
    view.set("regionFailures", val::array());
  }
  return view;
}

}  // namespace floodfreq::web
