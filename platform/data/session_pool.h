#pragma once
// Opening a SQLCipher file derives its key, which costs tens of
// milliseconds; the picker opens a new connection every time it is shown. A
// closed connection therefore hands its database session back to this pool,
// and the next connection to the same file with the same key takes it. A
// session is reused only while its file is the very file still at that path
// and no transaction is left open on it.

#include <memory>

#include "platform/data/sqlcipher_session.h"

namespace data {

// The pooled session for `path` opened with `key`, or nullptr.
std::unique_ptr<SqlCipherSession> take_pooled_session(const text::Text& path, const text::Text& key);
// Keeps `session` for reuse when it is reusable; otherwise closes it.
void recycle_session(std::unique_ptr<Session> session);
// Closes every pooled session (the next opening derives its key afresh).
void drop_pooled_sessions();

}  // namespace data
