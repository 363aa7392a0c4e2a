// A PDF file as a printer: pages of a fixed resolution drawn through the page converter's
// device calls into cairo, each page one PDF page of the paper's size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/print/page_device.h"

class PdfPrinter {
 public:
  // paper in points (1/72 inch); the page area (in device pixels at `resolution` dots per inch)
  // starts pageLeft, pageTop points in from the paper's corner.
  struct Paper {
    double widthPoints = 595, heightPoints = 842;
    double pageLeft = 0, pageTop = 0;
    std::int32_t resolution = 300;
  };

  PdfPrinter();
  ~PdfPrinter();
  PdfPrinter(const PdfPrinter&) = delete;
  PdfPrinter& operator=(const PdfPrinter&) = delete;

  // False (with error()) when the file cannot be made.
  bool Open(const std::string& path, const Paper& paper);
  // Each page between StartPage and EndPage; device() draws on it.
  bool StartPage();
  bool EndPage();
  // Finishes the file; false when anything failed on the way (the file is then incomplete).
  bool Close();
  PageDevice& device();
  const std::string& error() const { return error_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::string error_;
};
