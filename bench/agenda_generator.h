#pragma once

// Agenda files for benchmarks: a seeded, realistic mix of event lines (fixed
// dates, yearly and monthly wildcards, weekday rules with ordinals, cycles of
// every unit, Easter-relative lines, end dates, bracket labels, holiday and
// action flags, a few comments).

#include <QStringList>

#include <cstdint>

namespace agenda::bench {

QStringList GenerateAgenda(int lines, std::uint32_t seed = 20250901);

} // namespace agenda::bench
