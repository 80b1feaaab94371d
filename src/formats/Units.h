#pragma once

// Lengths shown or typed in inches and millimetres, and the centimetre of the grids.
// Stored lengths are twips; these only convert what the user sees.
namespace quillet {

inline constexpr double kTwipsPerInch = 1440;
inline constexpr double kTwipsPerMillimetre = kTwipsPerInch / 25.4;   // 56.69...
// The centimetre grid steps a whole number of twips: 567, and its fractions rounded.
inline constexpr int kTwipsPerCentimetreGrid = 567;

} // namespace quillet
