/*
 * Turns UTF-8 help source into a HelpDocument in one pass over the lines, then adds the contents
 * jumps and checks the links. A line is first converted to Windows-1252 and trimmed, so later
 * steps work on single-byte text. Its opening characters then decide its kind: titles start a
 * topic, headings and list items go straight into the last topic, and plain lines gather until a
 * blank or special line flushes them. A problem ends the parse with a HelpSourceError, so no
 * partial document comes back.
 */
#include "tools/help/help_source.h"

#include <cstdio>
#include <vector>

#include "shell/text_encoding.h"
#include "tools/help/context_hash.h"

namespace {

// UTF-8 to code page 1252, refusing what 1252 cannot show.
std::string ToCp1252(std::string_view text, int line) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::uint32_t code = 0;
    std::size_t length = 0;
    // The lead byte gives the length and the top bits; each continuation byte adds six more. For
    // C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 is 0xE9, é.
    if (c < 0x80) {
      code = c, length = 1;
    } else if ((c & 0xE0) == 0xC0) {
      code = c & 0x1Fu, length = 2;
    } else if ((c & 0xF0) == 0xE0) {
      code = c & 0x0Fu, length = 3;
    } else if ((c & 0xF8) == 0xF0) {
      code = c & 0x07u, length = 4;
    } else {
      throw HelpSourceError(line, "malformed UTF-8");
    }
    if (i + length > text.size()) throw HelpSourceError(line, "malformed UTF-8");
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned char more = static_cast<unsigned char>(text[i + k]);
      if ((more & 0xC0) != 0x80) throw HelpSourceError(line, "malformed UTF-8");
      code = (code << 6) | (more & 0x3Fu);
    }
    const int mapped = UnicodeToCp1252(code);
    // The range test is on the code point, not the mapped byte: U+2013 may become byte 0x96, while
    // U+0096 itself is a control code and is refused.
    if (mapped < 0 || (code >= 0x80 && code < 0xA0) || code == 0) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "U+%04X has no Windows-1252 character", unsigned(code));
      throw HelpSourceError(line, buffer);
    }
    out.push_back(char(mapped));
    i += length;
  }
  return out;
}

// "Title {#name}" split into its title and context name.
std::string SplitAnchor(std::string& title, int line) {
  const std::size_t open = title.rfind(" {#");
  // Without a marker closed at the very end, the title stays whole and the empty result tells the
  // caller that no name was given.
  if (open == std::string::npos || title.back() != '}') return {};
  // For "Moves {#move}" open is 5 and the size 13, so the name is the 13 - 5 - 4 = 4 characters
  // from 8, "move".
  std::string name = title.substr(open + 3, title.size() - open - 4);
  if (!IsValidContextName(name)) throw HelpSourceError(line, "'" + name + "' is not a valid context name");
  title.resize(open);
  return name;
}

// Cuts the text wherever its look changes. Bold and italic are switches that carry over from run
// to run: "**a *b***" gives "a " in bold, then "b" in bold italic.
std::vector<HelpRun> Inline(const std::string& text, int line) {
  std::vector<HelpRun> runs;
  bool bold = false, italic = false;
  std::string current;
  auto flush = [&](const std::string& jumpTo = {}) {
    if (!current.empty()) runs.push_back({current, bold, italic, jumpTo});
    current.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    // Has to come before the single '*' test, or "**" would switch italic twice.
    if (text.compare(i, 2, "**") == 0) {
      flush();
      bold = !bold;
      i += 2;
    } else if (text[i] == '*') {
      flush();
      italic = !italic;
      i += 1;
    } else if (text[i] == '`') {
      const std::size_t close = text.find('`', i + 1);
      if (close == std::string::npos) throw HelpSourceError(line, "unclosed `");
      flush();
      // Code is copied as it stands, markers included, and leaves the bold switch alone, so the
      // look around it resumes afterwards.
      runs.push_back({text.substr(i + 1, close - i - 1), true, italic, {}});
      i = close + 1;
    } else if (text[i] == '[') {
      const std::size_t mid = text.find("](#", i);
      const std::size_t close = mid == std::string::npos ? mid : text.find(')', mid);
      if (close == std::string::npos) throw HelpSourceError(line, "a '[' without its (#context)");
      flush();
      // For "[Moves](#move)" at i = 0, mid is 6 and close 13: the text is the 5 characters from 1,
      // the target the 4 from 9.
      current = text.substr(i + 1, mid - i - 1);
      const std::string target = text.substr(mid + 3, close - mid - 3);
      if (!IsValidContextName(target)) throw HelpSourceError(line, "'" + target + "' is not a valid context name");
      flush(target);
      i = close + 1;
    } else {
      current.push_back(text[i++]);
    }
  }
  flush();
  if (bold || italic) throw HelpSourceError(line, "unclosed ** or *");
  return runs;
}

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && (s[start] == ' ' || s[start] == '\t')) ++start;
  return s.substr(start);
}

}  // namespace

HelpDocument ParseHelpSource(std::string_view source) {
  HelpDocument doc;
  std::string paragraph;
  int paragraphLine = 0;
  auto flush = [&]() {
    if (paragraph.empty()) return;
    // Callers flush before adding a topic, so text ahead of the title still finds no topic here.
    // The error names the line where the paragraph began.
    if (doc.topics.empty()) throw HelpSourceError(paragraphLine, "text before the first '# ' title");
    doc.topics.back().paragraphs.push_back({HelpParagraphKind::Body, 0, Inline(paragraph, paragraphLine)});
    paragraph.clear();
  };

  int lineNumber = 0;
  std::size_t at = 0;
  while (at <= source.size()) {
    std::size_t end = source.find('\n', at);
    if (end == std::string_view::npos) end = source.size();
    ++lineNumber;
    // Trimming drops the '\r' of CRLF files and any indentation, so an indented "- item" is an
    // ordinary item.
    const std::string line = Trim(ToCp1252(source.substr(at, end - at), lineNumber));
    at = end + 1;

    const bool inTopic = !doc.topics.empty();
    if (line.empty()) {
      flush();
    } else if (line.rfind("# ", 0) == 0 || line.rfind("## ", 0) == 0) {
      flush();
      const bool first = line[1] == ' ';
      // The two flags differ exactly when the first title is not '# ' or a later one is.
      if (first != doc.topics.empty())
        throw HelpSourceError(lineNumber, first ? "a second '# ' title" : "a topic before the '# ' title");
      HelpTopic topic;
      topic.title = Trim(line.substr(first ? 2 : 3));
      topic.context = SplitAnchor(topic.title, lineNumber);
      if (topic.context.empty()) {
        if (!first) throw HelpSourceError(lineNumber, "a topic needs a context name: '## Title {#name}'");
        topic.context = "contents";
      }
      for (const HelpTopic& t : doc.topics)
        if (t.context == topic.context)
          throw HelpSourceError(lineNumber, "the context name '" + topic.context + "' is repeated");
      topic.keywords.push_back(topic.title);
      if (first) doc.title = topic.title;
      doc.topics.push_back(std::move(topic));
    } else if (line.rfind("### ", 0) == 0) {
      flush();
      if (!inTopic) throw HelpSourceError(lineNumber, "a heading before the '# ' title");
      doc.topics.back().paragraphs.push_back({HelpParagraphKind::Heading, 0, Inline(Trim(line.substr(4)), lineNumber)});
    } else if (line.rfind("% ", 0) == 0) {
      flush();
      const std::string directive = line.substr(2);
      if (directive.rfind("keywords:", 0) == 0) {
        if (!inTopic) throw HelpSourceError(lineNumber, "keywords before the '# ' title");
        std::string list = directive.substr(9);
        std::size_t from = 0;
        // For " a; b" the pieces are " a" and " b"; empty pieces, as after a closing ';', are
        // skipped below.
        while (from <= list.size()) {
          std::size_t semi = list.find(';', from);
          if (semi == std::string::npos) semi = list.size();
          const std::string k = Trim(list.substr(from, semi - from));
          if (!k.empty()) doc.topics.back().keywords.push_back(k);
          from = semi + 1;
        }
      } else if (directive.rfind("copyright:", 0) == 0) {
        doc.copyright = Trim(directive.substr(10));
      } else {
        throw HelpSourceError(lineNumber, "unknown directive '% " + directive + "'");
      }
    } else if (line.rfind("- ", 0) == 0) {
      flush();
      if (!inTopic) throw HelpSourceError(lineNumber, "a list before the '# ' title");
      doc.topics.back().paragraphs.push_back({HelpParagraphKind::Bullet, 0, Inline(Trim(line.substr(2)), lineNumber)});
    } else if (std::size_t dot = line.find(". ");
               dot != std::string::npos && dot > 0 && dot < 4 && line.find_first_not_of("0123456789") == dot) {
      flush();
      if (!inTopic) throw HelpSourceError(lineNumber, "a list before the '# ' title");
      // The test above lets through at most three digits, so stoi gets no more than 999 and cannot
      // overflow.
      doc.topics.back().paragraphs.push_back({HelpParagraphKind::Numbered, std::stoi(line.substr(0, dot)),
                                              Inline(Trim(line.substr(dot + 2)), lineNumber)});
    } else {
      if (paragraph.empty())
        paragraphLine = lineNumber;
      else
        paragraph += ' ';
      paragraph += line;
    }
    if (end == source.size()) break;
  }
  flush();
  if (doc.topics.empty()) throw HelpSourceError(lineNumber, "no '# ' title");

  // The contents topic leads to every other topic.
  for (std::size_t i = 1; i < doc.topics.size(); ++i)
    doc.topics[0].paragraphs.push_back(
        {HelpParagraphKind::Bullet, 0, {{doc.topics[i].title, false, false, doc.topics[i].context}}});
  // Links must name topics of the document.
  for (const HelpTopic& t : doc.topics)
    for (const HelpParagraph& p : t.paragraphs)
      for (const HelpRun& r : p.runs) {
        // Checked once all topics are known, so a link may point forward. Runs keep no line
        // number, hence the 0 in the error.
        if (r.jumpTo.empty()) continue;
        bool found = false;
        for (const HelpTopic& u : doc.topics) found = found || u.context == r.jumpTo;
        if (!found) throw HelpSourceError(0, "a jump to the unknown topic '" + r.jumpTo + "'");
      }
  return doc;
}
