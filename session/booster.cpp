// Booster names and prices, one row per booster in enumeration order.
#include "session/booster.h"

namespace {

struct BoosterRow {
    std::string_view raw;
    int price;
};

constexpr std::array<BoosterRow, 3> ROWS = {{{"hammer", 120}, {"rocket", 200}, {"ufo", 150}}};

const BoosterRow& row(Booster b)
{
    return ROWS[static_cast<std::size_t>(b)];
}

} // namespace

namespace boosters {

std::string_view rawValue(Booster booster)
{
    return row(booster).raw;
}

std::optional<Booster> fromRaw(std::string_view raw)
{
    for (Booster b : ALL) {
        if (row(b).raw == raw)
            return b;
    }
    return std::nullopt;
}

int price(Booster booster)
{
    return row(booster).price;
}

} // namespace boosters
