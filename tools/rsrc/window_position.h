// The positioning word some window templates end with: a number, or one of the names
// center_main_screen (0x280A), alert_main_screen (0x300A), stagger_main_screen (0x380A),
// center_parent_window (0xA80A), alert_parent_window (0xB00A), stagger_parent_window (0xB80A).
// 0 (no_position) also centres, since the layer places every template that carries the word.
#pragma once

#include <cstdint>

#include "tools/rsrc/writer_context.h"

std::uint16_t ReadPositionWord(const YAML::Node& n, const WriterContext& ctx);
