// Where the sites reader's bytes come from: a file, a descriptor or a text, a block at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace floodfreq::batch {

/// Where a reader's bytes come from, taken a block at a time.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// Reads up to `size` bytes into `buffer`; returns how many, 0 at the end.
  /// Throws BatchFailure when the bytes cannot be read.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

/// The bytes of a file, read as they are needed.
class FileSource : public ByteSource {
 public:
  /// Opens `path` for reading. Throws BatchFailure naming the file when it
  /// cannot be opened or is a folder.
  explicit FileSource(const std::string& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::size_t read(char* buffer, std::size_t size) override;

 private:
  std::string path_;
  int fd_;
};

/// The bytes of an open descriptor, such as standard input, which it does not
/// close.
class DescriptorSource : public ByteSource {
 public:
  /// Reads `fd`, which `name` names in failures.
  DescriptorSource(int fd, std::string name) : name_(std::move(name)), fd_(fd) {}

  std::size_t read(char* buffer, std::size_t size) override;

 private:
  std::string name_;
  int fd_;
};

/// The bytes of another source with its first lines that hold more than
/// blanks read ahead, so that they can be looked at before they are read.
class HeadedSource : public ByteSource {
 public:
  /// Reads ahead from `source`, which must outlive this one, up to the end of
  /// the `lines`-th such line, at most kMostHeadBytes.
  explicit HeadedSource(ByteSource& source, int lines = 1);

  /// The bytes read ahead: the beginning of the source's text.
  std::string_view head() const { return head_; }
  /// Whether the bytes read ahead are all the source holds.
  bool whole() const { return whole_; }

  std::size_t read(char* buffer, std::size_t size) override;

  /// The most bytes read ahead.
  static constexpr std::size_t kMostHeadBytes = 1 << 20;

 private:
  ByteSource& source_;
  std::string head_;
  std::size_t taken_ = 0;
  bool whole_ = false;
};

/// The bytes of a text held in memory, which must outlive the source.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}

  std::size_t read(char* buffer, std::size_t size) override;

 private:
  std::string_view text_;
};

}  // namespace floodfreq::batch
