// The three looks of the interface and their small per-look constants.
// currentLook is the process-wide look in force; only AppSettings writes it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class Look { children, young, seniors };

namespace looks {

inline constexpr std::array<Look, 3> ALL = {Look::children, Look::young, Look::seniors};

std::string_view rawValue(Look look);
std::optional<Look> fromRaw(std::string_view raw); // exact, case-sensitive

std::string_view soundSuffix(Look look);
double scale(Look look);
double buttonSize(Look look);
double minContrast(Look look);
std::string_view symbol(Look look);
double cornerRatio(Look look);
double outlineRatio(Look look);
unsigned boardTile(Look look);    // 0xRRGGBB
unsigned boardTileAlt(Look look); // 0xRRGGBB
unsigned boardRim(Look look);     // 0xRRGGBB

} // namespace looks

// Read at the moment of use; starts as young until the settings are loaded.
Look currentLook();
void setCurrentLook(Look look); // for AppSettings only
