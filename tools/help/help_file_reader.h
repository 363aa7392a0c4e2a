// A reader of WinHelp 3.1 files as the help compiler writes them (uncompressed |TOPIC, no phrase
// table, no pictures): the directory, |SYSTEM, |FONT, every topic's title and styled text,
// |CONTEXT, |TTLBTREE and the keyword index. Every length and offset is checked; a bad file gives
// a HelpReadError, never a read outside the bytes.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/help/little_endian.h"

struct HelpReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ReadRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool jump = false;
  std::uint32_t jumpHash = 0;
};

struct ReadParagraph {
  std::vector<ReadRun> runs;
  unsigned fontOfFirstRun = 0;
  int leftIndent = 0;
  std::uint32_t firstBlock = 0;  // the topic blocks its record starts and ends in
  std::uint32_t lastBlock = 0;
};

struct ReadTopic {
  std::uint32_t offset = 0;  // TOPICOFFSET
  std::string title;
  std::vector<ReadParagraph> paragraphs;
};

struct ReadFont {
  unsigned attributes = 0;
  unsigned halfPoints = 0;
  std::string face;
};

struct HelpFileContents {
  std::map<std::string, std::uint32_t> directory;  // internal file name to its offset
  unsigned version = 0;                            // |SYSTEM's Minor
  unsigned flags = 0;
  std::string title;
  std::string copyright;
  std::uint32_t contents = 0;
  std::vector<ReadFont> fonts;
  std::vector<ReadTopic> topics;
  std::uint32_t topicBlocks = 0;
  std::map<std::uint32_t, std::uint32_t> contexts;             // hash to TOPICOFFSET
  std::map<std::uint32_t, std::string> titles;                 // TOPICOFFSET to title (|TTLBTREE)
  std::map<std::string, std::vector<std::uint32_t>> keywords;  // keyword to TOPICOFFSETs
};

HelpFileContents ReadHelpFile(const HelpBytes& bytes);

// The paragraph's text, its runs joined.
std::string ReadParagraphText(const ReadParagraph& paragraph);
