// The extension installed with `unopkg add` into the profile of a Writer
// the test starts (and ends): a form with our edition stamp is recognised
// when Writer loads it, other documents are left alone.

#include <gtest/gtest.h>

#include <filesystem>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "tests/fixtures/scratch_dir.h"
#include "writer/uno_text.h"
#include "writer/writer_process.h"

namespace {

namespace css = com::sun::star;
namespace fs = std::filesystem;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

css::uno::Sequence<css::beans::PropertyValue> hidden() {
  css::beans::PropertyValue p(writer::to_ou(std::string("Hidden")), 0, css::uno::Any(true),
                              css::beans::PropertyState_DIRECT_VALUE);
  return css::uno::Sequence<css::beans::PropertyValue>(&p, 1);
}

Reference<css::lang::XComponent> load(writer::WriterProcess& writer, const rtl::OUString& url) {
  const Reference<css::frame::XComponentLoader> loader(writer.desktop(), UNO_QUERY_THROW);
  return loader->loadComponentFromURL(url, writer::to_ou(std::string("_blank")), 0, hidden());
}

std::string title_of(const Reference<css::lang::XComponent>& doc) {
  return writer::to_utf8(Reference<css::frame::XTitle>(doc, UNO_QUERY_THROW)->getTitle());
}

void close(const Reference<css::lang::XComponent>& doc) { Reference<css::util::XCloseable>(doc, UNO_QUERY_THROW)->close(true); }

TEST(WriterExtension, AFormWithTheEditionStampIsRecognisedWhenWriterLoadsIt) {
  fixtures::ScratchDir folder;
  const auto writer = writer::WriterProcess::start(std::chrono::seconds(120), {FD_EXTENSION});
  for (const char* form : {"Kelvane", "Tavrin"}) {
    const fs::path file = folder.path() / (std::string(form) + ".docx");
    fs::copy_file(fs::path(FD_FORMS_DIR) / file.filename(), file);
    const auto doc = load(*writer, writer::file_url(file));
    const std::string edition = std::string(form) == "Kelvane" ? "special" : "general";
    EXPECT_EQ(title_of(doc), file.filename().string() + "（formdesk 表单，" + edition + "版）");
    close(doc);
  }
  // A document without the stamp keeps Writer's own title.
  const fs::path plain = folder.path() / "plain.docx";
  {
    const auto fresh = load(*writer, writer::to_ou(std::string("private:factory/swriter")));
    css::beans::PropertyValue filter(writer::to_ou(std::string("FilterName")), 0,
                                     css::uno::Any(writer::to_ou(std::string("MS Word 2007 XML"))),
                                     css::beans::PropertyState_DIRECT_VALUE);
    Reference<css::frame::XStorable>(fresh, UNO_QUERY_THROW)
        ->storeToURL(writer::file_url(plain), css::uno::Sequence<css::beans::PropertyValue>(&filter, 1));
    close(fresh);
  }
  const auto doc = load(*writer, writer::file_url(plain));
  EXPECT_EQ(title_of(doc), "plain.docx");
  close(doc);
}

}  // namespace
