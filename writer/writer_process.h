#pragma once
// A Writer (headless, unless asked for windows) this process starts for itself and always ends: its
// own profile in a temporary folder, reached over a named pipe (a socket
// only this user can open), never over the network. Starting waits a
// bounded time; ending asks Writer to quit and kills it when it does not.
// Writer is also killed when this process ends without ending it (the
// parent-death signal; so the thread that starts Writer must outlive it).

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace writer {

namespace css = com::sun::star;

class WriterProcess {
 public:
  // Raises an AutomationError (not_available) naming why when Writer does
  // not start or answer within `timeout`; nothing is left running then.
  // `extensions` (.oxt files) are added to its profile first, as
  // `unopkg add` adds them for a user.
  // A Writer with windows (`shown`) needs an X server in DISPLAY; started
  // headless, Writer cancels every modal dialog at once.
  enum class Windows { headless, shown };
  static std::unique_ptr<WriterProcess> start(std::chrono::seconds timeout = std::chrono::seconds(90),
                                              const std::vector<std::filesystem::path>& extensions = {},
                                              Windows windows = Windows::headless);
  ~WriterProcess();
  WriterProcess(const WriterProcess&) = delete;
  WriterProcess& operator=(const WriterProcess&) = delete;

  const css::uno::Reference<css::uno::XComponentContext>& context() const { return context_; }
  const css::uno::Reference<css::frame::XDesktop2>& desktop() const { return desktop_; }
  pid_t pid() const { return pid_; }

 private:
  WriterProcess() = default;
  void end();

  pid_t pid_ = -1;  // leads a process group of its own
  std::filesystem::path folder_;  // the profile lives here
  css::uno::Reference<css::uno::XComponentContext> context_;
  css::uno::Reference<css::frame::XDesktop2> desktop_;
};

// The component context of this process's own UNO runtime, made once.
css::uno::Reference<css::uno::XComponentContext> local_context();

}  // namespace writer
