// tolka-help: the WinHelp compiler of the game's help.
//
//   tolka-help build SOURCE.md -o OUTPUT.HLP   compiles a help source (see help_source.h)
//   tolka-help dump FILE.HLP                   prints what a help file holds
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "shell/text_encoding.h"
#include "tools/help/help_file_reader.h"
#include "tools/help/help_file_writer.h"
#include "tools/help/help_source.h"

namespace {

// Exit code 2 sets a wrong command line apart from a failed build or dump, which gives 1.
int Usage() {
  std::fprintf(stderr, "usage: tolka-help build SOURCE.md -o OUTPUT.HLP\n       tolka-help dump FILE.HLP\n");
  return 2;
}

// Binary mode matters for both callers: a help file must arrive byte for byte, and the source
// parser handles '\r' itself.
bool ReadAll(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int Build(const char* source, const char* output) {
  std::string text;
  if (!ReadAll(source, text)) {
    std::fprintf(stderr, "%s: error: cannot read the file\n", source);
    return 1;
  }
  // The whole file is compiled in memory before the output is touched, so an error in the source
  // leaves an earlier output as it was.
  HelpBytes bytes;
  try {
    bytes = WriteHelpFile(ParseHelpSource(text));
  } catch (const HelpSourceError& e) {
    std::fprintf(stderr, "%s:%d: error: %s\n", source, e.line, e.what());
    return 1;
  } catch (const HelpWriteError& e) {
    std::fprintf(stderr, "%s: error: %s\n", source, e.what());
    return 1;
  }
  // Written beside the target and renamed, so that a failed write never leaves half a file.
  const std::string temporary = std::string(output) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing by hand flushes the last buffered bytes, so a full disk shows up in the test below;
    // the destructor would swallow that error. It also ends the writing before the rename.
    out.close();
    if (!out) {
      std::fprintf(stderr, "%s: error: cannot write the file\n", output);
      std::remove(temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), output) != 0) {
    std::fprintf(stderr, "%s: error: cannot write the file\n", output);
    // A failed rename must not leave the temporary file lying beside the target.
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}

int Dump(const char* path) {
  std::string text;
  if (!ReadAll(path, text)) {
    std::fprintf(stderr, "%s: error: cannot read the file\n", path);
    return 1;
  }
  HelpFileContents c;
  try {
    // The chars are copied into unsigned bytes, the form the reader takes.
    c = ReadHelpFile(HelpBytes(text.begin(), text.end()));
  } catch (const HelpReadError& e) {
    std::fprintf(stderr, "%s: error: %s\n", path, e.what());
    return 1;
  }
  // Text in a help file is Windows-1252, so titles, runs and keywords are converted before they
  // are printed.
  std::cout << "title: " << Cp1252ToUtf8(c.title) << "\ncontents: " << c.contents << "\nfiles:";
  for (const auto& [name, at] : c.directory) std::cout << ' ' << name;
  std::cout << "\ntopic blocks: " << c.topicBlocks << '\n';
  for (const ReadTopic& t : c.topics) {
    std::cout << "\ntopic " << t.offset << ": " << Cp1252ToUtf8(t.title) << '\n';
    for (const ReadParagraph& p : t.paragraphs) {
      std::cout << "  ";
      for (const ReadRun& r : p.runs) {
        std::string s = Cp1252ToUtf8(r.text);
        // The marks nest from the inside out: a bold italic jump "x" prints as [***x***](hash).
        // The number is the hash of the context name, to be looked up in the contexts list printed
        // further down.
        if (r.bold) s = "**" + s + "**";
        if (r.italic) s = "*" + s + "*";
        if (r.jump) s = "[" + s + "](" + std::to_string(r.jumpHash) + ")";
        std::cout << s;
      }
      std::cout << '\n';
    }
  }
  std::cout << "\ncontexts:\n";
  for (const auto& [hash, offset] : c.contexts) std::cout << "  " << hash << " -> " << offset << '\n';
  std::cout << "keywords:\n";
  for (const auto& [k, offsets] : c.keywords) {
    std::cout << "  " << Cp1252ToUtf8(k) << ':';
    for (std::uint32_t o : offsets) std::cout << ' ' << o;
    std::cout << '\n';
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The argument count must match exactly and -o must come third, so argv is not read past its
  // end; anything else falls through to the usage text.
  if (argc == 5 && std::strcmp(argv[1], "build") == 0 && std::strcmp(argv[3], "-o") == 0)
    return Build(argv[2], argv[4]);
  if (argc == 3 && std::strcmp(argv[1], "dump") == 0) return Dump(argv[2]);
  return Usage();
}
