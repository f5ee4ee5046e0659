#ifndef PAVODIN_ENGINES_DIPHONE_DIPHONE_OBSERVER_H_
#define PAVODIN_ENGINES_DIPHONE_DIPHONE_OBSERVER_H_

#include <map>
#include <string>
#include <string_view>

// What the diphone synthesizer tells an observer while it speaks, so a tool
// can measure how well a voice covers a text. Called synchronously from
// DifSpeak, on its thread.

namespace pavodin {

class DiphoneObserver {
 public:
  virtual ~DiphoneObserver() = default;

  // A unit of at most 8 characters was looked up in the unit store (`key` is
  // upper case). Longer names are never looked up: no database can hold them,
  // so they always go through the fallbacks, which look up their parts.
  virtual void UnitLookedUp(std::string_view key, bool found) = 0;

  // A letter file ("_" + decimal code) was asked for.
  virtual void LetterLookedUp(std::string_view name, bool found) = 0;

  // A burst of noise stood in for a unit of at most 2 characters.
  virtual void NoisePlayed() = 0;
};

// Counts what a voice lacks.
class DiphoneCoverage : public DiphoneObserver {
 public:
  void UnitLookedUp(std::string_view key, bool found) override {
    if (found) {
      ++units_found;
    } else {
      ++missing_units[std::string(key)];
    }
  }
  void LetterLookedUp(std::string_view name, bool found) override {
    if (!found) ++missing_letters[std::string(name)];
  }
  void NoisePlayed() override { ++noise_bursts; }

  int units_found = 0;
  std::map<std::string, int> missing_units;    // name -> lookups that failed
  std::map<std::string, int> missing_letters;  // name -> lookups that failed
  int noise_bursts = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_DIPHONE_OBSERVER_H_
