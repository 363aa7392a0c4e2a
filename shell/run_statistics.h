// Run statistics kept in the [Tolka] section of ZUROR.INI: starts, abnormal ends, time of use,
// and the window's area at the last exit.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/geometry.h"

// The section is named by the program's window title.
constexpr const char* kStatisticsSection = "Tolka";

// At window creation: counts the start (and the crash of the previous run), marks this run as
// incomplete, and returns the saved window area clamped to the desktop (true) or false.
bool orva_debut_statistiques(Rect* area);
// At exit: writes the area, the accumulated time and the clean-exit mark.
void orva_fin_statistiques(const Rect* area);

// The Duree text for a total of seconds: "3725 (1h 2mn 5sec d'utilisation)".
std::string FormatDuree(std::int32_t totalSeconds);
// Clamps a content rectangle into the desktop: left and top raised, right and bottom lowered.
Rect ClampToDesktop(const Rect& area, const Rect& desktop);
