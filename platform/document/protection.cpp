#include "platform/document/protection.h"

#include <openssl/crypto.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/document/wordml.h"
#include "platform/ooxml/password_hash.h"
#include "platform/ooxml/xml_part.h"

namespace document {
namespace {

// settings.xml children that come before documentProtection in the schema
// (Word refuses a settings part whose elements are out of order).
constexpr const char* before_protection[] = {
    "writeProtection", "view", "zoom", "removePersonalInformation", "removeDateAndTime",
    "doNotDisplayPageBoundaries", "displayBackgroundShape", "printPostScriptOverText",
    "printFractionalCharacterWidth", "printFormsData", "embedTrueTypeFonts", "embedSystemFonts",
    "saveSubsetFonts", "saveFormsData", "mirrorMargins", "alignBordersAndEdges",
    "bordersDoNotSurroundHeader", "bordersDoNotSurroundFooter", "gutterAtTop",
    "hideSpellingErrors", "hideGrammaticalErrors", "activeWritingStyle", "proofState",
    "formsDesign", "attachedTemplate", "linkStyles", "stylePaneFormatFilter",
    "stylePaneSortMethod", "documentType", "mailMerge", "revisionView", "trackRevisions",
    "doNotTrackMoves", "doNotTrackFormatting"};

const char* local_name(const pugi::xml_node& n) {
  const char* colon = std::strchr(n.name(), ':');
  return colon ? colon + 1 : n.name();
}

pugi::xml_node protection_element(const pugi::xml_document& settings) {
  for (pugi::xml_node c : settings.document_element().children())
    if (std::strcmp(local_name(c), "documentProtection") == 0) return c;
  return {};
}

// Attribute by local name, whatever the prefix.
const char* attr(const pugi::xml_node& e, const char* local) {
  for (pugi::xml_attribute a : e.attributes()) {
    const char* colon = std::strchr(a.name(), ':');
    if (std::strcmp(colon ? colon + 1 : a.name(), local) == 0) return a.value();
  }
  return "";
}

bool is_on(std::string_view v) { return v == "1" || v == "true" || v == "on"; }

// Word's 100000 hashing rounds take tens of milliseconds, and a form is
// unprotected and protected again around every dialog, always with the same
// password: the last hash made or checked is remembered (in memory only).
struct LastHash {
  std::string digest, salt;
  text::Text input;
  int spins = -1;
  std::string result;
};

LastHash& last_hash() {
  static LastHash last;
  return last;
}

std::string remembered_hash(const std::string& digest, const std::string& salt,
                            const text::Text& input, int spins) {
  LastHash& last = last_hash();
  if (last.spins == spins && last.digest == digest && last.salt == salt && last.input == input)
    return last.result;
  std::string result = ooxml::spun_hash(digest, salt, input, spins);
  last = LastHash{digest, salt, input, spins, result};
  return result;
}

bool same_bytes(const std::string& a, const std::string& b) {
  return !a.empty() && a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

int protection_type(const pugi::xml_document& settings) {
  pugi::xml_node e = protection_element(settings);
  if (!e || !is_on(attr(e, "enforcement"))) return -1;
  const std::string_view edit = attr(e, "edit");
  if (edit == "forms") return 2;
  if (edit == "comments") return 1;
  if (edit == "readOnly") return 3;
  if (edit == "trackedChanges") return 0;
  return -1;  // "none" or unknown: nothing is enforced
}

void write_protection(pugi::xml_document& settings, int type, text::TextView password) {
  static const char* const edits[] = {"trackedChanges", "comments", "forms", "readOnly"};
  pugi::xml_node root = settings.document_element();
  remove_protection(settings);
  pugi::xml_node after;
  for (pugi::xml_node c : root.children())
    for (const char* name : before_protection)
      if (std::strcmp(local_name(c), name) == 0) after = c;
  // Element and attributes in the WordprocessingML namespace, whatever
  // prefix the part uses: unqualified attributes belong to no namespace and
  // other programs ignore them.
  const std::string w = ooxml::named_prefix_for(root, wordml::main_ns, "w") + ":";
  const std::string element = w + "documentProtection";
  pugi::xml_node e = after ? root.insert_child_after(element.c_str(), after)
                           : root.prepend_child(element.c_str());
  e.append_attribute((w + "edit").c_str()) = edits[type];
  e.append_attribute((w + "enforcement").c_str()) = "1";
  if (password.empty()) return;
  // Word 2010's form: SHA-512 over the legacy key text, with a fresh salt
  // unless this very password was just hashed that way.
  const text::Text key_text = ooxml::legacy_key_text(ooxml::legacy_password_key(password));
  const LastHash& last = last_hash();
  ooxml::PasswordHash h;
  if (last.digest == "SHA512" && last.spins == ooxml::default_spin_count && last.input == key_text) {
    h = {ooxml::base64_encode(last.result), ooxml::base64_encode(last.salt), last.spins};
  } else {
    h = ooxml::hash_password(password);
    last_hash() = LastHash{"SHA512", ooxml::base64_decode(h.salt_base64), key_text, h.spin_count,
                           ooxml::base64_decode(h.hash_base64)};
  }
  e.append_attribute((w + "cryptProviderType").c_str()) = "rsaAES";
  e.append_attribute((w + "cryptAlgorithmClass").c_str()) = "hash";
  e.append_attribute((w + "cryptAlgorithmType").c_str()) = "typeAny";
  e.append_attribute((w + "cryptAlgorithmSid").c_str()) = "14";
  e.append_attribute((w + "cryptSpinCount").c_str()) = h.spin_count;
  e.append_attribute((w + "hash").c_str()) = h.hash_base64.c_str();
  e.append_attribute((w + "salt").c_str()) = h.salt_base64.c_str();
}

bool password_matches(const pugi::xml_document& settings, text::TextView password) {
  pugi::xml_node e = protection_element(settings);
  if (!e) return true;
  const text::Text key_text = ooxml::legacy_key_text(ooxml::legacy_password_key(password));
  // Word 2010: hash over the legacy key text.
  if (*attr(e, "hash")) {
    const std::string digest = ooxml::digest_for_sid(std::atoi(attr(e, "cryptAlgorithmSid")));
    const std::string salt = ooxml::base64_decode(attr(e, "salt"));
    const std::string stored = ooxml::base64_decode(attr(e, "hash"));
    const int spins = std::atoi(attr(e, "cryptSpinCount"));
    if (digest.empty() || spins < 0 || spins > 10'000'000) return false;
    return same_bytes(stored, remembered_hash(digest, salt, key_text, spins));
  }
  // Newer writers: hash over the password itself (some over the legacy key
  // text, so both are tried).
  if (*attr(e, "hashValue")) {
    const std::string digest = ooxml::digest_for_name(attr(e, "algorithmName"));
    const std::string salt = ooxml::base64_decode(attr(e, "saltValue"));
    const std::string stored = ooxml::base64_decode(attr(e, "hashValue"));
    const int spins = std::atoi(attr(e, "spinCount"));
    if (digest.empty() || spins < 0 || spins > 10'000'000) return false;
    return same_bytes(stored, remembered_hash(digest, salt, text::Text(password), spins)) ||
           same_bytes(stored, remembered_hash(digest, salt, key_text, spins));
  }
  return true;  // protected without a password
}

bool protection_is(const pugi::xml_document& settings, int type, text::TextView password) {
  if (protection_type(settings) != type) return false;
  const pugi::xml_node e = protection_element(settings);
  const bool has_hash = *attr(e, "hash") || *attr(e, "hashValue");
  if (password.empty()) return !has_hash;
  return has_hash && password_matches(settings, password);
}

void remove_protection(pugi::xml_document& settings) {
  if (pugi::xml_node e = protection_element(settings)) e.parent().remove_child(e);
}

void init_settings(pugi::xml_document& settings) {
  settings.reset();
  pugi::xml_node decl = settings.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  decl.append_attribute("standalone") = "yes";
  settings.append_child("w:settings").append_attribute("xmlns:w") = wordml::main_ns;
}

}  // namespace document
