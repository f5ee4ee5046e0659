#ifndef PAVODIN_PLATFORM_SETTING_VALUES_H_
#define PAVODIN_PLATFORM_SETTING_VALUES_H_

#include <string_view>

// How the suite reads the values of its configuration keys, whatever they
// configure: numbers and switches.

namespace pavodin {

// A number the way the suite reads its keys: an optional sign and the digits
// read before the first wrong character; 0 when there are none (so an empty
// or missing value is 0). Values beyond the 32-bit range stop growing at its limit.
int LeadingNumber(std::string_view value);

// The whole value as a number, or `otherwise` when it is not entirely one
// (empty included).
int WholeNumberOr(std::string_view value, int otherwise);

// A switch: on when the value is not empty and does not begin with N or n.
bool SwitchOn(std::string_view value);

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_SETTING_VALUES_H_
