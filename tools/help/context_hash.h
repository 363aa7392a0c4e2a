// WinHelp's hash of a context name, the key of the |CONTEXT index and of every jump.
#pragma once

#include <cstdint>
#include <string_view>

std::uint32_t ContextHash(std::string_view contextName);
// Whether a name uses only the characters WinHelp 3.1 allows in context names.
bool IsValidContextName(std::string_view contextName);
