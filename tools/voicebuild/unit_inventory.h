#ifndef PAVODIN_TOOLS_VOICEBUILD_UNIT_INVENTORY_H_
#define PAVODIN_TOOLS_VOICEBUILD_UNIT_INVENTORY_H_

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engines/diphone/phonetic_rules.h"

// Which units a voice needs, and how well a built voice covers a word list.
// Both speak every synthesized run of every line (word_runs.h) through the letter-to-sound rules and the diphone synthesizer
// exactly as the program would, with the sound thrown away.

namespace pavodin {

class FileSystem;
class UnitStore;

// The unit names (upper case, at most 8 characters) the synthesizer asks for
// when it speaks `lines` (UTF-8 lines of a word list) with every unit found,
// each with the number of times it was asked for. `rules` must be loaded.
std::map<std::string, int> CollectUnitNames(PhoneticRules* rules,
                                            const std::vector<std::string>& lines);

struct CoverageReport {
  int words = 0;    // lines with at least one synthesized run
  int covered = 0;  // of those, spoken with no noise burst and no unit or letter not found
  // The first lines that were not covered, with what was wrong.
  std::vector<std::string> failures;
  double Share() const { return words == 0 ? 1.0 : static_cast<double>(covered) / words; }
};

struct SynthTiming {
  int cut = 0;   // [SINTETIZADOR] CORTEFONr
  int keep = 0;  // SOBRAFONr
  int gap = 0;   // INTERPALr
};

// Speaks `lines` over `units` (a built database) with `timing`, and the
// recorded letters of the data directory `data_dir` (what "c:\tarmil" stands
// for: letters are read from its som/letras/ through `files`). A unit that
// is found but plays no sample (cut away whole) counts against a word like
// one not found. Keeps at most `max_failures` failure descriptions.
CoverageReport MeasureCoverage(PhoneticRules* rules, UnitStore* units, FileSystem* files,
                               const std::string& data_dir, const SynthTiming& timing,
                               const std::vector<std::string>& lines, size_t max_failures);

// The lines of a word list file: split at line ends, a final "\r" dropped,
// empty lines skipped.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace pavodin

#endif  // PAVODIN_TOOLS_VOICEBUILD_UNIT_INVENTORY_H_
