/*
 * Passes each error text to the installed handler, which at start is a recorder that keeps the
 * latest messages in a list.
 */
#include "memory_resources/system_error.h"

namespace {

std::vector<std::string>& Recorded() {
  static std::vector<std::string> messages;
  return messages;
}

void RecordSystemError(const char* text) {
  std::vector<std::string>& messages = Recorded();
  // At the limit the oldest goes first: message 33 pushes out message 1.
  if (messages.size() >= kSystemErrorsKept) messages.erase(messages.begin());
  messages.emplace_back(text != nullptr ? text : "");
}

SystemErrorHandler gSystemErrorHandler = RecordSystemError;

}  // namespace

void orva_erreur_systeme(const char* text) { gSystemErrorHandler(text); }

SystemErrorHandler SetSystemErrorHandler(SystemErrorHandler handler) {
  SystemErrorHandler previous = gSystemErrorHandler;
  // A null is never stored, so orva_erreur_systeme can call through the pointer without a test.
  gSystemErrorHandler = handler != nullptr ? handler : RecordSystemError;
  return previous;
}

const std::vector<std::string>& RecordedSystemErrors() { return Recorded(); }

void ClearRecordedSystemErrors() { Recorded().clear(); }
