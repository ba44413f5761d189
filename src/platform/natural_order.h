#pragma once
#include <string_view>

namespace platform {

// Names in the order a file manager lists them: runs of digits compare by
// their value ("2" before "10"), letters without regard to ASCII case, and
// names equal by that rule fall back to their bytes so that the order is
// total. Names are UTF-8 (or any bytes); bytes beyond ASCII compare as they
// are.
int CompareNatural(std::string_view a, std::string_view b);

inline bool NaturalLess(std::string_view a, std::string_view b) { return CompareNatural(a, b) < 0; }

}  // namespace platform
