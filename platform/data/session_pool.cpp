#include "platform/data/session_pool.h"

#include <deque>
#include <mutex>

namespace data {

namespace {

constexpr std::size_t pool_capacity = 4;

struct Pool {
  std::mutex mutex;
  std::deque<std::unique_ptr<SqlCipherSession>> idle;  // oldest first
};

// Never destroyed: connections held by other libraries' module state are
// released after this library's statics would be gone, at process exit.
Pool& pool() {
  static Pool* p = new Pool;
  return *p;
}

}  // namespace

std::unique_ptr<SqlCipherSession> take_pooled_session(const text::Text& path, const text::Text& key) {
  Pool& p = pool();
  std::unique_ptr<SqlCipherSession> found;
  {
    std::lock_guard lock(p.mutex);
    for (auto it = p.idle.begin(); it != p.idle.end(); ++it) {
      if ((*it)->path() == path && (*it)->key() == key) {
        found = std::move(*it);
        p.idle.erase(it);
        break;
      }
    }
  }
  if (found && !found->reusable()) found.reset();  // replaced or removed file: open afresh
  return found;
}

void recycle_session(std::unique_ptr<Session> session) {
  auto* cipher = dynamic_cast<SqlCipherSession*>(session.get());
  if (!cipher || !cipher->reusable()) return;  // closed here
  std::unique_ptr<SqlCipherSession> keep(static_cast<SqlCipherSession*>(session.release()));
  std::unique_ptr<SqlCipherSession> evicted;
  Pool& p = pool();
  std::lock_guard lock(p.mutex);
  p.idle.push_back(std::move(keep));
  if (p.idle.size() > pool_capacity) {
    evicted = std::move(p.idle.front());
    p.idle.pop_front();
  }
}

void drop_pooled_sessions() {
  std::deque<std::unique_ptr<SqlCipherSession>> closing;
  Pool& p = pool();
  {
    std::lock_guard lock(p.mutex);
    closing.swap(p.idle);
  }
}

}  // namespace data
