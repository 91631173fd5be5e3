// System error numbers in words, with the file size limit when one was reached.
#include "files/error_text.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstring>

namespace floodfreq {

std::string error_text(int error) {
  std::string text = std::strerror(error);
  struct rlimit limit;
  if (error == EFBIG && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    text += ": the file size limit is " + std::to_string(limit.rlim_cur) + " bytes";
  }
  return text;
}

}  // namespace floodfreq
