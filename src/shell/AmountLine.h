#pragma once

#include <initializer_list>
#include <string>

// How a message tells what the player got or lost: a gain after a lime "+", a loss after a red "-"
// (the amount then shown without a sign of its own, so never "+ -500"), the amount and its unit in
// orange for a gain and in red for a loss. An amount that shows as zero in the short form is left out,
// so no line reads "+ $0.00 cash".
class AmountLine {
  public:
    // One amount with its unit name (looked up by key): "+ 1.50K attention"; empty when it shows as 0.
    static std::string Of(double amount, bool nonCash, const std::string& unitKey);
    // An amount with its own text after it (a booster's "x" or "/s"), as Of.
    static std::string WithSuffix(double amount, bool nonCash, const std::string& suffix,
                                  const std::string& unitKey);
    // The parts that are not empty, one space between them; empty when all are.
    static std::string Join(std::initializer_list<std::string> parts);
    // Join, as a new line under a story: "\n" + the parts, or nothing at all.
    static std::string Below(std::initializer_list<std::string> parts);

    static constexpr const char* kLossColor = "#e5483b";
};
