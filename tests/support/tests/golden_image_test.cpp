// Comparing with golden images: what a failure reports and leaves in the output folder, the
// difference image, and the update mode that writes the expected files.
#include "tests/support/golden_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace golden {
namespace {

namespace fs = std::filesystem;

void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value ? value : "");
#else
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
#endif
}

class GoldenImage : public ::testing::Test {
 protected:
  GoldenFolders folders;
  void SetUp() override {
    const fs::path root =
        fs::path(TOLKA_TEST_SUPPORT_SCRATCH) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    fs::create_directories(root / "golden");
    folders = GoldenFolders{(root / "golden").string(), (root / "out").string()};
    SetEnvironment("TOLKA_UPDATE_GOLDEN_IMAGES", nullptr);
  }
  void TearDown() override { SetEnvironment("TOLKA_UPDATE_GOLDEN_IMAGES", nullptr); }
  bool Exists(const std::string& folder, const char* file) { return fs::exists(fs::path(folder) / file); }
};

// 10 x 6 pixels of indexes 0..3 through a four-colour table.
Image Scene(std::vector<std::uint8_t>* indexes = nullptr) {
  std::vector<std::uint8_t> pixels(16 * 6, 0);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) pixels[std::size_t(16 * y + x)] = std::uint8_t((x + y) % 4);
  if (indexes) *indexes = pixels;
  const Rgb table[] = {{0, 0, 0}, {255, 255, 255}, {0, 128, 0}, {200, 100, 50}};
  return ImageOfIndexedPixels(pixels.data(), 10, 6, 16, table);
}

TEST_F(GoldenImage, IndexedPixelsAreComparedThroughTheirColourTable) {
  const Image scene = Scene();
  EXPECT_EQ(scene.At(3, 0), (Rgb{200, 100, 50}));
  EXPECT_EQ(scene.At(1, 1), (Rgb{0, 128, 0}));
  EXPECT_EQ(scene.indexes.size(), 60u);
  // The same colours from another table layout are the same image.
  std::vector<std::uint8_t> indexes;
  Scene(&indexes);
  for (std::uint8_t& i : indexes) i = std::uint8_t(i + 100);
  std::vector<Rgb> shifted(256);
  shifted[100] = {0, 0, 0}, shifted[101] = {255, 255, 255}, shifted[102] = {0, 128, 0}, shifted[103] = {200, 100, 50};
  EXPECT_EQ(Compare(ImageOfIndexedPixels(indexes.data(), 10, 6, 16, shifted), scene).count, 0u);
  const std::uint8_t rgb[] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  const Image fromRgb = ImageOfRgbPixels(rgb, 2, 2, 8);
  EXPECT_EQ(fromRgb.At(1, 1), (Rgb{10, 11, 12}));
}

TEST_F(GoldenImage, AMatchPassesAndLeavesNoFiles) {
  const Image scene = Scene();
  std::string error;
  ASSERT_TRUE(WritePngFile(scene, folders.expected + "/scene.png", &error)) << error;
  EXPECT_TRUE(MatchesGoldenImage(scene, "scene", folders));
  EXPECT_FALSE(fs::exists(folders.output));
}

TEST_F(GoldenImage, AFailureNamesCountBoxAndTheImagesItWrote) {
  Image scene = Scene();
  std::string error;
  ASSERT_TRUE(WritePngFile(scene, folders.expected + "/scene.png", &error)) << error;
  scene.pixels[std::size_t(1 * 10 + 2)] = Rgb{1, 2, 3};
  scene.pixels[std::size_t(4 * 10 + 7)] = Rgb{1, 2, 3};
  const ::testing::AssertionResult r = MatchesGoldenImage(scene, "scene", folders);
  ASSERT_FALSE(r);
  const std::string message = r.message();
  EXPECT_NE(message.find("2 of 60 pixels differ"), std::string::npos) << message;
  EXPECT_NE(message.find("within x 2 to 7, y 1 to 4"), std::string::npos) << message;
  const std::string actual = (fs::path(folders.output) / "scene.actual.png").string();
  const std::string diff = (fs::path(folders.output) / "scene.diff.png").string();
  EXPECT_NE(message.find("actual image: " + actual), std::string::npos) << message;
  EXPECT_NE(message.find("difference image: " + diff), std::string::npos) << message;

  Image written;
  ASSERT_TRUE(ReadPngFile(actual, &written, &error)) << error;
  EXPECT_EQ(Compare(written, scene).count, 0u);
  ASSERT_TRUE(ReadPngFile(diff, &written, &error)) << error;
  EXPECT_EQ(written.At(2, 1), (Rgb{255, 0, 0}));
  EXPECT_EQ(written.At(7, 4), (Rgb{255, 0, 0}));
  EXPECT_EQ(written.At(0, 0), (Rgb{40, 40, 40}));     // black, dimmed
  EXPECT_EQ(written.At(1, 0), (Rgb{125, 125, 125}));  // white, dimmed

  // Once the drawing matches again, the failure's images are gone.
  EXPECT_TRUE(MatchesGoldenImage(Scene(), "scene", folders));
  EXPECT_FALSE(fs::exists(actual));
  EXPECT_FALSE(fs::exists(diff));
}

TEST_F(GoldenImage, ASizeChangeCountsThePixelsOfOneImageOnly) {
  const Image scene = Scene();
  std::string error;
  ASSERT_TRUE(WritePngFile(scene, folders.expected + "/scene.png", &error)) << error;
  std::vector<std::uint8_t> indexes;
  Scene(&indexes);
  const Rgb table[] = {{0, 0, 0}, {255, 255, 255}, {0, 128, 0}, {200, 100, 50}};
  const Image narrower = ImageOfIndexedPixels(indexes.data(), 9, 6, 16, table);
  const Difference d = Compare(narrower, scene);
  EXPECT_EQ(d.count, 6u);
  EXPECT_EQ(d.left, 9);
  EXPECT_EQ(d.right, 10);
  EXPECT_EQ(d.top, 0);
  EXPECT_EQ(d.bottom, 6);
  const ::testing::AssertionResult r = MatchesGoldenImage(narrower, "scene", folders);
  ASSERT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("(drawn 9 x 6, expected 10 x 6)"), std::string::npos) << r.message();
  const Image diff = DifferenceImage(narrower, scene);
  EXPECT_EQ(diff.width, 10);
  EXPECT_EQ(diff.At(9, 3), (Rgb{255, 0, 0}));
}

TEST_F(GoldenImage, AMissingExpectedFileFailsAndKeepsTheDrawing) {
  const ::testing::AssertionResult r = MatchesGoldenImage(Scene(), "absent", folders);
  ASSERT_FALSE(r);
  const std::string message = r.message();
  EXPECT_NE(message.find("no expected image"), std::string::npos) << message;
  EXPECT_NE(message.find("TOLKA_UPDATE_GOLDEN_IMAGES=1"), std::string::npos) << message;
  EXPECT_TRUE(Exists(folders.output, "absent.actual.png"));
  EXPECT_FALSE(Exists(folders.output, "absent.diff.png"));
}

TEST_F(GoldenImage, TheUpdateModeWritesTheExpectedFilePaletted) {
  SetEnvironment("TOLKA_UPDATE_GOLDEN_IMAGES", "1");
  EXPECT_TRUE(MatchesGoldenImage(Scene(), "scene", folders));
  SetEnvironment("TOLKA_UPDATE_GOLDEN_IMAGES", nullptr);
  Image written;
  std::string error;
  ASSERT_TRUE(ReadPngFile(folders.expected + "/scene.png", &written, &error)) << error;
  EXPECT_FALSE(written.indexes.empty());
  EXPECT_TRUE(MatchesGoldenImage(Scene(), "scene", folders));
}

TEST_F(GoldenImage, AnEmptyDrawingFails) {
  EXPECT_FALSE(MatchesGoldenImage(Image{}, "scene", folders));
  EXPECT_TRUE(ImageOfIndexedPixels(nullptr, 4, 4, 4, {}).pixels.empty());
}

}  // namespace
}  // namespace golden
