#include <benchmark/benchmark.h>

#include "app/RegisterAllTypes.h"

// Every benchmark program registers the game's types once, as the game's own main does.
int main(int argc, char** argv) {
  app::RegisterAllTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
