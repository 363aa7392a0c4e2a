// The Printing Manager on a scripted host: the record and its dialogs' outcomes, the error paths
// and their messages, and the page loop recording every page and printing the job's range.
#include "toolbox_ui/printing/printing_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/print/tests/page_log_device.h"
#include "graphics/shapes.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/printing/printer_host.h"

namespace {

// A host that draws nothing real: dialogs answer from queues, failures are switched on by flags,
// and calls are logged so that tests can compare their order.
struct ScriptedHost : PrinterHost {
  // Each dialog call takes one outcome from the front; an empty queue means cancel.
  std::deque<PrinterDialogOutcome> style, job;
  UInt32 dialogError = 0x100A, defaultError = 0;
  bool openFails = false, startFails = false, endDocFails = false;
  std::vector<std::string> log;
  print_test::LogDevice device;
  int pagesStarted = 0;

  // Goes through StoreDialogChoice as a real host would, so the record's page and copy fields are
  // filled by the code under test. A from of 0 means no page range, which is stored as 1 to 9999.
  static void Choose(TPrint* rec, const char* printer, SInt16 from, SInt16 to) {
    PrinterDialogChoice c;
    c.deviceName = printer;
    c.pageRange = from != 0;
    c.fromPage = from;
    c.toPage = to;
    c.copies = 2;
    // Driver version 3, 300 dots per inch both ways, 2400 x 3300 printable dots on A4 paper in
    // millimetres.
    c.metrics = PrinterMetrics{3, 300, 300, 2400, 3300, 210, 297};
    StoreDialogChoice(rec, c);
  }
  UInt32 DefaultPrinter(TPrint* rec) override {
    log.push_back("default");
    // Leaves before rec is touched, as a printer that cannot be reached would.
    if (defaultError) return defaultError;
    Choose(rec, "Default printer", 0, 0);
    return 0;
  }
  PrinterDialogOutcome Dialog(std::deque<PrinterDialogOutcome>& script, const char* name, TPrint* rec, UInt32* error) {
    // Logged before Choose renames the device, so the entry shows which printer the dialog started
    // from.
    log.push_back(std::string(name) + " from '" + rec->deviceName + "'");
    const PrinterDialogOutcome o = script.empty() ? PrinterDialogOutcome::kCancel : script.front();
    if (!script.empty()) script.pop_front();
    if (o == PrinterDialogOutcome::kOk) Choose(rec, "Chosen printer", 2, 3);
    if (o == PrinterDialogOutcome::kCancel) std::memset(rec->deviceName, 'x', 8);  // must not leak out
    if (o == PrinterDialogOutcome::kError) *error = dialogError;
    return o;
  }
  PrinterDialogOutcome StyleDialog(TPrint* rec, UInt32* error) override { return Dialog(style, "style", rec, error); }
  PrinterDialogOutcome JobDialog(TPrint* rec, UInt32* error) override { return Dialog(job, "job", rec, error); }
  bool OpenDocument(const TPrint& rec, const char* name) override {
    log.push_back(std::string("open '") + name + "' on '" + rec.deviceName + "'");
    return !openFails;
  }
  // Same area and resolution as in Choose. On a 576-point page it makes 2400 / 576, about 4.17
  // dots to a point, the scale behind the fill coordinates expected below.
  PicturePageSetup PageSetup() override { return PicturePageSetup{2400, 3300, 300, 300, 300}; }
  bool StartPage() override {
    // Counts attempts, including those that startFails turns down.
    ++pagesStarted;
    log.push_back("start page");
    return !startFails;
  }
  PageDevice& Device() override { return device; }
  bool EndPage() override {
    log.push_back("end page");
    return true;
  }
  bool CloseDocument() override {
    log.push_back("close");
    return !endDocFails;
  }
};

// Gives each test a fresh scripted host and a zeroed record. The host pointer and the print error
// belong to the process, so the former is restored in TearDown and the latter cleared by PrOpen in
// SetUp.
class PrintingManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (screenBufferId == 0) {
      ThePortablePixelBuffers().SetWindowSize(64, 48);
      Rect screen{0, 0, 48, 64};
      InitGrafScreen(&screen);
    }
    ClearRecordedSystemErrors();
    previous_ = SetPrinterHost(&host_);
    record_ = reinterpret_cast<THPrint>(NewHandle(Size(sizeof(TPrint))));
    std::memset(*record_, 0, sizeof(TPrint));
    PrOpen();
  }
  void TearDown() override {
    PrClose();
    DisposHandle(reinterpret_cast<Handle>(record_));
    SetPrinterHost(previous_);
  }
  ScriptedHost host_;
  PrinterHost* previous_ = nullptr;
  THPrint record_ = nullptr;
};

TEST_F(PrintingManagerTest, TheRecordIsFilledFromThePrintersMetrics) {
  PrintDefault(record_);
  EXPECT_EQ(PrError(), 0);
  const TPrint& r = **record_;
  EXPECT_EQ(r.iPrVersion, 3);
  EXPECT_EQ(r.iHRes, 300);
  EXPECT_EQ(r.iVRes, 300);
  // The resolution divides evenly here: 3300 * 72 / 300 = 792 and 2400 * 72 / 300 = 576.
  EXPECT_EQ(r.rPage, (Rect{0, 0, 792, 576}));  // 3300 and 2400 dots at 300 dpi
  // 210 x 297 mm is 595 x 842 points, placed so that the page is centred in it.
  EXPECT_EQ(r.rPaper, (Rect{-25, -9, 817, 586}));
  EXPECT_STREQ(r.deviceName, "Default printer");
  EXPECT_EQ(r.iFstPage, 1);
  EXPECT_EQ(r.iLstPage, 9999);  // no page range chosen
  EXPECT_EQ(r.iCopies, 2);

  // Fits in 16 bits, so it must come through unchanged, and the record keeps what the first call
  // stored.
  host_.defaultError = 0x1008;
  PrintDefault(record_);
  EXPECT_EQ(PrError(), 0x1008);
  EXPECT_STREQ((*record_)->deviceName, "Default printer");
  // Cleared first, so that a zero after the next failure shows that PrintDefault did not set the
  // error.
  PrSetError(0);
  host_.defaultError = kPrinterFailedWithoutCode;  // a failure without a code leaves the error as it was
  PrintDefault(record_);
  EXPECT_EQ(PrError(), 0);
}

TEST_F(PrintingManagerTest, DialogChoicesAreCheckedAsTheyAreStored) {
  TPrint rec{};
  PrinterDialogChoice c;
  // 255 is the shortest length that is refused; the name already in the record has to survive.
  const std::string longName(255, 'n');
  std::strcpy(rec.deviceName, "kept");
  c.deviceName = longName.c_str();
  // The smallest size that no longer fits the rule, stored as 0.
  c.driverExtraSize = 512;
  c.metrics.logPixelsX = 0;  // no resolution reported: 72 for both
  // Given but not used: with the horizontal value missing, both fall back to 72, and 72 dots then
  // make 72 points.
  c.metrics.logPixelsY = 600;
  c.metrics.horzRes = 72;
  StoreDialogChoice(&rec, c);
  EXPECT_STREQ(rec.deviceName, "kept");
  EXPECT_EQ(rec.driverExtraSize, 0);
  EXPECT_EQ(rec.iHRes, 72);
  EXPECT_EQ(rec.iVRes, 72);
  EXPECT_EQ(rec.rPage.right, 72);
}

TEST_F(PrintingManagerTest, CancellingPageSetupReturnsTrueWithTheRecordUnchanged) {
  PrintDefault(record_);
  const TPrint before = **record_;
  // The scripted cancel scribbles over the device name in its copy, so the byte comparison below
  // fails if that copy is written back.
  host_.style = {PrinterDialogOutcome::kCancel};
  EXPECT_TRUE(PrStlDialog(record_));
  EXPECT_EQ(std::memcmp(*record_, &before, sizeof(TPrint)), 0);
  EXPECT_TRUE(RecordedSystemErrors().empty());
  host_.style = {PrinterDialogOutcome::kOk};
  EXPECT_TRUE(PrStlDialog(record_));
  EXPECT_STREQ((*record_)->deviceName, "Chosen printer");
}

TEST_F(PrintingManagerTest, AStoredPrinterThatIsGoneFallsBackToTheDefaultPrinter) {
  std::strcpy((*record_)->deviceName, "Gone printer");
  // The first outcome fails on the stored printer; the second answers the retry, which must start
  // from the default one.
  host_.style = {PrinterDialogOutcome::kError, PrinterDialogOutcome::kOk};
  EXPECT_TRUE(PrStlDialog(record_));
  // The order is the point: the dialog, the default printer, then the dialog again with the new
  // name.
  EXPECT_EQ(host_.log,
            (std::vector<std::string>{"style from 'Gone printer'", "default", "style from 'Default printer'"}));
  EXPECT_STREQ((*record_)->deviceName, "Chosen printer");
  EXPECT_TRUE(RecordedSystemErrors().empty());

  // With both attempts failing, the first stays silent and only the second is reported, hence a
  // single message.
  host_.style = {PrinterDialogOutcome::kError, PrinterDialogOutcome::kError};
  host_.dialogError = 0x100B;
  EXPECT_FALSE(PrStlDialog(record_));
  EXPECT_EQ(PrError(), 0x100B);
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_EQ(RecordedSystemErrors()[0], "Erreur $100b a l'ouverture de la boite de style");
}

TEST_F(PrintingManagerTest, CancellingThePrintDialogReturnsFalseSilently) {
  PrintDefault(record_);
  const TPrint before = **record_;
  host_.job = {PrinterDialogOutcome::kCancel};
  EXPECT_FALSE(PrJobDialog(record_));
  EXPECT_EQ(PrError(), 0);
  EXPECT_TRUE(RecordedSystemErrors().empty());
  EXPECT_EQ(std::memcmp(*record_, &before, sizeof(TPrint)), 0);

  // One error is enough here: the print dialog is not tried again with the default printer, so a
  // single outcome is queued.
  host_.job = {PrinterDialogOutcome::kError};
  host_.dialogError = 0x1008;
  EXPECT_FALSE(PrJobDialog(record_));
  EXPECT_EQ(PrError(), 0x1008);
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_EQ(RecordedSystemErrors()[0], "L'imprimante n'est pas accessible. Refaites une mise en page.(Erreur $1008)");

  host_.job = {PrinterDialogOutcome::kOk};
  EXPECT_TRUE(PrJobDialog(record_));
  // Pages 2 to 3 come from Choose, and iFstPage and iLstPage are what PrClosePage later tests.
  EXPECT_EQ((*record_)->iFstPage, 2);
  EXPECT_EQ((*record_)->iLstPage, 3);
}

TEST_F(PrintingManagerTest, JobMergeCopiesThePagesAndCopiesAndValidateChangesNothing) {
  THPrint other = reinterpret_cast<THPrint>(NewHandle(Size(sizeof(TPrint))));
  std::memset(*other, 0, sizeof(TPrint));
  (*record_)->iFstPage = 4;
  (*record_)->iLstPage = 6;
  (*record_)->iCopies = 3;
  (*record_)->iHRes = 600;
  // The source also has a resolution of 600, which must stay behind: the target's is still 0
  // afterwards.
  PrJobMerge(record_, other);
  EXPECT_EQ((*other)->iFstPage, 4);
  EXPECT_EQ((*other)->iLstPage, 6);
  EXPECT_EQ((*other)->iCopies, 3);
  EXPECT_EQ((*other)->iHRes, 0);
  const TPrint before = **other;
  EXPECT_FALSE(PrValidate(other));
  EXPECT_EQ(std::memcmp(*other, &before, sizeof(TPrint)), 0);
  DisposHandle(reinterpret_cast<Handle>(other));
}

// Four pages, each a rectangle as wide as its number.
void PrintFourPages(THPrint rec) {
  // A null port makes PrOpenDoc allocate one, which PrCloseDoc frees at the end; port must not be
  // used after that.
  TPPrPort port = PrOpenDoc(rec, nullptr, nullptr);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(thePort, &port->gPort);
  for (int page = 1; page <= 4; ++page) {
    // Without a frame the picture takes the record's page area.
    PrOpenPage(port, nullptr);
    EXPECT_EQ(port->gPort.device, 1);
    EXPECT_EQ(port->gPort.portRect, (*rec)->rPage);
    // Top, left, bottom, right: page 3 is painted from 10 to 13 across, so the width tells which
    // page was printed.
    const Rect r{10, 10, 20, SInt16(10 + page)};
    PaintRect(&r);
    PrClosePage(port);
    // The count goes up for pages outside the range too, or the later ones would be numbered
    // wrongly.
    EXPECT_EQ(port->pageNumber, page);
  }
  PrCloseDoc(port);
}

TEST_F(PrintingManagerTest, ARangeOfTwoToThreeRecordsFourPagesAndPrintsTwo) {
  PrintDefault(record_);
  host_.job = {PrinterDialogOutcome::kOk};
  ASSERT_TRUE(PrJobDialog(record_));
  // Drops the entries of the default printer and the dialog, leaving those of the document.
  host_.log.clear();
  PrintFourPages(record_);
  EXPECT_EQ(PrError(), 0);
  // Pages 1 and 4 leave no trace here: they were recorded and thrown away without the host being
  // called.
  EXPECT_EQ(host_.log, (std::vector<std::string>{"open 'Impression ORVA' on 'Chosen printer'", "start page", "end page",
                                                 "start page", "end page", "close"}));
  // Pages 2 and 3: 2 and 3 points wide on a 576-point page of 2400 dots.
  std::vector<std::string> fills;
  for (const std::string& c : host_.device.calls)
    if (c.rfind("fill", 0) == 0) fills.push_back(c);
  // Left, top, right, bottom in dots, rounded down: 10 points give 41, 20 give 83, and the right
  // edges 12 and 13 give 50 and 54.
  EXPECT_EQ(fills, (std::vector<std::string>{"fill rect 41,41,50,83 #000000", "fill rect 41,41,54,83 #000000"}));
}

TEST_F(PrintingManagerTest, APageOpenedTwiceStartsOverAndAPageLeftOpenIsNotPrinted) {
  PrintDefault(record_);
  TPPrPort port = PrOpenDoc(record_, nullptr, nullptr);
  ASSERT_NE(port, nullptr);
  PrOpenPage(port, nullptr);
  const Rect first{0, 0, 10, 10};
  PaintRect(&first);
  // Opened again without a close: the 10-point square recorded so far must vanish, and the page
  // count must not move.
  PrOpenPage(port, nullptr);
  const Rect second{0, 0, 20, 20};
  PaintRect(&second);
  PrClosePage(port);
  PrOpenPage(port, nullptr);
  PaintRect(&first);
  PrCloseDoc(port);  // the third page was never closed
  std::vector<std::string> fills;
  for (const std::string& c : host_.device.calls)
    if (c.rfind("fill", 0) == 0) fills.push_back(c);
  // 20 points make 83 dots, so this is the second square; the first would have ended at 41.
  EXPECT_EQ(fills, (std::vector<std::string>{"fill rect 0,0,83,83 #000000"}));
  // The page left open never reached StartPage, and giving it up is not an error.
  EXPECT_EQ(host_.pagesStarted, 1);
  EXPECT_EQ(PrError(), 0);
}

TEST_F(PrintingManagerTest, FailuresOfTheDocumentSetThePrintError) {
  PrintDefault(record_);
  // The refusal comes after the port and the record copy were allocated, so this also runs
  // PrOpenDoc's clean-up path.
  host_.openFails = true;
  EXPECT_EQ(PrOpenDoc(record_, nullptr, nullptr), nullptr);
  EXPECT_EQ(PrError(), kPrLayerError);

  // Clears the error, so that the next checks cannot pass on the old value.
  PrOpen();
  host_.openFails = false;
  host_.startFails = true;
  host_.endDocFails = true;
  // A port owned by the test is not freed by PrCloseDoc, so its fields can still be read
  // afterwards.
  TPrPort storage{};
  TPPrPort port = PrOpenDoc(record_, &storage, nullptr);
  ASSERT_EQ(port, &storage);
  PrOpenPage(port, nullptr);
  PrClosePage(port);
  // Comes from StartPage; the document is still open and has to be closed.
  EXPECT_EQ(PrError(), kPrLayerError);
  PrCloseDoc(port);
  // The closing error takes the place of the page's.
  EXPECT_EQ(PrError(), kPrCloseDocError);
  EXPECT_EQ(storage.record, nullptr);

  // With no host at all, PrOpenDoc stops at its first check. TearDown puts the previous host back.
  SetPrinterHost(nullptr);
  PrOpen();
  EXPECT_EQ(PrOpenDoc(record_, nullptr, nullptr), nullptr);
  EXPECT_EQ(PrError(), kPrLayerError);
}

}  // namespace
