// render-text: a text drawn with the layer's text code from a compiled font file, written as a PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/rsrc/render_text.h"
#include "tools/rsrc/tests/compiled_resources.h"

namespace {

int RenderText(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return RenderTextCommand(int(argv.size()), argv.data());
}

TEST(RenderText, WritesAPngOrSaysWhyNot) {
  TempFolder folder;
  folder.Write("FONTS.RSR", CompileToFile("resources:\n  - {type: FONT, id: 396, family: DejaVu Sans}\n", folder));
  const std::string fonts = (folder / "FONTS.RSR").string();
  const std::string png = (folder / "out.png").string();
  EXPECT_EQ(RenderText({"tolka-rsrc", "render-text", fonts, "--font", "3", "--size", "12", "--face", "bold,underline",
                        "Règle du jeu : éèàçù", "-o", png, "--scale", "2"}),
            0);
  ASSERT_TRUE(std::filesystem::exists(png));
  EXPECT_GT(std::filesystem::file_size(png), 100u);
  // A font the file does not have, a style that does not exist, a character Mac Roman lacks.
  EXPECT_EQ(RenderText({"tolka-rsrc", "render-text", fonts, "--font", "7", "--size", "12", "x", "-o", png}), 1);
  EXPECT_EQ(RenderText({"tolka-rsrc", "render-text", fonts, "--font", "3", "--face", "wavy", "x", "-o", png}), 1);
  EXPECT_EQ(RenderText({"tolka-rsrc", "render-text", fonts, "--font", "3", "\xE2\x86\x92", "-o", png}), 1);
  EXPECT_EQ(RenderText({"tolka-rsrc", "render-text", fonts, "--font", "3", "x"}), 1);
}

}  // namespace
