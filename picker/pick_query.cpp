#include "picker/pick_query.h"

namespace picker {

namespace {

struct KindDef {
  const char16_t* title;
  const char16_t* base;  // up to its filter, ending in white space
  const char16_t* name_column;
  const char16_t* order;
};

// Kinds 2 to 7; kind 1 chooses its base by unit kind, kind 6 binds PickFsid.
const KindDef kinds[] = {
    {u"设站单位", nullptr, u"DWMC", u" order by DWMC"},
    {u"民族", u"select FOLKID,FOLKNAME from QVDH_FOLK where FOLKID>0  ", u"FOLKNAME", u" order by FOLKNAME"},
    {u"国家", u"select NATIONID,NATIONNAME from QVDH_NATION where NATIONID>0  ", u"NATIONNAME",
     u" order by NATIONNAME"},
    {u"职位", u"select POSTID,POSTNAME from QVDH_POST where POSTID>0  ", u"POSTNAME", u" order by POSTNAME"},
    {u"一级学科", u"select SUBJECTID,NAME,FATHERID,XKMLID,SFQVD from QVDH_SUBJECT where FATHERID='0'  ", u"NAME",
     u" order by NAME"},
    {u"二级学科", u"select SUBJECTID,NAME,FATHERID,XKMLID,SFQVD from QVDH_SUBJECT where FATHERID=?  ", u"NAME",
     u" order by NAME"},
    {u"省、市、直辖市", u"select ZONEID,ZONENAME,FATHERID from QVDH_ZONENUM where FATHERID='0'  ", u"ZONENAME",
     u" order by ZONENAME"},
};

const KindDef* kind_def(std::int16_t info_type) {
  if (info_type < 1 || info_type > 7) return nullptr;
  return &kinds[info_type - 1];
}

const char16_t* unit_base(std::int16_t unit_type) {
  switch (unit_type) {
    case 0: return u"select DEPTID,DWMC,DWLX,FATHERID from QVDH_DEPT where (DWLX=2 or DWLX=3 or DWLX=5 or DWLX=6) ";
    case 2: return u"select DEPTID,DWMC,DWLX,FATHERID from QVDH_DEPT where DWLX=2 ";
    case 3: return u"select DEPTID,DWMC,DWLX,FATHERID from QVDH_DEPT where DWLX=3 ";
    default: return nullptr;
  }
}

}  // namespace

text::Text pick_title(std::int16_t info_type) {
  const KindDef* k = kind_def(info_type);
  return text::Text(k ? k->title : u"基本信息");
}

std::optional<PickQuery> build_pick_query(const PickRequest& request, text::TextView keyword) {
  const KindDef* k = kind_def(request.info_type);
  if (!k) return PickQuery{};
  const char16_t* base = request.info_type == 1 ? unit_base(request.unit_type) : k->base;
  if (!base) return std::nullopt;

  PickQuery q;
  q.sql = base;
  if (request.info_type == 6) q.params.emplace_back(request.fsid);
  if (!keyword.empty()) {
    q.sql.append(u"and ").append(k->name_column).append(u" like ?");
    text::Text pattern(u"%");
    pattern.append(keyword).append(u"%");
    q.params.emplace_back(std::move(pattern));
  }
  q.sql += k->order;
  return q;
}

}  // namespace picker
