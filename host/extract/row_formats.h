#pragma once
// How formdesk extract writes its rows: CSV (RFC 4180, UTF-8, a header line)
// or JSON Lines (one object a line). Both have the same columns, in the
// same order:
//   file, edition, completion_code_present, completion_code_right,
//   protection_as_expected, every value column (value_columns()), error
// A row whose file is no form has only its file and its error; a form has
// no value under the other edition's columns (CSV: empty; JSON: absent).

#include <ostream>
#include <string>

#include "host/extract/application_reader.h"

namespace host::extract {

enum class Format { csv, json_lines };

// The CSV header line, with its line end; nothing for JSON Lines.
std::string header_line(Format format);
// One row, with its line end.
std::string row_line(Format format, const ApplicationRow& row);

}  // namespace host::extract
