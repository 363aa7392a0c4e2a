// The portable printer without its dialogs: the record it fills for A4 and Letter, pages written to
// a PDF file, jobs handed to lp (a stand-in here) and removed afterwards, and the failures.
#include "toolbox_ui/printing/pdf/pdf_printer_host.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/portable_pixel_buffers.h"
#include "memory_resources/system_error.h"

namespace {

struct LpCall {
  std::string printer, file;
  int copies = 0;
  bool fileExisted = false;
};
// These three are globals because CupsCommands holds plain function pointers, so the lambdas in
// FakeCups cannot capture anything. SetUp puts them back before each test.
LpCall lastLp;
bool lpAccepts = true;
std::string cupsDefault;

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

CupsCommands FakeCups() {
  return CupsCommands{[] { return cupsDefault; },
                      [](const std::string& printer, const std::string& file, int copies) {
                        // Recorded before the answer is given, so a refused job also leaves its
                        // file name to check.
                        lastLp = LpCall{printer, file, copies, Exists(file)};
                        return lpAccepts;
                      }};
}

class PdfPrinterHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pixel buffers and the screen port outlive a test, so they are set up only while no
    // screen buffer exists.
    if (screenBufferId == 0) {
      ThePortablePixelBuffers().SetWindowSize(64, 48);
      Rect screen{0, 0, 48, 64};
      InitGrafScreen(&screen);
    }
    ClearRecordedSystemErrors();
    lastLp = {};
    lpAccepts = true;
    cupsDefault.clear();
    // A French locale gives A4. It is set again for each test because the first one switches the
    // process to en_US.
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
  }
};

TEST_F(PdfPrinterHostTest, TheDefaultPrinterIsAPdfFileOnTheLocalesPaper) {
  PdfPrinterHost host(nullptr, FakeCups());
  TPrint rec{};
  EXPECT_EQ(host.DefaultPrinter(&rec), 0u);
  EXPECT_STREQ(rec.deviceName, "PDF");
  EXPECT_STREQ(rec.portName, "");
  EXPECT_EQ(rec.iHRes, 300);
  EXPECT_EQ(rec.iVRes, 300);
  // A4 less a quarter inch all round: 2330 x 3357 dots, 559 x 805 points, on a 595 x 842 sheet.
  EXPECT_EQ(rec.rPage, (Rect{0, 0, 805, 559}));
  EXPECT_EQ(rec.rPaper.right - rec.rPaper.left, 595);
  EXPECT_EQ(rec.rPaper.bottom - rec.rPaper.top, 842);
  EXPECT_EQ(rec.iFstPage, 1);
  EXPECT_EQ(rec.iLstPage, 9999);

  // The same host must now answer differently, so the locale and the CUPS default have to be read
  // on the DefaultPrinter call and not kept from construction.
  setenv("LC_ALL", "en_US.UTF-8", 1);
  cupsDefault = "Bureau";
  EXPECT_EQ(host.DefaultPrinter(&rec), 0u);
  EXPECT_STREQ(rec.deviceName, "Bureau");
  EXPECT_STREQ(rec.portName, "lp");
  // 8.5 inches at 72 points.
  EXPECT_EQ(rec.rPaper.right - rec.rPaper.left, 612);  // Letter
}

TEST_F(PdfPrinterHostTest, PagesGoToThePdfFileOfTheRecord) {
  PdfPrinterHost host(nullptr, FakeCups());
  TPrint rec{};
  host.DefaultPrinter(&rec);
  const std::string path = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".pdf";
  // A file left by an earlier run could otherwise pass the header check below.
  std::remove(path.c_str());
  // Filling portName by hand takes the place of the file dialog; deviceName stays "PDF", so the
  // job goes to the file.
  std::snprintf(rec.portName, sizeof rec.portName, "%s", path.c_str());
  ASSERT_TRUE(host.OpenDocument(rec, "Impression ORVA"));
  const PicturePageSetup setup = host.PageSetup();
  // 210 mm is 2480 dots at 300 per inch; less 75 on each side, 2330.
  EXPECT_EQ(setup.pageWidth, 2330);
  EXPECT_EQ(setup.pageHeight, 3357);
  EXPECT_EQ(setup.textResolution, 300);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(host.StartPage());
    const DevicePoint line[2] = {{0, 0}, {100, 100}};
    host.Device().Polyline(line, 2, 1, DeviceColor{});
    ASSERT_TRUE(host.EndPage());
  }
  EXPECT_TRUE(host.CloseDocument());
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // Four bytes are read into five, so the last zero ends the string for the comparison.
  char head[5] = {};
  EXPECT_EQ(std::fread(head, 1, 4, f), 4u);
  std::fclose(f);
  EXPECT_STREQ(head, "%PDF");
  EXPECT_EQ(lastLp.printer, "");  // nothing went to lp
  std::remove(path.c_str());

  // A folder that does not exist makes the failure show at OpenDocument, before a page is started.
  std::snprintf(rec.portName, sizeof rec.portName, "%s", "no/such/folder/x.pdf");
  EXPECT_FALSE(host.OpenDocument(rec, "Impression ORVA"));
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_EQ(RecordedSystemErrors()[0],
            "Impossible d'\xE9"
            "crire le fichier PDF no/such/folder/x.pdf");
}

TEST_F(PdfPrinterHostTest, JobsForTheCupsPrinterGoThroughLpAndTheFileIsRemoved) {
  cupsDefault = "Bureau";
  PdfPrinterHost host(nullptr, FakeCups());
  TPrint rec{};
  host.DefaultPrinter(&rec);
  rec.iCopies = 3;
  // The record's rectangles stay portrait, so the 3357-dot width checked below has to come from
  // orientation.
  rec.orientation = 2;  // landscape: the page area turns
  ASSERT_TRUE(host.OpenDocument(rec, "Impression ORVA"));
  EXPECT_EQ(host.PageSetup().pageWidth, 3357);
  ASSERT_TRUE(host.StartPage());
  ASSERT_TRUE(host.EndPage());
  EXPECT_TRUE(host.CloseDocument());
  EXPECT_EQ(lastLp.printer, "Bureau");
  EXPECT_EQ(lastLp.copies, 3);
  EXPECT_TRUE(lastLp.fileExisted);
  EXPECT_FALSE(Exists(lastLp.file));
  EXPECT_TRUE(RecordedSystemErrors().empty());

  // Refusal by lp shows only at CloseDocument: it returns false and records one message, and the
  // temporary file must still go.
  lpAccepts = false;
  ASSERT_TRUE(host.OpenDocument(rec, "Impression ORVA"));
  ASSERT_TRUE(host.StartPage());
  ASSERT_TRUE(host.EndPage());
  EXPECT_FALSE(host.CloseDocument());
  EXPECT_FALSE(Exists(lastLp.file));
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_EQ(RecordedSystemErrors()[0], kLpFailedMessage);
}

}  // namespace
