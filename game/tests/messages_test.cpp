// The message formatter that takes the game's string list as printf formats.
#include <gtest/gtest.h>

#include <cstring>

#include "game/messages.h"

namespace {

TEST(FormatGameText, NumbersGoIntoTheirPlacesInOrder) {
  struct Case {
    const char* format;
    int count;
    long a, b;
    const char* expected;
  } cases[] = {
      {"The computer sows %d stones from its pit %d.", 2, 7, 3, "The computer sows 7 stones from its pit 3."},
      {"Pit %d", 1, -5, 0, "Pit -5"},
      {"100%% sure", 0, 0, 0, "100% sure"},
      // A conversion the message does not have a number for, or any other, stays as written.
      {"%d and %d", 1, 4, 0, "4 and %d"},
      {"%s%n%x", 2, 1, 2, "%s%n%x"},
      {"ends with %", 1, 1, 0, "ends with %"},
      {"", 2, 1, 2, ""},
  };
  for (const Case& c : cases) {
    char out[64];
    FormatGameText(out, sizeof out, c.format, c.count, c.a, c.b);
    EXPECT_STREQ(out, c.expected) << c.format;
  }
}

TEST(FormatGameText, StopsAtTheBufferAndAlwaysTerminates) {
  char out[8];
  std::memset(out, 'x', sizeof out);
  FormatGameText(out, sizeof out, "stones: %d", 1, 123456);
  EXPECT_STREQ(out, "stones:");
  FormatGameText(out, sizeof out, nullptr);
  EXPECT_STREQ(out, "");
  char one[1] = {'x'};
  FormatGameText(one, 1, "abc");
  EXPECT_EQ(one[0], '\0');
}

}  // namespace

#include "memory_resources/system_error.h"

namespace {

// Without TOLKA.RSR there is no message alert to show: the text reaches the system-error box, in
// the Windows character set, instead of being lost.
TEST(AlertMessage, WithoutTheAlertTemplateTheSystemErrorBoxShowsTheText) {
  ClearRecordedSystemErrors();
  AlertMessage("Pas assez de place m\x8Emoire (%d)", 3);
  ASSERT_FALSE(RecordedSystemErrors().empty());
  EXPECT_EQ(RecordedSystemErrors().back(), "Pas assez de place m\xE9moire (3)");
}

}  // namespace
