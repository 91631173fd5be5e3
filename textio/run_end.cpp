/*
 * Throws instead of calling exit, so local objects are destroyed while the stack unwinds.
 */
#include "textio/run_end.h"

namespace floodfreq {

void end_program() {
  throw RunEnd{0, {}};
}

}  // namespace floodfreq
