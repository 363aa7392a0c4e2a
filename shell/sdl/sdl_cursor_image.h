// The layer's cursor planes (Windows AND/XOR) in SDL's data/mask form.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host.h"

// SDL: mask 1 data 1 black, mask 1 data 0 white, mask 0 data 0 transparent, mask 0 data 1
// inverted. Windows: AND 0 XOR 0 black, AND 0 XOR 1 white, AND 1 XOR 0 transparent, AND 1 XOR 1
// inverted. So mask = NOT AND and data = NOT (AND XOR XOR).
void SdlCursorPlanes(const HostCursorImage& image, std::vector<std::uint8_t>* data, std::vector<std::uint8_t>* mask);
