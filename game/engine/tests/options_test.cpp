/*
 * Checks how the settings are written to a small text file and read back, down to exact bytes and
 * damaged input. The settings and optionsPath are globals, so the fixture points the path into a
 * directory of the test's own and restores defaults before and after. A test sets globals, calls
 * the writer or a reader, then compares the file text or a Settings snapshot. Readers leave alone
 * what they do not find, so defaults must be in place before a read is judged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/engine/options.h"

namespace {

class EngineOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is in the path, so tests of this fixture run in parallel processes do
        // not delete each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("tolka_options_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        optionsPath = (dir_ / "Tolka.cfg").string();
        ResetOptionsToDefaults();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir_);
        // The path outlives the fixture; later tests would otherwise inherit one into the deleted
        // directory.
        optionsPath = "Tolka.cfg";
        ResetOptionsToDefaults();
    }
    void WriteFile(const std::string& text)
    {
        // Binary mode keeps line ends and NUL bytes as given. The temporary stream closes at the
        // end of the statement, so the text is in the file before a reader opens it.
        std::ofstream(optionsPath, std::ios::binary) << text;
    }
    std::string ReadFile()
    {
        std::ifstream in(optionsPath, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir_;
};

struct Settings {
    // Same order as the seven numbers in the file.
    int counts, landing, sound, hand, messages, level, rulesValue;
    bool operator==(const Settings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Settings& s)
{
    return out << s.counts << ' ' << s.landing << ' ' << s.sound << ' ' << s.hand << ' ' << s.messages << ' '
               << s.level << ' ' << s.rulesValue;
}

Settings Current() { return {showCounts, showLanding, soundOn, handOn, messagesOn, levelIndex, rules}; }

}  // namespace

TEST_F(EngineOptions, DefaultsWriteTheDocumentedFile)
{
    ASSERT_TRUE(WriteOptions());
    EXPECT_EQ(ReadFile(), "TOLKA_1_0\n_\n_\n 1 1 1 1 1 0 0\n");
    EXPECT_FALSE(std::filesystem::exists(optionsPath + ".new"));
}

TEST_F(EngineOptions, RoundTripAndFlagsWrittenAsZeroOrOne)
{
    levelIndex = 2;
    messagesOn = 0;
    // Written as 1 and so read back as 1, although a 2 already in a file is read as 2.
    soundOn = 2;
    rules = 1;
    ASSERT_TRUE(WriteOptions());
    EXPECT_EQ(ReadFile(), "TOLKA_1_0\n_\n_\n 1 1 1 1 0 2 1\n");
    ResetOptionsToDefaults();
    ReadOptions();
    EXPECT_EQ(Current(), (Settings{1, 1, 1, 1, 0, 2, 1}));
}

TEST_F(EngineOptions, ReadingCases)
{
    using namespace std::string_literals;
    // Fields not reached keep their defaults, 1 1 1 1 1 0 0. Wrapping keeps the low bits: 257 is
    // 256 + 1 and gives 1, 65539 is 65536 + 3 and gives 3, and the long row of nines is one below
    // a multiple of 65536, hence -1. The s suffix keeps the text after the NUL, which a plain
    // literal would lose.
    struct Case {
        const char* name;
        std::string text;
        Settings expected;
    } cases[] = {
        {"a flag of 2 reads back as 2", "TOLKA_1_0\n_\n_\n 2 0 1 0 1 3 1\n", {2, 0, 1, 0, 1, 3, 1}},
        {"one character off in the header: ignored", "TOLKA_1_1\n_\n_\n 0 0 0 0 0 3 1\n", {1, 1, 1, 1, 1, 0, 0}},
        {"header longer than expected: ignored", "TOLKA_1_00\n_\n_\n 0 0 0 0 0 3 1\n", {1, 1, 1, 1, 1, 0, 0}},
        {"header as a prefix: ignored", "TOLKA_1_\n_\n_\n 0 0 0 0 0 3 1\n", {1, 1, 1, 1, 1, 0, 0}},
        {"empty file", "", {1, 1, 1, 1, 1, 0, 0}},
        {"short file keeps the rest", "TOLKA_1_0\n_\n_\n 0 0\n", {0, 0, 1, 1, 1, 0, 0}},
        {"level without rules", "TOLKA_1_0 a b 0 0 0 0 0 2", {0, 0, 0, 0, 0, 2, 0}},
        {"reserved words may be anything", "TOLKA_1_0\nxyz\n12\n 1 0 1 0 1 1 0\n", {1, 0, 1, 0, 1, 1, 0}},
        {"reading stops at a non-number", "TOLKA_1_0 _ _ 0 x 0 0 0 3 1", {0, 1, 1, 1, 1, 0, 0}},
        {"signs, and a sign right after a number", "TOLKA_1_0 _ _ +0 0 0 0 0 -1-2", {0, 0, 0, 0, 0, -1, -2}},
        {"a flag keeps the low byte", "TOLKA_1_0 _ _ 257 256 0 0 0 0 0", {1, 0, 0, 0, 0, 0, 0}},
        {"big numbers wrap to 16 bits", "TOLKA_1_0 _ _ 0 0 0 0 0 65539 99999999999999999999", {0, 0, 0, 0, 0, 3, -1}},
        {"white space of every kind", "  \t\r\nTOLKA_1_0\t_\v_\f0\t0\t0\t0\t0\t1\t1", {0, 0, 0, 0, 0, 1, 1}},
        {"a NUL byte is part of a word", "TOLKA_1_0\0 _ _ 0 0 0 0 0 1 1"s, {1, 1, 1, 1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetOptionsToDefaults();
        ReadOptionsFromText(c.text);
        EXPECT_EQ(Current(), c.expected);
        // The file reader reads the same way.
        WriteFile(c.text);
        ResetOptionsToDefaults();
        ReadOptions();
        EXPECT_EQ(Current(), c.expected);
    }
}

TEST_F(EngineOptions, MissingFileKeepsTheSettings)
{
    // Not the default 0, so a reader that reset the settings would be caught.
    levelIndex = 3;
    ReadOptions();
    EXPECT_EQ(Current(), (Settings{1, 1, 1, 1, 1, 3, 0}));
}

// A failed write never damages the file already there and leaves no temporary file behind.
TEST_F(EngineOptions, FailedWriteKeepsTheOldFile)
{
    // These values differ from the current settings, so a write that got through would show.
    WriteFile("TOLKA_1_0\n_\n_\n 0 0 0 0 0 1 1\n");
    // The temporary file cannot be made: a directory of that name is in the way.
    std::filesystem::create_directory(optionsPath + ".new");
    EXPECT_FALSE(WriteOptions());
    EXPECT_EQ(ReadFile(), "TOLKA_1_0\n_\n_\n 0 0 0 0 0 1 1\n");
    std::filesystem::remove(optionsPath + ".new");

    // The target cannot be replaced: it is a directory.
    const std::string saved = optionsPath;
    optionsPath = (dir_ / "sub").string();
    std::filesystem::create_directories(dir_ / "sub" / "x");
    EXPECT_FALSE(WriteOptions());
    EXPECT_FALSE(std::filesystem::exists(optionsPath + ".new"));
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "sub" / "x"));

    // A directory that does not exist.
    optionsPath = (dir_ / "missing" / "Tolka.cfg").string();
    EXPECT_FALSE(WriteOptions());
    optionsPath = saved;
}

TEST_F(EngineOptions, WriteReplacesAnExistingFile)
{
    WriteFile("something much longer than the options file, which must not survive at its end\n");
    levelIndex = 1;
    ASSERT_TRUE(WriteOptions());
    EXPECT_EQ(ReadFile(), "TOLKA_1_0\n_\n_\n 1 1 1 1 1 1 0\n");
}
