// Faulty sources: each gives one clear error with the source line that caused it.
#include <gtest/gtest.h>

#include "tools/rsrc/source_error.h"
#include "tools/rsrc/tests/compiled_resources.h"

namespace {

// One faulty source with the place and text of its error. Lines count from 1, and the message is
// only a fragment, so the wording around it can change freely.
struct BadSource {
  const char* source;
  int line;
  const char* message;  // part of the expected message
};

const BadSource kBadSources[] = {
    {"resources: [\n  {type: STR#\n", 3, "cannot parse the source"},
    {"", 1, "the source is empty"},
    {"- {type: STR#, id: 1}\n", 1, "the source file must be a mapping"},
    {"other: 1\n", 1, "needs field 'resources'"},
    {"resources: []\nextra: 1\n", 2, "unknown field 'extra' in the source file"},
    {"resources: {type: STR#}\n", 1, "must be a list of resources"},
    {"resources:\n  - {type: ABCD, id: 1}\n", 2,
     "no template writer for type 'ABCD'; give its data with 'hex' or 'file'"},
    {"resources:\n  - {type: snd, id: 1, wav: a.wav}\n", 2, "exactly four characters"},
    {"resources:\n  - type: STR#\n    id: 1\n    strngs: [a]\n", 2, "needs field 'strings'"},
    {"resources:\n  - type: STR#\n    id: 1\n    strings: [a]\n    colour: red\n", 5,
     "unknown field 'colour' in resource"},
    {"resources:\n  - {type: STR#, id: 40000, strings: []}\n", 2,
     "field 'id' is out of range (40000 not in -32768..32767)"},
    {"resources:\n  - {type: STR#, id: cent, strings: []}\n", 2, "field 'id' must be an integer"},
    {"resources:\n  - {type: STR#, id: 1, strings: []}\n  - {type: MBAR, id: 1, menus: []}\n"
     "  - {type: STR#, id: 1, strings: []}\n",
     4, "duplicate resource 'STR#' 1 (first at line 2)"},
    {"resources:\n  - type: STR#\n    id: 1\n    id: 2\n    strings: []\n", 4,
     "duplicate field 'id' in resource (first at line 3)"},
    {"resources:\n  - {type: 'snd ', id: 1, wav: missing.wav}\n", 2, "input file not found"},
    {"resources:\n  - {type: PICT, id: 1, file: missing.bin}\n", 2, "input file not found"},
    {"resources:\n  - {type: STR#, id: 1, strings: [ok, \"\xC4\x89\"]}\n", 2,
     "holds '\xC4\x89' (U+0109), which the Macintosh character set cannot encode"},
    {"resources:\n  - {type: PICT, id: 1, name: \"\xE2\x82\xB9\"}\n", 2, "field 'name' holds"},
    {"resources:\n  - {type: DITL, id: 1, items: [{kind: slider, rect: [0, 0, 1, 1]}]}\n", 2, "unknown item kind"},
    {"resources:\n  - type: DITL\n    id: 1\n    items:\n      - kind: button\n        text: OK\n", 5,
     "dialog item needs field 'rect'"},
    {"resources:\n  - type: DITL\n    id: 1\n    items:\n      - {kind: icon, rect: [0, 0, 1, 1], text: x}\n", 5,
     "needs field 'resource'"},
    {"resources:\n  - type: DITL\n    id: 1\n    items:\n      - {kind: user, rect: [0, 0, 1], text: x}\n", 5,
     "field 'rect' must be [top, left, bottom, right]"},
    {"resources:\n  - type: DITL\n    id: 1\n    items:\n      - {kind: user, rect: [0, 0, 1, 1],\n         text: x}\n",
     6, "unknown field 'text' in dialog item"},
    {"resources:\n  - type: MENU\n    id: 1\n    title: M\n    items:\n      - a\n      - \"\"\n", 7,
     "a menu item text cannot be empty"},
    {"resources:\n  - type: MENU\n    id: 1\n    title: M\n    items:\n      - {text: a, shortcut: A}\n", 6,
     "unknown field 'shortcut' in menu item"},
    {"resources:\n  - type: MENU\n    id: 1\n    title: M\n    items: [a]\n    enabled: yes\n", 6,
     "field 'enabled' must be true or false"},
    {"resources:\n  - {type: MENU, id: 1, title: M, items: [{text: a, key: AB}]}\n", 2,
     "field 'key' must be an integer"},
    {"resources:\n  - type: CURS\n    id: 1\n    image: |\n      ................\n      ...\n", 6,
     "line 2 of the cursor picture has 3 characters instead of 16"},
    {"resources:\n  - {type: CURS, id: 1}\n", 2, "a cursor needs either 'image' or 'png'"},
    {"resources:\n  - type: CURS\n    id: 1\n    image: |\n      ................\n      ......?.........\n", 6,
     "line 2 of the cursor picture holds '?' (use . # o x)"},
    {"resources:\n  - type: CURS\n    id: 1\n    image: |\n      ................\n", 4,
     "the cursor picture has 1 lines instead of 16"},
    {"resources:\n  - {type: PICT, id: 1, hex: \"0g\"}\n", 2, "holds 'g', which is not a hexadecimal digit"},
    {"resources:\n  - {type: PICT, id: 1, hex: \"012\"}\n", 2, "odd number of digits"},
    {"resources:\n  - {type: PICT, id: 1, hex: \"01\", file: x.bin}\n", 2, "give either 'hex' or 'file', not both"},
    {"resources:\n  - {type: PICT, id: 1, hex: \"\", attributes: [purgable]}\n", 2, "unknown attribute 'purgable'"},
    {"resources:\n  - {type: PICT, id: 1, hex: \"\", attributes: 256}\n", 2, "field 'attributes' is out of range"},
    {"resources:\n  - {type: ALRT, id: 1, bounds: [0, 0, 1, 1], default_item: 2, stages: 0}\n", 2,
     "give 'default_item' or 'stages', not both"},
    {"resources:\n  - {type: DLOG, id: 1, bounds: [0, 0, 1, 1], position: middle}\n", 2,
     "field 'position' must be a number or one of"},
    {"resources:\n  - {type: 'snd ', id: 1, wav: test.yaml}\n", 2, "unusable WAV file: not a RIFF WAVE file"},
};

TEST(SourceErrors, EachFaultIsReportedWithItsLine) {
  TempFolder folder;
  folder.Write("test.yaml", std::string("not a wav"));  // for the case that names a non-WAV file
  for (const BadSource& bad : kBadSources) {
    try {
      // The path names the source in errors and gives the folder for relative inputs. The text
      // compiled is the argument, not the content of test.yaml on disk.
      CompileResourceText(bad.source, folder / "test.yaml");
      // ADD_FAILURE records the fault and goes on, so one accepted source does not hide the cases
      // after it.
      ADD_FAILURE() << "accepted:\n" << bad.source;
    } catch (const SourceError& e) {
      EXPECT_EQ(e.line, bad.line) << e.Format() << "\n" << bad.source;
      EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.Format() << "\n" << bad.source;
      // The error carries the path as it was passed in, with its folder.
      EXPECT_EQ(e.file, (folder / "test.yaml").string());
    }
  }
}

TEST(SourceErrors, DeepNestingIsAParseError) {
  TempFolder folder;
  try {
    CompileResourceText(std::string(100000, '['), folder / "test.yaml");
    ADD_FAILURE() << "accepted";
  } catch (const SourceError& e) {
    EXPECT_EQ(e.line, 1);
    EXPECT_NE(std::string(e.what()).find("nested too deeply"), std::string::npos) << e.what();
  }
}

// The enable flags are 32 bits, with bit 0 for the menu and bits 1 to 31 for items, so item 32 has
// no bit of its own.
TEST(SourceErrors, MenuItemsBeyondThirtyOneCannotBeDisabled) {
  TempFolder folder;
  std::string source = "resources:\n  - type: MENU\n    id: 1\n    title: M\n    items:\n";
  for (int i = 1; i <= 31; ++i) source += "      - item\n";
  // Item 32 may still be marked as enabled. This call stands outside the try block, so an error
  // here fails the test instead of being taken for the expected one.
  CompileResourceText(source + "      - {text: last, enabled: true}\n", folder / "test.yaml");
  try {
    CompileResourceText(source + "      - {text: last, enabled: false}\n", folder / "test.yaml");
    ADD_FAILURE() << "item 32 disabled";
  } catch (const SourceError& e) {
    EXPECT_EQ(e.line, 37);
    EXPECT_NE(std::string(e.what()).find("only items 1 to 31"), std::string::npos) << e.what();
  }
}

// A single length byte allows at most 255 bytes in a string, so the test compiles strings of
// exactly 255 bytes and then one of 256.
TEST(SourceErrors, StringsLongerThanALengthByteAreRefused) {
  TempFolder folder;
  const std::string ok(255, 'a');
  CompileResourceText("resources:\n  - {type: STR#, id: 1, strings: [" + ok + "]}\n", folder / "test.yaml");
  try {
    // 255 characters, but é takes one byte in Mac Roman and two in UTF-8: the limit counts Mac Roman.
    std::string text;
    // The result is 510 bytes of UTF-8 but 255 of Mac Roman, so it must be accepted.
    for (int i = 0; i < 255; ++i) text += "\xC3\xA9";
    CompileResourceText("resources:\n  - {type: STR#, id: 1, strings: [" + text + "]}\n", folder / "test.yaml");
    CompileResourceText("resources:\n  - {type: STR#, id: 1, strings: [" + ok + "a]}\n", folder / "test.yaml");
    ADD_FAILURE() << "256 bytes accepted";
  } catch (const SourceError& e) {
    EXPECT_EQ(e.line, 2);
    // The count of 256 ties the error to the last call: a limit counted in UTF-8 would stop at the
    // accented string and report 510.
    EXPECT_NE(std::string(e.what()).find("too long (256 bytes, at most 255)"), std::string::npos) << e.what();
  }
}

}  // namespace
