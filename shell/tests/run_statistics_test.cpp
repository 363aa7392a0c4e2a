/*
 * Checks the counters, marks and settings the program keeps in ZUROR.INI between runs. Each test
 * works on a fake host whose clock, desktop and settings directory are set through fake::S(). A
 * start is played by orva_debut_statistiques and a normal exit by orva_fin_statistiques, and the
 * result is then read back from the file. The last tests cover the readers and writers of single
 * settings and the first copy of the settings file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "shell/layer_settings.h"
#include "shell/profile_file.h"
#include "shell/run_statistics.h"
#include "shell/sound.h"
#include "shell/tests/fake_host.h"

namespace {

class RunStatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    fake::S().configDir = dir_.path();
  }
  void TearDown() override { InstallHost(nullptr); }
  // Looks in the file itself rather than asking the functions under test. A missing file and a
  // missing key both give nullopt.
  std::optional<std::string> Value(const char* section, const char* key) {
    std::string text;
    if (!ReadProfileFile(fake::ConfigPath("ZUROR.INI"), &text)) return std::nullopt;
    return ProfileText(text).Get(section, key);
  }
  fake::TempDir dir_;
};

TEST_F(RunStatisticsTest, FirstRunCountsOneStartAndMarksTheRunIncompleteUntilTheNormalExit) {
  Rect area;
  EXPECT_FALSE(orva_debut_statistiques(&area));
  EXPECT_EQ(Value("Tolka", "NbExec"), "1 (executions de l'application)");
  EXPECT_FALSE(Value("Tolka", "NbCrash"));
  EXPECT_EQ(Value("Tolka", "Crash"), "1 (Derniere execution incomplete)");
  // The fake clock counts milliseconds, so 61000 is written as 61 seconds, or 0h 1mn 1sec.
  fake::S().ms = 61 * 1000;
  // Rect holds top, left, bottom, right, while Aire is stored as left, top, right, bottom: {40,
  // 30, 490, 670} becomes "30 40 670 490".
  Rect frame{40, 30, 490, 670};
  orva_fin_statistiques(&frame);
  EXPECT_EQ(Value("Tolka", "Crash"), "0 (Derniere execution complete)");
  EXPECT_EQ(Value("Tolka", "Aire"), "30 40 670 490");
  EXPECT_EQ(Value("Tolka", "Duree"), "61 (0h 1mn 1sec d'utilisation)");
}

TEST_F(RunStatisticsTest, ARunKilledBeforeExitIsCountedAtTheNextStart) {
  orva_debut_statistiques(nullptr);
  // This start finds Crash still at 1 from the one before, which is what adds to NbCrash.
  orva_debut_statistiques(nullptr);  // the first run never reached its exit
  EXPECT_EQ(Value("Tolka", "NbCrash"), "1 (arrets illegaux de l'application)");
  EXPECT_EQ(Value("Tolka", "NbExec"), "2 (executions de l'application)");
  // The normal exit sets Crash back to 0, so the third start leaves NbCrash at 1.
  orva_fin_statistiques(nullptr);
  orva_debut_statistiques(nullptr);
  EXPECT_EQ(Value("Tolka", "NbCrash"), "1 (arrets illegaux de l'application)");
}

TEST_F(RunStatisticsTest, CountsWrapAtSixteenBits) {
  // One more than 32767 does not fit a signed 16-bit count and comes back as -32768.
  ProfileWriteString(fake::ConfigPath("ZUROR.INI"), "Tolka", "NbExec", "32767 (executions de l'application)");
  orva_debut_statistiques(nullptr);
  EXPECT_EQ(Value("Tolka", "NbExec"), "-32768 (executions de l'application)");
}

TEST_F(RunStatisticsTest, TheSavedAreaIsClampedToTheDesktop) {
  fake::S().desktop = HostRect{0, 0, 768, 1024};
  // In left, top, right, bottom order: left -20 is raised to 0 and bottom 900 is lowered to the
  // desktop's 768; 100 and 700 already fit.
  ProfileWriteString(fake::ConfigPath("ZUROR.INI"), "Tolka", "Aire", "-20 100 700 900");
  Rect area;
  ASSERT_TRUE(orva_debut_statistiques(&area));
  EXPECT_EQ(area, (Rect{100, 0, 768, 700}));
  ProfileWriteString(fake::ConfigPath("ZUROR.INI"), "Tolka", "Aire", "garbage");
  EXPECT_FALSE(orva_debut_statistiques(&area));
}

TEST_F(RunStatisticsTest, DureeAccumulatesAndIsFormattedInHoursMinutesSeconds) {
  EXPECT_EQ(FormatDuree(3725), "3725 (1h 2mn 5sec d'utilisation)");
  EXPECT_EQ(FormatDuree(0), "0 (0h 0mn 0sec d'utilisation)");
  ProfileWriteString(fake::ConfigPath("ZUROR.INI"), "Tolka", "Duree", "3700 (1h 1mn 40sec d'utilisation)");
  fake::S().ms = 1000;
  // The session is timed from this call, so the clock is set before it: 26999 - 1000 ms adds 25
  // seconds to the stored 3700.
  orva_debut_statistiques(nullptr);
  fake::S().ms = 1000 + 25 * 1000 + 999;  // 25.999 s count as 25
  orva_fin_statistiques(nullptr);
  EXPECT_EQ(Value("Tolka", "Duree"), "3725 (1h 2mn 5sec d'utilisation)");
}

TEST_F(RunStatisticsTest, SettingsReadersTakeTheirDefaultsAndTheirValues) {
  // Starts from a value that is neither the default nor stored, so that the 1 below can only come
  // from the read.
  gSoundVolume = 5;
  orva_lit_volume();
  EXPECT_EQ(gSoundVolume, 1);
  std::int16_t r = 9, g = 9, b = 9;
  orva_lit_couleur_speciale(&r, &g, &b);
  EXPECT_EQ(r + g + b, 0);
  EXPECT_EQ(orva_lit_image_bureau(), -9996);
  EXPECT_EQ(orva_lit_mode_fonte_systeme(), 0);
  char path[256];
  EXPECT_FALSE(orva_lit_chemin_systeme(path, sizeof path));

  orva_ecrit_volume(0);
  EXPECT_EQ(gSoundVolume, 0);
  orva_ecrit_couleur_speciale(200, 0, 0);
  EXPECT_EQ(Value("Couleurs", "CouleurInvert"), "200 0 0");
  orva_ecrit_mode_fonte_systeme(2);
  EXPECT_EQ(orva_lit_mode_fonte_systeme(), 2);
  // Changed in memory only: the reread has to bring back the 0 that orva_ecrit_volume stored.
  gSoundVolume = 1;
  orva_relit_reglages();
  EXPECT_EQ(gSoundVolume, 0);
  EXPECT_EQ(gBorderWidth, 4);
  // The volume is a global that outlives the fixture, so it goes back to its default for the next
  // test.
  gSoundVolume = 1;
}

TEST_F(RunStatisticsTest, ProvisioningCopiesTheCurrentDirectorysFileOnlyWhenMissing) {
  fake::TempDir work;
  // The current directory belongs to the whole process and has to be put back by hand.
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(work.path());
  { std::ofstream("zuror.ini") << "[Audio]\nVolume=0\n"; }
  EXPECT_TRUE(orva_prepare_fichier_reglages());
  EXPECT_EQ(Value("Audio", "Volume"), "0");
  { std::ofstream("zuror.ini") << "[Audio]\nVolume=7\n"; }
  // Success means that a settings file is in place, not that a copy was made: the existing
  // Volume=0 survives the new source file.
  EXPECT_TRUE(orva_prepare_fichier_reglages());
  EXPECT_EQ(Value("Audio", "Volume"), "0");
  std::filesystem::current_path(previous);

  // Nothing in the current directory: the file shipped in the data directory is taken.
  std::filesystem::remove(fake::ConfigPath("ZUROR.INI"));
  fake::TempDir data;
  { std::ofstream(data.path() / "zuror.ini") << "[Fontes]\nArial=E100\n"; }
  fake::S().dataDir = data.path().string();
  fake::TempDir empty;
  std::filesystem::current_path(empty.path());
  EXPECT_TRUE(orva_prepare_fichier_reglages());
  EXPECT_EQ(Value("Fontes", "Arial"), "E100");
  std::filesystem::current_path(previous);

  fake::S().configDir.clear();  // the directory cannot be read
  EXPECT_FALSE(orva_prepare_fichier_reglages());
}

}  // namespace
