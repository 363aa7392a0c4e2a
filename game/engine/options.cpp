#include "game/engine/options.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

uint8_t showCounts = 1;
uint8_t showLanding = 1;
uint8_t soundOn = 1;
uint8_t handOn = 1;
uint8_t messagesOn = 1;
int16_t levelIndex = 0;
int16_t rules = 0;

std::string optionsPath = "Tolka.cfg";

namespace {

constexpr std::string_view kHeader = "TOLKA_1_0";

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The file is read word by word as a scanf("%s")/(" %hd") reader would, but never into a fixed buffer:
// a word is only compared, so its length does not matter.
template <typename Source>
class OptionsReader {
public:
    explicit OptionsReader(Source& source) : source_(source) {}

    // Skips white space and reads one word; false at the end of the input.
    bool ReadWordEquals(std::string_view expected, bool& equal)
    {
        int c = SkipSpace();
        if (c == EOF) {
            return false;
        }
        size_t length = 0;
        equal = true;
        while (c != EOF && !IsSpace(c)) {
            if (length >= expected.size() || static_cast<unsigned char>(expected[length]) != c) {
                equal = false;
            }
            ++length;
            c = source_.Get();
        }
        if (length != expected.size()) {
            equal = false;
        }
        return true;
    }

    bool SkipWord()
    {
        bool ignored = false;
        return ReadWordEquals({}, ignored);
    }

    // Skips white space and reads an optionally signed decimal number into 16 bits; digits beyond what 16
    // bits hold wrap as a 16-bit store would. False when no digit follows (the reading stops there).
    bool ReadShort(int16_t& value)
    {
        int c = SkipSpace();
        bool negative = false;
        if (c == '+' || c == '-') {
            negative = c == '-';
            c = source_.Get();
        }
        if (c < '0' || c > '9') {
            return false;
        }
        uint16_t magnitude = 0;
        while (c >= '0' && c <= '9') {
            magnitude = static_cast<uint16_t>(magnitude * 10u + static_cast<unsigned>(c - '0'));
            c = source_.Get();
        }
        // The character that ended the number belongs to what follows ("1-2" is 1 then -2).
        pushedBack_ = c;
        value = static_cast<int16_t>(negative ? static_cast<uint16_t>(0u - magnitude) : magnitude);
        return true;
    }

private:
    int SkipSpace()
    {
        int c = pushedBack_;
        pushedBack_ = EOF;
        if (c == EOF) {
            c = source_.Get();
        }
        while (c != EOF && IsSpace(c)) {
            c = source_.Get();
        }
        return c;
    }

    Source& source_;
    int pushedBack_ = EOF;
};

struct FileSource {
    std::FILE* file;
    int Get() { return std::getc(file); }
};

struct TextSource {
    std::string_view text;
    size_t at = 0;
    int Get() { return at < text.size() ? static_cast<unsigned char>(text[at++]) : EOF; }
};

template <typename Source>
void ReadSettings(Source& source)
{
    OptionsReader<Source> reader(source);
    bool headerMatches = false;
    if (!reader.ReadWordEquals(kHeader, headerMatches) || !headerMatches) {
        return;
    }
    // Two reserved words; a file that ends here simply leaves the settings alone.
    if (!reader.SkipWord() || !reader.SkipWord()) {
        return;
    }
    uint8_t* const flags[] = {&showCounts, &showLanding, &soundOn, &handOn, &messagesOn};
    for (uint8_t* flag : flags) {
        int16_t value = 0;
        if (!reader.ReadShort(value)) {
            return;
        }
        *flag = static_cast<uint8_t>(value & 0xFF);
    }
    int16_t value = 0;
    if (!reader.ReadShort(value)) {
        return;
    }
    levelIndex = value;
    if (!reader.ReadShort(value)) {
        return;
    }
    rules = value;
}

}  // namespace

void ResetOptionsToDefaults()
{
    showCounts = showLanding = soundOn = handOn = messagesOn = 1;
    levelIndex = 0;
    rules = 0;
}

void ReadOptionsFromText(std::string_view text)
{
    TextSource source{text};
    ReadSettings(source);
}

void ReadOptions()
{
    std::FILE* file = std::fopen(optionsPath.c_str(), "rb");
    if (!file) {
        return;
    }
    FileSource source{file};
    ReadSettings(source);
    std::fclose(file);
}

std::string OptionsText()
{
    char line[96];
    std::snprintf(line, sizeof line, " %d %d %d %d %d %d %d\n", showCounts ? 1 : 0, showLanding ? 1 : 0,
                  soundOn ? 1 : 0, handOn ? 1 : 0, messagesOn ? 1 : 0, levelIndex, rules);
    return std::string(kHeader) + "\n_\n_\n" + line;
}

bool WriteOptions()
{
    const std::string text = OptionsText();
    const std::string temporary = optionsPath + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (!written || !closed) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    // Replaces an existing file on every platform we build for (MoveFileEx with replace on Windows).
    std::filesystem::rename(temporary, optionsPath, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}
