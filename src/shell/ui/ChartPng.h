#pragma once
// Pictures of chart descriptions without a window: the SVG drawing rasterised, so that a PNG file and
// an SVG file of the same chart show the same thing. Works in a program without a Qt application (it
// starts an offscreen one the first time it is needed).

#include "core/Chart.h"

#include <string>

namespace kolpex {

// Writes the chart as a PNG of width × height pixels; false when the file cannot be written.
bool writeChartPng(const Chart& chart, const std::string& path, int width = 1600, int height = 1000);

} // namespace kolpex
