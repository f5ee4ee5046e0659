#include "platform/setting_values.h"

#include <climits>

namespace pavodin {
namespace {

// The digits of `value` after an optional sign; `whole` tells whether
// nothing else followed and at least one digit was there.
int ReadNumber(std::string_view value, bool* whole) {
  size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
  const size_t first_digit = i;
  long long n = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    n = n * 10 + (value[i] - '0');
    if (n > INT_MAX) n = INT_MAX;
  }
  *whole = i == value.size() && i > first_digit;
  return static_cast<int>(negative ? -n : n);
}

}  // namespace

int LeadingNumber(std::string_view value) {
  bool whole;
  return ReadNumber(value, &whole);
}

int WholeNumberOr(std::string_view value, int otherwise) {
  bool whole;
  const int n = ReadNumber(value, &whole);
  return whole ? n : otherwise;
}

bool SwitchOn(std::string_view value) { return !value.empty() && value[0] != 'N' && value[0] != 'n'; }

}  // namespace pavodin
