// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/zoomsteps.h"

#include <algorithm>
#include <array>

namespace halvorn {

namespace {

constexpr std::array zoomLevels {
    0.25, 1 / 3.0, 0.5, 2 / 3.0, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0, 5.0};
// The engine hands back a factor that is near a level, not on it.
constexpr double closeEnough = 0.001;

} // namespace

double ZoomSteps::zoomedIn(double factor)
{
    const auto next = std::find_if(
        zoomLevels.begin(), zoomLevels.end(), [factor](double level) { return level > factor + closeEnough; });
    return next == zoomLevels.end() ? zoomLevels.back() : *next;
}

double ZoomSteps::zoomedOut(double factor)
{
    const auto next = std::find_if(
        zoomLevels.rbegin(), zoomLevels.rend(), [factor](double level) { return level < factor - closeEnough; });
    return next == zoomLevels.rend() ? zoomLevels.front() : *next;
}

} // namespace halvorn
