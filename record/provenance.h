// What produced a run's records: the program, its version, the digests of its
// data files and whether they are the bundled sample data.
#pragma once

#include <string>
#include <vector>

namespace floodfreq::record {

/// A data file of a run and the SHA-256 digest of its content.
struct DataFileDigest {
  /// The path the run read it by.
  std::string path;
  /// 64 lower-case hexadecimal digits; empty when the file could not be read.
  std::string sha256;
};

/// What produced a run's output: the program, its version and the data files.
struct Provenance {
  std::string program;
  std::string version;
  std::vector<DataFileDigest> data;
  /// Whether the data files are the bundled synthetic sample data, whose
  /// estimates are for trying the programs out, never for design.
  bool sample_data = false;
};

}  // namespace floodfreq::record
