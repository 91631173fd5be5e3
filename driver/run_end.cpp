// The orderly end of a run.
#include "driver/run_end.h"

namespace floodfreq {

void end_program() {
  throw OrderlyEnd{};
}

}  // namespace floodfreq
