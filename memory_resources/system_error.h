// The system-error box: every system or fatal condition of the layer reports through it. The shell
// installs the real message box; until then (and in tests) the messages are recorded.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Texts are NUL-terminated in Windows code page 1252 (the box is a Windows message box): "\xE9" for é.
void orva_erreur_systeme(const char* text);

using SystemErrorHandler = void (*)(const char* text);
// Installs a handler; null restores the recorder. Returns the previous handler.
SystemErrorHandler SetSystemErrorHandler(SystemErrorHandler handler);

// The recorder keeps the last kSystemErrorsKept messages, oldest first.
constexpr std::size_t kSystemErrorsKept = 32;
const std::vector<std::string>& RecordedSystemErrors();
void ClearRecordedSystemErrors();
