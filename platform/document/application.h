#pragma once
// The word-processor application of the process: the open documents, the
// active one and the selection. One per process, created on first use; the
// thread that creates it owns the automation apartment.

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/document/document.h"
#include "platform/document/observer_list.h"
#include "platform/document/print_service.h"

namespace document {

// Where the cursor stands: at a bookmark after GoTo, or nowhere.
class Selection {
 public:
  // Selection.GoTo(What:=wdGoToBookmark, Name:=name) on the active document.
  // A bookmark that does not exist raises an error and leaves the selection.
  void go_to_bookmark(TextView name);
  const Text& bookmark() const { return bookmark_; }
  std::shared_ptr<Document> document() const { return document_.lock(); }
  // Observers hear every jump (tests record the order of a dialog's steps).
  using Observer = std::function<void(const Text& bookmark)>;
  int add_observer(Observer observer) { return observers_.add(std::move(observer)); }
  void remove_observer(int id) { observers_.remove(id); }

 private:
  friend class Application;
  Text bookmark_;
  std::weak_ptr<Document> document_;
  ObserverList<Text> observers_;
};

class Application {
 public:
  static Application& instance();

  // Documents.Open(FileName): the opened document becomes the active one.
  std::shared_ptr<Document> open(const std::filesystem::path& file);
  // How open() opens a file that is not open yet: Document::open, unless
  // a host installed its own (Writer opens it in Writer). An empty opener
  // puts Document::open back.
  using Opener = std::function<std::shared_ptr<Document>(const std::filesystem::path&)>;
  void set_opener(Opener opener) { opener_ = std::move(opener); }

  // Puts an already opened document into the list and makes it active.
  void add(std::shared_ptr<Document> doc);
  // Document.Close: removes it; the most recently active other document
  // becomes active.
  void close(const std::shared_ptr<Document>& doc);
  void close_all();

  // ActiveDocument; raises error::no_document when none is open.
  std::shared_ptr<Document> active_document() const;
  bool has_active_document() const { return !documents_.empty(); }
  const std::vector<std::shared_ptr<Document>>& documents() const { return documents_; }
  void activate(const std::shared_ptr<Document>& doc);

  Selection& selection() { return selection_; }

  // The host's printing (not owned); nullptr removes it. print_service()
  // raises error::not_available when the host installed none.
  void set_print_service(PrintService* service) { print_service_ = service; }
  PrintService& print_service() const;

 private:
  Application();
  std::vector<std::shared_ptr<Document>> documents_;  // last = active
  Selection selection_;
  PrintService* print_service_ = nullptr;
  Opener opener_;
};

}  // namespace document
