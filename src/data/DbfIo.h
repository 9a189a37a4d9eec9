#pragma once

#include <shapefil.h>

#include <string>

namespace kolpex {

// shapelib reads and writes dBASE files through these stdio hooks, which record every failed read,
// write, flush or close (shapelib reports some of them nowhere), so that a full disk or a broken
// file is never taken for success.
SAHooks* dbfHooks();

// Forgets any recorded failure; call before a group of shapelib calls.
void clearDbfFailure();
// Raises DataTableError naming `path` if a failure was recorded since clearDbfFailure().
void raiseDbfFailure(const std::string& path);

} // namespace kolpex
