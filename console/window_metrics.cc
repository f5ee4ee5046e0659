/*
 * Pixel arithmetic for the console window, built from a CellMetrics, the ScreenColumns ×
 * ScreenRows grid and the ScreenModel's attributes. Each function is independent and keeps no
 * state. Inputs out of range are clamped or replaced by defaults rather than rejected.
 */
#include "console/window_metrics.h"

#include <algorithm>
#include <cmath>

namespace pavodin {

PixelSize EmSizeForCell(int cell_width, int cell_height, const EmProportions& font) {
  // Proportions of zero or less fall back to 1.0 and 0.6. Cell sizes below 1 count as 1, so 0 × 0
  // at 0.602 gives an em of 2 × 1.
  const double hpe = font.height_per_em > 0 ? font.height_per_em : 1.0;
  const double ape = font.advance_per_em > 0 ? font.advance_per_em : 0.6;
  PixelSize em;
  em.width = std::max(1, static_cast<int>(std::lround(std::max(cell_width, 1) / ape)));
  em.height = std::max(1, static_cast<int>(std::lround(std::max(cell_height, 1) / hpe)));
  return em;
}

PixelSize GridPixels(const CellMetrics& cell) {
  return {ScreenColumns * cell.width, ScreenRows * cell.height};
}

WindowSizeLimits ComputeSizeLimits(const CellMetrics& cell, PixelSize usable, int caption) {
  WindowSizeLimits limits;
  limits.minimum = {16 * cell.width, 4 * cell.height};
  const PixelSize grid = GridPixels(cell);
  limits.maximum.width = std::min(grid.width, usable.width);
  // The caption is taken off the height only.
  limits.maximum.height = std::min(grid.height, usable.height - caption);
  // A desktop smaller than the minimum still gets a window it can show.
  limits.maximum.width = std::max(limits.maximum.width, limits.minimum.width);
  limits.maximum.height = std::max(limits.maximum.height, limits.minimum.height);
  return limits;
}

std::vector<AttrRun> SplitRuns(const ScreenModel& screen, int row, int first, int end) {
  std::vector<AttrRun> runs;
  first = std::max(first, 0);
  // A range that is empty after clamping, or has first ≥ end, gives no runs.
  end = std::min(end, ScreenColumns);
  int col = first;
  while (col < end) {
    AttrRun run{col, col, screen.AttrAt(col, row)};
    while (col < end && screen.AttrAt(col, row) == run.attr) ++col;
    run.end = col;
    runs.push_back(run);
  }
  return runs;
}

PixelRect MagnifierSource(int x, int y, int factor, PixelSize image) {
  // A factor of zero or less, such as AMPLIF "8", behaves like 2.
  const int f = factor >= 1 ? factor : 2;
  PixelRect src;
  // Subtracting x/f keeps the pixel under the pointer in place once enlarged. Example: x = 640 at
  // factor 4 gives 480, and (640 − 480) × 4 = 640.
  src.x = std::max(0, x - x / f);
  src.y = std::max(0, y - y / f);
  src.width = image.width / f;
  src.height = image.height / f;
  return src;
}

PixelRect CaretRect(const CellMetrics& cell, int column, int row) {
  // The caret's top edge sits at the baseline, `ascent` pixels below the cell's top.
  return {column * cell.width, row * cell.height + cell.ascent, cell.width, 2};
}

}  // namespace pavodin
