#pragma once

#include <string>
#include <string_view>

// The short number form in which every amount of attention and cash is shown.
//
// Below 1000 (in absolute value) the number itself is shown; from 1000 up to below 10^36 it is divided
// by the divisor of its row and marked "K", "M", "B", "T", "Q", "QU", "SEX", "SEP", "OCT", "NON" or "DEC".
// The row is chosen on the unrounded number, so 999999 shows as 1000.00K. The digits always have two
// decimals, rounded half away from zero on the exact value of the double, with no group separators and
// the given decimal separator (UTF-8, as the current culture writes it). Cash (nonCash false) gets "$"
// in front. A negative number keeps its sign in front of the digits, after the "$" ("$-2.50K"); a
// number that rounds to zero shows no sign. 10^36 or more, infinity and NaN show as "0" alone.
std::string FormatShortNumber(double number, bool nonCash, std::string_view decimalSeparator = ".");

// A number with two decimals, rounded half away from zero on the exact value of the double, no group
// separators, the given decimal separator; no sign when it rounds to zero; "0" for infinity and NaN.
std::string FormatFixedPoint(double value, std::string_view decimalSeparator = ".");
