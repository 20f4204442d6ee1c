#pragma once
#include <string>

namespace utilities {

// A float as a view writes it: up to 7 significant digits, no trailing zeros, '.' as the decimal
// point whatever the locale. 0.57f × 100 reads "57", not the "57.000004" its shortest form gives.
std::string ViewFloatText(float value);

}  // namespace utilities
