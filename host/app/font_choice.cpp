#include "host/app/font_choice.h"

#include <map>
#include <utility>

#include <fontconfig/fontconfig.h>

namespace host {

namespace {

// The family fontconfig picks for `name` in language `lang` (its aliases
// and fallbacks applied), or `name` itself when it picks nothing.
QString resolve(const std::string& name, const char* lang) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(lang));
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  FcLangSetDestroy(langs);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  QString family = QString::fromStdString(name);
  FcChar8* found = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch && found)
    family = QString::fromUtf8(reinterpret_cast<const char*>(found));
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return family;
}

// Matching takes a while and a form names few fonts: each is resolved once.
const QString& resolved(const std::string& name, const char* lang) {
  static std::map<std::pair<std::string, std::string>, QString> cache;
  auto key = std::make_pair(name, std::string(lang));
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(std::move(key), resolve(name, lang)).first;
  return it->second;
}

}  // namespace

QStringList font_families(const std::string& latin, const std::string& east_asian) {
  QStringList families;
  families << resolved(latin.empty() ? "serif" : latin, "en");
  const QString& chinese = resolved(east_asian.empty() ? "serif" : east_asian, "zh-cn");
  if (!families.contains(chinese)) families << chinese;
  return families;
}

}  // namespace host
