#ifndef PAVODIN_BENCH_MEDIAN_H_
#define PAVODIN_BENCH_MEDIAN_H_

#include <algorithm>
#include <vector>

namespace pavodin {

// The middle of a set of timings (the mean of the two middle ones for an
// even count; 0 for none): one slow run, a page-fault storm or the other
// core busy, moves a mean but not a median.
inline double Median(std::vector<double> runs) {
  if (runs.empty()) return 0;
  std::sort(runs.begin(), runs.end());
  const size_t mid = runs.size() / 2;
  return runs.size() % 2 ? runs[mid] : (runs[mid - 1] + runs[mid]) / 2;
}

}  // namespace pavodin

#endif  // PAVODIN_BENCH_MEDIAN_H_
