#include "platform/office/libreoffice_printing.h"

#include <stdlib.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/automation/error.h"
#include "platform/office/child_process.h"
#include "platform/ooxml/atomic_file.h"

namespace office {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& why) { automation::raise(automation::error::file_error, why); }

// A folder of its own under the temporary folder, removed with it.
class WorkFolder {
 public:
  WorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "formdesk-pdf-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) fail(std::string("不能创建临时文件夹：") + std::strerror(errno));
    path_ = pattern;
  }
  ~WorkFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The file URL LibreOffice takes for its profile folder.
std::string file_url(const fs::path& path) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

}  // namespace

LibreOfficePrinting::LibreOfficePrinting(fs::path print_program) : print_program_(std::move(print_program)) {}

void LibreOfficePrinting::save_as_pdf(const fs::path& docx, const fs::path& pdf) {
  if (!fs::is_regular_file(docx)) fail("找不到文件 " + docx.string());
  const fs::path soffice = find_program("soffice");
  if (soffice.empty()) fail("没有安装 LibreOffice（找不到 soffice），不能把文档转换为 PDF");

  const WorkFolder work;
  const fs::path out = work.path() / "out";
  const Finished run = run_and_wait(soffice,
                                    {"-env:UserInstallation=" + file_url(work.path() / "profile"),
                                     "--headless", "--convert-to", "pdf", "--outdir", out.string(),
                                     fs::absolute(docx).string()},
                                    conversion_timeout);
  if (!run.started) fail("LibreOffice 没有启动（" + run.output + "）");
  if (run.timed_out) fail("LibreOffice 转换文档超时");
  const fs::path made = out / docx.filename().replace_extension(".pdf");
  if (run.exit_code != 0 || !fs::is_regular_file(made)) {
    std::string output = run.output;
    while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
    fail("LibreOffice 没能把文档转换为 PDF" + (output.empty() ? std::string() : "（" + output + "）"));
  }
  ooxml::copy_file_atomically(made, pdf);
}

void LibreOfficePrinting::ready_to_print(const fs::path& docx) {
  if (on_ready) on_ready(docx);
}

void LibreOfficePrinting::print(const fs::path& docx) { start_detached(print_program_, {"print", docx.string()}); }

}  // namespace office
