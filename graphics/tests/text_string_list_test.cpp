// GetIndString: the index-th string of a list, and the empty string outside it.
#include "graphics/tests/font_test_support.h"

#include <cstring>

using namespace font_test;

namespace {

BuiltResource List(SInt16 id, std::vector<UInt8> data) {
  return BuiltResource{FourCC("STR#"), id, std::nullopt, 0, std::move(data)};
}

TEST(GetIndString, IndexesWithinTheListAndNothingOutside) {
  FontFile file({List(100, {0, 2, 3, 'a', 'b', 'c', 2, 'd', 'e'}), List(101, {0, 3, 1, 'x'}),  // says 3, holds 1
                 List(102, {0, 1, 200, 'y'}),                                                  // a length past the end
                 List(103, {0})},                                                              // not even a count
                "strings.rsr");
  char buf[256];
  struct Case {
    SInt16 list, index;
    std::string want;
  } cases[] = {
      {100, 1, "abc"}, {100, 2, "de"}, {100, 0, ""}, {100, -1, ""}, {100, 3, ""}, {99, 1, ""},
      {101, 1, "x"},   {101, 2, ""},   {101, 3, ""}, {102, 1, ""},  {103, 1, ""},
  };
  for (const Case& k : cases) {
    std::memset(buf, 'Z', sizeof buf);
    GetIndString(buf, k.list, k.index);
    EXPECT_EQ(std::string(buf), k.want) << k.list << "/" << k.index;
  }
  GetIndString(buf, 100, 1);
  EXPECT_EQ(buf[3], 0);
}

}  // namespace
