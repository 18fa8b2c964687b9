#pragma once
// How the edition libraries print in a scripted session: PDFs are made by
// LibreOffice as in the window, but a session without a display starts no
// print process. Asking to print, and a final copy being ready, are written
// into the log instead, as they happen.

#include <functional>

#include <nlohmann/json.hpp>

#include "platform/office/libreoffice_printing.h"

namespace host {

class ScriptPrinting : public office::LibreOfficePrinting {
 public:
  // Each happening as a log event: {"event": "final_copy" or "print",
  // "document": path}.
  explicit ScriptPrinting(std::function<void(nlohmann::ordered_json event)> log);
  ~ScriptPrinting() override;  // no longer the installed one

  void ready_to_print(const std::filesystem::path& docx) override;
  void print(const std::filesystem::path& docx) override;

 private:
  std::function<void(nlohmann::ordered_json)> log_;
  document::PrintService* previous_;
};

}  // namespace host
