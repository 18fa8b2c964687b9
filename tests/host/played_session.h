#pragma once
// A scripted session (docs/journey-*.json, tests/host/data/minimal-*.json)
// played by the formdesk program (or formdesk-writer, with every document
// held by a headless Writer) on a fresh copy of an edition's template,
// once per test program, and what its final copy's PDF shows: the helpers
// the journey and the minimal application tests share.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/document/document.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/formdesk_program.h"
#include "tests/host/journey_copy_values.h"

namespace host_test {

struct Session {
  const char* form;       // Kelvane
  std::string script;     // its full path
  const char* applicant;  // the copy is named Form(applicant-number)
  bool libreoffice_saved = false;  // the template went through LibreOffice first
  bool in_writer = false;          // played by formdesk-writer
};

struct Played {
  fixtures::ScratchDir folder;
  std::filesystem::path form, copy, pdf;  // the copy and its PDF in 打印稿 beside the form
  nlohmann::json script, log;
  Outcome run;
};

// Plays the session the first time it is asked for; later calls return
// what that run left.
const Played& play(const Session& session);

std::vector<nlohmann::json> events_of(const nlohmann::json& step, const std::string& kind);

// What the applicant typed: the last text of each text box in each step
// (a refused OK is typed again), and each paragraph typed into the
// free-text areas. The picker's keywords are searches, not values.
std::vector<std::string> typed_values(const nlohmann::json& script);

// A bookmark's text without paragraph and cell marks.
std::string plain(const document::Document& doc, const std::string& bookmark);

// How often `part` stands in `text`.
std::size_t count(const std::string& text, const std::string& part);

// The session's last step, "生成打印稿", made the copy and its PDF in the
// folder chosen and was answered No when it asked to print; the form, saved
// and protected, is where the session goes on.
void expect_final_copy_made(const Played& played);

// What the funding body reads in the copy's PDF: every value typed in the
// session or held by the copy's bookmarks (`copy`) as often as LibreOffice
// shows it in the filled form, the entry marker only where the instruction
// line names it, one "√" per ticked box and no box glyph.
void expect_pdf_shows_every_value_once(const Played& played, const CopyValues& copy);

}  // namespace host_test
