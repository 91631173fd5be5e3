// The SHA-256 digest of a stream of bytes, which names a data file by its content.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace floodfreq {

/// The SHA-256 digest of a stream of bytes, fed in pieces of any size.
class Sha256 {
 public:
  Sha256();

  /// Adds `bytes` to the digested stream.
  void update(std::string_view bytes);

  /// The digest of everything added, as 64 lower-case hexadecimal digits. The
  /// digest is complete: nothing may be added after.
  std::string hex_digest();

 private:
  void compress(const unsigned char* block);

  std::array<std::uint32_t, 8> state_;
  std::array<unsigned char, 64> block_{};
  std::size_t block_used_ = 0;
  std::uint64_t length_ = 0;
};

/// The SHA-256 digest of `bytes` as 64 lower-case hexadecimal digits.
std::string sha256_hex(std::string_view bytes);

}  // namespace floodfreq
