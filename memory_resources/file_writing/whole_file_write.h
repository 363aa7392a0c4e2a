// Replacing the whole contents of a file so that no crash, kill or power cut leaves it half written:
// the bytes go to a temporary file beside the target, which is synced, renamed over the target, and
// the directory synced before and after the rename. A symbolic link is followed and its final target
// replaced (the link stays a link); an existing file that is not a regular file (a device, a pipe) is
// written directly, since renaming over it would replace the device with a plain file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The suffix of the temporary file when the caller names none.
constexpr std::string_view kTemporarySuffix = ".tmp";

// Returns an empty string on success, else the reason (English, with the path); on failure the
// target keeps its old contents (a device or pipe may have taken part of the bytes).
std::string WriteWholeFile(const std::filesystem::path& target, std::string_view bytes,
                           std::string_view temporarySuffix = kTemporarySuffix);

// The path that a write to path replaces: symbolic links followed to their final target (which may
// not exist yet); path itself when it is no link. Relative links are taken from the link's folder.
std::filesystem::path FinalLinkTarget(const std::filesystem::path& path);

// Removes a temporary file that an interrupted write of target left behind (target + suffix, beside
// the final target). Only a regular file is removed. True when one was removed.
bool RemoveLeftoverTemporary(const std::filesystem::path& target, std::string_view temporarySuffix = kTemporarySuffix);
