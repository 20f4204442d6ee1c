/*
 * Scans /proc/self/status word by word, dropping the rest of each other line; the kB figure 204800
 * returns 200.
 */
#include "support/PeakMemory.h"

#include <fstream>
#include <string>

namespace bench_support {

double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

}  // namespace bench_support
