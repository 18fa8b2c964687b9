#pragma once
// The six code tables of the reference database Info_DB.dat: their columns
// in query order with their types. Numeric codes are INTEGER (compared with
// numbers); the parent codes of disciplines and regions, and the discipline
// and region codes themselves, are TEXT (compared as text, leading zeros
// kept). The first column is each table's code and its key.
//
// Header-only, so that the build-time generator shares it with the libraries.

#include <array>
#include <string_view>

namespace refdb {

enum class ColumnType { integer, text };

struct ColumnDef {
  std::string_view name;
  ColumnType type;
  std::string_view collation = {};  // declared on the column; empty: SQLite's own
};

struct TableDef {
  std::string_view name;
  std::array<ColumnDef, 5> columns;  // the first `column_count` are used
  std::size_t column_count;
  // Indexes for the picker's filters and sort orders (a comma-separated
  // list is one composite index). They cover every column the picker reads,
  // so a listing is one ordered walk through an index.
  std::array<std::string_view, 2> indexes;
};

inline constexpr ColumnType integer = ColumnType::integer;
inline constexpr ColumnType text = ColumnType::text;
inline constexpr std::string_view pinyin = "zh";  // data::zh_collation

inline constexpr std::array<TableDef, 6> reference_tables{{
    {"QVDH_DEPT", {{{"DEPTID", integer}, {"DWMC", text, pinyin}, {"DWLX", integer}, {"FATHERID", integer}}}, 4,
     {"DWMC,DWLX,DEPTID,FATHERID", "DWLX,DWMC,DEPTID,FATHERID"}},
    {"QVDH_FOLK", {{{"FOLKID", integer}, {"FOLKNAME", text, pinyin}}}, 2, {"FOLKNAME,FOLKID"}},
    {"QVDH_NATION", {{{"NATIONID", integer}, {"NATIONNAME", text, pinyin}}}, 2, {"NATIONNAME,NATIONID"}},
    {"QVDH_POST", {{{"POSTID", integer}, {"POSTNAME", text, pinyin}}}, 2, {"POSTNAME,POSTID"}},
    {"QVDH_SUBJECT",
     {{{"SUBJECTID", text}, {"NAME", text, pinyin}, {"FATHERID", text}, {"XKMLID", text}, {"SFQVD", integer}}}, 5,
     {"FATHERID,NAME,SUBJECTID,XKMLID,SFQVD"}},
    {"QVDH_ZONENUM", {{{"ZONEID", text}, {"ZONENAME", text, pinyin}, {"FATHERID", text}}}, 3, {"FATHERID,ZONENAME,ZONEID"}},
}};

}  // namespace refdb
