#pragma once
// Pictures of chart descriptions without a window: the SVG drawing rasterised, so that a PNG file and
// an SVG file of the same chart show the same thing. Works in a program without a Qt application (it
// starts an offscreen one the first time it is needed).

#include "core/Chart.h"

#include <string>

namespace kolpex {

// The chart as the bytes of a PNG file of width × height pixels; empty when it cannot be drawn.
std::string drawChartPng(const Chart& chart, int width = 1600, int height = 1000);

} // namespace kolpex
