// How the benchmarks' process hands out memory. Reading the tall workbook touches some tens of megabytes
// afresh; on a machine where a first touch of memory is dear (a virtual machine whose host hands pages
// back and forth), that weighs as much as the decoding, and glibc's malloc decides by its own changing
// thresholds whether a repetition gets fresh memory or reuses the last one's. The benchmarks therefore
// fix the choice:
//   --heap=warm (default)  large blocks stay in the heap once freed: the repetitions measure the work
//                          itself, as a long-running program that reads again would see it;
//   --heap=cold            every large block comes from the system and goes back when freed: each
//                          repetition pays the first touch, as a fresh process reading once does.
#pragma once

#include <string>

namespace phonecheck::bench {

// Takes --heap=warm or --heap=cold out of argc and argv (warm when absent), sets malloc up for it and
// records it in the benchmarks' context as "heap". Gives false, after a message on standard error, for
// any other value.
bool SetUpHeap(int& argc, char** argv);

}  // namespace phonecheck::bench
