// tolka-rsrc: compiles resource sources into the layer's resource files, and reads such files back.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "tools/rsrc/mac_roman.h"
#include "tools/rsrc/output_file.h"
#include "tools/rsrc/render.h"
#include "tools/rsrc/render_print.h"
#include "tools/rsrc/render_text.h"
#include "tools/rsrc/resource_file_query.h"
#include "tools/rsrc/resource_file_writer.h"
#include "tools/rsrc/resource_source.h"
#include "tools/rsrc/source_error.h"
#include "tools/rsrc/writer_registry.h"

namespace {

// Build, Dump and Extract return this when the arguments have the right shape but the work fails;
// a wrong shape gives kUsage through Usage().
constexpr int kFailure = 1;
constexpr int kUsage = 2;

int Usage() {
  std::fprintf(
      stderr,
      "usage: tolka-rsrc build SOURCE.yaml -o FILE.RSR [--depfile FILE.d]\n"
      "       tolka-rsrc dump FILE.RSR\n"
      "       tolka-rsrc extract FILE.RSR TYPE ID\n"
      "       tolka-rsrc render FILE.RSR TYPE ID -o OUT.png [--scale N] [--erase] [--fonts F.RSR]\n"
      "       tolka-rsrc render-print FILE.RSR PICT ID -o OUT.pdf [--paper a4|letter] [--fonts F.RSR]\n"
      "       tolka-rsrc render-text FILE.RSR --font N --size S [--face bold,italic,...] TEXT -o OUT.png [--scale N]\n"
      "       tolka-rsrc --version\n"
      "template writers:");
  // The list is read from the registry, so a newly registered writer appears here without a change
  // to the text.
  for (const WriterEntry* w = WritersBegin(); w != WritersEnd(); ++w) std::fprintf(stderr, " '%s'", w->type);
  std::fprintf(stderr, "; any type also takes hex: or file:\n");
  return kUsage;
}

// Makefile syntax, as Ninja and Make read dependency files: blanks and '$' escaped.
std::string DepfilePath(const std::filesystem::path& p) {
  std::string out;
  for (const char c : p.string()) {
    if (c == ' ' || c == '\\' || c == '#') out += '\\';
    // A dollar sign is doubled, not backslashed, because Make would read a single one as the start
    // of a variable: a$b becomes a$$b.
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

// Compiles the source, lays out the records, writes the resource file and last the dependency
// file. Failures along the way become a SourceError, so the one catch below reports them all.
int Build(int argc, char** argv) {
  std::filesystem::path source, output, depfile;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (arg == "--depfile" && i + 1 < argc) {
      depfile = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && source.empty()) {
      // Only the first bare argument is the source. A second one, an unknown option or an option
      // without its value falls through to the usage text.
      source = arg;
    } else {
      return Usage();
    }
  }
  if (source.empty() || output.empty()) return Usage();
  try {
    const CompiledSource compiled = CompileResourceSource(source);
    const ResourceFileLayout layout = LayOutResourceFile(compiled.records);
    // The layout reports a failure by record index, which is turned back into the record's source
    // line, type and id so that the message points at the source.
    if (layout.error) {
      const ResourceRecord& r = compiled.records[layout.failedRecord];
      throw SourceError(source.string(), r.sourceLine, 0,
                        *layout.error + " (at '" + MacRomanToUtf8(r.type) + "' " + std::to_string(r.id) + ")");
    }
    // An empty string means success. The dependency file comes after this write, so a failed
    // output leaves an earlier dependency file untouched. The error concerns no place in the
    // source, hence the empty path and zeros.
    if (std::string problem = WriteFileAtomically(output, layout.file); !problem.empty())
      throw SourceError({}, 0, 0, problem);
    if (!depfile.empty()) {
      // One rule: the output depends on the source and on each input file the compiler recorded,
      // one per continued line, so a change to an included file also triggers a rebuild.
      std::string text = DepfilePath(output) + ": " + DepfilePath(source);
      for (const auto& input : compiled.inputs) text += " \\\n  " + DepfilePath(input);
      text += "\n";
      if (std::string problem = WriteFileAtomically(depfile, text); !problem.empty())
        throw SourceError({}, 0, 0, problem);
    }
  } catch (const SourceError& e) {
    std::fprintf(stderr, "%s\n", e.Format().c_str());
    return kFailure;
  }
  return 0;
}

int Dump(int argc, char** argv) {
  if (argc != 3) return Usage();
  std::string error;
  const std::optional<std::string> json = DumpResourceFile(argv[2], error);
  if (!json) {
    std::fprintf(stderr, "tolka-rsrc: error: %s\n", error.c_str());
    return kFailure;
  }
  std::fwrite(json->data(), 1, json->size(), stdout);
  // Output may still sit in the stdio buffer, so an error such as a full disk can first show at
  // this flush, which therefore decides the exit status.
  return std::fflush(stdout) == 0 ? 0 : kFailure;
}

int Extract(int argc, char** argv) {
  if (argc != 5) return Usage();
  // Decimal, or hexadecimal after 0x; a leading zero does not mean octal.
  const char* digits = argv[4];
  // Sign and prefix are taken off by hand so that strtol sees bare digits with a fixed base. For
  // -0x80 the magnitude is 128 read in base 16 and the id is -128; 010 is ten.
  const bool negative = digits[0] == '-';
  if (negative) ++digits;
  const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  const char* start = hex ? digits + 2 : digits;
  char* end = nullptr;
  // strtol would skip blanks and accept a second sign, so the first character must be a digit.
  // Otherwise the magnitude is -1 and end stays null.
  const long magnitude =
      std::isxdigit(static_cast<unsigned char>(*start)) ? std::strtol(start, &end, hex ? 16 : 10) : -1;
  // The test for a negative magnitude must come first, since it keeps the null end from being
  // dereferenced. A word such as ff without 0x passes the digit test but stops strtol at once, and
  // *end refuses it. The negative range reaches one further, to -32768.
  if (magnitude < 0 || *end != '\0' || magnitude > (negative ? 32768 : 32767)) {
    std::fprintf(stderr, "tolka-rsrc: error: '%s' is not a resource id (-32768..32767)\n", argv[4]);
    return kFailure;
  }
  const long id = negative ? -magnitude : magnitude;
  std::string error;
  const std::optional<Bytes> data = ExtractResource(argv[2], argv[3], int(id), error);
  if (!data) {
    std::fprintf(stderr, "tolka-rsrc: error: %s\n", error.c_str());
    return kFailure;
  }
  // The raw bytes go to stdout and messages to stderr, so the output can be redirected to a file.
  std::fwrite(data->data(), 1, data->size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : kFailure;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  // The arguments are passed on whole, so each command finds its own from argv[2] onwards.
  if (command == "build") return Build(argc, argv);
  if (command == "dump") return Dump(argc, argv);
  if (command == "extract") return Extract(argc, argv);
  if (command == "render") return RenderCommand(argc, argv);
  if (command == "render-print") return RenderPrintCommand(argc, argv);
  if (command == "render-text") return RenderTextCommand(argc, argv);
  if (command == "--version") {
    std::printf("tolka-rsrc %s\n", TOLKA_VERSION);
    return 0;
  }
  return Usage();
}
