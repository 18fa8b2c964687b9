#include "platform/document/application.h"

#include <algorithm>

#include "platform/automation/error.h"
#include "platform/automation/object.h"

namespace document {

Application& Application::instance() {
  static Application app;
  return app;
}

Application::Application() { automation::enter_apartment(); }

std::shared_ptr<Document> Application::open(const std::filesystem::path& file) {
  const std::filesystem::path full = std::filesystem::absolute(file).lexically_normal();
  for (std::shared_ptr<Document> doc : documents_) {
    std::error_code ec;
    if (doc->full_name() == full || std::filesystem::equivalent(doc->full_name(), full, ec)) {
      activate(doc);
      return doc;
    }
  }
  std::shared_ptr<Document> doc = opener_ ? opener_(full) : Document::open(full);
  documents_.push_back(doc);
  return doc;
}

void Application::add(std::shared_ptr<Document> doc) {
  std::erase(documents_, doc);
  documents_.push_back(std::move(doc));
}

void Application::activate(const std::shared_ptr<Document>& doc) {
  auto it = std::find(documents_.begin(), documents_.end(), doc);
  if (it == documents_.end()) return;
  std::rotate(it, it + 1, documents_.end());
}

void Application::close(const std::shared_ptr<Document>& doc_ref) {
  // Hold our own reference: the caller's may be an element of documents_,
  // which the erase below destroys.
  const std::shared_ptr<Document> doc = doc_ref;
  if (!doc) return;
  std::erase(documents_, doc);
  if (selection_.document_.lock() == doc) {
    selection_.document_.reset();
    selection_.bookmark_.clear();
  }
  doc->close();
}

void Application::close_all() {
  while (!documents_.empty()) close(documents_.back());
}

PrintService& Application::print_service() const {
  if (!print_service_) automation::raise(automation::error::not_available, "没有可用的打印服务");
  return *print_service_;
}

std::shared_ptr<Document> Application::active_document() const {
  if (documents_.empty())
    automation::raise(automation::error::no_document, "该命令无效，因为没有打开的文档。");
  return documents_.back();
}

void Selection::go_to_bookmark(TextView name) {
  std::shared_ptr<Document> doc = Application::instance().active_document();
  if (!doc->has_bookmark(name))
    automation::raise(automation::error::collection_member_missing,
                      "集合所要求的成员不存在。（书签“" + text::to_utf8(name) + "”）");
  bookmark_ = Text(name);
  document_ = doc;
  observers_.notify(bookmark_);
}

}  // namespace document
