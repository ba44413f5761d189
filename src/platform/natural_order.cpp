#include "platform/natural_order.h"

#include <cstddef>

namespace platform {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares the digit runs starting at a[i] and b[j] by value and moves both
// past them. Leading zeros do not count; with equal values the longer run
// (more zeros) comes later, which the caller sees as a tie-break.
int CompareNumbers(std::string_view a, size_t& i, std::string_view b, size_t& j, int& zerosTieBreak) {
  const size_t startA = i, startB = j;
  while (i < a.size() && a[i] == '0') ++i;
  while (j < b.size() && b[j] == '0') ++j;
  const size_t digitsA = i, digitsB = j;
  while (i < a.size() && IsDigit(a[i])) ++i;
  while (j < b.size() && IsDigit(b[j])) ++j;
  const size_t lengthA = i - digitsA, lengthB = j - digitsB;
  if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
  for (size_t k = 0; k < lengthA; ++k) {
    if (a[digitsA + k] != b[digitsB + k]) return a[digitsA + k] < b[digitsB + k] ? -1 : 1;
  }
  const size_t runA = i - startA, runB = j - startB;
  if (zerosTieBreak == 0 && runA != runB) zerosTieBreak = runA < runB ? -1 : 1;
  return 0;
}

}  // namespace

int CompareNatural(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  int tieBreak = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      if (const int byValue = CompareNumbers(a, i, b, j, tieBreak); byValue != 0) return byValue;
      continue;
    }
    const auto ca = static_cast<unsigned char>(Folded(a[i])), cb = static_cast<unsigned char>(Folded(b[j]));
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  if (tieBreak != 0) return tieBreak;
  return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

}  // namespace platform
