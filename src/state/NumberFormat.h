#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How amounts from 1000 up are written: with a suffix (the default) or in scientific form.
enum class NumberNotation { Suffixes, Scientific };

// The short number form in which every amount of attention and cash is shown.
//
// Below 1000 (in absolute value) the number itself is shown; from 1000 up to below 10^36 it is divided
// by the divisor of its row and marked "K", "M", "B", "T", "Q", "QU", "SEX", "SEP", "OCT", "NON" or "DEC".
// A number whose two decimals would round up to 1000 of its unit is shown in the next unit (999999.999
// is "1.00M", 999.999 is "1.00K"), and in scientific form past the last one. The digits always have two
// decimals, rounded half away from zero on the exact value of the double, with no group separators and
// the given decimal separator (UTF-8, as the current culture writes it). Cash (nonCash false) gets "$"
// in front. A negative number keeps its sign in front of the digits, after the "$" ("$-2.50K"); a
// number that rounds to zero shows no sign. From 10^36 on, where no suffix is left, the number is
// written in scientific form ("1.00e36"), so a huge amount never reads as lost. With the scientific
// notation every amount from 1000 up is written that way ("1.50e3"). Infinity and NaN show as "0"
// alone.
std::string FormatShortNumber(double number, bool nonCash, std::string_view decimalSeparator = ".",
                              NumberNotation notation = NumberNotation::Suffixes);

// A finite number of 1 or more in absolute value as a two-decimal mantissa from 1.00 to 9.99 and a
// decimal exponent: 1234 -> "1.23e3", -9.996e40 -> "-1.00e41".
std::string FormatScientific(double value, std::string_view decimalSeparator = ".");

// The notation's name in the stored setting "numberNotation" ("suffixes", "scientific") and back; an
// unknown or empty name is the default, suffixes.
std::string_view NotationName(NumberNotation notation);
NumberNotation NotationFromName(std::string_view name);

// A number with two decimals, rounded half away from zero on the exact value of the double, no group
// separators, the given decimal separator; no sign when it rounds to zero; "0" for infinity and NaN.
std::string FormatFixedPoint(double value, std::string_view decimalSeparator = ".");

// A count (of taps, of resets) in full, its digits grouped in threes from 1000 up, as the language
// writes them: "1,234,567" where the decimal separator is ".", "1 234 567" (with no-break spaces, so a
// count never breaks across lines) where it is ",". A negative count keeps its sign in front.
std::string FormatCount(int64_t count, std::string_view decimalSeparator = ".");
