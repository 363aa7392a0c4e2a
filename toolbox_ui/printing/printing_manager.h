// The Printing Manager: the Toolbox's print record and page loop on the host's printing. Each page
// drawn into the printing port is recorded as a picture and, when it lies in the job's page range,
// replayed on the printer by the page converter.
#pragma once

#include "graphics/picture.h"
#include "toolbox_ui/printing/print_record.h"

struct TPrPort {
  GrafPort gPort;
  void* printerContext;  // the host's document (the printer device context on Windows)
  THPrint record;        // a copy of the print record for this document
  SInt32 pageNumber;     // pages closed so far
  PicHandle page;        // the page being recorded
  bool allocated;        // PrOpenDoc allocated the port
};
using TPPrPort = TPrPort*;

constexpr SInt16 kPrLayerError = 9999;  // the layer could not do it
constexpr SInt16 kPrCloseDocError = 1;  // ending the document failed
constexpr const char* kPrDocumentName = "Impression ORVA";
constexpr const char* kPrStyleErrorFormat = "Erreur $%lx a l'ouverture de la boite de style";
constexpr const char* kPrJobErrorFormat = "L'imprimante n'est pas accessible. Refaites une mise en page.(Erreur $%lx)";

void PrOpen();
void PrClose();
SInt16 PrError();
void PrSetError(SInt16 error);

void PrintDefault(THPrint hPrint);
Boolean PrStlDialog(THPrint hPrint);
Boolean PrJobDialog(THPrint hPrint);
void PrJobMerge(THPrint hPrintSrc, THPrint hPrintDst);
Boolean PrValidate(THPrint hPrint);

TPPrPort PrOpenDoc(THPrint hPrint, TPPrPort pPrPort, Ptr pIOBuf);
void PrOpenPage(TPPrPort pPrPort, const Rect* pPageFrame);
void PrClosePage(TPPrPort pPrPort);
void PrCloseDoc(TPPrPort pPrPort);
void PrPicFile(THPrint hPrint, TPPrPort pPrPort, Ptr pIOBuf, Ptr pDevBuf, void* prStatus);
