#pragma once
// Who listens to a document or the selection: observers are added, get an
// id to be removed by, and hear each event in the order they were added.

#include <functional>
#include <utility>
#include <vector>

namespace document {

template <class Event>
class ObserverList {
 public:
  using Observer = std::function<void(const Event&)>;

  int add(Observer observer) {
    observers_.emplace_back(next_id_, std::move(observer));
    return next_id_++;
  }
  void remove(int id) {
    std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
  }
  void notify(const Event& event) const {
    // A copy: an observer may remove itself, or add another.
    const auto observers = observers_;
    for (const auto& [id, o] : observers) o(event);
  }

 private:
  std::vector<std::pair<int, Observer>> observers_;
  int next_id_ = 1;
};

}  // namespace document
