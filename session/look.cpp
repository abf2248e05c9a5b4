// Per-look constants, one table row per look in enumeration order.
#include "session/look.h"

namespace {

// Keeps the constants of the looks in one table and answers the getters by indexing it with the
// enum value. fromRaw goes the other way, searching the same rows for a name. The look in force is
// a separate variable, so switching it leaves the table untouched.
struct LookRow {
    std::string_view raw;
    std::string_view soundSuffix;
    double scale;
    double buttonSize;
    double minContrast;
    std::string_view symbol;
    double cornerRatio;
    double outlineRatio;
    unsigned boardTile;
    unsigned boardTileAlt;
    unsigned boardRim;
};

// Position alone ties a row to its look, so the rows must follow the enumeration: Look::seniors is
// 2 and takes the third row.
constexpr std::array<LookRow, 3> ROWS = {{
    {"children", "_b", 1.12, 54, 3.0, "sparkles", 0.38, 0.11, 0xF2FAFF, 0xB9D9F2, 0x8D9BC0},
    {"young", "_m", 1.0, 46, 0, "gamecontroller.fill", 0.28, 0.07, 0x1D2447, 0x323B66, 0x7C86AE},
    {"seniors", "_w", 1.24, 60, 4.5, "eyeglasses", 0.16, 0.10, 0x33241A, 0x1B120B, 0x8A7358},
}};

const LookRow& row(Look look)
{
    // The index is not checked, so look must be one of the enumerators.
    return ROWS[static_cast<std::size_t>(look)];
}

Look g_currentLook = Look::young;

} // namespace

namespace looks {

std::string_view rawValue(Look look)
{
    return row(look).raw;
}

std::optional<Look> fromRaw(std::string_view raw)
{
    // Only looks listed in ALL can be found; "Young" matches no row and gives nullopt.
    for (Look look : ALL) {
        if (row(look).raw == raw)
            return look;
    }
    return std::nullopt;
}

std::string_view soundSuffix(Look look)
{
    return row(look).soundSuffix;
}
double scale(Look look)
{
    return row(look).scale;
}
double buttonSize(Look look)
{
    return row(look).buttonSize;
}
double minContrast(Look look)
{
    return row(look).minContrast;
}
std::string_view symbol(Look look)
{
    return row(look).symbol;
}
double cornerRatio(Look look)
{
    return row(look).cornerRatio;
}
double outlineRatio(Look look)
{
    return row(look).outlineRatio;
}
unsigned boardTile(Look look)
{
    return row(look).boardTile;
}
unsigned boardTileAlt(Look look)
{
    return row(look).boardTileAlt;
}
unsigned boardRim(Look look)
{
    return row(look).boardRim;
}

} // namespace looks

Look currentLook()
{
    return g_currentLook;
}
void setCurrentLook(Look look)
{
    g_currentLook = look;
}
