// The compiler's output read back: both game help files, accented text, a paragraph longer than a
// topic block, a keyword index over several pages, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/help/context_hash.h"
#include "tools/help/help_file_format.h"
#include "tools/help/help_file_reader.h"
#include "tools/help/help_file_writer.h"
#include "tools/help/help_source.h"

namespace {

// A missing file reads as an empty string, which ParseHelpSource refuses for want of a title, so
// the test fails instead of passing on nothing.
std::string ReadSource(const char* name) {
  std::ifstream in(std::string(TOLKA_HELP_SOURCE_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs with the same look merged, so that the writer's and the reader's cuts compare.
struct Styled {
  std::string text;
  bool bold, italic;
  std::uint32_t jump;  // 0: none
  // The defaulted comparison is what lets EXPECT_EQ compare whole vectors of runs.
  bool operator==(const Styled&) const = default;
};

std::vector<Styled> Merge(std::vector<Styled> runs) {
  std::vector<Styled> out;
  for (const Styled& r : runs) {
    // Dropped before neighbours are compared, so an empty run cannot keep two equal ones apart:
    // bold "a", plain "", bold "b" become bold "ab".
    if (r.text.empty()) continue;
    if (!out.empty() && out.back().bold == r.bold && out.back().italic == r.italic && out.back().jump == r.jump)
      out.back().text += r.text;
    else
      out.push_back(r);
  }
  return out;
}

std::vector<Styled> Written(const std::vector<HelpRun>& runs) {
  std::vector<Styled> s;
  // The reader's side has hashes and no context names, so the names are hashed here to make both
  // sides comparable.
  for (const HelpRun& r : runs) s.push_back({r.text, r.bold, r.italic, r.jumpTo.empty() ? 0 : ContextHash(r.jumpTo)});
  return Merge(s);
}

std::vector<Styled> Read(const ReadParagraph& p) {
  std::vector<Styled> s;
  for (const ReadRun& r : p.runs) s.push_back({r.text, r.bold, r.italic, r.jump ? r.jumpHash : 0});
  return Merge(s);
}

// In the default C locale this changes A-Z alone, so accented bytes must match exactly. The cast
// is needed because tolower is undefined for negative chars.
std::string FoldCase(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Everything the document says is in the file, where a viewer looks for it.
void ExpectRoundTrip(const HelpDocument& doc, const HelpFileContents& file) {
  EXPECT_EQ(file.version, hlp::kVersionHc31);
  EXPECT_EQ(file.title, doc.title);
  EXPECT_EQ(file.copyright, doc.copyright);
  for (const char* name : {"|SYSTEM", "|TOPIC", "|FONT", "|CONTEXT", "|TTLBTREE", "|KWBTREE", "|KWDATA", "|KWMAP"})
    EXPECT_EQ(file.directory.count(name), 1u) << name;
  // A failed ASSERT returns from this helper only; the calling test carries on with its next line.
  // It guards the indexing by topic below.
  ASSERT_EQ(file.topics.size(), doc.topics.size());
  EXPECT_EQ(file.contents, file.topics[0].offset);
  // Together with the lookup of every topic's hash below, equal counts mean that the file has no
  // stray contexts.
  EXPECT_EQ(file.contexts.size(), doc.topics.size());
  for (std::size_t i = 0; i < doc.topics.size(); ++i) {
    const HelpTopic& t = doc.topics[i];
    const ReadTopic& r = file.topics[i];
    SCOPED_TRACE(t.context);
    EXPECT_EQ(r.title, t.title);
    // Asserted first because at() would throw on a missing hash and hide which topic was at fault.
    ASSERT_EQ(file.contexts.count(ContextHash(t.context)), 1u);
    EXPECT_EQ(file.contexts.at(ContextHash(t.context)), r.offset);
    ASSERT_EQ(file.titles.count(r.offset), 1u);
    EXPECT_EQ(file.titles.at(r.offset), t.title);
    // The title shows first, in the title font, then each paragraph.
    ASSERT_EQ(r.paragraphs.size(), t.paragraphs.size() + 1);
    EXPECT_EQ(ReadParagraphText(r.paragraphs[0]), t.title);
    EXPECT_EQ(r.paragraphs[0].fontOfFirstRun, unsigned(kFontTitle));
    for (std::size_t p = 0; p < t.paragraphs.size(); ++p)
      EXPECT_EQ(Read(r.paragraphs[p + 1]), Written(DisplayedRuns(t.paragraphs[p]))) << "paragraph " << p;
    // The index is case-blind: a keyword given twice in two cases is listed once.
    for (const std::string& k : t.keywords) {
      // The map is searched entry by entry because its key may be spelt in another case than k,
      // which a direct lookup would miss.
      const auto entry = std::find_if(file.keywords.begin(), file.keywords.end(),
                                      [&](const auto& e) { return FoldCase(e.first) == FoldCase(k); });
      ASSERT_NE(entry, file.keywords.end()) << k;
      const auto& offsets = entry->second;
      // Other topics may share the keyword, so this topic's offset need only be among those
      // listed.
      EXPECT_NE(std::find(offsets.begin(), offsets.end(), r.offset), offsets.end()) << k;
    }
  }
  // Every jump lands on a topic.
  for (const ReadTopic& r : file.topics) {
    for (const ReadParagraph& p : r.paragraphs) {
      for (const ReadRun& run : p.runs) {
        if (run.jump) {
          EXPECT_EQ(file.contexts.count(run.jumpHash), 1u) << run.text;
        }
      }
    }
  }
}

class GameHelp : public ::testing::TestWithParam<const char*> {};

// Runs once for each source named in the instantiation below; the compiled bytes go straight to
// the reader, without a file in between.
TEST_P(GameHelp, RoundTrips) {
  const HelpDocument doc = ParseHelpSource(ReadSource(GetParam()));
  const HelpFileContents file = ReadHelpFile(WriteHelpFile(doc));
  ExpectRoundTrip(doc, file);

  // The topics the game's help promises, the contents topic leading to each of them.
  for (const char* context :
       {"contents", "move", "standard", "relay", "captures", "hint", "levels", "options", "match", "scoresheet"})
    EXPECT_EQ(file.contexts.count(ContextHash(context)), 1u) << context;
  std::size_t jumps = 0;
  for (const ReadParagraph& p : file.topics[0].paragraphs)
    for (const ReadRun& run : p.runs) jumps += run.jump;
  // ParseHelpSource adds one jump for each topic after the first. A jump written in the contents
  // topic's own text would raise the count and fail this check.
  EXPECT_EQ(jumps, doc.topics.size() - 1);
  // The keyword the game opens its help with.
  ASSERT_EQ(file.keywords.count("Tolka"), 1u);
  // The list must hold the contents topic alone, so giving another topic this keyword breaks the
  // test.
  EXPECT_EQ(file.keywords.at("Tolka"), std::vector<std::uint32_t>{file.topics[0].offset});
  // The text is long enough to use several topic blocks, so offsets past the first block are used.
  EXPECT_GE(file.topicBlocks, 2u);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GameHelp, ::testing::Values("tolka.md", "tolka_gb.md"));

TEST(HelpFile, AccentedFrenchTextIsWindows1252) {
  const HelpDocument doc = ParseHelpSource(
      "# Aide {#contents}\n\n## Les règles {#regles}\n% keywords: été; œuvre\n\n"
      "Après l'été, *déjà* **très** « bien » – voilà.\n");
  const HelpFileContents file = ReadHelpFile(WriteHelpFile(doc));
  ExpectRoundTrip(doc, file);
  ASSERT_EQ(file.topics.size(), 2u);
  EXPECT_EQ(file.topics[1].title, "Les r\xE8gles");
  // Paragraph 0 is the title, so the body is paragraph 1. The dash shows that characters are
  // mapped, not cut to their low byte: U+2013 becomes 0x96, where cutting would give 0x13.
  EXPECT_EQ(ReadParagraphText(file.topics[1].paragraphs[1]),
            "Apr\xE8s l'\xE9t\xE9, d\xE9j\xE0 tr\xE8s \xAB bien \xBB \x96 voil\xE0.");
  EXPECT_EQ(file.keywords.count("\xE9t\xE9"), 1u);
  EXPECT_EQ(file.keywords.count("\x9C"
                                "uvre"),
            1u);
}

TEST(HelpFile, ALongParagraphRunsAcrossTopicBlocks) {
  HelpDocument doc;
  doc.title = "Long";
  std::string text;
  for (int i = 0; text.size() < 3 * hlp::kTopicBlockData; ++i)
    text += "Paragraph text number " + std::to_string(i) + ". ";
  // The braces follow the field order context, title, keywords, paragraphs. Building the document
  // by hand skips the parser, so no contents jumps are added.
  doc.topics.push_back(
      {"contents", "Start", {"Start"}, {{HelpParagraphKind::Body, 0, {{"Short.", false, false, {}}}}}});
  doc.topics.push_back({"long",
                        "Long",
                        {"Long"},
                        {{HelpParagraphKind::Body, 0, {{text, false, false, {}}, {" bold end", true, false, {}}}}}});
  doc.topics.push_back(
      {"after", "After", {"After"}, {{HelpParagraphKind::Body, 0, {{"Next topic.", false, false, {}}}}}});
  const HelpFileContents file = ReadHelpFile(WriteHelpFile(doc));
  ExpectRoundTrip(doc, file);
  const ReadParagraph& p = file.topics[1].paragraphs[1];
  // The text alone is at least three blocks' worth, and " bold end" follows it, so three blocks
  // cannot hold the paragraph: starting in block n, it must reach n + 3.
  EXPECT_GE(p.lastBlock, p.firstBlock + 3);
  // The topic after it starts in a later block, at its own place.
  EXPECT_GE(file.topics[2].offset >> 15, 3u);
  EXPECT_EQ(file.contexts.at(ContextHash("after")), file.topics[2].offset);
}

TEST(HelpFile, AKeywordIndexOverSeveralPages) {
  HelpDocument doc;
  doc.title = "Index";
  doc.topics.push_back({"contents", "Start", {}, {}});
  // The names take about 7,500 bytes with their NULs, while a page cannot hold even the 3,000-byte
  // keyword refused in the next test, so at least three pages are needed. They also arrive out of
  // byte order: "number 10" sorts before "number 2".
  for (int i = 0; i < 400; ++i) doc.topics[0].keywords.push_back("keyword number " + std::to_string(i));
  const HelpFileContents file = ReadHelpFile(WriteHelpFile(doc));
  EXPECT_EQ(file.keywords.size(), 400u);
  ExpectRoundTrip(doc, file);
}

TEST(HelpFile, DocumentsTheFormatCannotHoldAreRefused) {
  // The documents below are built by hand because ParseHelpSource would itself refuse several of
  // them, and the writer's own checks would go untested.
  const HelpTopic plain{"contents", "Start", {}, {}};
  HelpDocument noTopics;
  HelpDocument badName{"T", "", {{"two words", "Start", {}, {}}}};
  HelpDocument repeated{"T", "", {plain, plain}};
  HelpDocument deadLink{
      "T", "", {{"contents", "Start", {}, {{HelpParagraphKind::Body, 0, {{"x", false, false, "nowhere"}}}}}}};
  // A keyword or a title longer than an index page can hold.
  HelpDocument longKeyword{"T", "", {{"contents", "Start", {std::string(3000, 'k')}, {}}}};
  // No keywords here, so the long title itself has to be what is refused.
  HelpDocument longTitle{"T", "", {{"contents", std::string(3000, 't'), {}, {}}}};
  for (const HelpDocument* d : {&noTopics, &badName, &repeated, &deadLink, &longKeyword, &longTitle})
    EXPECT_THROW(WriteHelpFile(*d), HelpWriteError);
}

TEST(HelpSource, ErrorsNameTheirLine) {
  struct Case {
    const char* source;
    int line;
  };
  const Case cases[] = {
      {"text first\n", 1},
      {"# T\n\n## Topic without a name\n", 3},
      {"# T\n\n## A {#a}\n\n## B {#a}\n", 5},
      {"# T\n\nA \xE2\x88\x92 sign.\n", 3},  // U+2212 has no Windows-1252 character
      {"# T\n\nbad \xC3\n", 3},
      {"# T\n\n**open\n", 3},
      {"# T\n% colour: red\n", 2},
  };
  for (const Case& c : cases) {
    try {
      ParseHelpSource(c.source);
      // Reached only when the parse returns without throwing.
      ADD_FAILURE() << c.source;
    } catch (const HelpSourceError& e) {
      EXPECT_EQ(e.line, c.line) << c.source;
    }
  }
  EXPECT_THROW(ParseHelpSource("# T\n\nSee [there](#nowhere).\n"), HelpSourceError);
}

// Damage to a good file: each gives a HelpReadError, none a bad read.
TEST(HelpReader, DamagedFilesAreRefused) {
  const HelpBytes good = WriteHelpFile(ParseHelpSource(ReadSource("tolka_gb.md")));
  const HelpFileContents contents = ReadHelpFile(good);
  // Bytes 4 to 7 of the file hold the directory's offset, lowest byte first. Setting byte 7 to
  // 0x7F, as one case does, therefore moves it to 0x7F000000 or beyond, far past the end.
  const std::uint32_t directoryAt =
      contents.directory.empty() ? 0 : std::uint32_t(good[4] | good[5] << 8 | good[6] << 16 | good[7] << 24);
  const std::uint32_t topicAt = contents.directory.at("|TOPIC");
  struct Damage {
    const char* what;
    std::size_t at;
    std::uint8_t value;
  };
  const Damage damages[] = {
      {"magic", 0, 0x00},
      {"directory offset", 7, 0x7F},
      {"directory size", directoryAt + 4, 0xFF},
      {"B+ tree magic", directoryAt + 9, 0x00},
      {"root page", directoryAt + 9 + 26, 0x40},
      {"first link", topicAt + 9 + 4, 0xF0},
      {"link size", topicAt + 9 + 12, 0xFF},
      {"link size high", topicAt + 9 + 12 + 3, 0x7F},
  };
  for (const Damage& d : damages) {
    // A fresh copy for each case, so that one damaged byte is tested at a time.
    HelpBytes bad = good;
    bad[d.at] = d.value;
    EXPECT_THROW(ReadHelpFile(bad), HelpReadError) << d.what;
  }
  // The cuts run from an empty file to one that lacks just its last byte; even that must be
  // noticed.
  for (std::size_t size : {std::size_t(0), std::size_t(15), std::size_t(16), good.size() / 2, good.size() - 1})
    EXPECT_THROW(ReadHelpFile(HelpBytes(good.begin(), good.begin() + std::ptrdiff_t(size))), HelpReadError) << size;
}

}  // namespace
