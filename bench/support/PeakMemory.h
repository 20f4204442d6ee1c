#pragma once

namespace bench_support {

// Peak resident memory of this process in MB (VmHWM), 0 where /proc is missing.
double PeakResidentMb();

}  // namespace bench_support
