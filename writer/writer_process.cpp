/*
 * Starts a private Writer as a child process, connects to it over UNO and takes it down again.
 * Starting makes a folder, installs the extensions into the profile inside it, spawns the office
 * on that profile with a random pipe name, then polls the pipe until it resolves, the child exits
 * or time runs out. Children lead process groups of their own, so a kill sent to the negative pid
 * also reaches what they started. Ending runs in the order ask, wait, kill, and removes the folder
 * last, once the wait for its user is over.
 */
#include "writer/writer_process.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include "platform/automation/error.h"
#include "writer/private_folder.h"
#include "writer/uno_text.h"

namespace writer {
namespace {

constexpr const char* office_program = "/usr/lib/libreoffice/program/soffice.bin";
// The office's own runtime settings, with every type library of the
// office (the bridge needs the office API's types to speak to Writer).
constexpr const char* office_bootstrap = "file:///usr/lib/libreoffice/program/unorc";
// The angle brackets and the star make UNO read the files of this directory as type libraries,
// instead of taking the path as one library.
constexpr const char* office_types = "<file:///usr/lib/libreoffice/program/types>*";

// The pid keeps two hosts apart and the random part, below 1000000000, keeps apart the Writers of
// one host, as in formdesk_4120_73519.
std::string random_name() {
  std::random_device device;
  return "formdesk_" + std::to_string(::getpid()) + "_" + std::to_string(device() % 1000000000u);
}

// Returns the child's pid, or -1 when fork fails. A program that cannot be executed is not
// reported here: the child exits with 127, which the caller sees through wait_for_end. args[0]
// must be a full path, because execv does not search PATH. The log is truncated on each call, so
// it holds the output of the latest program only.
pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& log) {
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::setpgid(0, 0);
  // Writer ends with this process however it ends (killed, aborted),
  // not only when it is ended in order.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have died before prctl took effect, and then no death signal would come. A
  // changed parent pid shows that, and the child gives up.
  if (::getppid() != parent) ::_exit(127);
  const int in = ::open("/dev/null", O_RDONLY);
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (in >= 0) ::dup2(in, 0);
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
  }
  // The pointers borrow the strings of `args`, which outlive the exec; execv needs the null
  // pointer at the end.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

// Writer's exit code after it made a new profile: start it again.
constexpr int restart_after_new_profile = 81;

// Waits at most `limit` for the process to end; true when it did.
bool wait_for_end(pid_t pid, std::chrono::milliseconds limit, int* exit_code = nullptr) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    // An end by a signal has no exit code and is given as -1.
    if (r == pid && exit_code) *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r == pid) return true;
    // Not waitable (the host ignores SIGCHLD): ended when it is gone.
    if (r < 0 && errno == ECHILD && ::kill(pid, 0) != 0) return true;
    // Checked after waitpid, so a limit of 0 still polls once without sleeping; start() relies on
    // that.
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

constexpr const char* unopkg_program = "/usr/lib/libreoffice/program/unopkg";

// The command that runs `unopkg add` for the user of `profile`. unopkg
// refuses to add an extension for one user when it runs as root (a build
// container): it then runs as nobody, over a profile and a copy of the
// extension that nobody owns, inside `folder`.
std::vector<std::string> unopkg_add(const std::filesystem::path& folder, const std::filesystem::path& profile,
                                    const std::filesystem::path& extension) {
  // The extension stays the last argument, since the root case below replaces it through back().
  std::vector<std::string> command{unopkg_program, "add", "--suppress-license",
                                   "-env:UserInstallation=" + to_utf8(file_url(profile)), extension.string()};
  if (::geteuid() != 0) return command;
  const struct passwd* nobody = ::getpwnam("nobody");
  if (!nobody) automation::raise(automation::error::not_available, "没有用户 nobody，root 无法用 unopkg 安装扩展");
  const std::filesystem::path copy = folder / extension.filename();
  std::filesystem::create_directories(profile);
  std::filesystem::copy_file(extension, copy, std::filesystem::copy_options::overwrite_existing);
  // The folder stays closed to others but for passing through it.
  std::filesystem::permissions(folder, std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
  if (::chown(profile.c_str(), nobody->pw_uid, nobody->pw_gid) != 0 ||
      ::chown(copy.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
    automation::raise(automation::error::not_available, "无法把扩展和配置文件夹交给用户 nobody");
  command.back() = copy.string();
  // Put in front, so the unopkg command becomes the arguments of env. The ids and the
  // supplementary groups are dropped before unopkg runs, and HOME points to the profile because
  // root's own home is not nobody's.
  command.insert(command.begin(), {"/usr/bin/setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
                                   "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups", "/usr/bin/env",
                                   "HOME=" + profile.string()});
  return command;
}

// `unopkg add` into `profile`, waited for a bounded time (its process
// group killed after it).
void add_extension(const std::filesystem::path& folder, const std::filesystem::path& profile,
                   const std::filesystem::path& extension, const std::filesystem::path& log) {
  const pid_t pid = spawn(unopkg_add(folder, profile, extension), log);
  if (pid < 0) automation::raise(automation::error::not_available, "无法启动 unopkg");
  int exit_code = -1;
  if (!wait_for_end(pid, std::chrono::seconds(120), &exit_code)) {
    ::kill(-pid, SIGKILL);
    // Collects the killed child, so it has normally gone before the raise lets the caller remove
    // the folder.
    wait_for_end(pid, std::chrono::seconds(5));
    automation::raise(automation::error::not_available, "unopkg 在 120 秒内没有装好扩展“" + extension.string() + "”");
  }
  if (exit_code != 0)
    automation::raise(automation::error::not_available,
                      "unopkg 没能装上扩展“" + extension.string() + "”（退出码 " + std::to_string(exit_code) + "）");
}

}  // namespace

css::uno::Reference<css::uno::XComponentContext> local_context() {
  // Initialised on the first call, under the language's lock for statics. When the lambda throws,
  // the static stays unset and the next call tries again.
  static const css::uno::Reference<css::uno::XComponentContext> context = [] {
    try {
      // Must be set before the context is made, which reads it while it starts up.
      rtl::Bootstrap::set(OUString::createFromAscii("URE_MORE_TYPES"), OUString::createFromAscii(office_types));
      return cppu::defaultBootstrap_InitialComponentContext(OUString::createFromAscii(office_bootstrap));
    } catch (const cppu::BootstrapException& e) {
      automation::raise(automation::error::not_available, "UNO 运行环境无法启动：" + to_utf8(e.getMessage()));
    } catch (const css::uno::Exception& e) {
      automation::raise(automation::error::not_available, "UNO 运行环境无法启动：" + to_utf8(e.Message));
    }
  }();
  return context;
}

std::unique_ptr<WriterProcess> WriterProcess::start(std::chrono::seconds timeout,
                                                    const std::vector<std::filesystem::path>& extensions,
                                                    Windows windows) {
  // Owned from the first step, so a raise anywhere below runs the destructor, and with it end(),
  // over whatever exists by then.
  std::unique_ptr<WriterProcess> writer(new WriterProcess);
  writer->folder_ = make_private_folder("formdesk-writer");
  const std::string pipe = random_name();
  std::vector<std::string> args{office_program, "--nologo", "--norestore", "--nodefault", "--nolockcheck",
                                "-env:UserInstallation=" + to_utf8(file_url(writer->folder_ / "profile")),
                                "--accept=pipe,name=" + pipe + ";urp;StarOffice.ComponentContext"};
  // Inserted after the first element, because args[0] must stay the program's path.
  if (windows == Windows::headless) args.insert(args.begin() + 1, {"--headless", "--invisible"});
  const std::filesystem::path log = writer->folder_ / "writer.log";
  // Done before Writer is spawned, so the extensions are in the profile when it loads, and the two
  // programs do not use the profile at once.
  for (const std::filesystem::path& extension : extensions)
    add_extension(writer->folder_, writer->folder_ / "profile", extension, log);
  writer->pid_ = spawn(args, log);
  if (writer->pid_ < 0) automation::raise(automation::error::not_available, "无法启动 Writer");
  bool restarted = false;

  const auto resolver = css::bridge::UnoUrlResolver::create(local_context());
  const OUString url = to_ou("uno:pipe,name=" + pipe + ";urp;StarOffice.ComponentContext");
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // NoConnectException only means that nobody listens on the pipe yet, so the loop goes on.
    // Other UNO exceptions leave start().
    try {
      writer->context_.set(resolver->resolve(url), css::uno::UNO_QUERY_THROW);
      break;
    } catch (const css::connection::NoConnectException&) {
    }
    int exit_code = -1;
    if (wait_for_end(writer->pid_, std::chrono::milliseconds(0), &exit_code)) {
      // One restart is accepted, and only for the new-profile code. A second exit with 81, or a
      // first with any other code, raises.
      if (exit_code != restart_after_new_profile || restarted)
        automation::raise(automation::error::not_available,
                          "Writer 启动后退出了（退出码 " + std::to_string(exit_code) + "）");
      // The deadline is not moved: with 90 seconds, a restart after 20 leaves 70.
      restarted = true;
      writer->pid_ = spawn(args, log);
      if (writer->pid_ < 0) automation::raise(automation::error::not_available, "无法启动 Writer");
    }
    if (std::chrono::steady_clock::now() >= until)
      automation::raise(automation::error::not_available, "Writer 在 " + std::to_string(timeout.count()) +
                                                              " 秒内没有应答");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  writer->desktop_ = css::frame::Desktop::create(writer->context_);
  return writer;
}

WriterProcess::~WriterProcess() { end(); }

// Does nothing to a process when pid_ is not positive, as after a failed fork or an earlier call,
// but still removes the folder.
void WriterProcess::end() {
  if (pid_ > 0) {
    try {
      if (desktop_.is()) desktop_->terminate();
    } catch (const css::uno::Exception&) {
      // A Writer that went away while quitting has quit.
    }
    // Released before the wait, so this side holds no objects of a Writer that is trying to quit.
    desktop_.clear();
    context_.clear();
    // Decides by the process, not by what terminate() returned, since Writer can refuse to quit.
    // The two waits take at most about 15 seconds.
    if (!wait_for_end(pid_, std::chrono::seconds(10))) {
      ::kill(-pid_, SIGKILL);
      wait_for_end(pid_, std::chrono::seconds(5));
    }
    pid_ = -1;
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

}  // namespace writer
